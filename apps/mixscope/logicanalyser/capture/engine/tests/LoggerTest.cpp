// Stream-to-disk logging on the recording stand-in run time: the start sequence, the user block
// handed to the logger, the status dialog (scripted) with its timed stop on the test clock, the
// end of a log (opened, not opened, deleted), the folder that cannot be made and the reads.
#include "core/data/CaptureLists.h"
#include "apps/mixscope/logicanalyser/capture/convert/tests/ListEntries.h"
#include "apps/mixscope/logicanalyser/capture/engine/LaLogStatusDoor.h"
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"
#include "apps/mixscope/logicanalyser/capture/engine/tests/CaptureRecorder.h"
#include "apps/mixscope/logicanalyser/capture/engine/tests/LoggerDoubles.h"
#include "apps/mixscope/logicanalyser/capture/engine/tests/StandInCapture.h"
#include "core/seams/ProgramClock.h"
#include "common/stream/jXDataStream.h"
#include "testing/python/RunPython.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <algorithm>

namespace {

class Logger : public StandInCapture<::testing::Test>
{
protected:
    void SetUp() override
    {
        StandInCapture::SetUp();
        // The factory gives the dialog away to its caller and keeps a bare pointer, through which
        // a test presses cancel. That pointer is good just as long as the owner keeps the dialog.
        previous = SetLaLogStatusFactory([this](QWidget *) {
            auto view = std::make_unique<ScriptedLogStatus>(&log);
            status = view.get();
            return view;
        });
        // Neither level exists yet, so a start has to make the parent as well, and a test can
        // block the path by putting a file at logs.
        folder = dir.filePath("logs/deeper");
        logFile = folder + "/LA_20261227_1.jxl";
    }
    void TearDown() override
    {
        // The installed factory captures this fixture, so it has to be replaced before the fixture
        // is destroyed.
        SetLaLogStatusFactory(previous);
        StandInCapture::TearDown();
    }

    std::unique_ptr<ZUV_LaCapture> Controller()
    {
        auto c = std::make_unique<ZUV_LaCapture>(&loggerWindow);
        int vm[8] = {1};
        c->setVMIndex(vm, 1);
        LaCaptureConfig config = DeviceRamConfig(0xFF, 0);
        config.iLaWorkMode = LA_WORK_PC_DISK;
        config.strLoggerDir = folder;
        c->ApplyCaptureConfig(config);
        c->SetMemoryDepth(int64_t(256) << 20);
        // The start is expected to turn this into 0, which a test could not see if it were 0
        // already.
        c->CurrentTrigger().trigType = 9; // a log runs without the trigger chosen
        // Drops the calls that configuring made, so that Called sees just what the test itself
        // causes. The answers are scripted after it.
        standIn.reset();
        // The terminator is counted in the size, so the name arrives as a complete C string.
        const QByteArray name = logFile.toLocal8Bit() + '\0';
        standIn.setBytes("laLogStart", 1, name.constData(), int32_t(name.size()));
        // While the answer is 1, a poll leaves the log running and reports progress 0; Finish
        // turns the answer into 4.
        standIn.setResult("laLogGetInfo", 1, 1);
        standIn.setResult("laReadEEPAnalogCabInfo", 1, 1);
        // 0x5A is the letter Z, which is why the user block test expects the digest of 512 of
        // them.
        const QByteArray cab(512, '\x5A');
        standIn.setBytes("laReadEEPAnalogCabInfo", 1, cab.constData(), 512);
        return c;
    }

    // The poll that finds the logger finished.
    void Finish(ZUV_LaCapture &c)
    {
        standIn.setResult("laLogGetInfo", 1, 4);
        c.on_CheckDataReady();
    }

    // With position 0, rfind can match at the very start alone, so this is a prefix test:
    // laLogStop finds laLogStop(1), and a test may leave off the arguments it does not check.
    bool Called(const std::string &prefix) const
    {
        const auto calls = standIn.calls();
        return std::any_of(calls.begin(), calls.end(), [&](const std::string &s) { return s.rfind(prefix, 0) == 0; });
    }

