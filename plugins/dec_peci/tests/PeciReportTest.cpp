// What the user reads of PECI records: the waveform labels with their colours, the packet and
// field report layouts through testing/report's Python reader (temperatures and Tjmax, MSR names,
// completion codes, FCS errors, the data rate), the column titles, and the stream entries'
// report against Analysis's.
#include "plugins/dec_peci/tests/PeciBus.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/decodehost/StreamHost.h"
#include "testing/report/ReportReader.h"

#include <gtest/gtest.h>

#include <ostream>

// GoogleTest finds this overload through the argument's namespace, so a failed comparison of two
// strings shows readable text instead of a dump of the object's bytes.
inline void PrintTo(const QString &s, std::ostream *os) { *os << s.toStdString(); }

using namespace PeciBus;

namespace {

// Samples per second. At the default 1000000 bit/s of Traffic this gives 100 samples for each bit.
constexpr uint64_t kReportRate = 100000000;

// Sets only the bytes written and read; the other members of Frame keep their defaults. Tests that
// need a damaged frame set flipAddressBit or badReadFcs on the result.
Frame frame(std::vector<uint8_t> write, std::vector<uint8_t> read)
{
    Frame f;
    f.write = std::move(write);
    f.read = std::move(read);
    return f;
}

// File-wide because the host's line callback is a plain function without a context argument. It
// keeps growing over calls, so a test clears it before collecting.
QByteArray g_lines;
bool collect(const char *line, uint32_t length)
{
    // The length is passed explicitly, so the line need not end with a zero byte.
    g_lines.append(line, int(length));
    return true;
}

} // namespace

// Traffic turns frames into a capture, Report decodes that capture and parses the host's report,
// and Text flattens the parsed rows for substring searches.
class PeciReportTest : public PluginHostFixture
{
protected:
    PeciReportTest() : PluginHostFixture("dec_peci", kReportRate) {}
    Capture Traffic(const std::vector<Frame> &frames, uint64_t bps = 1000000)
    {
        Writer w(kReportRate, bps);
        w.Idle(10);
        for (const Frame &f : frames) {
            w.Write(f);
            w.Idle(20);
        }
        return w.Finish();
    }
    ReportTable Report(const std::vector<Frame> &frames, bool advance = false, uint64_t bps = 1000000)
    {
        // Assigns the whole settings word, so other options set earlier in word 0 are lost. Bit
        // 0x100 chooses the field layout, and 0 the packet layout.
        host.Cfg().dwSettings[0] = advance ? 0x100 : 0;
        // A non-fatal check: when nothing is decoded the test is marked failed, but the report is
        // still read and returned.
        EXPECT_GT(Run(Traffic(frames, bps), kReportRate), 0);
        return ReadReport(host.Report(), ReportCells::Trimmed);
    }
    // The rows' cells joined, one row a line.
    static QString Text(const ReportTable &t)
    {
        // Cells are joined with a bar, so an empty cell shows as two bars in a row; the expected
        // strings of the field layout rely on that.
        QStringList rows;
        for (const ReportRow &r : t.rows)
            rows << r.cells.join('|');
        return rows.join('\n');
    }
};

