// The shared SD/MMC pieces on hand-made edge lists: the token search's order of tries (the
// first passing reading wins, references 1, 2, 0), the data-line phase search's attempt values
// and limit, and the bus-clock code at its unit boundaries.
#include "plugins/framework/engines/sdmmc/BusClockCode.h"
#include "plugins/framework/engines/sdmmc/CmdTokenSearch.h"
#include "plugins/framework/engines/sdmmc/DataLinePhaseSearch.h"

#include "common/crc/CrcSdBus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// A token's bits driven on CMD: bit b holds from clock edge b + delay (a sample shift of the line
// against the clock) to the next; the clock rises every `period` samples from `first`, edge 0 the
// one before the start bit.
struct TokenLine {
    std::vector<int64_t> cmd, clock;
};

TokenLine lineOf(const std::vector<uint8_t> &bytes, int64_t period, int64_t delay, int reference = 1)
{
    TokenLine t;
    const int bits = int(bytes.size()) * 8;
    for (int k = 0; k < bits + 4; ++k)
        t.clock.push_back(1000 + k * period);
    bool level = true;
    for (int b = 0; b < bits; ++b) {
        const bool v = (bytes[size_t(b / 8)] >> (7 - b % 8)) & 1;
        if (v != level) {
            // The bit is launched half a period before the edge that samples it.
            t.cmd.push_back(t.clock[size_t(b + reference)] - period / 2 + delay);
            level = v;
        }
    }
    if (!level)
        t.cmd.push_back(t.clock[size_t(bits + reference)] - period / 2 + delay);
    return t;
}

std::vector<uint8_t> command(uint8_t index, uint32_t argument)
{
    std::vector<uint8_t> b = {uint8_t(0x40 | index), uint8_t(argument >> 24), uint8_t(argument >> 16),
                              uint8_t(argument >> 8), uint8_t(argument)};
    b.push_back(CrcSdBus::Crc7EndByte(b.data(), 5));
    return b;
}

sdmmc::CmdTokenMatch search(const TokenLine &t, int bits)
{
    sdmmc::CmdTokenEdges e;
    e.cmdEdges = t.cmd.data();
    e.cmdEdgeCount = int(t.cmd.size());
    e.clockEdges = t.clock.data();
    e.clockEdgeCount = bits + 1;
    e.bits = bits;
    return sdmmc::SearchCmdToken(e);
}

} // namespace

TEST(SdMmcTokenSearch, AttemptOffsetsAlternate)
{
    const int expected[] = {0, -1, 1, -2, 2, -3, 3};
    for (int n = 0; n < 7; ++n)
        EXPECT_EQ(sdmmc::AttemptOffset(n), expected[n]);
    EXPECT_EQ(sdmmc::AttemptOffset(20), 10);
}

TEST(SdMmcTokenSearch, FirstPassingReadingWins)
{
    struct Case {
        int64_t period, delay;
        int reference;
        bool passed;
        int expectReference, expectOffset;
    };
    // Period 8: a bit lasts 8 samples and is sampled 4 after its launch. A delay moves the
    // launch; once the launch falls behind the sampling edge, offset 0 reads the previous bit
    // and a positive offset puts the sample back inside the bit. At period 40 no offset of
    // reference 1 reaches the neighbouring bits, so only another reference edge reads them.
    const Case cases[] = {
        {8, 0, 1, true, 1, 0},
        {8, 3, 1, true, 1, 0},
        {8, 4, 1, true, 1, 0},  // launched on the sampling edge itself: still the new bit
        {8, 5, 1, true, 1, 1},  // one sample behind the edge: +1 after -1 failed
        {8, 7, 1, true, 1, 3},
        {40, 0, 2, true, 2, 0}, // the token one clock later: reference 2
        {40, 0, 0, true, 0, 0}, // one clock earlier: reference 0
    };
    const std::vector<uint8_t> bytes = command(17, 0x1234);
    for (const Case &c : cases) {
        const TokenLine t = lineOf(bytes, c.period, c.delay, c.reference);
        const sdmmc::CmdTokenMatch m = search(t, 48);
        EXPECT_EQ(m.passed, c.passed) << c.delay;
        EXPECT_EQ(m.reference, c.expectReference) << c.delay;
        EXPECT_EQ(m.offset, c.expectOffset) << c.delay;
        EXPECT_EQ(std::memcmp(m.data, bytes.data(), 6), 0);
        if (c.expectOffset != 0) {
            EXPECT_EQ(sdmmc::AttemptOffset(m.attempt), m.offset);
        }
    }
}

