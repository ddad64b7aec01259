// Shared main of the GoogleTest programs: a QApplication on the offscreen platform (unless the
// environment names another), numbers in the C locale as the programs themselves set them, and
// a temporary folder of the program's own, removed when it ends.
#include "testing/OffscreenScreenLeak.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Everything the cases, the code under test and the processes they start put in the temporary
    // folder goes with the program, also what a case forgets to remove. The name is short: the
    // folder holds local sockets, whose paths have little room. JX_TEST_KEEP_TEMP keeps it, for a
    // look at the pictures the dialog tests grab there.
    QTemporaryDir temp(QDir::tempPath() + QStringLiteral("/jx-XXXXXX"));
    if (temp.isValid()) {
        setenv("TMPDIR", QFile::encodeName(temp.path()).constData(), 1);
        if (std::getenv("JX_TEST_KEEP_TEMP")) {
            temp.setAutoRemove(false);
            std::fprintf(stderr, "temporary folder kept: %s\n", QFile::encodeName(temp.path()).constData());
        }
    }
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    ignoreOffscreenScreenLeaks();
    std::setlocale(LC_NUMERIC, "C");
    return RUN_ALL_TESTS();
}
