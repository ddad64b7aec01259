// What the user reads of SVID records: labels in their long, short and grouped forms, and the
// seven-column report read by testing/report's Python reader (VID voltages by PWM spec, power
// states, PROTOCOL_ID switching the VID rules, status bits, slew rates, SetWP, the alert timing),
// and the stream entries' report against Analysis's.
#include "plugins/dec_svid/tests/SvidBus.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/decodehost/StreamHost.h"
#include "testing/report/ReportReader.h"

#include <gtest/gtest.h>

#include <ostream>

// Lets GoogleTest print a QString as text when a comparison fails. It is found by
// argument-dependent lookup, so it must stay in the global namespace, where QString lives, and not
// move into the unnamed one below.
inline void PrintTo(const QString &s, std::ostream *os) { *os << s.toStdString(); }

using namespace SvidBus;

namespace {

// One sample is 10 ns; the alert test uses this factor to turn samples into nanoseconds.
constexpr uint64_t kReportRate = 100000000;

// Packs a record as the decoder stores it: kind in the low half, value in the high half.
// recordCode(2, 7) gives 0x00070002.
uint32_t recordCode(uint32_t kind, uint32_t value = 0) { return value << 16 | kind; }

// Shorthand for a test frame. The arguments most often varied come first, and an ack of 2 is the
// answer the report shows as "ACK(2)".
Frame frame(uint32_t command, uint32_t payload, uint32_t address = 0, uint32_t vrPayload = 0, uint32_t ack = 2)
{
    Frame f;
    f.address = address;
    f.command = command;
    f.payload = payload;
    f.vrPayload = vrPayload;
    f.ack = ack;
    return f;
}

// Collects the report text of the stream entries. The callback has no context argument, so the
// buffer has to be global, and a test must clear it before use.
QByteArray g_lines;
bool collect(const char *line, uint32_t length)
{
    g_lines.append(line, int(length));
    return true;
}

} // namespace

class SvidReportTest : public PluginHostFixture
{
protected:
    SvidReportTest() : PluginHostFixture("dec_svid", kReportRate) {}
    // Every address takes `spec` (the marked PWM-spec words).
    void AllAddresses(uint32_t spec)
    {
        _PLUGINCFG &cfg = host.Cfg();
        // The marker that goes with five-bit spec fields; the dialog writes the same value when it
        // is confirmed.
        cfg.dwSettings[3] = 0xF3A7;
        // Six fields of five bits fill 30 bits of a word: spec 1 gives 0x2108421. Three such words
        // make 18 fields, enough for sixteen addresses, and equal fields make their order
        // irrelevant.
        uint32_t word = 0;
        for (int slot = 0; slot < 6; ++slot)
            word |= spec << (5 * slot);
        cfg.dwSettings[4] = cfg.dwSettings[5] = cfg.dwSettings[6] = word;
    }
    // Writes the frames with 500 ns between them, decodes the capture and parses the text report.
    // Frame i becomes row i in the cases below. With alertLow the Alert# line goes low before the
    // first frame and stays low to the end.
    ReportTable Report(const std::vector<Frame> &frames, bool alertLow = false)
    {
        Writer w(kReportRate);
        w.Gap(500);
        if (alertLow)
            w.Alert(false);
        for (const Frame &f : frames) {
            w.Write(f);
            w.Gap(500);
        }
        EXPECT_GT(Run(w.Finish(), kReportRate), 0);
        return ReadReport(host.Report(), ReportCells::Trimmed);
    }
};

