// The SDK as an outside C program uses it: sdk_c_client (plain C, linked against libscopehw.so)
// captures from the simulated scope twice, with a shutdown between, and numpy checks the
// millivolts it read against the scope's inputs.
#include "testing/TimeFactor.h"
#include "testing/python/RunPython.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(SdkFromC, TheCClientReadsTheSimulatorsSineInMillivoltsWithinOneCode)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcess client;
    client.start(QStringLiteral(SDK_C_CLIENT), {dir.path()});
    ASSERT_TRUE(client.waitForFinished(jx::test::HangBound()));
    EXPECT_EQ(client.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(client.exitCode(), 0) << client.readAllStandardError().constData();
    const jxtest::PythonRun run = jxtest::RunPythonScript(
        "libs/scopehw/sdk/tests/sdk_c_check.py", {dir.filePath("round1.txt"), dir.filePath("round2.txt")});
    EXPECT_TRUE(run.ok()) << run << run.out.constData();
}

} // namespace
