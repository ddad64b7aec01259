// The save-as dialog under QTest offscreen, in a document folder of the test's own: the file
// type following the name's ending, the channel warning and buttons, the size estimates, the
// checks on OK (replace question, missing folder), the remembered choices and auto-save mode.
#include "apps/scopeapp/files/jobs/SaveAsSettingDlg.h"
#include "apps/scopeapp/files/SettingsFiles.h"
#include "apps/scopeapp/files/tests/WaveFileFixture.h"

#include "core/settings/tests/ShellFolderFixture.h"
#include "testing/EventLoopWait.h"
#include "testing/ScriptedModalDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace wftest;

namespace {

// The quotes keep an empty text, or one ending in blanks, visible in the printed output.
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

// A test builds its source window with window(), describes the save request with record() and
// hands both to a new dialog with open(). The base fixture supplies path() and the document
// folder, so files named through path() stay with the test.
class SaveAsDialog : public ShellFolderTest
{
protected:
    // The window keeps getting this object by address, and members are destroyed in reverse order,
    // so display must stay declared before wnd to outlive it.
    DsoDisplay display;
    ScriptedModalDialogs dialogs;
    std::unique_ptr<WfmSubWnd> wnd;

    // The base set-up has to run before the folder calls. The folder "out" is made here because OK
    // refuses a name whose folder is missing; tests that want that refusal use another place. The
    // default window has four channels, all on.
    void SetUp() override
    {
        ShellFolderTest::SetUp();
        useDocumentFolder();
        ASSERT_TRUE(QDir().mkpath(path("out")));
        window(4);
    }
    // Replaces the current window. offChannel counts from zero, and its default of -1 matches no
    // channel, so all stay on. A failed ASSERT_TRUE returns from this helper only, before the wave
    // data is set, and the test that called it goes on.
    void window(int channels, int offChannel = -1)
    {
        wnd = std::make_unique<WfmSubWnd>(channels, nullptr, &display, nullptr);
        CtrlPanelParam p = wnd->ctrlParam(WfmSubWnd::kScopeMode);
        p.SetChannelLayout(1, channels);
        for (int c = 0; c < channels; ++c)
            p.i64ChannelWord[c] = c == offChannel ? int64_t(CtrlPanelParam::kChannelOff) : 0;
        ASSERT_TRUE(wnd->setCtrlParam(p, 0));
        // 1000 samples a channel as the writers count them (sampleRange checks it below).
        wnd->setWaveData(PatternRecord(channels, 2000));
    }
    // Bit k of channels selects the channel with index k, so 0x5 means the first and third. With
    // the default of 0 no channel is selected. Fields not set here keep the record's own defaults.
    SAVEAS_SETTING record(int type, uint32_t channels = 0)
    {
        SAVEAS_SETTING s;
        s.iFileType = type;
        s.uiChSel = channels;
        return s;
    }
    // Fills the dialog without showing it. That is why the tests ask isHidden() and not
    // isVisible(): in a dialog that was not shown, isVisible() is false for every child widget.
    std::unique_ptr<SaveAsSettingDlg> open(const SAVEAS_SETTING &s, bool autoSave = false)
    {
        auto dlg = std::make_unique<SaveAsSettingDlg>(wnd.get());
        dlg->setSaveAsSetting(s, autoSave);
        return dlg;
    }
};

// BMP, PNG and JPG share list entry 8, so the list alone cannot tell them apart; the ending of the
// name decides which of the three is meant.
TEST_F(SaveAsDialog, ThePictureTypeFollowsTheNameAndOkKeepsAnUpperCaseEnding)
{
    auto dlg = open(record(FILE_TXT, 1));
    // Choosing the shared entry starts with BMP and rewrites the ending of the proposed name to
    // match.
    dlg->cbFileType->setCurrentIndex(8);
    EXPECT_EQ(dlg->saveAsSetting().iFileType, FILE_BMP);
    EXPECT_TRUE(dlg->cbFileDir->currentText().endsWith(QLatin1String(".bmp"))) << dlg->cbFileDir->currentText().toStdString();
    EXPECT_EQ(dlg->swSaveOptions->currentIndex(), 2);
    // The ending is matched without regard to case, and OK must hand back the path exactly as
    // typed, with neither a lower-case ending nor a second ".png" added.
    const QString png = path("out/shot.PNG");
    dlg->cbFileDir->setCurrentText(png);
    EXPECT_EQ(dlg->saveAsSetting().iFileType, FILE_PNG);
    EXPECT_EQ(dlg->cbFileType->currentIndex(), 8);
    dlg->bnOK->click();
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(dlg->saveAsSetting().strFilePath, png);

    // Typing a picture name while another type is chosen switches the list to the pictures.
    auto other = open(record(FILE_CSV, 1));
    other->cbFileDir->setCurrentText(path("out/typed.png"));
    EXPECT_EQ(other->cbFileType->currentIndex(), 8);
    // Accepts any type number from FILE_BMP up; it does not insist on PNG.
    EXPECT_GE(other->saveAsSetting().iFileType, int(FILE_BMP));
}

// Covers the link between the channel buttons, the selection bits, the warning and the OK button.
// With no bit set the warning shows and OK is disabled; the first selected channel reverses both.
TEST_F(SaveAsDialog, TheChannelWarningAndButtons)
{
    // Switches off the channel with index 1, the one behind bnCh[1].
    window(4, 1);
    auto dlg = open(record(FILE_TXT));
    EXPECT_EQ(dlg->swSaveOptions->currentIndex(), 1);
    EXPECT_FALSE(dlg->lbWarning->isHidden());
    EXPECT_EQ(dlg->lbWarning->text(), QStringLiteral("Select AT LEAST one waveform source."));
    EXPECT_FALSE(dlg->bnOK->isEnabled());
    EXPECT_EQ(dlg->bnCh[2]->text(), QStringLiteral("CH 03"));
    // Labels count from one and bits from zero: bnCh[2] reads "CH 03" and sets bit 2, which is
    // 0x4.
    dlg->bnCh[2]->click();
    EXPECT_TRUE(dlg->lbWarning->isHidden());
    EXPECT_TRUE(dlg->bnOK->isEnabled());
    EXPECT_EQ(dlg->saveAsSetting().uiChSel, 0x4u);
    // Buttons 0 to 3 are shown, including the one of the channel that is off; buttons beyond the
    // window's channel count are hidden.
    for (int k = 0; k < SaveAsSettingDlg::kChannelButtons; ++k)
        EXPECT_EQ(dlg->bnCh[k]->isHidden(), k >= 4) << k;
    // Select All sets bits 0 to 3, giving 0xF, even though the button of the off channel stays
    // disabled and unchecked. The selection is therefore not the same as the set of checked
    // buttons.
    dlg->bnSelectAll->click();
    EXPECT_EQ(dlg->saveAsSetting().uiChSel, 0xFu);
    EXPECT_FALSE(dlg->bnCh[1]->isEnabled());
    EXPECT_FALSE(dlg->bnCh[1]->isChecked());
    // Has to clear the bit of the off channel too, or the selection would not reach 0 and OK would
    // stay enabled.
    dlg->bnDeselectAll->click();
    EXPECT_EQ(dlg->saveAsSetting().uiChSel, 0u);
    EXPECT_FALSE(dlg->bnOK->isEnabled());

    // More than sixteen channels: sixteen buttons.
    window(20);
    auto wide = open(record(FILE_CSV));
    int shown = 0;
    // Counts the buttons that are not hidden, whatever their position in the array.
    for (QPushButton *b : wide->bnCh)
        shown += b->isHidden() ? 0 : 1;
    EXPECT_EQ(shown, 16);
}

// Each row opens a fresh dialog and compares the estimate with a sum worked out by hand for 1000
// samples a channel.
TEST_F(SaveAsDialog, SizeEstimates)
{
    // One KB counts as 1000 bytes here: two channels with times give 1000 * 15 + 19000 = 34000,
    // shown as "34 KB". The MATLAB sum is 20518, shown rounded to two decimals as "20.52 KB".
    // Without a channel the text is "< 1 KB", whatever the type.
    struct Case
    {
        int type;
        uint32_t channels;
        bool time;
        const char *text;
    } cases[] = {
        {FILE_CSV, 0x3, true, "34 KB"},      // 1000 * (9 + 2 + 4) + 19000
        {FILE_CSV, 0x3, false, "24 KB"},     // 1000 * (0 + 1 + 4) + 19000
        {FILE_TXT, 0x3, true, "34 KB"},
        {FILE_MATLAB, 0x1, true, "20.52 KB"}, // 9000 + 9500 + 14 + 2000 + 4
        {FILE_MATLAB, 0x0, true, "< 1 KB"},
        {FILE_CSV, 0x0, true, "< 1 KB"},
    };
    int64_t first = 0, last = 0;
    // The sums in the table rest on this count, so the test stops here if it differs. The call
    // must also be given first and last, which are not looked at.
    ASSERT_EQ(wnd->sampleRange(RANGE_ENTIRE, first, last), 1000);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        SAVEAS_SETTING s = record(c.type, c.channels);
        s.fIncludeTime = c.time;
        auto dlg = open(s);
        EXPECT_EQ(dlg->lbEstSize->text(), QString::fromLatin1(c.text));
        EXPECT_FALSE(dlg->lbEstSize->isHidden());
    }
    // The cursor range with the cursors hidden holds no samples.
    SAVEAS_SETTING s = record(FILE_CSV, 0x3);
    // Both channels are selected, yet the fixed 19000 bytes must not be added when there are no
    // samples; otherwise the text would be "19 KB".
    s.iRange = RANGE_CURSOR;
    EXPECT_EQ(open(s)->lbEstSize->text(), QStringLiteral("< 1 KB"));
    // Reports get no estimate: the label is hidden, not set to "< 1 KB".
    EXPECT_TRUE(open(record(FILE_HTML))->lbEstSize->isHidden());
}