TEST_F(SvidReportTest, FieldLabelsLongAndShort)
{
    // One record and the two texts it must give. Value bits above the payload can alter the colour
    // or mark the source without changing the text, as in the two Start rows.
    struct Case {
        uint32_t code;
        const char *longText, *shortText;
        int colourIndex; // the default colour rows: row n = palette index n
    } cases[] = {
        {recordCode(0, 0xA), "Start", "S", 0},
        {recordCode(0, 0x100A), "Start", "S", 14},
        {recordCode(1, 0xB), "Addr:B", "B", 1},
        {recordCode(2, 7), "Cmd:GetReg(07h)", "GetReg(07h)", 2},
        {recordCode(2, 0x15), "Cmd:15", "15h", 2},
        {recordCode(3, 0x5A), "MA.Payload:5Ah", "5Ah", 3},
        {recordCode(8, 0x8006), "SL.Payload:06h", "06h", 5},
        {recordCode(4, 0x4001), "P:1", "1", 14},
        {recordCode(9, 0), "P:0", "0", 4},
        {recordCode(7, 3), "Reject(3)", "Reject(3)", 7},
        {recordCode(5, 0x8002), "End", "End", 8},
        {recordCode(6, 1), "Turn", "Turn", 6},
        {recordCode(10, 2), "Turn", "Turn", 6},
        {recordCode(11, 0), "Frame fill", "Frame fill", 9},
        {recordCode(14), "Unknown", "Unknown", 14},
    };
    for (const Case &c : cases) {
        const DecodeLabel l = host.Label(c.code);
        // ASSERT, because the text of a label that does not exist would say nothing useful.
        ASSERT_TRUE(l.has) << c.longText;
        EXPECT_EQ(l.text, QString::fromLatin1(c.longText));
        EXPECT_EQ(l.style, 24u);
        EXPECT_EQ(host.Label(c.code, true).text, QString::fromLatin1(c.shortText));
        (void)c.colourIndex;
    }
    // These kinds carry no label of their own. The style word must be 0 as well, so that a style
    // from the previous label does not linger in the block.
    for (uint32_t none : {recordCode(12), recordCode(13), recordCode(13, 0xA), recordCode(15, 1), recordCode(16, 1), recordCode(17), recordCode(18), recordCode(31)}) {
        const DecodeLabel l = host.Label(none);
        EXPECT_FALSE(l.has) << std::hex << none;
        EXPECT_EQ(host.Cfg().dwLabelStyle, 0u);
    }
    // Start's colour is row 0's, its error form the error colour.
    EXPECT_NE(host.Label(recordCode(0, 0xA)).fillColor, host.Label(recordCode(0, 0x100A)).fillColor);
}

// A payload's name depends on the command before it, so these labels need a decoded run. Under
// GetReg 05h reads as PROTOCOL_ID, while the SetVID payload 40h stays a plain number.
TEST_F(SvidReportTest, GroupedLabelsNameRegisters)
{
    Writer w(kReportRate);
    w.Gap(500);
    w.Write(frame(7, 0x05, 0, 0x35));  // GetReg PROTOCOL_ID: register name of the master payload
    w.Gap(500);
    w.Write(frame(7, 0x35, 0, 0x35));  // GetReg MAIN_ADDR_PTR answered 35h
    w.Gap(500);
    w.Write(frame(7, 0x38, 0, 0x12));  // a register without a name
    w.Gap(500);
    w.Write(frame(1, 0x40));
    w.Gap(500);
    ASSERT_GT(Run(w.Finish(), kReportRate), 0);
    QStringList texts;
    for (const DecodeLabel &l : host.GroupedLabels())
        if (l.has)
            texts << l.text;
    // Joined into one string so that the checks look for a text anywhere and do not depend on how
    // many labels come before it.
    const QString all = texts.join('|');
    EXPECT_TRUE(all.contains("MA.PL:PROTOCOL_ID(05h)")) << all.toStdString();
    EXPECT_TRUE(all.contains("SL.PL:MAIN_ADDR_PTR(35h)")) << all.toStdString();
    EXPECT_TRUE(all.contains("MA.PL:Reserved(38h)")) << all.toStdString();
    // An answer without a name is shown in decimal with the hexadecimal form behind it: 12h is 18.
    EXPECT_TRUE(all.contains("SL.PL:18(12h)")) << all.toStdString();
    EXPECT_TRUE(all.contains("MA.PL:40h")) << all.toStdString();
}

