// The LIN settings dialog in the test process, driven with QTest: the version and description
// switches, Default and its question, a block never written, OK writing exactly its words and
// the list file, and a data folder where the list cannot be written.
#include "plugins/dec_lin/LinDlg.h"
#include "plugins/dec_lin/LinSettings.h"

#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/export/MsgStore.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/decodehost/FreshBlock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>

namespace {

// Runs CLINDlg over a settings block, works its controls as a user would, and compares the block
// and the list file JxLin.txt with what should have been written. SetUp registers a temporary
// folder as the place of the list, and TearDown clears that registration. The block and the list
// have to be ready before the dialog is built, because it loads both while opening. Answers to
// message boxes and file choices are queued in the scripted modal object before the step that
// opens them.
class LinDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The slash is needed because the list's file name is joined directly to this text.
        folder = (dir.path() + "/").toUtf8();
        StoreMsgInfo(0, folder.constData());
    }
    // Keeps the next test from finding this folder, which is deleted along with dir.
    void TearDown() override { ResetMsgStore(); }

    // Call it before building the dialog, which reads the list on opening. A failed ASSERT leaves
    // only this helper, not the test.
    void writeList(const QByteArray &text)
    {
        QFile f(dir.filePath("JxLin.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QByteArray readList()
    {
        QFile f(dir.filePath("JxLin.txt"));
        // The marker tells a missing file from an empty one, which would read as no bytes.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
    // A block the dialog's OK wrote before: written bit, 2.2/2.1, classic, colours and range.
    std::unique_ptr<_PLUGINCFG> writtenBlock()
    {
        auto cfg = FreshBlock();
        cfg->wDecoderFlags = Lin::kWritten;
        // One hexadecimal digit for each colour, the lowest for colour 0, so here every colour has
        // its own index as its value.
        cfg->dwSettings[1] = 0x06543210;
        cfg->iChannelMap[0] = 3;
        return cfg;
    }

    ScriptedModalDialogs modal;
    QTemporaryDir dir;
    // A member rather than a local in SetUp, so the pointer handed to the store stays valid for
    // the whole test.
    QByteArray folder;
};

} // namespace

TEST_F(LinDialogTest, Lin13GreysTheChecksumRadiosAndOkWritesClassic)
{
    auto cfg = writtenBlock();
    // Starts as enhanced, so the switch to classic can only come from the version click.
    cfg->wDecoderFlags |= Lin::kEnhanced;
    CLINDlg dialog(cfg.get());
    EXPECT_TRUE(dialog.Enhanced()->isChecked());
    dialog.Version(2)->click();
    EXPECT_FALSE(dialog.Classic()->isEnabled());
    EXPECT_FALSE(dialog.Enhanced()->isEnabled());
    EXPECT_TRUE(dialog.Classic()->isChecked());
    dialog.Version(1)->click();
    EXPECT_TRUE(dialog.Classic()->isEnabled());
    // Back to the version that disables the radios, so OK is pressed in that state.
    dialog.Version(2)->click();
    dialog.OkButton()->click();
    // The written bit 0x80 and version index 2; the enhanced bit set at the start is gone.
    EXPECT_EQ(cfg->wDecoderFlags, 0x0082);
    EXPECT_EQ(cfg->iDlgResult, 1);
}

TEST_F(LinDialogTest, OkWritesExactlyItsWordsAndTheList)
{
    writeList("/data/a.ldf\n/data/b.ldf\n");
    auto cfg = writtenBlock();
    cfg->dwFlags = kCfgPortLabels;
    // Taken after the last change to the block and before the dialog exists, so any difference
    // later is the dialog's doing.
    const _PLUGINCFG before = *cfg;
    CLINDlg dialog(cfg.get());
    EXPECT_EQ(dialog.ChannelName()->text(), " A3");
    ASSERT_EQ(dialog.Paths()->count(), 2);
    EXPECT_FALSE(dialog.Paths()->isEnabled());
    dialog.Channel()->setValue(5);
    EXPECT_EQ(dialog.ChannelName()->text(), " A5");
    dialog.Range()->From()->setCurrentIndex(2);
    dialog.Range()->To()->setCurrentIndex(3);
    dialog.BaudRate()->setCurrentIndex(8);
    dialog.Colours()->SetIndex(6, 9);
    // Must come before the import box is ticked: that disables this radio, and a click on a
    // disabled button does nothing.
    dialog.Enhanced()->click();
    dialog.ShowScale()->setChecked(false);
    // Import: rate, version and checksum controls are disabled, their values still written.
    dialog.ImportLdf()->click();
    EXPECT_FALSE(dialog.BaudRate()->isEnabled());
    EXPECT_FALSE(dialog.Version(0)->isEnabled());
    EXPECT_FALSE(dialog.Enhanced()->isEnabled());
    EXPECT_TRUE(dialog.Paths()->isEnabled());
    // Queued before the click, because the file choice is modal and the click does not return
    // until it is answered.
    modal.chooseNext("/data/c.ldf");
    dialog.AddButton()->click();
    // The added path goes to the end and becomes the selected row.
    EXPECT_EQ(dialog.Paths()->currentRow(), 2);
    dialog.Paths()->setCurrentRow(0);
    dialog.DeleteButton()->click();
    ASSERT_EQ(dialog.Paths()->count(), 2);
    // With a.ldf deleted, row 1 is c.ldf; this is the row number stored below.
    dialog.Paths()->setCurrentRow(1);
    dialog.OkButton()->click();

    _PLUGINCFG expected = before;
    expected.iChannelMap[0] = 5;
    // The start index 2 is in the low four bits and the end index 3 in the next four.
    expected.dwSettings[0] = 0x32;
    // Only the digit of colour 6 differs from the block's first value, 6 having become 9.
    expected.dwSettings[1] = 0x09543210;
    // Rate index 8 in the low bits, path row 1 from bit 20 and the import switch in the top bit:
    // 0x80100008.
    expected.dwSettings[2] = 8 | 1u << 20 | 0x80000000u;
    // The written bit 0x80, version index 0, and 0x2010 for the enhanced checksum and the hidden
    // scale together.
    expected.wDecoderFlags = 0x2090;
    expected.iDlgResult = 1;
    // Comparing the whole block also catches a write to a word the dialog has no business with.
    EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0);
    EXPECT_EQ(readList(), "/data/b.ldf\n/data/c.ldf\n");
}

TEST_F(LinDialogTest, CancelWritesOnlyTheResult)
{
    auto cfg = writtenBlock();
    const _PLUGINCFG before = *cfg;
    CLINDlg dialog(cfg.get());
    dialog.BaudRate()->setCurrentIndex(3);
    dialog.CancelButton()->click();
    _PLUGINCFG expected = before;
    // 2 stands for Cancel where OK stores 1; the changed rate must not reach the block.
    expected.iDlgResult = 2;
    EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0);
}

