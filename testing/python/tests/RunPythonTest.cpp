// What a test learns of a Python run: the exit code, both outputs, and a script that never ends.
#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <sstream>

using jxtest::RunPython;

TEST(RunPython, ExitCodeAndBothOutputsComeBack)
{
    const auto run = RunPython({"-c", "import sys\nprint('out', sys.argv[1])\nprint('err', file=sys.stderr)\nsys.exit(3)",
                                "arg one"});
    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_FALSE(run.ok());
    EXPECT_EQ(run.out, "out arg one\n");
    EXPECT_EQ(run.err, "err\n");
    std::ostringstream said;
    said << run;
    EXPECT_EQ(said.str(), "exit 3: err\n");
}

TEST(RunPython, TheDebianModulesAreThere)
{
    const auto run = RunPython({"-c", "import crcmod, cryptography; print('ok')"});
    ASSERT_TRUE(run.ok()) << run;
    EXPECT_EQ(run.out, "ok\n");
}

TEST(RunPython, AScriptThatDoesNotEndIsKilledAndSaysSo)
{
    // No time allowed at all: the test does not wait for the bound to pass.
    const auto run = RunPython({"-c", "import time\ntime.sleep(600)"}, 0);
    EXPECT_FALSE(run.finished);
    EXPECT_EQ(run.exitCode, -1);
    EXPECT_FALSE(run.ok());
    EXPECT_TRUE(run.err.contains("did not finish")) << run.err.toStdString();
}

TEST(RunPython, AScriptKilledBySignalIsNotAnExitCode)
{
    const auto run = RunPython({"-c", "import os, signal\nos.kill(os.getpid(), signal.SIGKILL)"});
    EXPECT_FALSE(run.finished);
    EXPECT_EQ(run.exitCode, -1);
}