TEST(SdMmcTokenSearch, FailingTokenComesBackPlain)
{
    std::vector<uint8_t> bytes = command(8, 0x1AA);
    bytes[5] ^= 0x02; // a wrong CRC7
    const sdmmc::CmdTokenMatch m = search(lineOf(bytes, 8, 0), 48);
    EXPECT_FALSE(m.passed);
    EXPECT_EQ(m.reference, 1);
    EXPECT_EQ(m.offset, 0);
    EXPECT_EQ(std::memcmp(m.data, bytes.data(), 6), 0);
}

TEST(SdMmcTokenSearch, ResponseChecks)
{
    struct Case {
        std::vector<uint8_t> bytes;
        bool passes;
    };
    std::vector<uint8_t> r2(17, 0x00);
    r2[0] = 0x3F;
    for (int i = 1; i < 16; ++i)
        r2[size_t(i)] = uint8_t(i * 7);
    r2[16] = CrcSdBus::Crc7EndByte(r2.data() + 1, 15);
    std::vector<uint8_t> badR2 = r2;
    badR2[3] ^= 1;
    const Case cases[] = {
        {{0x3F, 0x80, 0xFF, 0x80, 0x00, 0xFF}, true},  // R3 without a CRC7
        {{0x3F, 0x80, 0xFF, 0x80, 0x00, 0xFD}, false}, // one of bits 40-47 is 0
        {{0x3F, 0x80, 0xFF, 0x80, 0x00, 0xFE}, false}, // end bit 0
        {r2, true},
        {badR2, false},
        {command(0, 0), true},
        {{0x80, 0, 0, 0, 0, 0x01}, false}, // start bit 1
    };
    for (const Case &c : cases)
        EXPECT_EQ(sdmmc::CmdTokenPasses(c.bytes.data(), int(c.bytes.size()) * 8), c.passes);
}

namespace {

// One data line's block: start bit, `data` bits and their CRC16, a bit per clock; each bit
// changes `lead` samples before the clock edge that samples it (0: on that very edge).
struct LineFixture {
    std::vector<int64_t> edges, clocks;
    sdmmc::DataLineBlock block() const
    {
        sdmmc::DataLineBlock b;
        b.lineEdges = edges.data();
        b.lineEdgeCount = int(edges.size());
        b.sampleOffsets = clocks.data();
        b.sampleCount = int(clocks.size());
        return b;
    }
};

LineFixture lineBlock(const std::vector<uint8_t> &dataBits, int64_t period, int64_t lead, uint16_t crcFlip = 0)
{
    std::vector<uint8_t> bits = {0};
    bits.insert(bits.end(), dataBits.begin(), dataBits.end());
    const uint16_t crc = uint16_t(CrcSdBus::CcittBits(dataBits.data(), dataBits.size()) ^ crcFlip);
    for (int i = 15; i >= 0; --i)
        bits.push_back(uint8_t((crc >> i) & 1));
    bits.push_back(1);
    LineFixture f;
    for (size_t k = 0; k < bits.size() + 20; ++k)
        f.clocks.push_back(int64_t(k + 1) * period);
    bool level = true;
    for (size_t k = 0; k < bits.size(); ++k)
        if ((bits[k] != 0) != level) {
            level = bits[k] != 0;
            f.edges.push_back(f.clocks[k] - lead);
        }
    // Offsets count from the start bit's edge.
    const int64_t origin = f.edges.front();
    for (int64_t &e : f.edges)
        e -= origin;
    for (int64_t &c : f.clocks)
        c -= origin;
    return f;
}

} // namespace

TEST(SdMmcPhaseSearch, AttemptPlacement)
{
    struct Case {
        int v, step, alignment;
        int64_t shift;
    };
    const Case cases[] = {
        {0, 20, 1, 0}, {-1, 20, 1, 1}, {5, 20, 1, 5}, {20, 20, 0, 0}, {25, 20, 0, 5},
        {40, 20, 2, 0}, {59, 20, 2, 19}, {60, 20, 1, 0}, {-25, 20, 1, 5}, {3, 0, 1, 0},
    };
    for (const Case &c : cases) {
        int a;
        int64_t s;
        sdmmc::AttemptPlacement(c.v, c.step, &a, &s);
        EXPECT_EQ(a, c.alignment) << c.v;
        EXPECT_EQ(s, c.shift) << c.v;
    }
}

