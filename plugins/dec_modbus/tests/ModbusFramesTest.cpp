// The frame decoder as the host loads it: each character's field, the CRC and LRC verdicts and the
// error bits of the records, over generated RTU and ASCII traffic in the formats and speeds of the
// serial line, on one line, two lines and one shared line; every verdict against Python's crcmod
// and a Python LRC of the bytes that were sent.
#include "plugins/dec_modbus/tests/ModbusHostFixture.h"
#include "testing/python/RunPython.h"

#include <QStringList>

#include <string>

namespace {

constexpr uint32_t kMismatch = VoModbus::kMismatch;

struct FrameCase {
    const char *name;
    ModbusSetup setup;
    std::vector<uint8_t> bytes; // RTU: without the CRC; ASCII: the characters themselves
    ModbusFrameOptions options;
    std::vector<uint32_t> codes; // the records of the characters, in order
};

ModbusSetup rtu(bool check) { ModbusSetup s; s.check = check; return s; }
ModbusSetup ascii(bool check)
{
    ModbusSetup s;
    s.ascii = true;
    s.check = check;
    s.dataBits = 7;
    return s;
}
ModbusFrameOptions crcXor(uint8_t x) { ModbusFrameOptions o; o.checksumXor = x; return o; }
ModbusFrameOptions badParityAt(size_t i) { ModbusFrameOptions o; o.badParity = {i}; return o; }
ModbusFrameOptions noChecksum() { ModbusFrameOptions o; o.withChecksum = false; return o; }
std::vector<uint8_t> chars(const char *text) { return std::vector<uint8_t>(text, text + std::char_traits<char>::length(text)); }

// The request 01 03 00 00 00 01, whose CRC is 84 0A.
const std::vector<uint8_t> kRead = {0x01, 0x03, 0x00, 0x00, 0x00, 0x01};

class ModbusFrameTable : public ModbusHostTest, public ::testing::WithParamInterface<FrameCase>
{
};

} // namespace

