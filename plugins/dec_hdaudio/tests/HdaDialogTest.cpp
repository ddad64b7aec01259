// The HD Audio settings dialog driven with QTest under offscreen: Default then OK writes exactly
// its words, a block with RST# and SDO or with four data lines opens and stores as it was, Default
// then Cancel leaves the plug-in's defaults in the block, the close box writes the result word;
// the section pictures stand under their titles.
#include "plugins/dec_hdaudio/cJxDlgHDAudio.h"

#include "plugins/framework/dialog/ChannelEdit.h"
#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "testing/SectionPictureCheck.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// Zeroes the whole block first, so the memcmp checks in the tests compare known bytes throughout.
// The decoder flags stay 0, which the dialog takes as a block that was never set; tests that want
// their own values read set bit 0.
std::unique_ptr<_PLUGINCFG> freshBlock()
{
    auto cfg = std::make_unique<_PLUGINCFG>();
    std::memset(cfg.get(), 0, sizeof(_PLUGINCFG));
    cfg->dwSize = sizeof(_PLUGINCFG);
    cfg->dwMaxCh = 32;
    cfg->dwSettings[0] = 0xABCD0000; // bits above the range's byte stay as they are
    return cfg;
}

// The expected block is built from a copy taken before the dialog opens, then compared whole, so a
// write to a word not listed here fails the test as well.
TEST(HdaDialog, DefaultThenOkWritesExactlyItsWords)
{
    auto cfg = freshBlock();
    cfg->wDecoderFlags = 1;
    // Channel 9 is a value neither the defaults nor the dialog would give, so finding 0 there
    // afterwards proves that the entry was rewritten.
    cfg->iChannelMap[0] = 9;
    _PLUGINCFG before = *cfg;
    cJxDlgHDAudio dlg(cfg.get());
    QTest::mouseClick(dlg.DefaultButton(), Qt::LeftButton);
    QTest::mouseClick(dlg.OkButton(), Qt::LeftButton);
    before.dwInputCount = 3;
    before.wDecoderFlags = 1;
    const int map[7] = {0, 1, 3, 3, 4, 5, 6}; // data line 0 on channel 3; entries 3 to 6 from the defaults
    for (int i = 0; i < 7; ++i)
        before.iChannelMap[i] = map[i];
    before.dwSettings[0] = 0; // the defaults' range word, then the range byte: head to tail
    // One nibble per colour slot, slot 0 lowest: slot 0 holds 0, slot 7 holds 7. Slot 8 starts
    // again at the low nibble of the next word.
    before.dwSettings[1] = 0x76543210;
    before.dwSettings[2] = 0x1C1CBA98; // slots 0 to 12 colours 0 to 12, 13 to 15 as the defaults
    before.iDlgResult = 1;
    EXPECT_EQ(std::memcmp(&before, cfg.get(), sizeof before), 0);
}

// Nothing is edited between opening and OK, so a difference other than the result word means that
// loading and storing do not mirror each other.
TEST(HdaDialog, ABlockWithRstAndSdoOpensAndStoresAsItWas)
{
    auto cfg = freshBlock();
    // 0x13 is bit 0 (block set), bit 1 (SDO) and bit 4 (RST# in use).
    cfg->wDecoderFlags = 0x13;
    cfg->dwInputCount = 4;
    const int map[4] = {4, 5, 7, 8};
    for (int i = 0; i < 4; ++i)
        cfg->iChannelMap[i] = map[i];
    // The low byte is the range: From in the low nibble (1), To in the high one (2). The 0xABCD
    // above it has to survive the store.
    cfg->dwSettings[0] = 0xABCD0021;
    cfg->dwSettings[1] = 0xFEDCBA98;
    cfg->dwSettings[2] = 0x76543210;
    _PLUGINCFG before = *cfg;
    cJxDlgHDAudio dlg(cfg.get());
    EXPECT_TRUE(dlg.SdoButton()->isChecked());
    EXPECT_FALSE(dlg.SdiButton()->isChecked());
    EXPECT_TRUE(dlg.Rst()->isChecked());
    EXPECT_EQ(dlg.Spin(cJxDlgHDAudio::kRst)->value(), 7);
    EXPECT_EQ(dlg.Spin(cJxDlgHDAudio::kData0)->value(), 8);
    EXPECT_TRUE(dlg.CommandGroup()->isEnabled());
    EXPECT_FALSE(dlg.ResponseGroup()->isEnabled());
    // The lowest nibble of 0xFEDCBA98 is 8, the colour of slot 0.
    EXPECT_EQ(dlg.Colour(0)->currentIndex(), 8);
    EXPECT_EQ(dlg.Range()->FromIndex(), 1u);
    EXPECT_EQ(dlg.Range()->ToIndex(), 2u);
    QTest::mouseClick(dlg.OkButton(), Qt::LeftButton);
    before.iDlgResult = 1;
    EXPECT_EQ(std::memcmp(&before, cfg.get(), sizeof before), 0);
}