TEST(SdMmcPhaseSearch, LateLineNeedsTheSearch)
{
    std::vector<uint8_t> data;
    for (int i = 0; i < 64; ++i)
        data.push_back(uint8_t((i * 5 + i / 3) & 1));
    struct Case {
        int64_t lead;
        int step;
        bool search, passed;
        int delay;
    };
    const Case cases[] = {
        {10, 20, false, true, 0},
        {10, 20, true, true, 0},
        {0, 20, false, true, 0},   // changes on its own sampling edge: still read as itself
        {40, 20, false, false, 0}, // changes on the previous bit's sampling edge
        {40, 20, true, true, -1},
        {40, 10, true, true, -1},
        {40, 0, true, false, 0},   // no step: a single attempt, limit 0
    };
    for (const Case &c : cases) {
        const LineFixture f = lineBlock(data, 40, c.lead);
        sdmmc::DataLineBlock b = f.block();
        b.dataBits = int(data.size());
        const sdmmc::PhaseResult r = sdmmc::SearchLinePhase(b, c.step, c.search);
        EXPECT_EQ(r.passed, c.passed) << c.lead << " " << c.step;
        EXPECT_EQ(r.delay, c.delay) << c.lead << " " << c.step;
    }
}

TEST(SdMmcPhaseSearch, FailureKeepsTheLimit)
{
    const std::vector<uint8_t> data(32, 1);
    const LineFixture f = lineBlock(data, 40, 10, 0x0100);
    sdmmc::DataLineBlock b = f.block();
    b.dataBits = 32;
    for (int step : {20, 10}) {
        const sdmmc::PhaseResult r = sdmmc::SearchLinePhase(b, step, true);
        EXPECT_FALSE(r.passed);
        EXPECT_EQ(r.delay, 3 * step);
    }
    const sdmmc::PhaseResult off = sdmmc::SearchLinePhase(b, 20, false);
    EXPECT_FALSE(off.passed);
    EXPECT_EQ(off.delay, 0);
}

TEST(SdMmcBusClock, FrequencyCodeBoundaries)
{
    struct Case {
        double hertz;
        uint32_t code;
        const char *text;
    };
    const Case cases[] = {
        {0, 0, "0Hz"},           {999, 999, "999Hz"},          {1000, 0x401, "1KHz"},
        {400000, 0x400 + 400, "400KHz"}, {999999.9, 0x400 + 999, "999KHz"}, {1000000, 0x801, "1MHz"},
        {52e6, 0x800 + 52, "52MHz"}, {999999999, 0x800 + 999, "999MHz"}, {1e9, 0xC01, "1GHz"},
        {1023e9, 0xC00 + 1023, "1023GHz"}, {1024e9, 0xFFF, "1023GHz"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(sdmmc::EncodeFrequency(c.hertz), c.code) << c.hertz;
        char text[32] = "";
        EXPECT_STREQ(sdmmc::FormatFrequencyCode(c.code, text, sizeof text), c.text);
    }
    char kept[32] = "kept";
    EXPECT_STREQ(sdmmc::FormatFrequencyCode(0x1000, kept, sizeof kept), "kept");
}

TEST(SdMmcBusClock, SearchStepOfRates)
{
    EXPECT_EQ(sdmmc::StepOf2500Picoseconds(8000000000ull), 20);
    EXPECT_EQ(sdmmc::StepOf2500Picoseconds(4000000000ull), 10);
    EXPECT_EQ(sdmmc::StepOf2500Picoseconds(1000000000ull), 2);
    EXPECT_EQ(sdmmc::StepOf2500Picoseconds(100000000ull), 0);
    EXPECT_EQ(sdmmc::StepOf2500Picoseconds(399999999ull), 0);
    EXPECT_EQ(sdmmc::StepOf2500Picoseconds(400000000ull), 1);
    EXPECT_EQ(sdmmc::StepOf2500Picoseconds(400000000000ull), 1000);
    EXPECT_EQ(sdmmc::StepOf2500Picoseconds(UINT64_MAX), sdmmc::kMaxSearchStep); // no wrap-around
}
