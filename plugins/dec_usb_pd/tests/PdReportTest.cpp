// The report of generated traffic read back by the independent report reader, and the labels
// through the host's DataConv calls.
#include "plugins/dec_usb_pd/tests/PdSignal.h"

#include "testing/decodehost/PluginHostFixture.h"
#include "testing/report/ReportReader.h"

#include <QFile>

namespace {

// At this rate a sample lasts 20 ns, so a 300 kbit/s bit covers about 166.7 samples and its halves
// about 83.
constexpr uint64_t kRate = 50000000;

class PdReportTest : public PluginHostFixture
{
protected:
    PdReportTest() : PluginHostFixture("dec_usb_pd", kRate) {}

    // Decodes and reads the report in one go, so a test must set its dwSettings options and write
    // its description file before calling this. Cells come back trimmed, which is why detail lines
    // are expected here without the indentation that DescribeObjectLines gives them.
    ReportTable Report(const PdSignal &s)
    {
        Decode(s.ToCapture(), kRate);
        return ReadReport(host.Report(), ReportCells::Trimmed);
    }
};

// Sets just the header and the objects; the rest keeps PdPacket's defaults, meaning CC1, SOP, a
// good CRC and a proper EOP. The object count in header bits 14..12 is not derived from the
// vector, so callers must keep the two in step.
PdPacket message(uint16_t header, std::vector<uint32_t> objects = {})
{
    PdPacket p;
    p.header = header;
    p.objects = std::move(objects);
    return p;
}

} // namespace

TEST_F(PdReportTest, MessagesObjectsResetsAndBitRate)
{
    PdSignal s(kRate);
    s.Quiet(100);
    // Header 3161 splits into type 1 in the low five bits, data role DFP in bit 5, revision 2.0 in
    // bits 7..6, source in bit 8 and three objects in bits 14..12. In the first object, bits
    // 19..10 hold 100 steps of 50 mV and the low ten bits 150 steps of 10 mA, hence 5.00V and
    // 1.50A.
    s.Packet(message(0x3161, {0x0A019096, 0x0002D12C, 0x0003C0C8})); // Source Capabilities, 3 PDOs
    s.Quiet(200);
    s.Packet(message(0x0041)); // GoodCRC
    s.Quiet(200);
    PdPacket reset;
    reset.reset = true;
    // Three RST-1 codes and one RST-2 form the Hard Reset; the reset flag makes Packet stop after
    // them.
    std::copy_n((const uint8_t[]){7, 7, 7, 25}, 4, reset.kcodes);
    s.Packet(reset);
    s.Quiet(200);
    PdPacket bad = message(0x1042, {0x13019096});
    bad.badCrc = true;
    s.Packet(bad);
    s.Quiet(200);
    const ReportTable t = Report(s);
    ASSERT_TRUE(t.ok);
    ASSERT_EQ(t.columns.size(), 12) << t.columns.join(',').toStdString();
    EXPECT_EQ(t.columns[0], "SOP_Sequence");
    // Three rows for the capabilities, then one each for GoodCRC, the Hard Reset and the request
    // with the bad CRC.
    ASSERT_EQ(t.rows.size(), 6u);
    // Three lines for three PDOs: the header columns on the first, the Information on the last.
    EXPECT_EQ(t.rows[0].cells[0], "SOP");
    EXPECT_EQ(t.rows[0].cells[1], "3161");
    EXPECT_EQ(t.rows[0].cells[2], "Source Capabilities");
    EXPECT_EQ(t.rows[0].cells[3], "DFP(SRC->SNK)/SRC");
    EXPECT_EQ(t.rows[0].cells[5], "2.0");
    EXPECT_EQ(t.rows[0].cells[7], "3");
    EXPECT_EQ(t.rows[0].cells[10], "0A019096 ; Fixed supply;Voltage(5.00V);Max.Current(1.50A)");
    EXPECT_EQ(t.rows[1].cells[1], "");
    EXPECT_TRUE(t.rows[1].cells[10].startsWith("0002D12C ; Fixed supply;Voltage(9.00V)"));
    EXPECT_TRUE(t.rows[2].cells[10].startsWith("0003C0C8 ; Fixed supply;Voltage(12.00V)"));
    EXPECT_TRUE(t.rows[2].cells[11].startsWith("Bit Rate:")) << t.rows[2].cells[11].toStdString();
    // Skips the nine characters of "Bit Rate:" and takes the number up to the K; the tolerance
    // below is one percent of 300.
    const double kbps = t.rows[2].cells[11].mid(9).section(QLatin1Char('K'), 0, 0).toDouble();
    EXPECT_NEAR(kbps, 300.0, 3.0);
    EXPECT_EQ(t.rows[3].cells[2], "GoodCRC");
    EXPECT_EQ(t.rows[3].cells[11], "") << "the bit rate only on the first message";
    EXPECT_EQ(t.rows[4].cells[0], "Hard Reset");
    // A Hard Reset carries no header, so the columns after the ordered set must stay blank.
    for (int c = 1; c < t.rows[4].cells.size(); ++c)
        EXPECT_EQ(t.rows[4].cells[c], "") << c;
    EXPECT_EQ(t.rows[5].cells[11], "InValid CRC;");
}