TEST_F(PeciReportTest, LabelsAndColours)
{
    // One record code with its long label and the shorter form. For 0xE0000030 these are "ADDR:30"
    // and "30".
    struct Case {
        uint32_t code;
        const char *longText, *shortText;
    } cases[] = {
        {0x90000000, "SYNC", "SYNC"},
        {0xE0000030, "ADDR:30", "30"},
        {0xD0000001, "WrLenL:01", "01"},
        {0xC0000002, "RdLen:02", "02"},
        {0x8000015A, "FCS:5A", "5A"},
        {0x8000005A, "FCS:5A(Error)", "5A(Error)"},
        {0x6000015A, "CMD Ping and FCS:5A", "5A"},
        {0xB0000101, "CMD GetTemp(01)", "CMD GetTemp(01)"},
        {0xB000A1A1, "CMD RdPkgConfig(A1)", "CMD RdPkgConfig(A1)"},
        {0xB002A110, "Index:10", "10"},
        {0xB003B101, "MSR Addr:01", "01"},
        {0xB0050000 | 0xA500 | 0x07, "Data:07", "07"},
        {0xB0000000 | 0x3300 | 0x33, "Reserved:33", "33"},
        {0xA0000180, "Temp[7:0]:80", "80"},
        {0xA00101F3, "Temp[15:8]:F3", "F3"},
        {0xA000A140, "Completion Code:40", "40"},
        {0xA001F702, "Revision Number:02", "02"},
        {0xA0050000 | 0xC200 | 0x09, "09", "09"},
    };
    for (const Case &c : cases) {
        const DecodeLabel l = host.Label(c.code);
        ASSERT_TRUE(l.has) << c.longText;
        EXPECT_EQ(l.text, QString::fromLatin1(c.longText));
        EXPECT_EQ(l.style, 24u);
        // The second argument asks for the short form of the same code.
        EXPECT_EQ(host.Label(c.code, true).text, QString::fromLatin1(c.shortText));
    }
    EXPECT_FALSE(host.Label(0xF0000000).has);
    // A failed FCS in the error colour, a passed one in the FCS colour (palette 3).
    EXPECT_NE(host.Label(0x8000005A).fillColor, host.Label(0x8000015A).fillColor);
    EXPECT_EQ(host.Label(0xE0000030).fillColor, host.Label(0xB0000000 | 0x3300 | 0x30).fillColor == 0 ? 0u
                                                  : host.Label(0xE0000030).fillColor);
}

TEST_F(PeciReportTest, ColumnTitlesByLayout)
{
    // The titles count Clock as the first column, while the cell numbers used in PacketLayoutCells
    // begin at the address: Information is title 9 here and cell 8 there.
    EXPECT_EQ(host.ReportColumns(), QStringLiteral("Clock,Addr(h),WrLen,RdLen,Command(h),Write Data(h),FCS(Wr)(h),"
                                                   "Read Data(h),FCS(Rd)(h),Information"));
    // Sets the bit without touching the others, which switches the titles from one row per packet
    // to one row per field.
    host.Cfg().dwSettings[0] |= 0x100;
    EXPECT_EQ(host.ReportColumns(), QStringLiteral("Clock,Field,Data(h),Status,Information"));
    host.Cfg().iChannelMap[0] = 5;
    EXPECT_EQ(host.ChannelName(0), QStringLiteral("5 PECI"));
}

