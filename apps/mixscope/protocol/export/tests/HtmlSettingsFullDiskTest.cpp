// The default HTML settings file written on a disk that fills up part-way: the old file stays
// whole and the failure is reported. In a child process (testing/fulldisk).
#include "apps/mixscope/protocol/export/PAHtmlSettings.h"
#include "testing/fulldisk/FullDisk.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(HtmlSettingsFullDisk, TheOldDefaultFileStaysWhole)
{
    jxtest::FullDiskOptions options;
    options.room = 0; // not a byte more than the old file takes
    const std::string old = "[ReportTitle]\r\nOld\r\n;\r\n";
    const jxtest::FullDiskRun run = jxtest::runOnFullDisk(
        options,
        [&old](const std::string &folder) {
            QFile f(QString::fromStdString(folder + "/DefaultHtmlSettings.csv"));
            if (f.open(QIODevice::WriteOnly))
                f.write(old.data(), qint64(old.size()));
        },
        [](const std::string &folder) -> std::string {
            const bool ok = WriteDefaultHtmlSettingsFile(QString::fromStdString(folder + "/DefaultHtmlSettings.csv"));
            return ok ? "reported success" : "";
        });
    ASSERT_TRUE(run.ran);
    EXPECT_EQ(run.outcome, "") << jxtest::kindName(run.kind);
    EXPECT_EQ(run.after.at("DefaultHtmlSettings.csv"), old);
    EXPECT_EQ(run.after.size(), 1u); // no sibling left behind
}

} // namespace
