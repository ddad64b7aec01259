// Today's output, pinned: generated 3-Wire traffic (commands, writes of nibble runs, reads and
// read-modify-writes on the RD line, EEPROM reads, writes and extended instructions, frames cut
// short and stray bits) under a table of modes, parts, RD use and radixes, each decoded by the
// plug-in as the host loads it. The records and the report's bytes are hashed and compared with
// the digests of the decoder as it was; a change of either is a change of behaviour. A row
// without digests prints them.
#include "plugins/dec_3wire/tests/ThreeWireHostFixture.h"
#include "testing/decodehost/OutputPins.h"

#include <cctype>
#include <cstdio>
#include <string>

namespace ThreeWirePin {

enum Mode { kLed, kLedNoRd, kLcd, kEeprom };

struct PinParams {
    Mode mode;
    uint32_t part, organisation; // EEPROM mode: 0 HT93LC46, 1 HT93LC66; 0 x8, 1 x16
    uint32_t radix;
};
using PinRow = PinRowOf<PinParams>;

const PinRow kRows[] = {
    {"LED with RD", {kLed, 0, 0, kRadixHex}, 1, 0xe5f3b8355f7b5d7dull, 0xd47b6b3c9478bf0aull},
    {"LED without RD", {kLedNoRd, 0, 0, kRadixHex}, 2, 0x06c7123071458288ull, 0x6a9db1da9124856eull},
    {"LED decimal", {kLed, 0, 0, kRadixDec}, 3, 0xcfda1624696bf020ull, 0xb25b09b2f6cab625ull},
    {"LCD nibbles", {kLcd, 0, 0, kRadixHex}, 4, 0xd153faad6dbe10ccull, 0x4f7408f7ced3742cull},
    {"EEPROM 46 x8", {kEeprom, 0, 0, kRadixHex}, 5, 0xc53e4efb13b7d3f0ull, 0x3115b60d3d5e6a27ull},
    {"EEPROM 66 x16 binary", {kEeprom, 1, 1, kRadixBin}, 6, 0x36e6e06303d68c6bull, 0x5e1a2dce7d142ddfull},
};

Capture ledTraffic(const PinRow &row, ThreeWireBusGenerator &g, PinRandom &random)
{
    for (int k = 0; k < 60; ++k) {
        g.Select();
        switch (random.Below(6)) {
        case 0: // a command or two
            g.Bits(0x4, 3);
            for (uint32_t i = 1 + random.Below(2); i > 0; --i)
                g.Bits(random.Next() & 0x1FF, 9);
            break;
        case 1:
        case 2: // a write of a run of nibbles
            g.Bits(0x5, 3);
            g.Bits(random.Next() & 0x7F, 7);
            for (uint32_t i = 1 + random.Below(16); i > 0; --i)
                g.Nibble(random.Next() & 0xF);
            break;
        case 3: // a read
            g.Bits(0x6, 3);
            g.Bits(random.Next() & 0x7F, 7);
            for (uint32_t i = 1 + random.Below(4); i > 0; --i)
                g.ReadBits(random.Next() & 0xF, 4);
            break;
        case 4: // read-modify-write
            g.Bits(0x5, 3);
            g.Bits(random.Next() & 0x7F, 7);
            for (uint32_t i = 1 + random.Below(3); i > 0; --i) {
                g.ReadBits(random.Next() & 0xF, 4);
                g.Nibble(random.Next() & 0xF);
            }
            break;
        default: { // stray bits; drawn last argument first: the order the pinned rows were recorded with
            const int n = 1 + int(random.Below(8));
            g.Bits(random.Next(), n);
            break;
        }
        }
        g.Release();
        g.Gap(random.Below(3) * 7 + random.Below(100));
    }
    (void)row;
    g.Gap(100);
    return g.Build();
}

Capture eepromTraffic(const PinRow &row, ThreeWireBusGenerator &g, PinRandom &random)
{
    const int addressBits = (row.params.part ? 9 : 7) - int(row.params.organisation);
    const int dataBits = row.params.organisation ? 16 : 8;
    const uint32_t addressMask = (1u << addressBits) - 1, dataMask = (1u << dataBits) - 1;
    for (int k = 0; k < 60; ++k) {
        g.Select();
        switch (random.Below(5)) {
        case 0:
        case 1: // a read of one word or more
            g.Bits(0x6, 3);
            g.Bits(random.Next() & addressMask, addressBits);
            for (uint32_t i = 1 + random.Below(3); i > 0; --i)
                g.DoBits(random.Next() & dataMask, dataBits);
            break;
        case 2:
            g.Bits(0x5, 3);
            g.Bits(random.Next() & addressMask, addressBits);
            g.Bits(random.Next() & dataMask, dataBits);
            break;
        case 3: // an extended instruction (EWEN, EWDS, ERAL, WRAL)
            g.Bits(0x4, 3);
            g.Bits(random.Below(4) << (addressBits - 2), addressBits);
            if (random.Below(2))
                g.Bits(random.Next() & dataMask, dataBits);
            break;
        default: { // cut short; drawn last argument first: the order the pinned rows were recorded with
            const int n = 1 + int(random.Below(addressBits + 2));
            g.Bits(random.Next(), n);
            break;
        }
        }
        g.Release();
        g.Gap(random.Below(3) * 7 + random.Below(100));
    }
    g.Gap(100);
    return g.Build();
}

class ThreeWireOutputPinTest : public ThreeWireHostTest, public ::testing::WithParamInterface<PinRow>
{
};

TEST_P(ThreeWireOutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    _PLUGINCFG &cfg = host.Cfg();
    PinRandom random{row.seed};
    switch (row.params.mode) {
    case kLed: break;
    case kLedNoRd: cfg.dwSettings[2] = 4 | 8; break;
    case kLcd:
        cfg.dwSettings[0] = 0x200 | 1u << 14;
        cfg.dwSettings[2] = 4 | 8;
        break;
    case kEeprom: EepromMode(row.params.part, row.params.organisation); break;
    }
    cfg.dwRadix = row.params.radix;
    ThreeWireBusGenerator g(row.params.mode != kEeprom);
    m_capture = row.params.mode == kEeprom ? eepromTraffic(row, g, random) : ledTraffic(row, g, random);
    host.SetCapture(&m_capture, 1000000);
    ExpectAnalysisPinned(row, host);
}

INSTANTIATE_TEST_SUITE_P(Rows, ThreeWireOutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace ThreeWirePin
