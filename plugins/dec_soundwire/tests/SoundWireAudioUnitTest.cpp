// The SoundWire plug-in's audio parts in the test process: the PDM conversion through the shared
// CIC, the WAV image's bytes (sign extension, full scale, widths, what writes no file), the
// playback length, and the sample files' reader against edited and broken files.
#include "plugins/dec_soundwire/SwPdm.h"
#include "plugins/dec_soundwire/SwPortFile.h"
#include "plugins/dec_soundwire/VoSoundWire.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace SoundWire;

namespace {

// Position i * 10 lets a test read a word's index back from its position: 50 belongs to word 5.
std::vector<int64_t> positionsFor(size_t n)
{
    std::vector<int64_t> p;
    for (size_t i = 0; i < n; ++i)
        p.push_back(int64_t(i) * 10);
    return p;
}

// The sample bytes behind the header. The image must hold at least kWaveHeaderBytes, or the
// iterator range would run backwards, so the caller asserts that the build succeeded first.
std::vector<uint8_t> dataOf(const WaveImage &image)
{
    return std::vector<uint8_t>(image.Data() + kWaveHeaderBytes, image.Data() + image.Size());
}

// Reads a little-endian 16-bit field byte by byte, so the host's byte order and the alignment of
// the offset do not matter. There is no bounds check: at + 1 must lie inside the image.
uint16_t u16(const WaveImage &image, size_t at)
{
    return uint16_t(image.Data()[at] | image.Data()[at + 1] << 8);
}

} // namespace

TEST(SoundWirePdm, ConversionCasesOfTheCic)
{
    // One converter serves all the cases, so the falling output counts (25, then 16, then 8) also
    // show that a call replaces the earlier samples instead of adding to them.
    PdmConverter c;
    // R = 4, all ones: I3 = 20 after four bits, the first sample 20 + 32768.
    ASSERT_TRUE(c.Convert({0xFF}, {7}, 8, 192, 48000, {0}));
    // The PDM rate is given in kHz and the audio rate in Hz: 192000 / 48000 is R = 4, so eight
    // bits make two outputs.
    ASSERT_EQ(c.Samples().size(), 2u);
    EXPECT_EQ(c.Samples()[0], 32788u);
    EXPECT_EQ(c.Positions()[0], 7);
    // 100 words of 16 bits at R = 64: 25 outputs.
    ASSERT_TRUE(c.Convert(std::vector<uint32_t>(100, 0xA5A5), positionsFor(100), 16, 3072, 48000, {0}));
    EXPECT_EQ(c.Samples().size(), 25u);
    // The defaults, R = 100, a full-scale line: held at +32767, not wrapped.
    ASSERT_TRUE(c.Convert(std::vector<uint32_t>(100, 0xFFFF), positionsFor(100), 16, 4800, 48000, {0}));
    ASSERT_EQ(c.Samples().size(), 16u);
    // Samples are stored offset by 32768, so the positive limit reads 65535. Flipping the top bit
    // gives the signed 16-bit value back: 65535 ^ 0x8000 = 32767.
    EXPECT_EQ(c.Samples().back(), 32767u + 32768u);
    EXPECT_EQ(c.Samples().back() ^ 0x8000u, 32767u);
    // Two channels, R = 16: every word one output, so the words alternate between the filters:
    // channel 0 only sees ones and channel 1 only zeros, each settling at +-R^3 from its third
    // output on.
    std::vector<uint32_t> alternating;
    for (int i = 0; i < 8; ++i)
        alternating.push_back(i % 2 ? 0x0000 : 0xFFFF);
    ASSERT_TRUE(c.Convert(alternating, positionsFor(8), 16, 768, 48000, {0, 1}));
    ASSERT_EQ(c.Samples().size(), 8u);
    // Outputs 4 and 5 are the third ones of channel 0 and channel 1. The four before them are left
    // out because the filters have not settled yet.
    for (size_t i = 4; i < 8; ++i)
        EXPECT_EQ(int16_t(c.Samples()[i] ^ 0x8000), i % 2 ? -4096 : 4096) << i;
    EXPECT_EQ(c.Positions()[5], 50);
    // R = 32: the channel changes every second word (R^3 = 32768: scaled, held at +-32767).
    std::vector<uint32_t> pairs;
    // i / 2 numbers the word pairs: words 0 and 1 are ones, 2 and 3 zeros, and so on. An output at
    // R = 32 takes two 16-bit words, so 16 words make 8 outputs.
    for (int i = 0; i < 16; ++i)
        pairs.push_back((i / 2) % 2 ? 0x0000 : 0xFFFF);
    ASSERT_TRUE(c.Convert(pairs, positionsFor(16), 16, 1536, 48000, {0, 1}));
    ASSERT_EQ(c.Samples().size(), 8u);
    EXPECT_EQ(int16_t(c.Samples()[6] ^ 0x8000), 32767);
    // The negative limit is -32767, not -32768, so the held range is symmetric.
    EXPECT_EQ(int16_t(c.Samples()[7] ^ 0x8000), -32767);
    // An output carries the position of the word that completes it: output 7 is made from words 14
    // and 15, and word 15 sits at 150.
    EXPECT_EQ(c.Positions()[7], 150);
}

