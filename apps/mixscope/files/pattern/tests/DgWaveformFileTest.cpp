// The pattern generator's waveform file read by Python struct: header, rate block, names,
// command records, control words and the packed bits of a halved line; and the signal list
// built from labels.
#include "core/data/CaptureLists.h"
#include "apps/mixscope/files/pattern/DgWaveformFile.h"
#include "testing/python/RunPython.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

CHINFO Label(const char *name, int kind, std::vector<int32_t> channels)
{
    CHINFO l;
    qstrncpy(l.szName, name, sizeof l.szName);
    l.iType = kind;
    l.SetChannels(channels.data(), int32_t(channels.size()));
    return l;
}

void Fill(CaptureLists &lists, const std::vector<std::pair<uint64_t, uint8_t>> &samples)
{
    lists.SetChannelBits(8);
    for (const auto &s : samples)
        lists.AppendEntry(s.first, &s.second);
    lists.PrepareForRead();
}

PatternExportSettings Settings(uint64_t rate, uint64_t end)
{
    PatternExportSettings s;
    s.u64DataRate = rate;
    s.u64EndTime = end;
    s.iBitCount = 8;
    s.iTargetModel = 7;
    return s;
}

QJsonObject ReadBack(const QString &path)
{
    const jxtest::PythonRun run = jxtest::RunPythonScript("apps/mixscope/files/pattern/tests/dgw_read.py", {path});
    EXPECT_TRUE(run.ok()) << run;
    return QJsonDocument::fromJson(run.out).object();
}

QJsonArray Record(int a, int b, int c)
{
    return QJsonArray{a, b, c};
}

TEST(DgSignalList, NamesAsTheGeneratorExpects)
{
    const std::vector<CHINFO> labels = {
        Label("BUS", kLabelGroup, {0, 1, 2, 3}), Label("BUS", kLabelGroup, {4, 5, 6, 7}),
        Label("BUS", kLabelGroup, {0, 1, 2, 3}), Label("CLK", kLabelSignal, {8}),
        Label("ABCDEFGHIJKLMNOPQRSTUVWXYZ01234", kLabelSignal, {9}),
        Label("ABCDEFGHIJKLMNOPQRSTUVWXYZ01234", kLabelSignal, {10}), Label("I2C", kLabelDecode, {11, 12}),
        Label("AN", kLabelExtScope, {4096})};
    const std::vector<QStringList> decoders = {{}, {}, {}, {}, {}, {}, {"SCL", "SDA"}, {}};
    const std::vector<DgSignal> list = BuildDgSignalList(labels, &decoders);
    QStringList names;
    for (const DgSignal &s : list)
        names << QString::fromLatin1(s.name);
    EXPECT_EQ(names, QStringList({"BUS_0", "BUS_1", "BUS_2", "BUS_3", "BUS_4", "BUS_5", "BUS_6", "BUS_7", "BUS_0_1",
                                  "BUS_1_1", "BUS_2_1", "BUS_3_1", "CLK", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012",
                                  "ABCDEFGHIJKLMNOPQRSTUVWXYZ012_1", "I2C_SCL", "I2C_SDA"}));
    EXPECT_EQ(list[0].position, 2);
    EXPECT_EQ(list[1].position, 12);
    EXPECT_EQ(list[3].position, 9999);
    EXPECT_EQ(list[12].position, 1);
    EXPECT_EQ(list[16].channel, 12);
}

TEST(DgWaveformFile, HalvedRateHeaderRateBlockAndPackedBits)
{
    QTemporaryDir dir;
    CaptureLists lists;
    // 500 MHz: 2 ns steps. 0x01 for 9 steps past the opening, then 0x02 for 2, 0x03 closing.
    Fill(lists, {{0, 0x01}, {18000, 0x02}, {22000, 0x03}});
    PatternExportSettings s = Settings(500000000, 22000);
    s.fJump = true;
    const std::vector<DgSignal> list = BuildDgSignalList({Label("D", kLabelGroup, {0, 1})});
    const QString path = dir.filePath("h.DGW");
    PatternExportResult result;
    ASSERT_TRUE(WriteDgWaveformFile(path, lists, s, nullptr, nullptr, &result, list));
    const QJsonObject f = ReadBack(path);
    const QJsonObject rate = f["rate"].toObject();
    EXPECT_EQ(rate["rate"].toDouble(), 250e6);
    EXPECT_EQ(rate["h"].toInt(), 1);
    EXPECT_EQ(rate["w0"].toInt(), 16);
    EXPECT_EQ(rate["two"].toInt(), 2);
    EXPECT_EQ(rate["model"].toInt(), 7);
    EXPECT_EQ(rate["fives"].toArray(), QJsonArray({5000, 5000, 5000, 5000, 5000, 5000, 5000, 5000}));
    EXPECT_TRUE(rate["rest_zero"].toBool());
    EXPECT_EQ(f["words"].toArray(), QJsonArray({256, 88, 88, 816, 904, 200, 1104, 12, 1116, 0}));
    // Steps: 8 opening + 9 + 2 = 19, then the last line filled by one repeated step: 20 steps.
    EXPECT_EQ(f["size"].toInt(), 16 * 20); // the step count, as the generator reads it
    const QJsonArray lines = f["lines"].toArray();
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[0].toString(), "03000000000000000000000000000000"); // channel 0 in both steps
    // Line 8: steps 16 and 17: 0x01 then 0x02: bit 0 (ch 0, step 0), bit 3 (ch 1, step 1).
    EXPECT_EQ(lines[8].toString(), "09000000000000000000000000000000");
    EXPECT_EQ(lines[9].toString(), "0c000000000000000000000000000000"); // 0x02 held, then completed
    // One record in the list: the element is named a value, since a braced array of one array
    // may also be read as a copy of it.
    EXPECT_EQ(f["commands"].toArray(), QJsonArray{QJsonValue(Record(9, 3, 8))});
    EXPECT_EQ(f["signals"].toArray(), QJsonArray({QJsonArray{0, "D_0", 2}, QJsonArray{1, "D_1", 9999}}));
    EXPECT_EQ(result.u64LastIndex, 2u);
}

