// The I2S decoder's WAVE file as Python's struct and libsndfile read it: two channels from a
// left-channel word on, the last record left out (16 bits) or taken along (wider), the sample
// bytes of each width with and without full scale; playback through the recording player, the
// file written also for playback alone, and a data folder that cannot take the file.
#include "plugins/dec_i2s/tests/I2sHostFixture.h"
#include "plugins/framework/audio/tests/WaveRead.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <map>

using namespace I2sBus;

namespace {

std::map<std::string, int64_t> headerOf(const QString &path) { return WaveRead::Header(path); }
std::vector<int64_t> samplesOf(const QString &path) { return WaveRead::Samples(path); }

int64_t signExtend(uint32_t v, int bits)
{
    if (bits >= 32)
        return int64_t(int32_t(v));
    const uint32_t m = (1u << bits) - 1;
    v &= m;
    return (v >> (bits - 1)) ? int64_t(v) - (int64_t(1) << bits) : int64_t(v);
}

class I2sWavTest : public I2sHostFixture
{
protected:
    QString onlyFile()
    {
        const QStringList files = WavFiles();
        EXPECT_EQ(files.size(), 1) << files.join(",").toStdString();
        return files.isEmpty() ? QString() : host.DataFolder() + files.first();
    }
    QByteArray fileBytes(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void clearFiles()
    {
        for (const QString &f : WavFiles())
            QFile::remove(host.DataFolder() + f);
    }
};

TEST_F(I2sWavTest, SixteenBitsFileHoldsEveryWordButTheLast)
{
    const std::vector<uint32_t> w = {0x1234, 0xFFFE, 0x8000, 0x7FFF, 0x0001, 0x4321};
    Configure(kI2s, 16, 0, 0x40);
    const std::vector<Record> r = DecodeSignal(Alternating(kI2s, 16, 32, w));
    ASSERT_EQ(r.size(), 1 + w.size());
    const QString path = onlyFile();
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith("I2s_"));
    auto h = headerOf(path);
    EXPECT_EQ(h["tag"], 0xFFFE);
    EXPECT_EQ(h["channels"], 2);
    EXPECT_EQ(h["align"], 4);
    EXPECT_EQ(h["bits"], 16);
    EXPECT_EQ(h["mask"], 3);
    EXPECT_EQ(h["byte_rate"], 4 * h["rate"]);
    // Records 1..n-2: the first word (its first bit lost to the priming) and words 1..4.
    EXPECT_EQ(h["data_size"], 2 * 5);
    EXPECT_EQ(h["riff_size"], 60 + 10);
    EXPECT_EQ(h["file_size"], 68 + 10);
    // An odd sample count is no whole frame for libsndfile; the bytes are checked directly.
    const QByteArray bytes = fileBytes(path);
    ASSERT_EQ(bytes.size(), 78);
    const uint16_t expected[5] = {uint16_t(w[0] << 1), 0xFFFE, 0x8000, 0x7FFF, 0x0001};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(uint16_t(uint8_t(bytes[68 + 2 * i]) | uint8_t(bytes[69 + 2 * i]) << 8), expected[i]) << i;
    EXPECT_EQ(PlayedCount(), 0) << "saving alone plays nothing";
}

TEST_F(I2sWavTest, FirstRightChannelWordIsLeftOut)
{
    Signal s = Alternating(kLeftJustified, 16, 32, {0x0101, 0x0202, 0x0303, 0x0404, 0x0505, 0x0606, 0x0707});
    // Phase 0 (left) only opens the first WS phase; phase 1, the first word decoded, is a right one.
    Configure(kLeftJustified, 16, 0, 0x40);
    Generated g;
    const std::vector<Record> r = DecodeSignal(s, &g);
    ASSERT_GE(r.size(), 3u);
    ASSERT_TRUE(r[1].first & 0x10000) << "the first word is a right-channel word";
    const std::vector<int64_t> samples = samplesOf(onlyFile());
    // Records: idle, R2, L3, R4, L5, R6, L7: the file holds L3 R4 L5 R6.
    EXPECT_EQ(samples, std::vector<int64_t>({0x0303, 0x0404, 0x0505, 0x0606}));
}

struct WidthCase {
    const char *name;
    int bits;
    bool fullScale;
    int bytes;
    std::vector<uint32_t> words;
};

class I2sWavWidthTest : public I2sWavTest, public ::testing::WithParamInterface<WidthCase>
{
};

TEST_P(I2sWavWidthTest, SamplesOfEachWidthAsLibsndfileReadsThem)
{
    const WidthCase &c = GetParam();
    Configure(kLeftJustified, c.bits, c.fullScale ? 1u << 29 : 0, 0x40);
    // A left word first after the idle record: the leading phase is a right one.
    Signal s = Alternating(kLeftJustified, c.bits, 32, {});
    s.firstRight = true;
    s.phases.push_back(Phase{0, 32});
    for (uint32_t w : c.words)
        s.phases.push_back(Phase{w, 32});
    const std::vector<Record> r = DecodeSignal(s);
    ASSERT_FALSE(r.empty());
    const QString path = onlyFile();
    auto h = headerOf(path);
    EXPECT_EQ(h["bits"], 8 * c.bytes);
    EXPECT_EQ(h["valid"], 8 * c.bytes);
    EXPECT_EQ(h["align"], 2 * c.bytes);
    std::vector<int64_t> expected;
    // Sixteen bits and below leave the last word out; wider words take it along.
    const size_t n = c.bits <= 16 ? c.words.size() - 1 : c.words.size();
    const int r8 = c.bits % 8;
    for (size_t i = 0; i < n; ++i) {
        uint32_t v = c.words[i];
        if (r8 != 0 && c.fullScale)
            v <<= (8 - r8);
        expected.push_back(signExtend(r8 != 0 && c.fullScale ? v : v, r8 != 0 && c.fullScale ? 8 * c.bytes
                                                                                             : c.bits));
    }
    if (expected.size() % 2)
        expected.pop_back(); // half a frame is not read back
    EXPECT_EQ(samplesOf(path), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Widths, I2sWavWidthTest,
    ::testing::Values(WidthCase{"b12", 12, false, 2, {0x800, 0x7FF, 0x001, 0xFFF, 0x123}},
                      WidthCase{"b12full", 12, true, 2, {0x800, 0x7FF, 0x001, 0xFFF, 0x123}},
                      WidthCase{"b20", 20, false, 3, {0x80000, 0x7FFFF, 0x12345, 0xFFFFF}},
                      WidthCase{"b20full", 20, true, 3, {0x80000, 0x7FFFF, 0x12345, 0xFFFFF}},
                      WidthCase{"b24", 24, false, 3, {0x800000, 0x7FFFFF, 0x123456, 0xFEDCBA}},
                      WidthCase{"b32", 32, false, 4, {0x80000000, 0x7FFFFFFF, 0x12345678, 0xFEDCBA98}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(I2sWavTest, TwelveBitWordBytesWithAndWithoutFullScale)
{
    for (bool full : {false, true}) {
        clearFiles();
        Configure(kLeftJustified, 12, full ? 1u << 29 : 0, 0x40);
        Signal s = Alternating(kLeftJustified, 12, 32, {0, 0, 0x800, 0x800, 0x800});
        s.firstRight = true;
        DecodeSignal(s);
        const QByteArray bytes = fileBytes(onlyFile());
        ASSERT_GE(bytes.size(), 72);
        EXPECT_EQ(uint8_t(bytes[68 + 2]), 0x00) << full;
        EXPECT_EQ(uint8_t(bytes[69 + 2]), full ? 0x80 : 0xF8) << full;
    }
}

TEST_F(I2sWavTest, IdleRecordAfterTheFirstSampleIsOneSampleOfItsLowBytes)
{
    for (int bits : {16, 32}) {
        clearFiles();
        Configure(kLeftJustified, bits, 0, 0x40);
        Signal s = Alternating(kLeftJustified, bits, 32, {});
        s.firstRight = true;
        for (uint32_t w : {0u, 0x11u, 0x22u, 0x33u, 0x44u, 0x55u})
            s.phases.push_back(Phase{w, 32});
        s.phases[3].clocks = 0; // after the 0x11 word
        DecodeSignal(s);
        const QByteArray bytes = fileBytes(onlyFile());
        const int b = bits / 8;
        ASSERT_GE(bytes.size(), 68 + 3 * b);
        auto sample = [&](int i) {
            uint32_t v = 0;
            for (int k = b - 1; k >= 0; --k)
                v = v << 8 | uint8_t(bytes[68 + i * b + k]);
            return v;
        };
        // Records: idle, L 0x11, R 0x22, idle (the 0x33 phase), R 0x44, L 0x55: the file holds
        // 0x11, 0x22, the idle code's low bytes, then 0x44 one channel later.
        ASSERT_GE(bytes.size(), 68 + 4 * b);
        EXPECT_EQ(sample(0), 0x11u) << bits;
        EXPECT_EQ(sample(1), 0x22u) << bits;
        EXPECT_EQ(sample(2), bits == 32 ? 0x40000000u : 0u) << bits;
        EXPECT_EQ(sample(3), 0x44u) << bits;
    }
}

TEST_F(I2sWavTest, PlaybackWithoutSavingWritesTheFileAndPlaysIt)
{
    Configure(kI2s, 16, 0, 0x20);
    DecodeSignal(Alternating(kI2s, 16, 32, {1, 2, 3, 4, 5, 6, 7}));
    const QString path = onlyFile();
    ASSERT_FALSE(path.isEmpty());
    ASSERT_EQ(PlayedCount(), 1);
    EXPECT_EQ(Played(0), fileBytes(path));
}

TEST_F(I2sWavTest, NeitherSavingNorPlaybackWritesNothing)
{
    Configure(kI2s, 16, 0, 0);
    DecodeSignal(Alternating(kI2s, 16, 32, {1, 2, 3, 4, 5}));
    EXPECT_TRUE(WavFiles().isEmpty());
    EXPECT_EQ(PlayedCount(), 0);
}

TEST_F(I2sWavTest, FolderThatCannotTakeTheFileSkipsTheExportButNotTheDecode)
{
    const QString folder = host.DataFolder();
    ASSERT_TRUE(QDir(folder).removeRecursively());
    Configure(kI2s, 16, 0, 0x60);
    const std::vector<Record> r = DecodeSignal(Alternating(kI2s, 16, 32, {1, 2, 3, 4, 5}));
    EXPECT_EQ(r.size(), 6u);
    EXPECT_EQ(PlayedCount(), 0);
    QDir().mkpath(folder);
    EXPECT_TRUE(WavFiles().isEmpty());
}

TEST_F(I2sWavTest, WithoutARecorderAndASoundDeviceTheDecodeReturns)
{
    auto record = reinterpret_cast<int32_t (*)(int32_t)>(host.Symbol("JxTestAudioRecord"));
    record(0);
    Configure(kI2s, 16, 0, 0x20);
    // A stopped decode never waits for its sound either: the stop word is set as playback begins.
    const std::vector<Record> r = DecodeSignal(Alternating(kI2s, 16, 32, {1, 2, 3, 4, 5}));
    EXPECT_EQ(r.size(), 6u);
    EXPECT_EQ(WavFiles().size(), 1);
}

TEST_F(I2sWavTest, NoRateFoundWritesAndPlaysNothing)
{
    // One WS change: the idle record and one word, too few records for the count estimate, and
    // no WS width to measure.
    Configure(kI2s, 16, 0, 0x60);
    const std::vector<Record> r = DecodeSignal(Alternating(kI2s, 16, 32, {0x1234}));
    ASSERT_EQ(r.size(), 2u);
    EXPECT_TRUE(WavFiles().isEmpty());
    EXPECT_EQ(PlayedCount(), 0);
}

} // namespace