// Takes one dialog through the checks made on OK. shownDialogs() keeps adding up, so the expected
// count goes from 1 to 2 within the test.
TEST_F(SaveAsDialog, OkAppendsTheExtensionAsksBeforeReplacingAndRefusesAMissingFolder)
{
    auto dlg = open(record(FILE_HTML));
    // A bare name has no folder, so OK reports a path error and the dialog is not accepted.
    dlg->cbFileDir->setCurrentText(QStringLiteral("report"));
    dlg->bnOK->click();
    ASSERT_EQ(dialogs.shownDialogs().size(), 1);
    EXPECT_EQ(dialogs.shownDialogs().last().title, QStringLiteral("Save Path Error"));
    EXPECT_NE(dlg->result(), QDialog::Accepted);

    const QString existing = path("out/report.html");
    // The file on disk has the ending and the name typed below does not. The question can appear
    // only if the extension is added before the check for an existing file.
    ASSERT_TRUE(WriteAll(existing, "old"));
    dlg->cbFileDir->setCurrentText(path("out/report"));
    dlg->bnOK->click();   // the question is answered "No"
    ASSERT_EQ(dialogs.shownDialogs().size(), 2);
    EXPECT_EQ(dialogs.shownDialogs().last().title, QStringLiteral("Confirm Save As"));
    EXPECT_NE(dlg->result(), QDialog::Accepted);
    // Must be arranged before the click, since click() returns only after the question has been
    // answered.
    dialogs.acceptNextDialog();
    dlg->bnOK->click();
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(dlg->saveAsSetting().strFilePath, existing);
    // The name leads its type's recent list.
    QStringList recent;
    ASSERT_TRUE(LoadRecentFiles(QStringLiteral("DSO_HTML_FILE"), recent));
    EXPECT_EQ(recent.first(), existing);
}

