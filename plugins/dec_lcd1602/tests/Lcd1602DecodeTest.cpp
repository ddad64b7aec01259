// The LCD1602 plug-in as a host runs it, on generated HD44780-style transfers: the instruction
// classes in the 8-line interface, nibble pairing in the 4-line one, strobes disturbed while E is
// high, a capture without strobes, the labels, both report layouts read back by the independent
// report reader, and the 8-line bytes against sigrok-cli's parallel decoder (clocked by E's
// falling edge).
#include "plugins/dec_lcd1602/Lcd1602Settings.h"
#include "plugins/dec_lcd1602/tests/Lcd1602Bus.h"
#include "testing/RequireOrSkip.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/python/RunPython.h"
#include "testing/decodehost/StreamHost.h"
#include "testing/report/ReportReader.h"
#include "testing/sigrok/SigrokCli.h"
#include "testing/TimeFactor.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <random>
#include <vector>

namespace {
// Global because the line callback has no argument to carry a context.
QByteArray g_lines;
bool collect(const char *line, uint32_t length)
{
    // Appends by the given length, so the line needs no terminator.
    g_lines.append(line, int(length));
    return true;
}
// Must equal the samplerate given to sigrok-cli below.
constexpr uint64_t kRate = 1000000;
}

class Lcd1602DecodeTest : public PluginHostFixture
{
protected:
    Lcd1602DecodeTest() : PluginHostFixture("dec_lcd1602", kRate) {}
    void Mode(bool four, bool merged = false)
    {
        uint16_t &word = host.Cfg().wDecoderFlags;
        // Clears both mode bits before setting them, so a test can switch modes back and forth
        // while the other decoder flags stay.
        word = uint16_t((word & ~(Lcd1602::kFourBit | Lcd1602::kMerged)) | (four ? Lcd1602::kFourBit : 0) |
                        (merged ? Lcd1602::kMerged : 0));
    }
    // The codes Analysis counts, and the closing code after them.
    std::vector<uint32_t> Codes(const Lcd1602Bus &bus)
    {
        const int n = Run(bus.ToCapture(), kRate);
        // The count leaves out the closing record, yet that record is in the stream, so index n
        // can still be read.
        std::vector<uint32_t> codes(host.Cfg().pCodes, host.Cfg().pCodes + n);
        EXPECT_EQ(host.Cfg().pCodes[n], Lcd1602::kUnknown) << "the closing record";
        return codes;
    }
};

TEST_F(Lcd1602DecodeTest, EightLineBytesAreClassedByRsRwAndTheirHighestBit)
{
    struct Row {
        bool rs, rw;
        uint8_t byte;
        uint32_t code;
    };
    // The first eight instruction rows each have a different highest bit. Several carry lower bits
    // too, such as 0x38, to show that those do not change the kind.
    const Row rows[] = {
        {false, false, 0x01, 0x40000001}, // only DB7 high: Screen Clear
        {false, false, 0x80, 0x00800080}, // only DB0 high: DDRAM address
        {false, false, 0x02, 0x20000002}, {false, false, 0x06, 0x10000006}, {false, false, 0x0C, 0x0800000C},
        {false, false, 0x18, 0x04000018}, {false, false, 0x38, 0x02000038}, {false, false, 0x40, 0x01000040},
        {false, false, 0x00, 0x80000000}, // no instruction
        {false, true, 0x8F, 0x0040008F},  {true, false, 0x41, 0x00200041}, {true, true, 0x7E, 0x0010007E},
    };
    Lcd1602Bus bus;
    for (const Row &row : rows) {
        bus.Transfer(row.rs, row.rw, row.byte);
        // Spreads the strobes apart, so that a position taken from a neighbouring strobe would
        // show.
        bus.Pause(5);
    }
    std::vector<uint32_t> want;
    for (const Row &row : rows)
        want.push_back(row.code);
    EXPECT_EQ(Codes(bus), want);
    // Each record starts at its strobe's rising edge.
    for (size_t i = 0; i < bus.Rises().size(); ++i)
        EXPECT_EQ(host.Cfg().pPositions[i], bus.Rises()[i]) << i;
}

