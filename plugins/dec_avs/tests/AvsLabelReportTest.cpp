// The AVSBus labels (DataConv) and reports through the report reader: the named and plain label
// forms per kind, the counted list, the 1.x MData and SData columns, the 2.0 frame lines with
// their markers and violations, the column titles and widths, and the exports.
#include "plugins/dec_avs/tests/AvsHostFixture.h"
#include "plugins/framework/dialog/ColorPicker.h"

#include <gtest/gtest.h>

using namespace avstest;
using G = AvsBusGenerator;

class AvsLabelReportTest : public AvsHostFixture
{
protected:
    // The host info carries the address of the width table as a plain number in u64Identity, so it
    // is cast back to a pointer here. The array has no length of its own; the callers read at most
    // eight entries.
    const int32_t *Widths() { return reinterpret_cast<const int32_t *>(uintptr_t(host.Info().u64Identity)); }
};

// In these rows the top hex digit picks the kind of field, the low digits carry the value and bits
// between them pick a variant. So 0xB0000005 reads "CRC = 5", and the same word with bit 27 set,
// 0xB8000005, reads "CRC ERR = 5".
TEST_F(AvsLabelReportTest, LabelsPerKind)
{
    // The same code can have two named texts: 0xF0000003 gives "Read(3)" with detail and "3"
    // without, while the CRC and idle texts do not depend on detail. The compact text is the short
    // form asked for by the second argument of Label.
    struct Row {
        int version;
        bool detail;
        uint32_t code;
        const char *named, *compact;
        int colour; // palette index
    };
    // Default colours: start code 8, command 2, group 0, data type 3, select 5, data 1, slave ack 12, status 13.
    const std::vector<Row> rows = {
        {2, true, 0x10000000u, "All 1's (IDLE)", "IDLE", 8},
        {2, false, 0x10000000u, "All 1's (IDLE)", "IDLE", 8},
        {2, true, 0x20000001u, "0b", "1", 6},
        {2, true, 0x30000011u, "STATUS RESPONSE(11)", "11", 13},
        {2, true, 0x40000001u, "Start Code", "1", 8},
        {3, true, 0x40000000u, "StartCode", "00", 8},
        {3, true, 0x4800000Fu, "TgtAddr=Bcast(F)", "F", 8},
        {3, true, 0x48000005u, "TgtAddr=5", "5", 8},
        {3, true, 0x54000012u, "PFX(12)", "12", 12},
        {2, true, 0x50000002u, "Slave Ack(2)", "2", 12},
        {2, true, 0x60000001u, "mfrs.(1)", "1", 5},
        {2, true, 0x60000005u, "5", "5", 5},
        {3, true, 0x60010002u, "Sel[3:2]=2", "2", 5},
        {3, true, 0x60020001u, "Sel[1:0]=1", "1", 5},
        {2, true, 0x70012345u, "Reserved_21(012345)", "012345", 6},
        {2, true, 0x8000FFFFu, "Reserved_16(FFFF)", "FFFF", 6},
        {3, true, 0x8001001Fu, "R16[15:11]=1F", "1F", 6},
        {3, true, 0x94000001u, "M(1)", "1", 6},
        {3, true, 0x91010055u, "R11[10:4]=55", "55", 6},
        {3, true, 0x92050003u, "R27[3:0]=3", "3", 6},
        {3, true, 0x93000001u, "Reserved_1(1)", "1", 6},
        {3, true, 0x9000001Fu, "Reserved_5(1F)", "1F", 6},
        {2, true, 0xB0000005u, "CRC = 5", "5", 11},
        {2, false, 0xB0000005u, "CRC = 5", "5", 11},
        {2, true, 0xB8000005u, "CRC ERR = 5", "5", 14},
        {2, true, 0xC0000001u, "mfrs.(1)", "1", 0},
        {2, true, 0xD000000Fu, "AVSBus Version Read(F)", "F", 3},
        {3, true, 0xD000000Fu, "AVSBus Version Read(F)", "F", 3},
        {2, false, 0xD0000000u, "0", "0", 3},
        {2, true, 0xE0001234u, "1234", "1234", 1},
        {3, true, 0xE0010012u, "CD[15:11]=12", "12", 1},
        {3, true, 0xE0060055u, "CD[6:0]=55", "55", 1},
        {2, true, 0xF0000003u, "Read(3)", "3", 2},
        {2, false, 0xF0000003u, "3", "3", 2},
    };
    // Settings has to be applied again for each row, because the version changes how a code is
    // read: kind 4 is "Start Code" in a version 2 row and a target address in some version 3 rows.
    for (const Row &r : rows) {
        Settings(r.version, false, r.detail);
        const DecodeLabel named = host.Label(r.code), compact = host.Label(r.code, true);
        EXPECT_EQ(named.text, r.named) << std::hex << r.code;
        EXPECT_EQ(compact.text, r.compact) << std::hex << r.code;
        EXPECT_EQ(named.fillColor, CColorPicker::GetColor(r.colour)) << std::hex << r.code;
        EXPECT_EQ(named.style, 24u) << std::hex << r.code;
    }
    // Kind A comes back with has false although its text is filled, so the text alone does not
    // tell whether there is a label.
    const DecodeLabel none = host.Label(0xA0000000u);
    EXPECT_FALSE(none.has);
    EXPECT_EQ(none.text, "Idle");
}

