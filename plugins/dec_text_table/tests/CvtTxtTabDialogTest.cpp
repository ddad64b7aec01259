// The settings dialog over a host block and a real data folder: "Load" copies a CSV over the
// table file and shows "Succeed" and the group's checks, a file that does not open "Failed: "
// and its errno, a cancelled chooser still refreshes the checks; OK's and Cancel's words.
#include "plugins/dec_text_table/CvtTxtTabDlg.h"
#include "plugins/dec_text_table/CvtTxtTabSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/export/MsgStore.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/fulldisk/FullDisk.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace {

std::unique_ptr<_PLUGINCFG> block()
{
    auto cfg = std::make_unique<_PLUGINCFG>();
    std::memset(cfg.get(), 0, sizeof *cfg);
    cfg->dwSize = kPluginCfgSize;
    cfg->dwMaxCh = 16;
    return cfg;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(CvtTxtTabDialog, LoadCopiesTheFileAndShowsTheChecks)
{
    QTemporaryDir dir;
    StoreMsgInfo(0, dir.path().toUtf8().constData());
    const QByteArray csv = "[Ch_1]\n0,1,2B,\n[Gap Time_1]\n5 us,\n[Para_1]\n1,One,20\n";
    ASSERT_TRUE(writeFile(dir.filePath("mine.csv"), csv));
    auto cfg = block();
    ScriptedModalDialogs dialogs;
    CvtTxtTabDlg dialog(cfg.get());
    EXPECT_EQ(cfg->dwInputCount, 1u) << "written at start";
    EXPECT_EQ(dialog.ChannelResult()->text(), "None") << "no table yet";

    dialogs.chooseNext(dir.filePath("mine.csv"));
    dialog.LoadButton()->click();
    ASSERT_EQ(dialogs.shownChoosers().size(), 1);
    EXPECT_EQ(dialogs.shownChoosers()[0].filter, "CSV File(*.csv);;Text File(*.txt)");
    EXPECT_EQ(dialog.LoadResult()->text(), "Succeed");
    EXPECT_EQ(readFile(dir.filePath("CvtBusTab.txt")), csv);
    EXPECT_EQ(dialog.ChannelResult()->text(), "OK");
    EXPECT_EQ(dialog.GapResult()->text(), "Invalid unit");
    EXPECT_EQ(dialog.ValueResult()->text(), "Color value error");
    QImage shot = dialog.grab().toImage();
    EXPECT_FALSE(shot.isNull());
    shot.save(QDir::temp().filePath("cvttxttab_dialog.png"));

    // A file that does not open: its errno, and the table file as it was.
    dialogs.chooseNext(dir.filePath("gone.csv"));
    dialog.LoadButton()->click();
    EXPECT_EQ(dialog.LoadResult()->text(), QString("Failed: %1").arg(ENOENT));
    EXPECT_EQ(readFile(dir.filePath("CvtBusTab.txt")), csv);
    EXPECT_EQ(dialog.ChannelResult()->text(), "OK");

    // A cancelled chooser still refreshes the checks (the file changed meanwhile).
    ASSERT_TRUE(writeFile(dir.filePath("CvtBusTab.txt"), "[Ch_1]\n200,\n"));
    dialog.LoadButton()->click();
    EXPECT_EQ(dialog.ChannelResult()->text(), "Unavailable Channel");
    EXPECT_EQ(dialog.GapResult()->text(), "None");
}

TEST(CvtTxtTabDialog, DestinationThatCannotBeCreatedSaysWhy)
{
    QTemporaryDir dir;
    StoreMsgInfo(0, dir.filePath("no/such/folder").toUtf8().constData());
    ASSERT_TRUE(writeFile(dir.filePath("mine.csv"), "[Ch_1]\n0,\n"));
    auto cfg = block();
    ScriptedModalDialogs dialogs;
    CvtTxtTabDlg dialog(cfg.get());
    dialogs.chooseNext(dir.filePath("mine.csv"));
    dialog.LoadButton()->click();
    EXPECT_EQ(dialog.LoadResult()->text(), QString("Failed: %1").arg(ENOENT));
}

// "Load" onto a full disk: the copy fails with the disk's error and the table in place stays as it
// was, with no partial sibling left beside it.
TEST(CvtTxtTabDialog, LoadOntoAFullDiskKeepsTheOldTable)
{
    jxtest::FullDiskOptions options;
    options.room = 512;
    const jxtest::FullDiskRun run = jxtest::runOnFullDisk(
        options,
        [](const std::string &folder) {
            writeFile(QString::fromStdString(folder + "/CvtBusTab.txt"), "[Ch_1]\n0,\n");
            writeFile(QString::fromStdString(folder + "/big.csv"), QByteArray(65536, '7'));
        },
        [](const std::string &folder) {
            return std::to_string(CvtTxtTabDlg::CopyIntoPlace(folder + "/big.csv", folder + "/CvtBusTab.txt"));
        });
    ASSERT_TRUE(run.ran) << jxtest::kindName(run.kind);
    EXPECT_TRUE(run.outcome == std::to_string(ENOSPC) || run.outcome == std::to_string(EFBIG)) << run.outcome;
    EXPECT_EQ(run.after, run.before);
}

TEST(CvtTxtTabDialog, OkWritesTheWordsAndCancelOnlyTheResult)
{
    QTemporaryDir dir;
    StoreMsgInfo(0, dir.path().toUtf8().constData());
    auto cfg = block();
    ScriptedModalDialogs dialogs;
    {
        CvtTxtTabDlg dialog(cfg.get()); // no mark: the defaults
        EXPECT_EQ(dialog.GroupBox()->currentText(), "1");
        EXPECT_EQ(dialog.Slot(0)->currentIndex(), 7);
        EXPECT_EQ(dialog.Slot(1)->currentIndex(), 0);
        EXPECT_EQ(dialog.Slot(15)->currentIndex(), 15);
        dialog.GroupBox()->setCurrentIndex(4);
        dialog.From()->setCurrentIndex(2);
        dialog.To()->setCurrentIndex(3);
        dialog.Slot(9)->setCurrentIndex(1);
        _PLUGINCFG expected = *cfg;
        dialog.OkButton()->click();
        expected.iDlgResult = 1;
        expected.dwSettings[0] = 0x08000000u | 2u << 16 | 3u << 20 | 4u;
        expected.dwSettings[1] = 0x65432107u;
        expected.dwSettings[2] = 0xFEDCBA18u;
        expected.wDecoderFlags = 1;
        EXPECT_EQ(std::memcmp(cfg.get(), &expected, sizeof expected), 0);
    }
    {
        CvtTxtTabDlg dialog(cfg.get());
        EXPECT_EQ(dialog.GroupBox()->currentIndex(), 4);
        EXPECT_EQ(dialog.Slot(9)->currentIndex(), 1);
        dialog.GroupBox()->setEditText("x"); // typed, no entry: group 1
        _PLUGINCFG expected = *cfg;
        dialog.CancelButton()->click();
        expected.iDlgResult = 2;
        EXPECT_EQ(std::memcmp(cfg.get(), &expected, sizeof expected), 0);
    }
    {
        CvtTxtTabDlg dialog(cfg.get());
        dialog.GroupBox()->setEditText("x");
        dialog.OkButton()->click();
        EXPECT_EQ(cfg->dwSettings[0] & 0xF, 0u);
    }
}
