// Labels, the standard requests of SETUP data, and the report through the Python report reader;
// the outside host's streams.
#include "plugins/dec_usb/tests/UsbHostFixture.h"

#include "plugins/framework/dialog/ColorPicker.h"

#include "testing/decodehost/StreamHost.h"
#include "testing/report/ReportReader.h"

namespace {

// Column positions in a report row, used as indexes into its cells. They follow the eleven
// headings checked in DataOverThreeLinesFilterNumbersAndCrcChecks, from "No." at 0 to
// "Information" at 10, so a column added to the report has to be added here at the same place.
enum Col { kNo, kPid, kFrame, kAddress, kEndpoint, kCrc5, kData, kAscii, kCrc16, kDuration, kInfo };

// Builds the script of one SETUP transaction to address 5: token, DATA0 and ACK. The argument goes
// unchanged into a JSON array, so it must be decimal numbers with commas between them. Three
// packets make three report rows, with the DATA0 at index 1.
QString setupScript(const char *bytes)
{
    return QString(R"({"rate":48000000,"events":[["idle",10],["token","SETUP",5,0],["idle",3],)"
                   R"(["data","DATA0",[%1]],["idle",2],["handshake","ACK"],["idle",10]]})")
        .arg(bytes);
}

struct RequestCase {
    const char *name;
    // The eight SETUP bytes in decimal, words low byte first: in "128,6,0,1,0,0,18,0" the bytes
    // 0,1 are the word 0100 and 18,0 are 0012.
    const char *bytes;
    const char *labels; // the request records' labels, " | " between them
    const char *info;   // the report's Information of the DATA0 line
};

// Near neighbours pin where the wording changes. GET_INTERFACE with 129 (81h, recipient interface)
// gets its names; with 128 (80h, recipient device) the labels fall back to bRequest and wValue and
// the Information stays empty. Descriptor types 0 and 9 keep the GET_DESCRIPTOR label but read
// "Unknown" in the report.
const RequestCase kRequests[] = {
    {"GetDescriptor", "128,6,0,1,0,0,18,0",
     "D to H:01 | Standard:00 | Device:00 | GET_DESCRIPTOR | Descriptor Type and Descriptor Index:0100 | Zero | "
     "wLength:0012",
     "Get Descriptor: DEVICE"},
    {"SetAddress", "0,5,5,0,0,0,0,0",
     "H to D:00 | Standard:00 | Device:00 | SET_ADDRESS | Device Address:0005 | Zero | wLength:0000",
     "Set Address: 5h"},
    {"SetConfiguration", "0,9,1,0,0,0,0,0",
     "H to D:00 | Standard:00 | Device:00 | SET_CONFIGURATION | Configuration Value:0001 | Zero | wLength:0000",
     "Set Configuration: 1h"},
    {"GetInterface", "129,10,0,0,1,0,1,0",
     "D to H:01 | Standard:00 | Interface:01 | GET_INTERFACE | Zero | Interface:0001 | wLength:0001", "Get Interface"},
    {"GetInterfaceFromTheDevice", "128,10,0,0,1,0,1,0",
     "D to H:01 | Standard:00 | Device:00 | bRequest:0A | wValue:0000 | 0001 | wLength:0001", ""},
    {"ClearFeatureEndpointHalt", "2,1,0,0,129,0,0,0",
     "H to D:00 | Standard:00 | Endpoint:02 | CLEAR_FEATURE | ENDPOINT_HALT | 0081 | wLength:0000", "Clear Feature"},
    {"DescriptorTypeZero", "128,6,0,0,0,0,18,0",
     "D to H:01 | Standard:00 | Device:00 | GET_DESCRIPTOR | Descriptor Type and Descriptor Index:0000 | Zero | "
     "wLength:0012",
     "Get Descriptor: Unknown"},
    {"DescriptorTypeNine", "128,6,0,9,0,0,18,0",
     "D to H:01 | Standard:00 | Device:00 | GET_DESCRIPTOR | Descriptor Type and Descriptor Index:0900 | Zero | "
     "wLength:0012",
     "Get Descriptor: Unknown"},
};

class UsbRequestTable : public UsbHostTest, public ::testing::WithParamInterface<RequestCase>
{
};

class UsbReportTest : public UsbHostTest
{
protected:
    // Decodes first and reads the report afterwards, because host.Report() is given no traffic and
    // works on what the run left in the host. Settings therefore have to be made before this call.
    ReportTable Report(const UsbTraffic &t)
    {
        Run(t.capture, t.rate);
        return ReadReport(host.Report(), ReportCells::Trimmed);
    }
};

} // namespace

