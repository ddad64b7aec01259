// The measurement report's CSV file written on a disk that fills up part-way: the old file stays
// whole and the failure is reported. In a child process (testing/fulldisk).
#include "core/measure/LaMeasTypes.h"
#include "apps/mixscope/reports/LaMeasReport.h"
#include "testing/fulldisk/FullDisk.h"

#include <QFile>

#include <gtest/gtest.h>

TEST(MeasReportFullDisk, TheOldCsvStaysWholeAndTheFailureIsReported)
{
    jxtest::FullDiskOptions options;
    options.room = 0;
    const std::string old = "Measurement Type,old\r\n";
    const jxtest::FullDiskRun run = jxtest::runOnFullDisk(
        options,
        [&old](const std::string &folder) {
            QFile f(QString::fromStdString(folder + "/meas.csv"));
            if (f.open(QIODevice::WriteOnly))
                f.write(old.data(), qint64(old.size()));
        },
        [](const std::string &folder) -> std::string {
            LaMeasReport report;
            report.setData(report.index(0, 0), int(kMeasEdgeCount));
            const bool ok = report.SaveCsv(QString::fromStdString(folder + "/meas.csv"), nullptr);
            if (ok)
                return "reported success";
            return report.SaveStatus() == 1 ? "" : "status " + std::to_string(report.SaveStatus());
        });
    ASSERT_TRUE(run.ran);
    EXPECT_EQ(run.outcome, "") << jxtest::kindName(run.kind);
    EXPECT_EQ(run.after.at("meas.csv"), old);
    EXPECT_EQ(run.after.size(), 1u);
}
