// The HDQ plug-in's exports as a host sees them: what GetPluginInfo and the names describe,
// DefaultSettings, labels through DataConv, the plain and the register report as testing/report's
// reader reads them (the fuel-gauge register cases as a table), and DecodeProc/ReportProc over
// host streams.
#include "HdqBus.h"

#include "testing/decodehost/PluginHostFixture.h"
#include "testing/decodehost/StreamHost.h"
#include "testing/report/ReportReader.h"

#include <QByteArray>

#include <functional>
#include <string>
#include <vector>

using namespace HdqBus;

namespace {

constexpr uint64_t kReportRate = 10000000;

// collect is handed over as a bare function pointer without context, so the lines gather in a
// global. It keeps its content between uses and must be cleared before a report is collected.
QByteArray g_lines;
bool collect(const char *bytes, uint32_t count)
{
    g_lines.append(bytes, int(count));
    return true;
}

// Each row as its trimmed cells joined by '|'.
std::vector<std::string> rowsOf(const ReportTable &table)
{
    std::vector<std::string> rows;
    for (const ReportRow &r : table.rows)
        rows.push_back(r.cells.join('|').toStdString());
    return rows;
}

// Puts the rows into one string, each in brackets, so a mismatch shows the whole table at once and
// a missing or extra row stands out.
std::string joined(const std::vector<std::string> &rows)
{
    std::string s;
    for (const std::string &r : rows)
        s += "[" + r + "] ";
    return s;
}

// Frames the commands with quiet time, an opening break and a closing idle, so a test lists just
// the commands it is about. The writer works on the train by reference, so what follows the
// callback lands behind the callback's own pulses.
PulseTrain traffic(const std::function<void(Writer &)> &commands)
{
    PulseTrain t(kReportRate, true);
    t.Space(500000);
    Writer w(t);
    w.Break();
    commands(w);
    w.Idle();
    t.Space(200000);
    return t;
}

} // namespace

class HdqPluginTest : public PluginHostFixture
{
protected:
    HdqPluginTest() : PluginHostFixture("dec_hdq", kReportRate) {}
    // The plug-in hands out the address of its column widths in u64Identity. The pointer leads to
    // the live array, so the tests copy the 13 values out, as a run can rewrite them.
    const int32_t *Widths() { return reinterpret_cast<const int32_t *>(uintptr_t(host.Info().u64Identity)); }
    ReportTable Report(const PulseTrain &t, uint32_t word1)
    {
        host.Cfg().dwSettings[1] = word1;
        Run(t.ToCapture(0, 20000), kReportRate);
        return ReadReport(host.Report(), ReportCells::Trimmed);
    }
};

TEST_F(HdqPluginTest, ExportsDescribeThePlugin)
{
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwSize, 176u);
    EXPECT_EQ(info.dwVersion, 512u);
    EXPECT_EQ(info.dwFlags, 0x4000009Cu);
    EXPECT_EQ(info.dwInputs, 1u);
    EXPECT_EQ(info.iSecondary, 64);
    EXPECT_STREQ(info.szName, "HDQ");
    host.Cfg().iChannelMap[0] = 3;
    EXPECT_EQ(host.ChannelName(0), "3 HDQ");
    EXPECT_EQ(host.ReportColumns(), "Clock,Address/Command Code,Write/Read,Data/Content,Units,Information");
    // Bit 0 is battery information and the model number starts at bit 1, so 9 is 1 + 2 * 4 and the
    // 5 further down is 1 + 2 * 2.
    host.Cfg().dwSettings[1] = 9; // battery information with model 4: still the plain titles
    EXPECT_EQ(host.ReportColumns(), "Clock,Address/Command Code,Write/Read,Data/Content,Units,Information");
    host.Cfg().dwSettings[1] = 5; // model 2: the register layout
    EXPECT_EQ(host.ReportColumns(), "Clock,Address/Command Code,Write/Read,Content,Units");
    const std::vector<int32_t> first(Widths(), Widths() + 13);
    EXPECT_EQ(first, (std::vector<int32_t>{80, 120, 80, 80, 80, 180, 188, 35, 110, 200, 160, 800, 0}));

    // Each field first gets something other than its default, so one that DefaultSettings leaves
    // alone shows up below.
    for (int w = 0; w < 3; ++w)
        host.Cfg().dwSettings[w] = 0xFFFFFFFFu;
    host.Cfg().wDecoderFlags = 0;
    host.Cfg().dwInputCount = 4;
    host.Cfg().iChannelMap[0] = 5;
    host.Cfg().iDlgResult = 0;
    ASSERT_TRUE(host.DefaultSettings());
    EXPECT_EQ(host.Cfg().wDecoderFlags, 1u);
    EXPECT_EQ(host.Cfg().dwSettings[0], 0u);
    EXPECT_EQ(host.Cfg().dwSettings[1], 0u);
    EXPECT_EQ(host.Cfg().dwSettings[2], 0x653210u);
    EXPECT_EQ(host.Cfg().dwInputCount, 1u);
    EXPECT_EQ(host.Cfg().iChannelMap[0], 0);
    EXPECT_EQ(host.Cfg().iDlgResult, 1);
}

