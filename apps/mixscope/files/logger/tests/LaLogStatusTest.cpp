// The logging status dialog: its figures from logger headers, its two buttons, its place, and a
// real streaming run of the simulated analyser feeding it through laLogGetInfo.
#include "apps/mixscope/files/logger/LaLogStatus.h"
#include "apps/mixscope/files/logger/Ui_LaLogStatus.h"
#include "apps/mixscope/files/logger/tests/LoggerDialogFixture.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>

using namespace loggertest;

namespace {

// Every test here runs against a clock pinned to kNow, so an elapsed time is an exact string
// instead of depending on when the test runs.
class Status : public LoggerDialogTest
{
protected:
    void SetUp() override
    {
        LoggerDialogTest::SetUp();
        clock.setCurrentDateTime(QDateTime::fromSecsSinceEpoch(kNow));
    }

    // Builds a header that the dialog accepts: the table shows 6150 in verifyCode being taken and
    // 6151 being ignored. Fields not set here stay zero, and ram goes into progress, which the
    // memory bar shows unchanged.
    static LA_LOG_HEADER header(uint64_t start, uint32_t rate, uint64_t size, uint16_t ram)
    {
        LA_LOG_HEADER h = {};
        h.headerSize = 152;
        h.verifyCode = 6150;
        h.startTime = start;
        h.averageRate = rate;
        h.rawLength = size;
        h.progress = ram;
        return h;
    }

    static constexpr qint64 kNow = 1800000000;
    ScriptedClock clock;
};

} // namespace

