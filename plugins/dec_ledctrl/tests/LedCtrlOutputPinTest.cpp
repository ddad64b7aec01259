// Today's output, pinned: generated LED chains (24-, 32- and 48-bit units, pulses near the
// threshold, resets near 200 us, frames cut inside a byte) in value and colour mode, per cent and
// hexadecimal, over the whole capture and between two cursors, each decoded by the plug-in as the
// host loads it. The records and the report's bytes are hashed and compared with the digests of
// the decoder as it was; a change of either is a change of behaviour. A row without digests
// prints them.
#include "plugins/dec_ledctrl/tests/LedLine.h"

#include "testing/decodehost/OutputPins.h"
#include "testing/decodehost/PluginHostFixture.h"

#include <cctype>
#include <cstdio>
#include <string>

namespace LedCtrlPin {

struct PinParams {
    uint64_t rate;
    uint32_t word0, word1, word2;
    bool midRange;
};
using PinRow = PinRowOf<PinParams>;

const PinRow kRows[] = {
    {"24-bit 100 MS/s", {100000000, 0x10000, 0x35a9000, 0x4044442f, false}, 1, 0xd4f9e665ede426efull, 0xe0e3d63d3a303053ull},
    {"32-bit colour 20 MS/s", {20000000, 0x10000 | 7u << 20, 0x35a9010, 0x6044442f, false}, 2, 0x204368e622f202b7ull, 0xd235f85af6a34619ull},
    {"48-bit per cent 50 MS/s mid range", {50000000, 0x2010000 | 3u << 20, 0x35a9000, 0x5044442f, true}, 3, 0x0984ca09e7ec76d6ull, 0x552e47ad5b556f28ull},
    {"24-bit per cent reset high 8 MS/s", {8000000, 0x2010000 | 4u << 20, 0x35a9000, 0x4044440f, false}, 4, 0xbf1103fbb19fa60bull, 0x38d5a3ac695291f5ull},
};

LedLine line(const PinRow &row)
{
    LedLine l(row.params.rate, (row.params.word2 & 0x60) == 0);
    PinRandom random{row.seed};
    l.LowUs(300);
    // Every value is drawn in a statement of its own: the order of a call's arguments is the
    // compiler's, and the line must be the same whichever compiler builds the test.
    for (int f = 0; f < 30; ++f) {
        const uint32_t bits = 8 * (1 + random.Below(40)) + (random.Below(4) == 0 ? random.Below(8) : 0);
        for (uint32_t b = 0; b < bits; ++b) {
            const uint32_t kind = random.Below(16);
            const double high = kind == 0 ? 600 : kind == 1 ? 610 : (kind & 1) ? 800 : 400;
            l.Pulse(high, 1250);
        }
        const double reset = 150 + double(random.Below(100));
        l.LowUs(reset);
    }
    return l;
}

class LedCtrlOutputPinTest : public PluginHostFixture, public ::testing::WithParamInterface<PinRow>
{
protected:
    LedCtrlOutputPinTest() : PluginHostFixture("dec_ledctrl", 100000000) {}
};

TEST_P(LedCtrlOutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    m_capture = line(row).ToCapture(300);
    _PLUGINCFG &cfg = host.Cfg();
    cfg.dwSettings[0] = row.params.word0;
    cfg.dwSettings[1] = row.params.word1;
    cfg.dwSettings[2] = row.params.word2;
    cfg.szReportName[0] = 'r';
    if (row.params.midRange) {
        PlaceCursors(cfg, m_capture.End());
        cfg.dwSettings[0] |= 2u << 8 | 3u << 12;
    }
    host.SetCapture(&m_capture, row.params.rate);
    ExpectAnalysisPinned(row, host);
}

INSTANTIATE_TEST_SUITE_P(Rows, LedCtrlOutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace LedCtrlPin
