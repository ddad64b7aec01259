// Today's output, pinned: generated Mini/Micro LED buses (commands of every length, words at
// every multiplier, DDR and edge, delays of both signs, the skip after commands) decoded by the
// plug-in as the host loads it, each family and mode, over the whole capture and between two
// cursors. The records and the report's bytes are hashed and compared with the digests of the
// decoder as it was; a change of either is a change of behaviour. A row without digests prints
// them.
#include "plugins/dec_miniled/tests/MiniLedLine.h"

#include "testing/decodehost/OutputPins.h"
#include "testing/decodehost/PluginHostFixture.h"

#include <cctype>
#include <cstdio>
#include <string>

namespace MiniLedPin {

struct PinParams {
    uint32_t word0, word1, word2;
    int perPeriod;
    bool midRange;
};
using PinRow = PinRowOf<PinParams>;

const PinRow kRows[] = {
    {"commands ICND", {0x10040000, 0x25000001, 0x10000000, 1, false}, 1, 0x9b520f7ea0497762ull, 0x09c7b63c4e7db18cull},
    {"commands MBI mid range", {0x10040032, 0x25000002, 0x10000000, 1, true}, 2, 0xb128a2d0b5494a5aull, 0x4ca3950f974b477eull},
    {"data x1 skip 2", {0x10080000, 0x25000000, 0x10200000, 1, false}, 3, 0xd782baec60507fa0ull, 0x1528c4d11cf21572ull},
    {"data x4 DDR 12-bit delay", {0x10410300, 0x25000000, 0x00000000 | 40u << 4, 8, false}, 4, 0x6ab1d6daa60b989bull, 0x3240e34077bea799ull},
    {"data x2 falling negative delay", {0x10020100, 0x35000000, 0x10080000 | 20u << 4, 2, false}, 5, 0xde7f55e8ea15bd22ull, 0xad26f700972dc881ull},
};

MiniLedLine bus(const PinRow &row)
{
    MiniLedLine l(row.params.perPeriod >= 8 ? 128 : 64);
    PinRandom random{row.seed};
    l.Idle(100);
    // Every value is drawn in a statement of its own: the order of a call's arguments is the
    // compiler's, and the line must be the same whichever compiler builds the test.
    for (int f = 0; f < 12; ++f) {
        const int clocks = 1 + int(random.Below(40));
        l.Command(clocks).Idle(50);
        std::vector<uint32_t> words;
        const uint32_t count = 1 + random.Below(40);
        for (uint32_t k = 0; k < count; ++k) {
            const uint32_t w = random.Below(65536);
            words.push_back(w);
        }
        l.Words(words, 16, row.params.perPeriod).Idle(70);
    }
    return l;
}

class MiniLedOutputPinTest : public PluginHostFixture, public ::testing::WithParamInterface<PinRow>
{
protected:
    MiniLedOutputPinTest() : PluginHostFixture("dec_miniled", 100000000) {}
};

TEST_P(MiniLedOutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    m_capture = bus(row).ToCapture();
    _PLUGINCFG &cfg = host.Cfg();
    cfg.dwSettings[0] = row.params.word0;
    cfg.dwSettings[1] = row.params.word1;
    cfg.dwSettings[2] = row.params.word2;
    cfg.szReportName[0] = 'r';
    if (row.params.midRange)
        PlaceCursors(cfg, m_capture.End());
    host.SetCapture(&m_capture, 100000000);
    ExpectAnalysisPinned(row, host);
}

INSTANTIATE_TEST_SUITE_P(Rows, MiniLedOutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace MiniLedPin
