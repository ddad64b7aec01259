// Today's output, pinned: generated Modbus traffic (requests and responses of random functions
// and lengths, now and then a wrong CRC or LRC or a parity error) under a table of modes, line
// set-ups and report options, each decoded by the plug-in as the host loads it. The records and
// the report's bytes are hashed and compared with the digests of the decoder as it was; a change
// of either is a change of behaviour. A row without digests prints them.
#include "plugins/dec_modbus/tests/ModbusHostFixture.h"
#include "testing/decodehost/OutputPins.h"


namespace ModbusPin {

struct PinParams {
    bool ascii;
    bool check;
    bool rx;
    bool shared;
    bool advanced;
    bool publishRx;
    uint32_t radix;
};
using PinRow = PinRowOf<PinParams>;

const PinRow kRows[] = {
    {"rtu crc one line", {false, true, false, false, false, false, kRadixHex}, 1, 0x1d1850fb608688fdull, 0xfe59c8d2f71c769full},
    {"rtu crc two lines advanced", {false, true, true, false, true, false, kRadixHex}, 2, 0x44c82e9f38a40fd4ull, 0x266fd39be347ef90ull},
    {"rtu no check two lines rx lane", {false, false, true, false, true, true, kRadixDec}, 3, 0x411d4f8652afd57dull, 0x7d1b2f1a03e164e3ull},
    {"rtu shared line advanced", {false, true, true, true, true, false, kRadixHex}, 4, 0x692f495cbae3b4ebull, 0x9c163396a84ac48bull},
    {"ascii lrc two lines", {true, true, true, false, false, false, kRadixHex}, 5, 0x6bfc72bba4756044ull, 0x7baffa184e18e4c7ull},
    {"ascii no check shared ascii radix", {true, false, true, true, false, false, kRadixAscii}, 6, 0x3f0ad43504905be8ull, 0x5497238f3514e94bull},
};

class ModbusOutputPinTest : public ModbusHostTest, public ::testing::WithParamInterface<PinRow>
{
};

TEST_P(ModbusOutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    ModbusSetup s;
    s.ascii = row.params.ascii;
    s.check = row.params.check;
    s.dataBits = row.params.ascii ? 7 : 8;
    s.rx = row.params.rx;
    s.rxChannel = row.params.shared ? 0 : 1;
    s.advanced = row.params.advanced;
    s.publishRx = row.params.publishRx;
    s.frameGapMs = 20;
    ModbusTraffic t = Traffic(s);
    PinRandom random{row.seed};
    static const uint8_t functions[] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x0F, 0x10, 0x11, 0x17, 0x2B, 0x83};
    for (int frame = 0; frame < 40; ++frame) {
        std::vector<uint8_t> bytes = {uint8_t(1 + random.Below(247)), functions[random.Below(sizeof functions)]};
        const uint32_t length = random.Below(4) == 0 ? 16 + random.Below(30) : random.Below(12);
        for (uint32_t k = 0; k < length; ++k)
            bytes.push_back(uint8_t(random.Next()));
        ModbusFrameOptions o;
        o.gapBits = 40 + random.Below(400);
        o.charGapBits = 0.5 * random.Below(3);
        if (random.Below(6) == 0)
            o.checksumXor = uint8_t(1 + random.Below(255));
        if (random.Below(8) == 0)
            o.badParity = {size_t(random.Below(uint32_t(bytes.size())))};
        const int line = frame % 2;
        if (row.params.ascii)
            t.Ascii(line, bytes, o);
        else
            t.Rtu(line, bytes, o);
    }
    Configure(s);
    host.Cfg().dwRadix = row.params.radix;
    m_capture = t.Build(30);
    host.SetCapture(&m_capture, kRate);
    const int n = host.Analysis();
    EXPECT_GE(n, 40);
    ExpectPinned(row, host, n);
}

INSTANTIATE_TEST_SUITE_P(Rows, ModbusOutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace ModbusPin
