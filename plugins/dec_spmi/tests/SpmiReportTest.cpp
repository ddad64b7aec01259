// What the user sees of the SPMI records: labels and their colours (old settings keep the fixed
// colours and the block is left alone), the report's four layouts and its lines through the
// independent report reader, the column file in the data folder, and the exports.
#include "plugins/dec_spmi/tests/SpmiHostFixture.h"

#include "plugins/framework/dialog/ColorPicker.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstring>

using namespace spmi;
using namespace spmitest;

namespace {

// The name is appended directly, so the folder must end in a separator. Opening for writing
// truncates, which lets a second call replace the first file, and the file is closed on return,
// before a report reads it. A failed ASSERT leaves only this helper, not the calling test.
void writeColumnFile(const QString &folder, const QByteArray &text)
{
    QFile f(folder + "JxMipiSpmiColumns.ini");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// Slave 3 writes 0x11 to register 0x0A, the low five bits of command 0x4A. The three clocks at the
// end are bus park, acknowledge 1 and bus park.
SpmiBus registerWrite()
{
    SpmiBus bus;
    bus.Clock("_" + SpmiBus::Command(3, 0x4A) + SpmiBus::Byte(0x11) + "010_");
    return bus;
}

} // namespace

class SpmiReportTest : public SpmiHostFixture
{
};

TEST_F(SpmiReportTest, LabelsAndColours)
{
    // The colours are the default palette indexes of the groups. A parity value is a count of
    // ones, so the odd 3 gets the parity colour 12 and the even 4 the error colour 14; a NACK
    // takes the error colour too. Kind 31 stands for an unknown record, which gets an empty text
    // and no style.
    struct Case {
        uint32_t code;
        bool shortNames;
        const char *text;
        int colour; // palette index, -1 none
    } cases[] = {
        {Code(kSsc, 0), false, "Sequence Start Condition", 6},
        {Code(kSsc, 0), true, "SSC", 6},
        {Code(kCommand, 0x4A), false, "Register Write", 2},
        {Code(kCommand, 0x1B), true, "DD Block Master Read", 2},
        {Code(kParity, 3), false, "P", 12},
        {Code(kParity, 4), false, "P", 14},
        {Code(kAcknowledge, 0), false, "NACK", 14},
        {Code(kAcknowledge, 1), false, "ACK", 13},
        {Code(kMasterPriority, 0x12), false, "MPL2", 5},
        {Code(kMasterPriority, 3), false, "Master Priority Arbitration", 5},
        {Code(kSlaveAddress, 0xB), false, "Slave Address:B", 3},
        {Code(kSlaveAddress, 0xB), true, "SA:B", 3},
        {Code(kMasterId, 5), false, "MID:5", 3},
        {Code(kData, 0x3C), false, "3C", 4},
        {Code(kNoResponse, 0), true, "NRF", 7},
        {Code(kConnectBit, 1), false, "C:1", 10},
        {Code(31, 0), false, "", -1},
    };
    for (const Case &c : cases) {
        const DecodeLabel label = host.Label(c.code, c.shortNames);
        EXPECT_EQ(label.text, c.text) << std::hex << c.code;
        if (c.colour >= 0) {
            EXPECT_EQ(label.style, 24u) << c.text;
            EXPECT_EQ(label.fillColor, CColorPicker::GetColor(c.colour)) << c.text;
        } else {
            EXPECT_EQ(label.style, 0u) << c.text;
        }
    }
    // An idle record yields no label at all, unlike the unknown kind above, whose label is merely
    // empty.
    EXPECT_FALSE(host.Label(Code(kIdle, 0)).has);

    // Old settings (colour scheme 0): the fixed colours, for every label, and the block unchanged.
    host.Cfg().dwSettings[0] &= ~0xF0000u;
    // Read as group colours, zeroed words would give palette 0 for both labels, so the 2 and 6
    // expected below can only come from the fixed colours.
    host.Cfg().dwSettings[1] = host.Cfg().dwSettings[2] = 0;
    const _PLUGINCFG before = host.Cfg();
    // Repeated so that a label call that alters the settings would show in the next round, and in
    // the comparison of word 0 after the loop.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(host.Label(Code(kCommand, 0x4A)).fillColor, CColorPicker::GetColor(2));
        EXPECT_EQ(host.Label(Code(kSsc, 0)).fillColor, CColorPicker::GetColor(6));
    }
    EXPECT_EQ(host.Cfg().dwSettings[0], before.dwSettings[0]);
}

