// What the user sees of the RFFE records: labels and their colours, the report through the
// independent report reader (register map lines, value texts, the user's slave names from the
// table file in the data folder), the data-generator file read back as text, and the exports.
#include "plugins/dec_rffe/tests/RffeHostFixture.h"

#include "plugins/framework/dialog/ColorPicker.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstring>

using namespace rffe;
using namespace rffetest;

namespace {

// The command byte carries the number of data bytes minus one, so three bytes give command 0x02.
// The list needs 1 to 16 entries: an empty one would wrap the subtraction, and 17 would give 0x10
// and leave the extended write range. The closing "0" is the bus park bit.
std::string extWrite(uint32_t sa, uint32_t address, std::vector<uint32_t> bytes)
{
    std::string bits = RffeBus::CommandFrame(sa, uint32_t(bytes.size() - 1)) + RffeBus::Field(address);
    for (uint32_t b : bytes)
        bits += RffeBus::Field(b);
    return bits + "0";
}

// Command 0x40 holds the register address in its low five bits, so register 30 (0x1E) becomes
// 0x5E. An address above 31 would change the command bits themselves.
std::string regWrite(uint32_t sa, uint32_t address, uint32_t byte)
{
    return RffeBus::CommandFrame(sa, 0x40 | address) + RffeBus::Field(byte) + "0";
}

// An SCLK pulse long after the frame: the frame ends there without another one starting.
void clockPulse(RffeBus &bus)
{
    // Time moves between the two levels, so the pulse has a real width of one half period. No
    // SDATA change goes with it, hence no sequence start.
    bus.SetSclk(1);
    bus.Idle(bus.Half());
    bus.SetSclk(0);
    bus.Idle(100);
}

} // namespace

class RffeReportTest : public RffeHostFixture
{
};

TEST_F(RffeReportTest, LabelsAndTheirColours)
{
    // Each code joins a field kind, optional error flags and the value in its low bits. The rows
    // with an error flag expect palette entry 14 instead of their field's usual colour, as do a
    // high bus park and an unknown code.
    struct Case {
        uint32_t code;
        bool valueOnly;
        const char *text;
        int colour; // palette index
    } cases[] = {
        {0x2000010, false, "Command: Reg. Wr", 2},
        {0x2000010, true, "Reg. Wr", 2},
        {kDataParity | kParityError | 1, false, "P: 1", 14},
        {kCommandParity | 0, false, "P: 0", 6},
        {kSlaveAddress | kMasterId | 2, false, "MID: 2", 1},
        {kSlaveAddress | 0xB, false, "SA: B", 1},
        {kByteCount | kByteCountError | 3, false, "BC: 3", 14},
        {kData | 0x5A, true, "5A", 5},
        {kBusParkHigh | 1, false, "BP: 1", 14},
        {kSsc, false, "SSC", 0},
        {kUnknown, false, "Unknown", 14},
    };
    for (const Case &c : cases) {
        // With valueOnly the field's prefix goes: "Command: Reg. Wr" shortens to "Reg. Wr".
        const DecodeLabel label = host.Label(c.code, c.valueOnly);
        EXPECT_EQ(label.text, c.text) << std::hex << c.code;
        EXPECT_EQ(label.fillColor, CColorPicker::GetColor(c.colour)) << c.text;
        EXPECT_EQ(label.textColor, CColorPicker::GetTextColor(c.colour)) << c.text;
    }
}