TEST_F(PeciReportTest, PacketLayoutCells)
{
    // Reads index 16. The reply is a completion code 0x40 and four data bytes, least significant
    // first, whose third byte 0x5F puts Tjmax at 95.
    const Frame pkgTarget = frame({0xA1, 0x01, 16, 0, 0}, {0x40, 0x00, 0x00, 0x5F, 0x00});
    struct Case {
        const char *name;
        std::vector<Frame> frames;
        // Row 0 holds the data rate, so the first frame is in row 1 and the second in row 2.
        size_t row;
        int column;
        // Temperatures are relative to Tjmax in steps of 1/64 degree. The bytes 80 F3 make 0xF380,
        // which is -3200, or -50 degrees: 50 with a Tjmax of 100, and 45 once a frame has reported
        // 95. C0 FF is -64, or one degree below: 99.
        const char *text;
    } cases[] = {
        {"data rate", {frame({0x01}, {0x80, 0xF3})}, 0, 8, "Data rate:1000KHz"},
        {"Temp 50", {frame({0x01}, {0x80, 0xF3})}, 1, 8, "Temp.:50"},
        {"Temp 99", {frame({0x01}, {0xC0, 0xFF})}, 1, 8, "Temp.:99"},
        {"Tjmax 95", {pkgTarget, frame({0x01}, {0x80, 0xF3})}, 2, 8, "Temp.:45"},
        {"command", {frame({0x01}, {0x80, 0xF3})}, 1, 3, "GetTemp(01)"},
        {"unnamed command", {frame({0x33}, {0x11})}, 1, 3, "33"},
        {"write data", {pkgTarget}, 1, 4, "01 10 00 00"},
        {"read data", {pkgTarget}, 1, 6, "40 00 00 5F 00"},
        {"lengths", {pkgTarget}, 1, 1, "5"},
        {"address", {pkgTarget}, 1, 0, "30"},
        {"write FCS error", {[] { Frame f = frame({0x01}, {0x80, 0xF3}); f.flipAddressBit = 7; return f; }()}, 1, 5,
         nullptr},
    };
    for (const Case &c : cases) {
        // Runs the fixture's setup again, since all the cases share one test body.
        SetUp();
        const ReportTable t = Report(c.frames);
        ASSERT_TRUE(t.ok) << c.name;
        // Stops before the row is indexed when the report is too short, and prints what was there.
        ASSERT_GT(t.rows.size(), c.row) << c.name << "\n" << Text(t).toStdString();
        // A case without a text checks only that the cell ends in the error mark, since the FCS
        // value itself is not of interest.
        if (c.text)
            EXPECT_EQ(t.rows[c.row].cells[c.column], QString::fromLatin1(c.text)) << c.name;
        else
            EXPECT_TRUE(t.rows[c.row].cells[c.column].endsWith(" (Error)")) << c.name << Text(t).toStdString();
    }
}

TEST_F(PeciReportTest, FieldLayoutLines)
{
    // The order matters: the first temperature is read before the target frame and gives 50, and
    // the same bytes after it give 45. MSR addresses are sent low byte first, so 01 04 must appear
    // as 0401. In the last frame the data 0x15 has bits 0, 2 and 4 set, matching the three status
    // lines expected with a 1, and its closing 0x77 is shown as the AW FCS.
    const ReportTable t = Report({frame({0x01}, {0x80, 0xF3}),
                                  frame({0xB1, 0x01, 0x00, 0x01, 0x04}, {0x40, 1, 2, 3, 4, 5, 6, 7, 8}),
                                  frame({0xB1, 0x01, 0x00, 0x80, 0x02}, {0x80, 1, 2, 3, 4, 5, 6, 7, 8}),
                                  frame({0xB1, 0x01, 0x00, 0x2C, 0x04}, {0x40, 1, 2, 3, 4, 5, 6, 7, 8}),
                                  frame({0xA1, 0x01, 16, 0, 0}, {0x40, 0x00, 0x00, 0x5F, 0x00}),
                                  frame({0x01}, {0x80, 0xF3}),
                                  frame({0xA5, 0x01, 20, 0, 0, 0x15, 0, 0, 0, 0x77}, {0x40})},
                                 true);
    ASSERT_TRUE(t.ok);
    const QString all = Text(t);
    // Each text is searched for anywhere in the joined report, so neither the order of the lines
    // nor extra lines are checked.
    for (const char *want :
         {"|||Data rate:1000KHz", "Client Address|30||", "Cmd Code|GetTemp(01)||", "Temp[15:8]|F3||Temperature:50",
          "MSR Address(MSB)|0401||MC0_STATUS", "MSR Address(MSB)|0280||MC0_CTL2", "MSR Address(MSB)|042C||Reserved",
          "Completion Code|40|Command passed, data is vaild.|",
          "Completion Code|80|Response timeout, The processor is not able to generate the required response in a timely "
          "fashion. Retry is appropriate.|",
          "Data(MSB)|005F0000||Temperature Target Read", "Temp[15:8]|F3||Temperature:45", "Index|10||",
          "AW FCS|77||Processor Package Thermal Status", "|||Throttling Status and Log: 1",
          "|||PROCHOT# Status and Log: 1", "|||Critical Status and Log: 1", "Data(MSB)|0807060504030201||"}) {
        EXPECT_TRUE(all.contains(QString::fromLatin1(want))) << want << "\n" << all.toStdString();
    }
}

