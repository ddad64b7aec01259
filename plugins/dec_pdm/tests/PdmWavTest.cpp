// The PDM decoder's WAVE file as Python's struct and libsndfile read it: two 16-bit channels, a
// mono sample in both of its frame's values, stereo samples in record order, full scale; the
// playback images through the recording player, cut to the chosen length or whole for "All".
#include "plugins/dec_pdm/tests/PdmHostFixture.h"
#include "plugins/framework/audio/tests/WaveRead.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace PdmGen;

namespace {

// 768 kHz at x16: 48 kHz; 4 samples a clock half.
constexpr uint64_t kRate768 = 6144000;
// Clock rate in kHz in the low 16 bits, audio rate in kHz from bit 16.
constexpr uint32_t kRates768 = 768u | 48u << 16;

// Files are cleared before and after each test, both times while the base fixture is set up, so
// that onlyFile counts just the current decode's output.
class PdmWavTest : public PdmHostFixture
{
protected:
    void SetUp() override
    {
        PdmHostFixture::SetUp();
        ClearWavFiles();
    }
    void TearDown() override
    {
        ClearWavFiles();
        PdmHostFixture::TearDown();
    }
    // Uses EXPECT because a failing ASSERT returns without a value and cannot stand in a function
    // returning QString. With no file it answers an empty path, which the callers then assert on.
    QString onlyFile()
    {
        const QStringList files = WavFiles();
        EXPECT_EQ(files.size(), 1) << files.join(",").toStdString();
        return files.isEmpty() ? QString() : host.DataFolder() + files.first();
    }
};

} // namespace

TEST_F(PdmWavTest, MonoWritesEachSampleTwicePerFrameAt48kHz)
{
    Configure(0x31, kRates768, 0x40);
    Signal s;
    // 16000 bits at x16 give 1000 samples; two channels of two bytes each make that 4000 data
    // bytes after a 68-byte header.
    s.left = SigmaDelta(16 * 1000, 0.5, 1.0 / 400);
    std::vector<Record> rec = All(Generate(s).capture, kRate768);
    const std::vector<int> samples = SamplesOf(rec, 1);
    ASSERT_EQ(samples.size(), 1000u);
    const QString path = onlyFile();
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith("PDM_"));
    auto h = WaveRead::Header(path);
    EXPECT_EQ(h["channels"], 2);
    EXPECT_EQ(h["rate"], 48000);
    EXPECT_EQ(h["byte_rate"], 192000);
    EXPECT_EQ(h["align"], 4);
    EXPECT_EQ(h["bits"], 16);
    EXPECT_EQ(h["data_size"], 4000);
    EXPECT_EQ(h["file_size"], 68 + 4000);
    const auto frames = WaveRead::Frames(path);
    ASSERT_EQ(frames.size(), 1000u);
    for (size_t i = 0; i < frames.size(); ++i) {
        ASSERT_EQ(frames[i].size(), 2u);
        EXPECT_EQ(frames[i][0], samples[i]) << i;
        EXPECT_EQ(frames[i][1], samples[i]) << i;
    }
    EXPECT_EQ(PlayedCount(), 0) << "saving alone plays nothing";
}

TEST_F(PdmWavTest, StereoFramesPairTheRecordsInOrderAndFullScaleNormalises)
{
    // Bit 28 scales the file, separately from bit 27, which scales the values in the report.
    Configure(0x100031 | (1u << 28), kRates768, 0x40);
    Signal s;
    s.stereo = true;
    s.left = SigmaDelta(16 * 500, 0.5, 1.0 / 300);
    s.right = SigmaDelta(16 * 500, 0.25, 1.0 / 200, 0.5);
    std::vector<Record> rec = All(Generate(s).capture, kRate768);
    const std::vector<int> left = SamplesOf(rec, 1), right = SamplesOf(rec, 2);
    ASSERT_EQ(left.size(), 500u);
    ASSERT_EQ(right.size(), 500u);
    // One peak over both channels gives one gain, which keeps the balance between left and right.
    int peak = 0;
    for (int v : left)
        peak = std::max(peak, std::abs(v));
    for (int v : right)
        peak = std::max(peak, std::abs(v));
    // Never below 1: a peak of 32768 would otherwise give a factor just under it.
    const double gain = std::max(1.0, 32767.0 / peak);
    const QString path = onlyFile();
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(WaveRead::Header(path)["data_size"], 2000);
    const auto frames = WaveRead::Frames(path);
    ASSERT_EQ(frames.size(), 500u);
    int64_t largest = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        // floor takes negative values down where a cast would go toward zero: with a peak of 2048
        // the gain is 15.9995, so -3 becomes -47.9985 and then -48, not -47.
        EXPECT_EQ(frames[i][0], std::min<int64_t>(32767, int64_t(std::floor(left[i] * gain)))) << i;
        EXPECT_EQ(frames[i][1], std::min<int64_t>(32767, int64_t(std::floor(right[i] * gain)))) << i;
        largest = std::max({largest, std::abs(frames[i][0]), std::abs(frames[i][1])});
    }
    // 32766 is accepted because the product for the peak may come out a fraction below 32767, and
    // floor then takes it down by one.
    EXPECT_GE(largest, 32766) << "the peak reaches full scale";
}

TEST_F(PdmWavTest, PlaybackGetsTheCutImageOrTheWholeOne)
{
    // A 16 kHz clock at x16: one sample a millisecond, so three seconds are 3000 frames.
    struct Case {
        bool stereo;
        uint32_t length;   // 0 five seconds, 1 three, 2 all
        int64_t dataBytes; // of the played image
    } cases[] = {{false, 1, 3000 * 4}, {true, 1, 3000 * 4}, {false, 0, 5000 * 4}, {false, 2, 6000 * 4},
                 {true, 2, 6000 * 4}};
    // 6000 samples last six seconds, longer than both fixed lengths, so each cut shows. Stereo
    // sizes equal the mono ones because one frame holds both channels.
    for (const Case &c : cases) {
        Configure((c.stereo ? 0x100031u : 0x31u) | c.length << 24, 16u | 1u << 16, 0x20);
        Signal s;
        s.stereo = c.stereo;
        s.left = SigmaDelta(16 * 6000, 0.5, 1.0 / 500);
        if (c.stereo)
            s.right = SigmaDelta(16 * 6000, 0.5, 1.0 / 700);
        // The player's count carries over from case to case, so the new image is found at the
        // count taken before the decode.
        const int before = PlayedCount();
        All(Generate(s).capture, 128000);
        ASSERT_EQ(PlayedCount(), before + 1) << c.stereo << " " << c.length;
        const QByteArray image = Played(before);
        EXPECT_EQ(image.size(), 68 + c.dataBytes) << c.stereo << " " << c.length;
        EXPECT_TRUE(WavFiles().isEmpty()) << "playback alone writes no file";
    }
}

TEST_F(PdmWavTest, EveryRecordWithoutASampleWritesAHeaderOnly)
{
    Configure(0x31, kRates768, 0x40);
    Signal s;
    // Ten bits fill no group of 16, so the decode yields no sample, yet the file is still written.
    s.left = std::vector<int>(10, 1);
    All(Generate(s).capture, kRate768);
    const QString path = onlyFile();
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(QFileInfo(path).size(), 68);
}
