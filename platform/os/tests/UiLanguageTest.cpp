#include "platform/os/UiLanguage.h"

#include <QCoreApplication>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

// The system locale is fixed when a program starts, so each case runs this test program again
// with the environment under test; the child prints its answer.
TEST(UiLanguage, ChildReport)
{
    if (!std::getenv("JX_UILANGUAGE_CHILD"))
        GTEST_SKIP() << "only run as the child of the cases below";
    std::printf("UILANG=%s\n", UiLanguageName().toUtf8().constData());
}

namespace {
QString languageUnder(const QMap<QString, QString> &vars)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_NUMERIC", "LANG"})
        env.remove(QString::fromLatin1(name));
    for (auto it = vars.begin(); it != vars.end(); ++it)
        env.insert(it.key(), it.value());
    env.insert(QStringLiteral("JX_UILANGUAGE_CHILD"), QStringLiteral("1"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=UiLanguage.ChildReport")});
    child.waitForFinished(60000);
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        if (line.startsWith("UILANG="))
            return QString::fromUtf8(line.mid(7)).trimmed();
    }
    return QStringLiteral("<no answer>");
}
} // namespace

TEST(UiLanguage, FollowsTheMessageLanguageNotTheNumberFormat)
{
    EXPECT_EQ(languageUnder({{"LANG", "zh_TW.UTF-8"}}), "zh_TW");
    EXPECT_EQ(languageUnder({{"LC_MESSAGES", "zh_CN.UTF-8"}, {"LC_NUMERIC", "de_DE.UTF-8"}}), "zh_CN");
    EXPECT_EQ(languageUnder({{"LC_ALL", "en_US.UTF-8"}}), "en_US");
}
