// Today's output, pinned: generated DMX512 lines (packets of any length, breaks and marks after
// break of every length, marks between slots, runs off by a fraction of a bit, long spaces and
// missing stop bits) at several sample rates, given and measured baud rates, plain and inverted,
// each decoded by the plug-in as the host loads it. The records and the report's bytes are hashed
// and compared with the digests of the decoder as it was; a change of either is a change of
// behaviour. A row without digests prints them.
#include "plugins/dec_dmx512/tests/DmxLine.h"

#include "testing/decodehost/OutputPins.h"
#include "testing/decodehost/PluginHostFixture.h"

#include <cctype>
#include <cstdio>
#include <string>

namespace Dmx512Pin {

struct PinParams {
    uint64_t rate;
    uint32_t baud;  // word 2: 0 measures the bit period
    bool odd;       // fractions of bits, long spaces, missing stop bits
    bool inverted;
    bool midRange;  // cursor A to cursor B
    uint32_t radix;
};
using PinRow = PinRowOf<PinParams>;

const PinRow kRows[] = {
    {"clean 1 MS/s", {1000000, 250000, false, false, false, 0}, 1, 0x5bcc780ac023ca8bull, 0xff0a4b96ffecf575ull},
    {"odd 10 MS/s measured", {10000000, 0, true, false, false, 1}, 2, 0xdc271d1a19df0c12ull, 0x88d130c13216f75aull},
    {"odd 4 MS/s inverted mid range", {4000000, 250000, true, true, true, 4}, 3, 0x60f47af38f731477ull, 0xc79e1cf0573aa8f3ull},
    {"clean 25 MS/s ascii", {25000000, 250000, false, false, false, 4}, 4, 0x6f29060a69f64c92ull, 0x585968b1baf2d5bcull},
};

DmxLine line(const PinRow &row)
{
    DmxLine l(row.params.rate, 4.0, row.params.inverted);
    PinRandom random{row.seed};
    l.MarkUs(50);
    // Every value is drawn in a statement of its own: the order of a call's arguments is the
    // compiler's, and the line must be the same whichever compiler builds the test.
    for (int p = 0; p < 12; ++p) {
        const double breakUs = 80 + double(random.Below(120));
        const double mabUs = 2 + double(random.Below(20));
        l.SpaceUs(breakUs).MarkUs(mabUs);
        const uint32_t count = 1 + random.Below(row.params.odd ? 60 : 200);
        for (uint32_t k = 0; k < count; ++k) {
            const uint8_t value = uint8_t(random.Below(256));
            const double gap = random.Below(4) == 0 ? double(random.Below(12)) : 0.0;
            l.Slot(value, gap);
            if (row.params.odd && random.Below(8) == 0) {
                const double space = 0.5 + double(random.Below(140)) / 10.0;
                l.SpaceBits(space);
                const double mark = 0.3 + double(random.Below(30)) / 10.0;
                l.MarkBits(mark);
            }
        }
        const double idleUs = 8 + double(random.Below(300));
        l.MarkUs(idleUs);
    }
    l.SpaceUs(100).MarkUs(12).Slot(0x5A);
    return l;
}

class Dmx512OutputPinTest : public PluginHostFixture, public ::testing::WithParamInterface<PinRow>
{
protected:
    Dmx512OutputPinTest() : PluginHostFixture("dec_dmx512", 1000000) {}
};

TEST_P(Dmx512OutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    m_capture = line(row).ToCapture();
    _PLUGINCFG &cfg = host.Cfg();
    cfg.dwSettings[2] = row.params.baud;
    cfg.dwRadix = row.params.radix;
    cfg.szReportName[0] = 'r';
    if (row.params.midRange) {
        PlaceCursors(cfg, m_capture.End());
        cfg.dwSettings[0] = 2u | 3u << 4;
    }
    host.SetCapture(&m_capture, row.params.rate);
    ExpectAnalysisPinned(row, host);
}

INSTANTIATE_TEST_SUITE_P(Rows, Dmx512OutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace Dmx512Pin
