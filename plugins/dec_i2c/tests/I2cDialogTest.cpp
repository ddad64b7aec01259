// The settings dialog in the test process (scripted message boxes), and the code rules of the
// decoder that no capture of reasonable size reaches.
#include "plugins/dec_i2c/I2cDlg.h"
#include "plugins/dec_i2c/I2cSettings.h"
#include "plugins/dec_i2c/VoI2C.h"

#include "plugins/framework/dialog/ChannelEdit.h"
#include "plugins/framework/dialog/ColorPicker.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/decodehost/FreshBlock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

// Drives CI2cDlg through its widgets over one settings block, then reads the block back, so both
// directions between controls and packed words are held to exact values. The constructor loads the
// controls from the block and edits stay in the widgets until OK writes them back with iDlgResult
// 1; Cancel writes only iDlgResult 2. kFlagStored decides whether the block's values or the
// defaults are shown, so dialogs expected to show stored values need it set first. The
// I2cRecordCodes tests call the packing and time rules directly, without a dialog.
TEST(I2cDialog, NeverStoredBlockShowsTheDefaults)
{
    auto cfg = FreshBlock();
    // Channel 7 and the zeroed colour word are planted: they would show up below if the dialog
    // read a block that lacks kFlagStored.
    cfg->iChannelMap[0] = 7;
    I2c::Word(cfg.get(), 1) = 0;
    CI2cDlg dialog(cfg.get());
    EXPECT_EQ(dialog.SclSpin()->value(), 0);
    EXPECT_EQ(dialog.SdaSpin()->value(), 1);
    EXPECT_TRUE(dialog.SevenBit()->isChecked());
    EXPECT_TRUE(dialog.IgnoreGlitch()->isChecked());
    EXPECT_EQ(dialog.GlitchSpin()->value(), 2);
    EXPECT_EQ(dialog.Picker(CI2cDlg::kStart)->currentIndex(), 12);
    EXPECT_EQ(dialog.Picker(CI2cDlg::kStop)->currentIndex(), 11);
    EXPECT_FALSE(dialog.Timeout()->isEnabled());
    EXPECT_EQ(dialog.SclLabel()->text(), " CH 0");
}

TEST(I2cDialog, OkWithoutChangesStoresTheGlitchWidthItShows)
{
    auto cfg = FreshBlock();
    I2c::WriteDefaults(cfg.get());
    cfg->wDecoderFlags = I2c::kFlagStored;
    CI2cDlg dialog(cfg.get());
    EXPECT_EQ(dialog.GlitchLabel()->text(), "2");
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(cfg->iDlgResult, 1);
    EXPECT_EQ(I2c::Word(cfg.get(), 2), 1u); // g = 0: still 2 samples
    EXPECT_EQ(I2c::GlitchWidth(cfg.get()), 2);
    EXPECT_EQ(I2c::Word(cfg.get(), 0), 0x80000000u);
    EXPECT_EQ(I2c::Word(cfg.get(), 1), 0x0B8C0645u);
    EXPECT_EQ(cfg->wDecoderFlags, I2c::kFlagStored);

    // A width of 5 is shown as 5 and decodes as 5.
    CI2cDlg again(cfg.get());
    // The width is kept as g = width - 2 in the top four bits of word 2, beside the on bit, so 5
    // is stored as g = 3 and the 2 is added back on reading.
    again.GlitchSpin()->setValue(5);
    QTest::mouseClick(again.OkButton(), Qt::LeftButton);
    EXPECT_EQ(I2c::GlitchWidth(cfg.get()), 5);
    CI2cDlg third(cfg.get());
    EXPECT_EQ(third.GlitchSpin()->value(), 5);
}

