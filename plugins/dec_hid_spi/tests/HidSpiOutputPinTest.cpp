// Today's output, pinned: generated HID over SPI traffic (read approvals answered with input
// report headers and bodies, fragments, output reports, SET_POWER, selections cut short) decoded
// over the whole capture and from cursor A to cursor B, by the plug-in as the host loads it. The
// records and the report's bytes are hashed and compared with the digests of the decoder as it
// was; a change of either is a change of behaviour. A row without digests prints them.
#include "plugins/dec_hid_spi/tests/HidSpiHostFixture.h"
#include "testing/decodehost/OutputPins.h"

#include <cctype>
#include <cstdio>
#include <string>

namespace HidSpiPin {

struct PinParams {
    int64_t half;  // samples per half clock
    bool midRange; // cursor A to cursor B
};
using PinRow = PinRowOf<PinParams>;

const PinRow kRows[] = {
    {"1 MHz", {5, false}, 1, 0x93ffff6c2a4eba48ull, 0xbf9842336b289054ull},
    {"250 kHz", {20, false}, 2, 0xb8b1099d48522b69ull, 0x9adfa3f28b8dd2a8ull},
    {"1 MHz mid range", {5, true}, 3, 0xd0be76d26b06a76eull, 0xa4a9b2f2be6fb072ull},
    {"2.5 MHz", {2, false}, 4, 0xe4fc8c4bd1143dccull, 0xe7e7ef3decb33c46ull},
};

std::vector<uint8_t> bytes(PinRandom &random, size_t n)
{
    std::vector<uint8_t> b(n);
    for (uint8_t &v : b)
        v = uint8_t(random.Next());
    return b;
}

Capture traffic(const PinRow &row, int64_t *cursorA, int64_t *cursorB)
{
    SpiBusGenerator bus(SpiBusGenerator::Lines{}, 0, 0, row.params.half);
    HidSpiTraffic hid(bus);
    PinRandom random{row.seed};
    for (int k = 0; k < 30; ++k) {
        if (k == 6)
            *cursorA = bus.Now() + 3 * row.params.half + 1;
        if (k == 24)
            *cursorB = bus.Now() + 9 * row.params.half + 1;
        switch (random.Below(6)) {
        case 0: {
            // drawn last argument first: the order the pinned rows were recorded with
            const std::vector<uint8_t> content = bytes(random, 1 + random.Below(12));
            const uint8_t id = uint8_t(random.Below(8));
            const std::vector<uint8_t> body = HidSpiTraffic::Body(uint8_t(1 + random.Below(3)), id, content);
            hid.ReadApproval(0x001000, HidSpiTraffic::Header(uint16_t(body.size()), random.Below(4) != 0));
            hid.ReadApproval(0x001000, body);
            break;
        }
        case 1: {
            // drawn last argument first: the order the pinned rows were recorded with
            const std::vector<uint8_t> content = bytes(random, random.Below(10));
            const uint8_t second = uint8_t(random.Below(8));
            hid.OutputReport(0x002000, uint8_t(random.Below(8)), second, content);
            break;
        }
        case 2: hid.SetPower(0x002000, uint8_t(random.Below(2))); break;
        case 3: hid.Frame(bytes(random, 1 + random.Below(4))); break; // a selection cut short
        case 4: {
            // drawn last argument first: the order the pinned rows were recorded with
            const std::vector<uint8_t> content = bytes(random, random.Below(20));
            hid.ReadApproval(0x001000 + random.Below(4) * 0x100, content);
            break;
        }
        default: {
            // drawn last argument first: the order the pinned rows were recorded with
            const std::vector<uint8_t> second = bytes(random, 2 + random.Below(8));
            hid.Frame(bytes(random, 2 + random.Below(8)), second);
            break;
        }
        }
        bus.Idle(10 + random.Below(200));
    }
    return bus.Build();
}

class HidSpiOutputPinTest : public HidSpiHostTest, public ::testing::WithParamInterface<PinRow>
{
};

TEST_P(HidSpiOutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    int64_t cursorA = 0, cursorB = 0;
    m_capture = traffic(row, &cursorA, &cursorB);
    _PLUGINCFG &cfg = host.Cfg();
    if (row.params.midRange) {
        cfg.i64Marks[2] = cursorA;
        cfg.i64Marks[3] = cursorB;
        cfg.dwSettings[0] = (cfg.dwSettings[0] & ~0xFFu) | 2u | 3u << 4;
    }
    host.SetCapture(&m_capture, 10000000);
    ExpectAnalysisPinned(row, host);
}

INSTANTIATE_TEST_SUITE_P(Rows, HidSpiOutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace HidSpiPin
