// The report of the loaded plug-in read by the independent report reader, its column titles by
// address mode, and the labels' colour slots.
#include "plugins/dec_hid_i2c/tests/HidI2cHostFixture.h"
#include "plugins/framework/hid/tests/HidDescriptors.h"
#include "testing/report/ReportReader.h"

#include <map>

namespace {

// Palette fill colours by index.
const uint32_t kFill[16] = {0x3099FF, 0x99CCFF, 0x99FFFF, 0xCCFFCC, 0xFFFFCC, 0xFFCC99, 0xFF99CC, 0xFFFFFF,
                            0xFF00FF, 0x00CCFF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFFCC00, 0x3333E1, 0x000000};

// Report builds and decodes the bus in one call, so a test finishes its traffic and sets flags or
// colours before calling it.
class HidI2cReportTest : public HidI2cHostTest
{
protected:
    ReportTable Report(const I2cBusGenerator &bus)
    {
        // Not fatal, because ASSERT cannot be used in a function that returns a value; callers
        // stop on t.ok instead.
        EXPECT_GT(Run(bus.Build(), 10000000), 0);
        return ReadReport(host.Report());
    }
    // Field and Information of every row as written, "Field|Information" (an empty cell is a blank).
    static QStringList Fields(const ReportTable &t)
    {
        // value() gives an empty text for an index past the end, so a short row shows up as a
        // mismatch and not as an out-of-range access.
        QStringList out;
        for (const ReportRow &r : t.rows)
            out << r.cells.value(2) + "|" + r.cells.value(3);
        return out;
    }
};

} // namespace

TEST_F(HidI2cReportTest, ColumnTitlesFollowTheStoredAddressMode)
{
    struct Mode {
        uint32_t flags;
        const char *titles;
    };
    // The low three bits choose the mode: 1 gives 7b, 2 gives 8b, 4 gives 10b. 0xE sets both 2 and
    // 4 and pins that 8b wins.
    for (const Mode &m : {Mode{0x20000009, "Clock,Status,Address(7b),Field,Information"},
                          Mode{0x2000000A, "Clock,Status,Address(8b),Field,Information"},
                          Mode{0x2000000C, "Clock,Status,Address(10b),Field,Information"},
                          Mode{0x2000000E, "Clock,Status,Address(8b),Field,Information"}}) {
        SetFlags(m.flags);
        EXPECT_EQ(host.ReportColumns().toStdString(), m.titles);
    }
}

TEST_F(HidI2cReportTest, CommandAndRegisterLinesOfAGetReport)
{
    I2cBusGenerator bus(0, 1, 50);
    HidI2cTraffic hid(bus);
    // Sent as 05 00 3B 02 06 00, then read back as 06 00 0B 7F 01 02. Words travel low byte first,
    // so 3B 02 shows as 023B and 0B 7F as 7F0B. The length 0006 counts its own two bytes, the ID
    // and the three data bytes.
    hid.GetReport(0x0B, {0x7F, 0x01, 0x02});
    const ReportTable t = Report(bus);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.columns, (QStringList{"Status", "Address(7b)", "Field", "Information"}));
    // Without a layout every data-register byte is a field of its own.
    EXPECT_EQ(Fields(t), (QStringList{"Command Register(0005) | ",
                                      "Command(023B) |OPCode:GET_REPORT(2), ReportType:Feature(3), ReportID:B",
                                      "Data Register(06) | ", "Data Register(00) | ", "Length Field(0006) | ",
                                      "Report Field 0-3|7F0B 0201 "}));
    // Fatal, since rows are indexed below. Rows 0 to 3 belong to the write and rows 4 and 5 to the
    // read; row 1 continues the write, so its status is blank.
    ASSERT_EQ(t.rows.size(), 6u);
    EXPECT_EQ(t.rows[0].cells[0], "Start");
    EXPECT_EQ(t.rows[0].cells[1], "Wr 2C ");
    EXPECT_EQ(t.rows[1].cells[0], " ");
    EXPECT_EQ(t.rows[4].cells[0], "Repeat Start");
    EXPECT_EQ(t.rows[4].cells[1], "Rd 2C ");
    // Written lines in the data-write pair, read lines in the data-read pair.
    EXPECT_EQ(t.rows[0].Code(3), t.rows[3].Code(3));
    EXPECT_NE(t.rows[0].Code(3), t.rows[4].Code(3));
}

