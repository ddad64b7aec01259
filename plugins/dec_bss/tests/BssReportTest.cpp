// The BSS plug-in's labels, its report read back by testing/report's reader (the frame lines,
// the detail report's register texts carrying the time scale and the DF monitor from frame to
// frame, broken bytes and unknown cells), its column texts and widths, and ReportProc on an
// outside host's streams.
#include "plugins/dec_bss/tests/BssBus.h"

#include "testing/decodehost/PluginHostFixture.h"
#include "testing/decodehost/StreamHost.h"
#include "testing/report/ReportReader.h"

#include <gtest/gtest.h>

using namespace bsstest;

namespace {

// Decodes synthetic BSS traffic through the plug-in as a host would and checks what the host gets
// back: labels, colours, column widths and report lines. A BssBus builds the signal, the fixture
// runs the decode on its capture, and ReadReport turns the report's bytes into rows of cells.
// Settings live in the host's block and stay in force from one run to the next within a test, so
// they are changed before the run they are meant for. The last test calls the plug-in's procedures
// directly on streams and expects the same rows as the normal path.
constexpr uint64_t kRate = 1000000;
constexpr uint32_t kDetail = 1u << 25, kTimeScale = 1u << 24;

// The 16 label colours (COLORREF) and their text colours, as the hosts know them.
const uint32_t kFill[16] = {0x3099FF, 0x99CCFF, 0x99FFFF, 0xCCFFCC, 0xFFFFCC, 0xFFCC99, 0xFF99CC, 0xFFFFFF,
                            0xFF00FF, 0x00CCFF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFFCC00, 0x3333E1, 0x000000};
// The last two fills, 14 and 15, are dark and take white text; the others take black.
uint32_t textColour(int index) { return index >= 14 ? 0xFFFFFF : 0; }

// The report callback is a plain function pointer with no context argument, so the lines are
// gathered in a global. Clear it before each collection.
QByteArray g_lines;
bool collect(const char *line, uint32_t length)
{
    g_lines.append(line, int(length));
    return true;
}

class BssReportTest : public PluginHostFixture
{
protected:
    BssReportTest() : PluginHostFixture("dec_bss", kRate) {}
    // Clears bit 25 before setting it, so the colours and the time scale in the same word survive
    // either way.
    void Detail(bool on) { host.Cfg().dwSettings[0] = (host.Cfg().dwSettings[0] & ~kDetail) | (on ? kDetail : 0); }
    ReportTable Report(const BssBus &bus)
    {
        Run(bus.ToCapture(), kRate);
        return ReadReport(host.Report());
    }
    static QStringList Infos(const ReportTable &t)
    {
        // Cell 5 is Information: the clock is kept apart from the cells, which start with DIR at
        // 0. value() gives an empty string if a row is shorter.
        QStringList infos;
        for (const ReportRow &row : t.rows)
            infos << row.cells.value(5);
        return infos;
    }
};

const QString kLine(const char *text) { return QString::fromLatin1(text); }

// A row's cells without the blank the writer leaves in an empty cell.
QStringList cells(const ReportRow &row)
{
    QStringList out;
    for (const QString &c : row.cells)
        out << c.trimmed();
    return out;
}

} // namespace