TEST_F(RffeReportTest, ExtendedWriteFrom2BGivesOneLinePerRegister)
{
    RffeBus bus;
    // Three bytes from 0x2B land in registers 2B, 2C and 2D, while the byte count column shows the
    // encoded 2. The slave, command and count stand on the first row alone. In 0x81 bits 7 and 0
    // are set, and bit n of this mask belongs to trigger n + 3, hence Ext Trig Mask10 and Mask3.
    bus.Frame(extWrite(15, 0x2B, {0x03, 0x55, 0x81}));
    clockPulse(bus);
    const ReportTable t = Report(bus);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.columns, QStringList({"SA/MID", "Command", "Byte Count", "Address", "Mask", "Data",
                                       "Information"}));
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_EQ(t.rows[0].cells, QStringList({"PA Module1(F)", "Extended Register Write Command", "2", "2B", "",
                                             "BUS_LD[7:0](03)(40 pF(3))", ""}));
    EXPECT_EQ(t.rows[1].cells, QStringList({"", "", "", "2C", "", "TEST_PATT[7:0](55)", ""}));
    EXPECT_EQ(t.rows[2].cells, QStringList({"", "", "", "2D", "", "EXT_TRIG_A_MASK[7:0](81)(Ext Trig Mask10(1);Ext Trig Mask3(1))", ""}));
}

TEST_F(RffeReportTest, RegisterValueTexts)
{
    RffeBus bus;
    // Register 45 is 0x2D, the mask register; with no bit set its list of names stays empty, which
    // gives the bare "()".
    bus.Frame(extWrite(3, 45, {0x00}));
    // Register 30 has to be written before 31: the report joins the upper digit of 31 with the
    // byte of 30, so 0x34 after 0x12 gives the manufacturer 312 and leaves 4 as the USID.
    bus.Frame(regWrite(3, 30, 0x12));
    bus.Frame(regWrite(3, 31, 0x34));
    // 0x85 is 10 000101 in binary: bits 7 to 6 hold 2, the low power mode, and bits 5 to 0 hold 5
    // for the triggers.
    bus.Frame(regWrite(3, 28, 0x85));
    clockPulse(bus);
    const ReportTable t = Report(bus);
    ASSERT_TRUE(t.ok);
    QStringList data;
    for (const ReportRow &r : t.rows)
        data << r.cells[5];
    EXPECT_EQ(data, QStringList({"EXT_TRIG_A_MASK[7:0](00)()", "MANUFACTURER_ID[7:0](12)", "USID[7:0](34)",
                                 "MANUFACTURER_ID[7:0](312)", "USID[3:0](4)", "PM_TRIG[7:0](85)",
                                 "PWR_MODE[7:6](Low Power(LOW POWER)(2))", "TRIG_REG[5:0](5)"}));
    // The raw-data option leaves the byte alone.
    Options(kRaw);
    // The four frames now give one row each, where the decoded texts of the same traffic took
    // eight.
    const ReportTable raw = Report(bus);
    ASSERT_TRUE(raw.ok);
    ASSERT_EQ(raw.rows.size(), 4u);
    EXPECT_EQ(raw.rows[0].cells[5], "00");
    EXPECT_EQ(raw.rows[2].cells[5], "34");
}

TEST_F(RffeReportTest, ErrorsInTheInformationColumn)
{
    RffeBus bus;
    // Bad command parity, three bytes for a byte count of 2, then a register write.
    std::string bits = RffeBus::CommandFrame(3, 0x02, true) + RffeBus::Field(0x10) + RffeBus::Field(1) +
                       RffeBus::Field(2) + "0";
    // Byte count 2 announces three data bytes, but after the address 0x10 just two follow. The
    // frame yields two rows, both with the parity error, so the register write is found at index
    // 2.
    bus.Frame(bits);
    bus.Frame(regWrite(3, 1, 0x99));
    clockPulse(bus);
    const ReportTable t = Report(bus);
    ASSERT_TRUE(t.ok);
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_EQ(t.rows[0].cells[6], "Parity Error");
    EXPECT_EQ(t.rows[1].cells[6], "Parity Error");
    EXPECT_EQ(t.rows[2].cells[1], "Register Write Command");
}