TEST_F(HidI2cReportTest, DescriptorLinesByFieldAndByItem)
{
    I2cBusGenerator bus(0, 1, 50);
    HidI2cTraffic hid(bus);
    hid.ReadHidDescriptor(hidtest::HidDescriptor(0x32));
    hid.ReadReportDescriptor({0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x0A, 0x38, 0x81, 0x02, 0xC0});
    const ReportTable t = Report(bus);
    ASSERT_TRUE(t.ok);
    const QStringList f = Fields(t);
    // One line for register 0000 and 15 for the descriptor, one for register 0002, then six items:
    // 11 bytes as five pairs and the lone C0.
    ASSERT_EQ(f.size(), 16 + 1 + 6);
    EXPECT_EQ(f[0], "HID Descriptor Address(0000)| ");
    EXPECT_EQ(f[1], "wHIDDescLength(001E)|30 bytes HID Descriptor");
    EXPECT_EQ(f[3], "wReportDescLength(0032)|50 bytes Report Descriptor");
    EXPECT_EQ(f[11], "wVendorID(04F3)|Vendor ID 0x04F3");
    EXPECT_EQ(f[12], "wProductID(2A1C)|Device ID 2A1C");
    EXPECT_EQ(f[16], "Command Register(0002) | ");
    EXPECT_EQ(f.mid(17), (QStringList{"(05 01)  USAGE_PAGE(Generic Desktop)|Report Descriptor",
                                      "(09 02)  USAGE(Pen)|Report Descriptor",
                                      "(A1 01)  COLLECTION(Application)|Report Descriptor",
                                      "(0A 38) ----|Report Descriptor",
                                      "(81 02)  INPUT(Dat,Var,Abs,NWrap,Lin,Prf,NNull,NVol)|Report Descriptor",
                                      "(C0)  END_COLLECTION|Report Descriptor"}));
}

TEST_F(HidI2cReportTest, DataBytesOfTheDefaultFileAndInputReportPairs)
{
    // Bit 0x10 is set on top of the 7-bit flags used above; with it the expected lines name fields
    // such as the report ID.
    SetFlags(0x20000019);
    I2cBusGenerator bus(0, 1, 50);
    HidI2cTraffic hid(bus);
    std::vector<uint8_t> data;
    for (int i = 0; i < 10; ++i)
        data.push_back(uint8_t(0xA0 + i));
    hid.GetReport(0x0B, data);
    std::vector<uint8_t> input{0x14, 0x00};
    for (int i = 0; i < 18; ++i)
        input.push_back(uint8_t(i));
    // Length 0x14 is 20: two length bytes and 18 of payload. Field numbers start after the length,
    // with 16 bytes to a line, so bytes 0x10 and 0x11 fall on a second line as 1110.
    hid.Read(input);
    const ReportTable t = Report(bus);
    ASSERT_TRUE(t.ok);
    const QStringList f = Fields(t);
    EXPECT_TRUE(f.contains("Slave Address(2C) | ")) << f.join("\n").toStdString();
    EXPECT_TRUE(f.contains("Get_RPT_Length(000D) | "));
    EXPECT_TRUE(f.contains("Report ID(0B) | "));
    EXPECT_TRUE(f.contains("Data 1-10|A0 A1 A2 A3 A4 A5 A6 A7   A8 A9 "));
    EXPECT_TRUE(f.contains("Report Field 0-15|0100 0302 0504 0706 0908 0B0A 0D0C 0F0E "));
    EXPECT_TRUE(f.contains("Report Field 16-17|1110 "));
}

// Each label's colour comes from its slot; acknowledges and idle from fixed palette entries.
TEST_F(HidI2cReportTest, LabelsTakeTheirColourSlots)
{
    host.Cfg().dwSettings[1] = 0x0210CB98; // slots 0-6: 8, 9, 11, 12, 0, 1, 2
    I2cBusGenerator bus(0, 1, 50);
    HidI2cTraffic hid(bus);
    hid.GetReport(0x0B, {});
    ASSERT_GT(Run(bus.Build(), 10000000), 0);
    std::map<QString, uint32_t> fills;
    // Keyed by the text before the colon, so values drop out; of several labels with one key the
    // last one's colour stays.
    for (const DecodeLabel &l : host.GroupedLabels())
        fills[l.text.section(':', 0, 0)] = l.fillColor;
    // The seven slot values differ from one another and from 10, 14 and 15, so a label coloured
    // from the wrong slot fails here.
    EXPECT_EQ(fills["Idle"], kFill[15]);
    EXPECT_EQ(fills["S"], kFill[0]);
    EXPECT_EQ(fills["Sr"], kFill[1]);
    EXPECT_EQ(fills["P"], kFill[2]);
    EXPECT_EQ(fills["Addr(7b)"], kFill[8]);
    EXPECT_EQ(fills["Wr"], kFill[9]);
    EXPECT_EQ(fills["Command Register"], kFill[9]);
    EXPECT_EQ(fills["Rd"], kFill[11]);
    EXPECT_EQ(fills["Length Field"], kFill[11]);
    EXPECT_EQ(fills["A"], kFill[10]);
    EXPECT_EQ(fills["N"], kFill[14]);
}

TEST_F(HidI2cReportTest, TenBitAddressLineAtItsSecondByte)
{
    SetFlags(0x2000000C);
    I2cBusGenerator bus(0, 1, 50);
    HidI2cTraffic hid(bus, 0x2C5, HidI2cTraffic::Addressing::Bits10);
    // 0x2C5 is the two bits 10 followed by C5; both lines must show the joined address beside the
    // 11110 prefix of the first byte.
    hid.WriteRead({0x03, 0x00}, {0x02, 0x00});
    const ReportTable t = Report(bus);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.columns, (QStringList{"Status", "Address(10b)", "Field", "Information"}));
    ASSERT_GE(t.rows.size(), 2u);
    EXPECT_EQ(t.rows[0].cells[1], "10b(11110) Wr 2C5 ");
    EXPECT_EQ(t.rows[1].cells[1], "10b(11110) Rd 2C5 ");
    EXPECT_EQ(t.rows[1].cells[0], "Repeat Start");
}
