#include "testing/PlainUser.h"

#include "testing/RequireOrSkip.h"
#include "testing/TimeFactor.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>

#include <unistd.h>

namespace {

// Set in the child, so that a child that is somehow still root fails instead of recursing.
const char kChildMark[] = "JX_PLAIN_USER_CHILD";

// Generous for a sanitizer build; the bound only ends a child that hangs.
constexpr int kChildTimeoutMs = 300000;

} // namespace

namespace jx_testing {

bool NeedsPlainUserChild()
{
    return ::geteuid() == 0;
}

void RunCurrentTestAsPlainUser()
{
    ASSERT_FALSE(qEnvironmentVariableIsSet(kChildMark)) << "the plain-user child still runs as root";
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    JX_REQUIRE_OR_SKIP(!setpriv.isEmpty(), "running as root, and setpriv (util-linux) is not installed to drop it");

    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString name = QString::fromUtf8(test->test_suite_name()) + QLatin1Char('.') + QString::fromUtf8(test->name());
    const QString program = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildMark), QStringLiteral("1"));
    // Root's temporary and working folders may be closed to nobody.
    env.insert(QStringLiteral("TMPDIR"), QStringLiteral("/tmp"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setWorkingDirectory(QStringLiteral("/"));
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(setpriv, {QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"), QStringLiteral("--clear-groups"),
                          QStringLiteral("--"), program, QStringLiteral("--gtest_filter=") + name});
    ASSERT_TRUE(child.waitForStarted(jx::test::HangBound())) << setpriv.toStdString() << ": " << child.errorString().toStdString();
    if (!child.waitForFinished(kChildTimeoutMs)) {
        child.kill();
        child.waitForFinished(jx::test::HangBound());
        FAIL() << "the plain-user child of " << name.toStdString() << " did not end within " << kChildTimeoutMs
               << " ms:\n"
               << child.readAll().toStdString();
    }
    const QString output = QString::fromLocal8Bit(child.readAll());
    // setpriv's own failure (127): the program cannot run as nobody, e.g. below a private folder.
    JX_REQUIRE_OR_SKIP(child.exitStatus() == QProcess::NormalExit && child.exitCode() != 127,
                       "the test program cannot run as nobody:\n" << output.toStdString());
    ASSERT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    ASSERT_EQ(child.exitCode(), 0) << "the plain-user child failed:\n" << output.toStdString();
    if (output.contains(QStringLiteral("[  SKIPPED ] 1 test")))
        GTEST_SKIP() << "the plain-user child skipped:\n" << output.toStdString();
    ASSERT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << "the child ran no test:\n" << output.toStdString();
}

} // namespace jx_testing
