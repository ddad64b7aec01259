// Today's output, pinned: generated bus cycles under a table of rows that takes every road of
// the decoder and its report (every bus width, both bit orders, with and without D/C, writes and
// reads, both strobes at once, a write ending as CS rises, cycles while CS is high, the report's
// radixes with bytes that need quoting), each decoded by the plug-in as the host loads it. The
// records the host reads and the report's bytes are hashed and compared with the digests of the
// decoder as it was; a change of either is a change of behaviour. A row without digests prints
// them.
#include "plugins/dec_i80/tests/I80HostFixture.h"
#include "testing/decodehost/OutputPins.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>

namespace I80Pin {

struct PinParams {
    int widthIndex;   // 4, 8, 9, 12, 16, 18, 20, 24
    bool msbFirst;
    bool dcUsed;
    uint32_t radix;
};
using PinRow = PinRowOf<PinParams>;

const PinRow kRows[] = {
    {"8 bits hex", {1, false, false, kRadixHex}, 1, 0x27dc9e5a3ef913b7ull, 0x4fa6706b51c2a3a6ull},
    {"8 bits D/C ASCII", {1, false, true, kRadixAscii}, 2, 0x30923d31900eb631ull, 0x181465048906d4ddull},
    {"4 bits MSB first decimal", {0, true, false, kRadixDec}, 3, 0x8c1d0c46e31dda94ull, 0xf5a896a543ff712cull},
    {"9 bits D/C binary", {2, false, true, kRadixBin}, 4, 0xaaa479d7e0be2260ull, 0x741c3fcf07c8201bull},
    {"12 bits MSB first D/C", {3, true, true, kRadixHex}, 5, 0xf689698302200e18ull, 0x1502ca828bbf3be9ull},
    {"16 bits ASCII", {4, false, false, kRadixAscii}, 6, 0x14b1f8d94e719563ull, 0x08ad1c0eab4623e9ull},
    {"18 bits octal", {5, true, false, kRadixOct}, 7, 0x477952353be8ed35ull, 0x76605fdfb02e3c05ull},
    {"24 bits D/C ASCII", {7, false, true, kRadixAscii}, 8, 0xa227f8200c3fe3a5ull, 0x11e99296ec971c6aull},
};

class I80OutputPinTest : public I80HostFixture, public ::testing::WithParamInterface<PinRow>
{
};

uint32_t nextRandom(uint32_t &state)
{
    state = state * 1103515245u + 12345u;
    return state >> 4;
}

TEST_P(I80OutputPinTest, RecordsAndReportAsTheyWere)
{
    static const int kWidths[8] = {4, 8, 9, 12, 16, 18, 20, 24};
    const PinRow &row = GetParam();
    SetBus(row.params.widthIndex, row.params.msbFirst, row.params.dcUsed);
    host.Cfg().dwRadix = row.params.radix;
    const int width = kWidths[row.params.widthIndex];
    I80Bus b(width);
    uint32_t random = row.seed;
    // Words near the quote, the separator and the control bytes, so that the bytes column quotes.
    const uint32_t special[] = {0x22, 0x2C, 0x0A, 0x00, 0x7F, 0xFF, 0x41, 0x5C};
    for (int group = 0; group < 30; ++group) {
        b.Select();
        for (int k = 0; k < 12; ++k) {
            const uint32_t r = nextRandom(random);
            uint32_t word = r % 3 == 0 ? special[r % 8] | ((r >> 8) << 8) : r >> 3;
            word &= uint32_t((uint64_t(1) << width) - 1);
            const bool dc = (r >> 5) & 1;
            switch (r % 11) {
            case 0: b.Read(word, dc, 2, 1); break;
            case 1: b.WriteAndRead(word, dc); break;
            default: b.Write(word, dc, int(r % 3) + 1, int(r % 2) + 1); break;
            }
        }
        if (group % 5 == 3)
            b.WriteEndingWithDeselect(nextRandom(random) & 0xF);
        else
            b.Deselect();
        if (group % 4 == 1)
            b.Write(nextRandom(random) & 0xF); // not selected: nothing latched
        b.Pause(int64_t(nextRandom(random) % 50));
    }
    m_capture = b.ToCapture();
    host.SetCapture(&m_capture, kRate);
    ExpectAnalysisPinned(row, host);
}

INSTANTIATE_TEST_SUITE_P(Rows, I80OutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace I80Pin
