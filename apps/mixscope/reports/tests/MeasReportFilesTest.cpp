// The measurement report's files, read and written by independent Python code: the project
// blocks of the three stored forms and the CSV file. Also a picture of a filled report.
#include "core/measure/LaMeasTypes.h"
#include "apps/mixscope/reports/tests/ReportFixtures.h"
#include "common/stream/jXDataStream.h"
#include "testing/python/RunPython.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace reporttest;

namespace {

// One script serves both directions, chosen by its first argument: "write" fills a folder with the
// .blk files, and "csv" parses one file and prints what it found as JSON.
const char *const kScript = "apps/mixscope/reports/tests/meas_blocks.py";

// Loads one block as the window's section reader does and says whether the marker after it
// came next.
bool LoadBlock(LaMeasReport &report, const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = f.readAll();
    jXDataStream stream(&bytes, QIODevice::ReadOnly);
    report.LoadItems(stream);
    // User texts are read just for the current tag. In the other forms the marker follows the
    // items directly, so reading texts there would swallow it and fail the check below.
    if (report.LastLoadedTag() == LaMeasReport::kTagCurrent)
        report.LoadUserInfo(stream);
    qint32 marker = 0;
    stream >> marker;
    // The marker matches when the loader consumed exactly its own bytes, since one byte more or
    // less shifts the four read here.
    return marker == 0x5A5A5A5A && stream.status() == jXDataStream::Ok;
}

} // namespace

TEST(MeasReportFiles, ProjectBlocksWrittenByPythonLoadAsStored)
{
    QTemporaryDir dir;
    const jxtest::PythonRun run = jxtest::RunPythonScript(kScript, {"write", dir.path()});
    ASSERT_TRUE(run.ok()) << run;

    TestWindow w;
    ASSERT_TRUE(LoadBlock(w.report, dir.filePath("current.blk")));
    EXPECT_EQ(w.report.SlotCount(), 3);
    EXPECT_EQ(w.report.rowCount(), 4);
    EXPECT_EQ(w.report.Slot(0).measType, kMeasAFrequency);
    EXPECT_EQ(w.report.GetThresholdText(0), "(1.5V)");
    EXPECT_EQ(w.report.Slot(0).calculated, 0); // a loaded slot is measured again
    EXPECT_EQ(w.report.data(w.report.index(1, 3)).toString(), "Cursor A");
    EXPECT_EQ(w.report.data(w.report.index(1, 4)).toString(), "Cursor C");
    EXPECT_EQ(w.report.GetThresholdText(2), "(80%, 20%)");
    EXPECT_EQ(w.report.GetUserInfo(1), "clock, main");

    LaMeasReport levels;
    ASSERT_TRUE(LoadBlock(levels, dir.filePath("levels.blk")));
    EXPECT_EQ(levels.SlotCount(), 2);
    EXPECT_EQ(levels.Slot(0).measType, kMeasAVRms);
    EXPECT_STREQ(levels.Slot(1).labelA, "D1");

    // Old slots carry no levels: the requests get the type defaults.
    LaMeasReport old;
    ASSERT_TRUE(LoadBlock(old, dir.filePath("old.blk")));
    EXPECT_EQ(old.SlotCount(), 2);
    EXPECT_EQ(old.Slot(0).thresModeA, 0);
    // The loaded slot keeps mode 0, and GetCalcThresholds fills in the levels for the request: 0.5
    // in mode 1 is the 50% level, and the two-level type gets 0.9 and 0.1.
    const LaMeasReport::CalcLevels one = LaMeasReport::GetCalcThresholds(old.Slot(0));
    EXPECT_TRUE(one.useA);
    EXPECT_DOUBLE_EQ(one.levelA, 0.5);
    EXPECT_EQ(one.modeA, 1);
    const LaMeasReport::CalcLevels two = LaMeasReport::GetCalcThresholds(old.Slot(1));
    EXPECT_DOUBLE_EQ(two.levelA, 0.9);
    EXPECT_DOUBLE_EQ(two.levelB, 0.1);

    // More slots than the report holds: the first 200 are kept and the rest read past.
    LaMeasReport many;
    ASSERT_TRUE(LoadBlock(many, dir.filePath("toomany.blk")));
    EXPECT_EQ(many.SlotCount(), 200);
    EXPECT_EQ(many.rowCount(), 201);
    // Row 199 is the last one kept, so an off-by-one in the cut between kept and skipped rows, for
    // slots or for texts, would show here.
    EXPECT_EQ(many.GetUserInfo(199), "row 199");
    EXPECT_STREQ(many.Slot(199).labelA, "D1");

    // A negative count reads nothing and changes nothing.
    LaMeasReport negative;
    ASSERT_TRUE(LoadBlock(negative, dir.filePath("negative.blk")));
    EXPECT_EQ(negative.SlotCount(), 200);
    EXPECT_EQ(negative.Slot(0).measType, 0);

    // The tag is remembered although the block is of no known form, and a true result from
    // LoadBlock means that the marker came right after whatever LoadItems had read.
    LaMeasReport unknown;
    ASSERT_TRUE(LoadBlock(unknown, dir.filePath("unknown.blk")));
    EXPECT_EQ(unknown.LastLoadedTag(), 0x123456);
}