// One decode with requests on serves both the label check and the report check. A second decode of
// the same traffic with requests off shows what the bytes are without them.
TEST_P(UsbRequestTable, RecordsLabelsAndReport)
{
    const RequestCase &c = GetParam();
    const UsbTraffic t = GenerateUsb(setupScript(c.bytes));
    ASSERT_TRUE(t.ok) << t.error.toStdString();
    SetRequests(true);
    QStringList labels;
    // UsbToken marks request records with "Q:", which keeps SYNC, PID and the other records out of
    // the joined text.
    for (const Record &r : DecodeTraffic(t))
        if (UsbToken(r.first).startsWith("Q:"))
            labels << host.Label(r.first).text;
    EXPECT_EQ(labels.join(" | ").toStdString(), c.labels);
    const ReportTable table = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(table.ok);
    // Fatal, since rows[1] is read straight after it. The rows are SETUP, DATA0 and ACK.
    ASSERT_EQ(table.rows.size(), 3u);
    EXPECT_EQ(table.rows[1].cells.value(kPid), "DATA0(DATA)");
    EXPECT_EQ(table.rows[1].cells.value(kInfo).toStdString(), c.info);
    EXPECT_TRUE(table.rows[1].cells.value(kData).isEmpty());

    // Without request decoding the same packet is eight data bytes.
    SetRequests(false);
    // The upper half of a code is its kind and the lower half its value, so 0x70080 counts here
    // and 0x20345 does not. The comparison adds 1 or 0.
    int bytes = 0;
    for (const Record &r : DecodeTraffic(t))
        bytes += (r.first & 0xFFFF0000u) == 0x70000;
    EXPECT_EQ(bytes, 8);
}

// GoogleTest puts RequestCase::name into the test's name, so the names must differ and hold no
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Usb, UsbRequestTable, ::testing::ValuesIn(kRequests),
                         [](const ::testing::TestParamInfo<RequestCase> &info) { return std::string(info.param.name); });

TEST_F(UsbHostTest, LabelTextsAndColours)
{
    const DecodeLabel idle = host.Label(uint32_t(-2));
    EXPECT_FALSE(idle.has);
    EXPECT_EQ(idle.text, "Idle");
    // The second argument selects another form of the text, not a shorter one throughout: the PID
    // reads with its prefix, while the address loses "Address:".
    EXPECT_EQ(host.Label(0x10072, true).text, "PID:SETUP");
    EXPECT_EQ(host.Label(0x30005).text, "Address:05");
    EXPECT_EQ(host.Label(0x30005, true).text, "05");
    // Radix 3 is binary, with a width that depends on the field: 14 digits for the address, 16 for
    // the CRC16.
    host.Cfg().dwRadix = 3;
    EXPECT_EQ(host.Label(0x30005).text, "Address:00000000000101");
    EXPECT_EQ(host.Label(0x2006ABCD).text, "CRC16:1010101111001101");
    // Radix 2 is octal, not decimal: 345h is 1505 in octal, padded to six digits.
    host.Cfg().dwRadix = 2;
    EXPECT_EQ(host.Label(0x20345).text, "Frame:001505");
    // Radix 4 shows characters. 41h is 'A'; 81h is no ASCII character and falls back to hex in
    // angle brackets.
    host.Cfg().dwRadix = 4;
    EXPECT_EQ(host.Label(0x70041).text, "DATA:'A'");
    EXPECT_EQ(host.Label(0x70081).text, "DATA:<81h>");
    host.Cfg().dwRadix = 0;
    EXPECT_EQ(host.Label(0xF0000).text, "EOP");
    EXPECT_EQ(host.Label(0x90000).text, "Bit Stuffing Error");
    EXPECT_EQ(host.Label(uint32_t(-3)).text, "Reset");
    EXPECT_EQ(host.Label(0x10029).text, "SubPID:LPM");
    EXPECT_EQ(host.Label(0x80123).text, "Variable:0123");

    // Colours from the settings nibbles: SYNC 13, PID 12, CRC 11.
    const DecodeLabel sync = host.Label(0x10054);
    EXPECT_EQ(sync.fillColor, CColorPicker::GetColor(13));
    EXPECT_EQ(sync.style, 24u);
    EXPECT_EQ(host.Label(0x1005001D).fillColor, CColorPicker::GetColor(11));
    EXPECT_EQ(host.Label(0x100080).fillColor, CColorPicker::GetColor(9));
    EXPECT_EQ(host.Label(0x4000012).fillColor, CColorPicker::GetColor(7));
    EXPECT_EQ(host.Label(uint32_t(-1)).style, 0u);

    // A block stored before the colours were accepted: CRC colour 14 becomes 11, EOP 6.
    host.Cfg().dwSettings[1] = (host.Cfg().dwSettings[1] & ~0xF000u) | 0xE000u;
    // With flags of 2 the block counts as not yet accepted, so the next Label call corrects its
    // colours.
    host.Cfg().wDecoderFlags = 2;
    EXPECT_EQ(host.Label(0x50000).fillColor, CColorPicker::GetColor(11));
    // Checked after Label, because that call is what writes the corrected settings back. The
    // expected value equals 0x5396BACD, whose digit at bits 16 to 19 is already 6.
    EXPECT_EQ(host.Cfg().dwSettings[1], (0x5396BACDu & ~0xF0000u) | 0x60000u);
    // Accepted once, the stored colours stay.
    host.Cfg().dwSettings[1] = (host.Cfg().dwSettings[1] & ~0xF000u) | 0xE000u;
    host.Cfg().wDecoderFlags = 0x1102;
    EXPECT_EQ(host.Label(0x50000).fillColor, CColorPicker::GetColor(14));
}