TEST(I2cDialog, OkStoresEverySetting)
{
    auto cfg = FreshBlock();
    I2c::WriteDefaults(cfg.get());
    cfg->wDecoderFlags = I2c::kFlagStored;
    CI2cDlg dialog(cfg.get());
    dialog.SclSpin()->setValue(4);
    dialog.SdaSpin()->setValue(9);
    dialog.EightBit()->setChecked(true);
    dialog.ShowNack()->setChecked(true);
    dialog.Unwrap()->setChecked(true);
    dialog.Columns()->setCurrentIndex(1);
    dialog.From()->setCurrentIndex(2);
    dialog.To()->setCurrentIndex(3);
    // click() rather than setChecked(), as a user would do it; the timeout field must follow the
    // box at once, since the next step types into it.
    dialog.ClockStretch()->click();
    EXPECT_TRUE(dialog.Timeout()->isEnabled());
    dialog.Timeout()->setText("12.5");
    dialog.Picker(CI2cDlg::kAddress)->setCurrentIndex(1);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(cfg->iChannelMap[0], 4);
    EXPECT_EQ(cfg->iChannelMap[1], 9);
    // Word 0 packs the From index in bits 0-3, the To index in bits 4-7, show-NACK at 0x100 and
    // the 8-bit choice at 0x40000000, which replaces the 7-bit 0x80000000. Here that makes
    // 0x40000132.
    EXPECT_EQ(I2c::Word(cfg.get(), 0), 2u + 3u * 16 + 0x100 + 0x40000000u);
    // Each colour takes one hex digit and the address colour is the lowest, so picking index 1
    // turns the default ...645 into ...641 and leaves the other digits alone.
    EXPECT_EQ(I2c::Word(cfg.get(), 1), 0x0B8C0641u);
    EXPECT_EQ(I2c::Word(cfg.get(), 2), 0x101u);
    EXPECT_EQ(cfg->wDecoderFlags, 0x01 | 0x02 | 0x08 | 0x10);
    EXPECT_EQ(I2c::Word(cfg.get(), 3), 12u);
    EXPECT_EQ(I2c::Word(cfg.get(), 4), 50u);
    EXPECT_EQ(I2c::Word(cfg.get(), 5), 2u);
    CI2cDlg again(cfg.get());
    // The block holds 12, 50 and 2, yet the text comes back without the padding zero, as it was
    // typed.
    EXPECT_EQ(again.Timeout()->text(), "12.5");
    EXPECT_TRUE(again.EightBit()->isChecked());
}

TEST(I2cDialog, TimeoutTexts)
{
    auto cfg = FreshBlock();
    // The value is integer + fraction / 10^e in microseconds. A zero is appended to the typed
    // decimals and counted in e: "0.15" gives 150 and 3, which is still 0.15. With no decimals the
    // fraction is 0, so e has no weight.
    struct Case { const char *text; uint32_t integer, fraction, e; };
    for (const Case &c : {Case{"12.5", 12, 50, 2}, Case{"1000", 1000, 0, 4}, Case{"2.3", 2, 30, 2}, Case{"0.15", 0, 150, 3}}) {
        CI2cDlg::StoreTimeout(cfg.get(), c.text);
        EXPECT_EQ(I2c::Word(cfg.get(), 3), c.integer) << c.text;
        EXPECT_EQ(I2c::Word(cfg.get(), 4), c.fraction) << c.text;
        EXPECT_EQ(I2c::Word(cfg.get(), 5), c.e) << c.text;
    }
    EXPECT_EQ(CI2cDlg::TimeoutText(FreshBlock().get()), "0.0");
}

TEST(I2cDialog, CancelChangesNothingButTheResultWord)
{
    auto cfg = FreshBlock();
    I2c::WriteDefaults(cfg.get());
    cfg->wDecoderFlags = I2c::kFlagStored;
    const _PLUGINCFG before = *cfg;
    CI2cDlg dialog(cfg.get());
    dialog.SclSpin()->setValue(5);
    dialog.ShowNack()->setChecked(true);
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    EXPECT_EQ(cfg->iDlgResult, 2);
    // Cancel may touch this one word, so it is put back before the whole block is compared; any
    // other changed byte then fails the test.
    cfg->iDlgResult = before.iDlgResult;
    EXPECT_EQ(std::memcmp(&before, cfg.get(), sizeof before), 0);
}

