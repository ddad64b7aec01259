// Today's output, pinned: generated DALI lines (16- and 24-bit forward frames of every address
// class, answers, runts, bit periods from 0.9 to 1.09 bit, short and long settling times) at
// several sample rates, over the whole capture and between two cursors, each decoded by the
// plug-in as the host loads it. The records and the report's bytes are hashed and compared with
// the digests of the decoder as it was; a change of either is a change of behaviour. A row
// without digests prints them.
#include "plugins/dec_dali/tests/DaliLine.h"

#include "testing/decodehost/OutputPins.h"
#include "testing/decodehost/PluginHostFixture.h"

#include <cctype>
#include <cstdio>
#include <string>

namespace DaliPin {

struct PinParams {
    uint64_t rate;
    bool odd;      // bit periods off by up to 10 %, runts, short settling times
    bool midRange; // cursor A to cursor B
};
using PinRow = PinRowOf<PinParams>;

const PinRow kRows[] = {
    {"clean 100 kS/s", {100000, false, false}, 1, 0x609fe966a022ebafull, 0xa7994c4f89e7d38cull},
    {"odd 1 MS/s", {1000000, true, false}, 2, 0xceb6cfbf0760f2f2ull, 0xc653607b42b07adcull},
    {"odd 250 kS/s mid range", {250000, true, true}, 3, 0xd9d54d6d1c34e9cdull, 0xdca9d134044072d0ull},
    {"clean 20 kS/s", {20000, false, false}, 4, 0xcba13df7c57c41fbull, 0xe2dd59aa50a399b4ull},
};

DaliLine line(const PinRow &row)
{
    DaliLine l(row.params.rate);
    PinRandom random{row.seed};
    l.IdleUs(15000);
    // Every value is drawn in a statement of its own: the order of a call's arguments is the
    // compiler's, and the line must be the same whichever compiler builds the test.
    for (int f = 0; f < 60; ++f) {
        const uint32_t kind = random.Below(8);
        const uint32_t permille = row.params.odd ? 900 + random.Below(190) : 1000;
        const double scale = double(permille) / 1000.0;
        if (row.params.odd && kind == 0) {
            const uint32_t bits = random.Below(256);
            const int count = 1 + int(random.Below(7));
            l.Bits(bits, count, scale);
        } else {
            const int count = kind < 3 ? 3 : 2;
            std::vector<uint8_t> bytes;
            for (int b = 0; b < count; ++b) {
                const uint8_t value = uint8_t(random.Below(256));
                bytes.push_back(value);
            }
            l.Frame(bytes, scale);
        }
        if (random.Below(2) == 0) {
            const double gap = (row.params.odd ? 2000 : 2920) + double(random.Below(7000));
            l.IdleUs(gap);
            const uint8_t answer = uint8_t(random.Below(256));
            l.Frame({answer}, scale);
        }
        const double idle = (row.params.odd ? 2500 : 9200) + double(random.Below(20000));
        l.IdleUs(idle);
    }
    l.Frame({0xFF, 0x91});
    return l;
}

class DaliOutputPinTest : public PluginHostFixture, public ::testing::WithParamInterface<PinRow>
{
protected:
    DaliOutputPinTest() : PluginHostFixture("dec_dali", 1000000) {}
};

TEST_P(DaliOutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    m_capture = line(row).ToCapture(1000);
    _PLUGINCFG &cfg = host.Cfg();
    cfg.szReportName[0] = 'r';
    if (row.params.midRange) {
        PlaceCursors(cfg, m_capture.End());
        cfg.dwSettings[0] = 2u << 8 | 3u << 12;
    }
    host.SetCapture(&m_capture, row.params.rate);
    ExpectAnalysisPinned(row, host);
}

INSTANTIATE_TEST_SUITE_P(Rows, DaliOutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace DaliPin