TEST_F(UsbReportTest, DataOverThreeLinesFilterNumbersAndCrcChecks)
{
    const UsbTraffic t = GenerateUsb(
        R"({"rate":48000000,"events":[["idle",10],["sof",3],["idle",10],["token","IN",9,2,{"crc":3}],["idle",3],)"
        R"(["data","DATA1",[65,66,67,68,69,70,71,72,73,74,75,76,77,78,79,80,34,92,10,255]],["idle",2],)"
        R"(["handshake","ACK"],["idle",10]]})");
    ASSERT_TRUE(t.ok) << t.error.toStdString();
    host.Cfg().dwSettings[0] = 1u | 1u << 24; // SOF filtered
    // Pair 6 goes into the top nibble. It is ORed in, so it counts on that nibble holding no other
    // bits.
    host.Cfg().dwSettings[2] |= 6u << 28;     // ACK marked
    const ReportTable table = Report(t);
    ASSERT_TRUE(table.ok);
    EXPECT_EQ(table.columns, (QStringList{"No.", "PID", "Frame Number/Variable", "Address", "Endpoint", "CRC5", "DATA",
                                          "ASCII", "CRC16", "Packet Duration", "Information"}));
    // Four packets give five rows: IN, DATA1 on three lines, and ACK. The SOF has none.
    ASSERT_EQ(table.rows.size(), 5u);
    // The filtered SOF took number 1.
    const ReportRow &in = table.rows[0];
    EXPECT_EQ(in.cells.value(kNo), "2");
    EXPECT_EQ(in.cells.value(kPid), "IN(TOKEN)");
    EXPECT_EQ(in.cells.value(kAddress), "09");
    EXPECT_EQ(in.cells.value(kEndpoint), "02");
    // 3 is 00011 in five bits; reversed it is 11000, or 18h.
    EXPECT_EQ(in.cells.value(kCrc5), "18"); // 3 sent, in line order
    // Code() gives a pair as two letters, two further on for the next pair: 6 is EF, 7 is GH, 8 is
    // IJ.
    EXPECT_EQ(in.Code(kCrc5), "IJ"); // pair 8
    EXPECT_EQ(in.cells.value(kInfo), "Invalid CRC 5");
    // The generator's list still holds the SOF, so the IN of rows[0] is packets[1].
    EXPECT_EQ(in.clock, t.packets[1].syncStart);
    // 20 data bytes at 8 a line: the PID line with 1-8, a line clocked at byte 9, the EOP line.
    const ReportRow &d1 = table.rows[1], &d2 = table.rows[2], &d3 = table.rows[3];
    EXPECT_EQ(d1.cells.value(kNo), "3");
    EXPECT_EQ(d1.cells.value(kPid), "DATA1(DATA)");
    EXPECT_EQ(d1.cells.value(kData), "41 42 43 44 45 46 47 48");
    EXPECT_EQ(d1.cells.value(kAscii), "ABCDEFGH");
    EXPECT_EQ(d1.clock, t.packets[2].syncStart);
    EXPECT_EQ(d2.cells.value(kData), "49 4A 4B 4C 4D 4E 4F 50");
    // At 48 MHz a full-speed bit is 4 samples. SYNC and PID take 16 bits and eight bytes 64, so
    // the line starts 4 * 80 = 320 samples in. That holds because these bytes have no run of six
    // ones, which would add a stuffed bit.
    EXPECT_EQ(d2.clock, t.packets[2].syncStart + 4 * (16 + 8 * 8));
    EXPECT_EQ(d3.cells.value(kData), "22 5C 0A FF");
    EXPECT_EQ(d3.cells.value(kAscii), "\"\\..");
    EXPECT_EQ(d3.Code(kCrc16), "GH"); // pair 7
    const int64_t duration = t.packets[2].eopEnd - t.packets[2].syncStart;
    // Samples divided by 48 are microseconds, and the bit count is the whole bit times plus one:
    // 400 samples would read "8.333 us(101 Bits)".
    EXPECT_EQ(d3.cells.value(kDuration).toStdString(),
              QString::asprintf("%.3f us(%lld Bits)", double(duration) / 48.0, static_cast<long long>(duration / 4 + 1))
                  .toStdString());
    const ReportRow &ack = table.rows[4];
    EXPECT_EQ(ack.cells.value(kPid), "ACK(HANDSHAKE)");
    EXPECT_EQ(ack.Code(kPid), "EF"); // pair 6, the marked PID
    EXPECT_TRUE(ack.cells.value(kAddress).isEmpty());
    EXPECT_GE(host.Cfg().iProgress, 0);
    EXPECT_LE(host.Cfg().iProgress, 1000);
}