// The user's table, written into the data folder as the import writes it, names the slave.
TEST_F(RffeReportTest, UserSlaveNamesFromTheTableFile)
{
    // The table has room for sixteen slots: 4-byte ids from offset 0, names from 64 and the number
    // of used slots at 1088. That leaves 1024 / 16 = 64 bytes for a name and 1092 bytes in total.
    // The zero fill also ends the name, since the copy below takes its five letters without a
    // terminator.
    std::vector<char> bytes(1092, '\0');
    const uint32_t id = 5, count = 1;
    std::memcpy(bytes.data(), &id, 4);
    std::memcpy(bytes.data() + 64, "My PA", 5);
    std::memcpy(bytes.data() + 1088, &count, 4);
    QFile f(host.DataFolder() + "UserDefinedSlaveID_RFFE.bin");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), qint64(bytes.size()));
    // Closing writes out what QFile still buffers, so the report finds the complete table.
    f.close();
    RffeBus bus;
    bus.Frame(regWrite(5, 1, 0x11));
    // Slave 6 has no entry in the table and must show the spare name, not its built-in one.
    bus.Frame(regWrite(6, 1, 0x11));
    clockPulse(bus);
    Options(kUserIds);
    ReportTable t = Report(bus);
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.rows[0].cells[0], "My PA(5)");
    EXPECT_EQ(t.rows[1].cells[0], "Spare (user-defined)(6)");
    // A count past the sixteen slots is no table of ours: the built-in names.
    const uint32_t bad = 17;
    // ReadWrite keeps the contents, whereas WriteOnly alone would truncate the file. Just the
    // count changes here; the id and the name stay valid, so the fallback can come from nothing
    // else.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(1088);
    f.write(reinterpret_cast<const char *>(&bad), 4);
    f.close();
    t = Report(bus);
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.rows[0].cells[0], "Power Control Module1(5)");
}

TEST_F(RffeReportTest, DataGeneratorFile)
{
    RffeBus bus;
    bus.Frame(regWrite(7, 3, 0x5A));
    clockPulse(bus);
    Options(kPdt);
    Run(bus.Build(), kRate);
    const QString date = QDate::currentDate().toString("yyyyMMdd");
    QFile first(host.DataFolder() + "MIPI_RFFE" + date + "041.PDT");
    ASSERT_TRUE(first.open(QIODevice::ReadOnly)) << first.fileName().toStdString();
    const QByteArray head = "##Timestamp,SA/MID,Command Type,Command Code,BC,Address,Dat Mask,Dat,Delay\n\n\n\n\n"
                            "[PROTOCOL],RFFE\n[CHANNEL],0,1\n[FREQUENCY],5000000\n[VOLTAGE],1.8\n"
                            "[ADV_PARAM0],50\n[ADV_PARAM1],0\n[ADV_PARAM2],0\n";
    // The line starts at sample 200 because the generator idles for 20 half periods of 10 samples
    // before the first frame. A full clock period of 20 samples at 100 MS/s is 200 ns, the 5000000
    // in the header. The delay is 0 as no frame follows.
    EXPECT_EQ(first.readAll(), head + "200,'7,Register Write,'A,,'3,,'5A ,0\n");

    // Two frames, the second's SSC 1000 samples after the first's end: 10000 ns at 100 MS/s.
    RffeBus two;
    // Frame waits one half period before this idle time, so the next SSC rises 10 + 995 = 1005
    // samples after the last SCLK falling edge. The expected 1000 samples thus put the frame's end
    // 5 samples after that edge.
    two.Frame(regWrite(7, 3, 0x5A), 995);
    // Read before the next frame moves the clock on: this is the sample of its SSC rise, and the
    // second line's timestamp.
    const int64_t second = two.Now();
    two.Frame(regWrite(7, 4, 0x01));
    clockPulse(two);
    Run(two.Build(), kRate);
    QFile next(host.DataFolder() + "MIPI_RFFE" + date + "042.PDT");
    ASSERT_TRUE(next.open(QIODevice::ReadOnly)) << next.fileName().toStdString();
    EXPECT_EQ(next.readAll(), head + "200,'7,Register Write,'A,,'3,,'5A ,10000ns\n" + QByteArray::number(qint64(second)) +
                                  ",'7,Register Write,'A,,'4,,'01 ,0\n");
}

