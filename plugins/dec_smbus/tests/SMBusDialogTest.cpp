// The SMBus settings dialog in the test process under offscreen Qt: the threshold's three words,
// Clock Stretching governing Timeout Check, the "Numbers only!" tip, OK's words, Cancel touching
// only the result word, a block DefaultSettings wrote opening with the defaults, and a grab.
#include "plugins/dec_smbus/SMBusSettings.h"
#include "plugins/dec_smbus/dialog/CSMBusDlg.h"

#include "plugins/framework/dialog/ChannelEdit.h"
#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/SectionPictureCheck.h"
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

namespace {

// Flags are assigned whole after the defaults, so they don't depend on what WriteDefaults put
// there. Both timeout bits are needed: with Clock Stretching off, Timeout Check and the threshold
// box are disabled, and the threshold tests would have nothing to edit.
std::unique_ptr<_PLUGINCFG> storedBlock()
{
    auto cfg = FreshBlock();
    SMBus::WriteDefaults(cfg.get());
    cfg->wDecoderFlags = 0x3001 | SMBus::kOptClockStretch | SMBus::kOptTimeoutCheck;
    return cfg;
}

} // namespace

TEST(SMBusDialog, ThresholdTextGivesItsThreeWords)
{
    // The three words read as whole + fraction / 10^digits, with a zero appended to the decimals:
    // "25.5" is 25 + 50/10^2 and "0.25" is 0 + 250/10^3. Without a point the fraction is 0, so the
    // 5 stored for "35000" leaves the value unchanged.
    struct Row {
        const char *text;
        uint32_t whole, fraction, digits;
    };
    for (const Row &r : {Row{"25.5", 25, 50, 2}, Row{"35000", 35000, 0, 5}, Row{"0.25", 0, 250, 3}}) {
        auto cfg = storedBlock();
        CSMBusDlg dialog(cfg.get());
        // OK leaves the threshold words alone while Timeout Check is off, so the comparisons below
        // mean something only if it is on.
        ASSERT_TRUE(dialog.TimeoutCheck()->isChecked());
        dialog.Threshold()->setText(r.text);
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        EXPECT_EQ(cfg->dwSettings[3], r.whole) << r.text;
        EXPECT_EQ(cfg->dwSettings[4], r.fraction) << r.text;
        EXPECT_EQ(cfg->dwSettings[5], r.digits) << r.text;
        // A second dialog on the same block proves the round trip: 250 with 3 digits has to come
        // back as "0.25", without the appended zero.
        CSMBusDlg again(cfg.get());
        EXPECT_EQ(again.Threshold()->text(), r.text);
    }
}

TEST(SMBusDialog, UncheckingClockStretchingUnchecksTimeoutCheck)
{
    auto cfg = storedBlock();
    // A known value set before the dialog opens, so the last check can tell an untouched word from
    // one that OK rewrote or cleared.
    cfg->dwSettings[3] = 7;
    CSMBusDlg dialog(cfg.get());
    EXPECT_TRUE(dialog.Threshold()->isEnabled());
    dialog.ClockStretching()->click();
    EXPECT_FALSE(dialog.TimeoutCheck()->isChecked());
    EXPECT_FALSE(dialog.TimeoutCheck()->isEnabled());
    EXPECT_FALSE(dialog.Threshold()->isEnabled());
    EXPECT_FALSE(dialog.ThresholdUnit()->isEnabled());
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(cfg->wDecoderFlags & (SMBus::kOptClockStretch | SMBus::kOptTimeoutCheck), 0);
    EXPECT_EQ(cfg->dwSettings[3], 7u); // the threshold words stay as they were
}

TEST(SMBusDialog, LetterInTheThresholdShowsTheTip)
{
    // Has to exist before the key press, because the tip opens during that call and is read from
    // here afterwards.
    ScriptedModalDialogs boxes;
    auto cfg = storedBlock();
    CSMBusDlg dialog(cfg.get());
    dialog.Threshold()->setText("1.5");
    QTest::keyClick(dialog.Threshold(), Qt::Key_X);
    EXPECT_EQ(dialog.Threshold()->text(), "1.5");
    // Stops the test here if no box appeared, since the next lines index the first entry.
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "Numbers only!");
    EXPECT_EQ(boxes.shown()[0].title, "Tips");
}

