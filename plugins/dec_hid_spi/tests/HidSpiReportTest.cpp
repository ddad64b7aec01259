// The report of the loaded plug-in read by the independent report reader: read approvals with
// header details and their error marks, descriptor bodies by field and by item, output reports.
#include "plugins/dec_hid_spi/tests/HidSpiHostFixture.h"
#include "plugins/framework/hid/tests/HidDescriptors.h"
#include "testing/report/ReportReader.h"

namespace {

// Every row's five cells joined by "|", without padding blanks.
QStringList rows(const ReportTable &t)
{
    QStringList out;
    for (const ReportRow &r : t.rows)
        out << r.cells.join("|");
    return out;
}

} // namespace

TEST_F(HidSpiHostTest, ReportColumnsAndHeaderDetails)
{
    EXPECT_EQ(host.ReportColumns().toStdString(), "Clock,Status,Field,Raw Data,Detail,Information");
    SpiBusGenerator bus = Bus();
    HidSpiTraffic hid(bus);
    hid.ReadApproval(0x001000, {0x01, 0x40, 0x20, 0x5A});
    hid.Frame({0x02, 0x00, 0x20, 0x00}); // an output report cut short: only its opcode and address
    hid.Frame({0x0B, 0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
              {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x40, 0x20, 0x5B});
    ASSERT_GT(Run(bus.Build(), 10000000), 0);
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.columns, (QStringList{"Status", "Field", "Raw Data", "Detail", "Information"}));
    EXPECT_EQ(rows(t), (QStringList{
                           "Read Approval_0|Opcode|0B|Read|",
                           "|Address|001000||",
                           "|Placeholder Bytes|FF||",
                           "Input Report Header|Header_0|01|[3:0]Version:1|",
                           "|Header_1|40|[14]Last Fragment Flag:1|",
                           "|Header_2|20|[13:0]Input Report Length:32(0020)|",
                           "|Header_3|5A|[7:0]Sync Constant|",
                           "Output Report|Opcode|02|Write|",
                           "|Address|002000||",
                           // An output report between them: this read approval returns a header again.
                           "Read Approval_0|Opcode|0B|Read|",
                           "|Address|001000||",
                           "|Placeholder Bytes|00 (Error)||",
                           "Input Report Header|Header_0|01|[3:0]Version:1|",
                           "|Header_1|40|[14]Last Fragment Flag:1|",
                           "|Header_2|20|[13:0]Input Report Length:32(0020)|",
                           "|Header_3|5B|[7:0]Sync Constant (Error)|",
                       }));
    // Read approvals in the input-report pair, the output report in the output-report pair.
    EXPECT_NE(t.rows[0].Code(0), t.rows[7].Code(0));
    EXPECT_EQ(t.rows[0].Code(4), t.rows[9].Code(4));
}

TEST_F(HidSpiHostTest, ReportDescriptorBodiesByFieldAndByItem)
{
    SpiBusGenerator bus = Bus();
    HidSpiTraffic hid(bus);
    hid.ReadApproval(0x001000, HidSpiTraffic::Header(0x22));
    hid.ReadApproval(0x001000, HidSpiTraffic::Body(0x07, 0x00, hidtest::HidDescriptor(0x32)));
    hid.ReadApproval(0x001000, HidSpiTraffic::Header(7));
    hid.ReadApproval(0x001000, HidSpiTraffic::Body(0x08, 0x00, {0x05, 0x01, 0xC0}));
    hid.SetPower(0x002000, 2);
    ASSERT_GT(Run(bus.Build(), 10000000), 0);
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    const QStringList r = rows(t);
    EXPECT_TRUE(r.contains("||001E|wHIDDescLength(001E)|30 bytes HID Descriptor")) << r.join("\n").toStdString();
    EXPECT_TRUE(r.contains("||04F3|wVendorID(04F3)|Vendor ID 0x04F3"));
    EXPECT_TRUE(r.contains("||05/01|USAGE_PAGE(Generic Desktop)|Report Descriptor"));
    EXPECT_TRUE(r.contains("||C0|END_COLLECTION|Report Descriptor"));
    EXPECT_TRUE(r.contains("|CMD|01|Set Power ON|"));
    EXPECT_TRUE(r.contains("|CMD Content|02||"));
    EXPECT_EQ(r.filter("wHIDDescLength").size(), 1);
}