// Streams an outside host keeps: a decode of a silent capture is one Idle; the report of its
// records is read back through its read callback; a packet without its end shows "EOP Lost".
TEST_F(UsbReportTest, OutsideHostStreams)
{
    const UsbTraffic silent = GenerateUsb(R"({"rate":48000000,"events":[["idle",100]]})");
    ASSERT_TRUE(silent.ok) << silent.error.toStdString();
    // The callback is a plain function pointer, so its lambda cannot capture; it reaches the
    // capture through this static, set again on the next line for each run.
    static const Capture *served = nullptr;
    served = &silent.capture;
    host.SetCapture(&silent.capture, silent.rate);
    host.Cfg().pfnSample = [](int64_t index, uint8_t *word) { return served->Sample(index, word); };
    host.Cfg().pfnDataCheck = [](void *, void *, intptr_t) -> uint32_t { return 0; };
    {
        // The block gives this decode a stream host of its own, so that its Idle record is not
        // among those appended by hand below.
        StreamHost streams;
        ASSERT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
        EXPECT_EQ(host.Bind().DecodeProc(&host.Cfg(), streams.Streams()), 1);
        EXPECT_EQ(streams.Codes(), std::vector<uint32_t>{uint32_t(-2)});
    }

    StreamHost streams;
    ASSERT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
    const HostStreams *s = streams.Streams();
    // Code and position of two packets at 4 samples a bit. The first, an IN to address 9, has no
    // 0xF0000 record before the next SYNC at 300; the second, an ACK, is whole.
    const std::pair<uint32_t, int64_t> records[] = {
        {uint32_t(-2), 0}, {0x10054, 100}, {0x1004E, 132}, {0x30009, 164}, {0x40002, 192}, {0x10050012, 208},
        {0x10054, 300},    {0x100D8, 332}, {0xF0000, 364}, {uint32_t(-2), 376}};
    // Codes and positions are two parallel streams, so both get one entry per record, in the same
    // order.
    for (const auto &r : records) {
        s->pfnAppend(s->user, kHostStreamCodes, &r.first);
        s->pfnAppend(s->user, kHostStreamPositions, &r.second);
    }
    // Static for the same reason as `served`: the line callback below has no captures.
    static QByteArray lines;
    lines.clear();
    host.Cfg().pfnReportLine = [](const char *bytes, uint32_t count) {
        lines.append(bytes, int(count));
        return true;
    };
    EXPECT_EQ(host.Bind().ReportProc(&host.Cfg(), s), 1);
    const ReportTable table = ReadReport(lines, ReportCells::Trimmed);
    ASSERT_TRUE(table.ok);
    // The IN that never ended takes number 1 but gets no row. The message stands on the row of the
    // packet after it, the ACK at 300 with number 2.
    ASSERT_EQ(table.rows.size(), 1u);
    EXPECT_EQ(table.rows[0].clock, 300);
    EXPECT_EQ(table.rows[0].cells.value(kPid), "ACK(HANDSHAKE)");
    EXPECT_EQ(table.rows[0].cells.value(kNo), "2");
    EXPECT_EQ(table.rows[0].cells.value(kInfo), "EOP Lost");

    // A host that cannot read its records back gets the header alone.
    StreamHost blind(false);
    ASSERT_EQ(host.Bind().InitProc(nullptr, blind.Streams()), 1);
    for (const auto &r : records) {
        blind.Streams()->pfnAppend(blind.Streams()->user, kHostStreamCodes, &r.first);
        blind.Streams()->pfnAppend(blind.Streams()->user, kHostStreamPositions, &r.second);
    }
    // Emptied again, or the first report's lines would stand before this header.
    lines.clear();
    EXPECT_EQ(host.Bind().ReportProc(&host.Cfg(), blind.Streams()), 1);
    host.Cfg().pfnReportLine = nullptr;
    const ReportTable header = ReadReport(lines, ReportCells::Trimmed);
    ASSERT_TRUE(header.ok);
    EXPECT_EQ(header.columns.size(), 11);
    EXPECT_TRUE(header.rows.empty());
}

