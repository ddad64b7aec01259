// Auto save: the settings dialog under QTest offscreen (fresh defaults, a row's options opened at
// once, roll mode, the interval, the folder checks, the stored record), and the pass over a fake
// main window under the scripted clock (the interval test, a stopped acquisition, the time-out
// exclusion, three kinds with one time stamp, the repeat index, 800 x 600 pictures, a full disk).
#include "apps/scopeapp/files/jobs/AutoSavePass.h"
#include "apps/scopeapp/files/jobs/AutoSaveSettingDlg.h"
#include "apps/scopeapp/files/jobs/SaveAsSettingDlg.h"
#include "apps/scopeapp/files/tests/WaveFileFixture.h"

#include "core/settings/tests/ShellFolderFixture.h"
#include "testing/ScriptedClock.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/fulldisk/FullDisk.h"
#include "testing/python/RunPython.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstring>

using namespace wftest;

namespace {

inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

// Gives each dialog test its own settings and document folders and a window holding waveform data.
// The base set-up has to run first, since useDocumentFolder() and the window build on it. Modal
// dialogs are scripted: one opened without a prepared action counts as cancelled.
class AutoSaveDialog : public ShellFolderTest
{
protected:
    DsoDisplay display;
    ScriptedModalDialogs dialogs;
    std::unique_ptr<WfmSubWnd> wnd;

