// The settings dialog over a host block and a real data folder: "Add" through the scripted file
// chooser, "Del", the table list rewritten on OK (read back by Python), OK's words compared
// whole-block, an unwritable data folder, Cancel and the defaults.
#include "plugins/dec_i2c_table/I2C_CvtTabDlg.h"
#include "plugins/dec_i2c_table/I2cCvtTabSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/export/MsgStore.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/python/RunPython.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// Zeroes the whole structure, padding included, because the tests compare blocks with memcmp. The
// settings words stay zero, so the block is unmarked until WriteDefaults runs. The dialogs write
// through the raw pointer, so the block has to outlive them.
std::unique_ptr<_PLUGINCFG> block()
{
    auto cfg = std::make_unique<_PLUGINCFG>();
    std::memset(cfg.get(), 0, sizeof *cfg);
    cfg->dwSize = kPluginCfgSize;
    cfg->dwMaxCh = 16;
    return cfg;
}

// The folder is kept outside the dialog, so a test sets it before it builds one; otherwise the
// value an earlier test left would still apply.
void setFolder(const QString &folder)
{
    const QByteArray text = folder.toUtf8();
    StoreMsgInfo(0, text.constData());
}

// A short write counts as a failure too. The file is closed when f goes out of scope, so a dialog
// built afterwards reads the complete content.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

// The list starts with a.txt, gains b.txt and a file that does not exist, then loses the latter.
// OK must write the two remaining paths to the list file and the changed settings to the block,
// and leave every other byte alone.
TEST(I2cCvtTabDialog, AddDelAndOkRewriteTheListAndTheWords)
{
    QTemporaryDir dir;
    setFolder(dir.path());
    ASSERT_TRUE(writeFile(dir.filePath("a.txt"), "#DAT:10h,A,W,0\n"));
    ASSERT_TRUE(writeFile(dir.filePath("b.txt"), "#DAT:20h,B,W,0\n"));
    ASSERT_TRUE(writeFile(dir.filePath("JxI2C_CvtTab.txt"), dir.filePath("a.txt").toUtf8() + "\n"));
    auto cfg = block();
    I2cCvt::WriteDefaults(cfg.get());
    cfg->dwSettings[2] = 0x80000000u;
    // Must exist before the dialog, whose constructor can already show messages.
    ScriptedModalDialogs dialogs;
    I2C_CvtTabDlg dialog(cfg.get());
    EXPECT_TRUE(dialog.ImportBox()->isChecked());
    ASSERT_EQ(dialog.Tables()->count(), 1);
    EXPECT_TRUE(dialogs.shown().isEmpty()) << "the chosen table exists";

    // The answer is queued before the click, because the click opens the chooser at once.
    dialogs.chooseNext(dir.filePath("b.txt"));
    dialog.AddButton()->click();
    dialogs.chooseNext(dir.filePath("missing.txt"));
    dialog.AddButton()->click();
    ASSERT_EQ(dialogs.shownChoosers().size(), 2);
    EXPECT_EQ(dialogs.shownChoosers()[0].caption, "Import .txt file");
    EXPECT_EQ(dialogs.shownChoosers()[0].filter, "I2cCvt Files (*.txt)");
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, QString::fromUtf8("配置文件不存在"));
    // A missing file is reported but still joins the list: 1 + 2 = 3 rows, with the new one
    // current.
    EXPECT_EQ(dialog.Tables()->count(), 3);
    EXPECT_EQ(dialog.Tables()->currentRow(), 2);
    dialog.DelButton()->click(); // the missing one
    EXPECT_EQ(dialog.Tables()->currentRow(), 0);
    dialog.Tables()->setCurrentRow(1);
    dialog.DataSpin()->setValue(7);
    dialog.To()->setCurrentIndex(3);
    CColorPicker *nack = dialog.Picker(I2C_CvtTabDlg::kNack);
    nack->setCurrentIndex(2);

    // Copied after the edits and before OK, so the expected block is this copy plus the words that
    // OK sets.
    _PLUGINCFG before = *cfg;
    dialog.OkButton()->click();
    EXPECT_EQ(cfg->iDlgResult, 1);
    _PLUGINCFG expected = before;
    expected.iDlgResult = 1;
    expected.wDecoderFlags = 0x2080;
    expected.iChannelMap[1] = 7;
    // Index 3 of the To box goes into the bits from 16 up, beside the mark.
    expected.dwSettings[0] = 0x1000000u + (3u << 16);
    // The NACK colour is the lowest nibble: picker index 2 turns the default 0x546C8ABE into
    // 0x546C8AB2.
    expected.dwSettings[1] = 0x546C8AB2u;
    // Bit 31 is the ticked import box and row 1 is stored from bit 20 up.
    expected.dwSettings[2] = 0x80000000u | (1u << 20);
    EXPECT_EQ(std::memcmp(cfg.get(), &expected, sizeof expected), 0);

    const jxtest::PythonRun lines = jxtest::RunPython(
        {"-c", "import sys; print(repr(open(sys.argv[1], encoding='utf-8').read().split('\\n')))",
         dir.filePath("JxI2C_CvtTab.txt")});
    ASSERT_TRUE(lines.ok()) << lines;
    // The empty last item shows that the final path ends with a line break as well.
    EXPECT_EQ(QString::fromUtf8(lines.out).trimmed(),
              QString("['%1', '%2', '']").arg(dir.filePath("a.txt"), dir.filePath("b.txt")));
}