TEST_F(HdqPluginTest, LabelsThroughDataConv)
{
    // A code's kind is one bit in its top byte, and the low byte holds the value if there is one:
    // 0x80000055 is the address 55. The last four rows are codes without a label, which give empty
    // text, style 0 and no fill colour.
    struct Case {
        uint32_t code;
        const char *text, *brief;
        bool labelled;
    } const cases[] = {
        {0x08000000, "Break", "B", true},  {0x04000000, "Break Recovery", "BR", true},
        {0x80000055, "Address:55", "55", true}, {0x20000000, "R", "R", true},
        {0x10000000, "W", "W", true},       {0x400000A5, "A5", "A5", true},
        {0x01000000, "", "", false},       {0x02000001, "", "", false},
        {0x02000002, "", "", false},       {0x02000000, "", "", false},
    };
    for (const Case &c : cases) {
        const DecodeLabel label = host.Label(c.code);
        EXPECT_EQ(label.text.toStdString(), c.text) << std::hex << c.code;
        EXPECT_EQ(label.has, c.labelled) << std::hex << c.code;
        EXPECT_EQ(label.style, c.labelled ? 24u : 0u) << std::hex << c.code;
        if (!c.labelled) {
            EXPECT_EQ(label.fillColor, 0u) << std::hex << c.code;
        }
        EXPECT_EQ(host.Label(c.code, true).text.toStdString(), c.brief) << std::hex << c.code;
    }
    host.Cfg().dwRadix = 1; // decimal
    EXPECT_EQ(host.Label(0x80000055).text, "Address:85");
    // Each kind in the colour of its slot: all six differ by default, one slot for all alike.
    const uint32_t kinds[6] = {0x08000000, 0x04000000, 0x80000001, 0x20000000, 0x10000000, 0x40000001};
    for (int a = 0; a < 6; ++a)
        for (int b = a + 1; b < 6; ++b)
            EXPECT_NE(host.Label(kinds[a]).fillColor, host.Label(kinds[b]).fillColor) << a << " " << b;
    // Six nibbles of 7 put all six kinds on one palette slot. No decode runs in between, so the
    // slots are read when a label is asked for.
    host.Cfg().dwSettings[2] = 0x777777;
    for (int a = 1; a < 6; ++a)
        EXPECT_EQ(host.Label(kinds[a]).fillColor, host.Label(kinds[0]).fillColor) << a;
}