    QTemporaryDir dir;
    QString folder, logFile;
    LoggerWindow loggerWindow;
    QStringList log;
    ScriptedLogStatus *status = nullptr;
    LaLogStatusFactory previous;
};

} // namespace

TEST_F(Logger, StartSendsNoTriggerAndShowsTheStatus)
{
    auto c = Controller();
    ASSERT_TRUE(c->RunCapture());
    EXPECT_TRUE(QDir(folder).exists());
    EXPECT_TRUE(Called("laSetTrigState(1,0)"));
    EXPECT_TRUE(Called("laSetTrigPos(1,256,1,0)"));
    EXPECT_TRUE(Called("paSetDDRParam(1,0,1)"));
    EXPECT_TRUE(Called("laLogInit(1)"));
    // The folder goes out with a closing slash, and the last argument is 3000 times 1,048,576.
    EXPECT_TRUE(Called("laLogStart(1,\"" + folder.toStdString() + "/\",p,548,p,260,3145728000)"));
    EXPECT_TRUE(Called("laReadEEPAnalogCabInfo(1,"));
    const auto calls = standIn.calls();
    const auto start = std::find_if(calls.begin(), calls.end(), [](const std::string &s) { return s.rfind("laLogStart", 0) == 0; });
    ASSERT_NE(start, calls.end());
    // Called answers just true or false; this check prints the recorded call when its tail
    // differs.
    EXPECT_NE(start->find(",260,3145728000)"), std::string::npos) << *start;
    EXPECT_EQ(c->CurrentTrigger().trigType, 0u);
    EXPECT_NE(c->CurrentTrigger().captureFlags & kCaptureFlagTransitional, 0u);
    EXPECT_EQ(c->LoggerFilePath(), logFile);
    // The whole list is compared, so the order counts: the dialog has its first status and its
    // place before it is shown. An untimed run also must not add a stopAfter entry.
    EXPECT_EQ(log, (QStringList{"update(1,LA_20261227_1.jxl)", "centre", "running", "show"}));
    EXPECT_TRUE(c->IsRunning());
    EXPECT_TRUE(c->IsPolling());
}

TEST_F(Logger, UserBlockReadByPythonAsLaidOut)
{
    auto c = Controller();
    // The block can be built without starting a run; the scripted calibration record is all it
    // needs from the run time here.
    const QByteArray block = c->BuildLoggerUserBlock();
    const QString path = dir.filePath("user.bin");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(block);
    // Closing flushes the block to disk before Python opens the file.
    f.close();
    const jxtest::PythonRun py = jxtest::RunPython({"-c", UserBlockScript(), path});
    ASSERT_TRUE(py.ok()) << py;
    EXPECT_EQ(py.out.trimmed().toStdString(),
              "0x5157 window 0 0x20200811 1 True " + Sha256Hex(QByteArray(512, 'Z')) + " True");
}

TEST_F(Logger, TimedLengthPressesStopOneSecondAfterTheStart)
{
    auto c = Controller();
    c->SetTimedCapture(true, 1000);
    ASSERT_TRUE(c->RunCapture());
    ASSERT_TRUE(log.contains("stopAfter(1000)"));
    standIn.reset();
    // Checks both sides of the limit: nothing is stopped at 999 ms, and the one further
    // millisecond makes 1000 and presses stop. The clock is the test's, so no real time passes.
    clock.advance(999);
    EXPECT_FALSE(Called("laLogStop"));
    clock.advance(1);
    EXPECT_TRUE(Called("laLogStop(1)"));
    EXPECT_EQ(log.last(), QString("stop"));
}