TEST(SoundWirePdm, NothingToConvert)
{
    PdmConverter c;
    EXPECT_FALSE(c.Convert({}, {}, 16, 4800, 48000, {0}));
    EXPECT_FALSE(c.Convert({0xFFFF}, {0}, 16, 4800, 0, {0})) << "an audio rate of 0";
    // With no usable channel at all the call fails, unlike the mixed list of the next case.
    EXPECT_FALSE(c.Convert({0xFFFF}, {0}, 16, 4800, 48000, {8, -1})) << "no channel 0-7";
    // A channel outside 0-7 is passed over; the others convert.
    ASSERT_TRUE(c.Convert({0xFF}, {0}, 8, 192, 48000, {9, 3}));
    EXPECT_EQ(c.Samples().size(), 2u);
    // A decimation beyond what the filter holds (65535 kHz at 1 Hz): no audio.
    EXPECT_FALSE(c.Convert({0xFFFF}, {0}, 16, 65535, 1, {0}));
    // Only the acceptance of the rate is checked here. Sixteen bits are far fewer than the 65535
    // that one output needs, so a true result does not promise a sample.
    EXPECT_TRUE(c.Convert({0xFFFF}, {0}, 16, 65535, 1000, {0})) << "R = 65535";
    // R below 2: every bit is an output.
    ASSERT_TRUE(c.Convert({0xFF}, {0}, 8, 40, 48000, {0}));
    EXPECT_EQ(c.Samples().size(), 8u);
}

TEST(SoundWireWav, ImageBytesByWidthAndScale)
{
    // data holds the bytes expected after the header. blockAlign is the channel count times the
    // stored bytes of one sample: 12-bit samples are stored in two bytes, so two channels give 4.
    struct Case {
        const char *name;
        uint32_t bits;
        std::vector<uint32_t> words;
        std::vector<int> channels;
        bool fullScale;
        std::vector<uint8_t> data;
        uint16_t blockAlign, bitsPerSample;
    };
    // Worked values: 12-bit 0x800 is -2048, stored as 0xF800, low byte first. Full scale stretches
    // the largest magnitude to the limit: 0x4000 is 16384 and becomes 32767, and 0xE000, -8192,
    // becomes -16383 or 0xC001. Silence has a peak of 0 and must come out unchanged. Bits above
    // the width are dropped before the sign extension, so 0x1001 at 12 bits is 1 and 0x0FFF is -1.
    const Case cases[] = {
        {"12-bit sign extension", 12, {0x800, 0x7FF}, {0, 1}, false, {0x00, 0xF8, 0xFF, 0x07}, 4, 16},
        {"24-bit as it is", 24, {0xFFFFFF, 0x000001}, {0}, false, {0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00}, 3, 24},
        {"full scale", 16, {0x4000, 0xE000}, {0}, true, {0xFF, 0x7F, 0x01, 0xC0}, 2, 16},
        {"full scale of silence", 16, {0, 0, 0}, {0}, true, {0, 0, 0, 0, 0, 0}, 2, 16},
        {"8-bit", 8, {0x80, 0x7F, 0x01}, {0}, false, {0x80, 0x7F, 0x01}, 1, 8},
        {"32-bit full scale", 32, {0x40000000, 0xC0000000}, {0}, true,
         {0xFF, 0xFF, 0xFF, 0x7F, 0x01, 0x00, 0x00, 0x80}, 4, 32},
        {"a bit above the width", 12, {0x1001, 0x0FFF}, {0}, false, {0x01, 0x00, 0xFF, 0xFF}, 2, 16},
    };
    for (const Case &c : cases) {
        WaveImage image;
        ASSERT_TRUE(VoSoundWire::BuildWavImage(&image, c.words, positionsFor(c.words.size()), c.bits, 48000, 0,
                                               c.channels, 0, c.fullScale))
            << c.name;
        EXPECT_EQ(dataOf(image), c.data) << c.name;
        // In the standard WAV header, offset 22 is the channel count, 32 the block alignment and
        // 34 the bits per sample.
        EXPECT_EQ(u16(image, 22), c.channels.size()) << c.name;
        EXPECT_EQ(u16(image, 32), c.blockAlign) << c.name;
        EXPECT_EQ(u16(image, 34), c.bitsPerSample) << c.name;
    }
}

