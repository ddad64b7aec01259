// The TDM decoder's files and sound: the WAVE file read back by Python's struct and libsndfile
// against the generator's words, the sample widths, the per-channel CSV files read by Python's
// csv with their CR LF line ends, playback lengths through the recording player, and a data
// folder that cannot take the file.
#include "plugins/dec_tdm/tests/TdmHostFixture.h"
#include "plugins/framework/audio/tests/WaveRead.h"
#include "testing/fulldisk/FullDisk.h"
#include "testing/python/RunPython.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>

using namespace TdmBus;

namespace {

constexpr uint16_t kPlay = 0x02, kSave = 0x08;
constexpr uint32_t kFive = 1u << 24, kThree = 1u << 25, kCsv = 1u << 22;

int64_t signExtend(uint32_t v, int bits)
{
    if (bits >= 32)
        return int64_t(int32_t(v));
    const uint32_t m = (1u << bits) - 1;
    v &= m;
    return (v >> (bits - 1)) ? int64_t(v) - (int64_t(1) << bits) : int64_t(v);
}

class TdmWavTest : public TdmHostFixture
{
protected:
    void SetUp() override
    {
        TdmHostFixture::SetUp();
        RemoveFiles("TDM_*");
    }
    void TearDown() override
    {
        RemoveFiles("TDM_*");
        TdmHostFixture::TearDown();
    }
    QString onlyWav()
    {
        const QStringList files = Files("TDM_*.WAV");
        EXPECT_EQ(files.size(), 1) << files.join(",").toStdString();
        return files.isEmpty() ? QString() : host.DataFolder() + files.first();
    }
};

struct WidthCase {
    int slotBits, audioBits, channels;
    int bytes;
};

TEST_F(TdmWavTest, FileHoldsEveryFrameAsLibsndfileReadsIt)
{
    const WidthCase cases[] = {{16, 16, 2, 2}, {24, 20, 2, 3}, {24, 24, 4, 3}, {32, 32, 2, 4}, {16, 8, 3, 1}};
    for (const WidthCase &c : cases) {
        Signal s;
        s.channels = c.channels;
        s.slotBits = c.slotBits;
        s.frames = RandomFrames(20, c.channels, c.slotBits, uint32_t(c.audioBits));
        s.frames[0][0] = 1u << (c.slotBits - 1); // the most negative
        Configure(s, c.audioBits, 0, kSave);
        DecodeSignal(s);
        const QString path = onlyWav();
        ASSERT_FALSE(path.isEmpty());
        EXPECT_TRUE(QFileInfo(path).fileName().startsWith("TDM_"));
        std::map<std::string, int64_t> h = WaveRead::Header(path);
        EXPECT_EQ(h["tag"], 0xFFFE);
        EXPECT_EQ(h["channels"], c.channels);
        EXPECT_EQ(h["bits"], 8 * c.bytes);
        EXPECT_EQ(h["align"], c.channels * c.bytes);
        EXPECT_EQ(h["mask"], 0);
        EXPECT_GT(h["rate"], 0);
        // 20 frames, then the closing zero frames the decoder also completed.
        const int64_t frames = h["data_size"] / (c.channels * c.bytes);
        EXPECT_GE(frames, 20);
        EXPECT_EQ(h["file_size"], 68 + h["data_size"]);
        int width = 0;
        const auto read = WaveRead::Frames(path, "frames", &width);
        ASSERT_EQ(int64_t(read.size()), frames);
        EXPECT_EQ(width, 8 * c.bytes);
        for (size_t f = 0; f < 20; ++f)
            for (int j = 0; j < c.channels; ++j) {
                const uint32_t word = TdmAudioOf(s.frames[f][size_t(j)], c.slotBits, c.audioBits, false);
                // The file holds the word's low bytes as they are: an 8-bit word as unsigned
                // bytes, a 20-bit word in 24 bits without sign extension.
                const int64_t expected = c.bytes == 1 ? int64_t(word & 0xFF) - 128
                                                      : signExtend(word, 8 * c.bytes);
                EXPECT_EQ(read[f][size_t(j)], expected) << "S " << c.slotBits << " A " << c.audioBits << " f " << f;
            }
        RemoveFiles("TDM_*");
    }
}

TEST_F(TdmWavTest, IncompleteFramesNeverReachTheFileAndAloneWriteNone)
{
    Signal s;
    s.mode = 1;
    s.channels = 4;
    s.missingSlots = 1;
    s.frames = RandomFrames(6, 4, 16, 7);
    Configure(s, 16, 0, kSave | kPlay);
    DecodeSignal(s);
    EXPECT_TRUE(Files("TDM_*.WAV").isEmpty());
    EXPECT_EQ(PlayedCount(), 0);
}

TEST_F(TdmWavTest, PlaybackLengthsThroughTheRecordingPlayer)
{
    Signal s;
    s.frames = RandomFrames(30, 2, 16, 2);
    struct Case {
        uint32_t length;
        bool save;
        int64_t frames; // -1: all
    } cases[] = {{0, false, -1}, {kFive, true, -1}, {kThree, false, -1}};
    for (const Case &c : cases) {
        Configure(s, 16, c.length, uint16_t(kPlay | (c.save ? kSave : 0)));
        const int before = PlayedCount();
        DecodeSignal(s);
        ASSERT_EQ(PlayedCount(), before + 1);
        const QByteArray image = Played(before);
        ASSERT_GE(image.size(), 68);
        EXPECT_EQ(image.left(4), "RIFF");
        // A budget of 5 or 3 seconds holds all 30-odd frames of this short capture.
        EXPECT_EQ(Files("TDM_*.WAV").size(), c.save ? 1 : 0);
        if (c.save) {
            QFile f(onlyWav());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), image);
        }
        RemoveFiles("TDM_*");
    }
}

