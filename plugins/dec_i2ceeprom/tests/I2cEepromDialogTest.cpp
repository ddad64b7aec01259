// The EEPROM settings dialog over a host block, driven with QTest: the form and 24LCS rules, what
// OK writes (the whole block compared), Cancel and closing, "Default" and a block of another size.
#include "plugins/dec_i2ceeprom/I2CEEPROMDlg.h"
#include "plugins/dec_i2ceeprom/I2cEepromSettings.h"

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

namespace {

// Each test starts from a settings block for 16 channels, opens the dialog on it and works the
// controls by click or setter. Edits stay in the controls until OK stores them, and iDlgResult
// then tells how the dialog ended: 1 for OK, 2 for Cancel or closing. Tests of what is stored copy
// the block first, put the expected changes into the copy and compare both byte for byte, so a
// stray write to another field fails too.
std::unique_ptr<_PLUGINCFG> block()
{
    auto cfg = FreshBlock();
    cfg->dwMaxCh = 16;
    return cfg;
}

// A click on the button's indicator: a row-wide button takes clicks only on its indicator and text.
void click(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

} // namespace

// A block no dialog wrote shows the control-code form with width "8", and Cancel leaves it as it
// was but for the result word.
TEST(I2cEepromDialog, UnwrittenBlockShowsDefaultsAndCancelWritesOnlyTheResult)
{
    auto cfg = block();
    const _PLUGINCFG before = *cfg;
    I2CEEPROMDlg dialog(cfg.get());
    EXPECT_TRUE(dialog.ControlCode()->isChecked());
    EXPECT_EQ(dialog.AddressWidth()->currentText(), "8");
    EXPECT_EQ(dialog.ChannelSpin(I2CEEPROMDlg::kScl)->value(), 0);
    EXPECT_EQ(dialog.ChannelSpin(I2CEEPROMDlg::kSda)->value(), 1);
    EXPECT_EQ(dialog.ChannelLabel(I2CEEPROMDlg::kSda)->text(), " CH 1");
    EXPECT_EQ(dialog.Colour(0)->currentIndex(), 6);  // Start of 0x98543216
    EXPECT_EQ(dialog.Colour(12)->currentIndex(), 6); // Stop of 0x0016DCAB
    // The glitch setting is bits 20-23 of settings word 2; the default 0x0016DCAB holds 1 there,
    // so the box starts ticked.
    EXPECT_TRUE(dialog.IgnoreGlitch()->isChecked());
    EXPECT_TRUE(dialog.Lcs()->isEnabled());
    EXPECT_FALSE(dialog.Hidden8Bit()->isVisible());
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    expected.iDlgResult = 2;
    EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0);
}

// Closing the window counts as Cancel: the 7-bit choice made before it exists only in the controls
// and is dropped.
TEST(I2cEepromDialog, CloseWritesOnlyTheResult)
{
    auto cfg = block();
    I2cEeprom::WriteDefaults(cfg.get());
    const _PLUGINCFG before = *cfg;
    I2CEEPROMDlg dialog(cfg.get());
    dialog.show();
    click(dialog.Address7());
    dialog.close();
    _PLUGINCFG expected = before;
    expected.iDlgResult = 2;
    EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0);
}

// The 24LCS mode goes with the control-code form alone. Ticking it locks the word-address width;
// switching to 7-bit unticks and disables it, which frees the width again. Going back to the
// control-code form makes the box usable once more.
TEST(I2cEepromDialog, LcsBoxAndTheAddressForms)
{
    auto cfg = block();
    I2CEEPROMDlg dialog(cfg.get());
    dialog.show();
    click(dialog.Lcs());
    EXPECT_TRUE(dialog.Lcs()->isChecked());
    EXPECT_FALSE(dialog.AddressWidth()->isEnabled());
    click(dialog.Address7());
    EXPECT_FALSE(dialog.Lcs()->isChecked());
    EXPECT_FALSE(dialog.Lcs()->isEnabled());
    EXPECT_TRUE(dialog.AddressWidth()->isEnabled());
    click(dialog.ControlCode());
    EXPECT_TRUE(dialog.Lcs()->isEnabled());
    click(dialog.Address8());
    EXPECT_FALSE(dialog.Lcs()->isEnabled());
}