TEST_F(SvidReportTest, ReportCellsTable)
{
    struct Case {
        const char *name;
        int spec;                  // PWM spec of every address, -1: the defaults
        std::vector<Frame> frames;
        // The row to check. Where an earlier frame sets up state, such as a PROTOCOL_ID answer or
        // an offset, this is the row of the later frame that has to reflect it.
        size_t row;
        int column;                // 0 Address(h) .. 6 Information
        // Some values worked out: with VR12.0, VID 01h is 0.25 V and each step adds 5 mV, so 65h
        // is 0.25 + 100 x 0.005 = 0.75 V, and an offset of 2 moves 01h to 0.26 V. With spec 7, 64h
        // is 0.2 + 99 x 0.01 = 1.19 V.
        const char *text;
        bool alertLow = false;
    } cases[] = {
        {"VID 01h VR12.0", -1, {frame(1, 0x01)}, 0, 2, "0.25V (01h)"},
        {"VID 01h VR12.5", 1, {frame(1, 0x01)}, 0, 2, "0.5V (01h)"},
        {"VID 00h", -1, {frame(1, 0x00)}, 0, 2, "0V (00h)"},
        {"IMVP9 VID", 7, {frame(2, 0x64)}, 0, 2, "1.19V (64h)"},
        {"SetPS 4 VR12.0", -1, {frame(4, 4)}, 0, 2, "Off (4)"},
        {"SetPS 4 VR12.5", 1, {frame(4, 4)}, 0, 2, "Near Off mode(4)"},
        {"command name", -1, {frame(4, 4)}, 0, 1, "SetPS(04h)"},
        {"address", -1, {frame(4, 4, 0xC)}, 0, 0, "C"},
        {"ack", -1, {frame(4, 4)}, 0, 4, "ACK(2)"},
        {"PROTOCOL_ID 02h", -1, {frame(7, 0x05, 0, 0x02)}, 0, 3, "VR12.5 (02)"},
        {"PROTOCOL_ID switches", -1, {frame(7, 0x05, 0, 0x02), frame(1, 0x01)}, 1, 2, "0.5V (01h)"},
        {"PROTOCOL_ID 0Eh keeps", -1, {frame(7, 0x05, 0, 0x0E), frame(1, 0x01)}, 1, 2, "0.25V (01h)"},
        {"PROTOCOL_ID 0", -1, {frame(7, 0x05, 0, 0x00)}, 0, 5, "PWM Spec error"},
        {"register name", -1, {frame(7, 0x24, 0, 0x0A)}, 0, 2, "SR_FAST(24h)"},
        {"SR_FAST", -1, {frame(7, 0x24, 0, 0x0A)}, 0, 3, "10 mV/us (0A)"},
        {"SR_SLOW 0", -1, {frame(7, 0x25, 0, 0x00)}, 0, 3, "0(00h)"},
        {"SR_SLOW", -1, {frame(7, 0x24, 0, 0x0A), frame(7, 0x25, 0, 0x04)}, 1, 3, "5 mV/us (04)"},
        {"vendor", -1, {frame(7, 0x00, 0, 0x14)}, 0, 3, "Intel (14)"},
        {"STATUS1 06h", -1, {frame(7, 0x10, 0, 0x06)}, 0, 6,
         "Therm. Alert(1): Over temp,;Icc Max Alert(1): Over current (latched)", true},
        {"capability", -1, {frame(7, 0x06, 0, 0x03)}, 0, 6, "Iout/Jout ADC format (15h);Vout ADC (16h)"},
        {"SetWP 29h", -1, {frame(9, 0x29)}, 0, 2, "WP1; Slew Rate: Slow; Alert# (29h)"},
        {"SetRegADR", -1, {frame(5, 0x2B)}, 0, 2, "PS4_EXIT_LAT(2Bh)"},
        {"SetRegDAT VID_MAX", -1, {frame(5, 0x30), frame(6, 0x65)}, 1, 2, "0.75V (65h)"},
        {"OFFSET moves VIDs", -1, {frame(5, 0x33), frame(6, 0x02), frame(1, 0x01)}, 2, 2, "0.26V (01h)"},
        {"exit latency", -1, {frame(7, 0x2B, 0, 0x23)}, 0, 3, "0.7500us (23)"},
        {"parity", -1, {[] { Frame f = frame(1, 0x10); f.badMasterParity = true; return f; }()}, 0, 5,
         "CPU send parity error"},
        {"end", -1, {[] { Frame f = frame(1, 0x10); f.end = 2; return f; }()}, 0, 5, "End pattern error"},
    };
    for (const Case &c : cases) {
        // The fixture is set up again for each case, because the spec words written for one case
        // would otherwise carry over into the next.
        SetUp();
        // A spec of -1 leaves the default words in place, so those cases also cover a block
        // without the marker being set by the test.
        if (c.spec >= 0)
            AllAddresses(uint32_t(c.spec));
        const ReportTable t = Report(c.frames, c.alertLow);
        ASSERT_TRUE(t.ok) << c.name;
        // The row and cell counts are checked with ASSERT before they are used as indexes; a
        // failure here ends the test and skips the remaining cases.
        ASSERT_GT(t.rows.size(), c.row) << c.name;
        ASSERT_GT(t.rows[c.row].cells.size(), c.column) << c.name;
        EXPECT_EQ(t.rows[c.row].cells[c.column], QString::fromLatin1(c.text)) << c.name;
    }
}