// A list without a selection has current row -1, and -1 shifted left by 20 is 0xFFF00000.
// TableIndex reads that as 255, which the decode test treats as no table. The list file is written
// even though it has no entries.
TEST(I2cCvtTabDialog, OkWithNoSelectionStoresEveryBitFromTwentyUp)
{
    QTemporaryDir dir;
    setFolder(dir.path());
    auto cfg = block();
    I2cCvt::WriteDefaults(cfg.get());
    ScriptedModalDialogs dialogs;
    I2C_CvtTabDlg dialog(cfg.get());
    EXPECT_FALSE(dialog.Tables()->isEnabled());
    dialog.ImportBox()->click();
    EXPECT_TRUE(dialog.Tables()->isEnabled());
    dialog.OkButton()->click();
    EXPECT_EQ(cfg->iDlgResult, 1);
    EXPECT_EQ(cfg->dwSettings[2], 0xFFF00000u);
    EXPECT_EQ(I2cCvt::TableIndex(cfg.get()), 255);
    EXPECT_TRUE(QFile::exists(dir.filePath("JxI2C_CvtTab.txt")));
}

TEST(I2cCvtTabDialog, UnwritableFolderKeepsTheBlockAndSaysWhy)
{
    QTemporaryDir dir;
    // The parent folder does not exist either, so the list file cannot be created.
    const QString folder = dir.filePath("not-there/deeper");
    setFolder(folder);
    auto cfg = block();
    I2cCvt::WriteDefaults(cfg.get());
    // A value unlike the default colours, so that any write of defaults into the block would show
    // in the comparison.
    cfg->dwSettings[1] = 0x11111111u;
    cfg->iDlgResult = 0;
    const _PLUGINCFG before = *cfg;
    ScriptedModalDialogs dialogs;
    I2C_CvtTabDlg dialog(cfg.get());
    dialog.ImportBox()->click();
    // The dialog has to be visible before OK, or the check that it stays open would mean nothing.
    dialog.show();
    dialog.OkButton()->click();
    EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
    EXPECT_EQ(std::memcmp(cfg.get(), &before, sizeof before), 0) << "the block stays as it was";
    ASSERT_FALSE(dialogs.shown().isEmpty());
    // Looks at the last message, since opening the dialog or ticking the box may have shown others
    // before it.
    EXPECT_TRUE(dialogs.shown().back().text.startsWith("JxI2C_CvtTab.txt cannot be written"))
        << dialogs.shown().back().text.toStdString();
    dialog.hide();
}

TEST(I2cCvtTabDialog, UnmarkedBlockOpensWithDefaultsAndCancelWritesOnlyTheResult)
{
    QTemporaryDir dir;
    setFolder(dir.path());
    auto cfg = block();
    cfg->dwSettings[2] = 0x80000000u; // no mark: the table setting is not read
    cfg->iChannelMap[0] = 9;
    ScriptedModalDialogs dialogs;
    I2C_CvtTabDlg dialog(cfg.get());
    EXPECT_FALSE(dialog.ImportBox()->isChecked());
    EXPECT_FALSE(dialog.Tables()->isEnabled());
    EXPECT_EQ(dialog.ClkSpin()->value(), 0);
    EXPECT_EQ(dialog.DataSpin()->value(), 1);
    // Taken after the constructor has run, so the comparison covers what Cancel writes: result 2,
    // where OK writes 1.
    const _PLUGINCFG before = *cfg;
    // Rendering the dialog checks that it can be painted. The saved picture is for a person to
    // look at, and no check depends on it.
    QImage shot = dialog.grab().toImage();
    EXPECT_FALSE(shot.isNull());
    shot.save(QDir::temp().filePath("i2c_cvttab_dialog.png"));
    dialog.CancelButton()->click();
    _PLUGINCFG expected = before;
    expected.iDlgResult = 2;
    EXPECT_EQ(std::memcmp(cfg.get(), &expected, sizeof expected), 0);
}

TEST(I2cCvtTabDialog, MissingListIsToldAtStart)
{
    QTemporaryDir dir;
    setFolder(dir.path());
    auto cfg = block();
    I2cCvt::WriteDefaults(cfg.get());
    // The table is turned on with index 0 while the folder holds no list file.
    cfg->dwSettings[2] = 0x80000000u;
    ScriptedModalDialogs dialogs;
    I2C_CvtTabDlg dialog(cfg.get());
    ASSERT_GE(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, QString::fromUtf8("JxI2C_CvtTab.txt 文件不存在"));
    EXPECT_FALSE(dialog.ImportBox()->isChecked()) << "an empty list clears the box";

    // An empty folder name gives a different message from a folder without the list. The second
    // dialog can reuse the block, as the first was never confirmed, and a new recorder keeps its
    // messages apart.
    setFolder(QString());
    ScriptedModalDialogs again;
    I2C_CvtTabDlg noFolder(cfg.get());
    ASSERT_GE(again.shown().size(), 1);
    EXPECT_EQ(again.shown()[0].text, QString::fromUtf8("無法獲取工作目錄"));
}
