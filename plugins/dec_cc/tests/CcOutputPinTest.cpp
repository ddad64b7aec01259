// Today's output, pinned: generated line-21 signals under a table of rows that takes every road
// of the decoder and its report (both rates the tests use, right and wrong parity bits, long
// high pulses that hold several bits, broken run-ins, long pulses between lines, every character
// value in the report's radixes), each decoded by the plug-in as the host loads it. The records
// the host reads and the report's bytes are hashed and compared with the digests of the decoder
// as it was; a change of either is a change of behaviour. A row without digests prints them.
#include "plugins/dec_cc/tests/Line21Signal.h"
#include "testing/decodehost/OutputPins.h"
#include "testing/decodehost/PluginHostFixture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>

namespace CcPin {

using Line21::Signal;

enum Road : unsigned {
    kBadParity = 1, // now and then a wrong parity bit
    kPulses = 2,    // long high pulses between lines
    kBroken = 4,    // a run-in cut short before some lines
};

struct PinParams {
    uint64_t rate;
    uint32_t radix;
    unsigned roads;
};
using PinRow = PinRowOf<PinParams>;

const PinRow kRows[] = {
    {"100 MS/s hex", {100000000, kRadixHex, 0}, 1, 0xc9043c79ba30c698ull, 0x378a1938b43ff58dull},
    {"100 MS/s ASCII bad parity", {100000000, kRadixAscii, kBadParity}, 2, 0x06c777aa1d4773d5ull, 0x48a0aebb33d2fbc2ull},
    {"10 MS/s decimal pulses", {10000000, kRadixDec, kPulses}, 3, 0xa90f3ac58c323a81ull, 0x70578ef3933e5339ull},
    {"100 MS/s binary everything", {100000000, kRadixBin, kBadParity | kPulses | kBroken}, 4, 0x079aa91d345cbdfeull, 0xc2365ee4a9d0d9ceull},
    {"10 MS/s octal broken run-ins", {10000000, kRadixOct, kBroken | kBadParity}, 5, 0x8b9aff14a2eebb2dull, 0xf5a39164a8f08c5dull},
};

uint32_t nextRandom(uint32_t &state)
{
    state = state * 1103515245u + 12345u;
    return state >> 8;
}

class CcOutputPinTest : public PluginHostFixture, public ::testing::WithParamInterface<PinRow>
{
protected:
    CcOutputPinTest() : PluginHostFixture("dec_cc") {}
};

TEST_P(CcOutputPinTest, RecordsAndReportAsTheyWere)
{
    const PinRow &row = GetParam();
    host.Cfg().dwRadix = row.params.radix;
    Signal s(row.params.rate);
    uint32_t random = row.seed;
    s.Quiet(60e-6);
    for (int line = 0; line < 70; ++line) {
        const uint32_t r = nextRandom(random);
        if ((row.params.roads & kBroken) && r % 7 == 0) {
            for (int k = 0; k < 4; ++k)
                s.Level(true, Line21::kBitSeconds / 2).Level(false, Line21::kBitSeconds / 2);
            s.Quiet(40e-6);
        }
        const uint8_t first = uint8_t((line * 2 + 1) & 0x7F), second = uint8_t(r & 0x7F);
        int parity1 = -1, parity2 = -1;
        if ((row.params.roads & kBadParity) && r % 5 == 1)
            parity1 = 1 - Line21::OddParity(first);
        if ((row.params.roads & kBadParity) && r % 5 == 3)
            parity2 = 1 - Line21::OddParity(second);
        s.Line(first, second, parity1, parity2).Quiet(36e-6 + double(r % 16) * 1e-6);
        if ((row.params.roads & kPulses) && r % 4 == 2)
            s.Level(true, 50e-6).Quiet(50e-6);
    }
    m_capture = s.ToCapture();
    host.SetCapture(&m_capture, row.params.rate);
    ExpectAnalysisPinned(row, host);
}

INSTANTIATE_TEST_SUITE_P(Rows, CcOutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace CcPin
