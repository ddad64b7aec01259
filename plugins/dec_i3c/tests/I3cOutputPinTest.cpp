// Today's output, pinned: generated I3C traffic (broadcast and direct CCCs, private writes and
// reads with repeated starts, legacy I2C bytes, ENTDAA rounds, HDR-DDR words with good and bad
// CRCs, bad parities and NACKs) with and without the CCC detail, with the DDR5 register lines, in
// hex and in decimal, over the whole capture and between the cursors, each decoded by the plug-in
// as the host loads it. The records and the report's bytes are hashed and compared with the
// digests of the decoder as it was; a change of either is a change of behaviour. A row without
// digests prints them.
#include "plugins/dec_i3c/tests/I3cHostFixture.h"

#include "testing/decodehost/OutputPins.h"

#include <cctype>
#include <cstdio>
#include <string>

namespace I3cPin {

struct PinParams {
    uint32_t options;    // decoder word 0's option bits
    uint16_t extraFlags; // 0x0002: the DDR5 register lines
    bool midRange;       // cursor A to cursor B
    uint32_t radix;
};
using PinRow = PinRowOf<PinParams>;

const PinRow kRows[] = {
    {"detail hex", {0x60000000u, 0, false, kRadixHex}, 1, 0x1b924ec4e856cdc8ull, 0xbd88276576e93e4cull},
    {"plain decimal mid range", {0x40000000u, 0, true, kRadixDec}, 2, 0xc86c1b932566f551ull, 0xe23c43951c30067full},
    {"DDR5 registers", {0x60000000u, 0x0002, false, kRadixHex}, 3, 0xd2f0402d7405cbd7ull, 0xd9662a77e221fc7bull},
    {"detail binary mid range", {0x60000000u, 0, true, kRadixBin}, 4, 0xb34e3c0acb0d08a9ull, 0xcb65559c4ea5e743ull},
};

I3cBus traffic(PinRandom &random)
{
    I3cBus bus(0, 1, 4);
    // Every value is drawn in a statement of its own: the order of a call's arguments is the
    // compiler's, and the traffic must be the same whichever compiler builds the test.
    static const int kCcc[] = {0x00, 0x01, 0x06, 0x07, 0x08, 0x09, 0x0B, 0x29, 0x80, 0x81, 0x87, 0x8D, 0x90};
    static const int kTargets[] = {0x08, 0x30, 0x32, 0x50, 0x51};
    for (int k = 0; k < 50; ++k) {
        bus.Start();
        switch (random.Below(6)) {
        case 0: { // a broadcast CCC and its byte
            const int ccc = kCcc[random.Below(7)];
            const int value = int(random.Below(256));
            bus.Address(0x7E, 0);
            bus.Byte(ccc);
            bus.Byte(value);
            break;
        }
        case 1: { // a direct CCC, then a write or a read to its target
            const int ccc = kCcc[7 + random.Below(6)];
            const int target = kTargets[random.Below(5)];
            const int rnw = int(random.Below(2));
            const int value = int(random.Below(256));
            bus.Address(0x7E, 0);
            bus.Byte(ccc);
            bus.Restart();
            bus.Address(target, rnw);
            if (rnw)
                bus.ReadByte(value, 0);
            else
                bus.Byte(value);
            break;
        }
        case 2: { // private write then read with a repeated start
            const int target = kTargets[random.Below(5)];
            const int writes = int(random.Below(12));
            for (int i = 0; i < writes; ++i) {
                const int value = int(random.Below(256));
                const bool bad = random.Below(16) == 0;
                if (i == 0)
                    bus.Address(target, 0);
                bus.Byte(value, bad);
            }
            if (writes == 0)
                bus.Address(target, 0);
            bus.Restart();
            const int ack = random.Below(8) == 0 ? 1 : 0;
            bus.Address(target, 1, ack);
            const int reads = ack ? 0 : int(random.Below(10));
            for (int i = 0; i < reads; ++i) {
                const int value = int(random.Below(256));
                bus.ReadByte(value, i + 1 < reads ? 1 : 0);
            }
            break;
        }
        case 3: { // legacy I2C bytes
            const int target = kTargets[random.Below(5)];
            bus.Address(target, 0);
            const int count = 1 + int(random.Below(5));
            for (int i = 0; i < count; ++i) {
                const int value = int(random.Below(256));
                bus.I2cByte(value);
            }
            break;
        }
        case 4: { // an ENTDAA round
            const uint64_t pid = uint64_t(random.Next()) << 16 | random.Below(0x10000);
            const int bcr = int(random.Below(256));
            const int dcr = int(random.Below(256));
            const int address = 8 + int(random.Below(0x70));
            const bool bad = random.Below(4) == 0;
            bus.Address(0x7E, 0);
            bus.Byte(0x07);
            bus.Restart();
            bus.Address(0x7E, 1);
            bus.DaaTarget(pid & 0xFFFFFFFFFFFFull, bcr, dcr, address, bad);
            break;
        }
        default: { // HDR-DDR: a write with data words and its CRC
            const uint32_t target = uint32_t(kTargets[random.Below(5)]);
            const uint32_t code = random.Below(0x80);
            const uint32_t cmd = code << 8 | target << 1;
            bus.Address(0x7E, 0);
            bus.Byte(0x20);
            bus.DdrWord(1, cmd);
            uint32_t crc = I3cBus::Crc5(0x1F, cmd);
            const int words = 1 + int(random.Below(4));
            for (int i = 0; i < words; ++i) {
                const uint32_t d = random.Below(0x10000);
                const bool bad = random.Below(10) == 0;
                bus.DdrWord(i == 0 ? 2 : 3, d, bad);
                crc = I3cBus::Crc5(crc, d);
            }
            const uint32_t flip = random.Below(4) == 0 ? 0x05 : 0;
            bus.DdrCrcWord(1, crc ^ flip);
            bus.HdrExit();
            break;
        }
        }
        bus.Stop();
        const int64_t idle = 8 + int64_t(random.Below(200));
        bus.Idle(idle);
    }
    return bus;
}

class I3cOutputPinTest : public I3cHostTest, public ::testing::WithParamInterface<PinRow>
{
};

TEST_P(I3cOutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    PinRandom random{row.seed};
    m_capture = traffic(random).Build();
    SetLayout1(0, row.params.options, row.params.extraFlags);
    _PLUGINCFG &cfg = host.Cfg();
    cfg.dwRadix = row.params.radix;
    if (row.params.midRange) {
        PlaceCursors(cfg, m_capture.End());
        cfg.dwSettings[0] = (cfg.dwSettings[0] & ~0xFFu) | 3u << 4 | 2u;
    }
    host.SetCapture(&m_capture, 100000000);
    ExpectAnalysisPinned(row, host);
}

INSTANTIATE_TEST_SUITE_P(Rows, I3cOutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace I3cPin
