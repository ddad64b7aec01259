// Transition, sample and state text: byte forms on a small capture, decode columns, stops and
// failures, and a large capture read back by Python's csv module.
#include "apps/mixscope/data/tests/SyntheticCapture.h"
#include "apps/mixscope/files/export/TextExport.h"
#include "apps/mixscope/files/export/tests/DecodeScript.h"
#include "apps/mixscope/files/export/tests/ExportFixture.h"

#include <QFileInfo>

#include <csignal>
#include <functional>
#include <sys/resource.h>

namespace jx::files {
namespace {

using namespace jx::files::testing;

// Checks the transition, sample and state text exporters by comparing whole files on small
// captures and by summing the columns of large ones with a separate reader. Transition text writes
// a line when a label's value changes, sample text one per sample period, and state text one per
// element. Decode labels draw their text from a scripted source, which can also raise the
// fixture's stop flag in the middle of an export. That flag and the progress word are shared by
// the exports within a test, so a test that stops one must clear the flag before the next.
class TextExport : public ExportTest
{
};

// One export call and the exact bytes it must produce. The name serves both as file name and as
// failure message, so it must be unique and valid in a path.
struct TextCase {
    const char *name;
    int kind; // 0 transition, 1 sample, 2 state
    // Bits add up: 1 writes the header line, 2 the time column, and 4 turns the time into seconds.
    // So 3 is header and time, and 7 is all three.
    int flag;
    bool trigger;
    // In picoseconds; kAllOnes on either side leaves that side unbounded.
    uint64_t start, end;
    const char *expected;
};

TEST_F(TextExport, ByteFormsOfTheSmallCapture)
{
    // The element at 60,000 changes only channel 8, which no label shows, so transition text skips
    // it while state text writes it. A start of 30,000 lies between elements and goes back to the
    // one at 20,000, the values in force then. Sample text instead counts from the start itself:
    // 35,000, 45,000 and 55,000, with 65,000 past the end. It also stops short of the capture end,
    // so 90,000 has no line. The state header ends in a comma that its value lines lack.
    const TextCase cases[] = {
        {"TransitionHeaderTime", 0, 3, false, kAllOnes, kAllOnes,
         "Timestamp,CH0,CH1,Bus A\r\n0,1,0,0\r\n20000,1,1,0\r\n50000,0,0,4\r\n90000,0,0,0\r\n"},
        {"TransitionValuesOnly", 0, 0, false, kAllOnes, kAllOnes, "1,0,0\r\n1,1,0\r\n0,0,4\r\n0,0,0\r\n"},
        {"TransitionSecondsAfterTrigger", 0, 7, true, kAllOnes, kAllOnes,
         "Timestamp,CH0,CH1,Bus A\r\n-0.00000002,1,0,0\r\n0.,1,1,0\r\n0.00000003,0,0,4\r\n0.00000007,0,0,0\r\n"},
        {"TransitionStartBetweenElements", 0, 2, false, 30000, kAllOnes,
         "20000,1,1,0\r\n50000,0,0,4\r\n90000,0,0,0\r\n"},
        {"Sample", 1, 2, false, kAllOnes, kAllOnes,
         "0,1,0,0\r\n10000,1,0,0\r\n20000,1,1,0\r\n30000,1,1,0\r\n40000,1,1,0\r\n50000,0,0,4\r\n"
         "60000,0,0,4\r\n70000,0,0,4\r\n80000,0,0,4\r\n"},
        {"SampleFromStartTime", 1, 3, false, 35000, 60000,
         "Timestamp,CH0,CH1,Bus A\r\n35000,1,1,0\r\n45000,1,1,0\r\n55000,0,0,4\r\n"},
        {"StateHeaderTime", 2, 3, false, kAllOnes, kAllOnes,
         "Timestamp,CH0,CH1,Bus A,\r\n0,1,0,0\r\n20000,1,1,0\r\n50000,0,0,4\r\n60000,0,0,4\r\n90000,0,0,0\r\n"},
        {"StateNamesOnly", 2, 1, false, kAllOnes, kAllOnes,
         "CH0,CH1,Bus A,\r\n1,0,0\r\n1,1,0\r\n0,0,4\r\n0,0,4\r\n0,0,0\r\n"},
    };
    for (const TextCase &c : cases) {
        SmallCapture cap;
        // With the trigger on, 20,000 ps becomes time 0, so the first element is at -20,000 ps,
        // written as -0.00000002.
        cap.src.trigValid = c.trigger;
        cap.src.trigTS = 20000;
        const QString path = Path(c.name);
        bool ok = false;
        if (c.kind == 0)
            ok = SaveTransText(cap.src, path, Control(), c.start, c.end, 100000000, c.flag);
        else if (c.kind == 1)
            ok = SaveSampleText(cap.src, path, Control(), c.start, c.end, 100000000, c.flag);
        else
            ok = SaveStateText(cap.src, path, Control(), c.start, c.end, c.flag);
        EXPECT_TRUE(ok) << c.name;
        EXPECT_EQ(ReadAll(path), QByteArray(c.expected)) << c.name;
    }
}

TEST_F(TextExport, DecodeLabelForcesALineAtEveryRecordBoundary)
{
    SmallCapture cap;
    ScriptedDecode decode({{15000, 35000, "0x41"}, {35000, 90000, "0x42"}});
    ExportLabel l;
    l.name = "I2C";
    l.iType = LabelDecode;
    l.decode = &decode;
    // Without CH1 and the bus, no channel shown changes at 20,000, so the line there comes from
    // the decode record alone.
    cap.src.labels = {Channel("CH0", 0), l};
    ASSERT_TRUE(SaveTransText(cap.src, Path("t"), Control(), kAllOnes, kAllOnes, 100000000, 3));
    // Lines on the sample grid from the first element: the first one forced (no record read
    // yet), record boundaries at 20,000 (after 15,000) and 40,000 (after 35,000), and the
    // change of CH0 at 50,000.
    EXPECT_EQ(ReadAll(Path("t")), QByteArray("Timestamp,CH0,I2C\r\n"
                                              "0,1,\r\n"
                                              "20000,1,0x41\r\n"
                                              "40000,1,0x42\r\n"
                                              "50000,0,0x42\r\n"));
}

TEST_F(TextExport, LinesLongerThanFourKilobytesAreWhole)
{
    SmallCapture cap;
    // A label keeps a bare pointer to its decode source. Holding the sources through unique_ptr
    // keeps their addresses fixed while the vector grows.
    std::vector<std::unique_ptr<ScriptedDecode>> decoders;
    const QByteArray text(63, 'x');
    cap.src.labels.clear();
    for (int k = 0; k < 100; ++k) { // 100 x 64 bytes per line
        // The single record spans the whole capture, so the same text stands in all five lines.
        decoders.emplace_back(new ScriptedDecode({{0, 100000, text}}));
        ExportLabel l;
        l.name = "D" + QByteArray::number(k);
        l.iType = LabelDecode;
        l.decode = decoders.back().get();
        cap.src.labels.push_back(l);
    }
    ASSERT_TRUE(SaveStateText(cap.src, Path("s"), Control(), kAllOnes, kAllOnes, 2));
    const QList<QByteArray> lines = ReadAll(Path("s")).split('\n');
    ASSERT_EQ(lines.size(), 6); // 5 lines and the empty rest
    QByteArray expected = "20000,";
    for (int k = 0; k < 100; ++k)
        expected += (k > 0 ? "," : "") + text;
    EXPECT_EQ(lines[1], expected + '\r');
    // Six bytes of "20000,", then 100 texts of 63 bytes, 99 commas and the carriage return: 6 +
    // 6300 + 99 + 1 = 6406, well over 4096.
    EXPECT_EQ(lines[1].size(), 6 + 100 * 64);
}

TEST_F(TextExport, OneElementRangeAndEmptyCaptureAndZeroRate)
{
    CaptureLists one;
    FillCapture(one, {{500, 1}});
    ExportSource src;
    src.lists = &one;
    src.labels = {Channel("CH0", 0)};
    ASSERT_TRUE(SaveStateText(src, Path("one"), Control(), kAllOnes, kAllOnes, 2));
    EXPECT_EQ(ReadAll(Path("one")), "500,1\r\n");
    // The range starts and ends on the same element, so there is no span to measure progress
    // against; the value must still move from its initial -1 to 0.
    EXPECT_EQ(m_progress, 0);

    CaptureLists empty;
    // An empty capture is refused before a file is created, unlike a capture of one element, which
    // is a valid export.
    src.lists = &empty;
    EXPECT_FALSE(SaveTransText(src, Path("e1"), Control(), kAllOnes, kAllOnes, 100000000, 3));
    EXPECT_FALSE(SaveStateText(src, Path("e2"), Control(), kAllOnes, kAllOnes, 3));
    EXPECT_FALSE(QFileInfo::exists(Path("e1")));

    SmallCapture cap;
    // Both forms need a sample period, which a zero rate cannot give. State text takes no rate.
    EXPECT_FALSE(SaveTransText(cap.src, Path("r0"), Control(), kAllOnes, kAllOnes, 0, 3));
    EXPECT_FALSE(SaveSampleText(cap.src, Path("r1"), Control(), kAllOnes, kAllOnes, 0, 3));
    EXPECT_FALSE(QFileInfo::exists(Path("r0")));
    EXPECT_FALSE(SaveStateText(cap.src, m_dir.filePath("no/such/folder/x.txt"), Control(), kAllOnes, kAllOnes, 3));
}

TEST_F(TextExport, StopInTheMiddleKeepsTheFileOnlyWhenAsked)
{
    for (bool keep : {false, true}) {
        SmallCapture cap;
        ScriptedDecode decode({{0, 20000, "a"}, {20000, 50000, "b"}, {50000, 90000, "c"}});
        // The flag goes up when the third record is asked for, two having been handed out. That
        // record is still delivered, so the line at 50,000 is completed with "c" and those at
        // 60,000 and 90,000 are never written.
        decode.StopAfter(2, &m_stop);
        ExportLabel l;
        l.name = "Dec";
        l.iType = LabelDecode;
        l.decode = &decode;
        cap.src.labels = {Channel("CH0", 0), l};
        // The exporter gets the address of the loop variable, so the choice lasts only for this
        // pass.
        cap.src.keepUnfinished = &keep;
        // The first pass leaves the flag raised, and the second export would otherwise stop at
        // once.
        m_stop = false;
        const QString path = Path(keep ? "kept" : "dropped");
        // A stop by the user is not an error: the result is true whether or not the file is kept.
        EXPECT_TRUE(SaveStateText(cap.src, path, Control(), kAllOnes, kAllOnes, 2));
        EXPECT_TRUE(m_stop);
        if (keep)
            EXPECT_EQ(ReadAll(path), "0,1,a\r\n20000,1,b\r\n50000,0,c\r\n"); // the line under way ends
        else
            EXPECT_FALSE(QFileInfo::exists(path));
    }
}

TEST_F(TextExport, FailedWriteIsReportedAndRemovesThePartialFile)
{
    // A line takes at least 8 bytes (time, level, two hex digits, two commas, line end), so
    // 300,000 lines exceed 2.4 million bytes and must hit the 1 MiB limit.
    const SyntheticCapture big(300000);
    CaptureLists lists;
    big.Fill(lists);
    ExportSource src;
    src.lists = &lists;
    src.labels = {Channel("CH0", 0), Bus("B", {0, 1, 2, 3, 4, 5, 6, 7})};
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
    // the write fail with an error that the exporter can report.
    auto handler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Only the soft limit is lowered; the hard limit stays, so the process may raise it again
    // afterwards.
    small.rlim_cur = 1 << 20; // the disk "fills" after 1 MiB
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool ok = SaveStateText(src, Path("full"), Control(), kAllOnes, kAllOnes, 3);
    // Limit and handler belong to the whole process, so they are put back before the checks and do
    // not affect later tests.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, handler);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(QFileInfo::exists(Path("full")));
    // The folder must be entirely empty, which also rules out a leftover under another name.
    EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::Files).isEmpty());
}

