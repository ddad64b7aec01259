// The eSPI report as testing/report's Python reader reads it: transaction lines, continuation
// lines, wait-state repeats, the raw-byte form, the detail lines of each interpretation, the time
// texts of the CRC summary, and the channel names.
#include "plugins/dec_espi/tests/EspiHostFixture.h"

#include "testing/report/ReportReader.h"

#include <QRegularExpression>

namespace {

const std::vector<uint8_t> kStatusReply = {0x08, 0x01, 0x03};

// A posted memory write of `n` data bytes to 00001000h.
EspiFrame memoryWrite(int n)
{
    EspiFrame f;
    f.command = {0x00, 0x01, 0x00, uint8_t(n), 0x00, 0x00, 0x10, 0x00};
    for (int i = 0; i < n; ++i)
        f.command.push_back(uint8_t(0x41 + i));
    f.response = kStatusReply;
    return f;
}

QStringList column(const ReportTable &t, int c)
{
    QStringList out;
    for (const ReportRow &r : t.rows)
        out << r.cells.value(c);
    return out;
}

// The (name, value) cells of columns 1 and 2 from the first row whose column 1 is `first`.
QStringList detailPairs(const ReportTable &t, const QString &first, int rows)
{
    QStringList out;
    for (size_t i = 0; i < t.rows.size(); ++i)
        if (t.rows[i].cells.value(1) == first) {
            for (size_t k = i; k < std::min(t.rows.size(), i + size_t(rows)); ++k)
                out << t.rows[k].cells.value(1) + "|" + t.rows[k].cells.value(2);
            break;
        }
    return out;
}

} // namespace

class EspiReportTest : public EspiHostTest
{
protected:
    ReportTable Report(const EspiBus &bus)
    {
        Run(bus.ToCapture(), kRate);
        return ReadReport(host.Report(), ReportCells::Trimmed);
    }
};

TEST_F(EspiReportTest, TwentyDataBytesTakeThreeLinesOrOneReduced)
{
    EspiBus bus;
    bus.Frame(memoryWrite(20));
    for (bool reduced : {false, true}) {
        Cfg().dwSettings[0] = reduced ? 2u : 0u;
        const ReportTable t = Report(bus);
        ASSERT_TRUE(t.ok);
        ASSERT_EQ(t.columns.size(), 17);
        EXPECT_EQ(t.columns[0], "OpCode/Response");
        const size_t lines = reduced ? 1 : 3;
        ASSERT_EQ(t.rows.size(), lines + 1) << reduced; // and the response line
        EXPECT_EQ(t.rows[0].cells[0], "PUT_PC(00)");
        EXPECT_EQ(t.rows[0].cells[1], "Memory Write 32(01)");
        EXPECT_EQ(t.rows[0].cells[3], "014");
        EXPECT_EQ(t.rows[0].cells[5], "41");
        EXPECT_EQ(t.rows[0].cells[13], "ABCDEFGH");
        if (!reduced) {
            EXPECT_EQ(column(t, 4).mid(0, 3), (QStringList{"00001000", "00001008", "00001010"}));
            EXPECT_EQ(t.rows[2].cells.mid(5, 5), (QStringList{"51", "52", "53", "54", ""}));
            EXPECT_EQ(t.rows[2].cells[13], "QRST");
            EXPECT_GT(t.rows[1].clock, t.rows[0].clock);
        }
        EXPECT_FALSE(t.rows[lines - 1].cells[15].isEmpty()) << "the command CRC";
        EXPECT_EQ(t.rows[lines].cells[0], "ACCEPT(08)");
        EXPECT_EQ(t.rows[lines].cells[14], "0301");
    }
}

TEST_F(EspiReportTest, WaitStatesRepeatOnOneLine)
{
    for (int waits : {2, 3}) {
        EspiBus bus;
        EspiFrame f{{0x25}, kStatusReply};
        f.waitStates = waits;
        bus.Frame(f);
        const ReportTable t = Report(bus);
        ASSERT_TRUE(t.ok);
        ASSERT_EQ(t.rows.size(), 3u) << waits;
        EXPECT_EQ(t.rows[1].cells[0], "WAIT_STATE(0F)");
        EXPECT_EQ(t.rows[1].cells[16], QString("Repeat %1 time(s)").arg(waits - 1));
        EXPECT_EQ(t.rows[2].cells[0], "ACCEPT(08)");
    }
}