    void SetUp() override
    {
        ShellFolderTest::SetUp();
        useDocumentFolder();
        wnd = std::make_unique<WfmSubWnd>(4, nullptr, &display, nullptr);
        wnd->setWaveData(PatternRecord(4, 2000));
    }
};

// Nothing is stored yet, so the loaded record is the default one. Saving on trigger is the default
// mode, which is why the interval panel is disabled although its box already shows 0.1.
TEST_F(AutoSaveDialog, AFreshDialogShowsTheDefaults)
{
    AutoSaveSettingDlg dlg(loadAutoSaveSetting(), wnd.get(), 0);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Auto Save Settings"));
    EXPECT_TRUE(dlg.raSaveOnTrig->isChecked());
    EXPECT_DOUBLE_EQ(dlg.spTimeIntv->value(), 0.1);
    EXPECT_FALSE(dlg.ckExcludeTimeout->isChecked());
    EXPECT_EQ(dlg.edDir->text(), resolveDocumentFolder());
    ASSERT_EQ(dlg.lstChecks.size(), 9);
    EXPECT_EQ(dlg.lstChecks[0]->text(), QStringLiteral("DSO Files (*.MOW)"));
    EXPECT_EQ(dlg.lstChecks[8]->text(), QStringLiteral("Waveform Images (*.bmp;*.png;*.jpg)"));
    for (int k = 0; k < 9; ++k) {
        EXPECT_FALSE(dlg.lstChecks[k]->isChecked()) << k;
        EXPECT_FALSE(dlg.lstButtons[k]->isEnabled()) << k;
    }
    EXPECT_FALSE(dlg.wdTimeIntvSetting->isEnabled());
    // isHidden() is used because the dialog itself is never shown here. isVisible() would be false
    // for each child and prove nothing.
    EXPECT_TRUE(dlg.lbWarning->isHidden());
}

// Walks one row through cancel, accept and uncheck on the same dialog, so every step starts from
// the state the previous one left.
TEST_F(AutoSaveDialog, CheckingARowOpensItsOptionsAtOnce)
{
    AutoSaveSettingDlg dlg(loadAutoSaveSetting(), wnd.get(), 0);
    // Cancelled: the row stays unchecked.
    dlg.lstChecks[4]->click();
    ASSERT_EQ(dialogs.shownDialogs().size(), 1);
    EXPECT_EQ(dialogs.shownDialogs().last().className, QStringLiteral("SaveAsSettingDlg"));
    EXPECT_FALSE(dlg.lstChecks[4]->isChecked());
    // Accepted: the all-zero block of row 4 opened as the row's own type, in auto-save mode.
    ASSERT_TRUE(QDir().mkpath(path("auto")));
    // The folder is only typed, not applied. The options dialog must still pick it up, as the
    // proposed file name checked below shows.
    dlg.edDir->setText(path("auto"));
    int openedType = -1;
    QString shownName;
    // The action must be registered before the click, because the click opens the options dialog
    // and returns only when it is closed. The type and name are copied out while that dialog still
    // exists.
    dialogs.actOnNextDialog([&](QDialog &d) {
        auto &options = static_cast<SaveAsSettingDlg &>(d);
        openedType = options.saveAsSetting().iFileType;
        shownName = options.cbFileDir->currentText();
        options.bnCh[0]->click();
        options.bnOK->click();
    });
    dlg.lstChecks[4]->click();
    EXPECT_EQ(openedType, FILE_MATLAB);
    EXPECT_EQ(shownName, path("auto/WaveData_yyyyMMdd_HHmmss.m"));
    EXPECT_TRUE(dlg.lstChecks[4]->isChecked());
    EXPECT_TRUE(dlg.lstButtons[4]->isEnabled());
    // Clicking the first channel button sets bit 0 of the selection, hence the value 1.
    EXPECT_EQ(dlg.typeSettings()[4].uiChSel, 1u);
    // The row's block is stored at once under its key.
    const SAVEAS_SETTING stored = loadAutoSaveType(4);
    EXPECT_EQ(stored.iFileType, FILE_MATLAB);
    EXPECT_EQ(stored.uiChSel, 1u);
    // Unchecking keeps the stored options.
    dlg.lstChecks[4]->click();
    EXPECT_FALSE(dlg.lstButtons[4]->isEnabled());
    EXPECT_EQ(loadAutoSaveType(4).uiChSel, 1u);
}

// The interval is stored in picoseconds: 2.5 s becomes 2.5 x 10^12 and 100000 s becomes 10^17,
// which needs the 64-bit field. In roll mode the OK button is disabled, so that case can go
// through Apply only.
TEST_F(AutoSaveDialog, ApplyStoresTheRecordAndStartOnlyOutsideRollMode)
{
    struct Case
    {
        const char *name;
        int rollMode;
        bool start;
        double seconds;
        uint64_t interval;
        uint16_t fStart;
    } cases[] = {
        {"start by interval", 0, true, 2.5, 2500000000000ull, 1},
        {"apply only", 0, false, 100000, 100000000000000000ull, 0},
        {"roll mode applies without starting", 1, false, 0.1, 100000000000ull, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AutoSaveSettingDlg dlg(AUTOSAVE_SETTING(), wnd.get(), c.rollMode);
        EXPECT_EQ(dlg.bnOK->isEnabled(), c.rollMode == 0);
        EXPECT_EQ(dlg.frAutoSave->isEnabled(), c.rollMode == 0);
        EXPECT_TRUE(dlg.bnApply->isEnabled());
        if (c.rollMode)
            EXPECT_EQ(dlg.lbWarning->text(), QStringLiteral("Auto Save feature is not supported in Roll mode!"));
        // setChecked() does not emit clicked(), so the slot that enables the interval panel is
        // called by hand.
        dlg.raSaveByTime->setChecked(true);
        dlg.on_raSaveByTime_clicked();
        EXPECT_EQ(dlg.wdTimeIntvSetting->isEnabled(), c.rollMode == 0);
        // Setting a value from code works on a disabled widget too, so the roll mode case also
        // stores its interval.
        dlg.spTimeIntv->setValue(c.seconds);
        dlg.ckExcludeTimeout->setChecked(true);
        // The first case finds neither of the two folder levels, so the dialog has to create both.
        // The later cases find them in place.
        dlg.edDir->setText(path("new/deeper"));
        (c.start ? dlg.bnOK : dlg.bnApply)->click();
        ASSERT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_TRUE(QFileInfo(path("new/deeper")).isDir());
        const AUTOSAVE_SETTING stored = loadAutoSaveSetting();
        const AUTOSAVE_SETTING given = dlg.autoSaveSetting();
        // Compares the raw bytes, so a field that is lost or changed on its way through the
        // settings fails here even if no line below names it.
        EXPECT_EQ(std::memcmp(&stored, &given, sizeof stored), 0);
        EXPECT_EQ(stored.fStart, c.fStart);
        EXPECT_EQ(stored.iSaveMode, 1);
        EXPECT_EQ(stored.ui64Interval, c.interval);
        EXPECT_EQ(stored.fExcludeTimeout, 1);
        EXPECT_EQ(stored.saveDir(), path("new/deeper"));
    }
    // The shown interval of a stored record, and a zero interval shown as the minimum.
    AUTOSAVE_SETTING s;
    s.iSaveMode = 1;
    s.ui64Interval = 2500000000000ull;
    // The way back: 2500000000000 picoseconds are shown as 2.5 seconds.
    EXPECT_DOUBLE_EQ(AutoSaveSettingDlg(s, wnd.get(), 0).spTimeIntv->value(), 2.5);
}

// Each case trips a different folder check, and the dialog must stay open with the matching
// warning instead of storing anything as accepted.
TEST_F(AutoSaveDialog, AnEmptyTooLongOrInaccessibleFolderKeepsTheDialogOpen)
{
    // A plain file takes the place of the parent folder, so the folder below it cannot be created
    // by any user, whatever the permissions.
    ASSERT_TRUE(WriteAll(path("file"), "x"));
    struct Case
    {
        QString folder;
        const char *warning;
    } cases[] = {
        {QString(), "Save directory can't be empty!"},
        {QString(300, QLatin1Char('a')), "Save directory is too long!"},
        {path("file/below"), "Save directory is inaccessible!"},
    };
    for (const Case &c : cases) {
        AutoSaveSettingDlg dlg(AUTOSAVE_SETTING(), wnd.get(), 0);
        dlg.edDir->setText(c.folder);
        dlg.bnApply->click();
        EXPECT_NE(dlg.result(), QDialog::Accepted) << c.warning;
        EXPECT_EQ(dlg.lbWarning->text(), QString::fromLatin1(c.warning));
        EXPECT_FALSE(dlg.lbWarning->isHidden());
    }
}

// The icon needs three things together: a started auto save, run state -1 and no roll mode. The
// test takes them away one at a time and restores the others first, so each loss is shown to be
// enough on its own.
TEST_F(AutoSaveDialog, TheWindowAsksForTheSavingIconWhileItsAutoSaveRuns)
{
    EXPECT_FALSE(wnd->paintSetting(false).blinkIcon);   // a new window never starts saving
    AUTOSAVE_SETTING started;
    started.fStart = 1;
    wnd->setAutoSaveSetting(started, {});
    CtrlPanelParam p = wnd->ctrlParam();
    p.iRunState = -1;
    ASSERT_TRUE(wnd->setCtrlParam(p, 0));
    EXPECT_TRUE(wnd->paintSetting(false).blinkIcon);
    p.SetRollMode(true);
    ASSERT_TRUE(wnd->setCtrlParam(p, 0));
    EXPECT_FALSE(wnd->paintSetting(false).blinkIcon);
    p.SetRollMode(false);
    p.iRunState = 0;
    ASSERT_TRUE(wnd->setCtrlParam(p, 0));
    EXPECT_FALSE(wnd->paintSetting(false).blinkIcon);
    // Back to the state that showed the icon, so that stopAutoSave() is the only possible reason
    // for its going away.
    p.iRunState = -1;
    ASSERT_TRUE(wnd->setCtrlParam(p, 0));
    wnd->stopAutoSave();
    EXPECT_FALSE(wnd->paintSetting(false).blinkIcon);
}

// ---- The pass.

class PassHost : public AutoSaveHost
{
public:
    FakeHost files;
    // The answers a pass asks for before it saves. The defaults describe a running acquisition
    // that lets the pass go ahead, and each test changes only what it is about.
    bool running = true, roll = false, timedOut = false;
    // Time of the last pass in milliseconds since the epoch. Tests set it to place the previous
    // pass and read it to see whether a call counted as one.
    uint64_t last = 0;
    int begun = 0, ended = 0;
    bool savingDuringJobs = false;

    WaveFileHost &fileHost() override { return picturesHost; }
    bool acquisitionRunning() const override { return running; }
    bool rollMode() const override { return roll; }
    bool acquisitionTimedOut() const override { return timedOut; }
    int currentWindowIndex() const override { return 0; }
    // Switches the flag that the picture host reports through isAutoSaving(), so jobs run between
    // begin and end see an auto save in progress. The counters show that the two calls stay
    // paired.
    void beginSaving() override { ++begun; picturesHost.saving = true; }
    void endSaving() override { ++ended; picturesHost.saving = false; }
    uint64_t lastPassMs() const override { return last; }
    void setLastPassMs(uint64_t ms) override { last = ms; }

    struct Pictures : FakeHost
    {
        bool saving = false;
        bool isAutoSaving() const override { return saving; }
        // Deliberately unlike the 800 x 600 expected of a pass, so a picture drawn at the host's
        // own size would be noticed.
        QSize pictureSize() const override { return QSize(1024, 768); }
    } picturesHost;
};

// Prepares a started auto save over one window, with the clock fixed at a known second so that
// file names can be compared literally. No row is selected yet: a test picks its kinds with
// selectRow().
class AutoSavePassTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    DsoDisplay display;
    WfmSubWnd wnd{4, nullptr, &display, nullptr};
    PassHost host;
    ScriptedClock clock{0};
    AUTOSAVE_SETTING setting;
    QList<SAVEAS_SETTING> types;
    const QDateTime at{QDate(2026, 12, 31), QTime(10, 20, 30)};

    void SetUp() override
    {
        wnd.setWaveData(PatternRecord(4, 2000));
        host.picturesHost.windows = {&wnd};
        host.picturesHost.current = &wnd;
        clock.setCurrentDateTime(at);
        setting.fStart = 1;
        setting.setSaveDir(dir.path());
        // One block per row, placed so that its index equals its file type. Tests can therefore
        // address a block by the type constant, as in types[FILE_CSV].
        for (int k = 0; k < autosave::kRows; ++k) {
            SAVEAS_SETTING s;
            s.iFileType = k;
            s.uiChSel = 0x3;
            s.fIncludeTime = true;
            s.fWaveformOnly = true;
            types.append(s);
        }
    }
    // Sorted by name, so the expected lists do not depend on the order in which the kinds were
    // written.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }
};

TEST_F(AutoSavePassTest, ThreeKindsGiveThreeFilesWithOneTimeStampAndRepeatsCountUp)
{
    setting.selectRow(FILE_CSV);
    setting.selectRow(FILE_MATLAB);
    setting.selectRow(FILE_BMP);
    setting.selectRow(40);   // a bit without its row
    const QStringList first = RunAutoSavePass(host, setting, types, kAutoSaveAfterAcquisition);
    EXPECT_EQ(first.size(), 3);
    EXPECT_EQ(files(), (QStringList{"WaveData_20261231_102030.csv", "WaveData_20261231_102030.m",
                                    "WaveImage_20261231_102030.bmp"}))
        << files().join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(host.begun, 1);
    EXPECT_EQ(host.ended, 1);
    // The pass records the scripted clock's time, not the real one, which the interval test relies
    // on.
    EXPECT_EQ(host.last, uint64_t(at.toMSecsSinceEpoch()));
    // The same second again: repeat index 1.
    RunAutoSavePass(host, setting, types, kAutoSaveAfterAcquisition);
    // The clock has not moved, so the time stamp is the same and the first set of files already
    // holds the plain names.
    EXPECT_TRUE(files().contains(QStringLiteral("WaveData_20261231_102030_1.csv")));
    // Up to index 99, which is then written again.
    for (int n = 2; n <= kAutoSaveMaxRepeat; ++n)
        ASSERT_TRUE(WriteAll(dir.filePath(QStringLiteral("WaveData_20261231_102030_%1.csv").arg(n)), "x"));
    RunAutoSavePass(host, setting, types, kAutoSaveAfterAcquisition);
    // The planted files hold a single byte, so a larger size proves that the file with index 99
    // was written again.
    EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("WaveData_20261231_102030_99.csv"))).size(), 1);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("WaveData_20261231_102030_100.csv"))));
}

