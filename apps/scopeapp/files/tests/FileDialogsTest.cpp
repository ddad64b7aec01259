// The wait dialog of the file jobs and the reference-file dialog under the offscreen platform:
// their texts, controls and timers driven by the test, a job really run on a pool thread, and
// one picture of each, kept for a person to look at.
#include "apps/scopeapp/files/jobs/JxSaveLoadWaitDlg.h"
#include "apps/scopeapp/files/jobs/OpenRefChDlg.h"
#include "apps/scopeapp/files/tests/WaveFileFixture.h"

#include "common/pictures/Pictures.h"
#include "testing/EventLoopWait.h"
#include "testing/ScriptedClock.h"
#include "testing/ScriptedModalDialogs.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFutureWatcher>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent>

#include <QApplication>
#include <QTimer>

#include <chrono>
#include <condition_variable>
#include <thread>
#include <mutex>

using namespace wftest;

namespace {

// Pictures land beside the test program, where a person finds them after the run.
QString PicturePath(const char *name)
{
    InitPictures(); // the buttons' icons
    // applicationDirPath() needs the application object, so this is called from inside a running
    // test and not from a static initializer.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(name));
}

TEST(WaitDialog, TheFormCarriesItsNamesTextsAndFlags)
{
    _FILE_SAVE_PROGRESS progress;
    FileJobCancel cancel{false};
    // The dialog gets the addresses of both records. They are declared before it, so they are
    // destroyed after it.
    JxSaveLoadWaitDlg dlg(QStringLiteral("/tmp/a.MOW"), true, &progress, &cancel);
    EXPECT_EQ(dlg.objectName(), QStringLiteral("JxSaveLoadWaitDlg"));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Processing..."));
    EXPECT_EQ(dlg.fileLabel()->text(), QStringLiteral("Saving /tmp/a.MOW ..."));
    EXPECT_EQ(dlg.cancelButton()->text(), QStringLiteral("Cancel"));
    // The window type is the toolkit's; the hints are the dialog's own.
    EXPECT_EQ(int(dlg.windowFlags()) & ~0xFF, 0x02003000);
    EXPECT_EQ(dlg.cancelButton()->minimumWidth(), 80);
    // ClickFocus keeps the button out of the Tab order.
    EXPECT_EQ(dlg.cancelButton()->focusPolicy(), Qt::ClickFocus);
    // Two kinds of children are looked up by name, widgets and layouts. A layout is no QWidget,
    // hence the search for QObject.
    for (const char *name : {"verticalLayout", "horizontalLayout_2", "horizontalLayout", "lbFileProc", "pbProgress", "bnCancel"})
        EXPECT_TRUE(dlg.findChild<QObject *>(QLatin1String(name))) << name;
    JxSaveLoadWaitDlg loading(QStringLiteral("b.MOW"), false, &progress, nullptr);
    EXPECT_EQ(loading.fileLabel()->text(), QStringLiteral("Loading b.MOW ..."));
    // isVisible() is false for the children of any dialog that has not been shown. Without this
    // show() the next check would pass whatever the dialog did with its button.
    loading.show();
    EXPECT_FALSE(loading.cancelButton()->isVisible());
}

TEST(WaitDialog, TheBarFollowsTheProgressRecord)
{
    _FILE_SAVE_PROGRESS progress;
    FileJobCancel cancel{false};
    JxSaveLoadWaitDlg dlg(QStringLiteral("x.MOW"), true, &progress, &cancel);
    // The bar shows (done * 100 + percent) / total, cut to a whole number. With 1 of 4 done and
    // the current one at 50 percent that is 150 / 4 = 37.5, so 37; 37.5 / 2 = 18.75 gives 18. A
    // total of 0 must not be divided by: the bar stays at 0.
    struct Case
    {
        int total, done;
        // The share of the item in work, not of the whole job; it reaches the bar divided by the
        // total.
        double percent;
        // Compared with the raw format string, so "%p%" is Qt's own placeholder still standing,
        // while the other texts are already filled in by the dialog.
        const char *format;
        int value;
    } cases[] = {
        {0, 0, 0, "%p%", 0},
        {4, 2, 0, "0% - 2 / 4", 50},
        {4, 1, 50, "50% - 1 / 4", 37},
        {2, 0, 37.5, "37.5% - 0 / 2", 18},
        {1, 0, 100, "100% - 0 / 1", 100},
    };
    for (const Case &c : cases) {
        progress.iTotal = c.total;
        progress.iDone = c.done;
        progress.dbPercent = c.percent;
        // The timer's slot is called by hand, so each row is checked at once and no event loop has
        // to run between them.
        dlg.onTimer();
        EXPECT_EQ(dlg.progressBar()->format(), QLatin1String(c.format)) << c.format;
        EXPECT_EQ(dlg.progressBar()->value(), c.value) << c.format;
    }
}

// A job on a pool thread that waits for the cancel flag, under the dialog as the main window
// runs it: the dialog closes only when the job has ended.
TEST(WaitDialog, CancelRaisesTheFlagAndTheDialogClosesWhenTheJobEnds)
{
    _FILE_SAVE_PROGRESS progress;
    FileJobCancel cancel{false};
    std::mutex m;
    std::condition_variable cv;
    // Guarded by m. The job ends on this and not on the cancel flag, which leaves the test a
    // stretch of time between the Cancel press and the job's end to look at the dialog.
    bool release = false;
    auto *dlg = new JxSaveLoadWaitDlg(QStringLiteral("job.MOW"), true, &progress, &cancel);
    dlg->setModal(true);
    dlg->show();
    QFutureWatcher<bool> watcher;
    // Connected before setFuture(), so a job that ends quickly cannot finish unnoticed. The signal
    // arrives through the event loop of this thread, never on the pool thread.
    QObject::connect(&watcher, &QFutureWatcher<bool>::finished, dlg, &QDialog::close);
    watcher.setFuture(QtConcurrent::run([&] {
        progress.start(4);
        progress.iDone = 2;
        std::unique_lock<std::mutex> lock(m);
        // The predicate covers both a spurious wake-up and a release that was set before the job
        // got here.
        cv.wait(lock, [&] { return release; });
        return cancel.load();
    }));
    // The job starts at a time of the pool's choosing, so the record is watched until start(4) has
    // shown itself.
    ASSERT_TRUE(WaitUntil([&] { return progress.iTotal.load() == 4; }));
    dlg->onTimer();
    EXPECT_EQ(dlg->progressBar()->value(), 50);
    dlg->grab().save(PicturePath("wait_dialog.png"));
    QTest::mouseClick(dlg->cancelButton(), Qt::LeftButton);
    // Pressed a second time on purpose: the flag must stay raised and the dialog must stay open.
    QTest::mouseClick(dlg->cancelButton(), Qt::LeftButton);
    EXPECT_TRUE(cancel.load());
    // A close queued by the clicks would be delivered here, so the visibility check after it means
    // something.
    QCoreApplication::processEvents();
    EXPECT_TRUE(dlg->isVisible()); // the job has not ended yet
    {
        // Changed under the mutex. Otherwise the job could test the predicate, miss the
        // notification and sleep on.
        std::lock_guard<std::mutex> lock(m);
        release = true;
    }
    cv.notify_all();
    ASSERT_TRUE(WaitUntil([&] { return !dlg->isVisible(); }));
    // The job read the flag as its last step, after the clicks, so its answer is true.
    EXPECT_TRUE(watcher.result());
    // The dialog outlives its closing, so the test frees it, while the progress and cancel records
    // it points to still exist.
    delete dlg;
}

// The caller's road: the job on a pool thread, Cancel pressed while it runs, the dialog gone
// when the job has ended; the job's answer and the cancel come back.
TEST(WaitDialog, AJobRunsUnderTheDialogUntilItEnds)
{
    // Queued before the blocking call below and fired by the event loop that runs inside it, when
    // the wait dialog is the active modal widget. A failed ASSERT leaves only this lambda: the job
    // then runs to its time limit and answers false.
    QTimer::singleShot(0, [] {
        auto *dlg = qobject_cast<JxSaveLoadWaitDlg *>(QApplication::activeModalWidget());
        ASSERT_TRUE(dlg);
        QTest::mouseClick(dlg->cancelButton(), Qt::LeftButton);
    });
    bool cancelled = false;
    // Written on the pool thread and read after the call has returned. The start value -1 tells a
    // job that never ran from one that saw a total.
    int seenTotal = -1;
    const bool result = RunFileJobUnderWaitDialog(
        QStringLiteral("run.MOW"), false,
        [&](_FILE_SAVE_PROGRESS &progress, FileJobCancel &cancel) {
            progress.start(1);
            seenTotal = progress.iTotal;
            // Bounds the spin: if the click never comes, the job returns false and the test fails
            // instead of hanging.
            const auto until = std::chrono::steady_clock::now() + jx::test::HangGuard();
            while (!cancel && std::chrono::steady_clock::now() < until)
                std::this_thread::yield();
            return cancel.load();
        },
        &cancelled);
    EXPECT_TRUE(result);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(seenTotal, 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Writes real waveform files into a temporary folder and finds the dialog's controls by object
// name. The tests move the time with the scripted clock, which exists before any dialog is made.
class RefDialog : public ::testing::Test
{
protected:
    QString path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    // A waveform file of a window with `channels` channel slots; the record's channels whose bit
    // is set hold samples. Settings only without a record.
    QString saveFile(const char *name, int channels, int recordChannels, uint32_t present, bool settingsOnly)
    {
        WfmSubWnd wnd(channels, nullptr, &m_display, nullptr);
        // Read, changed in one field and stored again, so the other settings keep the window's
        // defaults.
        CtrlPanelParam s = wnd.ctrlParam(0);
        s.iChannelCount = channels;
        // EXPECT and not ASSERT, as ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(wnd.setCtrlParam(s, 0));
        if (recordChannels > 0)
            wnd.setWaveData(PatternRecord(recordChannels, 1000, present));
        // The host points at the local window for the length of the call; only the file remains
        // afterwards.
        FakeHost host;
        host.windows = {&wnd};
        host.current = &wnd;
        _FILE_SAVE_PROGRESS progress;
        FileJobCancel cancel{false};
        const QString file = path(name);
        EXPECT_TRUE(SaveWaveformFile(host, file, 0, settingsOnly, progress, cancel));
        return file;
    }
    void type(OpenRefChDlg &dlg, const QString &text)
    {
        // Changes the text as typing would, so the dialog's wait starts anew.
        dlg.findChild<QComboBox *>(QStringLiteral("cbFile"))->setEditText(text);
    }
    QString info(OpenRefChDlg &dlg) { return dlg.findChild<QLabel *>(QStringLiteral("lbFileInfo"))->text(); }
    QComboBox *box(OpenRefChDlg &dlg, const char *name) { return dlg.findChild<QComboBox *>(QLatin1String(name)); }
    // True only if all four controls are enabled. A false answer says no more than that at least
    // one is disabled.
    bool controlsEnabled(OpenRefChDlg &dlg)
    {
        return box(dlg, "cbSrcCh")->isEnabled() && box(dlg, "cbRefCh")->isEnabled() &&
               dlg.findChild<QPushButton *>(QStringLiteral("bnOK"))->isEnabled() &&
               dlg.findChild<QLabel *>(QStringLiteral("lbFileInfo"))->isEnabled();
    }

    QTemporaryDir m_dir;
    // Every window of these tests gets this display's address, so it must outlive them; the
    // windows are locals of the functions.
    DsoDisplay m_display;
    ScriptedClock clock;
};

TEST_F(RefDialog, AFreshDialogShowsDashesAndDisabledControls)
{
    OpenRefChDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Open File for REF"));
    EXPECT_EQ(dlg.size(), QSize(518, 371));
    EXPECT_FALSE(dlg.windowFlags() & Qt::WindowContextHelpButtonHint);
    EXPECT_EQ(info(dlg), QStringLiteral("---"));
    EXPECT_TRUE(dlg.filePath().isEmpty());
    EXPECT_EQ(box(dlg, "cbRefCh")->count(), 4);
    EXPECT_EQ(box(dlg, "cbRefCh")->currentText(), QStringLiteral("REF 1"));
    // The destination counts from 0 while the text counts from 1: "REF 1" is 0.
    EXPECT_EQ(dlg.destinationRef(), 0);
    EXPECT_FALSE(box(dlg, "cbSrcCh")->isEnabled());
    EXPECT_FALSE(box(dlg, "cbRefCh")->isEnabled());
    EXPECT_FALSE(dlg.findChild<QPushButton *>(QStringLiteral("bnOK"))->isEnabled());
    EXPECT_FALSE(dlg.findChild<QLabel *>(QStringLiteral("lbFileInfo"))->isEnabled());
}

TEST_F(RefDialog, TheFileIsInspectedOneSecondAfterTheLastChange)
{
    // Bits 0 and 2 of 0b0101 are set, so CH 1 and CH 3 hold samples and CH 2 and CH 4 do not.
    const QString file = saveFile("four.MOW", 4, 4, 0b0101, false);
    OpenRefChDlg dlg;
    // The name without its last letter is no existing file. If this change were inspected after
    // all, the label would read "File not exist!" and not the dashes.
    type(dlg, file.left(file.size() - 1));
    clock.advance(600);
    type(dlg, file);
    clock.advance(600); // the first shot is void: the second change restarted the wait
    EXPECT_EQ(info(dlg), QStringLiteral("---"));
    // The second change came at 600 ms, so the inspection is due at 1600: 600 + 600 + 400.
    clock.advance(400);
    EXPECT_TRUE(controlsEnabled(dlg));
    const QString expected = QStringLiteral("File Size:\t%1\r\nRecord Length:\t%2\r\nChannel Available:\r\nCH 1\r\nCH 3\r\n");
    // Only the fixed parts are compared, since the size and the record length depend on what the
    // save wrote.
    EXPECT_TRUE(info(dlg).startsWith(QStringLiteral("File Size:\t"))) << info(dlg).toStdString();
    EXPECT_TRUE(info(dlg).endsWith(QStringLiteral("Channel Available:\r\nCH 1\r\nCH 3\r\n"))) << info(dlg).toStdString();
    EXPECT_FALSE(info(dlg).contains(QStringLiteral("N/A")));
    (void)expected;
    QComboBox *src = box(dlg, "cbSrcCh");
    // Channels without samples are listed too, only disabled, so an item's index stays the
    // channel's index.
    ASSERT_EQ(src->count(), 4);
    // QComboBox has no call for the state of a single item; it is read from the standard item
    // model behind the box.
    auto *model = qobject_cast<QStandardItemModel *>(src->model());
    ASSERT_TRUE(model);
    EXPECT_TRUE(model->item(0)->isEnabled());
    EXPECT_FALSE(model->item(1)->isEnabled());
    EXPECT_TRUE(model->item(2)->isEnabled());
    EXPECT_FALSE(model->item(3)->isEnabled());
    EXPECT_EQ(src->currentIndex(), 0);
    EXPECT_FALSE(dlg.inspectionPending());

    // REF 3 and CH 2, then "Load File": the choice the main window loads.
    box(dlg, "cbRefCh")->setCurrentIndex(2);
    // CH 2 is a disabled item, but setCurrentIndex() takes it all the same. The dialog reports it,
    // and the load further down accepts it although the file has no samples for it.
    src->setCurrentIndex(1);
    QTest::mouseClick(dlg.findChild<QPushButton *>(QStringLiteral("bnOK")), Qt::LeftButton);
    // 1 is QDialog::Accepted.
    EXPECT_EQ(dlg.result(), 1);
    EXPECT_EQ(dlg.filePath(), file);
    EXPECT_EQ(dlg.destinationRef(), 2);
    EXPECT_EQ(dlg.sourceChannel(), 1);
    WfmSubWnd target(4, nullptr, &m_display, nullptr);
    EXPECT_TRUE(target.load(dlg.destinationRef(), dlg.sourceChannel(), dlg.filePath()));
    EXPECT_EQ(target.at(2).sourceChannel, 1);
    EXPECT_TRUE(target.at(2).flags & REF_CH_INFO::kLoaded);
}

TEST_F(RefDialog, AMissingFileRepeatsEverySecondAndAnInvalidFileShowsNotAvailable)
{
    OpenRefChDlg dlg;
    type(dlg, path("absent.MOW"));
    clock.advance(1000);
    EXPECT_EQ(info(dlg), QStringLiteral("File not exist!"));
    EXPECT_TRUE(dlg.inspectionPending());
    EXPECT_FALSE(controlsEnabled(dlg));
    // The same path that is already typed. No text changes after this, so only the repeated
    // inspection can notice the file.
    const QString invalid = path("absent.MOW");
    ASSERT_TRUE(WriteAll(invalid, QByteArray(3000, 'x')));
    clock.advance(1000); // the repeat finds the file now there
    EXPECT_EQ(info(dlg), QStringLiteral("File Size:\t3 KB\r\nRecord Length:\tN/A\r\nChannel Available:\r\nN/A\r\n"));
    // An invalid file keeps being looked at, like a missing one; only the EV project in the next
    // test ends the repeats.
    EXPECT_TRUE(dlg.inspectionPending());
    EXPECT_FALSE(controlsEnabled(dlg));
}

TEST_F(RefDialog, AnEvProjectIsRefusedOnceAndASettingsOnlyFileEnablesNoChannel)
{
    const QString ev = path("project.MOW");
    // This leading text is what sets the file apart from the invalid one above, which gets no
    // refusal line. Keep its spelling as it is.
    QByteArray project("Mirel Eletrical Validation Project");
    project.append(QByteArray(200, '\0'));
    ASSERT_TRUE(WriteAll(ev, project));
    OpenRefChDlg dlg;
    type(dlg, ev);
    clock.advance(1000);
    EXPECT_TRUE(info(dlg).startsWith(QStringLiteral("Unable to open EV file as REF!\r\nFile Size:\t")));
    EXPECT_TRUE(info(dlg).endsWith(QStringLiteral("Record Length:\tN/A\r\nChannel Available:\r\nN/A\r\n")));
    // The refusal is final: no further inspection is due until the text changes.
    EXPECT_FALSE(dlg.inspectionPending());
    EXPECT_FALSE(controlsEnabled(dlg));

    const QString settings = saveFile("settings.MOW", 4, 0, 0, true);
    // The same dialog again: a new text starts a new inspection even after a refusal.
    type(dlg, settings);
    clock.advance(1000);
    // A settings file counts as valid, so the boxes and the button are enabled although no source
    // item can be picked.
    EXPECT_TRUE(controlsEnabled(dlg));
    EXPECT_TRUE(info(dlg).endsWith(QStringLiteral("Record Length:\tN/A\r\nChannel Available:\r\nN/A\r\n")));
    auto *model = qobject_cast<QStandardItemModel *>(box(dlg, "cbSrcCh")->model());
    ASSERT_EQ(model->rowCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(model->item(i)->isEnabled()) << i;
}

TEST_F(RefDialog, AtMost256SourceItemsAndThePresenceListNotTheCount)
{
    // 300 slots but a record of three channels, of which bits 1 and 2 are present: CH 2 and CH 3.
    // CH 1 lies within the count and is still without samples.
    const QString file = saveFile("wide.MOW", 300, 3, 0b110, false);
    OpenRefChDlg dlg;
    type(dlg, file);
    clock.advance(1000);
    QComboBox *src = box(dlg, "cbSrcCh");
    EXPECT_EQ(src->count(), 256);
    EXPECT_EQ(src->itemText(255), QStringLiteral("CH 256"));
    // The item data is the channel index from 0, so "CH 256" carries 255.
    EXPECT_EQ(src->itemData(255).toInt(), 255);
    // The presence bits repeat every 64 channels: CH 66 is read from the bit of CH 2.
    EXPECT_TRUE(info(dlg).endsWith(QStringLiteral("Channel Available:\r\nCH 2\r\nCH 3\r\nCH 66\r\nCH 67\r\n"
                                                  "CH 130\r\nCH 131\r\nCH 194\r\nCH 195\r\n")))
        << info(dlg).toStdString();
    auto *model = qobject_cast<QStandardItemModel *>(src->model());
    EXPECT_FALSE(model->item(0)->isEnabled());
    EXPECT_TRUE(model->item(1)->isEnabled());
    EXPECT_FALSE(model->item(3)->isEnabled());
    dlg.show();
    dlg.grab().save(PicturePath("open_ref_dialog.png"));
}

TEST_F(RefDialog, BrowsingTakesTheChosenFileAndInspectsItASecondLater)
{
    const QString file = saveFile("browse.MOW", 4, 1, 1, false);
    ScriptedModalDialogs dialogs;
    // The answer is laid down before the click, because the click opens the modal file dialog and
    // returns only when that has been answered.
    dialogs.chooseNext(file);
    OpenRefChDlg dlg;
    QTest::mouseClick(dlg.findChild<QWidget *>(QStringLiteral("bnBrowse")), Qt::LeftButton);
    // The path is taken at once, but the inspection waits its second as after typing.
    EXPECT_EQ(dlg.filePath(), file);
    EXPECT_TRUE(dlg.inspectionPending());
    clock.advance(1000);
    EXPECT_TRUE(controlsEnabled(dlg));
}

} // namespace
