// Today's output, pinned: generated LPC cycles (I/O, memory, DMA, bus-master and firmware reads
// and writes with waits, aborts and stray STARTs) in hex and in decimal, with and without a
// report mask, over the whole capture and between the cursors, each decoded by the plug-in as the
// host loads it. The records and the report's bytes are hashed and compared with the digests of
// the decoder as it was; a change of either is a change of behaviour. A row without digests
// prints them.
#include "plugins/dec_lpc/LpcSettings.h"
#include "plugins/dec_lpc/tests/LpcHostFixture.h"

#include "testing/decodehost/OutputPins.h"

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

namespace LpcPin {

struct PinParams {
    bool midRange; // cursor A to cursor B
    uint16_t mask; // report mask: kinds without texts
    uint32_t radix;
};
using PinRow = PinRowOf<PinParams>;

const PinRow kRows[] = {
    {"hex", {false, 0, kRadixHex}, 1, 0x67d07747f01ad539ull, 0xc63a4023599206bdull},
    {"decimal mid range", {true, 0, kRadixDec}, 2, 0xad1805b45b2478b8ull, 0x67572c5f85fc7d62ull},
    {"hex masked", {false, 0x0A5, kRadixHex}, 3, 0xa40009d769edc407ull, 0x9d235101021785d3ull},
    {"binary mid range", {true, 0, kRadixBin}, 4, 0xc79ef350eb2aa26cull, 0x698cca99ed75b4f0ull},
};

std::vector<uint8_t> bytes(PinRandom &random, size_t n)
{
    std::vector<uint8_t> b;
    for (size_t i = 0; i < n; ++i)
        b.push_back(uint8_t(random.Below(256)));
    return b;
}

LpcSignal signal(PinRandom &random)
{
    LpcSignal g(3);
    g.Idle(4);
    // Every value is drawn in a statement of its own: the order of a call's arguments is the
    // compiler's, and the bus must be the same whichever compiler builds the test.
    for (int k = 0; k < 80; ++k) {
        const uint32_t address = random.Next();
        const uint8_t d = uint8_t(random.Below(256));
        const int waits = int(random.Below(4));
        switch (random.Below(11)) {
        case 0: g.IoRead(uint16_t(address), d, waits); break;
        case 1: g.IoWrite(uint16_t(address), d, waits); break;
        case 2: g.MemoryRead(address, d, waits); break;
        case 3: {
            const uint32_t waitNibble = random.Below(2) ? 0x6 : 0x5;
            g.MemoryWrite(address, d, waits, waitNibble);
            break;
        }
        case 4: {
            const uint32_t size = random.Below(2) ? 1 : 0;
            g.DmaRead(address & 7, size, bytes(random, size ? 2 : 1));
            break;
        }
        case 5: {
            const uint32_t size = random.Below(2) ? 3 : 0;
            g.DmaWrite(address & 7, size, bytes(random, size ? 4 : 1));
            break;
        }
        case 6: {
            const uint32_t start = 2 + random.Below(2);
            const int kind = int(random.Below(4));
            g.BusMaster(start, kind, address, 0, bytes(random, 1));
            break;
        }
        case 7: g.FirmwareRead(address >> 28, address & 0xFFFFFFF, 1, bytes(random, 2)); break;
        case 8: g.FirmwareWrite(address >> 28, address & 0xFFFFFFF, 0, bytes(random, 1)); break;
        case 9: {
            const int clocks = 2 + int(random.Below(4));
            g.Abort(clocks);
            break;
        }
        default: {
            const uint32_t start = random.Below(16);
            g.Start(start, 1);
            break;
        }
        }
        const int idle = int(random.Below(4));
        g.Idle(1 + idle);
    }
    return g;
}

class LpcOutputPinTest : public LpcHostTest, public ::testing::WithParamInterface<PinRow>
{
};

TEST_P(LpcOutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    PinRandom random{row.seed};
    m_capture = signal(random).ToCapture();
    _PLUGINCFG &cfg = host.Cfg();
    cfg.dwRadix = row.params.radix;
    uint32_t from = Lpc::FromIndex(&cfg), to = Lpc::ToIndex(&cfg);
    if (row.params.midRange) {
        PlaceCursors(cfg, m_capture.End());
        from = 2;
        to = 3;
    }
    // From and To in the low byte, the mask in the high half (the host tests hold no plug-in code).
    cfg.dwSettings[0] = (cfg.dwSettings[0] & 0x0000FF00u) | (from & 0xF) | (to & 0xF) << 4 | uint32_t(row.params.mask) << 16;
    host.SetCapture(&m_capture, 100000000);
    ExpectAnalysisPinned(row, host);
}

INSTANTIATE_TEST_SUITE_P(Rows, LpcOutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace LpcPin
