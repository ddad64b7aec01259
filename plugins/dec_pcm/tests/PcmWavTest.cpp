// The PCM WAVE file and the playback images: read back by Python (header) and libsndfile
// (samples) against the generator's samples; gaps adding nothing, the zero samples before a
// frame that follows one missing its last channels, 12-bit samples in two bytes, the file of a
// decode without samples, and the images the recording player receives for each length.
#include "plugins/dec_pcm/tests/PcmHostFixture.h"

#include "plugins/framework/audio/tests/WaveRead.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>

#include <gtest/gtest.h>

using namespace PcmBus;

namespace {

class PcmWavTest : public PcmHostFixture
{
protected:
    void SetUp() override
    {
        PcmHostFixture::SetUp();
        ClearWavFiles();
    }
    QString onlyFile() const
    {
        const QStringList files = WavFiles();
        EXPECT_EQ(files.size(), 1);
        return files.isEmpty() ? QString() : host.DataFolder() + files.first();
    }
};

std::vector<Frame> counted(int frames, int channels, int bits, int gap)
{
    std::vector<Frame> out;
    const uint32_t mask = bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
    uint32_t x = uint32_t(frames + channels * 7);
    for (int f = 0; f < frames; ++f) {
        Frame frame;
        frame.gapEdges = gap;
        for (int c = 0; c < channels; ++c) {
            x = x * 22695477u + 1u;
            const uint32_t v = (x >> 7) & mask;
            frame.values.push_back(v);
        }
        out.push_back(frame);
    }
    return out;
}

int64_t signedOf(uint32_t v, int bits)
{
    const int64_t full = int64_t(1) << bits;
    return (v & (full >> 1)) ? int64_t(v) - full : int64_t(v);
}

} // namespace

// Two 16-bit channels with a blank after every frame: the file holds the frames alone.
TEST_F(PcmWavTest, BlanksAddNothingAndTheSamplesComeBack)
{
    Format f;
    const std::vector<Frame> frames = counted(200, 2, 16, 4);
    Configure(0, 1, 16, 0, 0x08);
    const std::vector<Record> r = All(Build(ModeA(frames, f, false), f).capture);
    EXPECT_EQ(Blanks(r), 200);
    const QString path = onlyFile();
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith("PCM_"));
    auto h = WaveRead::Header(path);
    EXPECT_EQ(h["channels"], 2);
    EXPECT_EQ(h["bits"], 16);
    EXPECT_EQ(h["valid"], 16);
    EXPECT_EQ(h["mask"], 0);
    EXPECT_EQ(h["align"], 4);
    EXPECT_EQ(h["data_size"], 200 * 4);
    EXPECT_EQ(h["file_size"], 68 + 200 * 4);
    const auto got = WaveRead::Frames(path);
    ASSERT_EQ(got.size(), 200u);
    for (size_t i = 0; i < got.size(); ++i) {
        ASSERT_EQ(got[i].size(), 2u);
        EXPECT_EQ(got[i][0], signedOf(frames[i].values[0], 16)) << i;
        EXPECT_EQ(got[i][1], signedOf(frames[i].values[1], 16)) << i;
    }
    EXPECT_EQ(PlayedCount(), 0) << "saving alone plays nothing";
}

// Eight channels, every frame cut after its first slot by the next pulse (the multiple mode's
// restart pads the second slot and starts again): before each next frame seven zero samples
// complete the one before. The file holds exactly those samples, more than one a record.
TEST_F(PcmWavTest, FramesMissingTheirLastChannelsAreCompletedWithZeros)
{
    Format f;
    std::vector<Frame> frames = counted(10, 1, 16, 0);
    Configure(2, 7, 16, 0, 0x08);
    const std::vector<Record> r = All(Build(ModeMultiple(frames, f), f).capture);
    std::vector<int64_t> expected;
    for (size_t k = 0; k < frames.size(); ++k) {
        if (k > 0)
            expected.insert(expected.end(), 7, 0);
        expected.push_back(signedOf(frames[k].values[0], 16));
        expected.push_back(0); // the padded second slot
    }
    ASSERT_GT(expected.size(), r.size()) << "more samples than records";
    const QString path = onlyFile();
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(WaveRead::Header(path)["data_size"], int64_t(expected.size() * 2));
    EXPECT_EQ(QFileInfo(path).size(), int64_t(68 + expected.size() * 2));
    // The samples do not fill whole frames (libsndfile refuses such a file): read as they lie.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll().mid(68);
    ASSERT_EQ(size_t(bytes.size()), expected.size() * 2);
    for (size_t i = 0; i < expected.size(); ++i) {
        int16_t v = 0;
        std::memcpy(&v, bytes.constData() + 2 * i, 2);
        EXPECT_EQ(v, expected[i]) << i;
    }
}