// With flag 0x2 set, the value given to DataConv is the address of an array whose first word
// counts all its words, itself included: {3, x, y} holds two codes.
TEST_F(AvsLabelReportTest, CountedListLabel)
{
    Settings(2, false, true);
    _PLUGINCFG &cfg = host.Cfg();
    cfg.dwFlags |= 0x2;
    char text[64] = "kept";
    const uint32_t withIdle[3] = {3, 0xF0000000u, 0xA0000000u}, fields[3] = {3, 0xF0000000u, 0xC0000000u};
    // One idle code anywhere in the list is enough for "IDLE" and result 0, even behind a command
    // code.
    EXPECT_EQ(host.Bind().DataConv(&cfg, uint64_t(uintptr_t(withIdle)), text, sizeof text), 0);
    EXPECT_STREQ(text, "IDLE");
    std::strcpy(text, "kept");
    // Without an idle code the result is 1 and the buffer stays untouched, which is why "kept" is
    // written into it first. Only the fill colour is delivered, here the data colour, palette
    // entry 1.
    EXPECT_EQ(host.Bind().DataConv(&cfg, uint64_t(uintptr_t(fields)), text, sizeof text), 1);
    EXPECT_STREQ(text, "kept");
    EXPECT_EQ(cfg.dwLabelFillColor, CColorPicker::GetColor(1));
    // The count claims 99 words while the array holds only the count, so reading any further word
    // would leave the array.
    const uint32_t broken[1] = {99};
    EXPECT_EQ(host.Bind().DataConv(&cfg, uint64_t(uintptr_t(broken)), text, sizeof text), 0);
    // While the flag stands, a plain code would be taken for an address.
    cfg.dwFlags &= ~0x2u;
}

