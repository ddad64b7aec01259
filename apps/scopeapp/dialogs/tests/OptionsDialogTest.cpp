// The Options dialog and the environment values under an offscreen screen, in a document
// folder of the test's own: the first start, the clamps, folders that are gone or that the file
// cannot hold, the temporary file names, the shortcut editors with their duplicate marks, the
// Default button of each tab, and the working folder's Temp/ emptied only when it changed.
#include "apps/scopeapp/dialogs/EnvSettingDlg.h"
#include "apps/scopeapp/dialogs/EnvValue.h"
#include "apps/scopeapp/dialogs/JxKeySequenceEdit.h"
#include "apps/scopeapp/dialogs/ShortcutSettingModel.h"
#include "apps/scopeapp/dialogs/vkrEnvSettingModel.h"
#include "apps/scopeapp/tables/SettingDefaults.h"

#include "core/settings/tests/ShellFolderFixture.h"
#include "testing/ScriptedModalDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Gives each test a document folder of its own and puts the program-wide state back: the shortcut
// table and the loaded environment values would otherwise carry over from the test before.
class OptionsDialog : public ShellFolderTest
{
protected:
    void SetUp() override
    {
        ShellFolderTest::SetUp();
        m_doc = useDocumentFolder();
        // The table lives as long as the program, so keys that an earlier test confirmed are
        // replaced by the defaults.
        for (int i = 0; i < kShortcutRowCount; ++i)
            ShortcutTable()[i].strKey = ShortcutTable()[i].strDefaultKey;
        // Comes after the change of document folder, so that the values are read from this test's
        // file.
        LoadEnvValues();
    }
    // Opens a settings file under the document folder, so a test can write entries without the
    // setters or the dialog. preparePath returns 0 on success; the check is an EXPECT because
    // ASSERT cannot be used in a function that returns a value.
    static EnvSettingsFile file(const QString &suffix)
    {
        EnvSettingsFile f;
        EXPECT_EQ(f.preparePath(resolveDocumentFolder() + suffix, 0), 0);
        return f;
    }
    // The duplicate mark is recognised by the red colour in the style sheet of the line edit, so
    // this text must match the way the editor writes it.
    static bool red(JxKeySequenceEdit *edit) { return edit->lineEdit()->styleSheet().contains("255, 0, 0"); }
    QString m_doc;
};

TEST_F(OptionsDialog, FirstStartCreatesTheFileAndGivesTheDefaults)
{
    const QString path = EnvSettingsPath();
    QFile::remove(path);
    // The lookup itself has to create the file again, so it must stand before the check that the
    // file exists.
    EXPECT_EQ(EnvValue(5), QVariant(true));
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(EnvValue(0).toString(), dso::DefaultWorkingFolder());
    EXPECT_EQ(dso::DefaultWorkingFolder(), m_doc + "/Mirel/ZUV/");
    EXPECT_EQ(EnvValue(kEnvLanguage).toString(), "en");
    EXPECT_TRUE(SetEnvText(kEnvLanguage, "de"));
    EXPECT_EQ(EnvValue(kEnvLanguage).toString(), "de");
    // Entry 5 holds a bool, and the text setter refuses it.
    EXPECT_FALSE(SetEnvText(5, "x"));
}