TEST(SMBusDialog, OkWritesTheWords)
{
    auto cfg = storedBlock();
    CSMBusDlg dialog(cfg.get());
    dialog.Channels()->SetValue(0, 3);
    dialog.Channels()->SetValue(1, 5);
    dialog.Pec()->setChecked(true);
    dialog.EightBit()->setChecked(true);
    dialog.Sbs()->setChecked(true);
    dialog.Spd()->setChecked(true);
    dialog.MemoryType()->setCurrentIndex(2);
    dialog.FilterSpin()->setValue(4);
    dialog.Colours()->SetIndex(CSMBusDlg::kData, 7);
    dialog.Threshold()->setText("12.25");
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(cfg->iDlgResult, 1);
    EXPECT_EQ(cfg->iChannelMap[0], 3);
    EXPECT_EQ(cfg->iChannelMap[1], 5);
    // 0x0200 is memory type index 2 shifted left by 8, and 0x0004 is PEC. The 0x3001 set by
    // storedBlock has to survive OK. 8-bit addressing is not in this word but is the 0x1000 of
    // dwSettings[0].
    EXPECT_EQ(cfg->wDecoderFlags, 0x3001 | 0x0020 | 0x0040 | 0x0200 | 0x0004 | 0x0002 | 0x0080);
    EXPECT_EQ(cfg->dwSettings[0], 0x1000u);
    EXPECT_EQ(cfg->dwSettings[1], 0x101BA5u);
    // Compared with the default 0x643DC, the data colour changes bits 12-15 from 4 to 7, and a
    // filter width of 4 is stored as 3 in the top four bits.
    EXPECT_EQ(cfg->dwSettings[2], 0x30000000u | 0x673DC);
    EXPECT_EQ(cfg->dwSettings[3], 12u);
    EXPECT_EQ(cfg->dwSettings[4], 250u);
    EXPECT_EQ(cfg->dwSettings[5], 3u);
}

// "MCTP over SMBus" is the option word's 0x0010 and "DDR5" memory-type index 5, both read back
// when the dialog opens again; Default clears MCTP.
TEST(SMBusDialog, MctpAndDdr5AreStoredAndReadBack)
{
    auto cfg = storedBlock();
    {
        // The scope destroys the first dialog, so the second one can only get its state from the
        // block.
        CSMBusDlg dialog(cfg.get());
        EXPECT_FALSE(dialog.Mctp()->isChecked());
        ASSERT_EQ(dialog.MemoryType()->count(), 6);
        EXPECT_EQ(dialog.MemoryType()->itemText(5), "DDR5");
        dialog.Mctp()->click();
        dialog.Spd()->setChecked(true);
        dialog.MemoryType()->setCurrentIndex(5);
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    }
    EXPECT_EQ(cfg->wDecoderFlags & 0x0010, 0x0010);
    // Index 5 is stored as 0x0500; the mask keeps the neighbouring option bits out of the
    // comparison.
    EXPECT_EQ((cfg->wDecoderFlags >> 8) & 0xF, 5);
    CSMBusDlg again(cfg.get());
    EXPECT_TRUE(again.Mctp()->isChecked());
    EXPECT_EQ(again.MemoryType()->currentIndex(), 5);
    EXPECT_TRUE(again.MemoryType()->isEnabled());
    again.OnDefault();
    EXPECT_FALSE(again.Mctp()->isChecked());
    again.show();
    EXPECT_TRUE(again.grab().save(QDir::temp().filePath("smbus_dialog_mctp.png")));
}

TEST(SMBusDialog, CancelChangesOnlyTheResultWord)
{
    auto cfg = storedBlock();
    const _PLUGINCFG before = *cfg;
    CSMBusDlg dialog(cfg.get());
    dialog.Pec()->setChecked(true);
    dialog.Mctp()->setChecked(true);
    dialog.MemoryType()->setCurrentIndex(5);
    dialog.Threshold()->setText("9");
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    EXPECT_EQ(cfg->iDlgResult, 2);
    // The result word is the one permitted change, so it is put back before the whole block is
    // compared byte for byte.
    cfg->iDlgResult = before.iDlgResult;
    EXPECT_EQ(std::memcmp(&before, cfg.get(), sizeof before), 0);
}

TEST(SMBusDialog, DefaultSettingsBlockOpensWithTheDefaults)
{
    auto cfg = FreshBlock();
    SMBus::WriteDefaults(cfg.get());
    // Planted after the defaults are written: the dialog must still show channel 0, not 6, for
    // such a block.
    cfg->iChannelMap[0] = 6;
    CSMBusDlg dialog(cfg.get());
    EXPECT_EQ(dialog.Channels()->Value(0), 0);
    EXPECT_EQ(dialog.Channels()->Value(1), 1);
    EXPECT_TRUE(dialog.IgnoreGlitch()->isChecked());
    EXPECT_EQ(dialog.FilterSpin()->value(), 2);
    EXPECT_FALSE(dialog.Pec()->isChecked());
    EXPECT_FALSE(dialog.MemoryType()->isEnabled());
    EXPECT_FALSE(dialog.TimeoutCheck()->isEnabled());
    EXPECT_EQ(dialog.Colours()->Index(CSMBusDlg::kCommand), 5);
    EXPECT_EQ(dialog.Colours()->Index(CSMBusDlg::kAckNack), 13);
    const QString grab = QDir::temp().filePath("smbus_dialog.png");
    dialog.show();
    // Only the saving is checked; the picture itself is not compared with anything.
    EXPECT_TRUE(dialog.grab().save(grab));
}

TEST(SMBusDialog, EachSectionShowsItsPictureUnderItsTitle)
{
    auto cfg = storedBlock();
    CSMBusDlg dialog(cfg.get());
    ExpectSectionPicturesAtTitles(dialog, {"Parameter", "Color", "Range"});
}
