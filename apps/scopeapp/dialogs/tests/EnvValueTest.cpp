// The environment values in a document folder of the test's own: defaults with no file, values
// written read back (and by the independent .kzr reader), the rows' kinds and limits, and the
// temporary folder below the working folder.
#include "apps/scopeapp/dialogs/CurrentShortcut.h"
#include "apps/scopeapp/dialogs/EnvValue.h"

#include "core/settings/tests/ShellFolderFixture.h"
#include "testing/python/RunPython.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// The tests write environment values through SetEnvValue and read them back through EnvValue, each
// in a fresh document folder set up by this fixture. They cover the defaults, clamping and refusal
// of bad input, and the names in the stored file. The shortcut test at the end uses no fixture, so
// it puts the key it changed back itself.
class EnvValues : public ShellFolderTest
{
protected:
    void SetUp() override
    {
        ShellFolderTest::SetUp();
        m_doc = useDocumentFolder();
    }
    QString m_doc;
};

TEST_F(EnvValues, WithoutAFileEveryKeyGivesItsDefault)
{
    EXPECT_EQ(EnvSettingsPath(), m_doc + "/Mirel/ZUV/EnvSettings.kzr");
    EXPECT_EQ(EnvValue(0).toString(), m_doc + "/Mirel/ZUV/");
    EXPECT_EQ(EnvValue(1), QVariant(15));
    EXPECT_EQ(EnvValue(2), QVariant(false));
    EXPECT_EQ(EnvValue(4), QVariant(false));
    EXPECT_EQ(EnvValue(5), QVariant(true));
    EXPECT_EQ(EnvValue(6), QVariant(false));
    EXPECT_EQ(EnvValue(kEnvLoadLastEnv), QVariant(0));
    EXPECT_EQ(EnvValue(kEnvLanguage), QVariant(QStringLiteral("en")));
    // Keys outside the known ones give an invalid QVariant, and writing one is refused.
    for (int key : {-1, 7, 0x133065})
        EXPECT_FALSE(EnvValue(key).isValid()) << key;
    EXPECT_FALSE(SetEnvValue(7, 1));
}

TEST_F(EnvValues, StoredValuesAreReadBackUnderTheirNames)
{
    ASSERT_TRUE(SetEnvValue(kEnvLanguage, QStringLiteral("zh_CN")));
    ASSERT_TRUE(SetEnvValue(kEnvLoadLastEnv, 1));
    ASSERT_TRUE(SetEnvValue(4, true));
    ASSERT_TRUE(SetEnvValue(5, false));
    ASSERT_TRUE(SetEnvValue(1, 500)); // clamped to the row's maximum
    EXPECT_EQ(EnvValue(kEnvLanguage).toString(), "zh_CN");
    EXPECT_EQ(EnvValue(kEnvLoadLastEnv), QVariant(1));
    EXPECT_EQ(EnvValue(4), QVariant(true));
    EXPECT_EQ(EnvValue(5), QVariant(false));
    EXPECT_EQ(EnvValue(1), QVariant(100));
    // Text that is no number is refused for this integer value, and the stored 1 stays.
    EXPECT_FALSE(SetEnvValue(kEnvLoadLastEnv, QStringLiteral("abc")));
    EXPECT_EQ(EnvValue(kEnvLoadLastEnv), QVariant(1));

    // A separate Python reader opens the file, so an error shared by the C++ writing and reading
    // can't hide.
    const jxtest::PythonRun run = jxtest::RunPython({QStringLiteral(KZR_READER), EnvSettingsPath()});
    ASSERT_TRUE(run.ok()) << run;
    for (const char *expected : {"DSO_ENV_LANG", "zh_CN", "DSO_LOAD_LAST_ENV", "Use Default Settings on Startup",
                                 "Default Digital Label Height"})
        EXPECT_NE(run.out.indexOf(expected), -1) << expected << "\n" << run.out.constData();
}

TEST_F(EnvValues, AWorkingFolderThatIsGoneFallsBackAndTempLiesBelowIt)
{
    // Storing a folder that does not exist succeeds; the check comes on reading. Once the folder
    // is there, the same stored value takes effect without being set again, with a slash added at
    // its end.
    ASSERT_TRUE(SetEnvValue(0, path("work")));
    EXPECT_EQ(EnvValue(0).toString(), m_doc + "/Mirel/ZUV/"); // not there yet
    ASSERT_TRUE(QDir().mkpath(path("work")));
    EXPECT_EQ(EnvValue(0).toString(), path("work") + "/");

    // Asking for the temporary folder also creates it.
    const QString temp = dso::TempFolder();
    EXPECT_EQ(temp, path("work/Temp/"));
    EXPECT_TRUE(QFileInfo(temp).isDir());
}

struct ShortcutCase
{
    int index;
    const char *name;
    QKeySequence key;
};

TEST(CurrentShortcuts, TheDefaultsHoldUntilAKeyIsSet)
{
    const ShortcutCase cases[] = {
        {0, "Open File", QKeySequence(Qt::CTRL + Qt::Key_O)},
        {1, "Save As", QKeySequence(Qt::CTRL + Qt::Key_S)},
        {2, "Toggle Menubar and Control Panel", QKeySequence(Qt::Key_F11)},
        {3, "Run / Stop", QKeySequence(Qt::Key_Space)},
        {4, "", QKeySequence()},
        {-1, "", QKeySequence()},
    };
    for (const ShortcutCase &c : cases) {
        EXPECT_EQ(CurrentShortcut(c.index), c.key) << c.index;
        EXPECT_EQ(ShortcutName(c.index), QString::fromLatin1(c.name)) << c.index;
    }
    // A set key takes effect at once. The default is put back below so that other tests in the
    // same process don't see Ctrl+R.
    ASSERT_TRUE(SetCurrentShortcut(3, QStringLiteral("Ctrl+R")));
    EXPECT_EQ(CurrentShortcut(3), QKeySequence(Qt::CTRL + Qt::Key_R));
    ASSERT_TRUE(SetCurrentShortcut(3, DefaultShortcut(3)));
    // Index 4 lies past the last shortcut, so setting it fails, just as reading it gives an empty
    // name and key.
    EXPECT_FALSE(SetCurrentShortcut(4, QStringLiteral("F1")));
}

} // namespace
