// The BT.1120 settings dialog in the test process, driven with QTest: a block whose range word
// the dialog never wrote opens with the defaults and Cancel writes only the result word; "Quick
// Setting" with 16 channels offers Data 0 up to channel 8 and makes Data 1 .. Data 7 follow it;
// OK writes exactly its words, bit 27 marking them.
#include "plugins/dec_bt1120/BT1120Dlg.h"

#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "testing/decodehost/FreshBlock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The whole block is compared byte for byte, so a stray write to a word that no test names still
// fails. The message prints only some of the fields: if those all look right, the difference lies
// in another one.
void expectSame(const _PLUGINCFG &expected, const _PLUGINCFG &got)
{
    EXPECT_EQ(std::memcmp(&expected, &got, sizeof expected), 0)
        << std::hex << "word0 " << got.dwSettings[0] << " word1 " << got.dwSettings[1] << " word2 "
        << got.dwSettings[2] << " flags " << got.wDecoderFlags << std::dec << " inputs " << got.dwInputCount
        << " result " << got.iDlgResult << " slots " << got.iChannelMap[0] << "," << got.iChannelMap[1] << ","
        << got.iChannelMap[8];
}

} // namespace

TEST(Bt1120Dialog, UnmarkedBlockOpensWithDefaultsAndCancelWritesOnlyTheResult)
{
    auto cfg = FreshBlock();
    cfg->dwSettings[0] = 0x00350000; // bit 27 clear: not the dialog's
    cfg->dwSettings[1] = 1;
    cfg->dwSettings[2] = 0x11111111;
    // Slots, stream and colours all differ from the defaults, so a dialog that read the unmarked
    // block would fail the checks below.
    for (int k = 0; k < 9; ++k)
        cfg->iChannelMap[k] = 15 - k;
    const _PLUGINCFG before = *cfg;
    BT1120Dlg dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "BT1120 Settings");
    EXPECT_TRUE(dialog.QuickSetting()->isChecked());
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(dialog.Channel(k)->currentIndex(), k);
    // Data 0 needs seven channels above it: 8 + 7 = 15 is the last of 16.
    EXPECT_EQ(dialog.Channel(1)->count(), 9); // channels 0 .. 8
    EXPECT_FALSE(dialog.Channel(2)->isEnabled());
    EXPECT_EQ(dialog.Stream()->currentIndex(), 0);
    // Grid order is not nibble order. The default word 0x01BC6542, read from its lowest nibble,
    // gives 2, 4, 5, 6, 12, 11, 1, while the grid has 1 before 11.
    const int colours[7] = {2, 4, 5, 6, 12, 1, 11};
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(dialog.Colours()->Index(k), colours[k]) << k;
    const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
    QDir().mkpath(out.path());
    dialog.grab().save(out.filePath("bt1120_settings.png"));
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    expected.iDlgResult = 2;
    expectSame(expected, *cfg);
}

TEST(Bt1120Dialog, QuickSettingWithSixteenChannels)
{
    auto cfg = FreshBlock(); // 16 channels
    // OK has to leave this word as it finds it.
    cfg->dwSettings[5] = 0x99; // not the dialog's
    const _PLUGINCFG before = *cfg;
    BT1120Dlg dialog(cfg.get());
    dialog.show();
    // Channel(0) is the clock, so Data 0 is Channel(1); the highest start puts Data 7 on 15.
    dialog.Channel(1)->setCurrentIndex(8);
    for (int k = 1; k < 8; ++k)
        EXPECT_EQ(dialog.Channel(1 + k)->currentIndex(), 8 + k);
    dialog.Channel(0)->setCurrentIndex(3);
    dialog.Stream()->setCurrentIndex(1);
    dialog.Range()->From()->setCurrentIndex(2);
    dialog.Range()->To()->setCurrentIndex(4);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    expected.dwInputCount = 9;
    expected.iChannelMap[0] = 3;
    for (int k = 0; k < 8; ++k)
        expected.iChannelMap[1 + k] = 8 + k;
    // From sits at bit 16, To at bit 20, Quick Setting is 0x04000000 and the dialog's mark
    // 0x08000000: together 0x0C420000.
    expected.dwSettings[0] = 2 * 65536 + 4 * 1048576 + 0x04000000 + 0x08000000;
    expected.dwSettings[1] = 1;
    expected.dwSettings[2] = 0x01BC6542;
    expected.wDecoderFlags = 1;
    expected.iDlgResult = 1;
    expectSame(expected, *cfg);
}

TEST(Bt1120Dialog, DataZeroPastTheLastEightDisablesQuickSetting)
{
    auto cfg = FreshBlock();
    cfg->dwSettings[0] = 0x08000000; // the dialog's word, Quick Setting clear
    cfg->dwSettings[2] = 0x01BC6542;
    for (int k = 0; k < 9; ++k)
        cfg->iChannelMap[k] = k;
    BT1120Dlg dialog(cfg.get());
    dialog.show();
    EXPECT_FALSE(dialog.QuickSetting()->isChecked());
    EXPECT_EQ(dialog.Channel(1)->count(), 16);
    EXPECT_TRUE(dialog.Channel(5)->isEnabled());
    // From 9, Data 7 would need channel 16, one past the end, so Quick Setting cannot be offered.
    dialog.Channel(1)->setCurrentIndex(9);
    EXPECT_FALSE(dialog.QuickSetting()->isEnabled());
    dialog.Channel(1)->setCurrentIndex(8);
    EXPECT_TRUE(dialog.QuickSetting()->isEnabled());
    dialog.Channel(7)->setCurrentIndex(14);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(cfg->iChannelMap[1], 8);
    EXPECT_EQ(cfg->iChannelMap[7], 14);
    // Enabling the Quick Setting box again must not tick it, or 0x04000000 would appear here.
    EXPECT_EQ(cfg->dwSettings[0], 0x08000000u);
}
