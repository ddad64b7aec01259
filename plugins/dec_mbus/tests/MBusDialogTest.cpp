// ProtocolDlg in the test process, driven with QTest: a block never stored opens with the
// defaults, the Slave line with channels 3 and 5, a typed baud rate with "Auto Detect" off and
// none with it on, OK writing exactly the dialog's words, Default writing the Master line alone
// at once, Cancel writing only the result word.
#include "plugins/dec_mbus/ProtocolDlg.h"

#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "testing/decodehost/FreshBlock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Four bytes are copied at byte offset 404, so the flags in the low half are set and the rest of
// the word is overwritten as well. Bit 0 marks the block as stored: with 1 the dialog loads the
// block's settings, with 0 it opens with the defaults.
void setOptionWord(_PLUGINCFG &cfg, uint32_t v) { std::memcpy(reinterpret_cast<uint8_t *>(&cfg) + 404, &v, 4); }

// Compares the blocks byte for byte, so a write to a field the dialog doesn't own fails the test
// too. The message prints only the fields a dialog is expected to change; if those all look right,
// the difference lies elsewhere in the block.
void expectSame(const _PLUGINCFG &expected, const _PLUGINCFG &got)
{
    EXPECT_EQ(std::memcmp(&expected, &got, sizeof expected), 0)
        << std::hex << "word0 " << got.dwSettings[0] << " word1 " << got.dwSettings[1] << " word2 " << std::dec
        << got.dwSettings[2] << " inputs " << got.dwInputCount << " map " << got.iChannelMap[0] << ","
        << got.iChannelMap[1] << " flags " << got.wDecoderFlags << " result " << got.iDlgResult;
}

std::vector<int> colours(const ProtocolDlg &d)
{
    std::vector<int> c;
    for (int i = 0; i < 7; ++i)
        c.push_back(d.Colours()->Index(i));
    return c;
}

// Clears the edit first so that the keys replace the rate shown instead of adding to it. A
// disabled widget takes no key input, so "Auto Detect" must be off before this is called.
void typeBaud(ProtocolDlg &d, const char *text)
{
    d.BaudRate()->lineEdit()->clear();
    QTest::keyClicks(d.BaudRate()->lineEdit(), text);
}

// A check box clicked where its box is drawn (a box stretched over its row takes clicks only
// on its indicator and text).
void click(QCheckBox *box)
{
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
}

} // namespace

