// Today's output, pinned: generated BSS traffic (frames of both directions with random address,
// register, data and acknowledge, now and then a bad register or data parity, a byte broken off,
// fewer syncs, idle stretches) at two sample rates, with and without the detail report and the
// time scale, in hex and decimal and over a range inside the capture, each decoded by the plug-in
// as the host loads it. The records and the report's bytes are hashed and compared with the
// digests of the decoder as it was; a change of either is a change of behaviour. A row without
// digests prints them.
#include "plugins/dec_bss/tests/BssBus.h"

#include "testing/decodehost/OutputPins.h"
#include "testing/decodehost/PluginHostFixture.h"

#include <cctype>
#include <cstdio>
#include <string>

namespace BssPin {

using namespace bsstest;

constexpr uint32_t kTimeScaleBit = 1u << 24, kDetailBit = 1u << 25;

struct PinParams {
    uint64_t rate;
    uint32_t setBits, clearBits; // of settings word 0, on top of the defaults
    bool midRange;               // cursor A to cursor B
    uint32_t radix;
};
using PinRow = PinRowOf<PinParams>;

const PinRow kRows[] = {
    {"50 kS/s detail", {50000, 0, 0, false, kRadixHex}, 1, 0x9c6eadfce991004full, 0xc341380c5db3f98dull},
    {"1 MS/s plain decimal", {1000000, 0, kDetailBit, false, kRadixDec}, 2, 0x3638c2051928f2a8ull, 0x653273952a74f17dull},
    {"200 kS/s time scale", {200000, kTimeScaleBit, 0, false, kRadixHex}, 3, 0x527b9ab77bb0a7e1ull, 0xa0905d2d9bbc2fb4ull},
    {"mid range", {100000, 0, 0, true, kRadixHex}, 4, 0x101593713d597a72ull, 0xd73a4ecd101f7a79ull},
};

// Every value is drawn in a statement of its own: the order of a call's arguments is the
// compiler's, and the bus must be the same whichever compiler builds the test.
Capture bus(PinRandom &random, uint64_t rate)
{
    BssBus b(rate);
    for (int k = 0; k < 150; ++k) {
        Frame f;
        f.slave = random.Below(2) != 0;
        f.address = int(random.Below(8));
        f.write = random.Below(2) != 0;
        f.reg = int(random.Below(8));
        f.data = uint8_t(random.Below(256));
        f.ack = int(random.Below(2));
        f.badRegisterParity = random.Below(12) == 0;
        f.badDataParity = random.Below(12) == 0;
        const int syncs = random.Below(8) == 0 ? 1 + int(random.Below(2)) : 3;
        if (random.Below(15) == 0) {
            const int bits = int(random.Below(8));
            b.BrokenByte(f, bits);
        } else {
            b.Send(f, syncs);
        }
        if (random.Below(3) == 0) {
            const uint64_t idle = 100 + random.Below(5000);
            b.Idle(idle);
        }
    }
    return b.ToCapture();
}

class BssOutputPinTest : public PluginHostFixture, public ::testing::WithParamInterface<PinRow>
{
protected:
    BssOutputPinTest() : PluginHostFixture("dec_bss", 50000) {}
};

TEST_P(BssOutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    PinRandom random{row.seed};
    m_capture = bus(random, row.params.rate);
    host.DefaultSettings();
    _PLUGINCFG &cfg = host.Cfg();
    cfg.dwRadix = row.params.radix;
    cfg.dwSettings[0] = (cfg.dwSettings[0] | row.params.setBits) & ~row.params.clearBits;
    if (row.params.midRange) {
        PlaceCursors(cfg, m_capture.End());
        cfg.dwSettings[1] = (cfg.dwSettings[1] & ~0xFFu) | 3u << 4 | 2u;
    }
    host.SetCapture(&m_capture, row.params.rate);
    ExpectAnalysisPinned(row, host);
}

INSTANTIATE_TEST_SUITE_P(Rows, BssOutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace BssPin