TEST(HdaDialog, FourDataLinesOpenInTheHiddenSpinsAndKeepTheirCode)
{
    for (bool rst : {false, true}) {
        auto cfg = freshBlock();
        // Bits 2 and 3 hold the line choice: 0x08 is code 2, the third entry of the Lines box, for
        // four data lines.
        cfg->wDecoderFlags = uint16_t(0x09 | (rst ? 0x10 : 0));
        const int map[7] = {0, 1, 20, 21, 22, 23, 24};
        int n = 0;
        for (int i = 0; i < 7; ++i)
            if (i != 2 || rst)
                cfg->iChannelMap[n++] = map[i];
        cfg->dwInputCount = uint32_t(n);
        _PLUGINCFG before = *cfg;
        cJxDlgHDAudio dlg(cfg.get());
        EXPECT_EQ(dlg.Lines()->currentIndex(), 2);
        EXPECT_EQ(dlg.Spin(cJxDlgHDAudio::kData0)->value(), 21);
        EXPECT_EQ(dlg.Spin(cJxDlgHDAudio::kData3)->value(), 24);
        QTest::mouseClick(dlg.OkButton(), Qt::LeftButton);
        EXPECT_EQ(cfg->dwInputCount, rst ? 7u : 6u);
        EXPECT_EQ(cfg->wDecoderFlags & 0x0C, 0x08);
        before.iDlgResult = 1;
        before.dwSettings[1] = cfg->dwSettings[1]; // colours as the pickers read them (all 0)
        EXPECT_EQ(std::memcmp(&before, cfg.get(), sizeof before), 0) << rst;
    }
}

TEST(HdaDialog, DefaultThenCancelLeavesThePluginsDefaultsInTheBlock)
{
    auto cfg = freshBlock();
    cfg->wDecoderFlags = 0x03;
    cfg->dwInputCount = 3;
    cfg->iChannelMap[2] = 9;
    cJxDlgHDAudio dlg(cfg.get());
    QTest::mouseClick(dlg.DefaultButton(), Qt::LeftButton);
    QTest::mouseClick(dlg.CancelButton(), Qt::LeftButton);
    EXPECT_EQ(cfg->iChannelMap[2], 2);
    EXPECT_EQ(cfg->dwInputCount, 3u);
    EXPECT_EQ(cfg->wDecoderFlags, 1u);
    EXPECT_EQ(cfg->dwSettings[0], 0u);
    EXPECT_EQ(cfg->dwSettings[1], 0x00543210u);
    // From the low nibble up, slots 8 to 12 hold 1, 1, 1, 3, 0 and slots 13 to 15 hold 1, 12, 1.
    // Only the last three are still there after Default then OK.
    EXPECT_EQ(cfg->dwSettings[2], 0x1C103111u);
    EXPECT_EQ(cfg->iDlgResult, 2);
}