TEST(MBusDialog, UnstoredBlockOpensWithTheDefaultsAndOkWritesTheSlaveLine)
{
    auto cfg = FreshBlock();
    cfg->dwMaxCh = 8;
    // Arbitrary old bits: the defaults must show in spite of them, and OK must replace the whole
    // word, leaving none behind.
    cfg->dwSettings[0] = 0x12345678; // never stored: bit 0 of the option word clear
    cfg->dwSettings[5] = 0x1234;     // not the dialog's
    cfg->dwInputCount = 2;
    // Copied before the dialog is constructed, so a write made while it opens would show in the
    // comparison as well.
    const _PLUGINCFG before = *cfg;
    ProtocolDlg dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "MBus Settings");
    EXPECT_EQ(dialog.MasterChannel()->count(), 8);
    EXPECT_EQ(dialog.MasterChannel()->currentIndex(), 0);
    EXPECT_EQ(dialog.SlaveChannel()->currentIndex(), 1);
    EXPECT_EQ(dialog.MasterPolarity()->currentText(), "Idle high");
    EXPECT_EQ(dialog.SlavePolarity()->currentText(), "Idle low");
    EXPECT_FALSE(dialog.SlaveChannel()->isEnabled());
    // The block holds an input count of 2, but as it was never stored that count doesn't switch
    // the Slave line on.
    EXPECT_FALSE(dialog.Slave()->isChecked());
    EXPECT_TRUE(dialog.AutoDetect()->isChecked());
    EXPECT_EQ(dialog.BaudRate()->currentText(), "9600");
    EXPECT_FALSE(dialog.BaudRate()->isEnabled());
    EXPECT_EQ(dialog.Parity()->currentText(), "Even");
    EXPECT_FALSE(dialog.MsbFirst()->isChecked());
    EXPECT_FALSE(dialog.AdvancedReport()->isChecked());
    EXPECT_EQ(colours(dialog), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(dialog.Range()->FromIndex(), 0u);
    EXPECT_EQ(dialog.Range()->To()->currentText(), "Buffer Tail");
    EXPECT_EQ(dialog.BaudRate()->count(), 14);
    // The picture is only for looking at: the result of saving isn't checked, so a failed save
    // doesn't fail the test. The directory is made first because saving an image doesn't create
    // it.
    const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
    QDir().mkpath(out.path());
    dialog.grab().save(out.filePath("mbus_settings.png"));

    // The Slave line on channel 5, the Master on 3, idle low and auto; 2400 baud typed.
    click(dialog.Slave());
    EXPECT_TRUE(dialog.SlaveChannel()->isEnabled());
    EXPECT_TRUE(dialog.SlavePolarity()->isEnabled());
    dialog.MasterChannel()->setCurrentIndex(3);
    dialog.SlaveChannel()->setCurrentIndex(5);
    dialog.MasterPolarity()->setCurrentIndex(2);
    dialog.SlavePolarity()->setCurrentIndex(0);
    click(dialog.AutoDetect());
    EXPECT_TRUE(dialog.BaudRate()->isEnabled());
    typeBaud(dialog, "2400");
    dialog.Parity()->setCurrentIndex(0);
    click(dialog.MsbFirst());
    click(dialog.AdvancedReport());
    dialog.Colours()->SetIndex(6, 14);
    dialog.Range()->From()->setCurrentIndex(2);
    dialog.Range()->To()->setCurrentIndex(6);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);

    // Starting from the snapshot means that whatever isn't assigned below must be unchanged, among
    // it the 0x1234 in settings word 5.
    _PLUGINCFG expected = before;
    setOptionWord(expected, 1);
    expected.dwInputCount = 2;
    expected.iChannelMap[0] = 3;
    expected.iChannelMap[1] = 5;
    // From the low bits up: range start 2, range end 6 from bit 4, MSB first at bit 12, advanced
    // report at bit 13, parity from bit 15, Master polarity from bit 18 and Slave polarity from
    // bit 20. Together this is 0x83062; bit 14, "Auto Detect", stays clear because the box was
    // clicked off.
    expected.dwSettings[0] = 2u | 6u << 4 | 1u << 12 | 1u << 13 | 0u << 15 | 2u << 18 | 0u << 20;
    // Four bits a colour, the first entry lowest: entry 6 was set to 14, so the seventh digit from
    // the right is E while the others keep their default index.
    expected.dwSettings[1] = 0x0E543210;
    expected.dwSettings[2] = 2400;
    expected.iDlgResult = 1;
    expectSame(expected, *cfg);
}