TEST_F(Lcd1602DecodeTest, FourLineNibblesPairByRsAndRw)
{
    Mode(true);
    Lcd1602Bus bus(true);
    // Two strobes, 4 then 1, make one record placed at the first rise.
    bus.Transfer(true, false, 0x41);
    EXPECT_EQ(Codes(bus), (std::vector<uint32_t>{0x00200041}));
    EXPECT_EQ(host.Cfg().pPositions[0], bus.Rises()[0]);

    // A first nibble with RS 0, then a strobe with RS 1: the first transfer is unknown, the second
    // starts at its own strobe and takes the next nibble.
    Lcd1602Bus mixed(true);
    // The strobe carrying 4 differs in RS, so it closes the waiting 3 as unknown and becomes a
    // high nibble itself; 8 then completes 0x48. Three strobes thus give two records, the second
    // at rise 1.
    mixed.Nibble(false, false, 0x3);
    mixed.Nibble(true, false, 0x4);
    mixed.Nibble(true, false, 0x8);
    EXPECT_EQ(Codes(mixed), (std::vector<uint32_t>{0x80000000, 0x00200048}));
    EXPECT_EQ(host.Cfg().pPositions[1], mixed.Rises()[1]);
}

TEST_F(Lcd1602DecodeTest, ALineChangingWhileEIsHighCancelsOnlyAFourLineStrobe)
{
    Lcd1602Bus eight;
    // DB0 flips and returns while E is high. The 8-line walk looks at the levels of the fall, when
    // DB0 is back, and still reads 0x41.
    eight.Transfer(true, false, 0x41, true);
    EXPECT_EQ(Codes(eight), (std::vector<uint32_t>{0x00200041}));

    Mode(true);
    Lcd1602Bus four(true);
    // The cancelled strobe had already stored its position, which must be dropped again or the
    // next record would start too early.
    four.Transfer(true, false, 0x41, true); // the high nibble's strobe is cancelled
    four.Transfer(true, false, 0x42);
    // The low nibble 1 pairs with the next strobe's 4; its 2 waits for a partner.
    EXPECT_EQ(Codes(four), (std::vector<uint32_t>{0x00200014}));
}

TEST_F(Lcd1602DecodeTest, WithoutStrobesNothingIsCountedOrReported)
{
    Lcd1602Bus bus;
    bus.Pause(100);
    EXPECT_EQ(Run(bus.ToCapture(), kRate), 0);
    // The bus starts at sample 10, pauses for 100 and gets a tail of 20: 130 samples, the last one
    // 129.
    EXPECT_EQ(host.Cfg().pPositions[0], 129) << "the closing record at the capture's last sample";
    EXPECT_TRUE(host.Report().isEmpty());
}

TEST_F(Lcd1602DecodeTest, LabelsNameTheKindInItsColour)
{
    // Kind 9 has its colour in bits 4 to 7 of this word, so 0x0A0 gives it index 10 and sets kinds
    // 8 and 10 to 0.
    host.Cfg().dwSettings[2] = 0x0A0;   // data write in palette 10
    const DecodeLabel write = host.Label(0x00200041);
    EXPECT_EQ(write.text, "CGRAM/DDRAM Data Write:41");
    // Screen Clear takes its colour from word 1, which this test leaves alone, so the two kinds
    // must differ.
    EXPECT_NE(write.fillColor, host.Label(0x40000001).fillColor);
    // The conversion writes "Unknown" for this code but returns 0, which the host takes as no
    // label.
    EXPECT_FALSE(host.Label(0x80000000).has);
    EXPECT_EQ(host.ChannelName(10), "10 DB7");
}