TEST_F(AutoSavePassTest, PicturesOfAPassAre800By600)
{
    setting.selectRow(FILE_BMP);
    // The row stays the picture row while its block asks for another format. The PNG expected
    // below shows that the block, not the row, decides.
    types[FILE_BMP].iFileType = FILE_PNG;
    ASSERT_EQ(RunAutoSavePass(host, setting, types, kAutoSaveAfterAcquisition).size(), 1);
    // The picture is read back by a separate script, which reports its format and size as JSON, so
    // the check does not rest on the code that wrote it.
    const jxtest::PythonRun run = jxtest::RunPythonScript(QStringLiteral("apps/scopeapp/files/tests/export_reader.py"),
                                                          {QStringLiteral("picture"), dir.filePath(files().first())});
    ASSERT_TRUE(run.ok()) << run;
    const QJsonObject back = QJsonDocument::fromJson(run.out).object();
    EXPECT_EQ(back["format"].toString(), QStringLiteral("PNG"));
    EXPECT_EQ(back["width"].toInt(), 800);
    EXPECT_EQ(back["height"].toInt(), 600);
}

TEST_F(AutoSavePassTest, WhenThePassRuns)
{
    setting.selectRow(FILE_CSV);
    // By time interval: 2.5 s; the test is strictly greater.
    setting.iSaveMode = 1;
    setting.ui64Interval = 2500000000000ull;
    host.last = uint64_t(at.toMSecsSinceEpoch());
    // Exactly 2500 ms after the last pass, 2500 is not greater than 2500 and nothing is saved. At
    // 2600 ms the pass runs.
    clock.setCurrentDateTime(at.addMSecs(2500));
    EXPECT_TRUE(RunAutoSavePass(host, setting, types, kAutoSaveOnTimer).isEmpty());
    EXPECT_TRUE(RunAutoSavePass(host, setting, types, kAutoSaveAfterAcquisition).isEmpty());   // other kind
    clock.setCurrentDateTime(at.addMSecs(2600));
    EXPECT_EQ(RunAutoSavePass(host, setting, types, kAutoSaveOnTimer).size(), 1);
    EXPECT_EQ(host.last, uint64_t(at.addMSecs(2600).toMSecsSinceEpoch()));

    // On every trigger: nothing while stopped, in roll mode, not started, or after a time-out
    // when those are excluded (which does not count as a pass either).
    setting.iSaveMode = 0;
    // Remembers the time of the one successful pass. The refused calls that follow must leave it
    // unchanged, which is checked once after all of them.
    const uint64_t before = host.last;
    host.running = false;
    EXPECT_TRUE(RunAutoSavePass(host, setting, types, kAutoSaveAfterAcquisition).isEmpty());
    host.running = true;
    host.roll = true;
    EXPECT_TRUE(RunAutoSavePass(host, setting, types, kAutoSaveAfterAcquisition).isEmpty());
    host.roll = false;
    setting.fExcludeTimeout = 1;
    host.timedOut = true;
    EXPECT_TRUE(RunAutoSavePass(host, setting, types, kAutoSaveAfterAcquisition).isEmpty());
    // The time-out is cleared in the same step, so the missing start flag is the only thing left
    // to refuse the pass.
    setting.fStart = 0;
    host.timedOut = false;
    EXPECT_TRUE(RunAutoSavePass(host, setting, types, kAutoSaveAfterAcquisition).isEmpty());
    EXPECT_EQ(host.last, before);
    setting.fStart = 1;
    // No time has passed since the last pass, yet this one runs: on every trigger the interval
    // plays no part. The exclusion is still set but has no effect without a time-out.
    EXPECT_EQ(RunAutoSavePass(host, setting, types, kAutoSaveAfterAcquisition).size(), 1);
}

