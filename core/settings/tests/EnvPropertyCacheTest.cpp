/*
 * Checks the property table and the cached settings built on it: defaults, clamping to a row's
 * range, the test for an existing working folder, and storing. EnvSettingValue answers from the
 * cache, so a test that writes to the settings file directly calls ReloadEnvSettingCache before it
 * looks again. The settings file is expected in Mirel/ZUV below the document folder.
 */
#include "core/settings/EnvProperties.h"
#include "core/settings/EnvPropertyTable.h"
#include "core/settings/tests/ShellFolderFixture.h"

#include <QDir>

#include <set>

using EnvPropertyCacheTest = ShellFolderTest;

TEST_F(EnvPropertyCacheTest, TableHasTheFixedRows)
{
    // The label is also the key of the row's section in the settings file, so two rows with the
    // same label would overwrite each other's value.
    std::set<QString> keys;
    for (int id = 0; id < kEnvPropertyCount; ++id) {
        const EnvPropertyDef &row = EnvPropertyRow(id);
        EXPECT_LE(qstrlen(row.label), 63u);
        keys.insert(QString::fromLatin1(row.label));
        // Checks both directions: a Choice row needs its list of texts, and a row of another kind
        // must not have one.
        EXPECT_EQ(row.kind == EnvPropertyKind::Choice, row.choices != nullptr) << id;
    }
    EXPECT_EQ(keys.size(), size_t(kEnvPropertyCount)) << "every key is distinct";
    EXPECT_STREQ(EnvPropertyRow(1).label, "Working Directory");
    EXPECT_STREQ(EnvPropertyRow(26).label, "Show Statistic Report on startup");
    // Seven choices make 0 to 6 the valid indexes, the range to which a stored 9 is cut in the
    // clamping test.
    EXPECT_EQ(EnvPropertyRow(24).choiceCount, 7);
    EXPECT_STREQ(EnvPropertyRow(6).choices[3], "Apply Decode and Waveform Display (5s Gap)");
}

TEST_F(EnvPropertyCacheTest, DefaultsWithoutAnySettings)
{
    const QString doc = useDocumentFolder();
    ReloadEnvSettingCache();
    EXPECT_EQ(EnvSettingValue(0), QVariant(45));
    EXPECT_EQ(EnvSettingValue(8), QVariant(-1));
    EXPECT_EQ(EnvSettingValue(24), QVariant(2));
    // The default of row 1 is no fixed value: it follows the document folder.
    EXPECT_EQ(EnvSettingValue(1), QVariant(doc + "/Mirel/ZUV/"));
    EXPECT_EQ(EnvSettingDefaultFolder(), doc + "/Mirel/ZUV/");
    EXPECT_TRUE(QFileInfo::exists(doc + "/Mirel/ZUV/EnvSettings.kzr")) << "created when missing";
}

TEST_F(EnvPropertyCacheTest, StoredNumbersAreClampedToTheirRows)
{
    useDocumentFolder();
    EnvSettingsFile file = settingsFile();
    struct Case
    {
        int id;
        int stored;
        int cached;
    };
    const Case cases[] = {
        {0, 5, 10},       // label height 10..500
        {0, 600, 500},
        {19, 20, 15},     // cursor font size 4..15
        {23, 1, 3},       // tab count 3..10
        {24, 9, 6},       // detail report bytes: index 0..6
        {8, -1, -1},      // pulse width default stays
        {15, 7, 7},       // check rows are not clamped
        {2, 9, 9},        // nor choice rows without a range
    };
    // The cases share one file and run in order, so row 0 first holds 5 and then 600 in the same
    // section. Without the reload the previous value would still be read.
    for (const Case &c : cases) {
        file.writeInt(EnvPropertyRow(c.id).label, c.stored);
        ReloadEnvSettingCache();
        EXPECT_EQ(EnvSettingValue(c.id), QVariant(c.cached)) << c.id << " " << c.stored;
    }
}