TEST_F(BssReportTest, LabelsNameEachKindInItsColour)
{
    struct Row {
        uint32_t code;
        const char *text, *shortText;
        int colour; // palette index; -1 none
        int result;
    };
    // Default colour fields: direction 1, address 4, register 3, read 5, write 6, data 2.
    const Row rows[] = {
        {0xE0000000, "Master", "M", 1, 1},
        {0xE0000001, "Slave", "S", 1, 1},
        {0xD0000005, "Addr: 5", "5", 4, 1},
        {0xC0000000, "Read", "R", 5, 1},
        {0xB0000001, "Write", "W", 6, 1},
        {0xBF000005, "Invalid Write: Reg 5", "Invalid", 14, 1},
        {0xA0000003, "Reg: 3", "3", 3, 1},
        {0x90000001, "Parity: 1", "1", 11, 1},
        {0x9F000000, "Parity: 0", "0", 14, 1},
        {0x800000A5, "Data: A5", "A5", 2, 1},
        {0x8F0000A0, "Uncomplete Byte: A0", "Uc", 14, 1},
        {0x70000000, "ACK", "A", 10, 1},
        {0x7F000001, "NACK", "N", 14, 1},
        {0x60000000, "Unknown", "U", 14, 1},
        {0x12345678, "", "", 0, 1},
    };
    for (const Row &row : rows) {
        for (const bool shortForm : {false, true}) {
            const DecodeLabel label = host.Label(row.code, shortForm);
            EXPECT_EQ(label.text.toStdString(), shortForm ? row.shortText : row.text) << std::hex << row.code;
            EXPECT_TRUE(label.has) << std::hex << row.code;
            EXPECT_EQ(label.style, 24u);
            EXPECT_EQ(label.fillColor, kFill[row.colour]) << std::hex << row.code;
            EXPECT_EQ(label.textColor, textColour(row.colour)) << std::hex << row.code;
        }
    }
    char text[32] = {};
    // Idle is the exception among the codes here: DataConv returns 0 for it although it does write
    // the text.
    EXPECT_EQ(host.Bind().DataConv(&host.Cfg(), 0xF0000000u, text, sizeof text), 0);
    EXPECT_STREQ(text, "Idle");
    EXPECT_EQ(host.Cfg().dwLabelStyle, 0u) << "Idle takes no colours";
    // The block's radix formats the values.
    host.Cfg().dwRadix = 1;
    // A5 is 10 x 16 + 5 = 165 in decimal.
    EXPECT_EQ(host.Label(0x800000A5).text.toStdString(), "Data: 165");

    EXPECT_EQ(host.ChannelName(0).toStdString(), " CH 0 BSS");
    host.Cfg().iChannelMap[0] = 35;
    host.Cfg().dwFlags = 0x1000 | 0x800;
    // With these two flag bits set, map entry 35 is shown in the short C form instead of the CH
    // form.
    EXPECT_EQ(host.ChannelName(0).toStdString(), " C3 BSS");
    EXPECT_EQ(host.ReportColumns().toStdString(), "Clock,DIR,Address,Read/Write,Register,Data(h),Information");
    EXPECT_EQ(host.DisplayName().toStdString(), "BSS");
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwFlags, 0x4000009Cu);
    EXPECT_EQ(info.dwInputs, 1u);
    EXPECT_EQ(info.iSecondary, 64);
    EXPECT_STREQ(info.szName, "BSS");
}

TEST_F(BssReportTest, OnlyTheTwoIdleRecordsGiveAnUncompleteFrame)
{
    BssBus bus(kRate);
    bus.Idle(5000);
    // A line that never leaves idle still counts as a successful decode and leaves one row behind.
    EXPECT_EQ(Run(bus.ToCapture(), kRate), 1);
    const ReportTable t = ReadReport(host.Report());
    EXPECT_EQ(t.columns, (QStringList{"DIR", "Address", "Read/Write", "Register", "Data(h)", "Information"}));
    ASSERT_EQ(t.rows.size(), 1u);
    EXPECT_EQ(cells(t.rows[0]).value(5), "Uncomplete Frame");
}

TEST_F(BssReportTest, AFrameIsOneLineWithoutTheDetailReport)
{
    Detail(false);
    BssBus bus(kRate);
    // The initialisers run slave, address, write, register, data, acknowledge. The first frame is
    // a slave's read of register 3, the second a master's write to register 6 answered with NACK.
    bus.Send(Frame{true, 5, false, 3, 0x0A, 0}).Send(Frame{false, 2, true, 6, 0x7E, 1}).Idle(3000);
    const ReportTable t = Report(bus);
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(cells(t.rows[0]), (QStringList{"Slave", "5", "Read", "3", "0A", ""}));
    // The three syncs occupy cells 0 to 2, so cell 3 is the direction bit, and that is where the
    // row's clock points.
    EXPECT_EQ(t.rows[0].clock, bus.CellStart(3));
    EXPECT_EQ(cells(t.rows[1]), (QStringList{"Master", "2", "Write", "6", "7E", ""}));
    EXPECT_NE(t.rows[1].Code(3), t.rows[0].Code(3)) << "an invalid write's register in the error pair";
    // The widths the host reads after a decode.
    const auto *widths = reinterpret_cast<const int32_t *>(host.Info().u64Identity);
    // The identity field carries the address of the width table as an integer, so it is checked
    // before it is read through.
    ASSERT_NE(widths, nullptr);
    // Six widths for the columns from DIR to Information, then a closing 0.
    EXPECT_EQ(std::vector<int32_t>(widths, widths + 7), (std::vector<int32_t>{80, 80, 80, 80, 80, 170, 0}));

    // 0x200: no report at all.
    host.Cfg().dwFlags = 0x200;
    Run(bus.ToCapture(), kRate);
    EXPECT_TRUE(host.Report().isEmpty());
}

