// The HID over SPI reading of generated frames through the loaded plug-in, seen through its
// labels and codes: read approvals with headers and bodies, output reports, set-power, other
// opcodes and chip-select edges without a byte.
#include "plugins/dec_hid_spi/tests/HidSpiHostFixture.h"
#include "plugins/framework/hid/tests/HidDescriptors.h"

#include <functional>
#include <map>

namespace {

struct SpiCase {
    const char *name;
    std::function<void(HidSpiTraffic &)> traffic;
    const char *labels;
};

class HidSpiDecodeCases : public HidSpiHostTest, public ::testing::WithParamInterface<SpiCase>
{
};

} // namespace

TEST_P(HidSpiDecodeCases, LabelsEveryRecord)
{
    SpiBusGenerator bus = Bus();
    HidSpiTraffic hid(bus);
    GetParam().traffic(hid);
    ASSERT_GT(Run(bus.Build(), 10000000), 0);
    EXPECT_EQ(Labels().toStdString(), GetParam().labels);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, HidSpiDecodeCases,
    ::testing::Values(
        SpiCase{"InputReportHeader", [](HidSpiTraffic &h) { h.ReadApproval(0x001000, {0x01, 0x40, 0x20, 0x5A}); },
                "Idle|OP:0B|ADDR:001000|PB:FF|Header:01|Header:40|Header:20|Header:5A|Idle|Idle"},
        // The header's read approval, then the body's: a HID descriptor, labelled field by field.
        SpiCase{"HidDescriptorBody",
                [](HidSpiTraffic &h) {
                    const std::vector<uint8_t> body = HidSpiTraffic::Body(0x07, 0x00, hidtest::HidDescriptor(0x32));
                    h.ReadApproval(0x001000, HidSpiTraffic::Header(uint16_t(body.size())));
                    h.ReadApproval(0x001000, body);
                },
                "Idle|OP:0B|ADDR:001000|PB:FF|Header:01|Header:40|Header:22|Header:5A|Idle|"
                "OP:0B|ADDR:001000|PB:FF|Type:Set feature response(07)|Len:30|ID:00|wHIDDescLength(1E)|"
                "wHIDDescLength(00)|bcdVersion(00)|bcdVersion(01)|wReportDescLength(32)|wReportDescLength(00)|"
                "wReportDescRegister(02)|wReportDescRegister(00)|wInputRegister(03)|wInputRegister(00)|"
                "wMaxInputLength(40)|wMaxInputLength(00)|wOutputRegister(04)|wOutputRegister(00)|"
                "wMaxOutputLength(10)|wMaxOutputLength(00)|wCommandRegister(05)|wCommandRegister(00)|"
                "wDataRegister(06)|wDataRegister(00)|wVendorID(F3)|wVendorID(04)|wProductID(1C)|wProductID(2A)|"
                "wVersionID(11)|wVersionID(00)|RESERVED(00)|RESERVED(00)|RESERVED(00)|RESERVED(00)|Idle|Idle"},
        SpiCase{"ReportDescriptorBodyWithPadding",
                [](HidSpiTraffic &h) {
                    const std::vector<uint8_t> body = HidSpiTraffic::Body(0x08, 0x00, {0x05, 0x01, 0xC0}, {0x00, 0x00});
                    h.ReadApproval(0x001000, HidSpiTraffic::Header(uint16_t(body.size())));
                    h.ReadApproval(0x001000, body);
                },
                "Idle|OP:0B|ADDR:001000|PB:FF|Header:01|Header:40|Header:09|Header:5A|Idle|"
                "OP:0B|ADDR:001000|PB:FF|Type:Set output report response(08)|Len:3|ID:00|Report Desc:05|"
                "Report Desc:01|Report Desc:C0|PADDING:00|PADDING:00|Idle|Idle"},
        SpiCase{"FragmentedBody",
                [](HidSpiTraffic &h) {
                    h.ReadApproval(0x001000, HidSpiTraffic::Header(12, false));
                    h.ReadApproval(0x001000, HidSpiTraffic::Body(0x01, 0x03, {0xAA, 0xBB}));
                    h.ReadApproval(0x001000, HidSpiTraffic::Body(0x01, 0x03, {0xCC}));
                },
                "Idle|OP:0B|ADDR:001000|PB:FF|Header:01|Header:00|Header:0C|Header:5A|Idle|"
                "OP:0B|ADDR:001000|PB:FF|Type:Data(01)|Len:2|ID:03|C_0:AA|C_1:BB|Idle|"
                "OP:0B|ADDR:001000|PB:FF|Type:Data(01)|Len:1|ID:03|C_0:CC|Idle|Idle"},
        SpiCase{"SetPowerSleep", [](HidSpiTraffic &h) { h.SetPower(0x002000, 2); },
                "Idle|OP:02|ADDR:002000|Type:Command content(07)|Len:1|CMD:Set Power(01)|Set Power Sleep(02)|Idle|"
                "Idle"},
        SpiCase{"OutputReportRequestsTheReportDescriptor",
                [](HidSpiTraffic &h) { h.OutputReport(0x002000, 0x02, 0x00, {}); },
                "Idle|OP:02|ADDR:002000|Type:Request for report descriptor(02)|Len:0|ID:00|Idle|Idle"},
        SpiCase{"OutputReportContent", [](HidSpiTraffic &h) { h.OutputReport(0x002000, 0x05, 0x04, {0x10, 0x20}); },
                "Idle|OP:02|ADDR:002000|Type: HID OUTPUT_REPORT content(05)|Len:2|ID:04|C_0:10|C_1:20|Idle|Idle"}),
    [](const auto &info) { return std::string(info.param.name); });

