// The guard across real processes: a second copy warns and runs in demo mode, and a copy killed
// with SIGKILL leaves nothing that keeps a later copy out of normal mode.
#include "testing/TimeFactor.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

namespace {

const char kWarning[] = "box Warning|Another ZUV process detected, this program will continue in DEMO mode to "
                        "avoid device ownership conflict!";

class SingleInstanceTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_runtime.isValid()); }

    // A probe in a runtime folder of this test's own, so no real copy of the program interferes.
    void start(QProcess &probe, const QStringList &arguments)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        probe.setProcessEnvironment(env);
        probe.setProcessChannelMode(QProcess::SeparateChannels);
        probe.start(QStringLiteral(SINGLE_INSTANCE_PROBE), arguments);
        ASSERT_TRUE(probe.waitForStarted(jx::test::HangBound())) << probe.errorString().toStdString();
    }

    // Output of a probe that runs to its end.
    QStringList runOnce()
    {
        QProcess probe;
        start(probe, {});
        EXPECT_TRUE(probe.waitForFinished(jx::test::HangBound()));
        EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
        return QString::fromUtf8(probe.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }

    // Starts a holding probe and waits until it has decided.
    QString startHolder(QProcess &holder)
    {
        start(holder, {QStringLiteral("--hold")});
        QByteArray out;
        while (!out.contains("mode ") || !out.endsWith('\n')) {
            if (!holder.waitForReadyRead(jx::test::HangBound()))
                return QStringLiteral("<no answer>");
            out += holder.readAllStandardOutput();
        }
        return QString::fromUtf8(out).trimmed();
    }

    QTemporaryDir m_runtime;
};

} // namespace

TEST_F(SingleInstanceTest, SecondCopyWarnsAndRunsInDemoModeUntilTheFirstIsKilled)
{
    QProcess first;
    ASSERT_EQ(startHolder(first), "mode normal");

    EXPECT_EQ(runOnce(), QStringList({kWarning, "mode demo"}));

    ASSERT_EQ(::kill(pid_t(first.processId()), SIGKILL), 0);
    ASSERT_TRUE(first.waitForFinished(jx::test::HangBound()));
    EXPECT_EQ(first.exitStatus(), QProcess::CrashExit);

    EXPECT_EQ(runOnce(), QStringList({"mode normal"}));
}

TEST_F(SingleInstanceTest, ACopyThatEndsNormallyFreesTheGuard)
{
    QProcess first;
    ASSERT_EQ(startHolder(first), "mode normal");
    first.closeWriteChannel();
    ASSERT_TRUE(first.waitForFinished(jx::test::HangBound()));
    EXPECT_EQ(first.exitCode(), 0);

    EXPECT_EQ(runOnce(), QStringList({"mode normal"}));
}
