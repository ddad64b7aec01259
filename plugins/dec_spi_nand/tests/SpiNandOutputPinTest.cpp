// Today's output, pinned: generated SPI NAND buses (page reads, polled Get Features, buffer reads
// of random lengths on one, two and four lines, program loads, write enables, unknown opcodes,
// cells under HOLD#, gaps of varying length) for a part in buffer-read mode and in its default
// mode, in two radixes, each decoded by the plug-in as the host loads it. The records and the
// report's bytes are hashed and compared with the digests of the decoder as it was; a change of
// either is a change of behaviour. A row without digests prints them.
#include "plugins/dec_spi_nand/tests/SpiNandBusGenerator.h"

#include "testing/decodehost/OutputPins.h"
#include "testing/decodehost/PluginHostFixture.h"

#include <cctype>
#include <cstdio>
#include <string>

namespace SpiNandPin {

constexpr uint64_t kRate = 100000000;

struct PinParams {
    uint32_t word0;
    uint32_t radix;
};
using PinRow = PinRowOf<PinParams>;

const PinRow kRows[] = {
    {"buffer read mode", {0x01 | 1u << 15, kRadixHex}, 1, 0xaaf1d82b360d266dull, 0xf531fdb10b42eb92ull},
    {"buffer read mode decimal", {0x01 | 1u << 15, kRadixDec}, 2, 0x6c4fd7f59fb4f187ull, 0x83810a6e1b329de4ull},
    {"default mode", {0x01, kRadixHex}, 3, 0x018839a53124db77ull, 0x7e7a393ae5eeead6ull},
    {"first part", {0x00, kRadixHex}, 4, 0xe8b9b1f948df091bull, 0x6febe7ce6b2dd7deull},
};

Capture bus(PinRandom &random)
{
    SpiNandBusGenerator g(4, 40);
    for (int k = 0; k < 60; ++k) {
        g.Select();
        switch (random.Below(8)) {
        case 0: {
            const uint32_t page = random.Below(256);
            g.HostBytes({0x13, 0x00, 0x00, uint8_t(page)});
            break;
        }
        case 1: {
            g.HostBytes({0x0F, 0xC0});
            const uint32_t status = random.Below(4);
            g.DeviceByte(uint8_t(status));
            break;
        }
        case 2:
        case 3: {
            const uint32_t column = random.Below(64);
            g.HostBytes({0x03, 0x00, uint8_t(column), 0x00});
            const uint32_t length = 1 + random.Below(40);
            for (uint32_t i = 0; i < length; ++i)
                g.DeviceByte(uint8_t(random.Below(256)));
            break;
        }
        case 4: {
            const bool quad = random.Below(2) != 0;
            g.HostBytes({uint8_t(quad ? 0x6B : 0x3B), 0x00, 0x00, 0x00});
            const uint32_t length = 1 + random.Below(20);
            for (uint32_t i = 0; i < length; ++i)
                g.DeviceByte(uint8_t(random.Below(256)), quad ? 4 : 2);
            break;
        }
        case 5: {
            g.HostBytes({0x02, 0x00, 0x00});
            const uint32_t length = 1 + random.Below(16);
            for (uint32_t i = 0; i < length; ++i)
                g.HostByte(uint8_t(random.Below(256)));
            break;
        }
        case 6: g.HostByte(0x06); break;
        default: {
            const uint32_t opcode = random.Below(256);
            g.HostByte(uint8_t(opcode));
            if (random.Below(2) != 0)
                g.HeldCells(3, 0); // cells under HOLD#
            break;
        }
        }
        const uint32_t gap = 20 + random.Below(200);
        g.Deselect(int64_t(gap));
    }
    return g.Build();
}

class SpiNandOutputPinTest : public PluginHostFixture, public ::testing::WithParamInterface<PinRow>
{
protected:
    SpiNandOutputPinTest() : PluginHostFixture("dec_spi_nand", kRate) {}
};

TEST_P(SpiNandOutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    PinRandom random{row.seed};
    const Capture capture = bus(random);
    _PLUGINCFG &cfg = host.Cfg();
    cfg.wDecoderFlags = 1;
    cfg.dwSettings[0] = row.params.word0;
    cfg.dwRadix = row.params.radix;
    const int n = Run(capture, kRate);
    EXPECT_GE(n, 2);
    ExpectPinned(row, host, n);
}

INSTANTIATE_TEST_SUITE_P(Rows, SpiNandOutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace SpiNandPin