TEST_F(PdReportTest, BrokenPacketIsInvalidEop)
{
    PdSignal s(kRate);
    s.Quiet(100);
    PdPacket p = message(0x0041);
    // 11111 is also absent from the 4b5b data table. The CRC before it is still correct, so the
    // EOP is the one thing wrong with this packet.
    p.eop = 0x1F; // not the EOP K-code
    s.Packet(p);
    s.Quiet(200);
    const ReportTable t = Report(s);
    ASSERT_TRUE(t.ok);
    ASSERT_EQ(t.rows.size(), 1u);
    ASSERT_EQ(t.rows[0].cells.size(), 12);
    EXPECT_EQ(t.rows[0].cells[11], "Invalid EOP");
}

TEST_F(PdReportTest, Labels)
{
    struct Case {
        // A 32-bit word needs two codes, low half first: 04001234 and 0403ABCD together read as
        // ABCD1234.
        std::vector<uint32_t> codes; // one code, or a group sharing a start
        bool symbols;
        const char *text;
        // Whether DataConv returns nonzero; Idle expects zero even though its text is still
        // written.
        bool made;
    };
    // With symbols on, the header is shown as the 5-bit code of each nibble, highest nibble first:
    // 1161 gives 09 09 0E 09.
    const Case cases[] = {
        {{0x40000000}, false, "Idle", false},
        {{0x80000000}, false, "Unknown", true},
        {{0x20000000}, false, "Preamble", true},
        {{0x10000002}, false, "SOP''", true},
        {{0x10000005}, false, "Hard Reset", true},
        {{0x08001161}, false, "Header (1161)", true},
        {{0x08001161}, true, "Header (09 09 0E 09)", true},
        {{0x04001234, 0x0403ABCD}, false, "Data (ABCD1234)", true},
        {{0x00300041}, false, "Padding (41)", true},
        {{0x00200041}, false, "Data (41)", true},
        {{0x00801234, 0x0081ABCD}, false, "InValid CRC (ABCD1234)", true},
        {{0x01000000}, false, "EOP", true},
    };
    for (const Case &c : cases) {
        host.Cfg().dwSettings[0] = c.symbols ? 0x80000000u : 0;
        host.Cfg().dwRadix = 0;
        // The list begins with its length, followed by the codes. The unused third slot is not
        // copied into the vector for a single code.
        uint32_t list[3] = {uint32_t(c.codes.size()), c.codes[0], c.codes.size() > 1 ? c.codes[1] : 0};
        std::vector<uint32_t> codes(list, list + 1 + c.codes.size());
        // With this flag set, the value passed to DataConv is the address of the list, so codes
        // must outlive the call. The flag is cleared again afterwards because the host's
        // configuration is shared by all cases.
        host.Cfg().dwFlags |= kCfgRecordList;
        char text[128] = {};
        const int32_t made =
            host.Bind().DataConv(&host.Cfg(), uint64_t(reinterpret_cast<uintptr_t>(codes.data())), text, sizeof text);
        host.Cfg().dwFlags &= ~kCfgRecordList;
        EXPECT_EQ(made != 0, c.made) << c.text;
        EXPECT_STREQ(text, c.text);
    }
}

TEST_F(PdReportTest, DetailReportGivesOneLinePerFieldAtTheObjectsClock)
{
    PdSignal s(kRate);
    s.Quiet(100);
    s.Packet(message(0x2161, {0x0A019096, 0x31100000})); // Source Capabilities with 2 objects, revision 2.0
    s.Quiet(200);
    // Switches the report to detail lines; it has to be set before Report decodes.
    host.Cfg().dwSettings[0] |= 0x40000000u;
    const ReportTable t = Report(s);
    ASSERT_TRUE(t.ok);
    // A Fixed PDO of a source below revision 3 has ten detail lines; the second object is read as a PDO too.
    ASSERT_GE(t.rows.size(), 11u);
    EXPECT_EQ(t.rows[0].cells[2], "Source Capabilities");
    EXPECT_EQ(t.rows[0].cells[10], "Type = Fixed supply(0)");
    // Rows 1 to 9 belong to the same object as row 0, so they repeat its clock but neither the
    // message name nor the Information.
    for (int r = 1; r < 10; ++r) {
        EXPECT_EQ(t.rows[r].clock, t.rows[0].clock) << r;
        EXPECT_EQ(t.rows[r].cells[2], "") << r;
        EXPECT_EQ(t.rows[r].cells[11], "") << r;
    }
    // The second number is the raw field in hex: 064 is 100 steps of 50 mV.
    EXPECT_EQ(t.rows[8].cells[10], "Voltage(5.00V, 064)");
    EXPECT_EQ(t.rows[9].cells[10], "0A019096 ; Max.Current(1.50A, 096)");
    EXPECT_GT(t.rows[10].clock, t.rows[9].clock) << "the next object starts its own line at its own position";
    EXPECT_TRUE(t.rows.back().cells[11].startsWith("Bit Rate:"));
}

