// The user environment file in a document folder of the test's own: a text saved is read back,
// by us and by the independent .kzr reader; a missing key or file gives the default and false.
#include "apps/scopeapp/files/UserEnv.h"

#include "core/settings/tests/ShellFolderFixture.h"
#include "testing/python/RunPython.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

class UserEnv : public ShellFolderTest
{
protected:
    void SetUp() override
    {
        ShellFolderTest::SetUp();
        useDocumentFolder();
    }
};

TEST_F(UserEnv, SavedTextsAreReadBackAndMissingKeysGiveTheDefault)
{
    QString text;
    EXPECT_FALSE(LoadUserEnv("LP4W_Device_Stack_Order", text, "none"));
    EXPECT_EQ(text, "none");
    ASSERT_TRUE(SaveUserEnv("LP4W_Device_Stack_Order", "ZS-2,ZS-1"));
    ASSERT_TRUE(SaveUserEnv("Other", "x"));
    EXPECT_TRUE(LoadUserEnv("LP4W_Device_Stack_Order", text, "none"));
    EXPECT_EQ(text, "ZS-2,ZS-1");
    EXPECT_FALSE(LoadUserEnv("Missing", text, "d"));
    EXPECT_EQ(text, "d");
    EXPECT_TRUE(UserEnvPath().endsWith("/Mirel/ZUV/UserEnv_DSO.kzr"));
    const jxtest::PythonRun run = jxtest::RunPython({QStringLiteral(KZR_READER), UserEnvPath()});
    ASSERT_TRUE(run.ok()) << run;
    EXPECT_NE(run.out.indexOf("ZS-2,ZS-1"), -1) << run.out.constData();
    // A text the format cannot hold is refused, and the file keeps the old one.
    EXPECT_FALSE(SaveUserEnv("LP4W_Device_Stack_Order", "a;b"));
    EXPECT_TRUE(LoadUserEnv("LP4W_Device_Stack_Order", text, ""));
    EXPECT_EQ(text, "ZS-2,ZS-1");
}

} // namespace
