// The settings dialog in the test process (scripted message boxes): what opening shows, the exact
// words OK stores, and that Cancel stores nothing.
#include "plugins/dec_uart/UartDlg.h"
#include "plugins/dec_uart/UartSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/decodehost/FreshBlock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <algorithm>
#include <memory>

namespace {

// Drives CUartDlg over a settings block in memory and compares block and controls with exact
// values. The helper returns a block with the UART defaults and a zero iDlgResult, so a later 1 or
// 2 must come from the dialog. Tests adjust the block first and then construct the dialog, because
// the constructor reads the block and may also write to it. Clicks and setters change the
// controls, and OK, Cancel or Default decides what reaches the block.
std::unique_ptr<_PLUGINCFG> defaultsBlock()
{
    auto cfg = FreshBlock();
    Uart::WriteDefaults(cfg.get());
    cfg->iDlgResult = 0;
    return cfg;
}

// Clicks as the user does: on the shown dialog, at the control's centre.
void click(QWidget *w)
{
    if (!w->window()->isVisible())
        w->window()->show();
    // Near the left edge: a check box takes clicks on its box and text only.
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(std::min(6, w->width() / 2), w->height() / 2));
}

} // namespace

TEST(UartDialog, BlockFromDefaultsTakesTheFreshPath)
{
    auto cfg = defaultsBlock();
    // 9 is a marker: the 1 checked at the end of this test can then come only from the
    // constructor, which overwrites channel 1 while Rx is off.
    cfg->iChannelMap[1] = 9;
    CUartDlg dialog(cfg.get());
    EXPECT_EQ(dialog.windowTitle(), "UART Settings");
    EXPECT_EQ(dialog.Pattern1Edit()->text(), "0A");
    EXPECT_EQ(dialog.Pattern2Edit()->text(), "0A");
    EXPECT_EQ(dialog.PatternColour()->currentIndex(), 2);
    EXPECT_EQ(dialog.TxColour()->currentIndex(), 3);
    EXPECT_EQ(dialog.RxColour()->currentIndex(), 5);
    EXPECT_FALSE(dialog.AutoDetect()->isChecked());
    EXPECT_FALSE(dialog.Rx()->isChecked());
    EXPECT_EQ(dialog.BaudRate()->currentText(), "9600");
    EXPECT_EQ(dialog.DataBits()->currentText(), "8");
    EXPECT_EQ(dialog.StopBits()->count(), 8);
    EXPECT_EQ(dialog.StopBits()->itemText(1), "1.5");
    EXPECT_EQ(dialog.StopBits()->itemText(2), "2");
    EXPECT_EQ(dialog.BitRange()->text(), "0-7");
    EXPECT_TRUE(dialog.IdleWrap()->isChecked());
    EXPECT_FALSE(dialog.RxSpin()->isEnabled());
    EXPECT_EQ(dialog.TxLabel()->text(), " CH 0");
    // With Rx off the dialog sets channel 1 to 1 at once, as it always has.
    EXPECT_EQ(cfg->iChannelMap[1], 1);
    EXPECT_EQ(dialog.RxSpin()->value(), 1);
}

TEST(UartDialog, AutoDetectDisablesTheFormat)
{
    auto cfg = defaultsBlock();
    CUartDlg dialog(cfg.get());
    EXPECT_TRUE(dialog.BaudRate()->isEnabled());
    click(dialog.AutoDetect());
    EXPECT_FALSE(dialog.BaudRate()->isEnabled());
    EXPECT_FALSE(dialog.Parity()->isEnabled());
    EXPECT_EQ(dialog.BitRange()->text(), "");
    // The second click turns detection off, so the bit range is filled in again. The list starts
    // at 4 data bits, so index 5 means 9 and the range reads 0-8.
    click(dialog.AutoDetect());
    dialog.DataBits()->setCurrentIndex(5);
    EXPECT_EQ(dialog.BitRange()->text(), "0-8");
}