TEST_F(BssReportTest, TheDetailReportExplainsEachRegister)
{
    BssBus bus(kRate);
    bus.Send(Frame{false, 1, true, 0, 0xC5, 0});  // ramp 3 x 3 s, 11.1 V
    bus.Send(Frame{false, 1, false, 2, 0x00, 0}); // no error, DF 0 .. 3.125 %
    bus.Send(Frame{false, 1, true, 2, 0x04, 0});  // DF limitation 1: the monitor's 3.125
    bus.Send(Frame{false, 1, true, 4, 0x83, 0});  // time scale 5 s from here on
    bus.Send(Frame{false, 1, true, 0, 0xC5, 0});  // ramp 3 x 5 s
    bus.Send(Frame{false, 1, false, 3, 0x3F, 0}); // field current above 7.75 A
    bus.Idle(3000);
    // The detail report is on by default, so it needs no switching on here. The order of the
    // frames matters: the DF limitation uses the monitor read just before it, and the second ramp
    // uses the scale that register 4 has just set.
    const ReportTable t = Report(bus);
    const QStringList infos = Infos(t);
    const QStringList want = {
        kLine("[7:6]    Load Response Control Ramp Time = 3h (9 s)"),
        kLine("         (+/- 10% at 25 Celsius degree,"),
        kLine("           +/- 15% over temperature range)"),
        kLine("[5:0]    Output Voltage Regulation = 05h (11.1 V)"),
        kLine("[7:5]    Error Display = 0h"),
        kLine("         No Error"),
        kLine("[4:0]    DF Monitor = 00h (0.000% ~ 3.125%)"),
        kLine("[7:5]    tbd"),
        kLine("[4:2]    DF Limitation = 1h (3.125000 %)"),
        kLine("[1:0]    tbd"),
        kLine("[7]      Testing Monitor = 1h (Has been tested)"),
        kLine("[6:2]    tbd"),
        kLine("[1]      Time Scale Select = 1h (Scale: 5s)"),
        kLine("[0]      Pole Select = 1h (Alternator Poles = 16)"),
        kLine("[7:6]    Load Response Control Ramp Time = 3h (15 s)"),
        kLine("         (+/- 10% at 25 Celsius degree,"),
        kLine("           +/- 15% over temperature range)"),
        kLine("[5:0]    Output Voltage Regulation = 05h (11.1 V)"),
        kLine("[7:6]    Rough DF Monitor = 0h (< 50%)"),
        kLine("[5:0]    Field Current Monitor = 3Fh (> 7.75A)"),
    };
    EXPECT_EQ(infos, want);
    // The frame's fields stand on its first line only, at its direction bit.
    ASSERT_EQ(t.rows.size(), size_t(want.size()));
    // The first five cells are the frame's own fields; the sixth holds the explanation and was
    // compared above.
    EXPECT_EQ(cells(t.rows[0]).mid(0, 5), (QStringList{"Master", "1", "Write", "0", "C5"}));
    EXPECT_EQ(cells(t.rows[1]).mid(0, 5), (QStringList{"", "", "", "", ""}));
    EXPECT_EQ(t.rows[1].clock, t.rows[0].clock);
    // The first three frames take 4 + 3 + 3 = 10 lines, so row 10 opens the fourth frame, the
    // write to register 4.
    EXPECT_EQ(cells(t.rows[10]).value(3), "4");
    const auto *widths = reinterpret_cast<const int32_t *>(host.Info().u64Identity);
    // The Information column widens from 170 to 450 when it holds the register texts.
    EXPECT_EQ(widths[5], 450);

    // The starting time scale of the settings applies until register 4 changes it.
    host.Cfg().dwSettings[0] |= kTimeScale;
    // The same bus is decoded again, and its first ramp is now 3 x 5 s = 15 s. The scale starts
    // from the setting at each decode and does not come from the previous run.
    EXPECT_EQ(Infos(Report(bus)).value(0), "[7:6]    Load Response Control Ramp Time = 3h (15 s)");
}

