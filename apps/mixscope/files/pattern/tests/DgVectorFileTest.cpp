// The vector command file against a small Python model of it, byte for byte, over the edge
// cases of its forms; the refusals write nothing.
#include "core/data/CaptureLists.h"
#include "apps/mixscope/files/pattern/DgVectorFile.h"
#include "testing/python/RunPython.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

// One capture entry: ts is a time in picoseconds and value holds the 16 channels, channel 0 in bit
// 0.
struct Sample
{
    uint64_t ts;
    uint16_t value;
};

// One row of the comparison table. The name also becomes the stem of the row's JSON, model and
// output files, so it must be unique and usable as a file name.
struct VectorCase
{
    const char *name;
    std::vector<Sample> samples;
    PatternExportSettings settings;
};

// Builds settings at a fixed 100 MHz, so one step is 10000 time units and an end of 100000 lies
// ten steps after a start of 0. The time ratio keeps its default; tests that need another rate or
// ratio change the returned copy.
PatternExportSettings Settings(uint64_t start, uint64_t end, int bits = 16, int budget = 0, int loop = -1,
                               bool repeat = false, bool jump = false)
{
    PatternExportSettings s;
    s.u64StartTime = start;
    s.u64EndTime = end;
    s.u64DataRate = 100000000; // 10 ns steps
    s.iBitCount = bits;
    s.iLineBudget = budget;
    s.iLoopThreshold = loop;
    s.fRepeat = repeat;
    s.fJump = jump;
    return s;
}

// Evenly spaced samples whose two bytes both change each time: 0x0001, 0x0102, 0x0203 and so on.
// For the 200 samples used here the largest is 199 * 0x0101 + 1 = 0xC7C8, so no value wraps or
// repeats.
std::vector<Sample> Steady(int count, uint64_t spacing)
{
    std::vector<Sample> out;
    for (int i = 0; i < count; ++i)
        out.push_back({uint64_t(i) * spacing, uint16_t(i * 0x0101 + 1)});
    return out;
}

const std::vector<Sample> kFour = {{0, 0x0001}, {1000000, 0x0203}, {2000000, 0xA0B0}, {3000000, 0xFFFF}};
// The middle sample lies at 4.5 steps, so the writer and the model must agree on how a time
// between two steps is placed.
const std::vector<Sample> kHalfStep = {{0, 0x0011}, {45000, 0x0022}, {100000, 0x0033}};
// Sample 1 is held for 6000000000 / 10000 = 600000 steps, long enough to need a loop when the
// threshold allows one; the last sample follows ten steps later.
const std::vector<Sample> kLong = {{0, 0x0001}, {10000, 0x0002}, {10000 + 6000000000ull, 0x0003}, {10000 + 6000100000ull, 0x0004}};

// Each row bends one rule: a start at 1500000, between samples 1 and 2; a sample off the step
// grid; a pause of 600000 steps, looped or repeated; a line budget that ends the export early; a
// single bit; an end at 2500000, before the last sample. A new form needs only a new row, provided
// the Python model knows it too.
const VectorCase kCases[] = {
    {"start_between_samples", kFour, Settings(1500000, 3000000)},
    {"half_step_plain", kHalfStep, Settings(0, 100000)},
    {"half_step_repeat", kHalfStep, Settings(0, 100000, 16, 0, -1, true)},
    {"loop_599996", kLong, Settings(0, 6000110000ull, 16, 0, 1)},
    {"budget_1000", Steady(200, 100000), Settings(0, 199 * 100000ull, 16, 1000)},
    {"one_bit", kHalfStep, Settings(0, 100000, 1)},
    {"end_before_last", kFour, Settings(0, 2500000, 8, 0, -1, false, true)},
    {"repeat_long", {{0, 1}, {10000, 2}, {10000 + 600000 * 10000ull, 3}}, Settings(0, 6000010000ull, 16, 0, -1, true)},
};

