/*
 * Drives the real settings dialog through its widgets and compares the outcome with the settings
 * file, the cached values and the list of changed ids. Tests that need stored values write them to
 * the file, refill the cache and only then construct the dialog. The working-directory dialog is
 * answered by the fixture's scripted modal dialogs. The last test covers the add-page widget on
 * its own.
 */
#include "DialogFixture.h"

#include "core/data/MappedFile.h"
#include "apps/mixscope/services/dialogs/EnvSettingDlg.h"
#include "apps/mixscope/services/dialogs/EnvSettingEditors.h"
#include "apps/mixscope/services/dialogs/WorkDirSelDlg.h"
#include "apps/mixscope/services/dialogs/vkrEnvSettingModel.h"
#include "apps/mixscope/services/dialogs/vkrNewPageWidget.h"
#include "core/settings/EnvProperties.h"
#include "core/settings/Folders.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

namespace {

constexpr int kDisplayType = 2;     // Choice
constexpr int kTriggerPulse = 8;    // Slider, -1 shows "Default"
constexpr int kMulticore = 15;      // Check
constexpr int kLabelHeight = 0;     // Slider 10..500

// Gives null when the setting's editor is of another type, so the type named is checked along with
// the id.
template <class T>
T *editor(EnvSettingDlg &dlg, int id)
{
    return qobject_cast<T *>(dlg.model()->Editor(id));
}

// A failed ASSERT leaves only this helper; the calling test carries on with its next line.
void click(QWidget *dialog, const char *button)
{
    auto *b = dialog->findChild<QPushButton *>(QLatin1String(button));
    ASSERT_NE(b, nullptr) << button;
    b->click();
}

// A wheel notch down over widget, delivered as the window system would.
void wheelDown(QWidget *widget)
{
    const QPoint at = widget->rect().center();
    // An angle of 120 is one notch in Qt's units, eighths of a degree; the minus sign turns the
    // wheel towards the user.
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

using EnvSettingDlgTest = DialogTest;

// Checks both halves of the wheel rule on the same combo box: at first the notch goes to the list,
// and after a click it goes to the editor.
TEST_F(EnvSettingDlgTest, TheWheelScrollsTheListUntilAnEditorIsClicked)
{
    EnvSettingDlg dlg;
    // Shown first, because the scroll bar's range is known only after the view has been laid out.
    showAndGrab(dlg, QStringLiteral("EnvSettingDlg"));
    auto *combo = editor<QComboBox>(dlg, kDisplayType);
    ASSERT_NE(combo, nullptr);
    QScrollBar *bar = dlg.findChild<QTableView *>(QStringLiteral("tbSetting"))->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the list must be longer than the dialog for this case";
    const int top = bar->value();

    wheelDown(combo);
    EXPECT_EQ(bar->value(), top + 1) << "one row per notch, down with the wheel";
    EXPECT_EQ(combo->currentIndex(), 0) << "an unclicked editor keeps its value";

    QTest::mouseClick(combo, Qt::LeftButton);
    // The click opens the combo's popup; it is closed so that the next notch is a test of the
    // combo itself.
    combo->hidePopup();
    wheelDown(combo);
    EXPECT_EQ(combo->currentIndex(), 1) << "after a click the wheel changes the entry";
    EXPECT_EQ(bar->value(), top + 1);
}

// The stored values 0 and 120 differ from the defaults, checked and 45, so the test can tell the
// editors' contents from what is stored.
TEST_F(EnvSettingDlgTest, DefaultThenCancelChangesNothing)
{
    EnvSettingsFile file = settingsFile();
    ASSERT_TRUE(file.writeInt(QStringLiteral("Use Multicore Processing"), 0));
    ASSERT_TRUE(file.writeInt(QStringLiteral("Default Label Height"), 120));
    // The values were written straight to the file, so the cache must be refilled to match.
    ReloadEnvSettingCache();
    // Taken after the set-up writes; the comparison at the end covers the whole file, not just the
    // two keys.
    const QByteArray before = contents(file.path());

    EnvSettingDlg dlg;
    click(&dlg, "bnDefault");
    EXPECT_TRUE(editor<QCheckBox>(dlg, kMulticore)->isChecked()) << "the editors show the defaults";
    EXPECT_EQ(editor<vkrEnvSlider>(dlg, kLabelHeight)->slider()->value(), 45);
    click(&dlg, "bnCancel");

    EXPECT_EQ(dlg.result(), int(QDialog::Rejected));
    EXPECT_EQ(contents(file.path()), before);
    EXPECT_EQ(EnvSettingValue(kMulticore), QVariant(0));
    EXPECT_EQ(EnvSettingValue(kLabelHeight), QVariant(120));
}

TEST_F(EnvSettingDlgTest, OkAfterOneChangeNamesThatIdAlone)
{
    EnvSettingDlg dlg;
    // The box starts checked as nothing is stored, so one click turns the value to 0.
    editor<QCheckBox>(dlg, kMulticore)->click();
    click(&dlg, "bnOK");

    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    EXPECT_EQ(dlg.ChangedSettingIds(), QList<int>{kMulticore});
    EXPECT_EQ(EnvSettingValue(kMulticore), QVariant(0));
    // Starts at -1, also the fallback passed in, so a key that was never written cannot pass for
    // the expected 0.
    int stored = -1;
    settingsFile().readInt(QStringLiteral("Use Multicore Processing"), stored, -1);
    EXPECT_EQ(stored, 0);
}

// Both values lie outside what their editors offer: 5 is below the slider's minimum of 10, and 9
// matches no entry of the combo box. The slider moves to its limit while the combo box shows no
// selection.
TEST_F(EnvSettingDlgTest, TheEditorsShowStoredValuesUnclamped)
{
    EnvSettingsFile file = settingsFile();
    ASSERT_TRUE(file.writeInt(QStringLiteral("Default Label Height"), 5));
    ASSERT_TRUE(file.writeInt(QStringLiteral("Waveform Display Type"), 9));
    ReloadEnvSettingCache();

    EnvSettingDlg dlg;
    auto *height = editor<vkrEnvSlider>(dlg, kLabelHeight);
    EXPECT_EQ(height->slider()->value(), 10) << "the slider limits it";
    EXPECT_EQ(height->label()->text(), QStringLiteral("10"));
    EXPECT_EQ(editor<vkrEnvSlider>(dlg, kTriggerPulse)->label()->text(), QStringLiteral("Default"));
    EXPECT_EQ(editor<QComboBox>(dlg, kDisplayType)->currentIndex(), -1) << "no choice 9";
    // The comparison is with the loaded value, so a limited slider counts as a change though the
    // user touched nothing.
    EXPECT_TRUE(dlg.ChangedSettingIds().contains(kLabelHeight)) << "shown 10, loaded 5";

    // Zero is the edge case: only values below it read "Default".
    editor<vkrEnvSlider>(dlg, kTriggerPulse)->slider()->setValue(0);
    EXPECT_EQ(editor<vkrEnvSlider>(dlg, kTriggerPulse)->label()->text(), QStringLiteral("0"));
}

// The old temporary folder gets a closed file inside a subfolder and a file still held by a
// MappedFile. After the change of directory the first must be gone with its subfolder, while the
// second must remain usable.
TEST_F(EnvSettingDlgTest, ANewWorkingDirectoryEmptiesTheOldTempFolderAroundHeldFiles)
{
    const QString oldFolder = path("old/");
    const QString newFolder = path("new/");
    ASSERT_TRUE(QDir().mkpath(oldFolder + QStringLiteral("Temp/sub")));
    ASSERT_TRUE(settingsFile().writeString(QStringLiteral("Working Directory"), oldFolder));
    ReloadEnvSettingCache();
    // Confirms that the cache has taken the old folder, since the temporary folder is derived from
    // it.
    ASSERT_EQ(TempFolder(), oldFolder + QStringLiteral("Temp/"));
    QFile loose(oldFolder + QStringLiteral("Temp/sub/left.tmp"));
    ASSERT_TRUE(loose.open(QIODevice::WriteOnly));
    // Closed so that nothing holds the file and it can be deleted.
    loose.close();
    // An open window's mapped list lives in the old temporary folder.
    MappedFile list(4096);
    list.Write("abc", 3);
    list.Write(nullptr, 0);
    // If the list's file were elsewhere, its survival at the end would prove nothing.
    ASSERT_TRUE(list.FileName().startsWith(oldFolder + QStringLiteral("Temp/"))) << list.FileName().toStdString();

    EnvSettingDlg dlg;
    // Registered before the click, because the browse button runs the dialog before click()
    // returns.
    dialogs.actOnNextDialog([&](QDialog &workDir) {
        workDir.findChild<QLineEdit *>(QStringLiteral("enWorkDir"))->setText(newFolder);
        click(&workDir, "bnOK");
    });
    editor<vkrEnvDirSelector>(dlg, kEnvWorkingDirectory)->browseButton()->click();
    ASSERT_EQ(dialogs.shownDialogs().size(), 1);
    EXPECT_EQ(dialogs.shownDialogs()[0].className, QStringLiteral("WorkDirSelDlg"));
    EXPECT_EQ(editor<vkrEnvDirSelector>(dlg, kEnvWorkingDirectory)->Path(), newFolder);
    click(&dlg, "bnOK");

    EXPECT_EQ(dlg.ChangedSettingIds(), QList<int>{kEnvWorkingDirectory});
    EXPECT_EQ(WorkingFolder(), newFolder);
    EXPECT_TRUE(QFileInfo(oldFolder + QStringLiteral("Temp")).isDir()) << "the emptied folder stays";
    // The temporary folder itself stays, but the loose file and the subfolder around it go.
    EXPECT_FALSE(QFile::exists(loose.fileName()));
    EXPECT_FALSE(QFileInfo::exists(oldFolder + QStringLiteral("Temp/sub")));
    EXPECT_TRUE(QFile::exists(list.FileName())) << "a file an open window holds stays";
    // Maps the list again after the clean-up, which shows that its content can still be read and
    // not just that the name exists.
    ASSERT_NE(list.Map(0), nullptr);
    EXPECT_EQ(QByteArray(list.View(), 3), QByteArray("abc"));
}

// Two counters show that a click on one button raises its own signal and not the other's.
TEST_F(EnvSettingDlgTest, TheAddPageButtonsSignalTheirPage)
{
    vkrNewPageWidget page;
    showAndGrab(page, QStringLiteral("vkrNewPageWidget"));
    int la = 0, pa = 0;
    QObject::connect(&page, &vkrNewPageWidget::sig_AddLAClicked, [&] { ++la; });
    QObject::connect(&page, &vkrNewPageWidget::sig_AddPAClicked, [&] { ++pa; });
    auto *addLA = page.findChild<QToolButton *>(QStringLiteral("bnAddLA"));
    auto *addPA = page.findChild<QToolButton *>(QStringLiteral("bnAddPA"));
    addLA->click();
    EXPECT_EQ(la, 1);
    EXPECT_EQ(pa, 0);
    // One call has to disable both buttons.
    page.SetButtonsEnabled(false);
    EXPECT_FALSE(addLA->isEnabled());
    EXPECT_FALSE(addPA->isEnabled());
}