// A spin and a colour are changed first, so the test shows that edits stay in the controls until
// OK; the block gets only result 2.
TEST(HdaDialog, CancelWritesOnlyTheResultWord)
{
    auto cfg = freshBlock();
    cfg->wDecoderFlags = 0x03;
    cfg->dwInputCount = 3;
    cfg->iChannelMap[2] = 9;
    cfg->dwSettings[1] = 0x11111111;
    _PLUGINCFG before = *cfg;
    cJxDlgHDAudio dlg(cfg.get());
    dlg.Spin(cJxDlgHDAudio::kSync)->setValue(12);
    dlg.Colour(3)->setCurrentIndex(9);
    QTest::mouseClick(dlg.CancelButton(), Qt::LeftButton);
    before.iDlgResult = 2;
    EXPECT_EQ(std::memcmp(&before, cfg.get(), sizeof before), 0);
}

// Flags of 0 make the constructor run the Default action by itself, with no click. Closing the
// window gives the same result word as Cancel, 2.
TEST(HdaDialog, AnUnsetBlockOpensWithTheDefaultsAndTheCloseBoxWritesTheResultWord)
{
    auto cfg = freshBlock();
    cJxDlgHDAudio dlg(cfg.get());
    EXPECT_EQ(dlg.Spin(cJxDlgHDAudio::kData0)->value(), 3);
    EXPECT_TRUE(dlg.SdiButton()->isChecked());
    EXPECT_EQ(dlg.Colour(12)->currentIndex(), 12);
    EXPECT_EQ(cfg->wDecoderFlags, 1u); // the Default action wrote the block
    dlg.show();
    dlg.close();
    EXPECT_EQ(cfg->iDlgResult, 2);
}

TEST(HdaDialog, SpinsShowTheirChannelTextsAndTheDirectionSwitchesTheColourGroups)
{
    auto cfg = freshBlock();
    cfg->wDecoderFlags = 1;
    cfg->dwFlags = kCfgPortLabels;
    cfg->dwMaxCh = 64;
    // With port labels a letter covers 32 channels: 35 is 32 + 3, so the text is B3, and 33 is B1.
    cfg->iChannelMap[0] = 35;
    cJxDlgHDAudio dlg(cfg.get());
    EXPECT_EQ(dlg.Edit(cJxDlgHDAudio::kSync)->text().toStdString(), " B3");
    dlg.Spin(cJxDlgHDAudio::kBclk)->setValue(33);
    EXPECT_EQ(dlg.Edit(cJxDlgHDAudio::kBclk)->text().toStdString(), " B1");
    EXPECT_EQ(dlg.Spin(cJxDlgHDAudio::kBclk)->maximum(), 63);
    EXPECT_FALSE(dlg.CommandGroup()->isEnabled());
    // isVisible is false for every child of a window that is not shown, so the checks on hidden
    // controls below mean something only after this call.
    dlg.show();
    QTest::mouseClick(dlg.SdoButton(), Qt::LeftButton);
    EXPECT_TRUE(dlg.CommandGroup()->isEnabled());
    EXPECT_FALSE(dlg.ResponseGroup()->isEnabled());
    EXPECT_FALSE(dlg.Rst()->isVisible());
    EXPECT_FALSE(dlg.Lines()->isVisible());
    EXPECT_FALSE(dlg.Spin(cJxDlgHDAudio::kData1)->isVisible());
    dlg.grab().save(QDir::temp().filePath(QStringLiteral("hdaudio_dialog.png")));
    QTest::mouseClick(dlg.OkButton(), Qt::LeftButton);
    // Bit 0 for a set block plus bit 1 for SDO, which the click above selected.
    EXPECT_EQ(cfg->wDecoderFlags, 3u);
    EXPECT_EQ(cfg->iChannelMap[1], 33);
}

TEST(HdaDialog, SectionPicturesStandUnderTheirTitles)
{
    auto cfg = freshBlock();
    cfg->wDecoderFlags = 1;
    cJxDlgHDAudio dlg(cfg.get());
    ExpectSectionPicturesAtTitles(dlg, {QStringLiteral("Channel"), QStringLiteral("Color"), QStringLiteral("Range")});
}

} // namespace
