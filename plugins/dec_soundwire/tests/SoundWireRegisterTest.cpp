// The register descriptions of the report: names with their addresses, the field lines, and
// what the per-device memory combines (identifiers, sample intervals, address pages).
#include "plugins/dec_soundwire/SwRegisterTexts.h"

#include <gtest/gtest.h>

namespace {

// Flattens a description into one string for comparison: the name, then each field line after " /
// ". A description without lines gives the name alone, and an unnamed one without lines gives an
// empty string.
std::string joined(const RegisterText &t)
{
    std::string s = t.name;
    for (const std::string &l : t.lines)
        s += " / " + l;
    return s;
}

} // namespace

TEST(SoundWireRegisters, SingleAccesses)
{
    // The write flag matters as much as the address: 0044h is SCP_Stat when read and SCP_Ctrl when
    // written. In frame control data the low three bits are the column code and the bits above
    // them the row code, so 0x49 is row code 9 and column code 1.
    struct Case {
        uint32_t device;
        bool write;
        uint32_t address, data;
        const char *text;
    } cases[] = {
        {3, false, 0x0044, 0x41,
         "SCP_Stat(0044h) / CurrentBank: 1 / High-PHY_NotOK(Optional): 0 / ClockStop_NotFinished: 1"},
        {3, true, 0x0044, 0x41, "SCP_Ctrl(0044h) / ForceReset: 0 / Clock Stop Now: 0"},
        {0, true, 0x0060, 0x49, "SCP_Frame_Ctrl_Bank_0(0060h) / Row Ctrl: 9(Row size: 100) / Column Ctrl: 1(Column size: 4)"},
        {0, false, 0x0060, 0x49, "SCP_Frame_Ctrl_Bank_0(0060h)"},
        {0, true, 0x0070, 15 << 3, "SCP_Frame_Ctrl_Bank_1(0070h) / Row Ctrl: 15(Row size: 48) / Column Ctrl: 0(Column size: 2)"},
        {0, true, 0x0060, 24 << 3 | 7, "SCP_Frame_Ctrl_Bank_0(0060h) / Row Ctrl: 24(Row size: 48) / Column Ctrl: 7(Column size: 16)"},
        {0, true, 0x0060, 31u << 3, "SCP_Frame_Ctrl_Bank_0(0060h) / Row Ctrl: 31(Row size: 48) / Column Ctrl: 0(Column size: 2)"},
        {1, true, 0x0302, 0x2E,
         "DP3_PortCtrl(0302h) / Port Direction: 1 / Next InvertBank: 0 / PortDataMode: Static_1(3) / "
         "PortFlowMode(Optional): Rx-Controlled(2)"},
        {14, true, 0x004E, 0x03, "MCP_TestPHY(004Eh) / PHY Test Control: M_ClockDataOff(3)"},
        {0, false, 0x00D5, 0x00, "Implementation_Defined_Common(00D5h)"},
        {0, false, 0x0072, 0x00, ""},
        {0, false, 0x0050, 0x21, "SCP_DevId_0(0050h) / Soundwire v1.1(2h) / UniqueId: 1"},
        {0, false, 0x0050, 0x51, "SCP_DevId_0(0050h) / Reserved(5) / UniqueId: 1"},
        {0, false, 0x0010, 0x00, "DP0_Reserved(0010h)"},
        {2, false, 0x0F02, 0x2E, "AllDP_PortCtrl(0F02h) / Port Direction: 1 / Next InvertBank: 0 / PortDataMode: 3 / "
                                 "PortFlowMode(Optional): 2"},
        {2, false, 0x1200, 0x7F, "Extended Device Class Information(00001200h) / Class Info: 7Fh"},
    };
    for (const Case &c : cases) {
        // A new model for each case keeps an earlier access from changing a later description.
        RegisterModel m;
        EXPECT_EQ(joined(DescribeRegister(m, c.device, c.write, c.address, c.data)), c.text) << std::hex << c.address;
    }
}

// Row codes 15 and 24 to 31 have no row size of their own: they show 48.
TEST(SoundWireRegisters, RowCodesWithoutASizeShow48)
{
    for (uint32_t row : {15u, 24u, 25u, 26u, 27u, 28u, 29u, 30u, 31u}) {
        RegisterModel m;
        // The shift leaves the column code at 0, so only the row code varies.
        const RegisterText t = DescribeRegister(m, 0, true, 0x0060, row << 3);
        // Stops here on a wrong count, since the next check indexes the first line.
        ASSERT_EQ(t.lines.size(), 2u) << row;
        EXPECT_EQ(t.lines[0], "Row Ctrl: " + std::to_string(row) + "(Row size: 48)");
    }
}

TEST(SoundWireRegisters, MemoryCombinesEarlierAccesses)
{
    // One model serves the whole test, so the order of the calls below matters.
    RegisterModel m;
    // The 0x02 is kept as the high byte of device 1's identifier and joins the 0x5D read next.
    // Device 2 has read no high byte, so its own reads 005Dh.
    DescribeRegister(m, 1, false, 0x0051, 0x02);
    EXPECT_EQ(DescribeRegister(m, 1, false, 0x0052, 0x5D).lines.back(), "MIPI Manufacturer ID: 025Dh");
    EXPECT_EQ(DescribeRegister(m, 2, false, 0x0052, 0x5D).lines.back(), "MIPI Manufacturer ID: 005Dh");

    // The low byte 0x3F and high byte 0x00 make 0x003F, or 63; the interval shown is one more, 64.
    DescribeRegister(m, 4, true, 0x0322, 0x3F);
    EXPECT_EQ(DescribeRegister(m, 4, true, 0x0323, 0x00).lines.back(), "Sample Interval: 64");
    // A write to the 0Fxx addresses reaches the single ports too: port 5 gets its low byte 0x0F
    // from here, and with the high byte 0x01 that makes 0x010F, 271, shown as 272.
    DescribeRegister(m, 4, true, 0x0F22, 0x0F);
    EXPECT_EQ(DescribeRegister(m, 4, true, 0x0523, 0x01).lines.back(), "Sample Interval: 272");

    // Taken before device 5 has any page set, so the address is shown as it stands.
    const RegisterText before = DescribeRegister(m, 5, true, 0x9234, 0x10);
    EXPECT_EQ(joined(before), "Implementation-defined usage 56KB(00009234h) / Data: 10h");
    // With the pages set, 0x9234 loses its top bit and leaves 0x1234, while 0x80 shifted left by
    // 23 supplies 0x40000000; together they give 40001234h.
    DescribeRegister(m, 5, true, 0x0048, 0x80);
    DescribeRegister(m, 5, true, 0x0049, 0x00);
    EXPECT_EQ(joined(DescribeRegister(m, 5, true, 0x9234, 0x10)),
              "SoundWire Device Class for Audio Controls(40001234h) / Defined in: 10h");
}
