// The CBUS settings dialog in the test process, driven with QTest: an unmarked block opens with
// the dialog's defaults (Arbitration colour 9, where DefaultSettings stores 0), OK writes exactly
// its words (Cursor B to Buffer Tail is range word 0x03), stored words are shown, Cancel writes
// only the result word.
#include "plugins/dec_cbus/CBUSDlg.h"
#include "plugins/dec_cbus/CbusSettings.h"

#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "testing/decodehost/FreshBlock.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Reads the eight colour indices back from the picker in position order, which is also the order
// of the nibbles in settings word 1, lowest first.
std::vector<int> colours(const CBUSDlg &d)
{
    std::vector<int> out;
    for (int p = 0; p < 8; ++p)
        out.push_back(d.Colours()->Index(p));
    return out;
}

// Compares the whole block byte for byte, so a write to a field the dialog should leave alone
// fails too. The message prints only some of the fields: a difference elsewhere, such as in
// dwSettings[5], fails without showing there.
void expectSame(const _PLUGINCFG &expected, const _PLUGINCFG &got)
{
    EXPECT_EQ(std::memcmp(&expected, &got, sizeof expected), 0)
        << "word0 " << std::hex << got.dwSettings[0] << " word1 " << got.dwSettings[1] << " word2 "
        << got.dwSettings[2] << " map " << got.iChannelMap[0] << " flags " << got.wDecoderFlags << " inputs "
        << got.dwInputCount << " result " << got.iDlgResult;
}

} // namespace

TEST(CbusDialog, UnmarkedBlockOpensWithDefaultsAndOkWritesItsWords)
{
    auto cfg = FreshBlock();
    // With the flags at 0 the words below count as leftovers. They differ from the defaults, so a
    // dialog that read them would show channel 7 instead of 0.
    cfg->wDecoderFlags = 0;
    cfg->dwSettings[0] = 0x35;
    cfg->dwSettings[1] = 0x12345678;
    cfg->dwSettings[2] = 0x77;
    cfg->iChannelMap[0] = 7;
    cfg->dwSettings[5] = 0x1234; // not the dialog's
    // Taken before the dialog is built, so that writes made by its constructor would be caught as
    // well.
    const _PLUGINCFG before = *cfg;
    CBUSDlg dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "CBUS Settings");
    EXPECT_EQ(colours(dialog), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 9}));
    EXPECT_EQ(dialog.Channel()->currentIndex(), 0);
    EXPECT_EQ(dialog.Channel()->count(), int(cfg->dwMaxCh));
    EXPECT_EQ(dialog.Channel()->itemText(3), "CH 3");
    EXPECT_EQ(dialog.Range()->FromIndex(), 0u);
    EXPECT_EQ(dialog.Range()->ToIndex(), 0u);
    // The picture is for looking at only; nothing checks it or whether it was saved.
    const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
    QDir().mkpath(out.path());
    dialog.grab().save(out.filePath("cbus_settings.png"));

    // Channel 4, Cursor B to Buffer Tail, colours 8 to 15.
    dialog.Channel()->setCurrentIndex(4);
    // The From index goes into the low nibble of word 0 and the To index into the next one, so 3
    // and 0 give 0x03.
    dialog.Range()->From()->setCurrentIndex(3);
    dialog.Range()->To()->setCurrentIndex(0);
    for (int p = 0; p < 8; ++p)
        dialog.Colours()->SetIndex(p, 8 + p);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    // Starting from the copy means that every field not set here, dwSettings[5] with its 0x1234
    // among them, must come through OK unchanged.
    _PLUGINCFG expected = before;
    expected.wDecoderFlags = 1;
    expected.dwInputCount = 1;
    expected.iChannelMap[0] = 4;
    expected.dwSettings[0] = 0x03;
    // Position p holds colour 8 + p in nibble p: position 0 gives the lowest digit 8, position 7
    // the highest digit F.
    expected.dwSettings[1] = 0xFEDCBA98;
    expected.dwSettings[2] = 0;
    expected.iDlgResult = 1;
    expectSame(expected, *cfg);
}

TEST(CbusDialog, StoredWordsShowDefaultResetsAndCancelWritesOnlyTheResult)
{
    auto cfg = FreshBlock();
    Cbus::WriteDefaults(cfg.get());
    EXPECT_EQ(cfg->dwSettings[1], 0x06543210u); // DefaultSettings: Arbitration 0
    // Range, colours and channel now all differ from the defaults, so stored values cannot be
    // mistaken for them.
    cfg->dwSettings[0] = 0x53;
    cfg->dwSettings[1] = 0xA1B2C3D4;
    cfg->iChannelMap[0] = 6;
    const _PLUGINCFG before = *cfg;
    CBUSDlg dialog(cfg.get());
    dialog.show();
    // The digits of 0xA1B2C3D4 read from the lowest up.
    EXPECT_EQ(colours(dialog), (std::vector<int>{4, 0xD, 3, 0xC, 2, 0xB, 1, 0xA}));
    EXPECT_EQ(dialog.Channel()->currentIndex(), 6);
    EXPECT_EQ(dialog.Range()->FromIndex(), 3u);
    EXPECT_EQ(dialog.Range()->ToIndex(), 5u);
    QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
    EXPECT_EQ(colours(dialog), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 9}));
    EXPECT_EQ(dialog.Channel()->currentIndex(), 0);
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    // The Default click changed only what the dialog shows: after Cancel the block still has its
    // stored words, and just the result differs.
    _PLUGINCFG expected = before;
    expected.iDlgResult = 2;
    expectSame(expected, *cfg);
}
