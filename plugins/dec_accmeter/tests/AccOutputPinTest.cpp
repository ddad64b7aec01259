// Today's output, pinned: generated accelerometer transactions (reads and writes of single and
// auto-incremented registers, the output registers, the scale register, random ones, bytes cut
// short by the chip select, back-to-back and spaced) in SPI modes 0 and 3, under a table of
// models, scales, the advanced report, moving averages, sampling edges and a range inside the
// capture, each decoded by the plug-in as the host loads it. The records and the report's bytes
// are hashed and compared with the digests of the decoder as it was; a change of either is a
// change of behaviour. A row without digests prints them.
#include "plugins/dec_accmeter/tests/AccHostFixture.h"

#include "testing/decodehost/OutputPins.h"

#include <cctype>
#include <cstdio>
#include <string>

namespace AccPin {

struct PinParams {
    int mode;          // SPI mode 0 or 3
    uint32_t model, code;
    bool advanced;
    int before, after; // moving average, 0 0: none
    uint32_t edges;    // bit 1 SDI at falling edges, bit 2 SDO
    bool midRange;     // cursor A to cursor B
};
using PinRow = PinRowOf<PinParams>;

const PinRow kRows[] = {
    {"mode 0 model 0", {0, 0, 0, false, 0, 0, 0, false}, 1, 0xdb81c75c4975bbfeull, 0x2b64d545c0e985a9ull},
    {"mode 0 advanced", {0, 3, 1, true, 0, 0, 0, false}, 2, 0x2f55103fff3028beull, 0x42eec125be1598efull},
    {"mode 3 falling edges", {3, 7, 2, false, 0, 0, 6, false}, 3, 0xf1d654db544c6a45ull, 0xba8e905ed1bd11c0ull},
    {"moving average", {0, 1, 0, true, 3, 2, 0, false}, 4, 0x6676d5db1df59e47ull, 0x996fb83e1404eedfull},
    {"mid range advanced", {0, 10, 3, true, 0, 0, 0, true}, 5, 0xd6b7e45186988105ull, 0x1a8fd9650b14de8cull},
};

// Every value is drawn in a statement of its own: the order of a call's arguments is the
// compiler's, and the bus must be the same whichever compiler builds the test.
SpiBusGenerator bus(PinRandom &random, int mode)
{
    SpiBusGenerator g(SpiBusGenerator::Lines{0, 1, 2, 3}, mode == 3 ? 1 : 0, mode == 3 ? 1 : 0, 6, true);
    for (int k = 0; k < 300; ++k) {
        const uint32_t kind = random.Below(8);
        uint32_t address = 0;
        if (kind < 4)
            address = 0x28 + random.Below(6); // the usual output registers
        else if (kind < 5)
            address = 0x20 + random.Below(6); // control registers, the scale among them
        else
            address = random.Below(64);
        const uint32_t read = random.Below(4) != 0 ? 1u : 0u;
        const uint32_t multiple = random.Below(2);
        const uint32_t count = random.Below(4) == 0 ? 1 + random.Below(8) : 1 + random.Below(2);
        g.Select();
        g.Word(read << 7 | multiple << 6 | address, 0xFF, 8);
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t sdi = random.Below(256);
            const uint32_t sdo = random.Below(256);
            g.Word(sdi, sdo, 8);
        }
        if (random.Below(12) == 0) {
            const uint32_t bits = 1 + random.Below(7);
            const uint32_t value = random.Below(256);
            g.Word(value, value, int(bits));
        }
        g.Deselect();
        const uint32_t idle = random.Below(5) == 0 ? 2 + random.Below(500) : 4 + random.Below(20);
        g.Idle(int64_t(idle));
    }
    return g;
}

class AccOutputPinTest : public AccHostFixture, public ::testing::WithParamInterface<PinRow>
{
};

TEST_P(AccOutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    PinRandom random{row.seed};
    const SpiBusGenerator g = bus(random, row.params.mode);
    Configure(row.params.model, row.params.code, row.params.advanced);
    _PLUGINCFG &cfg = host.Cfg();
    cfg.dwSettings[1] |= row.params.edges;
    if (row.params.before || row.params.after)
        Average(row.params.before, row.params.after);
    m_capture = g.Build();
    if (row.params.midRange) {
        PlaceCursors(cfg, m_capture.End());
        cfg.dwSettings[0] = (cfg.dwSettings[0] & ~0xFFu) | 2u << 4 | 3u;
    }
    host.SetCapture(&m_capture, 1000000);
    ExpectAnalysisPinned(row, host);
}

INSTANTIATE_TEST_SUITE_P(Rows, AccOutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace AccPin