TEST_F(Logger, StoppedLogIsOpenedUnlessTheWindowSaysNot)
{
    for (const bool doNotOpen : {false, true}) {
        // Without this, the close entry of the first pass would satisfy the check in the second.
        log.clear();
        QDir().mkpath(folder);
        QFile(logFile).open(QIODevice::WriteOnly);
        // A new controller each pass also scripts the running answer again, which Finish left at 4
        // in the pass before.
        auto c = Controller();
        loggerWindow.opened.clear();
        loggerWindow.doNotOpen = doNotOpen;
        CaptureRecorder rec(*c);
        ASSERT_TRUE(c->RunCapture());
        c->StopCapture(); // through the dialog's stop button
        EXPECT_TRUE(Called("laLogStop(1)"));
        // Stop has been asked for, but the logger still answers 1, so this poll must not end the
        // log.
        c->on_CheckDataReady();
        EXPECT_EQ(rec.progress.last().second, 0);
        Finish(*c);
        EXPECT_TRUE(Called("laLogClose(1)"));
        EXPECT_EQ(rec.events.last(), QString("ClearRunning"));
        EXPECT_EQ(rec.progress.last().second, 4);
        EXPECT_FALSE(c->IsPolling());
        EXPECT_TRUE(log.contains("close"));
        EXPECT_EQ(loggerWindow.opened, doNotOpen ? QStringList() : QStringList{logFile});
        // The window's wish holds for one log: the end of the log clears it.
        EXPECT_FALSE(loggerWindow.doNotOpen);
        EXPECT_TRUE(QFile::exists(logFile));
    }
}

TEST_F(Logger, CancelledLogLeavesNoFile)
{
    QDir().mkpath(folder);
    // The file has to exist beforehand, or its absence at the end would not show that the cancel
    // removed it.
    QFile(logFile).open(QIODevice::WriteOnly);
    auto c = Controller();
    ASSERT_TRUE(c->RunCapture());
    status->PressCancel();
    EXPECT_TRUE(Called("laLogCancel(1)"));
    Finish(*c);
    EXPECT_FALSE(QFile::exists(logFile));
    EXPECT_TRUE(loggerWindow.opened.isEmpty());
}

TEST_F(Logger, FolderThatCannotBeMadeEndsTheRun)
{
    QFile blocker(dir.filePath("logs"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    auto c = Controller();
    CaptureRecorder rec(*c);
    // BeginCapture is what tells the window that a run began, so the failed start below owes it a
    // ClearRunning.
    c->BeginCapture();
    EXPECT_FALSE(c->RunCapture());
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].title, QString("Error"));
    EXPECT_EQ(dialogs.shown()[0].text, QString("Unable to create folder on specified dierectory, capture cancelled!"));
    EXPECT_EQ(dialogs.shown()[0].icon, QMessageBox::Critical);
    EXPECT_FALSE(Called("laLogInit"));
    // The window's run ends: it had been told that one began.
    EXPECT_EQ(rec.events, (QStringList{"SetRunning", "ClearRunning"}));
    EXPECT_FALSE(c->IsRunning());
    EXPECT_FALSE(c->IsPolling());
    EXPECT_FALSE(c->IsWaitingForDso());
}

TEST_F(Logger, DemoInstrumentSaysItHasNoLoggerDataAndWritesNoFile)
{
    loggerWindow.demo = true;
    auto c = Controller();
    CaptureRecorder rec(*c);
    c->BeginCapture();
    EXPECT_FALSE(c->RunCapture());
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text,
              QString("Demo mode has no logger data: streaming to the PC's disk needs a connected instrument."));
    EXPECT_EQ(dialogs.shown()[0].icon, QMessageBox::Information);
    EXPECT_FALSE(Called("laLogInit"));
    EXPECT_FALSE(Called("laLogStart"));
    // The refusal comes before the folder is made, so a demo run leaves nothing on disk.
    EXPECT_FALSE(QDir(folder).exists());
    EXPECT_EQ(rec.events, (QStringList{"SetRunning", "ClearRunning"}));
    EXPECT_FALSE(c->IsRunning());
    EXPECT_FALSE(c->IsPolling());
}

