// Today's output, pinned: generated converter buses (values clocked out on either edge, with and
// without a chip select that drops now and then, and sampled on every change without a clock;
// short and long holds) of several widths, LSB or MSB first, signed or not, in each radix, over
// the whole capture and between the cursors, each decoded by the plug-in as the host loads it.
// The records and the report's bytes are hashed and compared with the digests of the decoder as
// it was; a change of either is a change of behaviour. A row without digests prints them.
#include "plugins/dec_adc/tests/AdcHostFixture.h"

#include "testing/decodehost/OutputPins.h"

#include <cctype>
#include <cstdio>
#include <string>

namespace AdcPin {

using namespace AdcBus;

struct PinParams {
    int mode; // 0 no clock, 1 clocked, 3 clocked with a chip select
    int width;
    bool msb;
    bool sign;
    bool rising;
    uint32_t radix;
    bool midRange; // cursor A to cursor B (the clocked modes)
};
using PinRow = PinRowOf<PinParams>;

const PinRow kRows[] = {
    {"select 8 bits hex", {3, 8, false, false, false, kRadixHex, false}, 1, 0xcb00a620b9316776ull, 0xd06e1bee2065d6e0ull},
    {"select 12 bits signed decimal", {3, 12, true, true, true, kRadixDec, false}, 2, 0x0960ead291b880a1ull, 0xfb74292497617c14ull},
    {"clocked 16 bits binary mid range", {1, 16, false, false, true, kRadixBin, true}, 3, 0xfe44abfe2eb2b890ull, 0xe11045d1f6d8e85aull},
    {"clocked 10 bits signed octal", {1, 10, true, true, false, kRadixOct, false}, 4, 0xfc5821960742bc96ull, 0x7ffee006a8140c1cull},
    {"select 8 bits decimal mid range", {3, 8, false, false, false, kRadixDec, true}, 5, 0xe30a5d0a134168e4ull, 0xb38002f02a65135eull},
    {"no clock 8 bits hex", {0, 8, false, false, false, kRadixHex, false}, 6, 0x02461837eff7a0c3ull, 0xe08098f1e086cd06ull},
};

// Data from channel 2 on: channel 0 the clock, 1 the chip select (active low).
Capture bus(PinRandom &random, const PinRow &row)
{
    const uint64_t clock = row.params.mode & 1 ? 1 : 0;
    Words w;
    w.Hold(row.params.rising ? 0 : clock, 8);
    // Every value is drawn in a statement of its own: the order of a call's arguments is the
    // compiler's, and the bus must be the same whichever compiler builds the test.
    for (int k = 0; k < 500; ++k) {
        const uint32_t value = random.Next();
        const uint32_t drop = random.Below(16);
        const uint64_t deselected = row.params.mode == 3 && drop == 0 ? 2 : 0;
        const uint32_t longHold = random.Below(10);
        const uint32_t half = longHold == 0 ? 10 + random.Below(400) : 1 + random.Below(4);
        const uint64_t data = DataBits(value, row.params.width, 2, row.params.msb) | deselected;
        if (row.params.rising)
            w.Clocked(data, clock, 0, int64_t(half));
        else
            w.Hold(data | clock, int64_t(half)).Hold(data, int64_t(half));
    }
    w.Hold(row.params.rising ? 0 : clock, 8);
    return w.ToCapture();
}

class AdcOutputPinTest : public AdcHostFixture, public ::testing::WithParamInterface<PinRow>
{
};

TEST_P(AdcOutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    Configure(row.params.mode, row.params.width, 2, row.params.msb, row.params.sign, row.params.rising);
    PinRandom random{row.seed};
    m_capture = bus(random, row);
    _PLUGINCFG &cfg = host.Cfg();
    cfg.dwRadix = row.params.radix;
    if (row.params.midRange) {
        PlaceCursors(cfg, m_capture.End());
        cfg.dwSettings[2] = (cfg.dwSettings[2] & ~0xFFu) | 2u | 3u << 4;
    }
    host.SetCapture(&m_capture, 1000000);
    ExpectAnalysisPinned(row, host);
}

INSTANTIATE_TEST_SUITE_P(Rows, AdcOutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace AdcPin
