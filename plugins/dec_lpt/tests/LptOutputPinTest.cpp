// Today's output, pinned: generated EPP traffic (address and data reads and writes, /nWait
// pulses with no strobe, both strobes in one cycle, pauses long and short) in the byte table and
// in the Address Table Report, in several radixes, over the whole capture and between the
// cursors, each decoded by the plug-in as the host loads it. The records and the report's bytes
// are hashed and compared with the digests of the decoder as it was; a change of either is a
// change of behaviour. A row without digests prints them.
#include "plugins/dec_lpt/tests/LptHostFixture.h"

#include "testing/decodehost/OutputPins.h"

#include <cctype>
#include <cstdio>
#include <string>

namespace LptPin {

constexpr uint64_t kRate = 100000000;

struct PinParams {
    bool addressTable;
    bool midRange; // cursor A to cursor B
    uint32_t radix;
};
using PinRow = PinRowOf<PinParams>;

const PinRow kRows[] = {
    {"byte table", {false, false, kRadixHex}, 1, 0xdba1dd369f3a8ba1ull, 0x9f965fcb6f1de709ull},
    {"byte table mid range decimal", {false, true, kRadixDec}, 2, 0x994cd58295f1593dull, 0xc1395705fc459037ull},
    {"byte table ascii", {false, false, kRadixAscii}, 3, 0x54b5ceefba7b5281ull, 0xb8d6619cbf699a6full},
    {"address table", {true, false, kRadixHex}, 4, 0xb5078bfc01bb5f2dull, 0x2dc44f7f35261b41ull},
    {"address table mid range binary", {true, true, kRadixBin}, 5, 0x30266ec28d9c841cull, 0x4ed1a61f69ca3134ull},
};

LptSignal port(PinRandom &random)
{
    LptSignal g({}, 5);
    g.Pause(20);
    // Every value is drawn in a statement of its own: the order of a call's arguments is the
    // compiler's, and the traffic must be the same whichever compiler builds the test.
    for (int k = 0; k < 600; ++k) {
        const uint32_t kind = random.Below(12);
        const uint32_t byte = random.Below(256);
        if (kind < 9) {
            const bool address = kind < 3;
            const bool write = kind % 2 == 1;
            g.Transfer(address, write, uint8_t(byte));
        } else if (kind == 9) {
            g.WaitPulse();
        } else if (kind == 10) {
            g.BothStrobes(uint8_t(byte));
        } else {
            g.Pause(int64_t(random.Below(300)));
        }
        const uint32_t gap = random.Below(6) == 0 ? random.Below(2000) : random.Below(40);
        g.Pause(int64_t(gap));
    }
    g.Pause(50);
    return g;
}

class LptOutputPinTest : public LptHostTest, public ::testing::WithParamInterface<PinRow>
{
};

TEST_P(LptOutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    PinRandom random{row.seed};
    m_capture = port(random).ToCapture();
    _PLUGINCFG &cfg = host.Cfg();
    cfg.dwRadix = row.params.radix;
    if (row.params.addressTable)
        cfg.dwSettings[0] |= 1u << 12;
    if (row.params.midRange) {
        PlaceCursors(cfg, m_capture.End());
        cfg.dwSettings[0] = (cfg.dwSettings[0] & ~0xFFu) | 3u << 4 | 2u;
    }
    host.SetCapture(&m_capture, kRate);
    ExpectAnalysisPinned(row, host);
}

INSTANTIATE_TEST_SUITE_P(Rows, LptOutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace LptPin
