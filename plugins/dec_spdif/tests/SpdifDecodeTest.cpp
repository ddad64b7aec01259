// Generated IEC 60958 streams decoded by the plug-in: every record against what the generator
// put on the line, the unit interval from a set or measured bit rate and its limits, the
// renumbered first block, one and two channels, word lengths, bit orders, parity, a cut last
// subframe, the labels, the exports' fixed answers and the played image, read back by libsndfile.
#include "plugins/dec_spdif/tests/SpdifHostFixture.h"
#include "plugins/framework/audio/tests/WaveRead.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

using namespace SpdifStream;

namespace {

// Makes n repeatable pseudo-random samples of the given width. The same seed gives the same list,
// so a failure can be reproduced. The width must stay below 32 for the shifts to be defined.
std::vector<int32_t> samples(int n, int bits, uint32_t seed)
{
    std::vector<int32_t> s;
    uint32_t x = seed;
    const uint32_t mask = (1u << bits) - 1;
    for (int i = 0; i < n; ++i) {
        x = x * 1664525u + 1013904223u;
        // Folds the higher bits of the generator's state into the lower ones before the mask cuts
        // the value to the sample width.
        const uint32_t v = (x ^ (x >> 15)) & mask;
        // Reads the value as two's complement: with 16 bits, 0x8000 becomes -32768 and 0xFFFF
        // becomes -1, while 0x7FFF stays 32767.
        s.push_back((v >> (bits - 1)) ? int32_t(v) - int32_t(1u << bits) : int32_t(v));
    }
    return s;
}

// The nine records of each subframe the generator wrote whole, with the frame numbers given.
std::vector<Record> expectedRecords(const Signal &signal, const Generated &g, const std::vector<uint32_t> &frames,
                                    int bits, int parityMode)
{
    std::vector<Record> r;
    // The start marker, kind 7 at position 0. The end marker is not part of this list, so the
    // tests count one record more than it holds.
    r.emplace_back(7, 0);
    // Runs over the times and not over the subframes, so a subframe without times is not expected.
    for (size_t k = 0; k < g.times.size(); ++k) {
        const Subframe &s = signal.subframes[k];
        const SubframeTimes &t = g.times[k];
        // The field always has 20 bits on the line. A 16-bit word is its upper part, so 0xFFFF0 is
        // recorded as 0xFFFF; for 20 and 24 bits the field is kept whole, and the auxiliary bits
        // stay in their own record.
        const uint32_t value = bits == 16 ? s.field >> 4 : s.field;
        int ones = __builtin_popcount(s.aux) + __builtin_popcount(s.field) + s.v + s.u + s.c;
        // The right parity bit makes the number of ones even, and badParity inverts it. A field of
        // 7 has three ones, so the bit is 1 and the total 4; inverted, it is 0 and the total stays
        // 3.
        const int p = (ones & 1) ^ (s.badParity ? 1 : 0);
        ones += p;
        // A negative mode expects no error at all, 0 checks for even parity and a positive mode
        // for odd parity.
        const int error = parityMode < 0 ? 0 : parityMode == 0 ? (ones & 1) : !(ones & 1);
        // Most records hold their kind in the low half and their value in the high half. The frame
        // number and the audio value need more room, so each is a full 32-bit record that follows
        // its preamble or its marker 2 and shares its position.
        r.emplace_back(uint32_t(s.preamble) << 16, t.preamble);
        r.emplace_back(frames[k], t.preamble);
        r.emplace_back(s.aux << 16 | 1, t.aux);
        r.emplace_back(2, t.audio);
        r.emplace_back(value, t.audio);
        r.emplace_back(uint32_t(s.v) << 16 | 3, t.v);
        r.emplace_back(uint32_t(s.u) << 16 | 4, t.u);
        r.emplace_back(uint32_t(s.c) << 16 | 5, t.c);
        // The parity record's value holds the bit itself in bit 0 and the error in bit 1.
        r.emplace_back(uint32_t(error << 1 | p) << 16 | 6, t.p);
    }
    return r;
}

// The frame numbers the decoder gives: counted from each B, the part before the first B
// counted down from frames - 1; unknown throughout without a B.
std::vector<uint32_t> frameNumbers(const std::vector<Subframe> &s, int framesPerBlock)
{
    std::vector<uint32_t> f(s.size(), 0xFFFFFFFFu);
    // A counter of -1 means that no B has been seen yet; stored as unsigned it is 0xFFFFFFFF, the
    // number for an unknown frame.
    int32_t counter = -1;
    size_t firstB = s.size();
    for (size_t k = 0; k < s.size(); ++k) {
        if (s[k].preamble == 0) {
            counter = 0;
            firstB = std::min(firstB, k);
        } else if (s[k].preamble == 1 && counter != -1) {
            // An M starts the next frame. A W is the second half of its frame and keeps the number
            // of the M or B before it.
            ++counter;
        }
        f[k] = uint32_t(counter);
    }
    // Without a B there is nothing to count back from, and each entry is still unknown.
    if (firstB == s.size())
        return f;
    // Goes backwards from the subframe before the first B. The number drops after an M and not
    // after a W, so both halves of a frame share it: for M, W, B with 192 frames a block, the W
    // and then the M get 191. Below 0 it starts again at the top.
    int32_t n = framesPerBlock - 1;
    for (size_t j = firstB; j-- > 0;) {
        f[j] = uint32_t(n);
        if (s[j].preamble != 2 && --n < 0)
            n = framesPerBlock - 1;
    }
    return f;
}

// One generated stream. The sample width and the length index are separate fields so that index 3
// can be checked to behave as 16 bits.
struct StreamCase {
    const char *name;
    int bits;
    int lengthIndex;
    uint32_t frameRate;
    bool stereo;
    int firstFrame;
};

class SpdifStreamTest : public SpdifHostFixture, public ::testing::WithParamInterface<StreamCase>
{
};

// Compares the complete record list, positions included, and then the header of the played image.
// The streams have random audio, patterned user and status bits, and one validity bit set.
TEST_P(SpdifStreamTest, EveryRecordIsWhatTheGeneratorPutOnTheLine)
{
    const StreamCase &c = GetParam();
    const std::vector<int32_t> a = samples(220, c.bits, uint32_t(c.bits * 7 + c.firstFrame));
    const std::vector<int32_t> b = samples(220, c.bits, uint32_t(c.bits * 13 + 5));
    Signal signal;
    signal.subframes = Frames(a, b, c.bits, c.stereo, c.firstFrame, 192, 0x0123456789ABCDEFull, 0xF0F0F0F0F0F0F0FFull);
    signal.subframes[5].v = 1;
    signal.lead = 4;
    const Generated g = Generate(signal);
    Configure(c.lengthIndex);
    // A frame lasts 128 unit intervals: two subframes of 32 slots with two intervals each. At
    // eight samples an interval, 48,000 frames a second need 49,152,000 samples a second. The
    // one-channel stream uses the same relation.
    const uint64_t rate = uint64_t(c.frameRate) * 128 * 8;
    const std::vector<Record> got = Decode(g.capture, rate);
    std::vector<Record> expected = expectedRecords(signal, g, frameNumbers(signal.subframes, 192), c.bits, 0);
    // The extra record is the end marker. Its position comes from the host's mark and not from the
    // generator, so it is checked by itself and left out of the comparison.
    ASSERT_EQ(got.size(), expected.size() + 1);
    EXPECT_EQ(got.back().first, 7u);
    EXPECT_EQ(got.back().second, host.Cfg().i64Marks[0]);
    const std::vector<Record> body(got.begin(), got.end() - 1);
    EXPECT_EQ(body, expected);

    // Playback: the whole stream, the frame rate measured from the line.
    ASSERT_EQ(PlayedCount(), 1);
    const QByteArray image = Played(0);
    const int bytes = c.bits == 16 ? 2 : 3;
    const int channels = c.stereo ? 2 : 1;
    // The header takes 68 bytes and the samples follow it directly, so 440 subframes of 16 bits
    // give 68 + 880 = 948 bytes.
    ASSERT_EQ(image.size(), 68 + int(signal.subframes.size()) * bytes);
    EXPECT_EQ(Le16(image, 22), uint32_t(channels));
    EXPECT_EQ(Le32(image, 24), c.frameRate);
    EXPECT_EQ(Le32(image, 28), c.frameRate * uint32_t(channels * bytes));
    EXPECT_EQ(Le16(image, 32), uint32_t(channels * bytes));
    // This is the container's width and the check below is the valid bits; they differ for 20-bit
    // samples, which are stored in 24.
    EXPECT_EQ(Le16(image, 34), uint32_t(8 * bytes));
    EXPECT_EQ(Le16(image, 38), uint32_t(c.bits));
    EXPECT_EQ(Le32(image, 64), uint32_t(signal.subframes.size()) * uint32_t(bytes));
    // A RIFF size leaves out the first eight bytes of the file: 68 - 8 = 60, plus the data.
    EXPECT_EQ(Le32(image, 4), 60 + Le32(image, 64));
}

// The streams that begin inside a block check the renumbering. Starting at frame 150, 42 frames
// come before the first B, and counting them back from 191 gives 150 for the first one.
INSTANTIATE_TEST_SUITE_P(
    Streams, SpdifStreamTest,
    ::testing::Values(StreamCase{"stereo16at48k", 16, 0, 48000, true, 0}, StreamCase{"stereo20at48k", 20, 1, 48000, true, 0},
                      StreamCase{"stereo24at44k1", 24, 2, 44100, true, 0},
                      StreamCase{"stereo16MidBlock", 16, 0, 48000, true, 150},
                      StreamCase{"mono16MidBlock", 16, 0, 44100, false, 100},
                      StreamCase{"lengthIndex3As16", 16, 3, 48000, true, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SpdifHostFixture, ASetBitRateGivesTheUnitIntervalAndTheFrameRate)
{
    // 2.8224 Mb/s at 100 MS/s: 17 samples a unit interval, 44100 frames a second.
    const std::vector<int32_t> a = samples(40, 16, 3);
    Signal signal;
    signal.subframes = Frames(a, a, 16, true, 0, 192, 0, 0);
    // Two unit intervals a bit make 5,644,800 intervals a second, so the generated interval is
    // about 17.7 samples and its edges fall on uneven sample counts.
    signal.unit = 100000000.0 / 5644800.0;
    signal.lead = 4;
    const Generated g = Generate(signal);
    Configure(0);
    // Clears the measuring flag, without which the bit-rate word set next would not be used.
    host.Cfg().wDecoderFlags &= uint16_t(~0x40);
    host.Cfg().dwSettings[2] = 28224;
    const std::vector<Record> got = Decode(g.capture, 100000000);
    const std::vector<Record> expected = expectedRecords(signal, g, frameNumbers(signal.subframes, 192), 16, 0);
    ASSERT_EQ(got.size(), expected.size() + 1);
    EXPECT_EQ(std::vector<Record>(got.begin(), got.end() - 1), expected);
    ASSERT_EQ(PlayedCount(), 1);
    // The frame rate follows from the set word and not from the pulses: 2,822,400 bit/s over 64
    // bits a frame is 44,100.
    EXPECT_EQ(Le32(Played(0), 24), 44100u);
}

TEST_F(SpdifHostFixture, AMeasuredIntervalOfElevenSamplesAt100MsGives71022Frames)
{
    const std::vector<int32_t> a = samples(30, 16, 9);
    Signal signal;
    signal.subframes = Frames(a, a, 16, true, 0, 192, 0, 0);
    signal.unit = 11;
    signal.lead = 4;
    const Generated g = Generate(signal);
    Configure(0);
    ASSERT_GT(Decode(g.capture, 100000000).size(), 2u);
    ASSERT_EQ(PlayedCount(), 1);
    // 100,000,000 / (11 * 128) is 71022.7, and the fraction is dropped.
    EXPECT_EQ(Le32(Played(0), 24), 71022u);
}

// A bit-rate word and whether the fixed test stream can be read with it.
struct BitRateCase {
    uint32_t word;
    bool decodes; // the stream (2.8224 Mb/s at 100 MS/s) is read
};

class SpdifBitRateWordTest : public SpdifHostFixture, public ::testing::WithParamInterface<BitRateCase>
{
};

// Tells whether a word was replaced by 28224 from the number of records: the stream is sent at
// that rate, so it is read whole just when the word was refused. A word inside the limits is used
// as it stands and doesn't fit the line.
TEST_P(SpdifBitRateWordTest, WordsOutsideTheRangeCountAs28224)
{
    const std::vector<int32_t> a = samples(20, 16, 4);
    Signal signal;
    signal.subframes = Frames(a, a, 16, true, 0, 192, 0, 0);
    signal.unit = 100000000.0 / 5644800.0;
    signal.lead = 4;
    const Generated g = Generate(signal);
    Configure(0);
    host.Cfg().wDecoderFlags &= uint16_t(~0x40);
    host.Cfg().dwSettings[2] = GetParam().word;
    const size_t n = Decode(g.capture, 100000000).size();
    // A complete decode has nine records a subframe and the two markers; 40 subframes give 362.
    if (GetParam().decodes)
        EXPECT_EQ(n, 2 + 9 * signal.subframes.size());
    else
        EXPECT_LT(n, 2 + 9 * signal.subframes.size());
}

// Both limits are themselves accepted, so 3840 and 491520 fail to read the stream, while their
// outer neighbours 3839 and 491521 fall back and read it.
INSTANTIATE_TEST_SUITE_P(Limits, SpdifBitRateWordTest,
                         ::testing::Values(BitRateCase{3839, true}, BitRateCase{3840, false},
                                           BitRateCase{491520, false}, BitRateCase{491521, true},
                                           BitRateCase{0, true}));

// Uses the same capture twice and changes just the sample rate, so the measured interval of four
// samples stays the same and the frame rate alone decides.
TEST_F(SpdifHostFixture, AFrameRateOf783360IsAcceptedAnd783361Refused)
{
    const std::vector<int32_t> a = samples(20, 16, 5);
    Signal signal;
    signal.subframes = Frames(a, a, 16, true, 0, 192, 0, 0);
    signal.unit = 4;
    signal.lead = 2;
    const Generated g = Generate(signal);
    Configure(0);
    EXPECT_GT(Decode(g.capture, 783360ull * 128 * 4).size(), 2u);
    // One more frame a second costs 128 * 4 = 512 samples a second. The refused run leaves no
    // records, not even the markers.
    EXPECT_EQ(Decode(g.capture, 783360ull * 128 * 4 + 512).size(), 0u);
}

// At 90 MS/s an interval would be 90 / 98.304, or about 0.92 of a sample, too short to be seen. No
// start marker is expected either.
TEST_F(SpdifHostFixture, ABitRateBelowOneSamplePerIntervalEndsTheRunWithoutRecords)
{
    const std::vector<int32_t> a = samples(10, 16, 5);
    Signal signal;
    signal.subframes = Frames(a, a, 16, true, 0, 192, 0, 0);
    const Generated g = Generate(signal);
    Configure(0);
    host.Cfg().wDecoderFlags &= uint16_t(~0x40);
    host.Cfg().dwSettings[2] = 491520; // 49.152 Mb/s needs 98.304 MS/s at least
    EXPECT_EQ(Decode(g.capture, 90000000).size(), 0u);
}

// The subframes keep the generator's default preamble, so neither a B nor a W appears on the line.
TEST_F(SpdifHostFixture, NoBPreambleLeavesEveryFrameUnknownAndMonoStaysOneChannel)
{
    std::vector<Subframe> s(12);
    for (size_t k = 0; k < s.size(); ++k)
        s[k].field = uint32_t(k) << 4;
    Signal signal;
    signal.subframes = s;
    signal.lead = 4;
    const Generated g = Generate(signal);
    Configure(0);
    const std::vector<Record> got = Decode(g.capture);
    ASSERT_EQ(got.size(), 2 + 9 * s.size());
    // Index 0 is the start marker and each subframe takes nine records, the second of which is its
    // frame number.
    for (size_t k = 0; k < s.size(); ++k)
        EXPECT_EQ(got[1 + 9 * k + 1].first, 0xFFFFFFFFu) << k;
    ASSERT_EQ(PlayedCount(), 1);
    EXPECT_EQ(Le16(Played(0), 22), 1u);
}

// One W is enough, however late it comes: here it is the fifth of six subframes, and the image is
// still marked as having two channels.
TEST_F(SpdifHostFixture, TheFirstWSwitchesTheRunToTwoChannels)
{
    std::vector<Subframe> s(6);
    s[0].preamble = 0;
    s[4].preamble = 2;
    Signal signal;
    signal.subframes = s;
    signal.lead = 4;
    Configure(0);
    ASSERT_EQ(Decode(Generate(signal).capture).size(), 2 + 9 * s.size());
    ASSERT_EQ(PlayedCount(), 1);
    EXPECT_EQ(Le16(Played(0), 22), 2u);
}

// The auxiliary and audio bits as sent, the extra option bits for the order, and the two record
// values expected from them.
struct ValueCase {
    const char *name;
    int lengthIndex;
    uint16_t extra;
    uint32_t aux, field; // as sent
    uint32_t auxRecord, valueRecord;
};

class SpdifValueTest : public SpdifHostFixture, public ::testing::WithParamInterface<ValueCase>
{
};

// The second subframe carries the tested values; the ones around it show that the stream as a
// whole was read.
TEST_P(SpdifValueTest, FieldsAreScaledAndReadInTheirBitOrder)
{
    const ValueCase &c = GetParam();
    std::vector<Subframe> s(3);
    s[0].preamble = 0;
    s[1].preamble = 2;
    s[1].aux = c.aux;
    s[1].field = c.field;
    Signal signal;
    signal.subframes = s;
    signal.lead = 4;
    Configure(c.lengthIndex, c.extra);
    const std::vector<Record> got = Decode(Generate(signal).capture);
    ASSERT_EQ(got.size(), 2 + 9 * s.size());
    // After the start marker and the nine records of the first subframe, the auxiliary record is
    // the third of the second subframe, and the audio value is the fifth.
    EXPECT_EQ(got[1 + 9 + 2].first, c.auxRecord << 16 | 1);
    EXPECT_EQ(got[1 + 9 + 4].first, c.valueRecord);
}

// MSB first mirrors a field within its own width: in the 20 audio bits 0x00001 becomes 0x80000, in
// the four auxiliary bits 0x1 becomes 0x8. The 24-bit case shows that the two fields are recorded
// apart and not joined.
INSTANTIATE_TEST_SUITE_P(
    Fields, SpdifValueTest,
    ::testing::Values(ValueCase{"sixteenOfFFFF0", 0, 0, 0, 0xFFFF0, 0, 0xFFFF},
                      ValueCase{"twentyFourFFFF05", 2, 0, 0x5, 0xFFFF0, 0x5, 0xFFFF0},
                      ValueCase{"audioMsbFirst", 1, 0x10, 0, 0x00001, 0, 0x80000},
                      ValueCase{"auxMsbFirst", 1, 0x08, 0x1, 0, 0x8, 0},
                      ValueCase{"lsbFirst", 1, 0, 0x1, 0x12345, 0x1, 0x12345}),
    [](const auto &info) { return std::string(info.param.name); });

struct ParityCase {
    const char *name;
    uint16_t extra;
    bool bad;
    uint32_t record; // the parity record's value
};

class SpdifParityTest : public SpdifHostFixture, public ::testing::WithParamInterface<ParityCase>
{
};

// Sends the same three ones with a right or an inverted parity bit under each mode and checks the
// one record that holds both the bit and the error.
TEST_P(SpdifParityTest, TheParityModeDecidesTheError)
{
    const ParityCase &c = GetParam();
    std::vector<Subframe> s(2);
    s[0].preamble = 0;
    s[0].field = 0x7; // three ones: the parity bit is 1
    s[0].badParity = c.bad;
    Signal signal;
    signal.subframes = s;
    signal.lead = 4;
    Configure(0, c.extra);
    const std::vector<Record> got = Decode(Generate(signal).capture);
    ASSERT_EQ(got.size(), 2 + 9 * s.size());
    // The start marker is record 0, so the ninth record of the first subframe, its parity, is
    // record 9.
    EXPECT_EQ(got[9].first, c.record << 16 | 6);
}

// The value is the error times two plus the parity bit. A right bit of 1 gives 1 under even parity
// and 3 under odd parity, where the even total is an error. An inverted bit of 0 gives 2 under
// even parity, and 0 under odd parity or without a check.
INSTANTIATE_TEST_SUITE_P(Modes, SpdifParityTest,
                         ::testing::Values(ParityCase{"evenGood", 0, false, 1}, ParityCase{"evenBad", 0, true, 2},
                                           ParityCase{"oddOfEven", 0x20, false, 3}, ParityCase{"oddOfOdd", 0x20, true, 0},
                                           ParityCase{"noneBad", 0x80, true, 0}),
                         [](const auto &info) { return std::string(info.param.name); });

// The capture ends inside the fifth subframe. Its records up to the failed audio read are kept,
// but the sample is not played.
TEST_F(SpdifHostFixture, ACutLastSubframeKeepsItsRecordsAndPlaysTheOnesBefore)
{
    std::vector<Subframe> s(5);
    s[0].preamble = 0;
    s[1].preamble = 2;
    s[2].preamble = 1;
    s[3].preamble = 2;
    s[4].preamble = 1;
    Signal signal;
    signal.subframes = s;
    signal.lead = 4;
    signal.cutSlots = 14; // inside the audio field
    signal.tail = 0;
    Configure(0);
    const std::vector<Record> got = Decode(Generate(signal).capture);
    // Four whole subframes, the fifth's preamble, frame number, aux and audio marker and value.
    ASSERT_EQ(got.size(), 1 + 9 * 4 + 5 + 1);
    EXPECT_EQ(got[1 + 36 + 4].first, 0u); // the failed read's value
    ASSERT_EQ(PlayedCount(), 1);
    // Four samples of two bytes each; the cut subframe would have made it ten bytes.
    EXPECT_EQ(Le32(Played(0), 64), 4u * 2);
}

// A stopped run ends without its end marker, so one raw record is left, and playback doesn't
// start.
TEST_F(SpdifHostFixture, AStopBeforeTheCallKeepsOnlyTheStartMarker)
{
    std::vector<Subframe> s(4);
    Signal signal;
    signal.subframes = s;
    signal.lead = 4;
    Configure(0);
    host.StopAfterSamples(1); // set once the decode has begun
    Run(Generate(signal).capture, kSpdifRate);
    EXPECT_EQ(host.RawCount(), 1);
    EXPECT_EQ(PlayedCount(), 0);
}

// The image has to begin with channel A, or the two channels would be swapped throughout. Each
// sample holds its own subframe number, which shows exactly where the data starts.
TEST_F(SpdifHostFixture, AnImageStartingWithWLeavesItsFirstSampleOutAndPlaybackOffKeepsNone)
{
    std::vector<Subframe> s(2000);
    for (size_t k = 0; k < s.size(); ++k) {
        s[k].preamble = k % 2 ? 1 : 2; // W first, then M, W ...
        // The shift puts the number into the upper 16 of the 20 audio bits, the part that a 16-bit
        // word length keeps.
        s[k].field = uint32_t(k & 0xFFFF) << 4;
    }
    Signal signal;
    signal.subframes = s;
    signal.lead = 4;
    const Generated g = Generate(signal);
    Configure(0);
    Decode(g.capture, kSpdifRate);
    ASSERT_EQ(PlayedCount(), 1);
    const QByteArray image = Played(0);
    // 2000 subframes less the leading W leave 1999 samples of two bytes.
    EXPECT_EQ(Le32(image, 64), 3998u);
    EXPECT_EQ(Le16(image, 68), 1u); // the first channel-A sample
    Configure(0, 0);
    host.Cfg().wDecoderFlags &= uint16_t(~0x100);
    Decode(g.capture, kSpdifRate);
    // The count covers both runs, so it stays at 1 when the second run plays nothing.
    EXPECT_EQ(PlayedCount(), 1);
}

struct SampleBytesCase {
    const char *name;
    int lengthIndex;
    uint32_t aux, field;
    uint8_t bytes[3];
};

// Checks the byte order of the first sample behind the 68-byte header, for the two word lengths
// that share a three-byte container.
class SpdifSampleBytesTest : public SpdifHostFixture, public ::testing::WithParamInterface<SampleBytesCase>
{
};

TEST_P(SpdifSampleBytesTest, SamplesAreStoredLeastSignificantByteFirst)
{
    const SampleBytesCase &c = GetParam();
    std::vector<Subframe> s(2);
    s[0].preamble = 0;
    s[0].aux = c.aux;
    s[0].field = c.field;
    s[1].preamble = 2;
    Signal signal;
    signal.subframes = s;
    signal.lead = 4;
    Configure(c.lengthIndex);
    Decode(Generate(signal).capture);
    ASSERT_EQ(PlayedCount(), 1);
    const QByteArray image = Played(0);
    ASSERT_GE(image.size(), 71);
    // One frame is two channels of three bytes.
    EXPECT_EQ(Le16(image, 32), 6u);
    EXPECT_EQ(Le16(image, 34), 24u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(uint8_t(image[68 + i]), c.bytes[i]) << i;
}

// Twenty bits are moved up by four, so 0x12345 is stored as 0x123450. With 24 bits the auxiliary
// bits fill that gap, and 0x6 makes it 0x123456. The lowest byte comes first in both.
INSTANTIATE_TEST_SUITE_P(Widths, SpdifSampleBytesTest,
                         ::testing::Values(SampleBytesCase{"twenty", 1, 0, 0x12345, {0x50, 0x34, 0x12}},
                                           SampleBytesCase{"twentyFour", 2, 0x6, 0x12345, {0x56, 0x34, 0x12}}),
                         [](const auto &info) { return std::string(info.param.name); });

// The codes to be labelled, whether a label is expected, and its text.
struct LabelCase {
    const char *name;
    std::vector<uint32_t> codes; // one: a single code; more: a group
    bool has;
    const char *text;
};

class SpdifLabelTest : public SpdifHostFixture, public ::testing::WithParamInterface<LabelCase>
{
};

// A single code goes through the host's own label call. A group is passed by hand, because its
// value is the address of a list and not a code.
TEST_P(SpdifLabelTest, LabelsOfCodesAndGroups)
{
    const LabelCase &c = GetParam();
    _PLUGINCFG &cfg = host.Cfg();
    cfg.dwRadix = kRadixAscii; // shown in hexadecimal
    DecodeLabel label;
    if (c.codes.size() == 1) {
        label = host.Label(c.codes[0]);
    } else {
        // The list starts with the number of codes, followed by the codes themselves. It has to
        // outlive the call, which receives its address.
        std::vector<uint32_t> list{uint32_t(c.codes.size())};
        list.insert(list.end(), c.codes.begin(), c.codes.end());
        cfg.dwFlags |= kCfgRecordList;
        // A value no label uses, so the checks on the style below show that the call wrote it,
        // also when there is no label.
        cfg.dwLabelStyle = 99;
        char text[256] = {};
        const int32_t r = host.Bind().DataConv(&cfg, uint64_t(uintptr_t(list.data())), text, sizeof text);
        // Cleared at once, since the flag makes the next value be taken as an address.
        cfg.dwFlags &= ~uint32_t(kCfgRecordList);
        label.has = r != 0;
        label.text = QString::fromLatin1(text);
        label.style = cfg.dwLabelStyle;
    }
    EXPECT_EQ(label.has, c.has);
    if (c.has) {
        EXPECT_EQ(label.text.toStdString(), c.text);
        EXPECT_EQ(label.style, 24u);
    } else {
        EXPECT_EQ(label.style, 0u);
    }
}

// A frame number of 0xFFFFFFFF is left out of the text, and a W never shows one. In the parity
// code the value 3 is bit 1 with an error; without an error a trailing space remains after the
// digit. Marker 2 by itself has no label, because its value is in the record that follows.
INSTANTIATE_TEST_SUITE_P(
    Codes, SpdifLabelTest,
    ::testing::Values(LabelCase{"frameM", {0x00010000, 0}, true, "Frame 0, Preamble:M"},
                      LabelCase{"unknownFrameM", {0x00010000, 0xFFFFFFFF}, true, "Preamble:M"},
                      LabelCase{"alwaysW", {0x00020000, 17}, true, "Preamble:W"},
                      LabelCase{"frame17B", {0x00000000, 17}, true, "Frame 17, Preamble:B"},
                      LabelCase{"data", {2, 0x12345}, true, "Data:12345"},
                      LabelCase{"aux", {0x000A0001}, true, "Aux:A"},
                      LabelCase{"validity", {0x00000003}, true, "Validity:0"},
                      LabelCase{"user", {0x00010004}, true, "User:1"},
                      LabelCase{"status", {0x00010005}, true, "Status:1"},
                      LabelCase{"parityError", {0x00030006}, true, "Parity:1 ERR"},
                      LabelCase{"parityGood", {0x00000006}, true, "Parity:0 "},
                      LabelCase{"markerAlone", {0x00000002}, false, ""},
                      LabelCase{"endMarker", {0x00000007}, false, ""}),
    [](const auto &info) { return std::string(info.param.name); });

// Loads the plug-in without the stream fixture and checks what it answers before a decode:
// defaults, flags, column titles, channel name and quick settings.
TEST(SpdifExports, FixedAnswersAndDefaults)
{
    DecodeHost host;
    ASSERT_TRUE(host.Load(DecodeHost::PluginPath("dec_spdif"))) << host.Error().toStdString();
    _PLUGINCFG &cfg = host.Cfg();
    // Filled beforehand to show what the defaults leave alone: the top colour nibble and the
    // bit-rate word.
    cfg.dwSettings[1] = 0xA0000000u;
    cfg.dwSettings[2] = 12345;
    ASSERT_TRUE(host.DefaultSettings());
    // Configured (0x4), measuring (0x40) and playback (0x100) are on, with the word length index
    // 0. In the framing word, 0xC0 in the upper half is 192 frames a block.
    EXPECT_EQ(cfg.wDecoderFlags, 0x0144);
    EXPECT_EQ(cfg.dwSettings[0], 0x00C00000u);
    EXPECT_EQ(cfg.dwSettings[1], 0xA6543210u);
    EXPECT_EQ(cfg.dwSettings[2], 12345u);
    EXPECT_EQ(cfg.dwInputCount, 1u);
    EXPECT_EQ(cfg.iDlgResult, 1);
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwSize, 176u);
    EXPECT_EQ(host.Flags(), 0x4000001Cu);
    EXPECT_EQ(host.ReportColumns().toStdString(),
              "Clock,Frame,Preamble,Aux Data,Audio Data,Validity bit,User bit,Channel Status,Parity Bit,Error,"
              "Information");
    cfg.iChannelMap[0] = 5;
    EXPECT_EQ(host.ChannelName(0).toStdString(), "5 S/PDIF");
    DECODE_QUICKSET quick{};
    ASSERT_TRUE(host.QuickSet(&quick, false));
    EXPECT_EQ(quick.dwChannels, 1u);
    EXPECT_EQ(quick.dwThreshold, 1600u);
    EXPECT_EQ(quick.u64SampleRate, 0u);
}

} // namespace

namespace {

TEST_F(SpdifHostFixture, AMeasuredIntervalJustBelowFourSamplesIsReadAsItIs)
{
    // 3.95 samples an interval: the pulses are 3 or 4 samples wide, their mean below 4. Cut to
    // 3, every 3-interval pulse would count 4 and no preamble would be found. The frame rate is
    // the interval's.
    const std::vector<int32_t> a = samples(100, 16, 21);
    Signal signal;
    signal.subframes = Frames(a, a, 16, true, 0, 192, 0, 0);
    signal.unit = 3.95;
    signal.lead = 1;
    const Generated g = Generate(signal);
    Configure(0);
    const std::vector<Record> got = Decode(g.capture, 24000000);
    EXPECT_EQ(got.size(), 2 + 9 * signal.subframes.size());
    ASSERT_EQ(PlayedCount(), 1);
    // The expected rate is about 47,468 frames a second. One percent is allowed because the
    // interval is estimated from whole-sample pulse widths.
    EXPECT_NEAR(double(Le32(Played(0), 24)), 24000000.0 / 3.95 / 128, 24000000.0 / 3.95 / 128 / 100);
}

// Under three samples an interval (44.1 kHz audio at 16 MS/s: 2.83) the interval and its third
// are fractions of a sample: with the rate set the line decodes to the subframes sent, and to the
// records the same samples held twice as long (32 MS/s) give at twice their positions. (sigrok-cli's
// lock-in on the first pulse widths takes one-interval pulses of two and of three samples for two
// widths and reads no such line.)
TEST_F(SpdifHostFixture, UnderThreeSamplesAnIntervalDecodesAsTheSamplesHeldTwiceAsLong)
{
    const std::vector<int32_t> a = samples(120, 16, 7), b = samples(120, 16, 8);
    Signal signal;
    signal.subframes = Frames(a, b, 16, true, 150, 192, 0x33, 0x0F);
    signal.unit = 16000000.0 / (44100 * 128);
    signal.lead = 2;
    const Generated g = Generate(signal);
    QByteArray twice;
    // Each byte is one sample of the single line, so writing it twice holds the level for two
    // samples at twice the rate.
    for (const char byte : g.capture.ToRaw(1))
        twice.append(byte).append(byte);
    const Capture doubled = Capture::FromRaw(twice, 1);
    Configure(0);
    host.Cfg().wDecoderFlags &= uint16_t(~0x40);
    host.Cfg().dwSettings[2] = 28224;
    const std::vector<Record> slow = Decode(g.capture, 16000000);
    const std::vector<Record> fast = Decode(doubled, 32000000);
    ASSERT_EQ(slow.size(), 2 + 9 * signal.subframes.size());
    EXPECT_EQ(std::vector<Record>(slow.begin(), slow.end() - 1),
              expectedRecords(signal, g, frameNumbers(signal.subframes, 192), 16, 0));
    ASSERT_EQ(fast.size(), slow.size());
    for (size_t i = 0; i < slow.size(); ++i) {
        // The codes are compared for each record; the positions exclude the last one.
        EXPECT_EQ(slow[i].first, fast[i].first) << i;
        // The end marker stands at each range's end.
        if (i + 1 < slow.size()) {
            EXPECT_EQ(2 * slow[i].second, fast[i].second) << i;
        }
    }
}

// The measured rate under three samples an interval: the line's pulses of one, two and three
// intervals are two or three, five or six and eight or nine samples wide at 44.1 kHz and 16 MS/s,
// and the interval is had from all three. Lines of 100,000 samples (551 subframes at 16 MS/s and
// 44.1 kHz) down to two samples an interval decode to every subframe sent, at the frame rate sent.
struct SlowLineCase {
    const char *name;
    uint64_t rate;
    uint32_t frameRate;
};

class SpdifSlowLineTest : public SpdifHostFixture, public ::testing::WithParamInterface<SlowLineCase>
{
};

// Goes through the whole path with measuring on: interval from the pulses, records, and the frame
// rate in the played image.
TEST_P(SpdifSlowLineTest, TheMeasuredRateReadsEverySubframe)
{
    const SlowLineCase &c = GetParam();
    const double unit = double(c.rate) / (double(c.frameRate) * 128);
    // Fills about 100,000 samples whatever the rate: at 16 MS/s and 44.1 kHz a frame takes 362.8
    // samples, which makes 275 frames.
    const int frames = int(100000 / (unit * 128));
    const std::vector<int32_t> a = samples(frames, 16, 31), b = samples(frames, 16, 32);
    Signal signal;
    signal.subframes = Frames(a, b, 16, true, 100, 192, 0x0F0F0F0F, 0x3C3C);
    // One inverted parity bit, so that the error record is checked at these rates too.
    signal.subframes[77].badParity = true;
    signal.unit = unit;
    signal.lead = 2;
    const Generated g = Generate(signal);
    Configure(0);
    const std::vector<Record> got = Decode(g.capture, c.rate);
    ASSERT_EQ(got.size(), 2 + 9 * signal.subframes.size());
    EXPECT_EQ(std::vector<Record>(got.begin(), got.end() - 1),
              expectedRecords(signal, g, frameNumbers(signal.subframes, 192), 16, 0));
    ASSERT_EQ(PlayedCount(), 1);
    // The tolerance is a thousandth, tighter than for the short line above: 44.1 frames a second
    // at 44.1 kHz.
    EXPECT_NEAR(double(Le32(Played(0), 24)), double(c.frameRate), double(c.frameRate) / 1000);
}

// The last case is the lower end: 12,288,000 / (48,000 * 128) is exactly two samples an interval.
// At 13.5 MS/s it is about 2.2.
INSTANTIATE_TEST_SUITE_P(Rates, SpdifSlowLineTest,
                         ::testing::Values(SlowLineCase{"at16MHz44k1", 16000000, 44100},
                                           SlowLineCase{"at16MHz48k", 16000000, 48000},
                                           SlowLineCase{"at13M5Hz48k", 13500000, 48000},
                                           SlowLineCase{"twoSamplesAt12M288Hz48k", 12288000, 48000}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

namespace {

// A sample width with the length index that selects it.
struct SoundfileCase {
    const char *name;
    int bits, lengthIndex;
};

class SpdifSoundfileTest : public SpdifHostFixture, public ::testing::WithParamInterface<SoundfileCase>
{
};

// Has an independent reader open the image, so a header and data that agree with each other but
// not with the WAVE format would still be noticed.
TEST_P(SpdifSoundfileTest, LibsndfileReadsThePlayedImageAsTheGeneratorsSamples)
{
    const SoundfileCase &c = GetParam();
    const std::vector<int32_t> a = samples(300, c.bits, uint32_t(c.bits));
    const std::vector<int32_t> b = samples(300, c.bits, uint32_t(c.bits + 1));
    Signal signal;
    signal.subframes = Frames(a, b, c.bits, true, 7, 192, 0, 0);
    signal.lead = 4;
    Configure(c.lengthIndex);
    Decode(Generate(signal).capture);
    ASSERT_EQ(PlayedCount(), 1);
    QTemporaryDir dir;
    const QString path = dir.filePath("played.wav");
    {
        // The inner scope closes the file, and so flushes it, before it is read back.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Played(0));
    }
    int width = 0;
    const std::vector<std::vector<int64_t>> frames = WaveRead::Frames(path, "frames", &width);
    ASSERT_EQ(frames.size(), a.size());
    // 20-bit samples sit left-aligned in their 24-bit container.
    const int shift = c.bits == 20 ? 4 : 0;
    // Left alignment multiplies a 20-bit sample by 16. The factor is applied by multiplication
    // because the samples can be negative.
    for (size_t i = 0; i < frames.size(); ++i) {
        ASSERT_EQ(frames[i].size(), 2u);
        EXPECT_EQ(frames[i][0], int64_t(a[i]) * (1 << shift)) << i;
        EXPECT_EQ(frames[i][1], int64_t(b[i]) * (1 << shift)) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, SpdifSoundfileTest,
                         ::testing::Values(SoundfileCase{"sixteen", 16, 0}, SoundfileCase{"twenty", 20, 1},
                                           SoundfileCase{"twentyFour", 24, 2}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