TEST(UartDialog, OkStoresEveryFieldAndReopensTheSame)
{
    auto cfg = defaultsBlock();
    CUartDlg dialog(cfg.get());
    click(dialog.Rx());
    // Index 1 decodes the Rx line, which OK stores by swapping the channels: Rx's 5 goes to
    // iChannelMap[0] and Tx's 3 to iChannelMap[1].
    dialog.Decode()->setCurrentIndex(1);
    dialog.TxSpin()->setValue(3);
    dialog.RxSpin()->setValue(5);
    dialog.BaudRate()->setCurrentText("115200");
    dialog.Polarity()->setCurrentIndex(1);
    dialog.DataBits()->setCurrentIndex(5); // 9
    dialog.Parity()->setCurrentIndex(2);   // Even
    dialog.StopBits()->setCurrentIndex(2); // 2
    click(dialog.MsbFirst());
    click(dialog.InvertBits());
    click(dialog.ShowSP());
    click(dialog.ShowScale());
    click(dialog.AsciiOnly());
    dialog.ReportSize()->setCurrentIndex(1);
    click(dialog.LineWrap());
    click(dialog.Pattern2());
    dialog.Pattern1Edit()->setText("0D");
    dialog.Pattern2Edit()->setText("0a");
    dialog.From()->setCurrentIndex(2);
    dialog.To()->setCurrentIndex(3);
    dialog.TxColour()->setCurrentIndex(7);
    dialog.RxColour()->setCurrentIndex(8);
    dialog.PatternColour()->setCurrentIndex(9);
    // Detection disables the format controls, yet OK still stores their values; it also leaves
    // 0x20 out of the flags expected below.
    click(dialog.AutoDetect());
    click(dialog.OkButton());

    EXPECT_EQ(cfg->iDlgResult, 1);
    EXPECT_EQ(cfg->iChannelMap[0], 5);
    EXPECT_EQ(cfg->iChannelMap[1], 3);
    EXPECT_EQ(cfg->dwInputCount, 2u);
    EXPECT_EQ(cfg->dwSettings[0], 115200u | 1u << 30);
    // To index 3 and From index 2 share one byte, 3 * 16 + 2 = 0x32, at bit 8. Data bits are
    // stored less 4, so 9 becomes 5 << 19; even parity is 2 << 16 and two stop bits are 2 << 5.
    EXPECT_EQ(cfg->dwSettings[1], (3u * 16 + 2) << 8 | 5u << 19 | 2u << 16 | 2u << 5 | 0x2000000u | 1u << 31 | 1u << 29);
    EXPECT_EQ(cfg->dwSettings[2], 0x0Du | 0x0Au << 8 | 0x10000u | 0x20000000u | 1u << 28 | 1u << 31 | 1u << 30);
    // Each palette index takes four bits: Tx 7, Rx 8 and pattern 9 give 0x987 below the 0x1000000
    // bit.
    EXPECT_EQ(cfg->dwSettings[3], 0x1000000u + 7 + (8u << 4) + (9u << 8));
    EXPECT_EQ(cfg->wDecoderFlags, 0x02 | 0x08 | 0x10 | 0x40 | 0x80);

    // Reopening must undo the channel swap, so Tx reads 3 although it sits in iChannelMap[1]. The
    // pattern typed as 0a comes back as 0A.
    CUartDlg again(cfg.get());
    EXPECT_EQ(again.TxSpin()->value(), 3);
    EXPECT_EQ(again.RxSpin()->value(), 5);
    EXPECT_EQ(again.Decode()->currentIndex(), 1);
    EXPECT_EQ(again.Pattern1Edit()->text(), "0D");
    EXPECT_EQ(again.Pattern2Edit()->text(), "0A");
    EXPECT_EQ(again.TxColour()->currentIndex(), 7);
    EXPECT_TRUE(again.Pattern2()->isChecked());
    EXPECT_EQ(again.BaudRate()->currentText(), "115200");
}

TEST(UartDialog, CancelStoresNothing)
{
    auto cfg = defaultsBlock();
    cfg->wDecoderFlags |= Uart::kFlagRx; // with Rx on, opening writes nothing either
    cfg->iChannelMap[1] = 6;
    // The copy is taken before the constructor runs, so the comparison also catches a write made
    // on opening.
    _PLUGINCFG before;
    std::memcpy(&before, cfg.get(), sizeof before);
    CUartDlg dialog(cfg.get());
    dialog.TxSpin()->setValue(9);
    click(dialog.MsbFirst());
    dialog.BaudRate()->setCurrentText("300");
    click(dialog.CancelButton());
    EXPECT_EQ(cfg->iDlgResult, 2);
    before.iDlgResult = 2;
    EXPECT_EQ(std::memcmp(&before, cfg.get(), sizeof before), 0);
}

