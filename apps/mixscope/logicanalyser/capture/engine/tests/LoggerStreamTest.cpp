// Stream-to-disk logging end to end: the controller starts the run time's logger on a simulated
// streaming analyser, the logger writes its file, the stop (or cancel) and the finish go through the
// controller's poll, Python reads the file's user block, and the file converts back into the
// streamed transitions. A sparse copy of the file shows where reading stops.
#include "core/data/CaptureLists.h"
#include "apps/mixscope/logicanalyser/capture/convert/tests/ListEntries.h"
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"
#include "apps/mixscope/logicanalyser/capture/engine/tests/CaptureRecorder.h"
#include "apps/mixscope/logicanalyser/capture/engine/tests/LoggerDoubles.h"
#include "apps/mixscope/logicanalyser/capture/engine/tests/StreamingAnalyser.h"
#include "libs/acqlink/logger/tests/PyLogReader.h"
#include "testing/TimeFactor.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

namespace RL = RuntimeLibraryLoader;

namespace {

constexpr uint64_t kMiB = 1024 * 1024;
constexpr uint64_t kPeriodPs = 10000; // 100 MHz
constexpr qint64 kLogHeaderSize = 152;

// Two 16-bit samples a word, changing every few words.
uint32_t StreamWord(uint64_t i)
{
    const uint32_t a = static_cast<uint32_t>((i / 9) & 0x3FFF) | 0x8000u;
    const uint32_t b = static_cast<uint32_t>((i / 4) & 0x7FFF) | 0x8000u;
    return a << 16 | b;
}

class StreamLogging : public StreamingAnalyser
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        sim::SimStreamPlan p;
        p.totalBytes = 8 * kMiB; // the stream ends there; the log is stopped after it
        p.bytesPerSecond = 400 * kMiB;
        p.word = StreamWord;
        Connect(p);
        previous = SetLaLogStatusFactory([this](QWidget *) {
            auto view = std::make_unique<ScriptedLogStatus>(&log);
            status = view.get();
            return view;
        });
        folder = dir.filePath("logs/new");
    }
    void TearDown() override
    {
        SetLaLogStatusFactory(previous);
        StreamingAnalyser::TearDown();
    }

    // 16 channels at 100 MHz into the logger folder.
    void Configure(ZUV_LaCapture &c, int32_t workMode)
    {
        int vm[1] = {slot};
        c.setVMIndex(vm, 1);
        LaCaptureConfig config;
        config.iLaWorkMode = workMode;
        config.iLASel = 0xFFFF;
        config.i64SampleRate = 100000000;
        config.i64DsoSampleRate = 50000000;
        config.strLoggerDir = folder;
        c.ApplyCaptureConfig(config);
        c.SetMemoryDepth(int64_t(256) << 20);
    }

    // Logs until the logger's file holds half the stream, stops through the controller (or
    // cancels through the status dialog) and polls it to the end; the logger file's path.
    QString LogTheStream(ZUV_LaCapture &c, bool cancel = false)
    {
        CaptureRecorder rec(c);
        c.CurrentTrigger().trigType = 9; // a log runs without the trigger chosen
        EXPECT_TRUE(c.RunCapture());
        EXPECT_TRUE(c.IsPolling());
        // The file on disk tells how far the writer is (its status shares the stream's lock).
        QElapsedTimer bound;
        bound.start();
        const QDir logFolder(folder);
        while (bound.elapsed() < jx::test::HangBound()) {
            const QFileInfoList files = logFolder.entryInfoList(QDir::Files);
            if (!files.isEmpty() && files.first().size() >= kLogHeaderSize + qint64(4 * kMiB))
                break;
            std::this_thread::yield();
        }
        if (cancel)
            status->PressCancel();
        else
            c.StopCapture(); // presses the status dialog's stop button
        bound.restart();
        while (c.IsPolling() && bound.elapsed() < jx::test::HangBound()) {
            c.on_CheckDataReady(); // the status timer's ticks
            std::this_thread::yield();
        }
        EXPECT_FALSE(c.IsPolling());
        EXPECT_FALSE(c.IsRunning());
        EXPECT_EQ(rec.events.last(), QString("ClearRunning"));
        EXPECT_EQ(rec.progress.last().second, 4);
        return c.LoggerFilePath();
    }

    QTemporaryDir dir;
    QString folder;
    LoggerWindow loggerWindow;
    QStringList log;
    ScriptedLogStatus *status = nullptr;
    LaLogStatusFactory previous;
};

} // namespace

