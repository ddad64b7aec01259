// Files written by others than this importer: a Python writer's seeded random files of each
// format with the transitions it computes, and sigrok-cli's CSV of a VCD this test writes, read
// through the LA text reader at every row.
#include "apps/mixscope/files/import/tests/ImportFixture.h"

#include "testing/RequireOrSkip.h"
#include "testing/python/RunPython.h"
#include "testing/sigrok/SigrokCli.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

using namespace importtest;

namespace {

// An overload beside the fixture's entriesOf(), chosen by the argument type. JSON numbers arrive
// as doubles, so times and words are exact up to 2 to the 53rd.
std::vector<Entry> entriesOf(const QJsonArray &array)
{
    std::vector<Entry> entries;
    for (const QJsonValue &v : array)
        entries.push_back({uint64_t(v.toArray()[0].toDouble()), uint64_t(v.toArray()[1].toDouble())});
    return entries;
}

QStringList stringsOf(const QJsonArray &array)
{
    QStringList list;
    for (const QJsonValue &v : array)
        list << v.toString();
    return list;
}

} // namespace

// The parameter is the seed handed to the Python script. Each seed runs with its own temporary
// folder and engine.
class PythonWrittenFiles : public ImportTest, public ::testing::WithParamInterface<int>
{
};

// One engine converts the five formats in turn, so anything left over from one conversion would
// show in the next. Each conversion replaces what written holds, so its checks must stand before
// the following one.
TEST_P(PythonWrittenFiles, GiveThePythonTransitions)
{
    const jxtest::PythonRun run = jxtest::RunPythonScript(
        QStringLiteral("apps/mixscope/files/import/tests/make_import_files.py"), {dir.path(), QString::number(GetParam())});
    JX_REQUIRE_OR_SKIP(run.finished, "python3: " << run);
    ASSERT_TRUE(run.ok()) << run;
    const QJsonObject expected = QJsonDocument::fromJson(run.out).object();

    const QJsonObject ag = expected[QStringLiteral("agilent")].toObject();
    ASSERT_TRUE(engine.convertAgilentCsv(ag[QStringLiteral("path")].toString(), output()));
    EXPECT_EQ(written.entries, entriesOf(ag[QStringLiteral("entries")].toArray()));
    EXPECT_EQ(written.labelNames, stringsOf(ag[QStringLiteral("labels")].toArray()));
    EXPECT_EQ(written.trigger, 7);

    const QJsonObject tla = expected[QStringLiteral("tla")].toObject();
    ASSERT_TRUE(engine.convertTektronixTla(tla[QStringLiteral("path")].toString(), output()));
    EXPECT_EQ(written.entries, entriesOf(tla[QStringLiteral("entries")].toArray()));
    EXPECT_EQ(written.labelNames, stringsOf(tla[QStringLiteral("labels")].toArray()));

    const QJsonObject other = expected[QStringLiteral("other")].toObject();
    ASSERT_TRUE(engine.convertOtherText(other[QStringLiteral("path")].toString(), output()));
    EXPECT_EQ(written.entries, entriesOf(other[QStringLiteral("entries")].toArray()));
    EXPECT_EQ(written.labelNames, stringsOf(other[QStringLiteral("labels")].toArray()));

    const QJsonObject la = expected[QStringLiteral("latext")].toObject();
    ImportChannelSetting setting;
    setting.reset(0);
    setting.startRow = 2;
    // Column 1 holds the times, unlike in the sigrok test below, where the file has no time
    // column.
    setting.rateRefColumn = 1;
    setting.sampleIntervalPs = -1000000000000;
    ASSERT_TRUE(engine.convertLaText(la[QStringLiteral("path")].toString(), output(), setting));
    EXPECT_EQ(written.entries, entriesOf(la[QStringLiteral("entries")].toArray()));
    EXPECT_EQ(written.labelNames, stringsOf(la[QStringLiteral("labels")].toArray()));

    const QJsonObject dso = expected[QStringLiteral("dso")].toObject();
    ImportChannelSetting slots_[12];
    const QStringList paths = stringsOf(dso[QStringLiteral("paths")].toArray());
    for (int i = 0; i < 12; ++i) {
        slots_[i].reset(i);
        // Slots beyond the script's files stay as reset() left them, with no source, and must add
        // neither bits nor labels.
        if (i < paths.size()) {
            slots_[i].sourceFile = paths[i];
            slots_[i].channelName = QStringLiteral("CH %1").arg(i + 1);
            slots_[i].startRow = 4;
        }
    }
    ASSERT_TRUE(engine.convertDsoChannels(output(), slots_, 12));
    EXPECT_EQ(written.entries, entriesOf(dso[QStringLiteral("entries")].toArray())) << paths.size() << " channels";
    // Two labels for each channel, one digital and one analog: conversion is not turned off here
    // as use() does in DsoConversion.
    EXPECT_EQ(written.labelCount(), 2 * paths.size());
}

