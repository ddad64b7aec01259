// The settings dialog in the test process, driven with QTest: OK writes exactly its settings,
// Cancel and closing write only the result word.
#include "plugins/dec_microwire/MicrowireDlg.h"
#include "plugins/dec_microwire/MicrowireSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "testing/decodehost/FreshBlock.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

TEST(MicrowireDialog, DefaultsBlockAndTheDefaultButton)
{
    auto cfg = FreshBlock();
    Microwire::WriteDefaults(cfg.get());
    CMicrowireDlg dialog(cfg.get());
    EXPECT_EQ(dialog.ChannelSpin(CMicrowireDlg::kCs)->value(), 0);
    EXPECT_EQ(dialog.ChannelSpin(CMicrowireDlg::kDo)->value(), 3);
    EXPECT_EQ(dialog.ChannelLabel(CMicrowireDlg::kDo)->text(), " CH 3");
    EXPECT_TRUE(dialog.CsHigh()->isChecked());
    EXPECT_TRUE(dialog.DiRising()->isChecked());
    EXPECT_TRUE(dialog.DoRising()->isChecked());
    EXPECT_EQ(dialog.Parts()->count(), 10);
    EXPECT_EQ(dialog.Parts()->currentText(), "Microchip -- 93xx46A or 93xx46C, 8 Bits");
    EXPECT_EQ(dialog.Parts()->itemText(1), "Microchip -- 93xx46B or 93xx46C, 16 Bits");
    EXPECT_EQ(dialog.Layout()->currentIndex(), 0);
    // The button's settings are not those of WriteDefaults: the block starts with DO on the rising
    // edge, and the click moves it to the falling edge.
    QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog.DoFalling()->isChecked());
    EXPECT_FALSE(dialog.DoRising()->isChecked());
}

TEST(MicrowireDialog, OkWritesEveryControlIntoItsBits)
{
    auto cfg = FreshBlock();
    Microwire::WriteDefaults(cfg.get());
    // Nonzero on purpose, so that the zero expected in this word after OK shows it was really
    // written.
    cfg->dwSettings[2] = 0x1234;
    cfg->iDlgResult = 0;
    _PLUGINCFG before = *cfg;
    CMicrowireDlg dialog(cfg.get());
    dialog.show();
    dialog.ChannelSpin(CMicrowireDlg::kCs)->setValue(4);
    dialog.ChannelSpin(CMicrowireDlg::kClk)->setValue(5);
    dialog.ChannelSpin(CMicrowireDlg::kDi)->setValue(6);
    dialog.ChannelSpin(CMicrowireDlg::kDo)->setValue(7);
    // Each picker gets a different index, so two swapped colours would change the packed value.
    for (int i = 0; i < CMicrowireDlg::kPickerCount; ++i)
        dialog.Colour(i)->setCurrentIndex(i + 1);
    dialog.Parts()->setCurrentIndex(7);
    QTest::mouseClick(dialog.CsLow(), Qt::LeftButton);
    QTest::mouseClick(dialog.DiFalling(), Qt::LeftButton);
    dialog.Layout()->setCurrentIndex(1);
    dialog.From()->setCurrentIndex(3);
    dialog.To()->setCurrentIndex(5);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    expected.iChannelMap[0] = 4;
    expected.iChannelMap[1] = 5;
    expected.iChannelMap[2] = 6;
    expected.iChannelMap[3] = 7;
    // From cursor 3 sits in bits 0-3, To cursor 5 in bits 4-7, layout 1 at bit 8 and part 7 from
    // bit 15. DO was left rising, which keeps 0x4000, while CS low and DI falling clear 0x1000 and
    // 0x2000.
    expected.dwSettings[0] = 3 | 5 << 4 | 1 << 8 | 0x4000 | 7u << 15;
    // Picker 0 fills the lowest four bits with 1, picker 1 the next four with 2, and so on up to
    // 7.
    expected.dwSettings[1] = 0x7654321;
    expected.dwSettings[2] = 0;
    expected.wDecoderFlags = 0x1002;
    expected.iDlgResult = 1;
    // Comparing the whole block also catches a write to a field that OK should leave alone. The
    // check after it repeats one word so that a failure prints its value.
    EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0);
    EXPECT_EQ(cfg->dwSettings[0], expected.dwSettings[0]);
}

TEST(MicrowireDialog, VersionZeroBlockIsShownAndStoredAsVersionTwo)
{
    auto cfg = FreshBlock();
    // The low four bits are zero, which marks the old layout. There the part number starts at bit
    // 12 of the settings word, and 0x10 means chip select active low.
    cfg->wDecoderFlags = 0x1000 | 0x10 | 0x100 | 0x200;
    cfg->dwSettings[0] = 4u << 12;
    CMicrowireDlg dialog(cfg.get());
    EXPECT_TRUE(dialog.CsLow()->isChecked());
    EXPECT_TRUE(dialog.DiFalling()->isChecked());
    EXPECT_TRUE(dialog.DoRising()->isChecked());
    EXPECT_EQ(dialog.Parts()->currentData().toInt(), 4);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(cfg->wDecoderFlags, 0x1002);
    // Part 4 has moved from bit 12 to bit 15. Of the level and edge bits only DO rising (0x4000)
    // is set, matching the three radio buttons checked above.
    EXPECT_EQ(cfg->dwSettings[0], 0x4000u | 4u << 15);
}

TEST(MicrowireDialog, OscilloscopeChannelLabels)
{
    auto cfg = FreshBlock();
    Microwire::WriteDefaults(cfg.get());
    cfg->dwFlags = kCfgDsoChannels;
    CMicrowireDlg dialog(cfg.get());
    // Oscilloscope labels count from one, so channel 3 reads DSO 4 here but CH 3 with the default
    // flags.
    EXPECT_EQ(dialog.ChannelLabel(CMicrowireDlg::kDo)->text(), " DSO 4");
}

TEST(MicrowireDialog, CancelAndCloseWriteOnlyTheResult)
{
    // Pass 0 presses Cancel and pass 1 closes the window. Both change controls first, so a setting
    // that leaked into the block would fail the comparison.
    for (int how = 0; how < 2; ++how) {
        auto cfg = FreshBlock();
        Microwire::WriteDefaults(cfg.get());
        const _PLUGINCFG before = *cfg;
        CMicrowireDlg dialog(cfg.get());
        dialog.ChannelSpin(CMicrowireDlg::kCs)->setValue(9);
        dialog.Parts()->setCurrentIndex(5);
        QTest::mouseClick(dialog.CsLow(), Qt::LeftButton);
        if (how == 0) {
            QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
        } else {
            // Shown first so that close() acts on a visible window, as it would for a user.
            dialog.show();
            dialog.close();
        }
        _PLUGINCFG expected = before;
        // 2 stands for a dialog left without OK; OK stores 1.
        expected.iDlgResult = 2;
        EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0) << how;
    }
}