TEST(SoundWireWav, WhatWritesNoImage)
{
    WaveImage image;
    // Two samples are the least that make an image; the same arguments with a second sample are
    // varied one at a time below.
    EXPECT_FALSE(VoSoundWire::BuildWavImage(&image, {1}, {0}, 16, 48000, 0, {0}, 0, false)) << "one sample";
    EXPECT_FALSE(VoSoundWire::BuildWavImage(&image, {1, 2}, {0, 1}, 0, 48000, 0, {0}, 0, false)) << "width 0";
    EXPECT_FALSE(VoSoundWire::BuildWavImage(&image, {1, 2}, {0, 1}, 33, 48000, 0, {0}, 0, false)) << "33 bits";
    EXPECT_FALSE(VoSoundWire::BuildWavImage(&image, {1, 2}, {0, 1}, 16, 48000, 0, {0}, 2, false)) << "format 2";
    EXPECT_FALSE(VoSoundWire::BuildWavImage(&image, {1, 2}, {0, 1}, 16, 48000, 0, {}, 0, false)) << "no channel";
    // Every sample of the list, not half of them.
    ASSERT_TRUE(VoSoundWire::BuildWavImage(&image, {1, 2, 3, 4, 5}, positionsFor(5), 16, 48000, 0, {0}, 0, false));
    // Five 16-bit samples take 10 bytes; an odd count shows that nothing is lost to pairing.
    EXPECT_EQ(image.Size(), kWaveHeaderBytes + 10);
    // A PDM port's image holds the converted samples, signed 16-bit, whatever its word length.
    ASSERT_TRUE(VoSoundWire::BuildWavImage(&image, std::vector<uint32_t>(24, 0xFFFFFF), positionsFor(24), 24, 48000,
                                           4800, {0}, 1, false));
    EXPECT_EQ(u16(image, 34), 16);
    // The remaining 76 bits do not fill a sixth output and leave no sample behind.
    ASSERT_EQ(image.Size(), kWaveHeaderBytes + 2 * 5) << "576 bits at R = 100: five outputs";
    // Byte 8 of the data is the fifth sample, where the all-ones line has reached the positive
    // limit.
    EXPECT_EQ(int16_t(u16(image, kWaveHeaderBytes + 8)), 32767);
}