TEST_F(LinDialogTest, NoPathSelectedStores255)
{
    writeList("/data/a.ldf\n");
    auto cfg = writtenBlock();
    CLINDlg dialog(cfg.get());
    dialog.ImportLdf()->click();
    dialog.Paths()->setCurrentRow(-1);
    dialog.OkButton()->click();
    // The row -1 is stored as 255 in the eight bits from bit 20; with rate index 0 the word is
    // 0x8FF00000.
    EXPECT_EQ(cfg->dwSettings[2], 0x80000000u | 0xFFu << 20);
}

TEST_F(LinDialogTest, DefaultAsksBeforeEmptyingTheList)
{
    writeList("/data/a.ldf\n");
    auto cfg = writtenBlock();
    // Import on, rate index 6 and path row 0, so the defaults have something to change.
    cfg->dwSettings[2] = 0x80000000u | 6;
    CLINDlg dialog(cfg.get());
    EXPECT_TRUE(dialog.ImportLdf()->isChecked());
    EXPECT_EQ(dialog.Paths()->currentRow(), 0);
    // Cancel in the question keeps the list.
    modal.answerNext(QMessageBox::Cancel);
    dialog.DefaultButton()->click();
    ASSERT_EQ(modal.shown().size(), 1);
    EXPECT_EQ(modal.shown()[0].title, "Delete LDF path?");
    EXPECT_EQ(modal.shown()[0].text, "Delete all the LDF path from the list?");
    EXPECT_EQ(dialog.Paths()->count(), 1);
    // Cancel protects only the list: the other controls have gone to their defaults all the same.
    EXPECT_FALSE(dialog.ImportLdf()->isChecked());
    EXPECT_EQ(dialog.BaudRate()->currentIndex(), 0);
    // OK in the question empties it; the file goes only with the dialog's own OK.
    modal.answerNext(QMessageBox::Ok);
    dialog.DefaultButton()->click();
    EXPECT_EQ(dialog.Paths()->count(), 0);
    EXPECT_TRUE(QFile::exists(dir.filePath("JxLin.txt")));
    dialog.OkButton()->click();
    // An emptied list is stored by removing the file, not by leaving an empty one.
    EXPECT_FALSE(QFile::exists(dir.filePath("JxLin.txt")));
    // With import off the row bits are 0 too, although no path is selected.
    EXPECT_EQ(cfg->dwSettings[2], 0u);
    EXPECT_EQ(cfg->wDecoderFlags, 0x0080);
}

