// The X-Y settings dialog over a host block: the channel texts by mode and bit count, the
// clamping of the bit count, OK's words and Cancel's.
#include "plugins/dec_xy/XyDlg.h"

#include "plugins/framework/dialog/ColorPicker.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

std::unique_ptr<_PLUGINCFG> block(uint32_t channels)
{
    auto cfg = std::make_unique<_PLUGINCFG>();
    // Zeroing the whole block gives every byte a known value, which the memcmp checks below rely
    // on.
    std::memset(cfg.get(), 0, sizeof *cfg);
    cfg->dwSize = kPluginCfgSize;
    cfg->dwMaxCh = channels;
    cfg->dwSettings[0] = 8;
    return cfg;
}

} // namespace

TEST(XyDialog, TextsFollowModeAndBits)
{
    auto cfg = block(16);
    // 16 channels allow at most 8 bits per axis, and the stored 8 is already that maximum, so
    // stepUp below has nowhere to go.
    XyDlg dialog(cfg.get());
    EXPECT_EQ(dialog.XText()->text(), "X: CH7 ~ CH0(LSB)");
    EXPECT_EQ(dialog.YText()->text(), "Y: CH15 ~ CH8(LSB)");
    dialog.Mode()->setCurrentIndex(1);
    EXPECT_EQ(dialog.XText()->text(), "I: CH7 ~ CH0(LSB)");
    EXPECT_EQ(dialog.YText()->text(), "Q: CH15 ~ CH8(LSB)");
    dialog.BitsBox()->stepUp();
    EXPECT_EQ(dialog.BitsBox()->value(), 8) << "16 channels: the spin stops at 8";
    // Typing 3 and leaving the edit gives 4.
    QLineEdit *edit = dialog.BitsBox()->findChild<QLineEdit *>();
    ASSERT_NE(edit, nullptr);
    // Selecting the old text first makes the key replace the 8 instead of adding a digit to it.
    edit->selectAll();
    QTest::keyClicks(edit, "3");
    // Stands in for leaving the edit: the 3 is below the range 4 to 8 and moves to its nearest
    // end.
    dialog.BitsBox()->interpretText();
    EXPECT_EQ(dialog.BitsBox()->value(), 4);
    QImage shot = dialog.grab().toImage();
    shot.save(QDir::temp().filePath("xy_dialog.png"));
}

TEST(XyDialog, StoredCountOutsideTheRangeOpensAsEight)
{
    auto cfg = block(64);
    // 64 channels allow up to 32, so 40 is out of range and must open as the default, not as 32.
    cfg->dwSettings[0] = 40;
    XyDlg dialog(cfg.get());
    EXPECT_EQ(dialog.BitsBox()->value(), 8);
}

TEST(XyDialog, OkAndCancelWords)
{
    // 32 channels raise the limit to 16, so the 12 set below is not clamped.
    auto cfg = block(32);
    cfg->wDecoderFlags = 0x10;
    XyDlg dialog(cfg.get());
    dialog.Mode()->setCurrentIndex(1);
    dialog.BitsBox()->setValue(12);
    dialog.Alpha()->setCurrentIndex(3); // "70%"
    dialog.Colour()->setCurrentIndex(5);
    _PLUGINCFG expected = *cfg;
    dialog.OkButton()->click();
    expected.iDlgResult = 1;
    // Only the mode bit is added; the 0x10 that was there stays.
    expected.wDecoderFlags = 0x11;
    expected.dwSettings[0] = 12;
    // Alpha row 3 in the upper four bits, colour 5 in the lower four.
    expected.dwSettings[1] = 0x35;
    EXPECT_EQ(std::memcmp(cfg.get(), &expected, sizeof expected), 0);

    // A second dialog on the same block proves that the stored words read back as the same
    // settings.
    XyDlg again(cfg.get());
    EXPECT_EQ(again.Mode()->currentIndex(), 1);
    EXPECT_EQ(again.BitsBox()->value(), 12);
    again.BitsBox()->setValue(5);
    // Copied after the spin was changed to 5, yet word 0 still holds 12, and Cancel must leave it
    // so.
    _PLUGINCFG before = *cfg;
    again.CancelButton()->click();
    before.iDlgResult = 2;
    EXPECT_EQ(std::memcmp(cfg.get(), &before, sizeof before), 0);
}