// Stores each value low byte first, the order the JSON for the model uses as well. PrepareForRead
// comes after the last append, before any reader sees the lists.
void Fill(CaptureLists &lists, const std::vector<Sample> &samples)
{
    lists.SetChannelBits(16);
    for (const Sample &s : samples) {
        const uint8_t bytes[2] = {uint8_t(s.value), uint8_t(s.value >> 8)};
        lists.AppendEntry(s.ts, bytes);
    }
    lists.PrepareForRead();
}

QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Gives the model and the writer the same samples and settings, then compares the two files and
// the index range that the model prints.
TEST(DgVectorFile, EqualsThePythonModelForEachForm)
{
    QTemporaryDir dir;
    for (const VectorCase &c : kCases) {
        CaptureLists lists;
        Fill(lists, c.samples);
        QJsonArray samples;
        // JSON numbers are doubles, exact for whole numbers up to 2^53; the largest time in the
        // table, 6000110000, is far below that.
        for (const Sample &s : c.samples)
            samples.append(QJsonArray{double(s.ts), QJsonArray{s.value & 0xFF, s.value >> 8}});
        const PatternExportSettings &st = c.settings;
        const QJsonObject settings{{"start", double(st.u64StartTime)}, {"end", double(st.u64EndTime)},
                                   {"rate", double(st.u64DataRate)}, {"ratio", st.dbTimeRatio},
                                   {"bits", st.iBitCount}, {"budget", st.iLineBudget},
                                   {"loop", st.iLoopThreshold}, {"repeat", st.fRepeat}, {"jump", st.fJump}};
        const QString json = dir.filePath(QString::fromLatin1(c.name) + ".json");
        QFile f(json);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(QJsonObject{{"samples", samples}, {"settings", settings}}).toJson());
        // Closing flushes the JSON to disk before the Python process opens it.
        f.close();
        const QString model = dir.filePath(QString::fromLatin1(c.name) + ".model.DGV");
        const jxtest::PythonRun run =
            jxtest::RunPythonScript("apps/mixscope/files/pattern/tests/dgv_model.py", {json, model});
        ASSERT_TRUE(run.ok()) << run;
        const QString ours = dir.filePath(QString::fromLatin1(c.name) + ".DGV");
        std::atomic<double> progress{0};
        PatternExportResult result;
        EXPECT_TRUE(WriteDgVectorFile(ours, lists, c.settings, &progress, nullptr, &result)) << c.name;
        EXPECT_EQ(ReadAll(ours), ReadAll(model)) << c.name;
        // The model prints the first and last index on one line, so its standard output must hold
        // nothing else.
        EXPECT_EQ(QString("%1 %2\n").arg(result.u64FirstIndex).arg(result.u64LastIndex).toLatin1(), run.out) << c.name;
        // Holds for the budget row too: an export that stops early still finishes at 1.
        EXPECT_EQ(progress.load(), 1.0);
        EXPECT_TRUE(ReadAll(ours).endsWith("\r\n;")) << c.name;
    }
}

// Pins literal lines, so that a mistake shared by the writer and the model would still show. The
// null arguments also check that progress, cancel and result are optional.
TEST(DgVectorFile, KnownLinesOfTheForms)
{
    QTemporaryDir dir;
    CaptureLists lists;
    Fill(lists, kLong);
    ASSERT_TRUE(WriteDgVectorFile(dir.filePath("l.DGV"), lists, Settings(0, 6000110000ull, 16, 0, 1), nullptr,
                                  nullptr, nullptr));
    const QByteArray text = ReadAll(dir.filePath("l.DGV"));
    EXPECT_TRUE(text.contains("\tLC\t66666\t02h\t00h\r\n"));
    EXPECT_TRUE(text.contains(":A0\r\n"));
    EXPECT_TRUE(text.contains("\tLP\tA0\t02h\t00h\r\n"));
    Fill(lists, {});
    CaptureLists half;
    Fill(half, kHalfStep);
    // With one bit the header lists no Data columns, as DgColumnsText gives an empty text for a
    // last bit of 0.
    ASSERT_TRUE(WriteDgVectorFile(dir.filePath("r.DGV"), half, Settings(0, 100000, 1, 0, -1, true), nullptr, nullptr,
                                  nullptr));
    const QByteArray r = ReadAll(dir.filePath("r.DGV"));
    EXPECT_TRUE(r.startsWith("INPUTS DG_CMD:-2,DG_PARA:-1;\r\nDataRate 100Mbps;\r\n"));
    EXPECT_TRUE(r.contains("\tRP\t1\t11h\t00h\r\n"));
    CaptureLists budget;
    Fill(budget, Steady(200, 100000));
    PatternExportResult result;
    ASSERT_TRUE(WriteDgVectorFile(dir.filePath("b.DGV"), budget, Settings(0, 199 * 100000ull, 16, 1000), nullptr,
                                  nullptr, &result));
    const int lines = ReadAll(dir.filePath("b.DGV")).count("\tNP\t");
    EXPECT_GT(lines, 950);
    EXPECT_LT(lines, 980);
    EXPECT_EQ(result.u64LastIndex, 94u); // 10 opening lines, 10 per sample: past 950 after sample 94
    EXPECT_EQ(result.u64EndTime, 9400000u);
}