TEST_F(PdReportTest, VendorDefinedAndExtendedMessagesInTheReport)
{
    PdSignal s(kRate);
    s.Quiet(100);
    s.Packet(message(0x416F, {0xFF008041, 0x08001234, 0x0000ABCD, 0x56780102})); // Discover Identity ACK
    s.Quiet(200);
    s.Packet(message(0x216F, {0xFF018050, 0x00000185})); // DisplayPort Status Update
    s.Quiet(200);
    s.Packet(message(0x226F, {0x80878010, 0x00000101})); // a vendor's VDM the file names
    s.Quiet(200);
    PdPacket status;
    status.header = 0xB082; // extended Status, revision 3.0, three objects
    status.hasExtendedHeader = true;
    status.extendedHeader = 0x8007; // chunked, chunk 0, 7 bytes
    // Seven status bytes and three of padding; with the two bytes of extended header they fill the
    // three objects the header announces. The padding gets no report line.
    status.bytes = {30, 0x0A, 0x21, 0x1A, 0x04, 0x22, 0x0A, 0, 0, 0};
    s.Packet(status);
    s.Quiet(200);

    // The description file in the host's data folder, and the "VDM" option on.
    QFile file(host.DataFolder() + "USBPD_VDM.txt");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A blank value prints its text unconditionally, while a given value must match the bits. For
    // the word 0101, bits 8 and 0 are set, so Sleep and Power chassis appear and Eject, on bit 7,
    // does not.
    file.write("##VDM 1\r\n#Header\r\nBits<31:16>,8087,Intel Vendor-defined message\r\n"
               "Bits<4:0>,10,DISCOVER_BUTTONS\r\n#Header\r\n#VDO 1\r\nVDO<23:9>, ,reserved\r\n"
               "VDO<8>,1,Sleep button\r\nVDO<7>,1,Eject button\r\nVDO<6:1>, ,reserved\r\n"
               "VDO<0>,1,Power chassis button\r\n#VDO 1\r\n##VDM 1\r\n");
    // Closing flushes the text to disk before the decode below can look for it.
    file.close();
    host.Cfg().dwSettings[0] |= 0x20000000u;
    const ReportTable t = Report(s);
    ASSERT_TRUE(t.ok);
    QStringList data;
    for (const ReportRow &r : t.rows)
        data << r.cells[10];
    const QStringList want = {
        "FF008041 ; SVID(PD SID=FF00);Structured VDM(1);Command Type(ACK);Command(Discover Identity)",
        "08001234h ; UFP Product Type(PDUSB Hub);USB Vendor ID(1234)",
        "0000ABCDh ; XID(0000ABCD)",
        "56780102h ; USB Product ID(5678);bcdDevice(0102)",
        "FF018050 ; SVID(FF01;DisplayPort);Structured VDM;Command Type(ACK);Command(DisplayPort Status Update)",
        "00000185 ; IRQ_HPD(1);HPD State(High);Exit DisplayPort(N)",
        "80878010 ; SVID(8087;Intel Vendor-defined message);Structured VDM;Command Type(REQ);Command(DISCOVER_BUTTONS)",
        "00000101 ; VDO1(0101):reserved;Sleep button;reserved;Power chassis button;",
        "Offset0:Internal Temp=30 degree C",
        "Offset1:Present Input=External Power;DC;Internal Power from Battery;",
        "Offset2:Present Battery Input=Hot Swappable Battery(2);Fixed Battery(1)",
        "Offset3:Event Flags;OCP event=1;OTP event=0;OVP event=1;CF mode",
        "Offset4:Temperature Status=Warning",
        "Offset5:Power Status=Cable supported current(1);Insufficient power(0);Insufficient external power(0);"
        "Event flags(0);Temperature(1)",
        "Offset6:Power Status Change=New Power State(Modern Standby, 2);New Power State Indicator(On LED, 1)",
    };
    EXPECT_EQ(data, want);
    // The extended message's header columns are on its first line, with its extended header.
    ASSERT_EQ(t.rows.size(), size_t(want.size()));
    // Row 8 follows the 4 + 2 + 2 rows of the three vendor messages.
    EXPECT_EQ(t.rows[8].cells[2], "Status");
    EXPECT_EQ(t.rows[8].cells[9], "Chunked(1)/Number(0)/Request(0)/Size(7)");
}