TEST_F(OptionsDialog, StoredValuesAreClampedAndFoldersChecked)
{
    struct Case
    {
        const char *what;
        int height;
        int wantHeight;
        QString folder; // stored working folder
        bool folderExists;
    };
    // Heights are held within 15..100: 7 becomes 15, 250 becomes 100 and 50 stays. The folder w2
    // is never created, so it counts as deleted, and both it and the empty text fall back to the
    // default folder.
    const Case cases[] = {
        {"7 and a folder that is there", 7, 15, path("w1"), true},
        {"250 and a deleted folder", 250, 100, path("w2"), false},
        {"50 and an empty folder text", 50, 50, QString(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.folderExists)
            QDir().mkpath(c.folder);
        // Written straight into the file under the stored names, so that the limits are applied on
        // loading and not by a setter.
        EnvSettingsFile f = file("/Mirel/ZUV/EnvSettings.kzr");
        ASSERT_TRUE(f.writeInt("Default Digital Label Height", c.height));
        ASSERT_TRUE(f.writeString("Working Directory", c.folder));
        LoadEnvValues();
        EXPECT_EQ(EnvValue(1), QVariant(c.wantHeight));
        // The folder is stored without a closing separator, and the lookup adds it.
        EXPECT_EQ(EnvValue(0).toString(), c.folderExists ? c.folder + "/" : dso::DefaultWorkingFolder());

        QPointer<EnvSettingDlg> dlg = new EnvSettingDlg;
        auto *slider = qobject_cast<vkrEnvSlider *>(dlg->envModel()->editor(1));
        ASSERT_NE(slider, nullptr);
        // The dialog must show the limited value too, not the number in the file: 15 for a stored
        // 7.
        EXPECT_EQ(slider->slider()->value(), c.wantHeight);
        EXPECT_EQ(slider->labelText(), QString::number(c.wantHeight));
        delete dlg;
    }
}

TEST_F(OptionsDialog, TempFileNamesDifferOnlyInTheCounter)
{
    const QString first = dso::TempFileName();
    const QString second = dso::TempFileName();
    const QString pid = QString::number(QCoreApplication::applicationPid());
    // The process id stands in the pattern as fixed text, so the second group holds the counter
    // alone: with id 123, "Ds1237.tmp" gives 7. The first group is the folder with its separator.
    const QRegularExpression form("^(.*)Ds" + pid + "(\\d+)\\.tmp$");
    const auto a = form.match(first);
    const auto b = form.match(second);
    ASSERT_TRUE(a.hasMatch()) << first.toStdString();
    ASSERT_TRUE(b.hasMatch()) << second.toStdString();
    EXPECT_EQ(a.captured(1), dso::TempFolder());
    EXPECT_EQ(b.captured(2).toInt(), a.captured(2).toInt() + 1);
}

TEST_F(OptionsDialog, DuplicateShortcutsAreMarkedAndBlockOk)
{
    QPointer<EnvSettingDlg> dlg = new EnvSettingDlg;
    dlg->show();
    auto *ok = dlg->findChild<QPushButton *>("bnOK");
    ASSERT_NE(ok, nullptr);
    JxKeySequenceEdit *e[4];
    for (int i = 0; i < 4; ++i)
        e[i] = dlg->shortcutEditor(i);
    EXPECT_EQ(e[0]->keySequence(), QKeySequence("Ctrl+O"));
    EXPECT_TRUE(ok->isEnabled());

    struct Step
    {
        const char *what;
        int row;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        bool marks[4];
        bool okEnabled;
    };
    // Each step starts from the keys the one before left, so the order matters. The rows begin as
    // Ctrl+O, Ctrl+S, F11 and Space. F11 in row 3 therefore meets row 2, and F11 in row 0 then
    // makes three equal rows.
    const Step steps[] = {
        {"Ctrl+S in row 0 marks rows 0 and 1", 0, Qt::Key_S, Qt::ControlModifier, {true, true, false, false}, false},
        {"Ctrl+O again clears both", 0, Qt::Key_O, Qt::ControlModifier, {false, false, false, false}, true},
        {"Escape changes nothing", 0, Qt::Key_Escape, Qt::NoModifier, {false, false, false, false}, true},
        {"Backspace changes nothing", 0, Qt::Key_Backspace, Qt::NoModifier, {false, false, false, false}, true},
        {"F11 in row 3: two rows", 3, Qt::Key_F11, Qt::NoModifier, {false, false, true, true}, false},
        {"F11 in row 0 too: three rows", 0, Qt::Key_F11, Qt::NoModifier, {true, false, true, true}, false},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.what);
        QTest::keyClick(e[s.row], s.key, s.mods);
        // All four rows are checked after each key, because a change in one row must also clear
        // the mark of its former partner.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(red(e[i]), s.marks[i]) << i;
        EXPECT_EQ(ok->isEnabled(), s.okEnabled);
    }
    EXPECT_EQ(e[0]->keySequence(), QKeySequence(Qt::Key_F11));

    // Return ends the edit and runs the check without a change.
    QTest::keyClick(e[1], Qt::Key_Return);
    EXPECT_EQ(e[1]->keySequence(), QKeySequence("Ctrl+S"));

    // Default on the General tab touches no shortcut; on the Shortcut tab it restores all four.
    auto *tabs = dlg->findChild<QTabWidget *>("tabWidget");
    auto *def = dlg->findChild<QPushButton *>("bnDefault");
    // bnDefault acts on the tab in front, so the tab is chosen before each click: 0 is General and
    // 1 is Shortcut.
    tabs->setCurrentIndex(0);
    QTest::mouseClick(def, Qt::LeftButton);
    EXPECT_EQ(e[0]->keySequence(), QKeySequence(Qt::Key_F11));
    tabs->setCurrentIndex(1);
    QTest::mouseClick(def, Qt::LeftButton);
    const char *defaults[4] = {"Ctrl+O", "Ctrl+S", "F11", "Space"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(e[i]->keySequence(), QKeySequence(defaults[i])) << i;
        EXPECT_FALSE(red(e[i])) << i;
    }
    EXPECT_TRUE(ok->isEnabled());
    delete dlg;
}