// The failing kind comes first on purpose, so the test shows both that its partial file is removed
// and that the pass carries on to the next one.
TEST_F(AutoSavePassTest, OnAFullDiskNothingPartialStaysAndTheNextKindIsStillWritten)
{
    const jxtest::FullDiskRun run = jxtest::runOnFullDisk(
        {200000, true, 120},
        [](const std::string &) {},
        [this](const std::string &folder) {
            setting.setSaveDir(QString::fromStdString(folder));
            setting.selectRow(FILE_CSV);      // far more than the room
            setting.selectRow(FILE_HTML);     // the next kind: small
            // Four selection bits instead of the fixture's two, and a record a hundred times
            // longer than the usual 2000, make the CSV outgrow the disk.
            types[FILE_CSV].uiChSel = 0xF;
            wnd.setWaveData(PatternRecord(4, 200000));
            // The names the pass returns are handed out as one comma-separated text, which the
            // checks below search; a kind that failed must not appear in it.
            const QStringList written = RunAutoSavePass(host, setting, types, kAutoSaveAfterAcquisition);
            return written.join(QLatin1Char(',')).toStdString();
        });
    ASSERT_TRUE(run.ran);
    // The CSV failed (logged), the report after it was written.
    EXPECT_NE(run.outcome.find("WaveReport_20261231_102030.html"), std::string::npos) << run.outcome;
    EXPECT_EQ(run.outcome.find(".csv"), std::string::npos) << run.outcome;
    // Exactly one file may remain, the report. The loop then rules out a leftover under the
    // temporary name as well as under the final one.
    EXPECT_EQ(run.after.size(), 1u);
    for (const auto &entry : run.after) {
        EXPECT_EQ(entry.first.find(".part"), std::string::npos) << entry.first;
        EXPECT_EQ(entry.first.find(".csv"), std::string::npos) << entry.first;
    }
}

} // namespace