TEST_F(SpmiReportTest, FourLayoutsAndTheRegisterWriteLine)
{
    // Splitting the register address adds one column and detailed arbitration puts three in place
    // of one, so the layouts have 8, 9, 10 and 11 columns. The command carries a short register
    // address, so the high part stays empty in the split layouts.
    struct Case {
        uint32_t modes;
        QStringList columns;
        QStringList cells;
    } cases[] = {
        {0,
         {"Arbitration", "Command", "Addr. (h)", "Reg. Addr. (h)", "Byte Count", "Data (h)", "ACK/NACK", "Error"},
         {"", "Register Write", "SA(3)", "0A", "", "11", "ACK", ""}},
        {kSplit,
         {"Arbitration", "Command", "Addr. (h)", "Reg. Addr. - High (h)", "Reg. Addr. - Low (h)", "Byte Count",
          "Data (h)", "ACK/NACK", "Error"},
         {"", "Register Write", "SA(3)", "", "0A", "", "11", "ACK", ""}},
        {kDetailed,
         {"C-bit", "A-bit", "SR-bit", "Command", "Addr. (h)", "Reg. Addr. (h)", "Byte Count", "Data (h)", "ACK/NACK",
          "Error"},
         {"", "", "", "Register Write", "SA(3)", "0A", "", "11", "ACK", ""}},
        {kSplit | kDetailed,
         {"C-bit", "A-bit", "SR-bit", "Command", "Addr. (h)", "Reg. Addr. - High (h)", "Reg. Addr. - Low (h)",
          "Byte Count", "Data (h)", "ACK/NACK", "Error"},
         {"", "", "", "Register Write", "SA(3)", "", "0A", "", "11", "ACK", ""}},
    };
    for (const Case &c : cases) {
        Settings(1, false, c.modes);
        const ReportTable t = Report(registerWrite());
        ASSERT_TRUE(t.ok);
        EXPECT_EQ(t.columns, c.columns) << c.modes;
        // Has to be an ASSERT, because the next line indexes the first row.
        ASSERT_EQ(t.rows.size(), 1u) << c.modes;
        EXPECT_EQ(t.rows[0].cells, c.cells) << c.modes;
    }
}

TEST_F(SpmiReportTest, ArbitrationParityAndLongAddresses)
{
    SpmiBus bus;
    // Won by slave 5 in A-bit arbitration, an extended register write long to 0x1234 with a
    // bad parity on its second byte.
    std::string bits = "_1" "0" "0" "1" "0" "00100010";
    // Command 0x31 carries byte count 1, which means two data bytes and is reported as 1(2). 0xBB
    // has six ones, so its correct parity bit would be 1; the bad one is 0 and leaves an even
    // count. In the closing 000 the middle bit is the NACK.
    bits += SpmiBus::Command(5, 0x31) + SpmiBus::Byte(0x12) + SpmiBus::Byte(0x34) + SpmiBus::Byte(0xAA) +
            SpmiBus::Byte(0xBB, true) + "000_";
    bus.Clock(bits);
    Settings(1, true);
    ReportTable t = Report(bus);
    ASSERT_TRUE(t.ok);
    ASSERT_EQ(t.rows.size(), 1u);
    EXPECT_EQ(t.rows[0].cells, QStringList({"SA(5)", "Extended Register Write Long", "SA(5)", "1234", "1(2)",
                                            "AA BB", "NACK", "Parity Error"}));
    // The same traffic in the widest layout: the winner moves to the A-bit column and the address
    // 1234 is split into 12 and 34.
    Settings(1, true, kSplit | kDetailed);
    t = Report(bus);
    ASSERT_EQ(t.rows.size(), 1u);
    EXPECT_EQ(t.rows[0].cells, QStringList({"", "SA(5)", "", "Extended Register Write Long", "SA(5)", "12", "34",
                                            "1(2)", "AA BB", "NACK", "Parity Error"}));
}