// The IN stage of a GET_DESCRIPTOR, with request decoding on, carries descriptor bytes until the
// status stage; the report shows them as its data.
TEST_F(UsbReportTest, DescriptorBytesOfTheInStage)
{
    // A whole control read, then one more IN with the byte 7 after the OUT status stage.
    const UsbTraffic t = GenerateUsb(
        R"({"rate":48000000,"events":[["idle",10],["token","SETUP",5,0],["idle",3],["data","DATA0",[128,6,0,1,0,0,18,0]],)"
        R"(["idle",3],["handshake","ACK"],["idle",10],["token","IN",5,0],["idle",3],["data","DATA1",[18,1]],)"
        R"(["idle",3],["handshake","ACK"],["idle",10],["token","OUT",5,0],["idle",3],["data","DATA1",[]],["idle",3],)"
        R"(["handshake","ACK"],["idle",10],["token","IN",5,0],["idle",3],["data","DATA0",[7]],["idle",10]]})");
    ASSERT_TRUE(t.ok) << t.error.toStdString();
    SetRequests(true);
    QStringList bytes;
    for (const Record &r : DecodeTraffic(t))
        if ((r.first & 0xFFFFFF00u) == 0x8000000 || (r.first & 0xFFFF0000u) == 0x70000)
            bytes << host.Label(r.first).text;
    EXPECT_EQ(bytes.join(' ').toStdString(), "Descriptor:12 Descriptor:01 DATA:07");
    const ReportTable table = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(table.ok);
    // Rows 0 to 2 are the SETUP transaction and row 3 the IN token, so the descriptor's DATA1 is
    // row 4.
    ASSERT_GE(table.rows.size(), 5u);
    EXPECT_EQ(table.rows[4].cells.value(kData), "12 01");
}

// A PRE is a line of its own, and the low-speed packet after it has its end of packet.
TEST_F(UsbReportTest, PreIsALineOfItsOwn)
{
    const UsbTraffic t = GenerateUsb(
        R"({"rate":48000000,"events":[["idle",10],["pre"],["token","IN",3,1],["idle",10],["handshake","NAK"],["idle",10]]})");
    ASSERT_TRUE(t.ok) << t.error.toStdString();
    const ReportTable table = Report(t);
    ASSERT_TRUE(table.ok);
    // PRE, IN and NAK. The PRE takes a number too, which makes the NAK 3.
    ASSERT_EQ(table.rows.size(), 3u);
    EXPECT_EQ(table.rows[0].cells.value(kPid), "PRE(SPECIAL)");
    EXPECT_EQ(table.rows[1].cells.value(kPid), "IN(TOKEN)");
    EXPECT_EQ(table.rows[1].cells.value(kAddress), "03");
    // An empty Information shows that the IN was not reported as "EOP Lost".
    EXPECT_TRUE(table.rows[1].cells.value(kInfo).isEmpty());
    EXPECT_EQ(table.rows[2].cells.value(kNo), "3");
}
