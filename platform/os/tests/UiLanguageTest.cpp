#include "platform/os/UiLanguage.h"
#include "testing/TimeFactor.h"

#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

// The system locale is fixed when a program starts, so each case runs a helper program with the
// environment under test; the helper prints its answer.
namespace {
QString languageUnder(const QMap<QString, QString> &vars)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_NUMERIC", "LANG"})
        env.remove(QString::fromLatin1(name));
    for (auto it = vars.begin(); it != vars.end(); ++it)
        env.insert(it.key(), it.value());
    QProcess child;
    child.setProcessEnvironment(env);
    child.start(QStringLiteral(UI_LANGUAGE_CHILD), QStringList());
    child.waitForFinished(jx::test::HangBound());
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