// Accepts one dialog, drops it, and reads its choices back through a second one.
TEST_F(SaveAsDialog, ChoicesComeBackAfterARestartAndStoredValuesAreClamped)
{
    SAVEAS_SETTING s = record(FILE_CSV, 0x5);
    s.iRange = RANGE_SCREEN;
    s.iTimeUnit = 3;
    s.iVoltUnit = 1;
    s.fIncludeUnit = true;
    auto dlg = open(s);
    dlg->cbFileDir->setCurrentText(path("out/data"));
    dlg->bnOK->click();
    ASSERT_EQ(dlg->result(), QDialog::Accepted);
    dlg.reset();

    // Comes after the first dialog is gone and before the next opens, so the values restored below
    // come through the reloaded settings.
    ReloadEnvSettingCache();
    // Opens with WFM, entry 0, which shows that stored choices do not replace the given record by
    // themselves; the click on bnLast brings them in.
    auto next = open(record(FILE_WFM));
    EXPECT_EQ(next->cbFileType->currentIndex(), 0);
    next->bnLast->click();
    const SAVEAS_SETTING back = next->saveAsSetting();
    EXPECT_EQ(back.iFileType, FILE_CSV);
    EXPECT_EQ(back.iRange, RANGE_SCREEN);
    EXPECT_EQ(back.uiChSel, 0x5u);
    // Time unit 3 is milliseconds. The name below also comes back with the ".csv" that OK had
    // added.
    EXPECT_EQ(next->cbTimeUnit->currentText(), QStringLiteral("ms"));
    EXPECT_EQ(back.iVoltUnit, 1);
    EXPECT_TRUE(back.fIncludeUnit);
    EXPECT_EQ(next->cbFileDir->currentText(), path("out/data.csv"));

    // A stored selection of sixteen channels restored for a window of two.
    ASSERT_TRUE(SaveUserEnvInt(QStringLiteral("DSO_SAVEAS_CHSEL"), 0xFFFF));
    window(2);
    auto two = open(record(FILE_CSV));
    two->bnLast->click();
    // Two channels leave bits 0 and 1, so 0xFFFF is cut down to 3.
    EXPECT_EQ(two->saveAsSetting().uiChSel, 3u);
}