TEST_F(EspiReportTest, RawBytesEightALine)
{
    EspiBus bus;
    bus.Frame({{0x25}, kStatusReply});
    bus.Frame(memoryWrite(4));
    Cfg().dwSettings[1] |= 1u << 8;
    const ReportTable t = Report(bus);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.columns, (QStringList{"D0", "D1", "D2", "D3", "D4", "D5", "D6", "D7"}));
    QStringList lines;
    for (const ReportRow &r : t.rows)
        lines << r.cells.join(' ').trimmed();
    const QString crc1 = QString::asprintf("%02X", EspiBus::Crc({0x25}));
    const QString crc2 = QString::asprintf("%02X", EspiBus::Crc(kStatusReply));
    const QString crc3 = QString::asprintf("%02X", EspiBus::Crc(memoryWrite(4).command));
    EXPECT_EQ(lines, (QStringList{"25 " + crc1, "TAR (Response)", "08 01 03 " + crc2, "TAR (OPCode)",
                                  "00 01 00 04 00 00 10 00", "41 42 43 44 " + crc3, "TAR (Response)",
                                  "08 01 03 " + crc2}));
}

struct DetailCase {
    const char *name;
    uint32_t a, b;
    uint16_t filter;
    std::function<void(EspiBus &)> traffic;
    QString first;          // column 1 of the first detail line
    QStringList expected;   // name|value of the detail lines from there
};

class EspiDetailCases : public EspiReportTest, public ::testing::WithParamInterface<DetailCase>
{
};

TEST_P(EspiDetailCases, ListTheInterpretation)
{
    const DetailCase &c = GetParam();
    EspiBus bus;
    c.traffic(bus);
    Cfg().dwSettings[0] = c.a;
    Cfg().dwSettings[1] |= c.b;
    Cfg().wDecoderFlags |= c.filter;
    const ReportTable t = Report(bus);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(detailPairs(t, c.first, c.expected.size()).join("\n").toStdString(), c.expected.join("\n").toStdString());
}

std::vector<uint8_t> rpmcOp1()
{
    std::vector<uint8_t> c = {0x0A, 0x03, 0x00, 48, 0x9B, 0x03, 0x00, 0x00};
    for (int i = 0; i < 44; ++i)
        c.push_back(uint8_t(i));
    return c;
}

std::vector<uint8_t> rpmcCompletion()
{
    std::vector<uint8_t> r = {0x08, 0x0F, 0x00, 49, 0x80};
    for (int i = 0; i < 48; ++i)
        r.push_back(uint8_t(0xA0 + i));
    r.push_back(0x01);
    r.push_back(0x03);
    return r;
}