TEST(DgWaveformFile, RepeatAndLoopRecords)
{
    QTemporaryDir dir;
    const uint64_t P = 10000; // 100 MHz
    CaptureLists lists;
    const uint64_t longRun = 4 * 8388619ull + 1 + 5;
    Fill(lists, {{0, 1},
                 {P, 2},
                 {P + (8388607 + 13) * P, 3},
                 {P + (8388607 + 13) * P + longRun * P, 4},
                 {P + (8388607 + 13) * P + longRun * P + 2 * P, 5}});
    const uint64_t end = lists.TimeStamp(4);
    PatternExportSettings loop = Settings(100000000, end);
    loop.iLoopThreshold = 1;
    ASSERT_TRUE(WriteDgWaveformFile(dir.filePath("l.DGW"), lists, loop, nullptr, nullptr, nullptr,
                                    BuildDgSignalList({Label("S", kLabelSignal, {0})})));
    QJsonObject f = ReadBack(dir.filePath("l.DGW"));
    // 10 opening lines and one for sample 0; the long run from line 11, the K run from line 13.
    EXPECT_EQ(f["commands"].toArray(), QJsonArray({Record(11, 7, 8388607), Record(12, 7, 13), Record(13, 1, 4),
                                                   Record(14, 7, 8388607), Record(26, 2, 14), Record(27, 7, 5)}));
    EXPECT_EQ(f["words"].toArray()[7].toInt(), 12 * 7999);
    // 11 + 2 + 15 + 2 plain + the closing line.
    EXPECT_EQ(f["size"].toInt(), 16 * 31);
    EXPECT_EQ(f["lines"].toArray().size(), 31);

    PatternExportSettings repeat = Settings(100000000, end);
    repeat.fRepeat = true;
    CaptureLists two;
    Fill(two, {{0, 1}, {2 * P, 2}, {3 * P, 3}});
    ASSERT_TRUE(WriteDgWaveformFile(dir.filePath("r.DGW"), two, repeat, nullptr, nullptr, nullptr, {}));
    f = ReadBack(dir.filePath("r.DGW"));
    const QJsonArray lines = f["lines"].toArray();
    ASSERT_EQ(lines.size(), 13);
    EXPECT_EQ(lines[10].toString(), "010000000000000000000000ffffff80"); // 2 steps: bit 31, 0xFFFFFF
    EXPECT_EQ(lines[11].toString(), "02000000000000000000000000000000"); // 1 step
}

TEST(DgWaveformFile, RefusalsWriteNothing)
{
    QTemporaryDir dir;
    CaptureLists lists;
    Fill(lists, {{0, 1}, {10000, 2}});
    PatternExportSettings zero = Settings(0, 10000);
    PatternExportSettings ratio = Settings(100000000, 10000);
    ratio.dbTimeRatio = -1;
    CaptureLists empty;
    Fill(empty, {});
    PatternExportResult result{1, 2, 3, 4};
    EXPECT_FALSE(WriteDgWaveformFile(dir.filePath("a.DGW"), lists, zero, nullptr, nullptr, &result, {}));
    EXPECT_FALSE(WriteDgWaveformFile(dir.filePath("b.DGW"), lists, ratio, nullptr, nullptr, &result, {}));
    EXPECT_FALSE(WriteDgWaveformFile(dir.filePath("c.DGW"), empty, Settings(100000000, 1), nullptr, nullptr, &result, {}));
    EXPECT_EQ(result.u64LastIndex, 0u);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

} // namespace