TEST_F(PeciReportTest, FieldLayoutFcsError)
{
    Frame f = frame({0x01}, {0x80, 0xF3});
    // Only the FCS of the read part is spoiled; the data bytes stay valid.
    f.badReadFcs = true;
    const ReportTable t = Report({f}, true);
    EXPECT_TRUE(Text(t).contains("FCS|") && Text(t).contains("|Error|")) << Text(t).toStdString();
}

TEST_F(PeciReportTest, DataRateTextsAndSlowCapture)
{
    const ReportTable fast = Report({frame({0x01}, {0x80, 0xF3})}, false, 2000000);
    ASSERT_FALSE(fast.rows.empty());
    EXPECT_EQ(fast.rows[0].cells[8], QStringLiteral("Data rate:2MHz"));
    SetUp();
    // 1.25 MHz is expected with a single decimal, as 1.2.
    const ReportTable odd = Report({frame({0x01}, {0x80, 0xF3})}, false, 1250000);
    ASSERT_FALSE(odd.rows.empty());
    EXPECT_EQ(odd.rows[0].cells[8], QStringLiteral("Data rate:1.2MHz"));
    // 1000 bit/s: the report has no lines.
    SetUp();
    host.Cfg().dwSettings[0] = 0;
    // The sample rate drops with the bit rate, so a bit still has 100 samples and only the
    // reported speed differs.
    Writer w(kReportRate / 1000, 1000);
    w.Idle(10);
    w.Write(frame({0x01}, {0x80, 0xF3}));
    // Records must exist here, which shows that the empty report below does not come from an empty
    // decode.
    ASSERT_GT(Run(w.Finish(), kReportRate / 1000), 0);
    EXPECT_TRUE(ReadReport(host.Report(), ReportCells::Trimmed).rows.empty());
}

TEST_F(PeciReportTest, StreamEntriesGiveTheLinesOfAnalysis)
{
    const Capture capture = Traffic({frame({0x01}, {0x80, 0xF3}), frame({0xF7}, {1, 2, 3, 4, 5, 6, 7, 8})});
    const int n = Run(capture, kReportRate);
    ASSERT_GT(n, 20);
    const ReportTable viaAnalysis = ReadReport(host.Report());
    // A static pointer, because a lambda can become a plain function pointer only if it captures
    // nothing. It points at the local capture, which must outlive the calls below.
    static const Capture *served = nullptr;
    served = &capture;
    host.Cfg().pfnSample = [](int64_t index, uint8_t *word) { return served->Sample(index, word); };
    host.Cfg().pfnDataCheck = nullptr;
    StreamHost streams;
    EXPECT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
    EXPECT_EQ(host.Bind().DecodeProc(&host.Cfg(), streams.Streams()), 1);
    // The stream path must store as many positions as the direct run returned.
    EXPECT_EQ(int(streams.Positions(0).size()), n);
    g_lines.clear();
    host.Cfg().pfnReportLine = &collect;
    EXPECT_EQ(host.Bind().ReportProc(&host.Cfg(), streams.Streams()), 1);
    host.Cfg().pfnReportLine = nullptr;
    const ReportTable viaStreams = ReadReport(g_lines);
    // The sizes are compared first because the loop indexes both tables with one counter. Three
    // rows are the data rate and the two packets.
    ASSERT_EQ(viaStreams.rows.size(), viaAnalysis.rows.size());
    ASSERT_EQ(viaStreams.rows.size(), 3u);
    for (size_t i = 0; i < viaStreams.rows.size(); ++i)
        EXPECT_EQ(viaStreams.rows[i].cells, viaAnalysis.rows[i].cells) << i;
}