// Another opcode: every byte raw (labelled as idle). A selection without a whole byte: only
// the idle record at its chip-select rise.
TEST_F(HidSpiHostTest, OtherOpcodesAreRawAndAnEmptySelectionIsOnlyIdle)
{
    SpiBusGenerator bus = Bus();
    HidSpiTraffic hid(bus);
    hid.Frame({0x9F, 0x12});
    bus.Select();
    bus.Bits(0xA5, 0x5A, 8, 5);
    bus.Deselect();
    const int64_t emptyRise = bus.LastCsChange();
    ASSERT_GT(Run(bus.Build(), 10000000), 0);
    const std::vector<uint32_t> &codes = host.Codes();
    ASSERT_EQ(codes.size(), 6u);
    EXPECT_EQ(codes[1], 0xBF00009Fu);
    EXPECT_EQ(codes[2], 0xBF000112u);
    EXPECT_EQ(codes[3], 0u);
    EXPECT_EQ(codes[4], 0u);
    EXPECT_EQ(host.Positions()[4], emptyRise);
    EXPECT_EQ(Labels().toStdString(), "Idle|Idle|Idle|Idle|Idle|Idle");
}

// Read-approval records in the input-report slot, the host's writes in the output-report slot,
// descriptor content in their own slots, idle in palette 15.
TEST_F(HidSpiHostTest, LabelsTakeTheirColourSlots)
{
    const uint32_t fill[16] = {0x3099FF, 0x99CCFF, 0x99FFFF, 0xCCFFCC, 0xFFFFCC, 0xFFCC99, 0xFF99CC, 0xFFFFFF,
                               0xFF00FF, 0x00CCFF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFFCC00, 0x3333E1, 0x000000};
    host.Cfg().dwSettings[1] = 0xC9A8; // slots 0-3: 8, 10, 9, 12
    SpiBusGenerator bus = Bus();
    HidSpiTraffic hid(bus);
    hid.ReadApproval(0x001000, HidSpiTraffic::Header(4 + 2));
    hid.ReadApproval(0x001000, HidSpiTraffic::Body(0x07, 0x00, {0x1E, 0x00}));
    hid.ReadApproval(0x001000, HidSpiTraffic::Header(4 + 1));
    hid.ReadApproval(0x001000, HidSpiTraffic::Body(0x08, 0x00, {0xC0}));
    hid.SetPower(0x002000, 1);
    ASSERT_GT(Run(bus.Build(), 10000000), 0);
    std::map<QString, uint32_t> fills;
    for (const DecodeLabel &l : host.GroupedLabels())
        fills[l.text] = l.fillColor;
    EXPECT_EQ(fills["Idle"], fill[15]);
    EXPECT_EQ(fills["Header:5A"], fill[8]);
    EXPECT_EQ(fills["wHIDDescLength(1E)"], fill[9]);
    EXPECT_EQ(fills["Report Desc:C0"], fill[12]);
    EXPECT_EQ(fills["OP:02"], fill[10]);
    EXPECT_EQ(fills["Set Power ON(01)"], fill[10]);
}