// A million elements through Python's csv reader, against sums taken from the reference.
TEST_F(TextExport, LargeTransitionTextReadsBackWithPythonCsv)
{
    const SyntheticCapture big(1000000);
    CaptureLists lists;
    big.Fill(lists);
    ExportSource src;
    src.lists = &lists;
    src.labels = {Channel("CH0", 0), Channel("CH1", 1), Bus("Bus A", {4, 5, 6, 7, 8, 9, 10, 11}), Channel("CH15", 15)};
    ASSERT_TRUE(SaveTransText(src, Path("big.csv"), Control(), kAllOnes, kAllOnes, 200000000, 3));

    // The bits the labels show: 0 and 1, 4 to 11, and 15. A change outside them must not produce a
    // line.
    const uint16_t mask = 0x8FF3;
    uint64_t rows = 0, sumT = 0, sum0 = 0, sum1 = 0, sumBus = 0, sum15 = 0;
    uint16_t prev = 0;
    std::vector<std::string> picked;
    for (uint64_t i = 0; i < big.ts.size(); ++i) {
        const uint16_t v = uint16_t(big.samples[2 * i] | big.samples[2 * i + 1] << 8) & mask;
        // The first element always gives a line, even if its masked value equals the initial 0 of
        // prev.
        if (i > 0 && v == prev)
            continue;
        prev = v;
        // Rows count from 0 without the header, and the same numbers go to the reader below. The
        // bus is rebuilt as two upper-case hex digits, the form of radix 0.
        if (rows == 1 || rows == 1000 || rows == 123456)
            picked.push_back(std::to_string(big.ts[i]) + "|" + std::to_string(v & 1) + "|" +
                             std::to_string((v >> 1) & 1) + "|" + QByteArray::number((v >> 4) & 0xFF, 16).toUpper().rightJustified(2, '0').toStdString() +
                             "|" + std::to_string(v >> 15));
        ++rows;
        sumT += big.ts[i], sum0 += v & 1, sum1 += (v >> 1) & 1, sumBus += (v >> 4) & 0xFF, sum15 += v >> 15;
    }
    // One letter per column tells the reader how to sum it: d for decimal, x for the hexadecimal
    // bus.
    const QString out = ReadExports({"csv", Path("big.csv"), "dddxd", "1", "1000", "123456"});
    EXPECT_TRUE(out.contains("crlf True\n"));
    EXPECT_TRUE(out.contains("header Timestamp|CH0|CH1|Bus A|CH15\n")) << out.toStdString();
    EXPECT_TRUE(out.contains(QString("rows %1\n").arg(rows))) << out.toStdString();
    EXPECT_TRUE(out.contains(QString("sums %1 %2 %3 %4 %5\n").arg(sumT).arg(sum0).arg(sum1).arg(sumBus).arg(sum15)))
        << out.toStdString();
    EXPECT_TRUE(out.contains(QString("row 1 %1\n").arg(QString::fromStdString(picked[0])))) << out.toStdString();
    EXPECT_TRUE(out.contains(QString("row 123456 %1\n").arg(QString::fromStdString(picked[2])))) << out.toStdString();
    EXPECT_GE(m_progress, 9999);
}

} // namespace
} // namespace jx::files