TEST_F(SpmiReportTest, ColumnFile)
{
    Settings(1, false);
    // Seven lines for eight columns: the defaults.
    writeColumnFile(host.DataFolder(), "; comment\n[SummaryArbitration_SingleAddress]\nA,10\nB,10\nC,10\nD,10\nE,10\n"
                                       "F,10\nG,10\n[Other]\nX\n");
    ReportTable t = Report(registerWrite());
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.columns[0], "Arbitration");
    // The data column first as "Payload", 250 wide; the other lines retitle what follows.
    writeColumnFile(host.DataFolder(), "[SummaryArbitration_SingleAddress]  \r\nRPT_COLUMN_DATA, Payload ,250\n"
                                       "# between\nArb,0\nCmd,120\nAddress\nReg\nBC\nAck\nErr,77\n");
    t = Report(registerWrite());
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.columns, QStringList({"Payload", "Arb", "Cmd", "Address", "Reg", "BC", "Ack", "Err"}));
    ASSERT_EQ(t.rows.size(), 1u);
    // The cells have to move with their columns: data is now first and the command third.
    EXPECT_EQ(t.rows[0].cells[0], "11");
    EXPECT_EQ(t.rows[0].cells[2], "Register Write");
    _JXPLUGIN info{};
    ASSERT_EQ(host.Bind().GetPluginInfo(&info), 1);
    // The identity field holds the address of an array of column widths ended by 0, hence nine
    // values for eight columns. A line without a width, and Arb with width 0, come out as 100.
    const auto *widths = reinterpret_cast<const int32_t *>(info.u64Identity);
    EXPECT_EQ(std::vector<int32_t>(widths, widths + 9), (std::vector<int32_t>{250, 100, 120, 100, 100, 100, 100, 77, 0}));
}

TEST_F(SpmiReportTest, Exports)
{
    _JXPLUGIN info{};
    ASSERT_EQ(host.Bind().GetPluginInfo(&info), 1);
    EXPECT_STREQ(info.szName, "MIPI SPMI");
    EXPECT_EQ(info.dwFlags, 0x400000DCu);
    EXPECT_EQ(info.dwVersion, 512u);
    EXPECT_EQ(info.dwInputs, 2u);
    EXPECT_EQ(info.iSecondary, -1);
    const auto *widths = reinterpret_cast<const int32_t *>(info.u64Identity);
    ASSERT_NE(widths, nullptr);
    // Eleven widths and the closing 0, as many as the layout with split address and detailed
    // arbitration has columns.
    EXPECT_EQ(std::vector<int32_t>(widths, widths + 12),
              (std::vector<int32_t>{60, 60, 60, 300, 100, 130, 130, 100, 300, 100, 150, 0}));
    host.Cfg().iChannelMap[1] = 3;
    EXPECT_EQ(host.ChannelName(1).toStdString(), "3 SDAT");
    // This list starts with Clock and has no ACK/NACK column, so it cannot be compared with the
    // columns of the report table.
    EXPECT_EQ(host.ReportColumns().toStdString(),
              "Clock,Arbitration,Command,Addr. (h),Reg. Addr. (h),Byte Count,Data (h),Error");
    host.Cfg().dwSettings[0] |= kSplit;
    EXPECT_EQ(host.ReportColumns().toStdString(),
              "Clock,Arbitration,Command,Addr. (h),Reg. Addr. - High (h),Reg. Addr. - Low (h),Byte Count,Data (h),Error");
    const _PLUGINCFG &c = host.Cfg();
    // The split bit was set by this test and is masked out; what remains is the default word,
    // version 1 and scheme 1.
    EXPECT_EQ(c.dwSettings[0] & ~kSplit, 0x10100u);
    EXPECT_EQ(c.dwSettings[1], 0x326591A0u);
    EXPECT_EQ(c.dwSettings[2], 0x00ED8C74u);
    EXPECT_EQ(c.wDecoderFlags, 1u);
    EXPECT_EQ(c.iDlgResult, 1);
}