TEST_F(TdmWavTest, FiveSecondsHandOverTheFirstFiveSecondsOfFrames)
{
    // A slow bus keeps the capture small: 128 samples a frame at 12800 samples a second are
    // 100 frames a second, so 5 s are 500 of the 600 frames (48 kHz is the walk's own test).
    Signal s;
    s.frames.assign(600, std::vector<uint32_t>{0x1234, 0xFEDC});
    Configure(s, 16, kFive, kPlay | kSave);
    DecodeSignal(s, 12800);
    ASSERT_EQ(PlayedCount(), 1);
    const QByteArray image = Played(0);
    ASSERT_EQ(image.size(), 68 + 500 * 4);
    const std::map<std::string, int64_t> h = WaveRead::Header(onlyWav());
    EXPECT_EQ(h.at("rate"), 100);
    EXPECT_GE(h.at("data_size"), 600 * 4);
    EXPECT_EQ(uint8_t(image[68]), 0x34);
    EXPECT_EQ(uint8_t(image[70]), 0xDC);
}

TEST_F(TdmWavTest, FolderThatCannotTakeTheFileSavesAndPlaysNothing)
{
    Signal s;
    s.frames = RandomFrames(8, 2, 16, 3);
    Configure(s, 16, 0, kPlay | kSave);
    const QString folder = host.DataFolder();
    ASSERT_TRUE(QDir(folder).removeRecursively());
    DecodeSignal(s);
    EXPECT_EQ(PlayedCount(), 0);
    EXPECT_FALSE(host.Codes().empty()) << "the decode itself stands";
    QDir().mkpath(folder);
    EXPECT_TRUE(Files("TDM_*.WAV").isEmpty());
}