// 12 data bits: two bytes a sample holding the raw value; bits and valid bits 16.
TEST_F(PcmWavTest, TwelveBitSamplesTakeTwoBytes)
{
    Format f;
    f.bits = 12;
    const std::vector<Frame> frames = counted(50, 1, 12, 0);
    Configure(0, 0, 12, 0, 0x08);
    All(Build(ModeA(frames, f, true), f).capture);
    const QString path = onlyFile();
    ASSERT_FALSE(path.isEmpty());
    auto h = WaveRead::Header(path);
    EXPECT_EQ(h["bits"], 16);
    EXPECT_EQ(h["valid"], 16);
    EXPECT_EQ(h["channels"], 1);
    EXPECT_EQ(h["data_size"], 100);
    const std::vector<int64_t> got = WaveRead::Samples(path);
    ASSERT_EQ(got.size(), 50u);
    for (size_t i = 0; i < 50; ++i)
        EXPECT_EQ(got[i], int64_t(frames[i].values[0])) << "12-bit values stay positive in 16 bits, " << i;
}

// A clock without any start pulse: the start and end marks alone still give a header-only file.
TEST_F(PcmWavTest, ADecodeWithoutSamplesWritesTheHeaderAlone)
{
    Format f;
    std::vector<Edge> edges(64);
    Configure(0, 1, 16, 0, 0x08);
    int answer = 0;
    All(Build(edges, f).capture, kPcmRate, &answer);
    EXPECT_EQ(answer, 1);
    const QString path = onlyFile();
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(QFileInfo(path).size(), 68);
    EXPECT_EQ(WaveRead::Header(path)["data_size"], 0);
}

// Playback: "All" plays every frame, "5 sec" and "3 sec" the first rate x seconds frames.
// 30000 one-byte frames 16 samples apart at 128 kHz: a frame rate of 8000.
TEST_F(PcmWavTest, PlaybackReceivesTheImageCutToItsLength)
{
    Format f;
    f.bits = 8;
    f.halfPeriod = 1;
    const Capture capture = Build(ModeA(counted(30000, 1, 8, 0), f, true), f).capture;
    struct Row {
        uint32_t length;
        int64_t frames;
    };
    const Row rows[] = {{0, 30000}, {1, 30000}, {2, 24000}};
    for (const Row &row : rows) {
        Configure(0, 0, 8, row.length << 24, 0x02);
        const int before = PlayedCount();
        Run(capture, 128000);
        ASSERT_EQ(PlayedCount(), before + 1) << row.length;
        const QByteArray image = Played(before);
        ASSERT_GE(image.size(), 68);
        EXPECT_EQ(image.size(), 68 + row.frames) << row.length;
        uint32_t rate = 0;
        std::memcpy(&rate, image.constData() + 24, 4);
        EXPECT_EQ(rate, 8000u);
    }
    EXPECT_TRUE(WavFiles().isEmpty()) << "playing alone saves nothing";
}

// With the system player (and no sound device, or a sound of 20 frames) the decode returns.
TEST_F(PcmWavTest, PlaybackWithoutADeviceReturns)
{
    auto record = reinterpret_cast<int32_t (*)(int32_t)>(host.Symbol("JxTestAudioRecord"));
    ASSERT_NE(record, nullptr);
    record(0);
    Format f;
    Configure(0, 1, 16, 0, 0x02);
    const std::vector<PcmSample> s = Samples(All(Build(ModeA(counted(20, 2, 16, 0), f, true), f).capture));
    EXPECT_EQ(s.size(), 40u);
    record(1);
}
