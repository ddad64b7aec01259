// The program-wide font, shortcut and environment objects as the fonts, the shortcut page and
// the environment getter keep them, in a document folder of the test's own.
#include "apps/scopeapp/dialogs/CurrentShortcut.h"
#include "apps/scopeapp/dialogs/EnvValue.h"
#include "apps/scopeapp/dialogs/UserFont.h"
#include "apps/scopeapp/tables/SettingDefaults.h"

#include "core/settings/EnvSettingsFile.h"
#include "core/settings/tests/ShellFolderFixture.h"

#include <gtest/gtest.h>

namespace {

// The font cache and the environment list are global to the program, so they are emptied on both
// sides of a test; otherwise one test's values would answer the next one's reads.
class SettingObjects : public ShellFolderTest
{
protected:
    void SetUp() override
    {
        ShellFolderTest::SetUp();
        // Comes before anything reads a setting, so that files are looked for in the test's
        // folder.
        useDocumentFolder();
        UserFontCache().clear();
        ::EnvValues().clear();
    }
    void TearDown() override
    {
        UserFontCache().clear();
        ::EnvValues().clear();
        ShellFolderTest::TearDown();
    }
};

// QFont returns the family that was asked for, not the one the system substituted, so this also
// holds on a machine without Arial.
bool isArial10(const QFont &f)
{
    return f.family() == "Arial" && f.pointSize() == 10 && !f.italic() && f.weight() == QFont::Normal;
}

TEST_F(SettingObjects, WithNothingStoredEveryRoleIsArialAlthoughTheReportsBuiltInFontIsCourier)
{
    EXPECT_EQ(DefaultFonts()[2].family(), "Courier");
    EXPECT_EQ(DefaultFonts()[2].pointSize(), 10);
    EXPECT_TRUE(isArial10(DefaultFonts()[0]));
    EXPECT_TRUE(isArial10(DefaultFonts()[1]));
    EXPECT_EQ(QString::fromLatin1(FontRoleNames()[2]), "Report Window");

    // Asking for one role fills the cache for all three, which the size below shows.
    EXPECT_TRUE(isArial10(UserFont(2)));
    ASSERT_EQ(UserFontCache().size(), 3);
    for (const QFont &f : UserFontCache())
        EXPECT_TRUE(isArial10(f));
}

TEST_F(SettingObjects, AnIndexOutsideTheRolesLeavesTheCacheUntouched)
{
    // 3 is the first index past the roles. These calls answer with the fallback font and must not
    // trigger a load.
    for (int index : {5, -1, 3}) {
        EXPECT_TRUE(isArial10(UserFont(index))) << index;
        EXPECT_TRUE(UserFontCache().isEmpty()) << index;
    }
    // Three different sizes make it visible if the call with index 5 reloads or reorders the
    // cache.
    UserFontCache() = {QFont("Liberation Serif", 7), QFont("Liberation Serif", 8), QFont("Liberation Serif", 9)};
    EXPECT_TRUE(isArial10(UserFont(5)));
    EXPECT_EQ(UserFontCache().at(1).pointSize(), 8);
    EXPECT_EQ(UserFont(1).pointSize(), 8); // answered from the cache, not the file
}

TEST_F(SettingObjects, AStoredFontIsReadUnderItsRoleName)
{
    EnvSettingsFile store;
    ASSERT_EQ(store.preparePath(EnvSettingsPath(), 0), 0);
    const QFont mono(QStringLiteral("Liberation Mono"), 12);
    // The key is the role's name, and the value is QFont's own text form. Family and size both
    // differ from the fallback, so a match below can come from the file alone.
    ASSERT_TRUE(store.writeString(QStringLiteral("Report Window"), mono.toString()));
    const QList<QFont> loaded = LoadUserFonts();
    ASSERT_EQ(loaded.size(), 3);
    EXPECT_EQ(UserFont(2).family(), "Liberation Mono");
    EXPECT_EQ(UserFont(2).pointSize(), 12);
    EXPECT_TRUE(isArial10(UserFont(0)));
}

TEST_F(SettingObjects, TheShortcutDefaultsComeBackWhateverWasSet)
{
    // Indexed by row, so a further shortcut row needs its default here too.
    const char *defaults[] = {"Ctrl+O", "Ctrl+S", "F11", "Space"};
    for (int row = 0; row < kShortcutRowCount; ++row)
        ASSERT_TRUE(SetCurrentShortcut(row, QStringLiteral("Ctrl+F%1").arg(row + 1)));
    EXPECT_EQ(CurrentShortcut(0), QKeySequence(QStringLiteral("Ctrl+F1")));
    // What the shortcut page's Default does: every built-in key becomes the key in force.
    for (int row = 0; row < kShortcutRowCount; ++row)
        ShortcutTable()[row].strKey = ShortcutTable()[row].strDefaultKey;
    for (int row = 0; row < kShortcutRowCount; ++row) {
        EXPECT_EQ(ShortcutTable()[row].strDefaultKey, defaults[row]);
        EXPECT_EQ(CurrentShortcut(row), QKeySequence(QString::fromLatin1(defaults[row]), QKeySequence::PortableText));
    }
}

TEST_F(SettingObjects, EnvValuesStayEmptyUntilTheFirstReadOfAProperty)
{
    EXPECT_TRUE(::EnvValues().isEmpty());
    // Neither this index nor the language read below fills the list.
    EXPECT_FALSE(EnvValue(7).isValid());
    EXPECT_TRUE(::EnvValues().isEmpty());
    EnvValue(kEnvLanguage);
    EXPECT_TRUE(::EnvValues().isEmpty());
    ASSERT_TRUE(SetEnvValue(1, 40)); // stored, the list still empty
    EXPECT_TRUE(::EnvValues().isEmpty());

    // This first read of a property fills the whole list, and entry 1 then holds the 40 stored
    // earlier.
    EXPECT_EQ(EnvValue(5), QVariant(true));
    ASSERT_EQ(::EnvValues().size(), kEnvValueCount);
    EXPECT_EQ(::EnvValues().at(1), QVariant(40));
    EXPECT_EQ(::EnvValues().at(5), QVariant(true));
    ASSERT_TRUE(SetEnvValue(1, 500)); // the entry as the file gives it back: bounded
    EXPECT_EQ(::EnvValues().at(1), QVariant(100));

    ::EnvValues().clear();
    // With the list emptied, the 100 below must come from a new read, not from memory.
    ReloadEnvValues();
    ASSERT_EQ(::EnvValues().size(), kEnvValueCount);
    EXPECT_EQ(::EnvValues().at(1), QVariant(100));
}

} // namespace