// Each refusal must return false, leave no file and clear the result.
TEST(DgVectorFile, RefusalsWriteNothingAndZeroTheResult)
{
    QTemporaryDir dir;
    CaptureLists lists;
    Fill(lists, kFour);
    PatternExportSettings zeroRate = Settings(0, 3000000);
    zeroRate.u64DataRate = 0;
    PatternExportSettings badRatio = Settings(0, 3000000);
    badRatio.dbTimeRatio = 0;
    PatternExportSettings tinyStep = Settings(0, 3000000);
    // Both the rate and this ratio are positive, yet the step they give is refused.
    tinyStep.dbTimeRatio = 1e9;
    // Starts one unit after the last sample at 3000000, so no sample is left to export.
    const PatternExportSettings late = Settings(3000001, ~0ull);
    CaptureLists empty;
    Fill(empty, {});
    std::atomic<bool> cancelled{true};
    struct Refusal
    {
        const char *name;
        // A reference, so five rows share one capture; both captures must outlive the array.
        const CaptureLists &lists;
        PatternExportSettings settings;
        const std::atomic<bool> *cancel;
    } refusals[] = {{"rate0", lists, zeroRate, nullptr}, {"ratio0", lists, badRatio, nullptr},
                    {"step0", lists, tinyStep, nullptr}, {"after_last", lists, late, nullptr},
                    {"empty", empty, Settings(0, 1), nullptr}, {"cancel_first", lists, Settings(0, 3000000), &cancelled}};
    for (const Refusal &r : refusals) {
        // Starts non-zero, summing to 10, so a result left untouched fails the check for zero
        // below.
        PatternExportResult result{1, 2, 3, 4};
        const QString path = dir.filePath(QString::fromLatin1(r.name) + ".DGV");
        EXPECT_FALSE(WriteDgVectorFile(path, r.lists, r.settings, nullptr, r.cancel, &result)) << r.name;
        EXPECT_FALSE(QFile::exists(path)) << r.name;
        EXPECT_EQ(result.u64LastIndex + result.u64FirstIndex + result.u64StartTime + result.u64EndTime, 0u);
    }
    // The parent folder does not exist, and the writer must fail rather than create it.
    EXPECT_FALSE(WriteDgVectorFile(dir.filePath("no/folder/x.DGV"), lists, Settings(0, 3000000), nullptr, nullptr,
                                   nullptr));
}

TEST(DgVectorFile, RateTexts)
{
    EXPECT_EQ(BitRateText(100e6), "100Mbps");
    EXPECT_EQ(BitRateText(12.5e6), "12.5Mbps");
    EXPECT_EQ(BitRateText(999.96), "1000bps");
    EXPECT_EQ(BitRateText(2.4e9), "2.4Gbps");
    EXPECT_EQ(BitRateText(0.04), "< 0.1bps");
    EXPECT_EQ(DgColumnsText(15, true), ",Data[7..0]:7..0,Data[15..8]:15..8");
    EXPECT_EQ(DgColumnsText(15, false), ",Data[7..0],Data[15..8]");
    EXPECT_EQ(DgColumnsText(0, true), "");
}

} // namespace
