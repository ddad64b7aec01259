// The WAVE image as independent readers see it: the header fields through Python's struct, the
// samples through libsndfile, the file name's time stamp, and a file that cannot be created.
#include "plugins/framework/audio/AudioPlayer.h"
#include "plugins/framework/audio/WaveImage.h"
#include "plugins/framework/audio/tests/WaveRead.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

std::map<std::string, int64_t> headerOf(const std::string &path) { return WaveRead::Header(QString::fromStdString(path)); }

std::vector<std::vector<int64_t>> framesOf(const std::string &path)
{
    return WaveRead::Frames(QString::fromStdString(path));
}

// Each case puts the expected header values beside its input. align is channels times container
// bytes and bits is the container width, so stereo20 asks for 20 bits and expects 24. Its 4 frames
// of 6 bytes make dataSize 24, riffSize 60 more (84) and fileSize 68 more (92).
struct WaveCase {
    const char *name;
    uint16_t channels;
    uint32_t rate;
    int widthBits;
    uint32_t mask;
    int frames;
    int64_t align, bits, dataSize, riffSize, fileSize;
};

class WaveImageTest : public ::testing::TestWithParam<WaveCase>
{
protected:
    // Made anew for each case, since gtest builds one fixture object per test; the folder goes
    // with it.
    QTemporaryDir dir;
};

TEST_P(WaveImageTest, HeaderAndSamplesReadBackByIndependentReaders)
{
    const WaveCase &c = GetParam();
    WaveFormat f;
    f.channels = c.channels;
    f.rate = c.rate;
    f.bytesPerSample = WaveBytesFor(c.widthBits);
    f.channelMask = c.mask;
    WaveImage image;
    // The size is in samples, not frames: stereo24 with 10 frames asks for 20. The loop below
    // appends exactly that number, which the extra Append after it relies on.
    image.Begin(f, size_t(c.frames) * c.channels);
    const int bits = 8 * f.bytesPerSample;
    std::vector<std::vector<int64_t>> expected;
    for (int i = 0; i < c.frames; ++i) {
        std::vector<int64_t> row;
        for (int ch = 0; ch < c.channels; ++ch) {
            // Both signs and the extremes of the container.
            const int64_t top = (int64_t(1) << (bits - 1)) - 1;
            // For 16 bits top is 32767 and the remainder lies in 0..65533, so v stays within
            // -32767..32766; frame 2 of mono16 gives 15838 - 32767 = -16929. Frames 0 and 1 then
            // put in the two values this range misses, 32767 and -32768. At 32 bits 2 * top needs
            // the 64-bit type.
            int64_t v = (i * 7919 + ch * 104729) % (2 * top) - top;
            if (i == 0)
                v = top;
            if (i == 1)
                v = -top - 1;
            row.push_back(v);
            // The cast keeps the two's complement bits of a negative sample, while expected holds
            // the signed value that the reader has to return.
            ASSERT_TRUE(image.Append(uint32_t(v)));
        }
        expected.push_back(row);
    }
    EXPECT_FALSE(image.Append(0)) << "the image holds no more than it was sized for";
    image.Seal();
    const std::string path = dir.filePath("case.WAV").toStdString();
    ASSERT_TRUE(WriteWaveFile(path, image.Data(), image.Size()));

    // Not const, because operator[] inserts a name that is missing; a field the reader did not
    // print compares as 0.
    auto h = headerOf(path);
    EXPECT_EQ(h["riff"], 1);
    EXPECT_EQ(h["wave"], 1);
    EXPECT_EQ(h["fmt"], 1);
    // The extensible form of the fmt chunk: 16 basic bytes, the 2-byte extension size and the 22
    // bytes it announces make 40.
    EXPECT_EQ(h["fmt_size"], 40);
    EXPECT_EQ(h["tag"], 0xFFFE);
    EXPECT_EQ(h["channels"], c.channels);
    EXPECT_EQ(h["rate"], c.rate);
    EXPECT_EQ(h["byte_rate"], int64_t(c.rate) * c.align);
    EXPECT_EQ(h["align"], c.align);
    EXPECT_EQ(h["bits"], c.bits);
    EXPECT_EQ(h["valid"], c.bits);
    EXPECT_EQ(h["ext"], 22);
    EXPECT_EQ(h["mask"], c.mask);
    EXPECT_EQ(h["pcm_guid"], 1);
    EXPECT_EQ(h["data"], 1);
    EXPECT_EQ(h["data_size"], c.dataSize);
    // The RIFF size leaves out the 8 bytes of its own id and size field, hence 8 less than the
    // file size.
    EXPECT_EQ(h["riff_size"], c.riffSize);
    EXPECT_EQ(h["file_size"], c.fileSize);
    EXPECT_EQ(framesOf(path), expected);
}

