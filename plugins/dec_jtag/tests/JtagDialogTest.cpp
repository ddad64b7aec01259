// The JTAG settings dialog in the test process, driven with QTest: a block never set up opens
// with the Default choices, OK writes exactly the settings words, Cancel only the result word,
// the device list of the instruction file, and "Edit..." handing the file to the desktop.
#include "plugins/dec_jtag/JtagDlg.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/export/MsgStore.h"
#include "testing/ScriptedDesktop.h"
#include "testing/decodehost/FreshBlock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Gives each test its own temporary folder and registers it in the message store, where the dialog
// finds the place of JtagInst.txt. The store must be set before a dialog is constructed, so SetUp
// does it.
class JtagDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The trailing slash is needed because the file name is appended directly. Keeping the
        // bytes in a member leaves the pointer given to StoreMsgInfo valid for the whole test.
        folder = (dir.path() + "/").toUtf8();
        StoreMsgInfo(0, folder.constData());
    }
    void TearDown() override
    {
        // Runs before dir and folder are destroyed, so the store does not keep pointing at a
        // removed folder in the next test.
        ResetMsgStore();
    }
    void writeFile(const char *text)
    {
        QFile file(dir.filePath("JtagInst.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QTemporaryDir dir;
    QByteArray folder;
};

} // namespace

TEST_F(JtagDialogTest, ABlockNeverSetUpOpensWithTheDefaultsAndCancelWritesOnlyTheResult)
{
    auto cfg = FreshBlock();
    // The ignored bits would otherwise choose TDO, MSB first, both streams and cJTAG. The checks
    // below expect the opposite for the last three.
    cfg->wDecoderFlags = 0x00A6; // bit 0 clear: the other bits are not used
    // The upper half would report state 0 only, yet all sixteen report boxes must open checked.
    cfg->dwSettings[0] = 0x00010023;
    // Copied before the dialog exists, so a write made by its constructor is caught as well as one
    // made by Cancel.
    const _PLUGINCFG before = *cfg;
    cJxJtagDlg dialog(cfg.get());
    EXPECT_TRUE(dialog.Trst()->isChecked());
    EXPECT_FALSE(dialog.CJtag()->isChecked());
    EXPECT_TRUE(dialog.ShowTdo()->isChecked());
    EXPECT_FALSE(dialog.ShowTdi()->isChecked());
    EXPECT_EQ(dialog.BitOrder()->currentIndex(), 0);
    EXPECT_TRUE(dialog.Interpreter()->isChecked());
    EXPECT_TRUE(dialog.OneStream()->isChecked());
    for (int s = 0; s < 16; ++s)
        EXPECT_TRUE(dialog.ReportState(s)->isChecked()) << s;
    EXPECT_EQ(dialog.Colours()->Index(0), 7);
    EXPECT_EQ(dialog.Colours()->Index(13), 0);
    // The instruction file is made when missing, empty.
    EXPECT_EQ(dialog.InstructionFile(), dir.filePath("JtagInst.txt"));
    EXPECT_TRUE(QFile::exists(dialog.InstructionFile()));
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    // Cancel is reported as 2, OK as 1.
    expected.iDlgResult = 2;
    EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0);
}

TEST_F(JtagDialogTest, OkWritesTheDefaultsWithTheInstructionListOn)
{
    auto cfg = FreshBlock();
    const _PLUGINCFG before = *cfg;
    cJxJtagDlg dialog(cfg.get());
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    // 0x001B is bits 0, 1, 3 and 4: set up, TDO, instruction list and TRST.
    expected.wDecoderFlags = 0x001B; // the DefaultSettings bits and "Interpreter instruction"
    expected.dwInputCount = 5;
    for (int i = 0; i < 5; ++i)
        expected.iChannelMap[i] = i;
    // The upper half holds one report bit for each of the sixteen states, all on by default.
    expected.dwSettings[0] = 0xFFFF0000u;
    expected.dwSettings[1] = 0x615432F7u;
    expected.dwSettings[2] = 0x000CBA98u;
    expected.iDlgResult = 1;
    EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0);
}

TEST_F(JtagDialogTest, CJtagWithTrstGivesThreeInputsAndTheTrstChannelInTheTdiWord)
{
    auto cfg = FreshBlock();
    cfg->dwMaxCh = 64;
    // Set up, with TDO and TRST on and cJTAG still off; the click below turns that on.
    cfg->wDecoderFlags = 0x0013;
    cJxJtagDlg dialog(cfg.get());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(dialog.Channels()->Spin(i)->maximum(), 63);
    dialog.show();
    dialog.Tabs()->setCurrentIndex(0);
    dialog.CJtag()->click();
    // The two-wire port has no separate TDI and TDO, so inputs 2 and 3 are disabled while TRST,
    // input 4, stays usable.
    EXPECT_FALSE(dialog.Channels()->Spin(2)->isEnabled());
    EXPECT_FALSE(dialog.Channels()->Spin(3)->isEnabled());
    EXPECT_TRUE(dialog.Channels()->Spin(4)->isEnabled());
    dialog.Channels()->Spin(4)->setValue(40);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(cfg->dwInputCount, 3u);
    // Only three inputs are counted, so TRST's channel has to stand in the third place of the map,
    // the one TDI uses on four wires. Its own place, 4, keeps the value too.
    EXPECT_EQ(cfg->iChannelMap[2], 40);
    EXPECT_EQ(cfg->iChannelMap[4], 40);
    // 0x80 is cJTAG and 0x10 is TRST.
    EXPECT_EQ(cfg->wDecoderFlags & 0x90, 0x90);
}