TEST_F(Logger, FirstReadDropsWholeGroupsOfLeadingZeros)
{
    auto c = Controller();
    ASSERT_TRUE(c->RunCapture());
    // 40 zeros and the 24 letters A to X make the 64 bytes of one read. Dropping 2 x 16 zeros
    // leaves 32 bytes: 8 zeros, then A at index 8.
    QByteArray data(40, '\0');
    for (int i = 0; i < 24; ++i)
        data.append(char(0x41 + i));
    standIn.setBytes("laLogReadData", -1, data.constData(), data.size());
    QByteArray buffer(64, '\x7F');
    quint64 len = 64;
    EXPECT_TRUE(c->ReadCaptureData(buffer.data(), &len));
    EXPECT_EQ(len, 32u); // 40 zeros: two groups of 16 dropped
    EXPECT_EQ(buffer.left(8), QByteArray(8, '\0'));
    EXPECT_EQ(buffer.at(8), 'A');
    // The length is both request and result, so it has to be set again before each read; the first
    // one left 32 in it.
    len = 64;
    EXPECT_TRUE(c->ReadCaptureData(buffer.data(), &len));
    EXPECT_EQ(len, 64u); // only the first read drops
    len = 100;
    EXPECT_FALSE(c->ReadCaptureData(buffer.data(), &len)); // a short read ends the file
    EXPECT_EQ(len, 64u);
}

TEST_F(Logger, LoggerFileConvertsOnTheCallingThread)
{
    ZUV_LaCapture c(&loggerWindow);
    c.ApplyCaptureConfig(DeviceRamConfig(0xFFFF, 0)); // 16 channels at 100 MHz
    uint8_t header[152] = {};
    // The header's raw length at offset 72 becomes the memory depth, 67,108,864, although the
    // scripted data are just 4000 bytes.
    qToLittleEndian<qint64>(int64_t(64) << 20, header + 72);
    standIn.setBytes("laLogReadHeader", -1, header, 152);
    // Each word holds two samples, so 500 words of each level are 1000 samples of it.
    std::vector<uint32_t> words(1000, 0x12341234u); // 2000 samples of 0x1234 at 100 MHz
    for (size_t i = 500; i < 1000; ++i)
        words[i] = 0x00050005u;
    standIn.setBytes("laLogReadData", -1, words.data(), int32_t(words.size() * 4));
    QByteArray user;
    {
        jXDataStream out(&user, QIODevice::WriteOnly);
        out << quint32(0x20200811) << qint32(1);
        out.writeRawData(QByteArray(512, '\x11').constData(), 512);
    }
    CaptureLists lists;
    ASSERT_TRUE(c.ConvertLoggerFile(dir.filePath("a.jxl"), &lists, words.size() * 4, user, 1700000000000ull));
    EXPECT_TRUE(Called("laLogReadFile(\"" + dir.filePath("a.jxl").toStdString() + "\")"));
    EXPECT_EQ(c.MemoryDepth(), int64_t(64) << 20);
    EXPECT_EQ(c.LaWorkMode(), LA_WORK_PC_DISK);
    EXPECT_EQ(c.StartTime(), 1700000000000ull);
    EXPECT_TRUE(c.NewCaptureData());
    // The streamed words' two levels, in order, and the closing sample of the last.
    const std::vector<ListEntry> entries = ListEntries(lists);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0], (ListEntry{0, 0x1234}));
    EXPECT_EQ(entries[1].value, 5u);
    EXPECT_EQ(entries[2].value, 5u);
    // At 100 MHz a sample lasts 10,000 ps, so the second level spans 10,000,000 ps.
    EXPECT_EQ(entries[2].ts - entries[1].ts, 1000u * 10000u); // the 1000 samples of 5
}
