// Helper program of the UI-language test: the system locale is fixed when a program starts, so
// the test starts this one with the environment under test and reads its answer.
#include "platform/os/UiLanguage.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::printf("UILANG=%s\n", UiLanguageName().toUtf8().constData());
    return 0;
}