// No edge: one gap, Analysis reports 1, the widths are rewritten and the report has its header.
TEST_F(HdqPluginTest, EmptyCaptureRateZeroAndNoReport)
{
    PulseTrain quiet(kReportRate, true);
    quiet.Space(3000000);
    EXPECT_EQ(Run(quiet.ToCapture(0, 1000), kReportRate), 1);
    const std::vector<int32_t> widths(Widths(), Widths() + 13);
    // Entries 0, 2 and 4 have grown from 80 to 220, 200 and 180; the other ten are as they were
    // before a run.
    EXPECT_EQ(widths, (std::vector<int32_t>{220, 120, 200, 80, 180, 180, 188, 35, 110, 200, 160, 800, 0}));
    ReportTable table = ReadReport(host.Report());
    ASSERT_TRUE(table.ok);
    EXPECT_EQ(table.columns, (QStringList{"Address/Command Code", "Write/Read", "Data/Content", "Units", "Information"}));
    EXPECT_TRUE(table.rows.empty());

    // A sample rate of 0: no positions at all, and still the header.
    const PulseTrain t = traffic([](Writer &w) { w.WriteRegister(0x01, 0x02); });
    Run(t.ToCapture(0, 1000), 0);
    EXPECT_EQ(host.RawCount(), -1);
    table = ReadReport(host.Report());
    ASSERT_TRUE(table.ok);
    EXPECT_EQ(table.columns.size(), 5);
    EXPECT_TRUE(table.rows.empty());

    for (uint32_t word1 : {0u, 5u, 9u}) {
        host.Cfg().dwFlags |= kCfgNoReport;
        host.Cfg().dwSettings[1] = word1;
        EXPECT_EQ(Run(t.ToCapture(0, 1000), kReportRate), 7);
        EXPECT_TRUE(host.Report().isEmpty()) << word1;
    }
}

// The plain layout: address, direction and byte of each command, the errors in the last column.
TEST_F(HdqPluginTest, PlainReport)
{
    const PulseTrain t = traffic([](Writer &w) {
        w.WriteRegister(0x01, 0x84).ReadRegister(0x08, 0x5A);
        w.Break().Command(0x10, false, 1000000).Byte(0x01, kGauge);
        w.Break();
        // Six good address bits and then one of no valid length leave the address incomplete, so
        // the row has an error and no address.
        for (int b = 0; b < 6; ++b)
            w.Bit(kHost.one, kHost.cell);
        w.Bit(75000, kHost.cell); // a seventh address bit in neither window
    });
    ReportTable table = Report(t, 0);
    ASSERT_TRUE(table.ok);
    // The cells are address, direction, data, units and information. A failed direction bit still
    // leaves the address 10 in its row, whereas a failed address leaves just the error text.
    EXPECT_EQ(rowsOf(table), (std::vector<std::string>{"01|Write|84||", "08|Read|5A||", "10||||Rd/Wr bit Error",
                                                       "||||Address Error"}));
    const _PLUGINCFG &cfg = host.Cfg();
    EXPECT_EQ(table.rows[0].clock, cfg.pPositions[3]); // the address record's start
    // A cell's code does not follow its text: the addresses 01 and 08 share one, while Write and
    // Read have different ones.
    EXPECT_EQ(table.rows[0].Code(0), table.rows[1].Code(0));
    EXPECT_NE(table.rows[0].Code(1), table.rows[1].Code(1));

    // Model 4 with battery information: register names and units, control subcommand names.
    const PulseTrain named = traffic([](Writer &w) {
        w.WriteRegister(0x00, 0x02).WriteRegister(0x01, 0x00).ReadRegister(0x08, 0x10).ReadRegister(0x09, 0x0E);
    });
    table = Report(named, 9);
    // Each data byte stands alone here: 02 at 00h gives FW_VERSION and 00 at 01h gives
    // CONTROL_STATUS, where the register layout joins the two into one value.
    EXPECT_EQ(rowsOf(table), (std::vector<std::string>{"(00h) Control()|Write|2, FW_VERSION||",
                                                       "(01h) Control()|Write|0, CONTROL_STATUS||",
                                                       "(08h) Voltage()|Read|16|mV|", "(09h) Voltage()|Read|14|mV|"}));
    // Model 5 shows no names.
    table = Report(named, 11);
    EXPECT_EQ(rowsOf(table).front(), "00|Write|02||");
}

