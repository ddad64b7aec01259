// The Wiegand settings dialog in the test process, driven with QTest: a fresh block opens with the
// defaults, OK writes exactly its words, Cancel after "Default" changes only the input count and
// the result word.
#include "plugins/dec_wiegand/WiegandDlg.h"

#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "testing/decodehost/FreshBlock.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Compares the blocks byte for byte, so a stray write to a field that no test names fails too. The
// message prints just a few words; when those look right, the difference lies elsewhere in the
// block.
void expectSame(const _PLUGINCFG &expected, const _PLUGINCFG &got)
{
    EXPECT_EQ(std::memcmp(&expected, &got, sizeof expected), 0)
        << std::hex << "word0 " << got.dwSettings[0] << " word1 " << got.dwSettings[1] << " word2 "
        << got.dwSettings[2] << " flags " << got.wDecoderFlags << std::dec << " inputs " << got.dwInputCount
        << " result " << got.iDlgResult << " map " << got.iChannelMap[0] << " " << got.iChannelMap[1];
}

} // namespace

TEST(WiegandDialog, AFreshBlockOpensWithTheDefaultsAndCancelAfterDefault)
{
    // The flag word stays as FreshBlock made it, while AStoredBlockOpensAsStored sets it to 1. The
    // map 9, 3 and the words below must therefore not show: the dialog has to open with channels 0
    // and 1, colours 0 and 1 and range 0 to 0.
    auto cfg = FreshBlock();
    cfg->iChannelMap[0] = 9;
    cfg->iChannelMap[1] = 3;
    cfg->dwSettings[0] = 0x32;
    cfg->dwSettings[1] = 0x92;
    cfg->dwSettings[2] = 0x5;
    cfg->dwInputCount = 5;
    const _PLUGINCFG before = *cfg;
    WiegandDlg dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Wiegand Settings");
    EXPECT_EQ(dialog.Data0()->count(), 16);
    EXPECT_EQ(dialog.Data0()->currentIndex(), 0);
    EXPECT_EQ(dialog.Data1()->currentIndex(), 1);
    EXPECT_EQ(dialog.Data1()->currentText().trimmed(), "CH 1");
    EXPECT_EQ(dialog.Colours()->Index(0), 0);
    EXPECT_EQ(dialog.Colours()->Index(1), 1);
    EXPECT_EQ(dialog.Range()->FromIndex(), 0u);
    EXPECT_EQ(dialog.Range()->ToIndex(), 0u);
    // The picture is for looking at: neither the result of mkpath nor that of save is checked. The
    // directory comes first because save does not create one.
    const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
    QDir().mkpath(out.path());
    dialog.grab().save(out.filePath("wiegand_settings.png"));
    QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    expected.dwInputCount = 2; // "Default" writes the input count at once
    // Cancel leaves 2 here, where OK leaves 1. The map 9, 3 and the setting words must survive
    // although the dialog showed the defaults.
    expected.iDlgResult = 2;
    expectSame(expected, *cfg);
}

TEST(WiegandDialog, OkWritesExactlyItsWords)
{
    auto cfg = FreshBlock();
    cfg->wDecoderFlags = 0x41;
    cfg->iChannelMap[0] = 0;
    cfg->iChannelMap[1] = 1;
    cfg->iChannelMap[2] = 12; // not the dialog's
    cfg->dwSettings[1] = 0x10;
    cfg->dwSettings[2] = 0x77;
    cfg->dwSettings[3] = 0xABCD;
    const _PLUGINCFG before = *cfg;
    WiegandDlg dialog(cfg.get());
    dialog.show();
    dialog.Data0()->setCurrentIndex(4);
    dialog.Data1()->setCurrentIndex(5);
    dialog.Colours()->SetIndex(0, 2);
    dialog.Colours()->SetIndex(1, 9);
    dialog.Range()->From()->setCurrentIndex(2);
    dialog.Range()->To()->setCurrentIndex(3);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    // 0x41 becomes 1: OK replaces the flag word instead of adding a bit to it.
    expected.wDecoderFlags = 1;
    expected.dwInputCount = 2;
    expected.iChannelMap[0] = 4;
    expected.iChannelMap[1] = 5;
    // Range index 2 sits in the low four bits and index 3 in the next four, giving 0x32. Word 1
    // packs colours 2 and 9 the same way into 0x92.
    expected.dwSettings[0] = 0x32;
    expected.dwSettings[1] = 0x92;
    expected.dwSettings[2] = 0;
    expected.iDlgResult = 1;
    expectSame(expected, *cfg);
}

TEST(WiegandDialog, AStoredBlockOpensAsStored)
{
    auto cfg = FreshBlock();
    cfg->wDecoderFlags = 1;
    cfg->iChannelMap[0] = 7;
    cfg->iChannelMap[1] = 200; // outside the capture's channels: kept by OK
    cfg->dwSettings[0] = 0x51;
    cfg->dwSettings[1] = 0xC3;
    WiegandDlg dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(dialog.Data0()->currentIndex(), 7);
    // 200 matches no row, so the box has no selection, which Qt reports as -1. OK must then keep
    // the stored number instead of writing -1.
    EXPECT_EQ(dialog.Data1()->currentIndex(), -1);
    EXPECT_EQ(dialog.Range()->FromIndex(), 1u);
    EXPECT_EQ(dialog.Range()->ToIndex(), 5u);
    EXPECT_EQ(dialog.Colours()->Index(0), 3);
    EXPECT_EQ(dialog.Colours()->Index(1), 12);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(cfg->iChannelMap[0], 7);
    EXPECT_EQ(cfg->iChannelMap[1], 200);
    EXPECT_EQ(cfg->dwSettings[1], 0xC3u);
}