// The end of Range is exclusive, so the seeds are 0 to 11.
INSTANTIATE_TEST_SUITE_P(Seeds, PythonWrittenFiles, ::testing::Range(0, 12));

TEST_F(ImportTest, SigrokCsvOfAVcdThroughTheLaTextReader)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "no sigrok-cli");
    // Three channels changing at random nanoseconds.
    std::vector<std::array<int, 3>> levels;
    QString vcd;
    QTextStream out(&vcd);
    out << "$timescale 1 ns $end\n$scope module top $end\n$var wire 1 ! clk $end\n$var wire 1 \" data $end\n"
           "$var wire 1 # sel $end\n$upscope $end\n$enddefinitions $end\n";
    // A fixed seed and unsigned arithmetic that wraps at 32 bits give the same levels on every run
    // and platform.
    uint32_t seed = 12345;
    std::array<int, 3> now{0, 0, 0};
    const char ids[3] = {'!', '"', '#'};
    for (int t = 0; t < 400; ++t) {
        seed = seed * 1103515245u + 12345u;
        // Time 0 counts as a change, so the file starts by giving every channel a level.
        bool changed = t == 0;
        for (int c = 0; c < 3; ++c) {
            // Each channel tests its own shifted part of the seed and flips about once in five
            // steps.
            if ((seed >> (16 + c * 3)) % 5 == 0) {
                now[size_t(c)] ^= 1;
                changed = true;
            }
        }
        // The VCD gets a time stamp only where something flips, while levels gets a row for every
        // nanosecond. Row t is thus the expected level at t ns, also between stamps.
        if (changed) {
            out << "#" << t << "\n";
            for (int c = 0; c < 3; ++c)
                out << now[size_t(c)] << ids[c] << "\n";
        }
        levels.push_back(now);
    }
    // A closing stamp with no change, so that the last levels last until 400 ns and the CSV has a
    // row for each of the 400 steps.
    out << "#400\n";
    // The stream buffers its text; without the flush the end of vcd could be missing when it is
    // written below.
    out.flush();
    const QString vcdPath = write("in.vcd", vcd.toLatin1());
    const QString csvPath = dir.filePath(QStringLiteral("la.csv"));
    const SigrokResult sigrok =
        RunSigrokCli({"-I", "vcd", "-i", vcdPath, "-O", "csv:label=channel:header=false", "-o", csvPath});
    ASSERT_TRUE(sigrok.ok) << sigrok.error.toStdString();

    ImportChannelSetting setting;
    setting.reset(0);
    setting.startRow = 2;        // after sigrok's META line
    setting.rateRefColumn = -1;  // no time column
    // One row is one nanosecond of the VCD's timescale, 1000 ps.
    setting.sampleIntervalPs = 1000;
    ASSERT_TRUE(engine.convertLaText(csvPath, output(), setting));
    EXPECT_EQ(written.labelNames, (QStringList{"clk", "data", "sel"}));
    ASSERT_GE(written.entries.size(), 2u);
    // The level of each channel at every row but the last, whose length the file does not give.
    size_t e = 0;
    for (size_t row = 0; row + 1 < levels.size(); ++row) {
        // Moves e to the last entry at or before this row's time. With entries at 0 and 3000, rows
        // 0 to 2 read the first and row 3 the second. Rows only go forward, so e never has to go
        // back.
        while (e + 1 < written.entries.size() && written.entries[e + 1].time <= row * 1000)
            ++e;
        for (int c = 0; c < 3; ++c)
            ASSERT_EQ(int((written.entries[e].word >> c) & 1), levels[row][size_t(c)]) << "row " << row << " channel " << c;
    }
    // 400 rows put the mark at 399 x 1000 = 399000 ps.
    EXPECT_EQ(written.entries.back().time, (levels.size() - 1) * 1000); // the end mark at the last row
}
