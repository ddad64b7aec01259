// The LPT settings dialog in the test process, driven with QTest: a block never set up opens
// with the Default choices, OK writes exactly the settings (the optional signals packed), Cancel
// only the result word.
#include "plugins/dec_lpt/LptDlg.h"
#include "plugins/dec_lpt/LptSettings.h"

#include "testing/decodehost/FreshBlock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

extern "C" int32_t DefaultSettings(_PLUGINCFG *cfg);

namespace {

// Compares the named fields first so that a failure says which one differs. The memcmp then covers
// the whole struct, channel map and padding included, so `expected` has to start as a copy of the
// block under test rather than be filled in from scratch.
void expectSameBlock(const _PLUGINCFG &actual, const _PLUGINCFG &expected)
{
    EXPECT_EQ(actual.dwSettings[0], expected.dwSettings[0]);
    EXPECT_EQ(actual.dwSettings[1], expected.dwSettings[1]);
    EXPECT_EQ(actual.wDecoderFlags, expected.wDecoderFlags);
    EXPECT_EQ(actual.dwInputCount, expected.dwInputCount);
    EXPECT_EQ(actual.iDlgResult, expected.iDlgResult);
    EXPECT_EQ(std::memcmp(&actual, &expected, sizeof actual), 0);
}

} // namespace

TEST(LptDialog, AFreshBlockOpensWithTheDefaultsAndOkStoresThem)
{
    auto cfg = FreshBlock();
    cfg->dwMaxCh = 32;
    // The upper half, 0xABCD, is a marker that OK has to leave alone. The low half is filled with
    // ones so that the default colours stored there later show up as a change.
    cfg->dwSettings[1] = 0xABCDFFFF;
    _PLUGINCFG expected = *cfg;
    cJxDlgLPT dialog(cfg.get());
    // Opening the dialog on a block never set up may show defaults, but must not write them into
    // the block.
    expectSameBlock(*cfg, expected);
    EXPECT_EQ(dialog.Spin(cJxDlgLPT::kData0Row)->value(), 0);
    // Data0 is the first of eight consecutive channels, so with 32 channels the highest start is
    // 24, which puts Data7 on channel 31.
    EXPECT_EQ(dialog.Spin(cJxDlgLPT::kData0Row)->maximum(), 24);
    EXPECT_EQ(dialog.Spin(cJxDlgLPT::kAddressStrobeRow)->value(), 11);
    EXPECT_EQ(dialog.DataRange()->text(), "Data[7:0] => [CH 7:CH 0]");
    // The dialog is not shown yet, so plain isVisible() would be false for every child.
    // isVisibleTo() tells whether the switch would appear once the dialog is shown.
    EXPECT_FALSE(dialog.Switch(cJxDlgLPT::kInitRow)->isVisibleTo(&dialog));
    dialog.show();
    const QString dir = qEnvironmentVariable("JX_GRAB_DIR", QDir::tempPath());
    EXPECT_TRUE(dialog.grab().save(QDir(dir).filePath("lpt_dialog.png")));
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    for (int n = 0; n < 12; ++n)
        expected.iChannelMap[n] = n;
    // Neither optional signal is switched on, so only the twelve fixed inputs count.
    expected.dwInputCount = 12;
    expected.dwSettings[0] = 0;
    // Only the low 16 bits are replaced, by the default colour indexes 0, 1, 2 and 3, one per
    // nibble from the lowest. 0xABCDFFFF becomes 0xABCD3210.
    expected.dwSettings[1] = 0xABCD3210;
    expected.wDecoderFlags = Lpt::kStored;
    expected.iDlgResult = 1;
    expectSameBlock(*cfg, expected);
}

TEST(LptDialog, OkPacksTheOptionalSignals)
{
    auto cfg = FreshBlock();
    cfg->dwMaxCh = 32;
    DefaultSettings(cfg.get());
    cJxDlgLPT dialog(cfg.get());
    dialog.show();
    dialog.Spin(cJxDlgLPT::kData0Row)->setValue(3);
    EXPECT_EQ(dialog.DataRange()->text(), "Data[7:0] => [CH 10:CH 3]");
    dialog.Spin(cJxDlgLPT::kWriteRow)->setValue(11);
    dialog.Spin(cJxDlgLPT::kWaitRow)->setValue(12);
    dialog.Spin(cJxDlgLPT::kDataStrobeRow)->setValue(13);
    dialog.Spin(cJxDlgLPT::kAddressStrobeRow)->setValue(14);
    dialog.Switch(cJxDlgLPT::kIntrRow)->setChecked(true);
    dialog.Spin(cJxDlgLPT::kIntrRow)->setValue(25);
    dialog.AddressTableReport()->setChecked(true);
    dialog.From()->setCurrentIndex(2);
    dialog.To()->setCurrentIndex(4);
    dialog.Colours()->SetIndex(3, 12);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    for (int n = 0; n < 8; ++n)
        EXPECT_EQ(cfg->iChannelMap[n], 3 + n);
    EXPECT_EQ(cfg->iChannelMap[8], 11);
    EXPECT_EQ(cfg->iChannelMap[11], 14);
    EXPECT_EQ(cfg->iChannelMap[12], 25); // /nIntr alone: the first packed word
    EXPECT_EQ(cfg->dwInputCount, 13u);
    // From index 2 is in bits 0-3, To index 4 in bits 4-7, the /nIntr switch is bit 9 and the
    // address report bit 12, which makes 0x1242.
    EXPECT_EQ(cfg->dwSettings[0], 2u | 4u << 4 | 1u << 9 | 1u << 12);
    // Colour 3 was set to 12, so the top nibble is C while the other three keep their defaults.
    EXPECT_EQ(cfg->dwSettings[1] & 0xFFFFu, 0xC210u);
    EXPECT_EQ(cfg->iDlgResult, 1);

    // A second dialog on the same block checks the way back. With only one packed word in use, it
    // must be read as /nIntr and not as /nInit.
    cJxDlgLPT again(cfg.get());
    EXPECT_EQ(again.Spin(cJxDlgLPT::kData0Row)->value(), 3);
    EXPECT_TRUE(again.Switch(cJxDlgLPT::kIntrRow)->isChecked());
    EXPECT_FALSE(again.Switch(cJxDlgLPT::kInitRow)->isChecked());
    EXPECT_EQ(again.Spin(cJxDlgLPT::kIntrRow)->value(), 25);
    EXPECT_TRUE(again.AddressTableReport()->isChecked());
}

TEST(LptDialog, DefaultThenCancelWritesOnlyTheResultWord)
{
    auto cfg = FreshBlock();
    cfg->dwMaxCh = 32;
    DefaultSettings(cfg.get());
    // Channel 20 differs from the default 8, so the effect of the Default button on the spin box
    // can be seen.
    cfg->iChannelMap[8] = 20;
    _PLUGINCFG expected = *cfg;
    cJxDlgLPT dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(dialog.Spin(cJxDlgLPT::kWriteRow)->value(), 20);
    QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.Spin(cJxDlgLPT::kWriteRow)->value(), 8);
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    // Cancel reports 2 where OK reports 1. The rest of the block, including channel 20, must be as
    // it was before the dialog opened.
    expected.iDlgResult = 2;
    expectSameBlock(*cfg, expected);
}