TEST_F(LinDialogTest, ABlockNeverWrittenOpensWithTheDefaults)
{
    writeList("/data/a.ldf\n");
    auto cfg = FreshBlock();
    cfg->dwSettings[1] = 0x77777777;
    cfg->dwSettings[0] = 0x21;
    cfg->iChannelMap[0] = 4;
    // The written bit is left out on purpose. Without it the dialog must ignore the colours,
    // range, channel, version and checksum set here, which differ from the defaults checked below.
    cfg->wDecoderFlags = Lin::kEnhanced | 2;
    // Has to be queued before the constructor runs, since the question is asked from inside it.
    modal.answerNext(QMessageBox::Cancel);
    CLINDlg dialog(cfg.get());
    // The question comes at once, the list being not empty.
    EXPECT_EQ(modal.shown().size(), 1);
    EXPECT_EQ(dialog.Channel()->value(), 0);
    EXPECT_EQ(dialog.ChannelName()->text(), "CH 0");
    EXPECT_EQ(dialog.Range()->FromIndex(), 0u);
    EXPECT_EQ(dialog.Range()->ToIndex(), 0u);
    for (int c = 0; c < Lin::kColourCount; ++c)
        EXPECT_EQ(dialog.Colours()->Index(c), c);
    EXPECT_TRUE(dialog.Version(0)->isChecked());
    EXPECT_TRUE(dialog.Classic()->isChecked());
    EXPECT_TRUE(dialog.Classic()->isEnabled());
    EXPECT_TRUE(dialog.ShowScale()->isChecked());
    EXPECT_FALSE(dialog.ImportLdf()->isChecked());
    EXPECT_EQ(dialog.BaudRate()->currentIndex(), 0);
    EXPECT_EQ(dialog.Paths()->count(), 1);
    // Saves a picture of the dialog only when the variable names a folder; no check depends on it.
    if (!qEnvironmentVariableIsEmpty("JX_GRAB_DIR"))
        dialog.grab().save(QDir(qEnvironmentVariable("JX_GRAB_DIR")).filePath("lin_settings.png"));
}

TEST_F(LinDialogTest, AListThatCannotBeWrittenLeavesBlockAndListAlone)
{
    writeList("/data/a.ldf\n");
    auto cfg = writtenBlock();
    const _PLUGINCFG before = *cfg;
    CLINDlg dialog(cfg.get());
    dialog.ImportLdf()->click();
    modal.chooseNext("/data/b.ldf");
    dialog.AddButton()->click();
    dialog.BaudRate()->setCurrentIndex(8);
    ASSERT_EQ(::chmod(dir.path().toLocal8Bit().constData(), 0555), 0);
    // Permission bits do not hold back the superuser, so a trial file shows whether the folder is
    // really closed.
    const bool writable = QFile(dir.filePath("probe")).open(QIODevice::WriteOnly); // root writes anyway
    dialog.OkButton()->click();
    ::chmod(dir.path().toLocal8Bit().constData(), 0755);
    // Skips only after the mode is restored, so that the temporary folder can be removed in either
    // case.
    if (writable)
        GTEST_SKIP() << "the folder stays writable for this user";
    // Not even the result field may change, as the dialog has not been accepted.
    EXPECT_EQ(std::memcmp(&before, cfg.get(), sizeof before), 0);
    EXPECT_EQ(readList(), "/data/a.ldf\n");
    // Just the warning: the file choice made for the Add button is not counted among the shown
    // boxes.
    ASSERT_EQ(modal.shown().size(), 1);
    EXPECT_TRUE(modal.shown()[0].text.contains("JxLin.txt")) << modal.shown()[0].text.toStdString();
    EXPECT_TRUE(dialog.isVisible() || dialog.result() != QDialog::Accepted);
}

TEST_F(LinDialogTest, AFolderWhereNoFileCanBeMadeKeepsTheBlockAndSaysWhy)
{
    // Not even the superuser makes files in /proc: the list cannot be written.
    StoreMsgInfo(0, "/proc/self/");
    auto cfg = writtenBlock();
    const _PLUGINCFG before = *cfg;
    CLINDlg dialog(cfg.get());
    dialog.ImportLdf()->click();
    modal.chooseNext("/data/b.ldf");
    dialog.AddButton()->click();
    dialog.BaudRate()->setCurrentIndex(8);
    dialog.OkButton()->click();
    EXPECT_EQ(std::memcmp(&before, cfg.get(), sizeof before), 0);
    ASSERT_EQ(modal.shown().size(), 1);
    EXPECT_EQ(modal.shown()[0].icon, QMessageBox::Warning);
    // The message has to give the full path, the registered folder followed by the file name.
    EXPECT_TRUE(modal.shown()[0].text.contains("/proc/self/JxLin.txt")) << modal.shown()[0].text.toStdString();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
}