// In this mode type and name are fixed, but OK still looks for the folder.
TEST_F(SaveAsDialog, AutoSaveModeShowsTheTemplateAndStillChecksTheFolder)
{
    SAVEAS_SETTING s = record(FILE_WFM);
    // Here the path names a folder, not a file, and the folder does not exist yet. The dialog
    // appends the name pattern with the prefix and ending of the type.
    s.strFilePath = path("auto");
    auto dlg = open(s, true);
    EXPECT_FALSE(dlg->cbFileType->isEnabled());
    EXPECT_FALSE(dlg->cbFileDir->isEnabled());
    EXPECT_TRUE(dlg->bnLast->isHidden());
    EXPECT_EQ(dlg->cbFileDir->currentText(), path("auto/WaveData_yyyyMMdd_HHmmss.MOW"));
    dlg->bnOK->click();
    ASSERT_EQ(dialogs.shownDialogs().size(), 1);
    EXPECT_EQ(dialogs.shownDialogs().last().title, QStringLiteral("Save Path Error"));
    // Making the folder is enough for the same dialog to be accepted, so the check runs again on
    // each click.
    ASSERT_TRUE(QDir().mkpath(path("auto")));
    dlg->bnOK->click();
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    // Neither the last settings nor a recent name were stored.
    QStringList recent;
    EXPECT_FALSE(LoadRecentFiles(QStringLiteral("DSO_WFM_FILE"), recent));
}

TEST_F(SaveAsDialog, ReportCsvWithoutReportTabsCannotBeChosenAndTheGrabShowsTheDataPage)
{
    // The window has no report tabs, so the list holds a placeholder text, and both the list and
    // OK are disabled.
    auto dlg = open(record(FILE_CSV_REPORT));
    EXPECT_EQ(dlg->swSaveOptions->currentIndex(), 4);
    EXPECT_EQ(dlg->cbReportIdx->currentText(), QStringLiteral("Report Not Found!"));
    EXPECT_FALSE(dlg->cbReportIdx->isEnabled());
    EXPECT_FALSE(dlg->bnOK->isEnabled());

    auto data = open(record(FILE_CSV, 0x5));
    data->show();
    // Width and picture are taken only after the window is exposed, when its layout has been
    // applied.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(data.get(), jx::test::HangBound()));
    EXPECT_EQ(data->windowTitle(), QStringLiteral("Save As"));
    EXPECT_EQ(data->width(), 545);
    const QPixmap grab = data->grab();
    // QPixmap::save() makes no folders, so the target folder must exist before the test runs.
    ASSERT_TRUE(grab.save(QStringLiteral(JX_DIALOG_SHOT_DIR "/save_as_dialog.png")));
}

} // namespace
