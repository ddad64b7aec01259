// The serialized IRQ settings dialog in the test process, driven with QTest: a block never set up
// opens with the Default choices, OK writes exactly the settings, Cancel only the result word 2.
#include "plugins/dec_serirq/SerirqDlg.h"
#include "plugins/dec_serirq/SerirqSettings.h"

#include "testing/decodehost/FreshBlock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

extern "C" int32_t DefaultSettings(_PLUGINCFG *cfg);

namespace {

// The single fields come first so that a failure names the one that differs; memcmp then covers
// the rest of the block.
void expectSameBlock(const _PLUGINCFG &actual, const _PLUGINCFG &expected)
{
    EXPECT_EQ(actual.dwSettings[0], expected.dwSettings[0]);
    EXPECT_EQ(actual.dwSettings[1], expected.dwSettings[1]);
    EXPECT_EQ(actual.wDecoderFlags, expected.wDecoderFlags);
    EXPECT_EQ(actual.iDlgResult, expected.iDlgResult);
    EXPECT_EQ(std::memcmp(&actual, &expected, sizeof actual), 0);
}

} // namespace

TEST(SerirqDialog, AFreshBlockOpensWithTheDefaultsAndOkStoresThem)
{
    auto cfg = FreshBlock();
    // Leftover bits that must neither reach the dialog nor survive OK, which rewrites the word as
    // 0x3210.
    cfg->dwSettings[1] = 0xFFFF;
    _PLUGINCFG expected = *cfg;
    CJxSerIRQDlg dialog(cfg.get());
    // Building the dialog fills widgets only, so the block has to be unchanged here.
    expectSameBlock(*cfg, expected);
    EXPECT_TRUE(dialog.Normal()->isChecked());
    EXPECT_TRUE(dialog.ShowRepeat()->isEnabled());
    EXPECT_FALSE(dialog.ShowRepeat()->isChecked());
    EXPECT_FALSE(dialog.HighActive()->isChecked());
    EXPECT_EQ(dialog.ChannelSpin(1)->value(), 1);
    dialog.show();
    // JX_GRAB_DIR chooses where the screenshot goes; without it the temporary folder is used.
    const QString dir = qEnvironmentVariable("JX_GRAB_DIR", QDir::tempPath());
    EXPECT_TRUE(dialog.grab().save(QDir(dir).filePath("serirq_dialog.png")));
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    expected.iChannelMap[0] = 0;
    expected.iChannelMap[1] = 1;
    expected.dwSettings[0] = 0;
    expected.dwSettings[1] = 0x3210;
    expected.wDecoderFlags = Serirq::kStored;
    expected.iDlgResult = 1;
    expectSameBlock(*cfg, expected);
}

TEST(SerirqDialog, EveryControlGoesToItsBits)
{
    auto cfg = FreshBlock();
    DefaultSettings(cfg.get());
    cfg->dwMaxCh = 16;
    CJxSerIRQDlg dialog(cfg.get());
    dialog.show();
    dialog.ChannelSpin(0)->setValue(4);
    dialog.ChannelSpin(1)->setValue(7);
    dialog.HighActive()->click();
    dialog.ShowRepeat()->click();
    dialog.From()->setCurrentIndex(1);
    dialog.To()->setCurrentIndex(5);
    // Slot 2 is Assert Frame, bits 8 to 11 of word 1, which turns 0x3210 into 0x3910.
    dialog.Colours()->SetIndex(2, 9);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(cfg->iChannelMap[0], 4);
    EXPECT_EQ(cfg->iChannelMap[1], 7);
    EXPECT_EQ(cfg->dwSettings[0], 1u | 5u << 4 | 1u << 9 | 1u << 10);
    EXPECT_EQ(cfg->dwSettings[1], 0x3910u);

    // Advance: Show Repeat Frame is off limits; the stored block opens as it was stored.
    CJxSerIRQDlg again(cfg.get());
    // The second dialog reads back bit 9, which the first one stored.
    EXPECT_TRUE(again.ShowRepeat()->isChecked());
    again.show();
    // Clicking Advance unchecks Normal, and its toggled signal disables Show Repeat Frame; the
    // check mark itself stays.
    again.Advance()->click();
    EXPECT_FALSE(again.ShowRepeat()->isEnabled());
    QTest::mouseClick(again.OkButton(), Qt::LeftButton);
    // Bits 8, 9 and 10: Advance is added, while Show Repeat Frame and High Active come through the
    // second dialog unchanged.
    EXPECT_EQ(cfg->dwSettings[0] & 0x700u, 0x700u);
}

TEST(SerirqDialog, CancelWritesOnlyTheResultWord)
{
    auto cfg = FreshBlock();
    DefaultSettings(cfg.get());
    _PLUGINCFG expected = *cfg;
    CJxSerIRQDlg dialog(cfg.get());
    dialog.show();
    // Changes made before Cancel, so that a dialog writing them to the block early would fail the
    // comparison.
    dialog.Advance()->click();
    dialog.ChannelSpin(0)->setValue(1);
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    expected.iDlgResult = 2;
    expectSameBlock(*cfg, expected);
}