TEST_F(Status, HeadersAndStatesAsATable)
{
    LaLogStatus status(window.get());
    const QString log = folder() + QStringLiteral("run.LOG");
    struct Row
    {
        const char *what;
        int state;
        LA_LOG_HEADER h;
        // An empty name means "keep the one already shown": only the first row passes a name, yet
        // the file name is checked after each row.
        QString name;
        LoggerVolumeSpace disk;
        const char *elapsed, *size, *rate;
        int ram, diskBar;
        const char *diskText;
        bool stopEnabled;
    };
    const qint64 g = 1LL << 30;
    // The rows share one dialog and their order matters, because a row that leaves a figure alone
    // expects the value of the row before it. In the first row 1048576 / 1024 gives 1,024 K,
    // 1536000 / 1024 gives 1500 KB/S, and the disk bar is the used share, (100 - 40) / 100 = 60,
    // while the text takes the third volume figure, 41.
    const Row rows[] = {
        {"start", 1, header(kNow - (123 * 3600 + 4 * 60 + 5), 1536000, 1048576, 12), log, {100 * g, 40 * g, 41 * g},
         "123:04:05", "1,024 K Bytes", "1500 KB/S", 12, 60, "41 GB free of 100 GB", true},
        {"size 0 keeps size and rate", 2, header(kNow - 5, 10, 0, 30), QString(), {100 * g, 30 * g, 30 * g},
         "00:00:05", "1,024 K Bytes", "1500 KB/S", 30, 70, "30 GB free of 100 GB", true},
        {"another version changes nothing", 2,
         [] {
             // Each value differs from what is on show, so accepting any of them would be noticed:
             // the elapsed time would become zero, the memory bar 99, and the volume with nothing
             // free would fill the disk bar.
             LA_LOG_HEADER h = header(kNow, 99999, 99999999, 99);
             h.verifyCode = 6151;
             return h;
         }(),
         QString(), {100 * g, 0, 0}, "00:00:05", "1,024 K Bytes", "1500 KB/S", 30, 70, "30 GB free of 100 GB", true},
        {"a volume below 1 GiB gives no disk figures", 3, header(kNow - 61, 2048, 3 * 1048576 + 1023, 50), QString(),
         {g - 1, 10, 10}, "00:01:01", "3,072 K Bytes", "2 KB/S", 50, 70, "", true},
        {"memory full", 6, header(kNow - 61, 2048, 3 * 1048576, 100), QString(), {100 * g, 30 * g, 30 * g},
         "00:01:01", "3,072 K Bytes", "2 KB/S", 100, 70, "30 GB free of 100 GB", false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        // The query installed by the fixture's SetUp returns this member when it is called, so it
        // has to be set before updateStatus.
        volume = r.disk;
        status.updateStatus(r.state, &r.h, r.name);
        const Ui_LaLogStatus *ui = status.form();
        EXPECT_EQ(ui->m_ElapsedTime->text(), QLatin1String(r.elapsed));
        EXPECT_EQ(ui->m_FileSize->text(), QLatin1String(r.size));
        EXPECT_EQ(ui->m_Throughput->text(), QLatin1String(r.rate));
        EXPECT_EQ(ui->m_RamStatusProgress->value(), r.ram);
        EXPECT_EQ(ui->m_DiskStatusProgress->value(), r.diskBar);
        EXPECT_EQ(ui->m_DiskStatus->text(), QLatin1String(r.diskText));
        EXPECT_EQ(ui->m_btnStop->isEnabled(), r.stopEnabled);
        EXPECT_EQ(ui->m_Filename->toPlainText(), log);
    }
    // folder() ends in a slash and diskFolder() does not, hence the added character.
    EXPECT_EQ(status.diskFolder() + QLatin1Char('/'), folder());
    EXPECT_EQ(status.form()->m_btnStop->text(), QStringLiteral("Device memory full, reading remaining data..."));
    // Stop while the memory-full text shows: the button is already off, a click does nothing.
    QSignalSpy stops(&status, &LaLogStatus::sig_StopClicked);
    status.form()->m_btnStop->click();
    EXPECT_EQ(stops.count(), 0);

    // A new run must not inherit the disabled button, its memory-full text or the last figures.
    status.resetForRun();
    EXPECT_TRUE(status.form()->m_btnStop->isEnabled());
    EXPECT_EQ(status.form()->m_btnStop->text(), QStringLiteral("Stop"));
    EXPECT_EQ(status.form()->m_RamStatusProgress->value(), 0);
    EXPECT_EQ(status.form()->m_FileSize->text(), QStringLiteral("---"));
    EXPECT_EQ(status.form()->m_ElapsedTime->text(), QStringLiteral("---"));
    EXPECT_EQ(status.form()->m_Throughput->text(), QStringLiteral("---"));
}

TEST_F(Status, StopAndCancel)
{
    LaLogStatus status(window.get());
    QSignalSpy stops(&status, &LaLogStatus::sig_StopClicked);
    QSignalSpy cancels(&status, &LaLogStatus::sig_CancelClicked);
    status.form()->m_btnStop->click();
    EXPECT_EQ(stops.count(), 1);
    EXPECT_FALSE(status.form()->m_btnStop->isEnabled());
    EXPECT_EQ(status.form()->m_btnStop->text(), QStringLiteral("Reading remaining data..."));

    // The answer has to be queued before the click, since the question is put and answered while
    // the click is being handled.
    dialogs.answerNext(QMessageBox::No);
    status.form()->m_btnCancel->click();
    EXPECT_FALSE(status.isCancelled());
    EXPECT_EQ(cancels.count(), 0);
    dialogs.answerNext(QMessageBox::Yes);
    status.form()->m_btnCancel->click();
    EXPECT_TRUE(status.isCancelled());
    EXPECT_EQ(cancels.count(), 1);
    // An assertion that ends the test, because the lines below index into the list.
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Stop LA Logger"));
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Do you wish to stop LA Logger and remove all saved .log data?"));
    EXPECT_EQ(dialogs.shown()[0].icon, QMessageBox::Warning);
    EXPECT_EQ(dialogs.shown()[0].buttonTexts.size(), 2);

    status.resetForRun();
    EXPECT_FALSE(status.isCancelled());
    // The count is still 1 from the click above. One millisecond short of the 60000 nothing may
    // fire; the last one brings it to 2.
    status.scheduleStop(60000);
    clock.advance(59999);
    EXPECT_EQ(stops.count(), 1);
    clock.advance(1);
    EXPECT_EQ(stops.count(), 2);
}

TEST_F(Status, CentresOnAWidgetOrOnTheScreen)
{
    LaLogStatus status;
    status.resize(665, 321);
    QWidget host;
    host.setGeometry(100, 50, 801, 601);
    status.centerOn(&host);
    // Halves are rounded down: 801 / 2 = 400, 665 / 2 = 332, 601 / 2 = 300 and 321 / 2 = 160,
    // which puts the dialog at (168, 190).
    EXPECT_EQ(status.pos(), QPoint(100 + 400 - 332, 50 + 300 - 160));
    status.centerOn(nullptr);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(status.pos(), QPoint(screen.x() + screen.width() / 2 - 332, screen.y() + screen.height() / 2 - 160));
}

// The engine's sequence during a real run: the header and name at the start, then the poll.
TEST_F(Status, ARealStreamingRunFeedsIt)
{
    setLoggerVolumeSpaceQuery({});   // the real volume of the log folder
    ASSERT_EQ(RL::paConnectDev(3, -1, 1), 1);
    ASSERT_EQ(RL::paSetDemoModel(3, kModel, 1), 1);
    ASSERT_EQ(RL::laLogInit(3), 1);
    char name[300] = {};
    const QByteArray dir = folder().toLocal8Bit();
    ASSERT_EQ(RL::laLogStart(3, dir.constData(), nullptr, 0, name, sizeof name, 0), 1);
    LaLogStatus status(window.get());
    LA_LOG_HEADER h = {};
    const int32_t first = RL::laLogGetInfo(3, &h);
    // Placing the clock 7 seconds after the start recorded in the header makes the elapsed time
    // 00:00:07, however long the streaming below really takes.
    clock.setCurrentDateTime(QDateTime::fromSecsSinceEpoch(qint64(uint32_t(h.startTime)) + 7));
    status.updateStatus(first, &h, QString::fromLocal8Bit(name));
    status.centerOn(window.get());
    // Resetting after the first update clears the figures but must keep the file name and disk
    // folder, as the later update passes an empty name and both are still checked.
    status.resetForRun();
    status.show();
    // Polls until enough raw data is logged for a non-zero size: 200000 / 1024 is about 195 K. The
    // bound on i keeps a stalled stream from hanging the test, and yielding gives the other
    // threads a turn.
    for (long i = 0; i < 400000000L && h.rawLength < 200000; ++i) {
        RL::laLogGetInfo(3, &h);
        std::this_thread::yield();
    }
    const int32_t state = RL::laLogGetInfo(3, &h);
    status.updateStatus(state, &h, QString());
    EXPECT_TRUE(state == 1 || state == 2) << state;
    EXPECT_EQ(status.form()->m_Filename->toPlainText(), QString::fromLocal8Bit(name));
    EXPECT_EQ(status.diskFolder() + QLatin1Char('/'), folder());
    EXPECT_EQ(status.form()->m_ElapsedTime->text(), QStringLiteral("00:00:07"));
    EXPECT_TRUE(status.form()->m_FileSize->text().endsWith(QStringLiteral(" K Bytes")));
    EXPECT_NE(status.form()->m_FileSize->text(), QStringLiteral("0 K Bytes"));
    EXPECT_TRUE(status.form()->m_Throughput->text().endsWith(QStringLiteral(" KB/S")));
    EXPECT_TRUE(status.form()->m_DiskStatus->text().contains(QStringLiteral(" GB free of ")));
    showAndGrab(status, QStringLiteral("logger_status"));
    // Calls the slot directly, without a click. Nothing is connected to the dialog's signal here,
    // so stopLogging is what ends the run and frees slot 3 before TearDown unloads the library.
    status.on_m_btnStop_clicked();   // the engine's stop from elsewhere
    stopLogging();
}