// Rx is on at opening, so channel 1 keeps its 7 through the constructor; switching Rx off
// afterwards makes OK store one input and leave that channel alone.
TEST(UartDialog, RxOffStoresOneChannelAndLeavesChannelOne)
{
    auto cfg = defaultsBlock();
    cfg->wDecoderFlags |= Uart::kFlagRx;
    cfg->iChannelMap[1] = 7;
    CUartDlg dialog(cfg.get());
    click(dialog.Rx());
    EXPECT_FALSE(dialog.Decode()->isEnabled());
    click(dialog.OkButton());
    EXPECT_EQ(cfg->dwInputCount, 1u);
    EXPECT_EQ(cfg->iChannelMap[1], 7);
    EXPECT_EQ(cfg->wDecoderFlags & Uart::kFlagRx, 0);
    EXPECT_EQ(cfg->dwSettings[2] & Uart::kWord2DecodeRx, 0u);
}

TEST(UartDialog, TypedBitRatesAreStoredAsTyped)
{
    auto cfg = defaultsBlock();
    {
        CUartDlg dialog(cfg.get());
        dialog.BaudRate()->setCurrentText("250000");
        click(dialog.OkButton());
    }
    EXPECT_EQ(cfg->dwSettings[0] & Uart::kWord0RateMask, 250000u);
    {
        CUartDlg dialog(cfg.get());
        EXPECT_EQ(dialog.BaudRate()->currentText(), "250000");
        // A typed rate is shown without joining the list, hence -1 from findText.
        EXPECT_EQ(dialog.BaudRate()->findText("250000"), -1);
        dialog.BaudRate()->setCurrentText("fast");
        click(dialog.OkButton());
    }
    EXPECT_EQ(cfg->dwSettings[0] & Uart::kWord0RateMask, 0u);
}

// Default acts partly at once: the channels become 0 and 1 and iDlgResult becomes 1 while the
// dialog stays open. Its values differ from those of a fresh block, with detection on and pattern
// 2 at 00 instead of 0A.
TEST(UartDialog, DefaultButtonWritesChannelsAndStaysOpen)
{
    auto cfg = defaultsBlock();
    cfg->wDecoderFlags |= Uart::kFlagRx | Uart::kFlagMsbFirst;
    cfg->iChannelMap[0] = 4;
    cfg->iChannelMap[1] = 6;
    CUartDlg dialog(cfg.get());
    dialog.show();
    click(dialog.DefaultButton());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(cfg->iChannelMap[0], 0);
    EXPECT_EQ(cfg->iChannelMap[1], 1);
    EXPECT_EQ(cfg->iDlgResult, 1);
    EXPECT_TRUE(dialog.AutoDetect()->isChecked());
    EXPECT_FALSE(dialog.MsbFirst()->isChecked());
    EXPECT_FALSE(dialog.Rx()->isChecked());
    EXPECT_EQ(dialog.Pattern1Edit()->text(), "0A");
    EXPECT_EQ(dialog.Pattern2Edit()->text(), "00");
    EXPECT_EQ(dialog.TxSpin()->value(), 0);
    EXPECT_EQ(cfg->wDecoderFlags, 0x20 | Uart::kFlagRx | Uart::kFlagMsbFirst); // flags wait for OK
    dialog.close();
}

TEST(UartDialog, BlockOfAnotherSizeIsRefused)
{
    // Must exist before the dialog, because the constructor itself raises the message box.
    ScriptedModalDialogs boxes;
    auto cfg = defaultsBlock();
    cfg->dwSize = 1000;
    _PLUGINCFG before;
    std::memcpy(&before, cfg.get(), sizeof before);
    CUartDlg dialog(cfg.get());
    EXPECT_TRUE(dialog.Refused());
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, "Plugin Version Incompatible!");
    // Unlike Cancel, a refusal leaves even iDlgResult as it was.
    EXPECT_EQ(std::memcmp(&before, cfg.get(), sizeof before), 0);
}
