// Today's output, pinned: generated TAP traffic (resets, IR and DR scans of 1 to 100 bits, scans
// through Pause and Exit2, shifts cut by TRST, long runs of TMS at random on the two-wire cJTAG
// port) under a table of streams, bit orders, the TRST line, report state masks, a range inside
// the capture and radixes, each decoded by the plug-in as the host loads it. The records and the
// report's bytes are hashed and compared with the digests of the decoder as it was; a change of
// either is a change of behaviour. A row without digests prints them.
#include "plugins/dec_jtag/tests/JtagHostFixture.h"
#include "testing/decodehost/OutputPins.h"

#include <cctype>
#include <cstdio>
#include <string>

namespace JtagPin {

constexpr uint16_t kTdoStream = 1 << 1, kMsbFirst = 1 << 2, kTrstLine = 1 << 4, kBothStreams = 1 << 5,
                   kTwoWire = 1 << 7;

struct PinParams {
    uint16_t flags;
    uint32_t radix;
    uint32_t reportMask; // cleared report bits of word 0 (16 + state)
    bool midRange;       // from cursor A to cursor B
};
using PinRow = PinRowOf<PinParams>;

const PinRow kRows[] = {
    {"MSB both TRST", {kMsbFirst | kBothStreams | kTrstLine, kRadixHex, 0, false}, 1, 0x93bc7086fc74609full, 0x371baf6dc3097473ull},
    {"LSB TDI", {0, kRadixHex, 0, false}, 2, 0xd84b1816552e2687ull, 0x8f0ed08d5c71f750ull},
    {"TDO decimal", {kTdoStream | kMsbFirst, kRadixDec, 0, false}, 3, 0xe968455d502787a0ull, 0xd2568b0e089610c4ull},
    {"both without Shift-DR lines", {kBothStreams, kRadixBin, 1u << (16 + 6), false}, 4, 0xd2c88e2f676e4fbdull, 0x30079da21302b8efull},
    {"mid range", {kMsbFirst | kBothStreams, kRadixHex, 0, true}, 5, 0xc2020be02b368649ull, 0x5e1e7a28df0f7451ull},
    {"cJTAG", {kMsbFirst | kTwoWire, kRadixHex, 0, false}, 6, 0xcdd6db372dbfd534ull, 0x33fecfe0b13e6b32ull},
    {"cJTAG TDO", {kTdoStream | kTwoWire, kRadixOct, 0, false}, 7, 0x92dd85cd126577dfull, 0x1605f8a891a21436ull},
};

std::string randomBits(PinRandom &random, int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += random.Below(2) ? '1' : '0';
    return s;
}

Capture fourWire(const PinRow &row, int64_t *cursorA, int64_t *cursorB)
{
    JtagSignal g;
    PinRandom random{row.seed};
    g.Idle(1);
    for (int op = 0; op < 60; ++op) {
        if (op == 10)
            *cursorA = g.Now() + 3;
        if (op == 50)
            *cursorB = g.Now() + 5;
        const int n = 1 + int(random.Below(100));
        const std::string tdi = randomBits(random, n), tdo = randomBits(random, n);
        switch (random.Below(6)) {
        case 0: g.Reset(); break;
        case 1:
            g.ShiftOnly(random.Below(2), tdi, tdo);
            if (row.params.flags & kTrstLine)
                g.PulseTrst();
            else
                g.Reset();
            g.Idle(1);
            break;
        case 2: {
            // drawn last argument first: the order the pinned rows were recorded with
            const size_t cut = size_t(random.Below(uint32_t(n)));
            g.Scan(random.Below(2), tdi, tdo, cut);
            break;
        }
        default: g.Scan(random.Below(2), tdi, tdo); break;
        }
        g.Idle(int(random.Below(3)));
    }
    g.Idle(2);
    return g.ToCapture();
}

Capture twoWire(const PinRow &row)
{
    PinRandom random{row.seed};
    CJtagSignal two;
    two.Activate();
    for (int i = 0; i < 3000; ++i) {
        // drawn last argument first: the order the pinned rows were recorded with
        const int tdo = int(random.Below(2)), tdi = int(random.Below(2));
        two.Cycle(random.Below(10) < 3, tdi, tdo);
    }
    two.Bit(0);
    return two.ToCapture();
}

class JtagOutputPinTest : public JtagHostTest, public ::testing::WithParamInterface<PinRow>
{
};

TEST_P(JtagOutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    _PLUGINCFG &cfg = host.Cfg();
    SetFlags(row.params.flags);
    cfg.dwRadix = row.params.radix;
    cfg.dwSettings[0] &= ~row.params.reportMask;
    int64_t cursorA = 0, cursorB = 0;
    m_capture = (row.params.flags & kTwoWire) ? twoWire(row) : fourWire(row, &cursorA, &cursorB);
    if (row.params.midRange) {
        cfg.i64Marks[2] = cursorA;
        cfg.i64Marks[3] = cursorB;
        cfg.dwSettings[0] = (cfg.dwSettings[0] & ~0xFFu) | 2u | 3u << 4;
    }
    host.SetCapture(&m_capture, 1000000);
    ExpectAnalysisPinned(row, host);
}

INSTANTIATE_TEST_SUITE_P(Rows, JtagOutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace JtagPin