TEST(SoundWireWav, PlayLengths)
{
    // The length counts samples over all channels and uses a period cut to whole microseconds:
    // 1000000 / 48000 is 20 us, so 3 s give 150000 per channel and 300000 for two. Choice 2 stands
    // for 5 s. At 44100 Hz the period is 22 us.
    EXPECT_EQ(VoSoundWire::PlayLengthSamples(1, 48000, 2), 300000u);
    EXPECT_EQ(VoSoundWire::PlayLengthSamples(2, 48000, 2), 500000u);
    EXPECT_EQ(VoSoundWire::PlayLengthSamples(1, 44100, 1), 3000000u / 22);
    // SIZE_MAX means no cut. It is returned for a choice without a length, and where the period
    // could not be divided by: a rate of 0, or 2 MHz, whose period is cut to 0 us.
    EXPECT_EQ(VoSoundWire::PlayLengthSamples(0, 48000, 2), SIZE_MAX);
    EXPECT_EQ(VoSoundWire::PlayLengthSamples(7, 48000, 2), SIZE_MAX);
    EXPECT_EQ(VoSoundWire::PlayLengthSamples(1, 0, 2), SIZE_MAX);
    EXPECT_EQ(VoSoundWire::PlayLengthSamples(1, 2000000, 2), SIZE_MAX) << "a period below 1 us";
    // The cut comes before the image.
    WaveImage image;
    ASSERT_TRUE(VoSoundWire::BuildWavImage(&image, std::vector<uint32_t>(20, 7), positionsFor(20), 16, 1, 0, {0, 1}, 0,
                                           false, VoSoundWire::PlayLengthSamples(1, 1, 2)));
    // At 1 Hz, 3 s are three samples per channel, so six of the 20 words remain, two bytes each.
    EXPECT_EQ(image.Size(), kWaveHeaderBytes + 6 * 2);
}

namespace {

// An entry close to the limits the reader enforces: device 11, port 14 and offset 255 are the last
// accepted values. The positions outnumber the values by one, and one position needs more than 32
// bits, so pairing and 64-bit parsing are exercised too.
DataPortState sampleEntry()
{
    DataPortState e;
    e.bank = 1;
    e.device = 11;
    e.port = 14;
    e.wordLength = 24;
    e.sampleRate = 48000;
    e.sampleInterval = 272;
    e.offset1 = 3;
    e.offset2 = 255;
    e.hStart = 2;
    e.hStop = 15;
    e.blockPacking = 1;
    e.flowMode = 3;
    e.audioFormat = 1;
    e.channels = {0, 3, 7};
    e.values = {0xFFFFFF, 0x80000000u, 0, 0x7FFFFFFF};
    e.positions = {10, 10, 10, 9000000000LL, 11};
    return e;
}

} // namespace

TEST(SoundWirePortFile, RoundTrip)
{
    const DataPortState e = sampleEntry();
    const std::string text = FormatPortFile(e);
    PortFile f;
    ASSERT_TRUE(ParsePortFile(text.data(), text.size(), &f));
    EXPECT_EQ(f.header.bank, 1u);
    EXPECT_EQ(f.header.device, 11u);
    EXPECT_EQ(f.header.port, 14u);
    EXPECT_EQ(f.header.bitCount, 24u);
    EXPECT_EQ(f.header.sampleInterval, 272u);
    EXPECT_EQ(f.header.channels, (std::vector<int>{0, 3, 7}));
    EXPECT_EQ(f.header.audioFormat, 1u);
    // Values are written as signed decimals and come back as the same 32-bit patterns: 0x80000000
    // goes out as -2147483648.
    EXPECT_EQ(f.values, e.values);
    EXPECT_EQ(f.positions, (std::vector<int64_t>{10, 10, 10, 9000000000LL})) << "the smaller count";
    EXPECT_NE(text.find("\n10,-2147483648\n"), std::string::npos);
    // The end marker is nine characters long and must close the text with no newline after it.
    EXPECT_EQ(text.substr(text.size() - 9), "[ENDDATA]");
    // The waveform parameter lines it gives.
    const std::vector<std::string> want = {"[SOUNDWIREDATA]",
                                           "[AUDIOINFO.SAMPLERATE]", "48000",
                                           "[AUDIOINFO.BITCOUNT]", "24",
                                           "[AUDIOINFO.CHCOUNT]", "3",
                                           "[SOUNDWIREINFO.ENABLECH]", "0,3,7,",
                                           "[SOUNDWIREINFO.SAMPLEINTERVAL]", "272",
                                           "[SOUNDWIREINFO.AUDIOFORMAT]", "PDM",
                                           "[SOUNDWIRE.DATA]", "10,16777215"};
    // Only part of the header appears here: bank, device, port and the offsets are left out, and
    // the list stops after the first sample line.
    EXPECT_EQ(f.paramLines, want);
    // The group comes from the file name alone, as bank * 256 + device * 16 + port. The last
    // number and the extension do not affect it, and a name of another form gives -1.
    EXPECT_EQ(PortFileGroup("/x/Soundwire_Bank1_Device11_DP14_3.txt"), 256 + 11 * 16 + 14);
    EXPECT_EQ(PortFileGroup("/x/Temp/Soundwire_Bank0_Device0_DP1_0.tmp"), 1);
    EXPECT_EQ(PortFileGroup("/x/other.txt"), -1);
}