// Four wires or two, plus one when TRST is used.
TEST_F(JtagDialogTest, InputCountsByMode)
{
    struct Case {
        bool cjtag, trst;
        uint32_t inputs;
    } cases[] = {{false, false, 4}, {false, true, 5}, {true, false, 2}, {true, true, 3}};
    for (const Case &c : cases) {
        auto cfg = FreshBlock();
        cfg->wDecoderFlags = 0x0001;
        cJxJtagDlg dialog(cfg.get());
        dialog.CJtag()->setChecked(c.cjtag);
        dialog.Trst()->setChecked(c.trst);
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        EXPECT_EQ(cfg->dwInputCount, c.inputs) << c.cjtag << c.trst;
    }
}

TEST_F(JtagDialogTest, DeviceListAndEditReachTheDesktop)
{
    // The sections mix plain and carriage-return line ends, so "Fpga" must come out without a
    // trailing return. Its length A is hexadecimal and is listed as 10.
    writeFile("#ID:00\n#NAME:FirstCpu\n#LENGTH:4\n#ID:01\r\n#NAME:Fpga\r\n#LENGTH:A\r\n#ID:03\n#NAME:Far\n#LENGTH:2\n");
    ScriptedDesktop desktop;
    auto cfg = FreshBlock();
    // The device index stands in the upper byte of the flags.
    cfg->wDecoderFlags = 0x0109; // set up, list on, device 1
    cJxJtagDlg dialog(cfg.get());
    QTreeWidget *list = dialog.Devices();
    // An ASSERT, since topLevelItem returns null for a row that does not exist and the checks
    // below use the result directly.
    ASSERT_EQ(list->topLevelItemCount(), 2); // #ID:02 is missing: the list ends there
    EXPECT_EQ(list->topLevelItem(0)->text(0), "000");
    EXPECT_EQ(list->topLevelItem(1)->text(0), "001");
    EXPECT_EQ(list->topLevelItem(1)->text(1), "Fpga");
    EXPECT_EQ(list->topLevelItem(1)->text(2), "10");
    EXPECT_EQ(list->currentItem(), list->topLevelItem(1));
    dialog.Tabs()->setCurrentIndex(1);
    dialog.show();
    QTest::mouseClick(dialog.Edit(), Qt::LeftButton);
    EXPECT_EQ(desktop.openedUrls(), QList<QUrl>{QUrl::fromLocalFile(dir.filePath("JtagInst.txt"))});
    QTest::mouseClick(dialog.Interpreter(), Qt::LeftButton);
    EXPECT_FALSE(dialog.Edit()->isEnabled());
    EXPECT_FALSE(dialog.Devices()->isEnabled());
    // Saves a picture only when the variable names a folder; no check depends on it.
    if (qEnvironmentVariableIsSet("JX_GRAB_DIR"))
        dialog.grab().save(QDir(qEnvironmentVariable("JX_GRAB_DIR")).filePath("jtag_adv.png"));
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    // Switching the list off clears bit 3 alone, 0x0109 to 0x0101, so the chosen device survives.
    EXPECT_EQ(cfg->wDecoderFlags, 0x0101); // TDI, LSB, no TRST, list off, device 1
}

TEST_F(JtagDialogTest, PagesShowTheirControls)
{
    auto cfg = FreshBlock();
    cJxJtagDlg dialog(cfg.get());
    dialog.show();
    ASSERT_EQ(dialog.Tabs()->count(), 3);
    EXPECT_EQ(dialog.Tabs()->tabText(0), "Channel");
    EXPECT_EQ(dialog.Tabs()->tabText(2), "Report");
    if (qEnvironmentVariableIsSet("JX_GRAB_DIR")) {
        for (int page = 0; page < 3; ++page) {
            dialog.Tabs()->setCurrentIndex(page);
            dialog.grab().save(QDir(qEnvironmentVariable("JX_GRAB_DIR")).filePath(QString("jtag_page%1.png").arg(page)));
        }
    }
    dialog.Tabs()->setCurrentIndex(2);
    // The state's box opens checked, so one click takes Shift-DR out of the report.
    QTest::mouseClick(dialog.ReportState(6), Qt::LeftButton);
    QTest::mouseClick(dialog.BothStreams(), Qt::LeftButton);
    EXPECT_FALSE(dialog.OneStream()->isChecked());
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    // State 6 is bit 16 + 6 of the word; after the shift the upper half reads 0xFFBF.
    EXPECT_EQ(cfg->dwSettings[0] >> 16, 0xFFFFu & ~(1u << 6));
    EXPECT_TRUE(cfg->wDecoderFlags & 0x20);
}