TEST_F(StreamLogging, TheLoggersFileHoldsTheUserBlockAndConvertsBackIntoTheStream)
{
    ZUV_LaCapture c(&loggerWindow);
    Configure(c, LA_WORK_PC_DISK);
    const QString path = LogTheStream(c);
    // The log started without the chosen trigger, with transitional storage, and its file was
    // opened once the logger had finished.
    EXPECT_EQ(c.CurrentTrigger().trigType, 0u);
    EXPECT_NE(c.CurrentTrigger().captureFlags & kCaptureFlagTransitional, 0u);
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(QFileInfo(path).absolutePath().toStdString(), QFileInfo(folder).absoluteFilePath().toStdString());
    EXPECT_EQ(loggerWindow.opened, QStringList{path});
    EXPECT_TRUE(log.contains("close"));
    ASSERT_TRUE(QFile::exists(path));

    // The user block as the logger file keeps it, with the instrument's calibration record as
    // the run time reads it (zeros when it cannot).
    QByteArray cab(512, '\0');
    if (!RL::laReadEEPAnalogCabInfo(uint32_t(slot), cab.data(), 512))
        cab.fill('\0');
    const jxtest::PythonRun py = jxtest::RunPython({"-c", UserBlockScript(), path, "logger"});
    ASSERT_TRUE(py.ok()) << py;
    EXPECT_EQ(py.out.trimmed().toStdString(), "0x5157 window 0 0x20200811 1 True " + Sha256Hex(cab) + " True");

    // The raw data where the independent reader finds them: the simulated stream's words.
    const auto m = pyReadLogger(path.toStdString());
    const qint64 raw = std::stoll(m.at("rawLength"));
    ASSERT_GE(raw, qint64(4 * kMiB));
    ASSERT_EQ(raw % 4, 0);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ASSERT_TRUE(f.seek(kLogHeaderSize + std::stoll(m.at("userLength"))));
    const QByteArray data = f.read(raw);
    ASSERT_EQ(data.size(), raw);
    std::vector<ListEntry> expected;
    uint32_t last = 0;
    uint64_t n = 0;
    EXPECT_LE(uint64_t(raw), analyser->deliveredBytes());
    for (qint64 i = 0; i < raw; i += 4) {
        uint32_t word;
        std::memcpy(&word, data.constData() + i, 4);
        // The logger kept the stream from its first word on.
        ASSERT_EQ(word, StreamWord(uint64_t(i / 4))) << "word " << i / 4;
        for (uint32_t v : {word >> 16, word & 0xFFFF}) {
            if (n == 0 || v != last)
                expected.push_back({n * kPeriodPs, v});
            last = v;
            ++n;
        }
    }
    f.close();

    // Converted on the calling thread into the lists: the streamed capture's transitions. The
    // file functions make the run time's reader first, as the program's do.
    ASSERT_TRUE(RL::laLogInit(-1));
    ZUV_LaCapture reader(&loggerWindow);
    Configure(reader, LA_WORK_DEVICE_RAM);
    CaptureLists lists;
    ASSERT_TRUE(reader.ConvertLoggerFile(path, &lists, quint64(raw), QByteArray(), 1700000000000ull));
    EXPECT_EQ(reader.MemoryDepth(), raw);
    EXPECT_EQ(reader.LaWorkMode(), LA_WORK_PC_DISK);
    const std::vector<ListEntry> entries = ListEntries(lists);
    for (size_t i = 0; i < std::min(entries.size(), expected.size()); ++i)
        ASSERT_EQ(entries[i], expected[i]) << "entry " << i;
    ASSERT_GE(entries.size(), expected.size());
    ASSERT_LE(entries.size(), expected.size() + 1); // a closing sample of the last level
}

TEST_F(StreamLogging, ReadingStopsAtFourThousandMebibytesOfALargerFile)
{
    ZUV_LaCapture c(&loggerWindow);
    Configure(c, LA_WORK_PC_DISK);
    const QString path = LogTheStream(c);
    ASSERT_TRUE(QFile::exists(path));
    // A sparse copy whose header claims the 4100 MiB of raw data that follow its user block.
    const QString large = dir.filePath("large.LOG");
    ASSERT_TRUE(QFile::copy(path, large));
    const qint64 rawStart = kLogHeaderSize + std::stoll(pyReadLogger(path.toStdString()).at("userLength"));
    const qint64 raw = qint64(4100) * qint64(kMiB);
    {
        QFile f(large);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.resize(rawStart + raw));
        ASSERT_TRUE(f.seek(72)); // the raw-data length
        const quint64 le = qToLittleEndian<quint64>(quint64(raw));
        ASSERT_EQ(f.write(reinterpret_cast<const char *>(&le), 8), 8);
    }
    EXPECT_EQ(std::stoll(pyReadLogger(large.toStdString()).at("rawLength")), raw);
    ASSERT_TRUE(RL::laLogInit(-1));
    ASSERT_TRUE(RL::laLogReadFile(large.toLocal8Bit().constData()));
    ZUV_LaCapture reader(&loggerWindow);
    Configure(reader, LA_WORK_PC_DISK);
    reader.SetMemoryDepth(raw); // as a conversion takes it from the header
    // 50 MiB a read: the 80th ends at the limit exactly.
    const quint64 piece = 50 * kMiB;
    std::vector<char> buffer(piece);
    quint64 total = 0;
    int reads = 0;
    bool more = true;
    while (more && reads < 100) {
        quint64 len = piece;
        more = reader.ReadLogData(buffer.data(), &len);
        EXPECT_EQ(len, piece);
        total += len;
        ++reads;
    }
    EXPECT_FALSE(more);
    EXPECT_EQ(reads, 80);
    EXPECT_EQ(total, 4194304000ull);
    RL::laLogReadFile(nullptr);
    QFile::remove(large);
}

TEST_F(StreamLogging, ACancelledLogLeavesNoFileAndOpensNothing)
{
    ZUV_LaCapture c(&loggerWindow);
    Configure(c, LA_WORK_PC_DISK);
    const QString path = LogTheStream(c, true);
    EXPECT_FALSE(path.isEmpty());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty()) << QDir(folder).entryList(QDir::Files).join(' ').toStdString();
    EXPECT_TRUE(loggerWindow.opened.isEmpty());
}