TEST_F(EnvPropertyCacheTest, WorkingDirectoryMustExist)
{
    const QString doc = useDocumentFolder();
    EnvSettingsFile file = settingsFile();
    // The folder has to exist before the reload, or the stored text would be replaced by the
    // default folder.
    ASSERT_TRUE(QDir().mkpath(path("data")));

    file.writeString("Working Directory", path("data") + "/");
    ReloadEnvSettingCache();
    EXPECT_EQ(EnvSettingValue(1), QVariant(path("data") + "/"));

    // Stored in the "\" form, it names the same folder.
    QString backslashed = path("data") + "/";
    backslashed.replace('/', '\\');
    file.writeString("Working Directory", backslashed);
    ReloadEnvSettingCache();
    EXPECT_EQ(EnvSettingValue(1), QVariant(path("data") + "/"));

    // This folder is never made, so the reload falls back to the settings folder, as it does for
    // the empty text below.
    file.writeString("Working Directory", path("gone") + "/");
    ReloadEnvSettingCache();
    EXPECT_EQ(EnvSettingValue(1), QVariant(doc + "/Mirel/ZUV/"));

    file.writeString("Working Directory", "");
    ReloadEnvSettingCache();
    EXPECT_EQ(EnvSettingValue(1), QVariant(doc + "/Mirel/ZUV/"));
}

TEST_F(EnvPropertyCacheTest, IdsOutsideTheTableGiveFalse)
{
    useDocumentFolder();
    // -1 and 27 lie directly before and after the rows 0 to 26.
    for (int id : {-1, 27, 1000}) {
        const QVariant v = EnvSettingValue(id);
        // The type is checked as well, because an invalid QVariant would also convert to false.
        EXPECT_EQ(v.type(), QVariant::Bool) << id;
        EXPECT_FALSE(v.toBool());
    }
}

TEST_F(EnvPropertyCacheTest, SetValueTakesEffectAtOnceAndIsStored)
{
    const QString doc = useDocumentFolder();
    // Reading first fills the cache, so the 1 read after the call shows that the setter updates
    // the cache without a reload.
    EXPECT_EQ(EnvSettingValue(12), QVariant(0));
    EXPECT_TRUE(SetEnvSettingValue(12, 1));
    EXPECT_EQ(EnvSettingValue(12), QVariant(1));
    const QString settings = doc + "/Mirel/ZUV/EnvSettings.kzr";
    EXPECT_TRUE(contents(settings).contains("[Show Value Information In Waveform Display]\r\n1;\r\n"));

    // A refused id must leave the file unchanged byte for byte, not just return false.
    const QByteArray before = contents(settings);
    EXPECT_FALSE(SetEnvSettingValue(30, 1));
    EXPECT_FALSE(SetEnvSettingValue(-1, 1));
    EXPECT_EQ(contents(settings), before);
}

TEST_F(EnvPropertyCacheTest, TheCacheHoldsUntilReloaded)
{
    useDocumentFolder();
    EXPECT_EQ(EnvSettingValue(0), QVariant(45));
    EnvSettingsFile file = settingsFile();
    // This write goes to the file past the cache, unlike SetEnvSettingValue, so 45 is still given
    // until the reload.
    file.writeInt("Default Label Height", 120);
    EXPECT_EQ(EnvSettingValue(0), QVariant(45));
    ReloadEnvSettingCache();
    EXPECT_EQ(EnvSettingValue(0), QVariant(120));
}

TEST_F(EnvPropertyCacheTest, WithoutConfigurationTheSettingsLiveInDocuments)
{
    // useDocumentFolder is not called here, so the path comes from the documents folder alone.
    EXPECT_EQ(EnvSettingsFilePath(), documentsFolder() + "/Mirel/ZUV/EnvSettings.kzr");
    EXPECT_EQ(EnvSettingValue(1), QVariant(documentsFolder() + "/Mirel/ZUV/"));
}