TEST_F(SvidReportTest, OlderPerAddressPwmLayout)
{
    // Four-bit fields from bit 8 of the words at 1688 (addresses 0-7) and 1696 (8-15): address 1
    // "VR12.5", address 9 "VR12.5"; the fields of addresses 6 and 7 would lie past the word and
    // read 0 ("VR12.0 IMVP7").
    host.Cfg().wDecoderFlags = 0x1001 | 0x2000 | 0x4000;
    // Address 1 has its field at bit 8 + 4 x 1 = 12. The top byte fills the fields of addresses 4
    // and 5 with ones, so that a lookup for address 7 that strayed back into this word would give
    // a different spec and fail.
    host.Cfg().dwSettings[0] = 0xFF000000u | (1u << 12);
    // The low byte holds other settings and is kept. Address 9 is the second of this word, so its
    // field is at bit 12 again.
    host.Cfg().dwSettings[2] = (host.Cfg().dwSettings[2] & 0xFFu) | (1u << 12);
    // Rows follow the order of the frames: addresses 1, 9, 7 and 0.
    const ReportTable t = Report({frame(1, 0x01, 1), frame(1, 0x01, 9), frame(1, 0x01, 7), frame(1, 0x01, 0)});
    ASSERT_EQ(t.rows.size(), 4u);
    EXPECT_EQ(t.rows[0].cells[2], QStringLiteral("0.5V (01h)"));
    EXPECT_EQ(t.rows[1].cells[2], QStringLiteral("0.5V (01h)"));
    EXPECT_EQ(t.rows[2].cells[2], QStringLiteral("0.25V (01h)"));
    EXPECT_EQ(t.rows[3].cells[2], QStringLiteral("0.25V (01h)"));
}

TEST_F(SvidReportTest, ColumnsAndFrameClock)
{
    EXPECT_EQ(host.ReportColumns(), QStringLiteral("Clock,Address(h),Command,MA. Payload,SL. Payload,ACK,Error,Information"));
    Writer w(kReportRate);
    w.Gap(500);
    w.Write(frame(1, 0x20));
    // Read before anything else is written, while the edges are still those of this frame.
    const int64_t start = w.Edges()[0];
    w.Gap(500);
    ASSERT_GT(Run(w.Finish(), kReportRate), 0);
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_EQ(t.rows.size(), 1u);
    EXPECT_EQ(t.rows[0].clock, start);
    // The header names eight columns, but the reader keeps the clock apart as a number, which
    // leaves seven text cells to a row.
    EXPECT_EQ(t.columns.size(), 7);
}