TEST_F(Lcd1602DecodeTest, ReportsOneLinePerTransferOrMergedRuns)
{
    Lcd1602Bus bus;
    // Two address commands around four data writes: six lines when listed singly, three when
    // merged, as only neighbours of one kind join.
    bus.Transfer(false, false, 0x80);
    bus.Transfer(true, false, 'H');
    bus.Transfer(true, false, 'i');
    bus.Transfer(true, false, '"');
    bus.Transfer(true, false, '\\');
    bus.Transfer(false, false, 0xC0);
    // The titles follow the current mode and can be asked before a run.
    EXPECT_EQ(host.ReportColumns(), "Clock,Command,Data");
    Run(bus.ToCapture(), kRate);
    ReportTable lines = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(lines.ok);
    ASSERT_EQ(lines.rows.size(), 6u);
    // Row 1 is the write of 'H', whose byte is 48 in hexadecimal.
    EXPECT_EQ(lines.rows[1].cells, (QStringList{"CGRAM/DDRAM Data Write", "48"}));

    Mode(false, true);
    EXPECT_EQ(host.ReportColumns(), "Clock,Command,Data,ASCII");
    Run(bus.ToCapture(), kRate);
    const ReportTable merged = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(merged.ok);
    ASSERT_EQ(merged.rows.size(), 3u);
    EXPECT_EQ(merged.rows[0].cells.mid(0, 2), (QStringList{"DDRAM AD Set", "80"}));
    // The ASCII cell shows a quote and a backslash as they are.
    EXPECT_EQ(merged.rows[1].cells.mid(0, 3), (QStringList{"CGRAM/DDRAM Data Write", "48 69 22 5C", "Hi\"\\"}));
    EXPECT_EQ(merged.rows[2].cells.mid(0, 2), (QStringList{"DDRAM AD Set", "C0"}));
    // A merged line carries the clock of its first transfer, here the 'H' at rise 1.
    EXPECT_EQ(merged.rows[1].clock, bus.Rises()[1]);

    // A run longer than a line holds goes on in lines of the same command.
    Lcd1602Bus run;
    // Merging is still on. Bytes of two digits with a space between take 3n - 1 characters, so 42
    // bytes fill 125; one more would reach the limit of 128. The 200 bytes therefore need five
    // lines, four of 42 and one of 32.
    for (int i = 0; i < 200; ++i)
        run.Transfer(true, false, uint8_t('a' + i % 26));
    Run(run.ToCapture(), kRate);
    const ReportTable runs = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(runs.ok);
    ASSERT_GT(runs.rows.size(), 1u);
    int bytes = 0;
    for (const ReportRow &r : runs.rows) {
        EXPECT_EQ(r.cells.value(0), "CGRAM/DDRAM Data Write");
        // The line's limit of 128 includes the terminator, so the text itself must be shorter.
        EXPECT_LT(r.cells.value(1).size(), 128);
        // Counting the values across the lines shows that none is lost or doubled where a run
        // breaks.
        bytes += r.cells.value(1).split(' ').size();
    }
    EXPECT_EQ(bytes, 200);
}

TEST_F(Lcd1602DecodeTest, EightLineBytesAgreeWithSigrokParallel)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    Lcd1602Bus bus;
    // A fixed seed gives the same bytes in each run. They come from the upper half of the state,
    // since the low bits of such a generator repeat quickly.
    uint32_t seed = 7;
    std::vector<uint32_t> sent;
    for (int i = 0; i < 48; ++i) {
        seed = seed * 1103515245u + 12345u;
        const uint8_t byte = uint8_t(seed >> 16);
        // With RS high and RW low any byte is a data write, zero included, so comparing the low 8
        // bits of the codes is enough.
        bus.Transfer(true, false, byte);
        sent.push_back(byte);
        // Gaps of 0 to 7 samples vary the distance between strobes.
        bus.Pause(int64_t(seed & 7));
    }
    const Capture capture = bus.ToCapture();
    const int n = Run(capture, kRate);
    std::vector<uint32_t> ours;
    for (int i = 0; i < n; ++i)
        ours.push_back(host.Cfg().pCodes[i] & 0xFF);
    EXPECT_EQ(ours, sent);
    QTemporaryDir dir;
    QFile raw(dir.filePath("bus.bin"));
    ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
    // Two bytes a sample match the 16 channels announced to sigrok-cli.
    raw.write(capture.ToRaw(2));
    raw.close();
    // DB0 is the byte's top bit: sigrok's d7.
    QProcess p;
    p.start(QStandardPaths::findExecutable("sigrok-cli"),
            {"-I", "binary:numchannels=16:samplerate=1000000", "-i", raw.fileName(), "-P",
             "parallel:clk=2:d7=3:d6=4:d5=5:d4=6:d3=7:d2=8:d1=9:d0=10:clock_edge=falling", "-A", "parallel=items"});
    ASSERT_TRUE(p.waitForFinished(jx::test::HangBound()));
    const QByteArray err = p.readAllStandardError();
    // A failing exit is accepted only when the error text names bool_dealloc; the items printed
    // are compared below in either case.
    ASSERT_TRUE(p.exitCode() == 0 || err.contains("bool_dealloc")) << err.toStdString();
    std::vector<uint32_t> theirs;
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
        // The value is the last word of an output line; a line whose last word is not hexadecimal
        // is passed over.
        const QList<QByteArray> fields = line.trimmed().split(' ');
        bool ok = false;
        const uint32_t v = fields.last().toUInt(&ok, 16);
        if (ok && !line.trimmed().isEmpty())
            theirs.push_back(v);
    }
    // sigrok's item lasts until the next clock edge: the last byte has none.
    ASSERT_EQ(theirs.size() + 1, ours.size());
    EXPECT_EQ(theirs, std::vector<uint32_t>(ours.begin(), ours.end() - 1));
}

