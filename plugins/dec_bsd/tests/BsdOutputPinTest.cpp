// Today's output, pinned: generated BSD traffic (frames of both directions with random address,
// register, data, parities and acknowledge, fewer syncs, invalid pulses, idle stretches) with the
// fixed 1200 bit/s unit and the measured one, in hex and decimal and over a range inside the
// capture, each decoded by the plug-in as the host loads it. The records and the report's bytes
// are hashed and compared with the digests of the decoder as it was; a change of either is a
// change of behaviour. A row without digests prints them.
#include "plugins/dec_bsd/tests/BsdBus.h"

#include "testing/decodehost/OutputPins.h"
#include "testing/decodehost/PluginHostFixture.h"

#include <cctype>
#include <cstdio>
#include <string>

namespace BsdPin {

using namespace bsdtest;

struct PinParams {
    uint64_t rate;
    int64_t unit;  // samples a time unit
    bool fixed;    // the 1200 bit/s unit, else measured
    bool midRange; // cursor A to cursor B
    uint32_t radix;
};
using PinRow = PinRowOf<PinParams>;

const PinRow kRows[] = {
    {"1200 bit/s at 1 MS/s", {1000000, 83, true, false, kRadixHex}, 1, 0x9eefa1b1313b5807ull, 0xafc4856b1604f4ffull},
    {"measured unit decimal", {500000, 37, false, false, kRadixDec}, 2, 0x5dd997fae419a254ull, 0x31c95a401abdd45dull},
    {"measured unit fine", {4000000, 333, false, false, kRadixHex}, 3, 0x56699e21842b34a2ull, 0x1e38da0a35af12edull},
    {"mid range", {1000000, 83, true, true, kRadixHex}, 4, 0xaaa9bef9d5ebb8efull, 0x3b581a04bdc25700ull},
};

// Every value is drawn in a statement of its own: the order of a call's arguments is the
// compiler's, and the bus must be the same whichever compiler builds the test.
Capture bus(PinRandom &random, int64_t unit)
{
    BsdBus b(unit);
    for (int k = 0; k < 150; ++k) {
        Frame f;
        f.slave = random.Below(2) != 0;
        f.address = int(random.Below(8));
        f.write = random.Below(2) != 0;
        f.reg = int(random.Below(8));
        f.data = uint8_t(random.Below(256));
        f.ack = int(random.Below(2));
        f.p1 = int(random.Below(2));
        f.p2 = int(random.Below(2));
        const int syncs = random.Below(8) == 0 ? 1 + int(random.Below(2)) : 3;
        b.Send(f, syncs);
        if (random.Below(12) == 0) {
            const int low = 9 + int(random.Below(6));
            const int high = 1 + int(random.Below(9));
            b.Pulse(low, high);
        }
        if (random.Below(3) == 0) {
            const int idle = 5 + int(random.Below(400));
            b.Idle(idle);
        }
    }
    b.Close();
    return b.ToCapture();
}

class BsdOutputPinTest : public PluginHostFixture, public ::testing::WithParamInterface<PinRow>
{
protected:
    BsdOutputPinTest() : PluginHostFixture("dec_bsd", 1000000) {}
};

TEST_P(BsdOutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    PinRandom random{row.seed};
    m_capture = bus(random, row.params.unit);
    host.DefaultSettings();
    _PLUGINCFG &cfg = host.Cfg();
    cfg.dwRadix = row.params.radix;
    cfg.dwSettings[0] = (cfg.dwSettings[0] & ~0xF00u) | (row.params.fixed ? 0x100u : 0u);
    if (row.params.midRange) {
        PlaceCursors(cfg, m_capture.End());
        cfg.dwSettings[0] = (cfg.dwSettings[0] & ~0xFFu) | 3u << 4 | 2u;
    }
    host.SetCapture(&m_capture, row.params.rate);
    ExpectAnalysisPinned(row, host);
}

INSTANTIATE_TEST_SUITE_P(Rows, BsdOutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace BsdPin