TEST_P(ModbusFrameTable, CharactersGetTheirFields)
{
    const FrameCase &c = GetParam();
    ModbusTraffic traffic = Traffic(c.setup);
    const ModbusSent &sent =
        c.setup.ascii ? traffic.Characters(0, c.bytes, c.options) : traffic.Rtu(0, c.bytes, c.options);
    const std::vector<Record> records = Decode(c.setup, traffic);
    const std::vector<Record> characters = Characters(records);
    EXPECT_EQ(CodesOf(characters), c.codes);
    // Each record stands where its character's start bit began, one separator between two of them.
    ASSERT_EQ(characters.size(), sent.starts.size());
    for (size_t i = 0; i < characters.size(); ++i)
        EXPECT_EQ(characters[i].second, sent.starts[i]) << i;
    size_t separators = 0;
    for (size_t i = 1; i < records.size(); ++i)
        separators += records[i].first == 0 && records[i - 1].first != 0 ? 1 : 0;
    EXPECT_EQ(separators, characters.size());
    EXPECT_EQ(records.front().first, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModbusFrameTable,
    ::testing::Values(
        FrameCase{"rtu_crc_on", rtu(true), kRead, {},
                  {0x30000001, 0x50000003, 0x90000000, 0x90000000, 0x90000000, 0x90000001, 0xA0000084, 0xB000000A}},
        FrameCase{"rtu_crc_wrong", rtu(true), kRead, crcXor(0x01),
                  {0x30000001, 0x50000003, 0x90000000, 0x90000000, 0x90000000, 0x90000001, 0xA0000084 | kMismatch,
                   0xB000000B | kMismatch}},
        FrameCase{"rtu_crc_off", rtu(false), kRead, {},
                  {0x30000001, 0x50000003, 0x90000000, 0x90000000, 0x90000000, 0x90000001, 0x90000084, 0x9800000A}},
        FrameCase{"rtu_parity_error_on_the_function", rtu(true), kRead, badParityAt(1),
                  {0x30000001, 0x50000103, 0x90000000, 0x90000000, 0x90000000, 0x90000001, 0xA0000084, 0xB000000A}},
        FrameCase{"rtu_one_byte", rtu(true), {0x11}, noChecksum(), {0x30000011}},
        // Two bytes cannot carry a CRC: they are kept as without the check.
        FrameCase{"rtu_two_bytes_crc_on", rtu(true), {0x11, 0x05}, noChecksum(), {0x30000011, 0x98000005}},
        FrameCase{"ascii_lrc_on", ascii(true), chars("3A010300000001FB\r\n"),
                  {},
                  {0x10000033, 0x20000041, 0x30000030, 0x40000031, 0x50000030, 0x60000033, 0x70000030, 0x80000030,
                   0x90000030, 0x90000030, 0x90000030, 0x90000030, 0x90000030, 0x90000031, 0xC0000046, 0xD0000042,
                   0xE000000D, 0xF000000A}},
        FrameCase{"ascii_lrc_wrong", ascii(true), chars("3A010300000001FC\r\n"),
                  {},
                  {0x10000033, 0x20000041, 0x30000030, 0x40000031, 0x50000030, 0x60000033, 0x70000030, 0x80000030,
                   0x90000030, 0x90000030, 0x90000030, 0x90000030, 0x90000030, 0x90000031, 0xC0000046 | kMismatch,
                   0xD0000043 | kMismatch, 0xE000000D, 0xF000000A}},
        FrameCase{"ascii_lrc_off", ascii(false), chars("3A0103FB\r\n"),
                  {},
                  {0x10000033, 0x20000041, 0x30000030, 0x40000031, 0x50000030, 0x60000033, 0x70000046, 0x80000042,
                   0xE000000D, 0xF000000A}},
        // The standard's colon is not the header this decoder expects: it is flagged, and the next
        // character is taken as the second header character.
        FrameCase{"ascii_leading_colon", ascii(true), chars(":0103000000FC\r\n"),
                  {},
                  {0x1000023A, 0x20000230, 0x30000031, 0x40000030, 0x50000033, 0x60000030, 0x70000030, 0x80000030,
                   0x90000030, 0x90000030, 0x90000030, 0xC0000046 | kMismatch, 0xD0000043 | kMismatch, 0xE000000D, 0xF000000A}},
        FrameCase{"ascii_wrong_end", ascii(false), chars("3A01\n\r"), {},
                  {0x10000033, 0x20000041, 0x30000030, 0x40000031, 0xE000020A, 0xF000020D}}),
    [](const ::testing::TestParamInfo<FrameCase> &i) { return std::string(i.param.name); });

// A frame that the capture's end follows with no further edge is stored too.
TEST_F(ModbusHostTest, AFrameAtTheVeryEndOfTheCaptureIsStored)
{
    const ModbusSetup s = rtu(true);
    ModbusTraffic traffic = Traffic(s);
    traffic.Rtu(0, kRead);
    traffic.Rtu(0, {0x02, 0x06, 0x00, 0x01, 0x00, 0x03});
    const std::vector<uint32_t> codes = CharacterCodes(Decode(s, traffic, 0));
    ASSERT_EQ(codes.size(), 16u);
    EXPECT_EQ(codes[8], 0x30000002u);
    EXPECT_EQ(codes.back() & 0xF0000400, 0xB0000000u) << std::hex << codes.back();
}

// With the Rx line decoded, each line's frames go to its own lane only: the Tx lane is published,
// or the Rx lane with "Decode" Rx.
TEST_F(ModbusHostTest, EachLineFillsItsOwnLane)
{
    ModbusSetup s = rtu(true);
    s.rx = true;
    ModbusTraffic traffic = Traffic(s);
    traffic.Rtu(0, kRead);
    traffic.Rtu(1, {0x01, 0x03, 0x02, 0x00, 0x2A});
    traffic.Rtu(0, {0x01, 0x06, 0x00, 0x10, 0x00, 0x07});
    const std::vector<uint32_t> tx = CharacterCodes(Decode(s, traffic));
    s.publishRx = true;
    const std::vector<uint32_t> rx = CharacterCodes(Decode(s, traffic));
    ASSERT_EQ(tx.size(), 16u);
    ASSERT_EQ(rx.size(), 7u);
    EXPECT_EQ(tx[1], 0x50000003u);
    EXPECT_EQ(tx[9], 0x50000006u);
    EXPECT_EQ(rx[1], 0x50000003u);
    EXPECT_EQ(rx[2], 0x90000002u);
    EXPECT_EQ(host.RawCount(), int(host.Positions().size()));
}

namespace {

struct TrafficCase {
    const char *name;
    double baud;
    int parity;       // 0 None, 1 Odd, 2 Even
    double stopBits;
    bool ascii;
    bool twoLines;    // requests on Tx, responses on Rx; else one shared line
};

class ModbusTrafficTable : public ModbusHostTest, public ::testing::WithParamInterface<TrafficCase>
{
};

// The functions 01-06, 0F and 10, an exception, frames with a wrong CRC or LRC and a parity error.
void sendTraffic(ModbusTraffic &t, bool ascii)
{
    auto frame = [&](int line, const std::vector<uint8_t> &bytes, ModbusFrameOptions o = {}) {
        if (ascii)
            t.Ascii(line, bytes, o);
        else
            t.Rtu(line, bytes, o);
    };
    ModbusFrameOptions wrong;
    wrong.checksumXor = 0x40;
    ModbusFrameOptions parity;
    parity.badParity = {3};
    frame(0, {0x11, 0x01, 0x00, 0x13, 0x00, 0x25});
    frame(1, {0x11, 0x01, 0x05, 0xCD, 0x6B, 0xB2, 0x0E, 0x1B});
    frame(0, {0x11, 0x02, 0x00, 0xC4, 0x00, 0x16});
    frame(1, {0x11, 0x02, 0x03, 0xAC, 0xDB, 0x35}, wrong);
    frame(0, {0x11, 0x03, 0x00, 0x6B, 0x00, 0x03});
    frame(1, {0x11, 0x03, 0x06, 0x02, 0x2B, 0x00, 0x00, 0x00, 0x64});
    frame(0, {0x11, 0x04, 0x00, 0x08, 0x00, 0x01}, parity);
    frame(1, {0x11, 0x04, 0x02, 0x00, 0x0A});
    frame(0, {0x11, 0x05, 0x00, 0xAC, 0xFF, 0x00});
    frame(1, {0x11, 0x05, 0x00, 0xAC, 0xFF, 0x00});
    frame(0, {0x11, 0x06, 0x00, 0x01, 0x00, 0x03}, wrong);
    frame(1, {0x11, 0x86, 0x02});
    frame(0, {0x11, 0x0F, 0x00, 0x13, 0x00, 0x0A, 0x02, 0xCD, 0x01});
    frame(1, {0x11, 0x0F, 0x00, 0x13, 0x00, 0x0A});
    frame(0, {0x11, 0x10, 0x00, 0x01, 0x00, 0x02, 0x04, 0x00, 0x0A, 0x01, 0x02});
    frame(1, {0x11, 0x10, 0x00, 0x01, 0x00, 0x02});
}

// The frames of the published lanes as the decoder read them: their characters and whether it
// found their checksum wrong.
struct Frame {
    std::vector<uint32_t> characters;
    bool mismatch = false;
    bool parityError = false;
};
std::vector<Frame> framesOf(const std::vector<Record> &records, bool ascii)
{
    std::vector<Frame> frames;
    for (const Record &r : records) {
        const uint32_t kind = VoModbus::KindOf(r.first);
        if (kind == 0)
            continue;
        if (kind == (ascii ? VoModbus::kHeader1 : VoModbus::kAddress1))
            frames.emplace_back();
        if (frames.empty())
            continue;
        frames.back().characters.push_back(r.first & 0xFF);
        frames.back().mismatch |= (r.first & VoModbus::kMismatch) != 0;
        frames.back().parityError |= (r.first & VoModbus::kParityMark) != 0;
    }
    return frames;
}

} // namespace

TEST_P(ModbusTrafficTable, EveryFrameAndVerdictAsSent)
{
    const TrafficCase &c = GetParam();
    ModbusSetup s = c.ascii ? ascii(true) : rtu(true);
    s.baud = c.baud;
    s.parity = c.parity;
    s.stopBits = c.stopBits;
    s.rx = true;
    s.rxChannel = c.twoLines ? 1 : 0;
    ModbusTraffic traffic = Traffic(s);
    sendTraffic(traffic, c.ascii);

    // The verdicts of crcmod's 'modbus' CRC and of a Python LRC over the bytes that were sent.
    QStringList frames;
    for (const ModbusSent &f : traffic.Sent()) {
        QString hex;
        for (uint8_t b : f.bytes)
            hex += QString::asprintf("%02x", b);
        if (f.ascii) {
            const uint8_t carried = uint8_t(ModbusTraffic::Lrc(f.bytes) ^ (f.checksumOk ? 0 : 0x40));
            hex += QString::asprintf(":%02x", carried);
        }
        frames << hex;
    }
    const jxtest::PythonRun run = jxtest::RunPython(
        QStringList{"-c", "import sys,crcmod.predefined\nf=crcmod.predefined.mkCrcFun('modbus')\n"
                          "for h in sys.argv[1:]:\n"
                          "  if ':' in h:\n"
                          "    d,l=h.split(':'); b=bytes.fromhex(d); print(1 if (-sum(b))&0xFF==int(l,16) else 0)\n"
                          "  else:\n"
                          "    b=bytes.fromhex(h); print(1 if f(b[:-2])==b[-2]|b[-1]<<8 else 0)"} +
        frames);
    ASSERT_TRUE(run.ok()) << run;
    const QStringList verdicts = QString::fromLatin1(run.out).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(verdicts.size(), int(traffic.Sent().size()));

    std::vector<Frame> decoded[2];
    s.publishRx = false;
    decoded[0] = framesOf(Decode(s, traffic), c.ascii);
    if (c.twoLines) {
        s.publishRx = true;
        decoded[1] = framesOf(Decode(s, traffic), c.ascii);
    }
    size_t next[2] = {0, 0};
    for (size_t i = 0; i < traffic.Sent().size(); ++i) {
        const ModbusSent &sent = traffic.Sent()[i];
        const int lane = c.twoLines ? sent.line : 0;
        ASSERT_LT(next[lane], decoded[lane].size()) << "frame " << i;
        const Frame &got = decoded[lane][next[lane]++];
        EXPECT_EQ(got.characters, std::vector<uint32_t>(sent.chars.begin(), sent.chars.end())) << "frame " << i;
        EXPECT_EQ(!got.mismatch, verdicts[int(i)] == "1") << "frame " << i;
        EXPECT_EQ(got.parityError, !sent.badParity.empty() && c.parity != 0) << "frame " << i;
    }
    EXPECT_EQ(next[0], decoded[0].size());
    EXPECT_EQ(next[1], decoded[1].size());
}

INSTANTIATE_TEST_SUITE_P(Cases, ModbusTrafficTable,
                         ::testing::Values(TrafficCase{"rtu_8E1_9600_two_lines", 9600, 2, 1, false, true},
                                           TrafficCase{"rtu_8N2_19200_two_lines", 19200, 0, 2, false, true},
                                           TrafficCase{"rtu_8O1_19200_shared", 19200, 1, 1, false, false},
                                           TrafficCase{"rtu_8N2_9600_shared", 9600, 0, 2, false, false},
                                           TrafficCase{"ascii_7E1_9600_two_lines", 9600, 2, 1, true, true},
                                           TrafficCase{"ascii_7O1_19200_shared", 19200, 1, 1, true, false}),
                         [](const ::testing::TestParamInfo<TrafficCase> &i) { return std::string(i.param.name); });

// With "Auto Detect" the format comes from the line: an 8E1 line at 19200 decodes as sent.
TEST_F(ModbusHostTest, AutoDetectFindsTheLinesFormat)
{
    ModbusSetup s = rtu(true);
    s.baud = 19200;
    ModbusTraffic traffic = Traffic(s);
    traffic.Rtu(0, kRead);
    traffic.Rtu(0, {0x11, 0x10, 0x00, 0x01, 0x00, 0x02, 0x04, 0x00, 0x0A, 0x01, 0x02});
    s.autoDetect = true;
    s.baud = 1200; // what the manual format would have said
    s.parity = 0;
    const std::vector<uint32_t> codes = CharacterCodes(Decode(s, traffic));
    ASSERT_EQ(codes.size(), 21u);
    EXPECT_EQ(codes[7], 0xB000000Au);
    // The bit period of the detected rate, in samples.
    EXPECT_NEAR(double(host.Cfg().dwHostWord252), double(kRate) / 19200, 1.0);
}

TEST_F(ModbusHostTest, TheDataCheckRefusalPublishesNothing)
{
    const ModbusSetup s = rtu(true);
    ModbusTraffic traffic = Traffic(s);
    traffic.Rtu(0, kRead);
    Configure(s);
    const Capture capture = traffic.Build();
    host.SetCapture(nullptr, kRate);
    EXPECT_EQ(host.Analysis(), 0);
    // The report keeps its header, and no format line for lanes without records.
    const ReportTable report = ReadReport(host.Report());
    EXPECT_TRUE(report.ok);
    EXPECT_TRUE(report.rows.empty());
}