namespace jx::files {
namespace {

using namespace jx::files::testing;

// State text of every element, and sample text between two cursors, through Python's csv.
TEST_F(TextExport, LargeStateAndSampleTextReadBackWithPythonCsv)
{
    const SyntheticCapture big(1000000);
    CaptureLists lists;
    big.Fill(lists);
    ExportSource src;
    src.lists = &lists;
    src.captureEnd = big.ts.back();
    // Entry 0 is the least significant, so this bus reads its channels in reverse: channel 15
    // alone gives 1 and channel 12 alone gives 8. The lambda below rebuilds it in that order.
    src.labels = {Channel("CH3", 3), Bus("Bus B", {15, 14, 13, 12}, 1)};
    auto fields = [&](uint64_t i, uint64_t *c3, uint64_t *bus) {
        *c3 = uint64_t(big.Level(i, 3));
        *bus = uint64_t(big.Level(i, 15) | big.Level(i, 14) << 1 | big.Level(i, 13) << 2 | big.Level(i, 12) << 3);
    };

    ASSERT_TRUE(SaveStateText(src, Path("state.csv"), Control(), kAllOnes, kAllOnes, 3));
    uint64_t sumT = 0, sum3 = 0, sumBus = 0;
    for (uint64_t i = 0; i < big.ts.size(); ++i) {
        uint64_t c3, bus;
        fields(i, &c3, &bus);
        sumT += big.ts[i], sum3 += c3, sumBus += bus;
    }
    QString out = ReadExports({"csv", Path("state.csv"), "ddd"});
    // The comma at the end of the state header reads back as an empty fourth name.
    EXPECT_TRUE(out.contains("header Timestamp|CH3|Bus B|\n")) << out.toStdString();
    EXPECT_TRUE(out.contains(QString("rows %1\n").arg(big.ts.size()))) << out.toStdString();
    EXPECT_TRUE(out.contains(QString("sums %1 %2 %3\n").arg(sumT).arg(sum3).arg(sumBus))) << out.toStdString();

    // Sample text at 200 MHz: every gap of the capture is at least one period, so each line
    // shows the element in force at its time.
    const uint64_t T = 5000, a = big.ts[1000] + 777, b = big.ts[101000];
    ASSERT_TRUE(SaveSampleText(src, Path("sample.csv"), Control(), a, b, 200000000, 3));
    uint64_t rows = 0;
    sumT = sum3 = sumBus = 0;
    uint64_t i = 1000;
    // The end is exclusive: a grid point equal to b gives no line.
    for (uint64_t g = a; g < b; g += T, ++rows) {
        // Moves on to the last element that begins at or before g; one that begins exactly at g
        // already counts.
        while (i + 1 < big.ts.size() && big.ts[i + 1] <= g)
            ++i;
        uint64_t c3, bus;
        fields(i, &c3, &bus);
        sumT += g, sum3 += c3, sumBus += bus;
    }
    out = ReadExports({"csv", Path("sample.csv"), "ddd"});
    EXPECT_TRUE(out.contains(QString("rows %1\n").arg(rows))) << out.toStdString();
    EXPECT_TRUE(out.contains(QString("sums %1 %2 %3\n").arg(sumT).arg(sum3).arg(sumBus))) << out.toStdString();
}

} // namespace
} // namespace jx::files