TEST_F(BssReportTest, BrokenBytesAndUnknownCellsHaveLinesOfTheirOwn)
{
    Detail(false);
    BssBus bus(kRate);
    // 0xB6 is 10110110. Its first three bits, 101, arrive high bit first and the rest stay 0,
    // which gives the A0 expected below.
    bus.BrokenByte(Frame{true, 4, false, 2, 0xB6, 0}, 3);
    bus.Syncs(3).Bit(0).Bit(1).Syncs(1); // an address broken off: unknown
    bus.Send(Frame{false, 3, false, 1, 0x10, 0});
    bus.Idle(3000);
    const ReportTable t = Report(bus);
    // One row for the broken byte, two for the broken address (its direction, then Unknown) and
    // one for the whole frame, which shows that decoding recovers after both faults.
    ASSERT_EQ(t.rows.size(), 4u);
    EXPECT_EQ(cells(t.rows[0]), (QStringList{"Slave", "4", "Read", "2", "", "Uncomplete Byte: A0"}));
    EXPECT_EQ(cells(t.rows[1]), (QStringList{"Master", "", "", "", "", ""})) << "the pending line before Unknown";
    EXPECT_EQ(cells(t.rows[2]), (QStringList{"", "", "", "", "", "Unknown"}));
    EXPECT_EQ(cells(t.rows[3]), (QStringList{"Master", "3", "Read", "1", "10", ""}));
}

TEST_F(BssReportTest, ReportProcWritesTheLinesOfAnalysis)
{
    BssBus bus(kRate);
    bus.Send(Frame{true, 6, false, 7, 0x55, 0}).Send(Frame{false, 6, true, 1, 0x31, 1}).Idle(3000);
    const Capture capture = bus.ToCapture();
    Run(capture, kRate);
    const ReportTable viaAnalysis = ReadReport(host.Report());
    // Makes sure there are real detail lines to compare, since two empty reports would also match.
    ASSERT_GE(viaAnalysis.rows.size(), 6u);

    // A lambda without captures converts to the host's plain function pointer, and a static is
    // what it can still reach. The capture must outlive the calls that sample through it.
    static const Capture *served = nullptr;
    served = &capture;
    host.Cfg().pfnSample = [](int64_t index, uint8_t *word) { return served->Sample(index, word); };
    host.Cfg().pfnDataCheck = nullptr;
    for (const bool reads : {true, false}) {
        StreamHost streams(reads);
        // The three procedures share one set of streams and run in this order: the report is made
        // from what the decode stored there.
        ASSERT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
        ASSERT_EQ(host.Bind().DecodeProc(&host.Cfg(), streams.Streams()), 1);
        // Without this the second pass would append to the lines of the first and its header-only
        // check would fail.
        g_lines.clear();
        host.Cfg().pfnReportLine = &collect;
        EXPECT_EQ(host.Bind().ReportProc(&host.Cfg(), streams.Streams()), 1);
        // The sink is installed for ReportProc alone, so the next pass decodes without it.
        host.Cfg().pfnReportLine = nullptr;
        const ReportTable viaStreams = ReadReport(g_lines);
        EXPECT_EQ(viaStreams.columns, viaAnalysis.columns);
        if (!reads) {
            EXPECT_TRUE(viaStreams.rows.empty()) << "a host that cannot be read back gets the header only";
            continue;
        }
        // Fatal on a mismatch, because the loop below indexes both tables with the same i.
        ASSERT_EQ(viaStreams.rows.size(), viaAnalysis.rows.size());
        for (size_t i = 0; i < viaStreams.rows.size(); ++i) {
            EXPECT_EQ(viaStreams.rows[i].cells, viaAnalysis.rows[i].cells) << i;
            EXPECT_EQ(viaStreams.rows[i].clock, viaAnalysis.rows[i].clock) << i;
        }
    }
}