TEST(SoundWirePortFile, EditedFilesAreRefusedWhole)
{
    const std::string good = FormatPortFile(sampleEntry());
    // Edits the first occurrence in a fresh copy, so the cases stay independent. A missing search
    // text is reported by name, because the unedited text would otherwise parse and hide the
    // cause.
    auto replaced = [&](const std::string &from, const std::string &to) {
        std::string t = good;
        const size_t at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? t : t.replace(at, from.size(), to);
    };
    // Each case breaks one rule. The section name is part of the search text where a bare number
    // could match elsewhere. The out-of-range numbers sit just past the limit: 4294967296 is 2^32,
    // one more than 32 bits hold.
    const std::pair<const char *, std::string> cases[] = {
        {"no section start", replaced("[SOUNDWIREDATA]\n", "")},
        {"bank 2", replaced("[SOUNDWIREINFO.BANK]\n1", "[SOUNDWIREINFO.BANK]\n2")},
        {"device 12", replaced("[SOUNDWIREINFO.DEVICE]\n11", "[SOUNDWIREINFO.DEVICE]\n12")},
        {"port 15", replaced("[SOUNDWIREINFO.DP]\n14", "[SOUNDWIREINFO.DP]\n15")},
        {"width 33", replaced("[AUDIOINFO.BITCOUNT]\n24", "[AUDIOINFO.BITCOUNT]\n33")},
        {"rate 0", replaced("[AUDIOINFO.SAMPLERATE]\n48000", "[AUDIOINFO.SAMPLERATE]\n0")},
        {"channel 8", replaced("0,3,7,", "0,3,8,")},
        {"a channel twice", replaced("0,3,7,", "0,3,3,")},
        {"count and list disagree", replaced("[AUDIOINFO.CHCOUNT]\n3", "[AUDIOINFO.CHCOUNT]\n2")},
        {"offset 256", replaced("[SOUNDWIREINFO.OFFSET2]\n255", "[SOUNDWIREINFO.OFFSET2]\n256")},
        {"interval 0", replaced("[SOUNDWIREINFO.SAMPLEINTERVAL]\n272", "[SOUNDWIREINFO.SAMPLEINTERVAL]\n0")},
        {"format", replaced("PDM", "DSD")},
        {"no format", replaced("[SOUNDWIREINFO.AUDIOFORMAT]\nPDM\n", "")},
        {"flow mode 4", replaced("[SOUNDWIREINFO.PORTFLOWMODE]\n3", "[SOUNDWIREINFO.PORTFLOWMODE]\n4")},
        {"sample past 32 bits", replaced("10,16777215", "10,4294967296")},
        {"no comma", replaced("10,16777215", "1016777215")},
        {"a letter", replaced("10,16777215", "10,1677x215")},
        {"a huge number", replaced("10,16777215", "10,99999999999999999999999")},
        {"no data marker", replaced("[SOUNDWIRE.DATA]\n", "")},
        {"a value twice", replaced("[SOUNDWIREINFO.HSTOP]\n15", "[SOUNDWIREINFO.HSTOP]\n15\n[SOUNDWIREINFO.HSTOP]\n1")},
    };
    for (const auto &c : cases) {
        PortFile f;
        EXPECT_FALSE(ParsePortFile(c.second.data(), c.second.size(), &f)) << c.first;
    }
    // Lines before the section start and an empty line ending the data are what a reader meets.
    const std::string extra = "junk\n" + replaced("10,0\n", "10,0\n\n");
    PortFile f;
    ASSERT_TRUE(ParsePortFile(extra.data(), extra.size(), &f));
    // The empty line after the third sample ends the data, so the fourth is not read, and the file
    // is still accepted.
    EXPECT_EQ(f.values.size(), 3u);
    EXPECT_FALSE(ParsePortFile(nullptr, 0, &f));
}
