// Today's output, pinned: generated DDC traffic under a table of rows that takes every road of
// the decoder, the DDC interpreter and the report (whole EDID blocks and extension blocks,
// reads from an offset and current-address reads, the segment pointer both ways, HDCP and SCDC
// registers, addresses that are not DDC's, START-STOP pairs, unacknowledged bytes, glitches
// with the filter on and off, 8-bit addresses, the statistics pass over reads whose bytes
// change), each decoded by the plug-in as the host loads it. The records the host reads and the
// report's bytes are hashed and compared with the digests of the decoder as it was; a change of
// either is a change of behaviour. A row without digests prints them.
#include "plugins/dec_edid/EdidSettings.h"
#include "plugins/dec_edid/tests/EdidHostFixture.h"
#include "testing/decodehost/OutputPins.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

namespace EdidPin {

enum Road : unsigned {
    kGlitches = 1,  // one-sample pulses on both lines while SCL is low
    kChanges = 2,   // a block read again with some bytes changed (for the statistics pass)
    kOthers = 4,    // HDCP, SCDC and other addresses, START-STOP pairs, a NACKed address
    kPartial = 8,   // reads from inside a block and current-address reads
};

struct PinParams {
    uint32_t options; // Ddc::kIgnoreGlitch, Ddc::kEightBit, Ddc::kStatistics
    unsigned roads;
};
using PinRow = PinRowOf<PinParams>;

const PinRow kRows[] = {
    {"blocks", {0, 0}, 1, 0xe5e6e8cda41a4c59ull, 0xe1f110834820d1ceull},
    {"blocks statistics", {Ddc::kStatistics, kChanges}, 2, 0xc6b8923d798c2f8full, 0x5432af71330ec8b4ull},
    {"everything", {0, kChanges | kOthers | kPartial}, 3, 0xf9ce6012dff3737aull, 0x8bdda68815cda0aaull},
    {"everything statistics", {Ddc::kStatistics, kChanges | kOthers | kPartial}, 4, 0x1d9f691ce50d85d6ull, 0xcf5f92a0143f2a28ull},
    {"glitches filtered", {Ddc::kIgnoreGlitch, kGlitches | kPartial}, 5, 0x279be61f941cc172ull, 0x3b6e13513d699631ull},
    {"glitches unfiltered", {0, kGlitches | kOthers}, 6, 0xf3e66775eee98dc1ull, 0xdb3396590e03b41full},
    {"eight-bit addresses", {Ddc::kEightBit, kOthers | kPartial}, 7, 0x3ad4cd8fcfde6756ull, 0x1109d024e7886fd1ull},
};

uint32_t nextRandom(uint32_t &state)
{
    state = state * 1103515245u + 12345u;
    return state >> 8;
}

// A base block: the header, an identity, a few timings, the checksum.
std::vector<uint8_t> baseBlock(uint32_t &random)
{
    std::vector<uint8_t> b(128, 0);
    const uint8_t header[8] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
    for (int i = 0; i < 8; ++i)
        b[size_t(i)] = header[i];
    for (int i = 8; i < 127; ++i)
        b[size_t(i)] = uint8_t(nextRandom(random));
    b[18] = 1;
    b[19] = 4;
    b[126] = 1; // one extension block
    uint8_t sum = 0;
    for (int i = 0; i < 127; ++i)
        sum = uint8_t(sum + b[size_t(i)]);
    b[127] = uint8_t(0x100 - sum);
    return b;
}

std::vector<uint8_t> extensionBlock(uint32_t &random)
{
    std::vector<uint8_t> b(128, 0);
    b[0] = 0x02;
    b[1] = 0x03;
    b[2] = 0x20;
    for (int i = 3; i < 127; ++i)
        b[size_t(i)] = uint8_t(nextRandom(random));
    b[2] = 0x10;
    return b;
}

class EdidOutputPinTest : public EdidHostTest, public ::testing::WithParamInterface<PinRow>
{
};

TEST_P(EdidOutputPinTest, RecordsAndReportAsTheyWere)
{
    const PinRow &row = GetParam();
    Ddc::Options(&host.Cfg()) = (Ddc::Options(&host.Cfg()) & ~(Ddc::kIgnoreGlitch | Ddc::kEightBit | Ddc::kStatistics)) |
                                row.params.options;
    uint32_t random = row.seed;
    I2cBusGenerator g(0, 1, 25, 200);
    auto byte = [&](uint8_t v, bool ack = true) {
        if ((row.params.roads & kGlitches) && nextRandom(random) % 9 == 0)
            g.Glitch(int32_t(nextRandom(random) & 1), 3, 1);
        g.Byte(v, ack);
    };
    auto read = [&](uint8_t address, int offset, const std::vector<uint8_t> &bytes, size_t from, size_t n) {
        g.Start();
        if (offset >= 0) {
            g.Address7(address, false);
            byte(uint8_t(offset));
            g.RepeatedStart();
        }
        g.Address7(address, true);
        for (size_t i = 0; i < n; ++i)
            byte(bytes[from + i], i + 1 < n);
        g.Stop();
        g.Idle(300);
    };
    const std::vector<uint8_t> base = baseBlock(random), extension = extensionBlock(random);
    read(0x50, 0x00, base, 0, 128);
    read(0x50, 0x80, extension, 0, 128);
    if (row.params.roads & kChanges) {
        std::vector<uint8_t> changed = base;
        changed[20] ^= 0x10;
        changed[60] ^= 0x01;
        read(0x50, 0x00, changed, 0, 128);
        read(0x50, 0x10, changed, 0x10, 16);
    }
    if (row.params.roads & kPartial) {
        read(0x50, 0x36, base, 0x36, 18);
        read(0x50, -1, base, 0x48, 18); // current-address read
        read(0x50, 0x08, base, 0x08, 10);
        // Segment 1 through the segment pointer, then the block.
        g.Start();
        g.Address7(0x30, false);
        byte(0x01);
        g.RepeatedStart();
        g.Address7(0x50, false);
        byte(0x00);
        g.RepeatedStart();
        g.Address7(0x50, true);
        for (int i = 0; i < 128; ++i)
            byte(extension[size_t(i)], i < 127);
        g.Stop();
        g.Idle(300);
    }
    if (row.params.roads & kOthers) {
        read(0x3A, 0x00, {0x3F, 0x3F, 0x3F, 0x3F, 0x3F}, 0, 5);
        read(0x3A, 0x40, {0x80, 0x00, 0x10}, 0, 3);
        read(0x54, 0x01, {0x00, 0x03, 0x10, 0x20}, 0, 4);
        g.Start();
        g.Address7(0x54, false);
        byte(0x20);
        byte(0x03);
        g.Stop();
        g.Idle(300);
        g.Start();
        g.Address7(0x30, true);
        byte(0x00, false);
        g.Stop();
        g.Idle(300);
        g.StartStop();
        g.Idle(300);
        g.Start();
        g.Address7(0x48, false, false);
        g.Stop();
        g.Idle(300);
        read(0x48, 0x01, {0x12, 0x34}, 0, 2);
    }
    m_capture = g.Build();
    host.SetCapture(&m_capture, 10000000);
    ExpectAnalysisPinned(row, host);
}

INSTANTIATE_TEST_SUITE_P(Rows, EdidOutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace EdidPin