TEST_F(AvsLabelReportTest, Report1xMData)
{
    Settings(2, false, true);
    G g;
    g.Frames(G::Master32(1, 0, 0, 0, 0, 0x0280), Ones(32));
    g.Frames(G::Master32(1, 3, 0, 15, 1, 0xFFFF), Ones(32));
    // The trailing 2 spoils this frame's CRC, which row 2 must show. Group 1 also turns data type
    // and select into the bare numbers 3 and 4.
    g.Frames(G::Master32(1, 1, 1, 3, 4, 0x0010, 2), Ones(32));
    g.Frames(Ones(32), Ones(32));
    const ReportTable t = Report(g);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(host.ReportColumns(), "Clock,Cmd,CmdGroup,CmdDataType,Select,CmdData,CRC,Information");
    ASSERT_EQ(t.rows.size(), 4u);
    // The clock is kept apart from the cells, so cell 0 is the Cmd column and cell 5 the CRC.
    EXPECT_EQ(t.rows[0].cells.mid(0, 5),
              QStringList({"Write&Commit(0)", "AVSBus(0)", "Voltage Read/Write.(0)", "RailSel(0)", "0280"}));
    EXPECT_EQ(t.rows[1].cells.mid(0, 5), QStringList({"Read(3)", "AVSBus(0)", "AVSBus Version Read(F)", "mfrs.(1)", ""}));
    EXPECT_EQ(t.rows[2].cells.mid(0, 4), QStringList({"Write&Hold(1)", "mfrs.(1)", "3", "4"}));
    EXPECT_TRUE(t.rows[2].cells[5].startsWith("ERRO(")) << t.rows[2].cells[5].toStdString();
    EXPECT_EQ(t.rows[3].cells[0], "ALL_1_IDLE");
    const std::vector<int32_t> widths = {110, 110, 300, 110, 160, 80, 200, 0};
    EXPECT_EQ(std::vector<int32_t>(Widths(), Widths() + 8), widths);
    Settings(2, false, false);
    // The same frames are decoded again with plain texts, which need less room: the third width
    // falls from 300 to 110.
    Run(g.Build(), kRate);
    const std::vector<int32_t> brief = {60, 110, 110, 60, 160, 80, 200, 0};
    EXPECT_EQ(std::vector<int32_t>(Widths(), Widths() + 8), brief);
    const ReportTable plain = ReadReport(host.Report(), ReportCells::Trimmed);
    EXPECT_EQ(plain.rows[0].cells[0], "0");
    EXPECT_EQ(plain.rows[3].cells[0], "IDLE");
}

// The slave view marks a wrong CRC with "ERROR(", the master view with "ERRO(", so the two tests
// look for different prefixes.
TEST_F(AvsLabelReportTest, Report1xSData)
{
    Settings(2, true, true);
    G g;
    g.Frames(G::Master32(1, 3, 0, 0, 0, 0xFFFF), G::SlaveOther32(0, 0x02));
    g.Frames(G::Master32(1, 0, 0, 0, 0, 0), G::SlaveRead32(2, 0x1F, 0xBEEF, 0x1F, 3));
    const ReportTable t = Report(g);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(host.ReportColumns(), "Clock,SlaveAck,StatusResponse,CmdData,CRC,Information");
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.rows[0].cells.mid(0, 3), QStringList({"0", "02", ""}));
    EXPECT_EQ(t.rows[1].cells.mid(0, 3), QStringList({"2", "1F", "BEEF"}));
    EXPECT_TRUE(t.rows[1].cells[3].startsWith("ERROR(")) << t.rows[1].cells[3].toStdString();
    // Index 32 is the first falling edge of the second 32-bit frame.
    EXPECT_EQ(t.rows[1].clock, g.Falls()[32] - 1); // where the no-label stretch before it ends
}