INSTANTIATE_TEST_SUITE_P(
    Report, EspiDetailCases,
    ::testing::Values(
        DetailCase{"ConfigurationRegister", 8, 0, 0,
                   [](EspiBus &b) { b.Frame({{0x22, 0x00, 0x08, 0x00, 0x00, 0x00, 0x48}, kStatusReply}); },
                   "General Capabilities and Configurations",
                   {"General Capabilities and Configurations|", "CRC Checking Enable = 0|", "Response Modifier Enable = 1|",
                    "RTC-Integrated-BMC = 0|", "Alert Mode = 0|", "I/O Mode Select = Quad I/O(2)|",
                    "I/O Mode Support = Single I/O(0)|", "Open Drain Alert# Select = Alert# pin is a driven output(0)|",
                    "Operating Frequency = 20MHz(0)|", "Open Drain Alert# Supported = 0|",
                    "Maximum Frequency Supported = 20MHz(0)|", "Maximum WAIT STATE Allowed = 16|"}},
        DetailCase{"VirtualWire", 0, 1u << 10, 0,
                   [](EspiBus &b) { b.Frame({{0x05}, {0x08, 0x00, 0x02, 0x73, 0x01, 0x03}}); }, "System Event 2",
                   {"System Event 2|73", "SLP_S5#|0(Valid)", "SLP_S4#|1(Valid)", "SLP_S3#|1(Valid)"}},
        DetailCase{"EmbeddedControllerRead", 0, 1u << 14, 0,
                   [](EspiBus &b) {
                       b.Frame({{0x44, 0x00, 0x66, 0x80}, kStatusReply});
                       b.Frame({{0x40, 0x00, 0x62}, {0x08, 0x5A, 0x01, 0x03}});
                   },
                   "RD_EC (Read Embedded Controller)", {"RD_EC (Read Embedded Controller)|0x5A"}},
        DetailCase{"EmbeddedControllerCommand", 0, 1u << 14, 0,
                   [](EspiBus &b) { b.Frame({{0x44, 0x00, 0x66, 0x80}, kStatusReply}); },
                   "0x80 RD_EC (Read Embedded Controller)", {"0x80 RD_EC (Read Embedded Controller)|0x80"}},
        DetailCase{"OobPeciMessage", 0, 1u << 15, 0,
                   [](EspiBus &b) {
                       b.Frame({{0x07},
                                {0x08, 0x21, 0x00, 11, 0x20, 0x01, 0x07, 0x21, 0x30, 0x05, 0x05, 0xA1, 0x11, 0x22,
                                 0x33, 0x01, 0x03}});
                   },
                   "Dst Slave Addr.",
                   {"Dst Slave Addr.|Intel PCH PECI SMBus MCTP (20)", "Command Code|PECI Command (01)", "Byte Count|07",
                    "Src Slave Addr.|Intel PCH PECI SMBus MCTP (20)", "PECI Target Address|30", "Write Length|05",
                    "Read Length|05", "1st Data (Command)|A1", "Data [6:4]|11 22 33"}},
        DetailCase{"RpmcRequestCounterCompletion", 0, 0, 1u << 5,
                   [](EspiBus &b) {
                       b.Frame({rpmcOp1(), kStatusReply});
                       b.Frame({{0x0A, 0x04, 0x00, 0x00}, kStatusReply});
                       b.Frame({{0x09}, rpmcCompletion()});
                   },
                   "ExtendedStatus[7:0]", {"ExtendedStatus[7:0]|80", "|Successful completion", "Tag[95:0]|A0 A1 A2 A3 A4 A5 A6 A7"}}),
    [](const ::testing::TestParamInfo<DetailCase> &info) { return std::string(info.param.name); });

// Status bits sit in the status and memo columns.
TEST_F(EspiReportTest, StatusBitLines)
{
    EspiBus bus;
    bus.Frame({{0x25}, kStatusReply});
    Cfg().dwSettings[0] = 4;
    const ReportTable t = Report(bus);
    ASSERT_TRUE(t.ok);
    ASSERT_EQ(t.rows.size(), 5u);
    QStringList bits;
    for (size_t i = 2; i < 5; ++i)
        bits << t.rows[i].cells[14] + " " + t.rows[i].cells[16];
    EXPECT_EQ(bits, (QStringList{"(Bit 9) FLASH_NP_FREE", "(Bit 8) FLASH_C_FREE", "(Bit 0) PC_FREE"}));
    EXPECT_EQ(t.rows[2].clock, t.rows[1].clock);
}

TEST_F(EspiReportTest, ChannelNamesFollowTheAlertOption)
{
    Cfg().iChannelMap[6] = 12;
    EXPECT_EQ(host.ChannelName(6), "12 Reset#");
    EXPECT_EQ(host.ChannelName(0), "0 CS#");
    Cfg().dwSettings[0] |= 1;
    EXPECT_EQ(host.ChannelName(6), "12 Alert");
    EXPECT_EQ(host.ChannelName(7), "7 Reset#");
}

// Reset# and an alert each start a line of their own; a RESET opcode's frame is its line alone.
TEST_F(EspiReportTest, ResetAndAlertLines)
{
    EspiBus bus;
    bus.Frame({{0x25}, kStatusReply});
    bus.Pulse(EspiBus::kIo1, 300);
    bus.Pulse(EspiBus::kResetPin, 300);
    EspiFrame reset{{0xFF, 0xFF}, {}};
    reset.raw = true;
    bus.Frame(reset);
    bus.Frame({{0x25}, kStatusReply});
    Cfg().dwSettings[0] = 1;        // Alert on I/O 1, Reset# from slot 7
    Cfg().dwSettings[1] |= 1u << 13;
    const ReportTable t = Report(bus);
    ASSERT_TRUE(t.ok);
    QStringList lines;
    for (const ReportRow &r : t.rows)
        lines << (r.cells[0] + "|" + r.cells[16]);
    EXPECT_EQ(lines, (QStringList{"GET_STATUS(25)|", "ACCEPT(08)|", "Alert|", "RESET|RESET", "RESET Completed|",
                                  "RESET(FF)|", "GET_STATUS(25)|", "ACCEPT(08)|"}))
        << lines.join("\n").toStdString();
}