namespace {

// The traffic to send, the model to decode it as and the rows the report must then have, cells
// joined by '|'. A row with empty leading cells continues the register above it.
struct RegisterCase {
    const char *name;
    uint32_t model;
    std::function<void(Writer &)> commands;
    std::vector<std::string> rows;
};

// Built on the first call and kept, so the returned reference stays good. For a two-byte register
// the first address gives a row with empty content and the second one the joined value, high byte
// last: 10h then 0Eh is 0E10h, or 3600 mV.
const std::vector<RegisterCase> &registerCases()
{
    static const std::vector<RegisterCase> kCases = {
        {"Model0ModeAfterA9", 0, [](Writer &w) { w.WriteRegister(0x00, 0xA9).WriteRegister(0x01, 0x84); },
         {"CTRL(00)|Write||", "MODE(01)|Write|84|N/A", "||Set GPIEN|N/A", "||Set POR|N/A"}},
        {"Model0ModeAfter56", 0, [](Writer &w) { w.WriteRegister(0x00, 0x56).WriteRegister(0x01, 0x04); },
         {"CTRL(00)|Write||", "MODE(01)|Write|4|N/A", "||Set POR|N/A"}},
        {"Model2FirmwareVersion", 2,
         [](Writer &w) {
             // The two writes pick subcommand 0002 and the reads return its answer, low byte
             // first: 34h then 12h is 1234.
             w.WriteRegister(0x00, 0x02).WriteRegister(0x01, 0x00).ReadRegister(0x00, 0x34).ReadRegister(0x01, 0x12);
         },
         {"Control(00)|Write||", "Control(01)|Write|FW_VERSION(2)|N/A", "Control(00)|Read||",
          "Control(01)|Read|1234|N/A"}},
        {"Model2ResetData", 2,
         [](Writer &w) {
             // After subcommand 5 the same register pair is read differently: 403 splits into 3
             // full resets in the low byte and 4 partial ones in the high byte. The subcommand
             // last written must therefore be remembered until the read.
             w.WriteRegister(0x00, 0x05).WriteRegister(0x01, 0x00).ReadRegister(0x00, 0x03).ReadRegister(0x01, 0x04);
         },
         {"Control(00)|Write||", "Control(01)|Write|RESET_DATA(5)|N/A", "Control(00)|Read||",
          "Control(01)|Read|403|N/A", "||Full resets:3|N/A", "||Partial resets:4|N/A"}},
        {"Model2ControlStatusList", 2,
         [](Writer &w) {
             w.WriteRegister(0x00, 0x00).WriteRegister(0x01, 0x00).ReadRegister(0x00, 0x01).ReadRegister(0x01, 0x60);
         },
         {"Control(00)|Write||", "Control(01)|Write|CONTROL_STATUS(0)|N/A", "Control(00)|Read||",
          "Control(01)|Read|6001|N/A", "||Set FAS|N/A", "||Set SS|N/A", "||Set QEN|N/A"}},
        {"Model2ControlStatusOneFlag", 2,
         [](Writer &w) {
             // 2000 has a single bit set, so the flag joins the value in one cell, while the three
             // bits of 6001 above get a row each. The model 0 MODE case with one flag still uses a
             // separate row.
             w.WriteRegister(0x00, 0x00).WriteRegister(0x01, 0x00).ReadRegister(0x00, 0x00).ReadRegister(0x01, 0x20);
         },
         {"Control(00)|Write||", "Control(01)|Write|CONTROL_STATUS(0)|N/A", "Control(00)|Read||",
          "Control(01)|Read|2000/Set SS/|N/A"}},
        {"Model3DeviceNameCharacter", 3, [](Writer &w) { w.ReadRegister(0x63, 0x41); },
         {"DeviceName(63)|Read|'A'|N/A"}},
        {"Model0VoltageInMillivolts", 0, [](Writer &w) { w.ReadRegister(0x08, 0x10).ReadRegister(0x09, 0x0E); },
         {"VOLT(08)|Read||", "VOLT(09)|Read|3600|mV"}},
        {"Model2AddressWithoutRow", 2, [](Writer &w) { w.ReadRegister(0x7F, 0x12); }, {"7F|Read||"}},
        {"Model2ControlAboveTheTable", 2, [](Writer &w) { w.WriteRegister(0x00, 0x42).WriteRegister(0x01, 0x00); },
         {"Control(00)|Write||", "Control(01)|Write|42|N/A"}},
        {"Model1CycleTimeInHex", 1, [](Writer &w) { w.ReadRegister(0x2A, 0x2F).ReadRegister(0x2B, 0x01); },
         {"CYCT(2A)|Read||", "CYCT(2B)|Read|12F|Cycles"}},
        {"Model1FlagsList", 1, [](Writer &w) { w.ReadRegister(0x0A, 0x81); },
         {"FLAGS(0A)|Read|81|N/A", "||Set CHGS|N/A", "||Set EDVF|N/A"}},
    };
    return kCases;
}

} // namespace

