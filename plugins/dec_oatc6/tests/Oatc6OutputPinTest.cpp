// Today's output, pinned: generated TC6 links (register reads and writes, protected or not, frames
// in chunks on both lines, transactions without an echo and bytes cut short by the release) under
// a table of settings (protected mode, timestamps, control detail, small chunks, frame assembly),
// each decoded by the plug-in as the host loads it. The records and the report's bytes are hashed
// and compared with the digests of the decoder as it was; a change of either is a change of
// behaviour. A row without digests prints them.
#include "plugins/dec_oatc6/tests/Oatc6HostFixture.h"
#include "testing/decodehost/OutputPins.h"

#include <cctype>
#include <cstdio>
#include <string>

namespace Oatc6Pin {

struct PinParams {
    uint32_t word0; // set bits of settings word 0
    uint32_t word1; // set bits of settings word 1 (cleared first: bit 14, frame assembly)
    bool protectedWrites;
};
using PinRow = PinRowOf<PinParams>;

const PinRow kRows[] = {
    {"defaults", {0, 1u << 14, false}, 1, 0x5a1c3e7d6c78fbafull, 0x48d7667ba7206c70ull},
    {"protected timestamps detail", {1u << 11 | 1u << 10 | 1u << 16, 1u << 14, true}, 2, 0x4e6d049a8fe9a99aull, 0xba302d26fd0bfadaull},
    {"no assembly detail", {1u << 16, 0, false}, 3, 0x5abd0f23fc9358d3ull, 0x472e9fb55249f705ull},
    {"small chunks 32-bit timestamps", {1u << 13 | 1u << 12 | 1u << 10, 1u << 14, false}, 4, 0xfc38f02bd09ddb2full, 0xb91b3cc4e0a35766ull},
};

Capture link(const PinRow &row)
{
    using namespace Tc6;
    LinkGenerator g(2);
    PinRandom random{row.seed};
    const int payload = (row.params.word0 & 1u << 13) ? 32 : 64;
    for (int k = 0; k < 30; ++k) {
        const uint32_t value = random.Next();
        switch (random.Below(6)) {
        case 0: {
            std::vector<uint32_t> words(1 + random.Below(4));
            for (uint32_t &w : words)
                w = random.Next();
            // drawn last argument first: the order the pinned rows were recorded with
            const uint32_t address = random.Below(0x40);
            g.ControlRead(random.Below(2) ? 0 : 4, address, words, row.params.protectedWrites);
            break;
        }
        case 1: g.ControlWrite(1, 0x0010 + (value & 0xF), {value}, row.params.protectedWrites); break;
        case 2: g.Data(FrameChunks(WithFcs(MakeFrame(60 + random.Below(200), uint8_t(k))), payload, false)); break;
        case 3: g.Data(FrameChunks(WithFcs(MakeFrame(60 + random.Below(200), uint8_t(k))), payload, true), 4); break;
        case 4: // no echo: not a transaction the MAC-PHY took
            g.Transaction({0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80}, {0, 0, 0, 0, 1, 2, 3, 4});
            break;
        default: // three bytes and a few bits: too short for a header
            g.Transaction({uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16)}, {1, 2, 3});
            break;
        }
        g.Bus().Idle(20 + random.Below(300));
    }
    g.Bus().Idle(100);
    return g.Build();
}

class Oatc6OutputPinTest : public Oatc6HostTest, public ::testing::WithParamInterface<PinRow>
{
};

TEST_P(Oatc6OutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    _PLUGINCFG &cfg = host.Cfg();
    cfg.dwSettings[0] |= row.params.word0;
    cfg.dwSettings[1] = (cfg.dwSettings[1] & ~(1u << 14)) | row.params.word1;
    m_capture = link(row);
    host.SetCapture(&m_capture, kRate);
    ExpectAnalysisPinned(row, host);
}

INSTANTIATE_TEST_SUITE_P(Rows, Oatc6OutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace Oatc6Pin