TEST_F(OptionsDialog, DefaultOnTheGeneralTabResetsTheEditorsNotTheFile)
{
    ASSERT_TRUE(SetEnvValue(2, true));
    ASSERT_TRUE(SetEnvValue(1, 60));
    // Read after both values are stored and before the dialog opens, so that a write by Default or
    // Cancel would show as a difference.
    const QByteArray before = [] {
        QFile f(EnvSettingsPath());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // The QPointer turns null if closing the dialog deletes it, and the delete at the end then
    // does nothing.
    QPointer<EnvSettingDlg> dlg = new EnvSettingDlg;
    auto *check = qobject_cast<QCheckBox *>(dlg->envModel()->editor(2));
    auto *slider = qobject_cast<vkrEnvSlider *>(dlg->envModel()->editor(1));
    auto *check5 = qobject_cast<QCheckBox *>(dlg->envModel()->editor(5));
    ASSERT_TRUE(check && slider && check5);
    EXPECT_TRUE(check->isChecked());
    EXPECT_EQ(slider->slider()->value(), 60);
    QTest::mouseClick(dlg->findChild<QPushButton *>("bnDefault"), Qt::LeftButton);
    EXPECT_FALSE(check->isChecked());
    // 15 is the default height, so the stored 60 is gone from the editor while the file keeps it.
    EXPECT_EQ(slider->slider()->value(), 15);
    EXPECT_TRUE(check5->isChecked());
    QTest::mouseClick(dlg->findChild<QPushButton *>("bnCancel"), Qt::LeftButton);
    QFile f(EnvSettingsPath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    EXPECT_EQ(EnvValue(2), QVariant(true));
    delete dlg;
}

TEST_F(OptionsDialog, ShortcutsLoadedStoredAndKeptInMemoryWhenTheFileRefusesThem)
{
    {
        // The inner block ends the life of this file object before the dialog reads the same file.
        EnvSettingsFile f = file("/Mirel/ZUV/ShortcutSettings.kzr");
        ASSERT_TRUE(f.writeString("Open File", "Ctrl+P"));
        // An entry that is present but empty means no shortcut, while a missing one, as for row 1,
        // leaves the default key.
        ASSERT_TRUE(f.writeString("Run / Stop", ""));
    }
    QPointer<EnvSettingDlg> dlg = new EnvSettingDlg;
    EXPECT_EQ(dlg->shortcutEditor(0)->keySequence(), QKeySequence("Ctrl+P"));
    EXPECT_EQ(dlg->shortcutEditor(1)->keySequence(), QKeySequence("Ctrl+S")) << "no Save As section";
    EXPECT_TRUE(dlg->shortcutEditor(3)->keySequence().isEmpty()) << "an empty key is no shortcut";
    QTest::keyClick(dlg->shortcutEditor(0), Qt::Key_BracketLeft, Qt::ControlModifier);
    EXPECT_EQ(dlg->shortcutEditor(0)->keySequence(), QKeySequence("Ctrl+["));
    QTest::keyClick(dlg->shortcutEditor(2), Qt::Key_F2);
    QTest::mouseClick(dlg->findChild<QPushButton *>("bnOK"), Qt::LeftButton);
    delete dlg;
    // The confirmed key is in force for the running program although the file did not take it.
    EXPECT_EQ(ShortcutSettingModel::ShortcutSequence(0), QKeySequence("Ctrl+["));
    EXPECT_EQ(ShortcutSettingModel::ShortcutSequence(2), QKeySequence(Qt::Key_F2));

    // A new dialog reads the file again, so row 0 falls back to the Ctrl+P still stored there. F2
    // in row 2 shows that one refused key does not keep the others from being stored.
    QPointer<EnvSettingDlg> again = new EnvSettingDlg;
    EXPECT_EQ(again->shortcutEditor(0)->keySequence(), QKeySequence("Ctrl+P")) << "Ctrl+[ was not stored";
    EXPECT_EQ(again->shortcutEditor(2)->keySequence(), QKeySequence(Qt::Key_F2));
    delete again;
}

TEST_F(OptionsDialog, WorkingFolderChoiceStoredAndOldTempEmptiedOnlyWhenChanged)
{
    ScriptedModalDialogs modal;
    const QString oldWork = path("old");
    const QString newWork = path("new");
    QDir().mkpath(oldWork);
    QDir().mkpath(newWork);
    // This folder exists, so when it is turned down the reason is its name and not a missing
    // folder.
    QDir().mkpath(path("bad[1]"));
    ASSERT_TRUE(SetEnvValue(0, oldWork));
    LoadEnvValues();
    // Kept from before the change, because TempFolder() follows the working folder and would later
    // name the new one.
    const QString oldTemp = dso::TempFolder();
    ASSERT_EQ(oldTemp, oldWork + "/Temp/");
    // Puts the file back before each case, so that its absence afterwards is the work of that
    // case. It is closed when the lambda returns, before the dialog runs.
    auto putTempFile = [&] {
        QFile t(oldTemp + "WaveBuf01.bin");
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        t.write("x");
    };

    struct Case
    {
        const char *what;
        QString chosen;   // what the folder chooser answers; empty: no browsing
        QString stored;   // working folder afterwards
        bool tempEmptied; // the old Temp/ lost its file
    };
    // The case that changes the folder comes last, because the two before it expect the old one
    // still in force.
    const Case cases[] = {
        {"unchanged deletes nothing", QString(), oldWork + "/", false},
        {"a folder the file cannot hold is not written", path("bad[1]"), oldWork + "/", false},
        {"a changed folder empties the old Temp/", newWork, newWork + "/", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        putTempFile();
        QPointer<EnvSettingDlg> dlg = new EnvSettingDlg;
        auto *selector = qobject_cast<vkrEnvDirSelector *>(dlg->envModel()->editor(0));
        ASSERT_NE(selector, nullptr);
        // The editor shows the folder as stored (no separator added), the lookup with one.
        EXPECT_EQ(QDir::cleanPath(selector->folder()), QDir::cleanPath(EnvValue(0).toString()));
        if (!c.chosen.isEmpty()) {
            // The answer must be waiting before the click, since the click opens the folder
            // chooser and takes it at once.
            modal.chooseNext(c.chosen);
            QTest::mouseClick(selector->browseButton(), Qt::LeftButton);
            // The editor accepts the chosen folder, even the one with brackets; it is turned down
            // only when OK stores it.
            EXPECT_EQ(selector->folder(), c.chosen + "/");
        }
        QTest::mouseClick(dlg->findChild<QPushButton *>("bnOK"), Qt::LeftButton);
        delete dlg;
        // Read without another LoadEnvValues, so OK itself has to bring the values in force up to
        // date.
        EXPECT_EQ(EnvValue(0).toString(), c.stored);
        // What counts is the folder in force after OK, not the one chosen: with bad[1] the old
        // folder stays, and so does its temporary file.
        EXPECT_EQ(!QFileInfo::exists(oldTemp + "WaveBuf01.bin"), c.tempEmptied);
    }
}

} // namespace
