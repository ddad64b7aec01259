// The settings dialog in the test process: a block without the settings mark opens with the
// defaults, OK writes exactly its words, a delay of "-1500" is stored as -999, the MBI family
// resets and disables the sampling options, Cancel writes only the result word.
#include "plugins/dec_miniled/MiniLEDDlg.h"

#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "testing/decodehost/FreshBlock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

TEST(MiniLedDialog, OkWithTheDefaultsWritesTheDefaultWords)
{
    auto cfg = FreshBlock();
    // The copy is taken before the dialog exists, so the byte comparison at the end also catches a
    // write to a field that OK should leave alone.
    const _PLUGINCFG before = *cfg;
    {
        // The inner scope destroys the dialog before the block is compared, so anything written
        // while closing counts as well.
        MiniLEDDlg dialog(cfg.get());
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), "Mini/Micro LED  Settings");
        EXPECT_TRUE(dialog.SkipCount()->isEnabled());
        EXPECT_TRUE(dialog.Skip()->isChecked());
        EXPECT_EQ(dialog.Channel(1)->currentIndex(), 1);
        const QImage image = dialog.grab().toImage();
        // Leaves a picture of the dialog in the temporary directory to look at; whether saving
        // succeeds does not affect the test.
        const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
        QDir().mkpath(out.path());
        image.save(out.filePath("miniled_settings.png"));
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    }
    _PLUGINCFG expected = before;
    expected.wDecoderFlags = 0x2001;
    expected.dwInputCount = 3;
    expected.iChannelMap[0] = 0;
    expected.iChannelMap[1] = 1;
    expected.iChannelMap[2] = 2;
    expected.dwSettings[0] = 0x10000000;
    expected.dwSettings[1] = 0x25000000;
    expected.dwSettings[2] = 0x10000000;
    expected.iDlgResult = 1;
    EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0);
}

TEST(MiniLedDialog, ANegativeDelayIsStoredAtMostNineHundredNinetyNine)
{
    auto cfg = FreshBlock();
    {
        MiniLEDDlg dialog(cfg.get());
        dialog.show();
        dialog.Delay()->setText("-1500");
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    }
    // The sign goes to bit 19 and the clamped amount to bit 4: 999 << 4 is 0x3E70, so with the
    // skip option the word is 0x10083E70.
    EXPECT_EQ(cfg->dwSettings[2], 0x10000000u | 0x80000u | 999u << 4);
    // Text that is not wholly a number stores a delay of 0: "12x" is not taken as 12.
    for (const char *text : {"abc", "", "12x"}) {
        auto other = FreshBlock();
        MiniLEDDlg dialog(other.get());
        dialog.show();
        dialog.Delay()->setText(text);
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        EXPECT_EQ(other->dwSettings[2], 0x10000000u) << text;
    }
}

TEST(MiniLedDialog, MbiResetsAndDisablesTheSamplingOptions)
{
    auto cfg = FreshBlock();
    MiniLEDDlg dialog(cfg.get());
    dialog.show();
    // Both boxes are moved off their first entry, so that the reset is visible.
    dialog.Gclk()->setCurrentIndex(2);
    dialog.WordSize()->setCurrentIndex(4);
    dialog.Family()->setCurrentIndex(2);
    // QComboBox emits activated() only for a choice by the user, not for setCurrentIndex(), so the
    // test sends it by hand.
    emit dialog.Family()->activated(2);
    EXPECT_EQ(dialog.Chip()->count(), 1);
    EXPECT_EQ(dialog.Chip()->currentText(), "MBI5762");
    EXPECT_EQ(dialog.Gclk()->currentIndex(), 0);
    EXPECT_EQ(dialog.WordSize()->currentIndex(), 0);
    EXPECT_FALSE(dialog.Gclk()->isEnabled());
    EXPECT_FALSE(dialog.Delay()->isEnabled());
    // Going back enables the options again but does not bring back the earlier choice: the
    // multiplier stays at entry 0.
    dialog.Family()->setCurrentIndex(0);
    emit dialog.Family()->activated(0);
    EXPECT_TRUE(dialog.Gclk()->isEnabled());
    EXPECT_FALSE(dialog.Chip()->isEnabled());
    EXPECT_EQ(dialog.Gclk()->currentIndex(), 0);
}

TEST(MiniLedDialog, CancelWritesOnlyTheResult)
{
    auto cfg = FreshBlock();
    // A stored value unlike the defaults, so that a write made by the Default button would show.
    cfg->dwSettings[0] = 0x10000123;
    const _PLUGINCFG before = *cfg;
    MiniLEDDlg dialog(cfg.get());
    dialog.show();
    // Default is pressed first to show that it changes the controls and leaves the block as it
    // was.
    QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    expected.iDlgResult = 2;
    EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0);
}