TEST_F(SvidReportTest, AlertTimingLine)
{
    // Two SetVID-fast frames and Alert# 2 us after the second's regulator payload: a 0.2 V step at
    // the fast rate of 10 mV/us takes 20 us, so 2 us is in time and 30 us is late.
    for (int64_t lateNs : {2000, 30000}) {
        // A fresh set-up for each delay, so the VID and the alert state of the first pass do not
        // affect the second.
        SetUp();
        Writer w(kReportRate);
        w.Gap(500);
        w.Write(frame(1, 0x01));
        w.Gap(500);
        w.Write(frame(1, 0x29)); // 0.25 V + 40 x 5 mV = 0.45 V
        // The edge at which the regulator's payload starts to count for the delay; the alert time
        // is measured from here.
        const int64_t payload = w.Edges()[28];
        // The frame's tail has already used part of the delay, so that part is subtracted. If 60
        // samples have passed since the payload edge, 600 ns are gone and a delay of 2000 ns needs
        // a gap of 1400.
        w.Gap(lateNs - (w.Now() - payload) * 10);
        w.Alert(false);
        w.Gap(500);
        w.Alert(true);
        ASSERT_GT(Run(w.Finish(), kReportRate), 0);
        const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
        // The two frames give a row each and the alert a third, which carries the timing.
        ASSERT_EQ(t.rows.size(), 3u);
        EXPECT_EQ(t.rows[2].cells[6], QString("T_Alert= %1 us; Fast SR 10 mV/us").arg(lateNs / 1000)) << lateNs;
        // The limit is the 20 us that the voltage step needs, so the error cell stays empty at 2
        // us and is filled at 30 us.
        EXPECT_EQ(t.rows[2].cells[5], lateNs > 20000 ? QString("Alert timeout") : QString()) << lateNs;
    }
}

TEST_F(SvidReportTest, StreamEntriesGiveTheLinesOfAnalysis)
{
    Writer w(kReportRate);
    w.Gap(500);
    w.Write(frame(1, 0x30));
    w.Gap(500);
    w.Write(frame(7, 0x10, 0, 0x01));
    w.Gap(500);
    const Capture capture = w.Finish();
    const int n = Run(capture, kReportRate);
    ASSERT_GT(n, 20);
    // Copied before the stream decode runs, because the block's code array belongs to the first
    // run and may not outlast the second.
    const std::vector<uint32_t> codes(host.Cfg().pCodes, host.Cfg().pCodes + n);
    const ReportTable viaAnalysis = ReadReport(host.Report());
    // The sample callback is a plain function pointer, so the lambda cannot capture the capture. A
    // static local is reachable without capturing.
    static const Capture *served = nullptr;
    served = &capture;
    host.Cfg().pfnSample = [](int64_t index, uint8_t *word) { return served->Sample(index, word); };
    host.Cfg().pfnDataCheck = nullptr;
    StreamHost streams;
    // The three entries share one set of streams and run in this order: DecodeProc fills the
    // streams that ReportProc reads afterwards.
    EXPECT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
    EXPECT_EQ(host.Bind().DecodeProc(&host.Cfg(), streams.Streams()), 1);
    // Stream 1 must hold the same codes, in the same order, as the array from Analysis. A
    // difference in the report further down then has to come from the reporting step.
    EXPECT_EQ(streams.Codes(1), codes);
    // The buffer is global and may hold text from earlier use.
    g_lines.clear();
    host.Cfg().pfnReportLine = &collect;
    EXPECT_EQ(host.Bind().ReportProc(&host.Cfg(), streams.Streams()), 1);
    host.Cfg().pfnReportLine = nullptr;
    const ReportTable viaStreams = ReadReport(g_lines);
    // Equal row counts are asserted first, since the loop indexes both tables with one counter.
    ASSERT_EQ(viaStreams.rows.size(), viaAnalysis.rows.size());
    ASSERT_EQ(viaStreams.rows.size(), 2u);
    for (size_t i = 0; i < viaStreams.rows.size(); ++i)
        EXPECT_EQ(viaStreams.rows[i].cells, viaAnalysis.rows[i].cells) << i;
}
