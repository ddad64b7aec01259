// The TDM decoder over generated buses in its seven framings: every complete slot's audio word
// against the generator's words (widths, offsets, both edges and start levels, LSB first with
// wider recs), the markers of each framing, surplus and missing bits, the frame-rate estimate
// and the settings that refuse a decode.
#include "plugins/dec_tdm/tests/TdmHostFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace TdmBus;

namespace {

// One row of the framing test. `name` becomes part of the test's name, so googletest needs it
// unique and made of letters, digits and underscores. Where audioBits is below slotBits, the
// expected value is the audio word derived from the slot word, not the slot word itself.
struct FramingCase {
    const char *name;
    int mode, channels, slotBits, audioBits, offset;
    bool rising, startHigh, lsbFirst;
    int extraBits;
};

// The parameter interface is added beside the fixture, which already brings the googletest base
// class.
class TdmFramingTest : public TdmHostFixture, public ::testing::WithParamInterface<FramingCase>
{
};

// Sends six frames and compares pairs of slot number and audio word in bus order. The seed is
// built from mode, channels and slot width, so a row gets the same words on every run; rows equal
// in all three share their words, as both right_c2_s16 rows do with seed 292.
TEST_P(TdmFramingTest, EveryCompleteSlotGivesTheSentAudioWord)
{
    const FramingCase &c = GetParam();
    Signal s;
    s.mode = c.mode;
    s.channels = c.channels;
    s.slotBits = c.slotBits;
    s.offset = c.offset;
    s.rising = c.rising;
    s.startHigh = c.startHigh;
    s.lsbFirst = c.lsbFirst;
    s.extraBits = c.extraBits;
    s.frames = RandomFrames(6, c.channels, c.slotBits, uint32_t(c.mode * 131 + c.channels * 7 + c.slotBits));
    Configure(s, c.audioBits);
    DecodeSignal(s);
    const auto got = CompleteValues();
    std::vector<std::pair<int, uint32_t>> expected;
    for (const auto &frame : s.frames)
        for (int j = 0; j < c.channels; ++j)
            expected.emplace_back(j, TdmAudioOf(frame[size_t(j)], c.slotBits, c.audioBits, c.lsbFirst));
    // The closing zero frames can decode as further complete slots, so just the leading part is
    // compared. This must be an ASSERT: with too few values the iterator below would run past the
    // end.
    ASSERT_GE(got.size(), expected.size());
    using Values = std::vector<std::pair<int, uint32_t>>;
    const Values first(got.begin(), got.begin() + long(expected.size()));
    EXPECT_EQ(first, expected);
}

// Some rows are chosen for their layout. i2s_c3_s24 splits three slots into two and one, so its
// halves last 49 and 25 cycles with the delay bit; slot_c4_s24_a16_offset1 puts the last bit of
// each frame into the first cycle of the next.
INSTANTIATE_TEST_SUITE_P(
    Framings, TdmFramingTest,
    ::testing::Values(
        FramingCase{"slot_c2_s16", 0, 2, 16, 16, 0, false, true, false, 0},
        FramingCase{"slot_c4_s24_a16_offset1", 0, 4, 24, 16, 1, false, true, false, 0},
        FramingCase{"slot_c8_s8_rising_low", 0, 8, 8, 8, 0, true, false, false, 0},
        FramingCase{"slot_c16_s16_offset3", 0, 16, 16, 16, 3, false, true, false, 0},
        FramingCase{"slot_c2_s32", 0, 2, 32, 32, 0, true, true, false, 0},
        FramingCase{"slot_c2_s20_lsb_a12", 0, 2, 20, 12, 0, false, true, true, 0},
        FramingCase{"left_c2_s16_offset1", 1, 2, 16, 16, 1, false, true, false, 0},
        FramingCase{"left_c4_s16", 1, 4, 16, 16, 0, true, false, false, 0},
        FramingCase{"left_c3_s16_extra3", 1, 3, 16, 16, 0, false, true, false, 3},
        FramingCase{"right_c2_s16", 2, 2, 16, 16, 0, false, true, false, 0},
        FramingCase{"right_c2_s16_extra3_offset2", 2, 2, 16, 16, 2, true, true, false, 3},
        FramingCase{"middle_c4_s16", 3, 4, 16, 16, 0, false, true, false, 0},
        FramingCase{"middle_c2_s32_low", 3, 2, 32, 24, 0, true, false, false, 0},
        FramingCase{"i2s_c2_s16_low", 4, 2, 16, 16, 0, false, false, false, 0},
        FramingCase{"i2s_c3_s24", 4, 3, 24, 24, 0, true, true, false, 0},
        FramingCase{"i2sleft_c2_s16_low", 5, 2, 16, 16, 0, false, false, false, 0},
        FramingCase{"i2sleft_c4_s16_offset2", 5, 4, 16, 16, 2, false, true, false, 0},
        FramingCase{"i2sright_c2_s16_extra4", 6, 2, 16, 16, 0, true, true, false, 4},
        FramingCase{"i2sright_c2_s8_lsb", 6, 2, 8, 8, 0, false, true, true, 0}),
    [](const auto &info) { return std::string(info.param.name); });

class TdmDecodeTest : public TdmHostFixture
{
protected:
    // The width and channel count come from the defaults of Signal, so these four frames hold
    // eight 16-bit slots, the number the tests below expect at least.
    Signal twoSlots(int mode, bool startHigh = true)
    {
        Signal s;
        s.mode = mode;
        s.startHigh = startHigh;
        s.frames = RandomFrames(4, 2, 16, 5);
        return s;
    }
    // kindMask is compared as a whole value with the top four header bits, not applied as a mask:
    // 15 counts the records whose header starts with 0xF.
    static int count(const std::vector<TdmSlot> &recs, uint32_t kindMask)
    {
        int n = 0;
        for (const TdmSlot &s : recs)
            n += (s.header >> 28) == kindMask;
        return n;
    }
};

// Mode 5 has no delay bit and the signal has no extra bits, so no bit falls outside a slot and the
// opening record is the sole one of kind 15. The closing frames may raise the value count above
// the eight that were sent.
TEST_F(TdmDecodeTest, I2sLeftAlignedFramesGiveTwoDataRecordsAndNoMarkers)
{
    Signal s = twoSlots(5, false);
    Configure(s);
    DecodeSignal(s);
    const auto recs = Slots();
    ASSERT_FALSE(recs.empty());
    EXPECT_EQ(recs.front().header, 0xF0000000u) << "the range start marker";
    EXPECT_EQ(count(recs, 15), 1) << "only the range start (the end marker is not published)";
    EXPECT_EQ(CompleteValues().size() >= 8, true);
}

// In mode 4 each half opens with one cycle that belongs to no slot. The decoder must report that
// bit in a marker of its own and still return the slot words unshifted.
TEST_F(TdmDecodeTest, I2sStandardHalvesStartWithAMarkerOfTheDroppedBit)
{
    Signal s = twoSlots(4, false);
    Configure(s);
    DecodeSignal(s);
    const auto recs = Slots();
    // Every half: a marker (S, one value) before its slot.
    int markers = 0;
    // Starts behind the range start record and stops one early so that recs[i + 1] exists.
    for (size_t i = 1; i + 1 < recs.size(); ++i)
        if (recs[i].header == (0xF0000000u | 16)) {
            ++markers;
            EXPECT_EQ(recs[i + 1].Kind(), 0);
            EXPECT_EQ(recs[i].values.size(), 1u);
        }
    // Four frames of two halves give eight markers; the closing frames can add more.
    EXPECT_GE(markers, 8);
    const auto values = CompleteValues();
    ASSERT_GE(values.size(), 8u);
    // Values arrive frame by frame, so slot j of frame f sits at index 2 * f + j.
    for (size_t f = 0; f < 4; ++f)
        for (int j = 0; j < 2; ++j)
            EXPECT_EQ(values[2 * f + size_t(j)].second, s.frames[f][size_t(j)]);
}

// The two words are mirror images: LSB first, 1 is sent as a one and seven zeros, 0x80 as seven
// zeros and a one. A decoder reading MSB first would return them swapped, so the test tells the
// two orders apart.
TEST_F(TdmDecodeTest, LsbFirstEightBitsOneThenZerosIsOne)
{
    Signal s;
    s.mode = 0;
    s.slotBits = 8;
    s.lsbFirst = true;
    s.frames = {{1, 0x80}, {1, 0x80}};
    Configure(s);
    DecodeSignal(s);
    const auto v = CompleteValues();
    ASSERT_GE(v.size(), 4u);
    EXPECT_EQ(v[0].second, 1u);
    EXPECT_EQ(v[1].second, 0x80u);
}

// Each frame has 35 cycles, of which two 16-bit slots fill 32. Left-aligned, the surplus bits
// follow the last slot; right-aligned, they precede the first, so the same signal is decoded twice
// with the marker expected in different places.
TEST_F(TdmDecodeTest, OneBitFrameWithThreeSurplusBitsEndsInAnOverflowMarker)
{
    Signal s;
    s.mode = 1;
    s.extraBits = 3;
    s.frames = RandomFrames(3, 2, 16, 9);
    Configure(s);
    DecodeSignal(s);
    const auto recs = Slots();
    int overflow = 0;
    // The mask leaves out header bits 8 to 15, so a marker matches whatever they hold.
    for (size_t i = 0; i < recs.size(); ++i)
        if ((recs[i].header & 0xFFFF00FFu) == (0xF0010000u | 16)) {
            ++overflow;
            // Guards the access to recs[i - 1] below, and requires more than the opening record
            // ahead of the marker.
            ASSERT_GE(i, 2u);
            EXPECT_EQ(recs[i - 1].Slot(), 1);
            EXPECT_EQ(recs[i].values.size(), 1u);
        }
    EXPECT_GE(overflow, 3);

    // Right-aligned, the three bits come first and are skipped with a marker.
    s.mode = 2;
    // The decoder's settings must follow the changed mode before the second run, or it would read
    // the new bus with the old framing.
    Configure(s);
    DecodeSignal(s);
    int skipped = 0;
    for (const TdmSlot &t : Slots())
        skipped += t.header == (0xF0000000u | 16);
    EXPECT_GE(skipped, 3);
    const auto v = CompleteValues();
    ASSERT_GE(v.size(), 6u);
    EXPECT_EQ(v[0].second, s.frames[0][0]);
    // Index 5 is frame 2, slot 1, the last word sent before the closing frames.
    EXPECT_EQ(v[5].second, s.frames[2][1]);
}

// Three of four slots are sent. The absent one must still appear as a record, so the frame keeps
// four, but every slot record of the frame carries the incomplete flag, including the three whose
// bits did arrive.
TEST_F(TdmDecodeTest, FrameShortByOneSlotGivesAFillerAndMarksEveryHeader)
{
    Signal s;
    s.mode = 1;
    s.channels = 4;
    s.missingSlots = 1;
    s.frames = RandomFrames(3, 4, 16, 3);
    Configure(s);
    DecodeSignal(s);
    const auto recs = Slots();
    int fillers = 0, data = 0;
    for (const TdmSlot &t : recs) {
        if (t.Kind() != 0)
            continue;
        EXPECT_TRUE(t.Incomplete()) << std::hex << t.header;
        ++data;
        if (t.Slot() == 3) {
            ++fillers;
            // Header bits 16 to 26 give 1 here, matching the single zero in the filler's values.
            EXPECT_EQ((t.header >> 16) & 0x7FF, 1u);
            EXPECT_EQ(t.values, std::vector<uint32_t>({0}));
        }
    }
    EXPECT_GE(fillers, 3);
    EXPECT_GE(data, 12);
    // missingSlots applies to the closing zero frames too, so they yield no complete slot either.
    EXPECT_TRUE(CompleteValues().empty());
}

// Without closing frames, the bus ends in the two tail cycles: a frame start and one cycle after
// it. That third frame cannot fill a 16-bit slot, so its bits must end up in exactly one record of
// kind 1.
TEST_F(TdmDecodeTest, TrailingBitsAtTheCaptureEndGiveATrailingRecord)
{
    Signal s;
    s.mode = 3;
    s.frames = RandomFrames(2, 2, 16, 4);
    s.closers = 0;
    Configure(s);
    DecodeSignal(s);
    int trailing = 0;
    for (const TdmSlot &t : Slots())
        trailing += t.header == (0x10000000u | 16);
    EXPECT_EQ(trailing, 1);
}

// A capture that ends inside the last frame of a one-bit framing: the slots its bits fill are
// decoded (their frame marked incomplete when it is short), and only the bits that fill no slot
// are the trailing record; a last frame whose slots are all in is whole.
TEST_F(TdmDecodeTest, TheCapturesEndKeepsTheCompleteSlotsOfTheLastFrame)
{
    struct Case {
        const char *name;
        int mode, offset;
        // Follows the generator's placement: the offset for mode 1, offset + 1 for mode 2, and 1
        // for mode 3.
        int lead; // cycles from the frame start to its first data bit
    } const cases[] = {{"left, offset 1", 1, 1, 1}, {"right", 2, 0, 1}, {"right, offset 2", 2, 2, 3}, {"middle", 3, 0, 1}};
    for (const Case &c : cases)
        for (const int extra : {5, 0}) {
            SCOPED_TRACE(testing::Message() << c.name << (extra ? ", 3 slots and 5 bits" : ", 4 whole slots"));
            Signal s;
            s.mode = c.mode;
            s.offset = c.offset;
            s.channels = 4;
            s.closers = 0;
            s.frames = RandomFrames(3, 4, 16, 21);
            // For "left, offset 1" the last frame gets 1 + 48 + 5 = 54 cycles in the short run and
            // 1 + 64 = 65 in the whole one.
            s.lastFrameCycles = c.lead + (extra ? 3 * 16 + extra : 4 * 16);
            Configure(s);
            Generated g;
            DecodeSignal(s, kTdmRate, &g);
            const std::vector<TdmSlot> recs = Slots();
            std::vector<std::pair<int, uint32_t>> whole;
            // Stops before the last frame, whose slots count as complete just in the run without
            // leftover bits.
            for (size_t f = 0; f + 1 < s.frames.size(); ++f)
                for (int j = 0; j < 4; ++j)
                    whole.emplace_back(j, s.frames[f][size_t(j)]);
            if (!extra)
                for (int j = 0; j < 4; ++j)
                    whole.emplace_back(j, s.frames.back()[size_t(j)]);
            // With no closing frames there are no extra zero slots, so the whole list can be
            // compared, not just its beginning.
            EXPECT_EQ(CompleteValues(), whole);
            // The last frame's records from its first data bit on, markers aside.
            const size_t firstBit = g.latch.size() - size_t(s.lastFrameCycles) + size_t(c.lead);
            std::vector<TdmSlot> tail;
            for (const TdmSlot &t : recs)
                if (t.Kind() != 15 && t.position >= g.latch[firstBit])
                    tail.push_back(t);
            // Either three slots and the trailing record, or four slots.
            ASSERT_EQ(tail.size(), 4u);
            for (int j = 0; j < (extra ? 3 : 4); ++j) {
                EXPECT_EQ(tail[size_t(j)].Kind(), 0) << j;
                EXPECT_EQ(tail[size_t(j)].Slot(), j);
                EXPECT_EQ(tail[size_t(j)].Incomplete(), extra != 0) << j;
                EXPECT_EQ(tail[size_t(j)].values, std::vector<uint32_t>{s.frames.back()[size_t(j)]}) << j;
                // A slot record is placed at the latch of its first bit, 16 cycles after the slot
                // before it.
                EXPECT_EQ(tail[size_t(j)].position, g.latch[firstBit + size_t(16 * j)]);
            }
            if (extra) {
                EXPECT_EQ(tail[3].Kind(), 1);
                // The trailing record is placed at the first of the leftover bits, five latches
                // from the end.
                EXPECT_EQ(tail[3].position, g.latch[g.latch.size() - size_t(extra)]);
            }
        }
}

// With 400 frames, two closing frames and the tail, the clock runs for 12866 cycles while the
// frame signal holds its start level.
TEST_F(TdmDecodeTest, AFrameSignalThatNeverChangesKeepsABoundedFrame)
{
    // One frame start, then 40 frames' worth of bits that never end a frame: the frame keeps its
    // bits, and the capture's end decodes the slots they hold where they begin the frame (left
    // aligned: its first two words) and leaves the rest as trailing bits; right aligned, the
    // slots would be the last bits before a frame start that never comes, and all are trailing.
    for (int mode : {1, 2, 0}) {
        Signal s;
        s.mode = mode;
        s.constantFrame = true;
        s.frames = RandomFrames(400, 2, 16, 8);
        Configure(s);
        DecodeSignal(s);
        const auto recs = Slots();
        ASSERT_FALSE(recs.empty()) << mode;
        using Values = std::vector<std::pair<int, uint32_t>>;
        // Mode 1 is the sole one of the three whose slots can be located from the frame start
        // alone.
        const Values expected = mode == 1 ? Values{{0, s.frames[0][0]}, {1, s.frames[0][1]}} : Values{};
        EXPECT_EQ(CompleteValues(), expected) << mode;
        int trailing = 0;
        for (const TdmSlot &t : recs)
            trailing += t.Kind() == 1;
        // Mode 0 leaves no trailing record either, while modes 1 and 2 gather their unused bits in
        // exactly one.
        EXPECT_EQ(trailing, mode == 0 ? 0 : 1) << mode;
    }
}

// `rate` is the frame rate the report is expected to print, which need not be the rate of the bus:
// with `align` set, a 44100 bus is expected to show 44000.
struct RateCase {
    const char *name;
    uint64_t sampleRate;
    int mode;
    bool startHigh, constant, align;
    int32_t rate;
};

class TdmRateTest : public TdmHostFixture, public ::testing::WithParamInterface<RateCase>
{
};

// The rate shows in the report's first line.
TEST_P(TdmRateTest, FrameRateEstimate)
{
    const RateCase &c = GetParam();
    Signal s;
    s.mode = c.mode;
    s.startHigh = c.startHigh;
    s.constantFrame = c.constant;
    // Two 16-bit slots at 4 samples a clock make a frame of 128 samples, so 6144000 samples a
    // second are 48000 frames a second and 5644800 are 44100.
    s.frames = RandomFrames(14, 2, 16, 1);
    // Bit 30 switches the rate alignment on. The audio width is passed as 0, yet the report must
    // name 16 bits.
    Configure(s, 0, c.align ? 1u << 30 : 0);
    DecodeSignal(s, c.sampleRate);
    const QByteArray report = host.Report();
    char khz[64];
    // Two decimals are printed, so 44100 is looked for as 44.10 and 44000 as 44.00.
    std::snprintf(khz, sizeof khz, "Sample Rate: %3.2f KHz - Slot 16 bit - Audio 16 bit ", c.rate / 1000.0);
    EXPECT_TRUE(report.contains(khz)) << khz << "\n" << report.left(600).toStdString();
}

// A frame is 64 clocks of 4 samples, 256 samples.
INSTANTIATE_TEST_SUITE_P(
    Rates, TdmRateTest,
    ::testing::Values(RateCase{"exact48000", 6144000, 0, true, false, true, 48000},
                      RateCase{"exact48000_unaligned", 6144000, 1, true, false, false, 48000},
                      RateCase{"r44100_counts_44000", 5644800, 0, true, false, true, 44000},
                      RateCase{"r44100_unaligned", 5644800, 0, true, false, false, 44100},
                      RateCase{"constant_high", 6144000, 0, true, true, true, 48000},
                      RateCase{"constant_low", 6144000, 0, false, true, false, 24000},
                      RateCase{"low_start_96000", 12288000, 5, false, false, true, 96000}),
    [](const auto &info) { return std::string(info.param.name); });

// The same signal is used for all three decodes, so the last one, which succeeds, shows that the
// refusals come from the sample rate and the channel limit and not from the bus.
TEST_F(TdmDecodeTest, NoSampleRateOrAChannelPastTheCaptureRefusesTheDecode)
{
    Signal s = twoSlots(0);
    Configure(s);
    EXPECT_TRUE(DecodeSignal(s, 0).empty());
    // Data is on channel 2, the third channel, so a limit of two channels leaves it out.
    host.Cfg().dwMaxCh = 2;
    EXPECT_TRUE(DecodeSignal(s).empty());
    // Zero does not act as a limit of no channels: the decode goes ahead.
    host.Cfg().dwMaxCh = 0;
    EXPECT_FALSE(DecodeSignal(s).empty());
}

TEST_F(TdmDecodeTest, UnsetBlockTakesTheDefaultsAndWidthsOutsideTheRangeAreSixteen)
{
    Signal s = twoSlots(0);
    host.Cfg().wDecoderFlags = 0;
    // With no decoder flag set, this value must be replaced and not read as settings.
    host.Cfg().dwSettings[0] = 0x12345678;
    DecodeSignal(s);
    // 4112 is 0x1010: a slot width of 16 in the low byte, mode 0 in bits 8 to 11, and 1 in bits 12
    // to 15 for two channels. That matches the bus, so the decode also gives its eight slots.
    EXPECT_EQ(host.Cfg().dwSettings[0], 4112u);
    EXPECT_EQ(host.Cfg().dwSettings[1], 0x10000000u);
    EXPECT_EQ(host.Cfg().dwSettings[2], 0x10000000u);
    EXPECT_GE(CompleteValues().size(), 8u);
    // S 0 and A 40 are taken as 16.
    Configure(s);
    // Clears just the slot width and keeps the mode and channel count that Configure stored.
    host.Cfg().dwSettings[0] &= ~0xFFu;
    host.Cfg().dwSettings[1] = 40u << 24;
    DecodeSignal(s);
    const auto v = CompleteValues();
    ASSERT_GE(v.size(), 8u);
    // The full 16-bit word comes back, which needs both widths to be taken as 16.
    EXPECT_EQ(v[0].second, s.frames[0][0]);
}

} // namespace
