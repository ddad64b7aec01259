// The data exports on a disk that fills up: the failure is reported and the old file stays
// byte for byte, with no partial file beside it.
#include "apps/scopeapp/files/jobs/DataExportJobs.h"
#include "apps/scopeapp/files/tests/WaveFileFixture.h"

#include "testing/fulldisk/FullDisk.h"

#include <gtest/gtest.h>

using namespace wftest;

namespace {

// Exports a record too big for the disk once for each of the three text formats. runOnFullDisk
// gets two callbacks: the first puts a 20000-byte file under the target name, the second runs
// SaveDataExport over it with 64 KiB of room. Afterwards the folder's contents must equal those
// before the export.
TEST(DataExportDisk, ExportsOverOldFilesOnAFullDiskFailAndKeepTheOldFiles)
{
    DsoDisplay display;
    WfmSubWnd wnd(4, nullptr, &display, nullptr);
    // 256 * 1024 is 262144, so even one byte of text for each sample would overrun the 65536 bytes
    // of room.
    wnd.setWaveData(PatternRecord(4, 256 * 1024));
    FakeHost host;
    host.windows = {&wnd};
    struct Case
    {
        int type;
        const char *name;
    } cases[] = {{FILE_CSV, "wave.csv"}, {FILE_TXT, "wave.txt"}, {FILE_MATLAB, "wave.m"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string old(20000, 'o');
        jxtest::FullDiskOptions options;
        options.room = 64 * 1024;
        const jxtest::FullDiskRun run = jxtest::runOnFullDisk(
            options,
            [&](const std::string &folder) {
                ASSERT_TRUE(WriteAll(QString::fromStdString(folder + "/" + c.name), QByteArray::fromStdString(old)));
            },
            [&](const std::string &folder) -> std::string {
                SAVEAS_SETTING s;
                s.iFileType = c.type;
                s.strFilePath = QString::fromStdString(folder + "/" + c.name);
                s.uiChSel = 0xF;
                s.fIncludeTime = s.fIncludeHeader = s.fIncludeUnit = true;
                _FILE_SAVE_PROGRESS progress;
                FileJobCancel cancel{false};
                // The sense is inverted: a true result puts text into run.outcome, which must stay
                // empty.
                return SaveDataExport(host, s, 0, progress, cancel) ? "reported success" : "";
            });
        ASSERT_TRUE(run.ran);
        EXPECT_EQ(run.outcome, "") << jxtest::kindName(run.kind);
        EXPECT_EQ(run.after, run.before);
        ASSERT_EQ(run.after.count(c.name), 1u);
        EXPECT_EQ(run.after.at(c.name), old);
    }
}

} // namespace
