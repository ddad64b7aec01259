// Today's output, pinned: generated USB 1.1 traffic (SOFs, tokens, data packets with good and bad
// CRCs, handshakes, keep-alives, resets, link-power packets, PRE, unstuffed and cut packets, long
// idle) at full and low speed and several sample rates, under the speed settings and the request
// decoding, each decoded by the plug-in as the host loads it. The records and the report's bytes
// are hashed and compared with the digests of the decoder as it was; a change of either is a
// change of behaviour. A row without digests prints them.
#include "plugins/dec_usb/tests/UsbHostFixture.h"
#include "testing/decodehost/OutputPins.h"

#include <cctype>
#include <cstdio>
#include <string>

namespace UsbPin {

struct PinParams {
    bool low;         // low-speed traffic
    uint64_t rate;
    uint16_t speed;   // 0 low, 1 full, 2 automatic
    bool requests;
};
using PinRow = PinRowOf<PinParams>;

const PinRow kRows[] = {
    {"full 48 MS/s", {false, 48000000, 1, false}, 1, 0x9da591a4243a0ec3ull, 0x0b67bece9eecea8cull},
    {"full 100 MS/s requests", {false, 100000000, 1, true}, 2, 0x5b36e159c1647357ull, 0x91f5077070b7d3a4ull},
    {"full 60 MS/s automatic", {false, 60000000, 2, false}, 3, 0xa81946b96ca668f1ull, 0xcb90651b37cc9589ull},
    {"low 12 MS/s", {true, 12000000, 0, false}, 4, 0x97e6cda898d001b5ull, 0x08f9ed99027c320bull},
    {"low 24 MS/s automatic requests", {true, 24000000, 2, true}, 5, 0x25a5c7f1a8b202a9ull, 0x04e28126e6e080d9ull},
};

std::string bytes(PinRandom &random, uint32_t n)
{
    std::string s = "[";
    for (uint32_t i = 0; i < n; ++i)
        s += (i ? "," : "") + std::to_string(random.Below(256));
    return s + "]";
}

QString script(const PinRow &row)
{
    PinRandom random{row.seed};
    std::string e = "[[\"idle\",20]";
    auto add = [&e](const std::string &event) { e += "," + event; };
    for (int k = 0; k < 40; ++k) {
        const std::string address = std::to_string(random.Below(128)), endpoint = std::to_string(random.Below(16));
        switch (random.Below(12)) {
        case 0: add("[\"sof\"," + std::to_string(random.Below(2048)) + "]"); break;
        case 1: // a SETUP with its request, acknowledged
            add("[\"token\",\"SETUP\"," + address + ",0]");
            add("[\"idle\",2]");
            add("[\"data\",\"DATA0\",[128,6,0,1,0,0,18,0]]");
            add("[\"idle\",2]");
            add("[\"handshake\",\"ACK\"]");
            break;
        case 2:
            add("[\"token\",\"IN\"," + address + "," + endpoint + "]");
            add("[\"idle\",3]");
            add("[\"data\",\"DATA1\"," + bytes(random, random.Below(row.params.low ? 9 : 65)) + "]");
            add("[\"idle\",2]");
            add("[\"handshake\",\"" + std::string(random.Below(2) ? "ACK" : "NAK") + "\"]");
            break;
        case 3: {
            // The text's parts are drawn into names, the last first: the order the pinned rows
            // were recorded with (the operands of + have no order of their own).
            const std::string crc = std::to_string(random.Below(65536));
            add("[\"data\",\"DATA0\"," + bytes(random, 4) + ",{\"crc\":" + crc + "}]");
            break;
        }
        case 4: add("[\"token\",\"OUT\"," + address + "," + endpoint + ",{\"crc\":" + std::to_string(random.Below(32)) + "}]"); break;
        case 5: add(row.params.low ? "[\"keepalive\"]" : "[\"handshake\",\"STALL\"]"); break;
        case 6: add("[\"reset\"," + std::to_string(2 + random.Below(8)) + "]"); break;
        case 7: add("[\"lpm\"," + std::to_string(random.Below(2048)) + "]"); break;
        case 8: add("[\"raw\",\"0110100111010\",false]"); break;
        case 9: add("[\"data\",\"DATA1\"," + bytes(random, 3) + ",{\"stuff\":false}]"); break;
        case 10: add("[\"line\",\"K\"," + std::to_string(1 + random.Below(5)) + "]"); break;
        default: add("[\"handshake\",\"ACK\",{\"eop\":" + std::to_string(1 + random.Below(3)) + "}]"); break;
        }
        add("[\"idle\"," + std::to_string(3 + random.Below(random.Below(4) == 0 ? 400 : 20)) + "]");
    }
    add("[\"token\",\"IN\",1,1]");
    add("[\"data\",\"DATA0\",[1,2,3],{\"cut\":true}]");
    e += "]";
    return QString::fromStdString("{\"rate\":" + std::to_string(row.params.rate) + ",\"speed\":\"" + (row.params.low ? "low" : "full") +
                                  "\",\"events\":" + e + "}");
}

class UsbOutputPinTest : public UsbHostTest, public ::testing::WithParamInterface<PinRow>
{
};

TEST_P(UsbOutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    const UsbTraffic t = GenerateUsb(script(row));
    ASSERT_TRUE(t.ok) << t.error.toStdString();
    SetSpeed(row.params.speed);
    SetRequests(row.params.requests);
    m_capture = t.capture;
    host.SetCapture(&m_capture, t.rate);
    ExpectAnalysisPinned(row, host);
}

INSTANTIATE_TEST_SUITE_P(Rows, UsbOutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace UsbPin