// The option word adds up from width index 7 (the entry "16"), 0x100 for written, 0x800 for the
// 7-bit form and 0x1000 for channels chosen. It is stored whole, so no control-code bit 0x400 may
// remain.
TEST(I2cEepromDialog, OkAfterSevenBitAndSixteenStores0x1907)
{
    auto cfg = block();
    I2cEeprom::WriteDefaults(cfg.get());
    cfg->dwSettings[5] = 0xABCD; // words the dialog does not own stay
    const _PLUGINCFG before = *cfg;
    I2CEEPROMDlg dialog(cfg.get());
    dialog.show();
    click(dialog.Address7());
    dialog.AddressWidth()->setCurrentIndex(dialog.AddressWidth()->findText("16"));
    dialog.ChannelSpin(I2CEEPROMDlg::kScl)->setValue(3);
    dialog.ChannelSpin(I2CEEPROMDlg::kSda)->setValue(15);
    // Colours 1 to 13 all differ, so a value stored in the wrong nibble shows. Kinds 0-7 fill word
    // 1 from the low nibble up, giving 0x87654321; kinds 8-12 give 0xDCBA9 in word 2, where the
    // unticked glitch box leaves bits 20-23 zero.
    for (int k = 0; k < I2cEeprom::kColourCount; ++k)
        dialog.Colour(k)->setCurrentIndex(k + 1);
    click(dialog.IgnoreGlitch()); // off
    dialog.From()->setCurrentIndex(2);
    dialog.To()->setCurrentIndex(6);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    expected.iChannelMap[0] = 3;
    expected.iChannelMap[1] = 15;
    expected.wDecoderFlags = 0x1907;
    expected.dwSettings[0] = 0x62;
    expected.dwSettings[1] = 0x87654321;
    expected.dwSettings[2] = 0x000DCBA9;
    expected.iDlgResult = 1;
    EXPECT_EQ(cfg->wDecoderFlags, 0x1907);
    EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0);
}

// dwMaxCh is a count, so the highest channel on offer is one less: with 2 channels the boxes run
// from 0 to 1.
TEST(I2cEepromDialog, ChannelsStopAtTheCapturesLast)
{
    auto cfg = block();
    cfg->dwMaxCh = 2;
    I2CEEPROMDlg dialog(cfg.get());
    EXPECT_EQ(dialog.ChannelSpin(I2CEEPROMDlg::kScl)->minimum(), 0);
    EXPECT_EQ(dialog.ChannelSpin(I2CEEPROMDlg::kSda)->maximum(), 1);
}

TEST(I2cEepromDialog, DefaultButtonFillsTheControlsOnly)
{
    auto cfg = block();
    cfg->wDecoderFlags = 0x1100 | 0x2000 | 0x10 | 5;
    cfg->iChannelMap[0] = 7;
    cfg->iChannelMap[1] = 8;
    cfg->dwSettings[1] = 0x11111111;
    cfg->dwSettings[2] = 0x00011111;
    cfg->dwSettings[0] = 0x31;
    const _PLUGINCFG before = *cfg;
    I2CEEPROMDlg dialog(cfg.get());
    EXPECT_TRUE(dialog.Address8()->isChecked());
    EXPECT_FALSE(dialog.Lcs()->isEnabled());
    EXPECT_EQ(dialog.AddressWidth()->currentIndex(), 5);
    EXPECT_EQ(dialog.From()->currentIndex(), 1);
    EXPECT_EQ(dialog.To()->currentIndex(), 3);
    EXPECT_FALSE(dialog.IgnoreGlitch()->isChecked());
    QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
    EXPECT_EQ(std::memcmp(&before, cfg.get(), sizeof before), 0);
    EXPECT_TRUE(dialog.ControlCode()->isChecked());
    EXPECT_EQ(dialog.AddressWidth()->currentIndex(), 2);
    EXPECT_TRUE(dialog.IgnoreGlitch()->isChecked());
    EXPECT_EQ(dialog.ChannelSpin(I2CEEPROMDlg::kScl)->value(), 0);
    EXPECT_EQ(dialog.ChannelSpin(I2CEEPROMDlg::kSda)->value(), 1);
    const int colours[I2cEeprom::kColourCount] = {6, 1, 2, 3, 4, 5, 8, 9, 11, 10, 12, 13, 6};
    for (int k = 0; k < I2cEeprom::kColourCount; ++k)
        EXPECT_EQ(dialog.Colour(k)->currentIndex(), colours[k]) << k;
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    // 0x1502 is width index 2, written, control-code form and channels chosen. The old word's
    // 8-bit and 24LCS bits are gone, and the range is back to 0.
    EXPECT_EQ(cfg->wDecoderFlags, 0x1502);
    EXPECT_EQ(cfg->dwSettings[1], 0x98543216u);
    EXPECT_EQ(cfg->dwSettings[2], 0x0016DCABu);
    EXPECT_EQ(cfg->dwSettings[0], 0u);
}

TEST(I2cEepromDialog, BlockOfAnotherSizeIsRefused)
{
    auto cfg = block();
    cfg->dwSize = 1000;
    // 7 is neither the OK result nor the Cancel result, so a write to the result word would show
    // in the comparison.
    cfg->iDlgResult = 7;
    const _PLUGINCFG before = *cfg;
    // This must exist before the dialog, because the refusal message already appears while the
    // dialog is being constructed.
    ScriptedModalDialogs boxes;
    I2CEEPROMDlg dialog(cfg.get());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "Plugin Version Incompatible!");
    EXPECT_TRUE(dialog.Refused());
    EXPECT_EQ(std::memcmp(&before, cfg.get(), sizeof before), 0);
}

TEST(I2cEepromDialog, Picture)
{
    auto cfg = block();
    I2CEEPROMDlg dialog(cfg.get());
    dialog.show();
    // The variable names a file for a picture of the dialog; when it is unset or empty, only the
    // width is checked.
    const QString out = QString::fromLocal8Bit(qgetenv("JX_DIALOG_GRAB"));
    if (!out.isEmpty())
        EXPECT_TRUE(dialog.grab().save(out));
    EXPECT_GT(dialog.width(), 100);
}
