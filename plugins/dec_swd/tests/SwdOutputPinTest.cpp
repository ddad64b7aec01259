// Today's output, pinned: generated SWD traffic (line resets, the JTAG-to-SWD and back select
// sequences, DP and AP reads and writes with OK, WAIT, FAULT and other acknowledges, wrong data
// and request parities, one-sample spikes, the clock stopped between transactions) under a table
// of option words, AP kinds and radixes, each decoded by the plug-in as the host loads it. The
// records and the report's bytes are hashed and compared with the digests of the decoder as it
// was; a change of either is a change of behaviour. A row without digests prints them.
#include "plugins/dec_swd/SwdSettings.h"
#include "plugins/dec_swd/tests/SwdHostFixture.h"
#include "testing/decodehost/OutputPins.h"

#include <cctype>
#include <cstdio>
#include <string>

namespace SwdPin {

struct PinParams {
    bool defaults; // the plug-in's defaults (else the options below)
    uint32_t options;
    int kind, bank, sizeIndex;
    uint32_t radix;
    int half; // samples a half clock period
    bool glitch = false; // the glitch filter on
};
using PinRow = PinRowOf<PinParams>;

constexpr uint32_t kMsb = 1u << 8, kCtrlSel = 1u << 9, kKnown = 1u << 14, kShowDp = 1u << 15, kLittle = 1u << 18,
                   kShowAp = 1u << 19, kLanes = 1u << 24;

const PinRow kRows[] = {
    {"defaults", {true, 0, 0, 0, 0, kRadixHex, 5}, 1, 0xe1ac45aa386b2474ull, 0x9dc67acfd47bf01aull},
    {"DP and AP shown", {false, kShowDp | kShowAp | kCtrlSel, 2, 0, 2, kRadixHex, 4}, 2, 0x3cd401cbfe113529ull, 0x58305c5f5bfc706dull},
    {"MEM-AP known little decimal", {false, kKnown | kLittle | kShowAp, 0, 1, 1, kRadixDec, 3}, 3, 0x5d084a9cd78e4786ull, 0x19aec4e2715d2812ull},
    {"MSB first lanes binary", {false, kMsb | kLanes | kShowDp, 1, 0, 0, kRadixBin, 6}, 4, 0xd4f2f7c64c9483caull, 0x623319abb453d553ull},
    {"glitch filter DP and AP", {false, kShowDp | kShowAp, 2, 0, 2, kRadixHex, 4, true}, 5, 0x12b45b91ddad6b85ull, 0x7731f8268ab7203bull},
};

Capture traffic(const PinRow &row)
{
    SwdSignal g(row.params.half);
    PinRandom random{row.seed};
    g.LineReset();
    g.Sequence(0xE79E);
    g.LineReset();
    g.Idle(2);
    for (int k = 0; k < 80; ++k) {
        switch (random.Below(16)) {
        case 0:
            g.LineReset(50 + int(random.Below(10)));
            g.Idle(2);
            break;
        case 1:
            g.Sequence(random.Below(2) ? 0xE79E : 0xE73C);
            g.LineReset();
            g.Idle(2);
            break;
        case 2: { // a spike on either line while the clock idles high and SWDIO low
            const int64_t at = g.Now() + 1;
            const int channel = int(random.Below(2));
            g.Pause(3);
            g.Spike(at, channel, channel == 1);
            break;
        }
        default: {
            SwdTransaction t;
            t.ap = random.Below(2);
            t.read = random.Below(2);
            t.address = random.Below(4) * 4;
            const uint32_t ack = random.Below(10);
            t.ack = ack < 7 ? 4 : ack == 7 ? 2 : ack == 8 ? 1 : random.Below(8);
            t.data = random.Next() ^ random.Next() << 16;
            t.badParity = random.Below(12) == 0;
            t.badRequestParity = random.Below(20) == 0;
            g.Transaction(t);
            break;
        }
        }
        if (random.Below(4) == 0)
            g.Pause(random.Below(200));
    }
    return g.ToCapture();
}

class SwdOutputPinTest : public SwdHostTest, public ::testing::WithParamInterface<PinRow>
{
};

TEST_P(SwdOutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    _PLUGINCFG &cfg = host.Cfg();
    if (!row.params.defaults)
        SetOptions(row.params.options, row.params.kind, row.params.bank, row.params.sizeIndex);
    cfg.dwRadix = row.params.radix;
    if (row.params.glitch)
        cfg.wDecoderFlags |= Swd::kGlitchFilter;
    m_capture = traffic(row);
    host.SetCapture(&m_capture, 1000000);
    ExpectAnalysisPinned(row, host);
}

INSTANTIATE_TEST_SUITE_P(Rows, SwdOutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace SwdPin