TEST_F(AvsLabelReportTest, Report20Lines)
{
    Settings(3, false, true);
    G g;
    g.Frames(G::Master48(15, 0, 0, 15, 0, 0x0280), G::Slave48(0, 0x1F, 0, false, 0));
    g.Frames(G::Master48(3, 2, 0, 0, 5, 0xFFFF), G::Slave48(0, 0x1F, 0, false, 0, 0x01));
    // Markers 0x17 are 10111 in binary and R1 is 0, and both deviations must appear together in
    // the Spec cell of row 2.
    g.Frames(G::Master48(3, 3, 1, 4, 2, 0xFFFF, 0x17, 0), G::Slave48(0, 0x1F, 0x10, true, 0x1234, 0x01));
    EXPECT_EQ(host.ReportColumns(), "Clock,Frame#,Cmd,TargetAddr,CmdDataType,Select,Data,Response,Status,CRC,Spec");
    const ReportTable t = Report(g);
    ASSERT_TRUE(t.ok);
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_EQ(t.rows[0].cells.mid(0, 6), QStringList({"1", "Write&Commit(0)", "Bcast(F)",
                                                       "Std:AVSBus Configuration Read(F)", "Sel=0", "0280"}));
    EXPECT_EQ(t.rows[0].cells[9], "M:11111 OK");
    EXPECT_EQ(t.rows[1].cells.mid(0, 6), QStringList({"2", "Commit(2)", "3", "Std:Voltage Read/Write.(0)", "CMS:Rsv5(5)",
                                                       "R16=FFFF OK"}));
    EXPECT_EQ(t.rows[1].cells[9], "M:11111 | CMS_invalid(5)"); // trimmed of its closing blank
    EXPECT_EQ(t.rows[2].cells.mid(0, 5), QStringList({"3", "Read(3)", "3", "Mfr:4", "Rail=2"}));
    EXPECT_EQ(t.rows[2].cells[9], "M:10111 | R1=0 Marker_violation");

    // The generator is left as it is; only the data line changes, so these rows are the slave's
    // answers to the same three frames.
    Settings(3, true, true);
    const ReportTable s = Report(g);
    ASSERT_TRUE(s.ok);
    ASSERT_EQ(s.rows.size(), 3u);
    EXPECT_EQ(s.rows[0].cells[6], "SRF:PFX=1F");
    EXPECT_EQ(s.rows[0].cells[9], "M:00001 OK");
    // The CRC cell is given as its own expected value, so this line pins the three cells before it
    // and leaves the CRC text open.
    EXPECT_EQ(s.rows[1].cells.mid(5, 4), QStringList({"R27 OK", "Resp:ACK(0)", "00", s.rows[1].cells[8]}));
    EXPECT_EQ(s.rows[1].cells[9], "M:00001 OK");
    EXPECT_EQ(s.rows[2].cells[5], "R27 ERR"); // answers the commit before it: the data bits are no R27
}

TEST_F(AvsLabelReportTest, Exports)
{
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwFlags, 0x400000DCu);
    EXPECT_EQ(info.dwInputs, 3u);
    EXPECT_EQ(info.iSecondary, 3);
    EXPECT_STREQ(info.szName, "AVSBus");
    EXPECT_EQ(host.DisplayName(), "AVSBus");
    DECODE_QUICKSET quick{};
    ASSERT_TRUE(host.QuickSet(&quick, false));
    EXPECT_EQ(quick.dwChannels, 3u);
    EXPECT_EQ(quick.dwThreshold, 1400u);
    EXPECT_EQ(quick.u64SampleRate, 2000000000u);
    const _PLUGINCFG &cfg = host.Cfg();
    EXPECT_EQ(cfg.dwSettings[0], 0x0A000000u);
    EXPECT_EQ(cfg.dwSettings[2], 0xDC153028u);
    EXPECT_EQ(cfg.dwInputCount, 3u);
    // A channel name joins the mapped channel number and the signal name, so remapping input 1 to
    // channel 5 changes its name and leaves input 2 alone.
    host.Cfg().iChannelMap[1] = 5;
    EXPECT_EQ(host.ChannelName(1), "5 MOSI");
    EXPECT_EQ(host.ChannelName(2), "2 MISO");
    EXPECT_EQ(Widths()[0], 0); // nothing decoded yet
}

// A count of -1 keeps a refused decode apart from one that ran and found nothing.
TEST_F(AvsLabelReportTest, RefusedDecodeCountsMinusOne)
{
    G g;
    g.Frames(G::Master32(1, 0, 0, 0, 0, 0), Ones(32));
    host.Cfg().iChannelMap[0] = 200; // no such channel
    Run(g.Build(), kRate);
    EXPECT_EQ(host.RawCount(), -1);
}