TEST_F(HdqPluginTest, RegisterLayoutCases)
{
    // Each case runs as its own capture, and its name goes into the messages because all the cases
    // share one test.
    for (const RegisterCase &c : registerCases()) {
        const ReportTable table = Report(traffic(c.commands), 1 + 2 * c.model);
        ASSERT_TRUE(table.ok) << c.name;
        EXPECT_EQ(table.columns, (QStringList{"Address/Command Code", "Write/Read", "Content", "Units"})) << c.name;
        EXPECT_EQ(joined(rowsOf(table)), joined(c.rows)) << c.name;
    }
}

// DecodeProc gives Analysis's records and positions; ReportProc over them Analysis's report.
TEST_F(HdqPluginTest, StreamEntriesGiveAnalysisRecords)
{
    const PulseTrain t = traffic([](Writer &w) { w.WriteRegister(0x01, 0x84).ReadRegister(0x08, 0x5A); });
    const Capture capture = t.ToCapture(0, 20000);
    const int n = Run(capture, kReportRate);
    ASSERT_EQ(n, 11);
    // Record i lasts from position i to position i + 1, so there is one position more than there
    // are codes. Both arrays are copied out before the block is used again for the stream run.
    std::vector<uint32_t> codes(host.Cfg().pCodes, host.Cfg().pCodes + n);
    std::vector<int64_t> positions(host.Cfg().pPositions, host.Cfg().pPositions + n + 1);
    const ReportTable viaAnalysis = ReadReport(host.Report());

    // The sample callback has no context argument, so the lambda captures nothing and reaches the
    // capture through a static pointer. It points at a local and is good until this test returns.
    static const Capture *served = nullptr;
    served = &capture;
    host.Cfg().pfnSample = [](int64_t index, uint8_t *word) { return served->Sample(index, word); };
    host.Cfg().pfnDataCheck = nullptr;
    StreamHost streams;
    EXPECT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
    // The whole call log is compared, so order counts: both streams are declared before either is
    // cleared.
    EXPECT_EQ(streams.Calls(), (std::vector<std::string>{"declare 0 8", "declare 1 4", "clear 0", "clear 1"}));
    EXPECT_EQ(host.Bind().DecodeProc(&host.Cfg(), streams.Streams()), 1);
    EXPECT_EQ(streams.Codes(), codes);
    EXPECT_EQ(streams.Positions(), positions);

    // ReportProc works from the streams that DecodeProc has just filled, so it has to come second.
    g_lines.clear();
    host.Cfg().pfnReportLine = &collect;
    EXPECT_EQ(host.Bind().ReportProc(&host.Cfg(), streams.Streams()), 1);
    host.Cfg().pfnReportLine = nullptr;
    const ReportTable viaStreams = ReadReport(g_lines);
    ASSERT_EQ(viaStreams.rows.size(), viaAnalysis.rows.size());
    for (size_t i = 0; i < viaStreams.rows.size(); ++i) {
        EXPECT_EQ(viaStreams.rows[i].cells, viaAnalysis.rows[i].cells) << i;
        EXPECT_EQ(viaStreams.rows[i].clock, viaAnalysis.rows[i].clock) << i;
    }
}

// A refused data check: nothing published, -1 reported.
TEST_F(HdqPluginTest, RefusedDecode)
{
    const PulseTrain t = traffic([](Writer &w) { w.WriteRegister(0x01, 0x84); });
    // The answer 1 refuses the data. The block must then show it in two ways, a count of -1 and no
    // code array.
    host.Cfg().pfnDataCheck = [](void *, void *, intptr_t) -> uint32_t { return 1; };
    Run(t.ToCapture(0, 1000), kReportRate);
    EXPECT_EQ(host.RawCount(), -1);
    EXPECT_EQ(host.Cfg().pCodes, nullptr);
}