TEST_F(RffeReportTest, Exports)
{
    _JXPLUGIN info{};
    ASSERT_EQ(host.Bind().GetPluginInfo(&info), 2);
    EXPECT_STREQ(info.szName, "MIPI RFFE");
    EXPECT_EQ(info.iSecondary, -1);
    EXPECT_EQ(info.dwInputs, 2u);
    // The identity field carries the address of the column widths as a number. Seven widths are
    // followed by a 0, matching the seven columns the report reader finds without Clock.
    const auto *widths = reinterpret_cast<const int32_t *>(info.u64Identity);
    ASSERT_NE(widths, nullptr);
    EXPECT_EQ(std::vector<int32_t>(widths, widths + 8), (std::vector<int32_t>{180, 240, 80, 60, 60, 280, 150, 0}));
    EXPECT_EQ(host.DisplayName().toStdString(), "MIPI RFFE");
    DECODE_QUICKSET quick{};
    ASSERT_TRUE(host.QuickSet(&quick, false));
    EXPECT_EQ(quick.dwChannels, 2u);
    EXPECT_EQ(quick.dwThreshold, 900u);
    EXPECT_EQ(quick.u64SampleRate, 200000000u);
    // Remapping SDATA shows that the channel names take their number from the map; SCLK keeps its
    // 0.
    host.Cfg().iChannelMap[1] = 9;
    EXPECT_EQ(host.ChannelName(1).toStdString(), "9 SDATA");
    EXPECT_EQ(host.ChannelName(0).toStdString(), "0 SCLK");
    EXPECT_EQ(host.ReportColumns().toStdString(), "Clock,SA/MID,Command,Byte Count,Address,Mask,Data,Information");
    const _PLUGINCFG &c = host.Cfg();
    EXPECT_EQ(c.iChannelMap[0], 0);
    EXPECT_EQ(c.dwSettings[0] & 0xFF, 0u);
    EXPECT_EQ(c.dwSettings[1], 0x76543210u);
    EXPECT_EQ(c.wDecoderFlags, 1u);
    EXPECT_EQ(c.iDlgResult, 1);
}

TEST_F(RffeReportTest, InterruptSlotsAndBusParkLoss)
{
    RffeBus bus;
    // After the command come "0100" and then sixteen interrupt slots of two bits, from INT15 down
    // to INT0. The "10" at the end of this line is INT15 and the loop adds the other fifteen, the
    // first of them INT14, also set. The report has the summary in row 0 and the slots in rows 1
    // to 16.
    std::string bits = RffeBus::CommandFrame(0, 0x1F) + "0" + "100" + "10";
    for (int s = 0; s < 15; ++s)
        bits += s == 0 ? "10" : "00";
    bus.Frame(bits);
    // This frame ends with its data parity, without the closing "0", so row 17 must report the
    // lost bus park.
    bus.Frame(RffeBus::CommandFrame(3, 0x00) + RffeBus::Field(0x10) + RffeBus::Field(0x5A));
    bus.Frame(RffeBus::CommandFrame(7, 0xD5) + "0");
    clockPulse(bus);
    const ReportTable t = Report(bus);
    ASSERT_TRUE(t.ok);
    // Seventeen interrupt rows and one for each of the two later frames make 19. The assertion
    // also stops the test before a missing row is indexed.
    ASSERT_GE(t.rows.size(), 19u);
    EXPECT_EQ(t.rows[0].cells[1], "Interrupt Summary & Identification Command");
    EXPECT_EQ(t.rows[0].cells[5], "ISI(1)/BRC(0)");
    EXPECT_EQ(t.rows[1].cells[5], "INT15(1)");
    EXPECT_EQ(t.rows[2].cells[5], "INT14(1)");
    EXPECT_EQ(t.rows[16].cells[5], "INT0(0)");
    EXPECT_EQ(t.rows[17].cells[1], "Extended Register Write Command");
    EXPECT_EQ(t.rows[17].cells[6], "Bus Park Loss");
}
