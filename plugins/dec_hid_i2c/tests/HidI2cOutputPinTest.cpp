// Today's output, pinned: generated HID over I2C traffic (descriptors, GET_REPORT, input reads,
// SET_POWER and plain writes, glitches on both lines, stretched clocks) under a table of address
// modes, glitch filters and the host's clock-stretch mode, each decoded by the plug-in as the host
// loads it. The records and the report's bytes are hashed and compared with the digests of the
// decoder as it was; a change of either is a change of behaviour. A row without digests prints
// them.
#include "plugins/dec_hid_i2c/tests/HidI2cHostFixture.h"
#include "plugins/framework/hid/tests/HidDescriptors.h"
#include "testing/decodehost/OutputPins.h"

#include <cctype>
#include <cstdio>
#include <string>

namespace HidI2cPin {

struct PinParams {
    uint32_t flags;   // the +1696 flags word
    bool stretchMode; // the host's clock-stretch mode
    bool glitches;
};
using PinRow = PinRowOf<PinParams>;

const PinRow kRows[] = {
    {"7-bit filter 3", {0x20000009, false, false}, 1, 0x6fc79a69843a890bull, 0x916195ccdf1d8893ull},
    {"7-bit filter 3 glitches", {0x20000009, false, true}, 2, 0x6ab5d544d269ef9full, 0xa31fa28f1daa32ffull},
    {"7-bit no filter glitches", {0x20000001, false, true}, 3, 0xfab5cf901906ba37ull, 0x5edaf242af379343ull},
    {"8-bit filter 5 glitches", {0x4000000A, false, true}, 4, 0x54a160450bb015b7ull, 0x03bda908a7b1070bull},
    {"10-bit filter 1", {0x0000000C, false, false}, 5, 0xd66f6f6a57246c1full, 0xe7aedbdf64d542aeull},
    {"clock stretch mode", {0x20000009, true, true}, 6, 0x18e2f22004f5c30dull, 0xaa6087fc9f2eed9eull},
};

std::vector<uint8_t> bytes(PinRandom &random, size_t n)
{
    std::vector<uint8_t> b(n);
    for (uint8_t &v : b)
        v = uint8_t(random.Next());
    return b;
}

Capture traffic(const PinRow &row)
{
    I2cBusGenerator bus(0, 1, 50);
    HidI2cTraffic hid(bus, 0x2C, (row.params.flags & 4) ? HidI2cTraffic::Addressing::Bits10 : HidI2cTraffic::Addressing::Bits7);
    PinRandom random{row.seed};
    for (int k = 0; k < 24; ++k) {
        if (row.params.glitches && random.Below(2) == 0) {
            // drawn last argument first: the order the pinned rows were recorded with
            const auto width = 1 + random.Below(5);
            const auto at = 5 + random.Below(400);
            bus.Glitch(int32_t(random.Below(2)), at, width);
        }
        if (random.Below(5) == 0)
            bus.StretchNext(100 + random.Below(900));
        switch (random.Below(6)) {
        case 0: hid.ReadHidDescriptor(hidtest::HidDescriptor(uint16_t(0x20 + random.Below(64)))); break;
        case 1: {
            // drawn last argument first: the order the pinned rows were recorded with
            const std::vector<uint8_t> report = bytes(random, 1 + random.Below(6));
            hid.GetReport(uint8_t(random.Below(16)), report);
            break;
        }
        case 2: {
            std::vector<uint8_t> input = bytes(random, 2 + random.Below(10));
            input[0] = uint8_t(input.size());
            input[1] = 0;
            hid.Read(input);
            break;
        }
        case 3: hid.SetPower(uint8_t(random.Below(2))); break;
        case 4: hid.Write(bytes(random, 1 + random.Below(5))); break;
        default: {
            // drawn last argument first: the order the pinned rows were recorded with
            const std::vector<uint8_t> answer = bytes(random, 1 + random.Below(8));
            hid.WriteRead(bytes(random, 2), answer);
            break;
        }
        }
        bus.Idle(20 + random.Below(500));
    }
    return bus.Build();
}

class HidI2cOutputPinTest : public HidI2cHostTest, public ::testing::WithParamInterface<PinRow>
{
};

TEST_P(HidI2cOutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    SetFlags(row.params.flags);
    if (row.params.stretchMode)
        host.Cfg().wDecoderFlags |= 8;
    m_capture = traffic(row);
    host.SetCapture(&m_capture, 10000000);
    ExpectAnalysisPinned(row, host);
}

INSTANTIATE_TEST_SUITE_P(Rows, HidI2cOutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace HidI2cPin
