// A whole-file save through the save file: written and read back, and on a full disk refused with
// the old file left as it was.
#include "plugins/framework/report/SaveWholeFile.h"
#include "testing/fulldisk/FullDisk.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A missing parent folder must not be created on the way: the second save fails and fills the
// optional error text, which the first call leaves out.
TEST(SaveWholeFile, WritesTheBytesAndRefusesAFolderThatIsMissing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray bytes("first line\nsecond line\n");
    ASSERT_TRUE(SaveWholeFile(dir.filePath("list.txt"), bytes));
    QFile f(dir.filePath("list.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);
    QString error;
    EXPECT_FALSE(SaveWholeFile(dir.filePath("no/such/list.txt"), bytes, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(SaveWholeFile, AFullDiskKeepsTheOldFile)
{
    jxtest::FullDiskOptions options;
    // The first save needs 4 bytes and the second 65536, so a room of 512 lets the old file be
    // made and stops its replacement.
    options.room = 512;
    const jxtest::FullDiskRun run = jxtest::runOnFullDisk(
        options, [](const std::string &folder) { SaveWholeFile(QString::fromStdString(folder + "/list.txt"), "old\n"); },
        [](const std::string &folder) {
            QString error;
            // The three strings keep a wrong success and a failure without an error text apart
            // from the one accepted outcome, "failed".
            if (SaveWholeFile(QString::fromStdString(folder + "/list.txt"), QByteArray(65536, 'x'), &error))
                return std::string("saved");
            return error.isEmpty() ? std::string("failed without a reason") : std::string("failed");
        });
    // If the run never took place, outcome, before and after would prove nothing, so the test
    // stops here.
    ASSERT_TRUE(run.ran) << jxtest::kindName(run.kind);
    EXPECT_EQ(run.outcome, "failed");
    EXPECT_EQ(run.after, run.before);
}
