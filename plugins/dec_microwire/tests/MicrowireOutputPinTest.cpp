// Today's output, pinned: generated EEPROM traffic (reads of several words, writes, the enables,
// erases, Write All and Erase All, transactions released mid-word and stray bits) under a table of
// parts, chip-select levels, sampling edges, report layouts and ranges, each decoded by the
// plug-in as the host loads it. The records and the report's bytes are hashed and compared with
// the digests of the decoder as it was; a change of either is a change of behaviour. A row
// without digests prints them.
#include "plugins/dec_microwire/tests/MicrowireHostFixture.h"
#include "testing/decodehost/OutputPins.h"

#include <cctype>
#include <cstdio>
#include <string>

namespace MicrowirePin {

struct PinParams {
    uint32_t part;
    int dataBits, dummyBit, addressBits; // the part's organisation
    bool csActiveHigh;
    bool rising;    // DI and DO sampled on rising edges (else falling)
    bool wide;      // 16 data columns
    bool midRange;  // from cursor A to cursor B, both inside transactions
};
using PinRow = PinRowOf<PinParams>;

const PinRow kRows[] = {
    {"93x46A", {0, 8, 0, 7, true, true, false, false}, 1, 0xaae77ffc3b7559a8ull, 0xbf7a797b89882f8dull},
    {"93x46B wide", {1, 16, 0, 6, true, true, true, false}, 2, 0xe414f85c34e699a9ull, 0x482bdaa75509988cull},
    {"93x56A dummy bit", {2, 8, 1, 8, true, true, false, false}, 3, 0xdce9b4ca8ea1a721ull, 0x60a203723bd31f56ull},
    {"93x56B dummy bit CS low", {3, 16, 1, 7, false, true, false, false}, 4, 0xe013330b42e120b1ull, 0x758be8dbd1caadc4ull},
    {"93x66A falling edges", {4, 8, 0, 9, true, false, false, false}, 5, 0xb90552daecda7093ull, 0x5a0f23933a6a0b6aull},
    {"93x76B falling CS low wide", {7, 16, 1, 9, false, false, true, false}, 6, 0x99f0fe9729ab5718ull, 0x109053b9dcaca500ull},
    {"93x86A mid range", {8, 8, 0, 11, true, true, false, true}, 7, 0x6235382dbe2218e0ull, 0x30cb97744e47e7e1ull},
    {"93x86B mid range wide", {9, 16, 0, 10, true, true, true, true}, 8, 0xf72293935bdd635aull, 0x84e96b8ef0d19077ull},
};

Capture traffic(const PinRow &row, int64_t *cursorA, int64_t *cursorB)
{
    MicrowireBusGenerator g(row.params.csActiveHigh);
    PinRandom random{row.seed};
    const int ab = row.params.addressBits, db = row.params.dataBits, dummy = row.params.dummyBit;
    const uint32_t addressMask = (1u << ab) - 1, dataMask = (1u << db) - 1;
    for (int k = 0; k < 60; ++k) {
        if (k == 10)
            *cursorA = g.Now() + 37;
        if (k == 50)
            *cursorB = g.Now() + 53;
        const uint32_t address = random.Next() & addressMask, data = random.Next() & dataMask;
        switch (random.Below(8)) {
        case 0: {
            std::vector<uint32_t> words;
            for (uint32_t i = 1 + random.Below(4); i > 0; --i)
                words.push_back(random.Next() & dataMask);
            g.Read(address, ab, words, db, dummy);
            break;
        }
        case 1: g.Write(address, ab, data, db, dummy); break;
        case 2: // an enable or a disable
            g.Select();
            g.Instruction(0, (random.Below(2) ? 3u : 0u) << (ab + dummy - 2), ab + dummy);
            g.Release();
            break;
        case 3:
            g.Select();
            g.Instruction(3, address, ab, dummy);
            g.Release();
            break;
        case 4: // Write All and its data
            g.Select();
            g.Instruction(0, 1u << (ab + dummy - 2), ab + dummy);
            g.Di(data, db);
            g.Release();
            break;
        case 5: // Erase All
            g.Select();
            g.Instruction(0, 2u << (ab + dummy - 2), ab + dummy);
            g.Release();
            break;
        case 6: // a read released in its first word
            g.Select();
            g.Instruction(2, address, ab, dummy);
            g.Do(data, 1 + int(random.Below(uint32_t(db - 1))));
            g.Release();
            break;
        default: { // stray bits; drawn last argument first: the order the pinned rows were recorded with
            g.Select();
            const int n = 1 + int(random.Below(6));
            g.Di(random.Next(), n);
            g.Release();
            break;
        }
        }
        g.Gap(random.Below(3) * 7 + random.Below(200));
    }
    g.Gap(100);
    return g.Build();
}

class MicrowireOutputPinTest : public MicrowireHostTest, public ::testing::WithParamInterface<PinRow>
{
};

TEST_P(MicrowireOutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    _PLUGINCFG &cfg = host.Cfg();
    SetPart(row.params.part);
    uint32_t &word0 = cfg.dwSettings[0];
    word0 = (word0 & ~(0x1000u | 0x6000u | 0xF00u)) | (row.params.csActiveHigh ? 0x1000u : 0) |
            (row.params.rising ? 0x6000u : 0) | (row.params.wide ? 0x100u : 0);
    int64_t cursorA = 0, cursorB = 0;
    m_capture = traffic(row, &cursorA, &cursorB);
    if (row.params.midRange) {
        cfg.i64Marks[2] = cursorA;
        cfg.i64Marks[3] = cursorB;
        word0 = (word0 & ~0xFFu) | 2u | 3u << 4;
    }
    host.SetCapture(&m_capture, 1000000);
    ExpectAnalysisPinned(row, host);
}

INSTANTIATE_TEST_SUITE_P(Rows, MicrowireOutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace MicrowirePin