// CSV files and the WAVE file on a disk with room for a few lines only: the files are cut, the
// decode and its records are not.
TEST_F(TdmWavTest, AFullDiskCutsTheFilesButNotTheDecode)
{
    Signal s;
    s.frames = RandomFrames(400, 2, 16, 9);
    Configure(s, 16, kCsv, kSave);
    const size_t records = DecodeSignal(s).size();
    ASSERT_GT(records, 800u);
    RemoveFiles("TDM_*");
    jxtest::FullDiskOptions options;
    options.room = 512;
    const jxtest::FullDiskRun run = jxtest::runOnFullDisk(
        options, [](const std::string &) {},
        [&](const std::string &folder) {
            host.SetDataFolder(QString::fromStdString(folder) + QLatin1Char('/'));
            return std::to_string(DecodeSignal(s).size());
        });
    ASSERT_TRUE(run.ran) << jxtest::kindName(run.kind);
    EXPECT_EQ(run.outcome, std::to_string(records));
    uint64_t written = 0;
    for (const auto &file : run.after)
        written += file.second.size();
    EXPECT_LE(written, 4096u) << "the files stop where the disk is full";
}

TEST_F(TdmWavTest, WithoutARecorderAndASoundDeviceTheDecodeReturns)
{
    auto record = reinterpret_cast<int32_t (*)(int32_t)>(host.Symbol("JxTestAudioRecord"));
    record(0);
    Signal s;
    s.frames = RandomFrames(8, 2, 16, 3);
    Configure(s, 16, 0, kPlay);
    EXPECT_FALSE(DecodeSignal(s).empty());
}

TEST_F(TdmWavTest, CsvFilesHoldOneLinePerSlotWithCrLfEnds)
{
    Signal s;
    s.mode = 0;
    s.channels = 2;
    s.slotBits = 24;
    s.frames = RandomFrames(5, 2, 24, 11);
    Configure(s, 16, kCsv);
    DecodeSignal(s);
    const QStringList files = Files("TDM_CH*.csv");
    ASSERT_EQ(files.size(), 2) << files.join(",").toStdString();
    const QRegularExpression name("^TDM_CH[12]_\\d{8}_\\d{6}_[1-9]?\\d{0,2}\\.csv$");
    EXPECT_TRUE(files[0].startsWith("TDM_CH1_"));
    EXPECT_TRUE(files[1].startsWith("TDM_CH2_"));
    for (const QString &f : files)
        EXPECT_TRUE(name.match(f).hasMatch()) << f.toStdString();
    // Python's csv reader keeps the line ends it was given apart from the rows.
    const char *script = "import csv, sys\n"
                         "data = open(sys.argv[1], 'rb').read()\n"
                         "assert data.count(b'\\r\\n') == data.count(b'\\n'), 'bare LF'\n"
                         "for row in csv.reader(open(sys.argv[1], newline='')):\n"
                         "    print(row[0])\n";
    for (int j = 0; j < 2; ++j) {
        const jxtest::PythonRun run = jxtest::RunPython({"-c", script, host.DataFolder() + files[j]});
        ASSERT_TRUE(run.ok()) << run;
        const QList<QByteArray> lines = run.out.trimmed().split('\n');
        ASSERT_GE(lines.size(), 5);
        for (size_t f = 0; f < 5; ++f)
            EXPECT_EQ(lines[int(f)].trimmed(), QByteArray(QString::asprintf("%08X", s.frames[f][size_t(j)]).toLatin1()))
                << j << " " << f;
    }
}

TEST_F(TdmWavTest, AStoppedDecodeClosesItsCsvFilesAndExportsNoSound)
{
    Signal s;
    s.frames = RandomFrames(200, 2, 16, 6);
    Configure(s, 16, kCsv, kPlay | kSave);
    host.StopAfterSamples(50);
    const Generated g = Generate(s);
    Run(g.capture, kTdmRate);
    EXPECT_EQ(PlayedCount(), 0);
    EXPECT_TRUE(Files("TDM_*.WAV").isEmpty());
    const QStringList csv = Files("TDM_CH*.csv");
    EXPECT_EQ(csv.size(), 2);
    // Closed: every line it holds is whole.
    for (const QString &f : csv) {
        QFile file(host.DataFolder() + f);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_EQ(bytes.size() % 10, 0) << f.toStdString();
    }
}

} // namespace