TEST(MeasReportFiles, SavedBlocksLoadBackSlotForSlot)
{
    TestWindow w;
    w.Pick(0, 0, kMeasARiseTime);
    w.Pick(1, 0, kMeasPeriodTime);
    w.Pick(1, 4, 2);
    QByteArray bytes;
    {
        // The writer is finished and out of scope before a second stream opens the same byte array
        // for reading.
        jXDataStream out(&bytes, QIODevice::WriteOnly);
        w.report.SaveItems(out);
        ASSERT_TRUE(out.finish());
    }
    LaMeasReport back;
    jXDataStream in(&bytes, QIODevice::ReadOnly);
    // SaveItems wrote both parts in one call, but they load in two, items first. The atEnd() check
    // below shows that nothing was left over.
    back.LoadItems(in);
    back.LoadUserInfo(in);
    ASSERT_EQ(back.SlotCount(), 200);
    EXPECT_EQ(back.Slot(0).measType, kMeasARiseTime);
    EXPECT_DOUBLE_EQ(back.Slot(0).thresA, 0.9);
    EXPECT_EQ(back.Slot(1).toCursor, 2);
    EXPECT_TRUE(in.atEnd());
}

TEST(MeasReportFiles, CsvReadsBackWithPythonsCsvModule)
{
    TestWindow w;
    // The comma and the quotes force the cell to be quoted and its inner quotes doubled. Channel 0
    // is kept, so the slot still measures the 10 ns clock.
    w.labels[0] = Label("clk,main \"A\"", kLabelSignal, {0});
    w.Announce();
    w.Pick(0, 0, kMeasPeriodTime);
    w.Pick(1, 0, kMeasEdgeCount);
    w.report.StartCalcThread();
    ASSERT_TRUE(w.WaitForRun());
    QTemporaryDir dir;
    const QString path = dir.filePath("meas.csv");
    double progress = 0;
    ASSERT_TRUE(w.report.SaveCsv(path, &progress));
    EXPECT_EQ(w.report.SaveStatus(), 0);
    EXPECT_NEAR(progress, 1.0, 1e-9);
    const jxtest::PythonRun run = jxtest::RunPythonScript(kScript, {"csv", path});
    ASSERT_TRUE(run.ok()) << run;
    const QJsonObject got = QJsonDocument::fromJson(run.out).object();
    // One header line plus 200 slots; the closing row is not exported.
    EXPECT_EQ(got["lines"].toInt(), 201);
    EXPECT_FALSE(got["endsWithLineBreak"].toBool());
    // cellCounts holds the distinct line lengths, so a single 11 for 201 lines means that no line
    // is short or long.
    EXPECT_EQ(got["cellCounts"].toArray(), QJsonArray({11}));
    EXPECT_EQ(got["header"].toArray()[0].toString(), "Measurement Type");
    const QJsonArray first = got["rows"].toArray()[0].toArray();
    EXPECT_EQ(first[0].toString(), "Period Time");
    EXPECT_EQ(first[1].toString(), "clk,main \"A\"");
    EXPECT_EQ(first[7].toString(), "10ns");
    // Empty slots are empty cells (no "Click to Add...").
    EXPECT_EQ(got["rows"].toArray()[2].toArray()[0].toString(), "");
}

TEST(MeasReportFiles, CsvFailuresAreReported)
{
    LaMeasReport report;
    // The folder does not exist, so the file cannot be created. Status 1 is also what the
    // full-disk test expects for a failed write.
    EXPECT_FALSE(report.SaveCsv("/nonexistent-folder/x/meas.csv", nullptr));
    EXPECT_EQ(report.SaveStatus(), 1);
}

TEST(MeasReportFiles, PictureOfAFilledReport)
{
    TestWindow w;
    const int32_t types[] = {kMeasPeriodTime, kMeasFrequency, kMeasPosDuty, kMeasRiseToRise, kMeasEdgeCount,
                             kMeasAVMax, kMeasAFrequency, kMeasARiseTime};
    int row = 0;
    for (int32_t t : types)
        w.Pick(row++, 0, t);
    w.Pick(4, 3, 1);
    w.Pick(4, 4, 3);
    w.report.StartCalcThread();
    ASSERT_TRUE(w.WaitForRun());
    w.view.resize(2000, 330);
    w.view.show();
    QCoreApplication::processEvents();
    const QString file = QStringLiteral(JX_BUILD_DIR) + "/meas_report.png";
    ASSERT_TRUE(w.view.grab().save(file));
    // Row 5 holds kMeasAVMax. The high samples of the analog record are 1048, and (1048 - 2048) *
    // -0.001 gives +1 V.
    EXPECT_EQ(w.report.data(w.report.index(5, 7)).toString(), "1V");
}