INSTANTIATE_TEST_SUITE_P(Forms, WaveImageTest,
                         ::testing::Values(WaveCase{"mono16", 1, 48000, 16, 0, 1000, 2, 16, 2000, 2060, 2068},
                                           WaveCase{"stereo24", 2, 44100, 24, 3, 10, 6, 24, 60, 120, 128},
                                           WaveCase{"stereo20", 2, 8000, 20, 3, 4, 6, 24, 24, 84, 92},
                                           WaveCase{"quad32", 4, 96000, 32, 0, 3, 16, 32, 48, 108, 116}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(WaveImage, NegativeSixteenBitValueIsStoredLittleEndian)
{
    WaveFormat f;
    WaveImage image;
    image.Begin(f, 1);
    image.Append(uint32_t(-2));
    image.Seal();
    // A sample of the default format takes 2 bytes. -2 is 0xFFFFFFFE, whose low bytes are FE and
    // FF; the lowest comes first, right behind the 68 header bytes.
    ASSERT_EQ(image.Size(), kWaveHeaderBytes + 2);
    EXPECT_EQ(image.Data()[68], 0xFE);
    EXPECT_EQ(image.Data()[69], 0xFF);
}

TEST(WaveImage, FileNameCarriesTheStampWithMillisecondsWithoutLeadingZeros)
{
    struct Case {
        int ms;
        const char *name;
    } cases[] = {{45, "D:/Data/TDM_20240305_090702_45.WAV"},
                 {7, "D:/Data/TDM_20240305_090702_7.WAV"},
                 {815, "D:/Data/TDM_20240305_090702_815.WAV"},
                 {0, "D:/Data/TDM_20240305_090702_0.WAV"}};
    for (const Case &c : cases)
        EXPECT_EQ(MakeWaveFileName("D:/Data/", "TDM_", WaveStamp{2024, 3, 5, 9, 7, 2, c.ms}), c.name);
    // The folder text is used exactly as given: no separator is added.
    EXPECT_EQ(MakeWaveFileName("/data", "I2s_", WaveStamp{2026, 12, 31, 23, 59, 59, 999}),
              "/dataI2s_20261231_235959_999.WAV");
}

TEST(WaveImage, FileThatCannotBeCreatedFailsAndLeavesNothing)
{
    QTemporaryDir dir;
    const std::string missing = dir.filePath("no/such/folder/x.WAV").toStdString();
    WaveImage image;
    image.Begin(WaveFormat{}, 4);
    image.Append(1);
    image.Seal();
    EXPECT_FALSE(WriteWaveFile(missing, image.Data(), image.Size()));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(missing)));
    // A name longer than any fixed buffer the file system takes is refused the same way.
    const std::string longName = dir.path().toStdString() + "/" + std::string(300, 'a') + ".WAV";
    EXPECT_FALSE(WriteWaveFile(longName, image.Data(), image.Size()));
}

TEST(AudioPlayer, RecordingSinkKeepsEveryImageAndAFileIsPlayedWhole)
{
    RecordingAudioSink recorder;
    AudioPlayer::Install(&recorder);
    WaveImage image;
    image.Begin(WaveFormat{}, 3);
    for (uint32_t v : {1u, 2u, 3u})
        image.Append(v);
    image.Seal();
    AudioPlayer::PlayWaveSync(image.Data(), image.Size(), nullptr);
    QTemporaryDir dir;
    const std::string path = dir.filePath("p.WAV").toStdString();
    ASSERT_TRUE(WriteWaveFile(path, image.Data(), image.Size()));
    AudioPlayer::PlayWaveSync(path, nullptr);
    // A file that cannot be read must not reach the sink, which is why two images and not three
    // are expected below.
    AudioPlayer::PlayWaveSync(dir.filePath("missing.WAV").toStdString(), nullptr);
    // The sink is a local object, so it is taken out before the ASSERT below, which leaves the
    // test at once on failure and would otherwise leave the player a dangling pointer.
    AudioPlayer::Install(nullptr);
    ASSERT_EQ(recorder.images.size(), 2u);
    const std::vector<uint8_t> whole(image.Data(), image.Data() + image.Size());
    EXPECT_EQ(recorder.images[0], whole);
    EXPECT_EQ(recorder.images[1], whole);
}

TEST(AudioPlayer, SystemPlayerWithAStopWordSetReturnsAtOnce)
{
    // Whether or not this machine has a sound device, a set stop word ends playback before any
    // period is written: the call cannot wait for the sound's length.
    WaveFormat f;
    f.rate = 8000;
    WaveImage image;
    image.Begin(f, 8000 * 600); // ten minutes
    for (int i = 0; i < 8000 * 600; ++i)
        image.Append(0);
    image.Seal();
    uint32_t stop = 1;
    AudioPlayer::PlayWaveSync(image.Data(), image.Size(), &stop);
    SUCCEED();
}

} // namespace