TEST(I2cDialog, LetterInTheTimeoutShowsTheTip)
{
    ScriptedModalDialogs boxes;
    auto cfg = FreshBlock();
    // The stretch flag enables the timeout field, and a disabled field would not take the key
    // presses below.
    cfg->wDecoderFlags = I2c::kFlagStored | I2c::kFlagClockStretch;
    CI2cDlg dialog(cfg.get());
    dialog.Timeout()->setText("1.5");
    QTest::keyClick(dialog.Timeout(), Qt::Key_X);
    EXPECT_EQ(dialog.Timeout()->text(), "1.5");
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, "Numbers only!");
    EXPECT_EQ(boxes.shown()[0].title, "Tips");
    // The field still accepts input after the tip, and the digit lands at the end of the text that
    // the refused letter left unchanged.
    QTest::keyClick(dialog.Timeout(), Qt::Key_5);
    EXPECT_EQ(dialog.Timeout()->text(), "1.55");
}

TEST(I2cDialog, DefaultButtonResetsTheControls)
{
    auto cfg = FreshBlock();
    I2c::WriteDefaults(cfg.get());
    cfg->wDecoderFlags = I2c::kFlagStored | I2c::kFlagClockStretch | I2c::kFlagShowNack;
    cfg->iChannelMap[0] = 3;
    CI2cDlg dialog(cfg.get());
    // Shows that the stored 3 was loaded; otherwise the 0 after the click could come from a dialog
    // that never read the block.
    EXPECT_EQ(dialog.SclSpin()->value(), 3);
    QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.SclSpin()->value(), 0);
    EXPECT_FALSE(dialog.ShowNack()->isChecked());
    EXPECT_FALSE(dialog.ClockStretch()->isChecked());
    EXPECT_FALSE(dialog.Timeout()->isEnabled());
}

TEST(I2cRecordCodes, DataIndexSaturatesBelowTheKindBits)
{
    EXPECT_EQ(VoI2C::DataCode(0x9, 0, 0xA5), 0x900000A5u);
    EXPECT_EQ(VoI2C::DataCode(0xA, 1048575, 0x12), 0xAFFFFF12u);
    // Index 1048575 is 0xFFFFF, the most that fits in bits 8-27. One more, shifted by 8, would
    // reach bit 28 and turn kind 0xA into 0xB, an acknowledge, so the index stays at its limit.
    EXPECT_EQ(VoI2C::DataCode(0xA, 1048576, 0x12), 0xAFFFFF12u);
    // Both fields are out of range: the index saturates while the value keeps only its low eight
    // bits, 0x1FF becoming 0xFF.
    EXPECT_EQ(VoI2C::DataCode(0x9, 0xFFFFFFFF, 0x1FF), 0x9FFFFFFFu);
}

TEST(I2cRecordCodes, TimeoutAndDurationTexts)
{
    _PLUGINCFG cfg;
    std::memset(&cfg, 0, sizeof cfg);
    cfg.u64SampleRate = 100000000;
    I2c::Word(&cfg, 3) = 1;
    I2c::Word(&cfg, 4) = 50;
    I2c::Word(&cfg, 5) = 2;
    // 1 + 50 / 10^2 = 1.5 us, which at 100 samples per microsecond is 150 samples.
    EXPECT_DOUBLE_EQ(I2c::TimeoutSamples(&cfg), 150.0);
    cfg.u64SampleRate = 4000000000ull; // above 1 GS/s
    EXPECT_DOUBLE_EQ(I2c::TimeoutSamples(&cfg), 6000.0);
    EXPECT_EQ(I2c::DurationText(200, 100000000), "2.00 us");
    // 50 samples are 0.5 us; the unit steps down so that the number shown is not below 1.
    EXPECT_EQ(I2c::DurationText(50, 100000000), "500.00 ns");
    EXPECT_EQ(I2c::DurationText(0xFFFFFFFFull, 100000000), "42.95 s");
    EXPECT_EQ(I2c::DurationText(150000, 100000000), "1.50 ms");
}