TEST_F(Lcd1602DecodeTest, StreamEntriesGiveTheLinesOfAnalysis)
{
    Lcd1602Bus bus;
    bus.Transfer(false, false, 0x80);
    // One command and a run of eight writes give two merged lines, so the comparison covers a line
    // ended by a change of kind and one ended by the finish.
    for (char c : std::string("Hi there"))
        bus.Transfer(true, false, uint8_t(c));
    Mode(false, true);
    const Capture capture = bus.ToCapture();
    const int n = Run(capture, kRate);
    ASSERT_GT(n, 4);
    const ReportTable viaAnalysis = ReadReport(host.Report());
    // Static, because a lambda turned into a plain function pointer cannot capture the local
    // capture.
    static const Capture *served = nullptr;
    served = &capture;
    host.Cfg().pfnSample = [](int64_t index, uint8_t *word) { return served->Sample(index, word); };
    // Samples now come from the callback above, and the decode is to run without the host's data
    // check.
    host.Cfg().pfnDataCheck = nullptr;
    StreamHost streams;
    // The three entries share the same streams: bound first, filled by the decode, then read by
    // the report.
    EXPECT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
    EXPECT_EQ(host.Bind().DecodeProc(&host.Cfg(), streams.Streams()), 1);
    // The stream holds the closing record too, one more than Analysis counted.
    EXPECT_EQ(int(streams.Positions(0).size()), n + 1);
    g_lines.clear();
    host.Cfg().pfnReportLine = &collect;
    EXPECT_EQ(host.Bind().ReportProc(&host.Cfg(), streams.Streams()), 1);
    // Detached again once the report is collected, so that g_lines keeps this report alone.
    host.Cfg().pfnReportLine = nullptr;
    const ReportTable viaStreams = ReadReport(g_lines);
    ASSERT_GE(viaAnalysis.rows.size(), 2u);
    ASSERT_EQ(viaStreams.rows.size(), viaAnalysis.rows.size());
    // Cells are compared as read, without trimming, so padding has to agree as well.
    for (size_t i = 0; i < viaStreams.rows.size(); ++i)
        EXPECT_EQ(viaStreams.rows[i].cells, viaAnalysis.rows[i].cells) << i;
}

TEST_F(Lcd1602DecodeTest, RandomTransfersGiveTheCodesOfAPythonModel)
{
    // Seeded with a constant, so a failing transfer can be reproduced. The generator runs on from
    // the first mode to the second, which gives each its own transfers.
    std::mt19937 rng(41);
    for (const bool four : {false, true}) {
        SCOPED_TRACE(four ? "4 lines" : "8 lines");
        Mode(four);
        Lcd1602Bus bus(four);
        QStringList args;
        for (int i = 0; i < 120; ++i) {
            const bool rs = rng() % 2, rw = rng() % 4 == 0;
            // Instruction bytes with every highest bit, and zero now and then.
            const uint8_t byte = rng() % 16 == 0 ? 0 : uint8_t(rng() >> (rng() % 8));
            // In 4-line mode both nibbles go out with the same RS and RW, so each transfer pairs
            // up and the model can work on whole bytes.
            bus.Transfer(rs, rw, byte);
            bus.Pause(int64_t(rng() % 4));
            // The model gets one argument per transfer: RS, RW and the byte in hexadecimal, such
            // as "1,0,41".
            args << QString("%1,%2,%3").arg(int(rs)).arg(int(rw)).arg(byte, 0, 16);
        }
        const std::vector<uint32_t> ours = Codes(bus);
        const jxtest::PythonRun run = jxtest::RunPythonScript("plugins/dec_lcd1602/tests/lcd1602_model.py", args);
        // Stops here with the script's error text, rather than comparing with partial output.
        ASSERT_TRUE(run.finished && run.exitCode == 0) << run.err.toStdString();
        std::vector<uint32_t> theirs;
        for (const QByteArray &line : run.out.split('\n'))
            if (!line.isEmpty())
                theirs.push_back(line.toUInt(nullptr, 16));
        EXPECT_EQ(ours, theirs);
    }
}