TEST(MBusDialog, StoredBlockLoadsAutoDetectStoresNoRate)
{
    auto cfg = FreshBlock();
    cfg->dwMaxCh = 8;
    setOptionWord(*cfg, 1);
    cfg->dwInputCount = 1;
    cfg->iChannelMap[0] = 6;
    cfg->iChannelMap[1] = 7;
    // Range 1 to 3, advanced report, odd parity, Master idle low and a Slave polarity of 1. Bit 14
    // is clear, so the rate in word 2 counts.
    cfg->dwSettings[0] = 0x31 | 1u << 13 | 1u << 15 | 2u << 18 | 1u << 20;
    cfg->dwSettings[1] = 0x0FEDCBA9;
    cfg->dwSettings[2] = 1200;
    const _PLUGINCFG before = *cfg;
    {
        ProtocolDlg dialog(cfg.get());
        EXPECT_EQ(dialog.MasterChannel()->currentIndex(), 6);
        EXPECT_EQ(dialog.SlaveChannel()->currentIndex(), 7);
        EXPECT_FALSE(dialog.Slave()->isChecked());
        EXPECT_EQ(dialog.MasterPolarity()->currentIndex(), 2);
        // The stored value is 1, yet 2 is shown, because an input count of 1 means the stored
        // Slave polarity isn't used.
        EXPECT_EQ(dialog.SlavePolarity()->currentIndex(), 2); // without the Slave line: Idle low
        EXPECT_FALSE(dialog.AutoDetect()->isChecked());
        EXPECT_EQ(dialog.BaudRate()->currentText(), "1200");
        EXPECT_TRUE(dialog.BaudRate()->isEnabled());
        EXPECT_EQ(dialog.Parity()->currentText(), "Odd");
        EXPECT_TRUE(dialog.AdvancedReport()->isChecked());
        EXPECT_EQ(colours(dialog), (std::vector<int>{9, 10, 11, 12, 13, 14, 15}));
        EXPECT_EQ(dialog.Range()->FromIndex(), 1u);
        EXPECT_EQ(dialog.Range()->ToIndex(), 3u);
        // Cancel: only the result word.
        QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
        _PLUGINCFG expected = before;
        expected.iDlgResult = 2;
        expectSame(expected, *cfg);
    }
    {
        // "Auto Detect" on: no rate is stored; a rate text that is no number stores 0.
        ProtocolDlg dialog(cfg.get());
        click(dialog.AutoDetect());
        EXPECT_FALSE(dialog.BaudRate()->isEnabled());
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        EXPECT_EQ(cfg->dwSettings[2], 0u);
        // Against the word loaded, bit 14 is gained and bit 20 is lost: 0x18A031 becomes 0x8E031.
        // Without the Slave line its polarity is written as 0, although the box shows index 2.
        EXPECT_EQ(cfg->dwSettings[0], 0x31u | 1u << 13 | 1u << 14 | 1u << 15 | 2u << 18);
        EXPECT_EQ(cfg->dwInputCount, 1u);
        EXPECT_EQ(cfg->iChannelMap[1], 7); // the Slave's channel is not written without it
    }
    {
        ProtocolDlg dialog(cfg.get());
        // The block now holds "Auto Detect" on from the previous OK, so this click turns it off
        // and opens the rate for typing.
        click(dialog.AutoDetect());
        typeBaud(dialog, "fast");
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        EXPECT_EQ(cfg->dwSettings[2], 0u);
        ProtocolDlg again(cfg.get());
        EXPECT_EQ(again.BaudRate()->currentText(), "9600"); // a stored 0 shows 9600
        // The leading blank and the trailing word are ignored; just the number is stored.
        typeBaud(again, " 19200 baud");
        QTest::mouseClick(again.OkButton(), Qt::LeftButton);
        EXPECT_EQ(cfg->dwSettings[2], 19200u);
    }
}

TEST(MBusDialog, DefaultWritesTheMasterLineAtOnceCancelKeepsIt)
{
    auto cfg = FreshBlock();
    setOptionWord(*cfg, 1);
    cfg->dwInputCount = 2;
    cfg->iChannelMap[0] = 4;
    cfg->iChannelMap[1] = 9;
    cfg->dwSettings[0] = 0x55 | 1u << 12 | 1u << 20;
    cfg->dwSettings[1] = 0x01234567;
    cfg->dwSettings[2] = 300;
    const _PLUGINCFG before = *cfg;
    ProtocolDlg dialog(cfg.get());
    EXPECT_TRUE(dialog.Slave()->isChecked());
    EXPECT_TRUE(dialog.MsbFirst()->isChecked());
    EXPECT_EQ(dialog.Parity()->currentText(), "None"); // as stored
    QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.Parity()->currentText(), "Even");
    EXPECT_EQ(cfg->dwInputCount, 1u);
    EXPECT_TRUE(dialog.Slave()->isChecked()); // the check box keeps its state
    // The Slave's channel follows the reset to one line, not the check box, which still shows a
    // tick.
    EXPECT_FALSE(dialog.SlaveChannel()->isEnabled());
    EXPECT_EQ(dialog.MasterChannel()->currentIndex(), 0);
    EXPECT_EQ(dialog.SlaveChannel()->currentIndex(), 1);
    EXPECT_FALSE(dialog.MsbFirst()->isChecked());
    EXPECT_TRUE(dialog.AutoDetect()->isChecked());
    EXPECT_EQ(colours(dialog), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    // Default changes the input count in the block itself, so Cancel doesn't bring back the 2. The
    // other defaults were only in the dialog's controls: channels 4 and 9, the colours and the
    // rate of 300 remain in the block.
    expected.dwInputCount = 1;
    expected.iDlgResult = 2;
    expectSame(expected, *cfg);
}
