// The SDQ settings dialog in the test process, driven with QTest: OK writes exactly its words,
// a model change loads the stored or the default colours with the model's rows, an unconfirmed
// block opens with the defaults, Cancel writes only the result word and the input count.
#include "plugins/dec_sdq/SDQDlg.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "testing/decodehost/FreshBlock.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The whole block is compared byte for byte, so a stray write to a field that the message doesn't
// print fails too. Callers copy the real block and change just the fields they expect the dialog
// to write.
void expectSameBlock(const _PLUGINCFG &expected, const _PLUGINCFG &got)
{
    EXPECT_EQ(std::memcmp(&expected, &got, sizeof expected), 0)
        << std::hex << "word0 " << got.dwSettings[0] << " word1 " << got.dwSettings[1] << " word2 "
        << got.dwSettings[2] << " map " << got.iChannelMap[0] << " flags " << got.wDecoderFlags << " result "
        << got.iDlgResult << " inputs " << got.dwInputCount;
}

// Palette indices in picker order, which is also the nibble order of dwSettings[2], lowest nibble
// first: 0xEB1052 reads as 2, 5, 0, 1, 11, 14.
std::vector<int> coloursOf(const SDQDlg &d)
{
    std::vector<int> c;
    for (int p = 0; p < 6; ++p)
        c.push_back(d.Colours()->Index(p));
    return c;
}

} // namespace

TEST(SdqDialog, OkWritesChannelModelRangeDisplayAndColours)
{
    auto cfg = FreshBlock();
    cfg->dwMaxCh = 8;
    // Nonzero, so that the 0 expected after OK proves a write and not a word left alone.
    cfg->dwSettings[1] = 0x77;
    cfg->dwSettings[5] = 0x1234; // not the dialog's
    // Copied before the dialog exists, because opening it already changes dwInputCount.
    _PLUGINCFG before = *cfg;
    SDQDlg dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "SDQ Settings");
    EXPECT_EQ(cfg->dwInputCount, 1u); // written at opening
    EXPECT_EQ(dialog.Channel()->count(), 8);
    EXPECT_EQ(coloursOf(dialog), (std::vector<int>{2, 5, 0, 1, 11, 14}));
    dialog.Channel()->setCurrentIndex(3);
    dialog.Range()->From()->setCurrentIndex(2); // Cursor A
    dialog.Model()->setCurrentIndex(1);         // BQ2025
    dialog.Display()->setCurrentIndex(1);       // Bit
    EXPECT_EQ(dialog.Colours()->Label(SDQDlg::kCommand)->text(), "CMD_0");
    EXPECT_TRUE(dialog.Colours()->Picker(SDQDlg::kReset)->isHidden());
    // The picture is taken before the click on OK, with the choices above in place. The result of
    // save isn't checked, so a failed write doesn't change the outcome of the test.
    const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
    QDir().mkpath(out.path());
    dialog.grab().save(out.filePath("sdq_settings.png"));
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    expected.dwInputCount = 1;
    expected.iChannelMap[0] = 3;
    // Model 1 from bit 12, range start 2 from bit 16 and the Bit display in bit 26 make
    // 0x04021000.
    expected.dwSettings[0] = 1u << 12 | 2u << 16 | 1u << 26;
    expected.dwSettings[1] = 0;
    expected.dwSettings[2] = 0xEB1052;
    expected.wDecoderFlags = 1;
    expected.iDlgResult = 1;
    expectSameBlock(expected, *cfg);
}

TEST(SdqDialog, ModelChangeReloadsColoursAndRows)
{
    auto cfg = FreshBlock();
    // A confirmed block: the dialog opens with the stored channel, model and colours instead of
    // the defaults.
    cfg->wDecoderFlags = 1;
    cfg->dwSettings[0] = 1u << 12; // BQ2025
    // Lowest nibble first this gives 7, 8, 3, 4, 5, 6, which differs from the default in every
    // row, so the two sets can't be confused.
    cfg->dwSettings[2] = 0x654387;
    cfg->iChannelMap[0] = 2;
    SDQDlg dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(dialog.Channel()->currentIndex(), 2);
    EXPECT_EQ(dialog.Model()->currentIndex(), 1);
    EXPECT_EQ(coloursOf(dialog), (std::vector<int>{7, 8, 3, 4, 5, 6}));
    EXPECT_EQ(dialog.Colours()->Label(SDQDlg::kCommand)->text(), "CMD_0");
    EXPECT_EQ(dialog.Colours()->Label(SDQDlg::kData)->text(), "CMD_1");
    for (int p = SDQDlg::kReset; p <= SDQDlg::kCrcError; ++p)
        EXPECT_TRUE(dialog.Colours()->Picker(p)->isHidden()) << p;
    dialog.Model()->setCurrentIndex(2); // another model: the defaults, all six rows
    EXPECT_EQ(coloursOf(dialog), (std::vector<int>{2, 5, 0, 1, 11, 14}));
    EXPECT_EQ(dialog.Colours()->Label(SDQDlg::kCommand)->text(), "CMD");
    EXPECT_EQ(dialog.Colours()->Label(SDQDlg::kData)->text(), "DATA");
    EXPECT_FALSE(dialog.Colours()->Picker(SDQDlg::kCrcError)->isHidden());
    // OK was not pressed in between, so the block still holds model 1 with its colours, and the
    // detour through model 2 has not overwritten them.
    dialog.Model()->setCurrentIndex(1); // back: the stored colours again
    EXPECT_EQ(coloursOf(dialog), (std::vector<int>{7, 8, 3, 4, 5, 6}));
}

TEST(SdqDialog, UnconfirmedOpensWithDefaultsAndCancelWritesTheResultAndInputCount)
{
    auto cfg = FreshBlock();
    cfg->wDecoderFlags = 0;
    // Holds model 1 and the Bit display, so the zero indices checked below show that the stored
    // word was ignored.
    cfg->dwSettings[0] = 0x04321000;
    cfg->dwSettings[2] = 0x999999;
    cfg->iChannelMap[0] = 5;
    cfg->dwInputCount = 3;
    const _PLUGINCFG before = *cfg;
    SDQDlg dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(coloursOf(dialog), (std::vector<int>{2, 5, 0, 1, 11, 14}));
    EXPECT_EQ(dialog.Model()->currentIndex(), 0);
    EXPECT_EQ(dialog.Display()->currentIndex(), 0);
    EXPECT_EQ(dialog.Channel()->currentIndex(), 0);
    EXPECT_EQ(dialog.Colours()->Label(SDQDlg::kCommand)->text(), "CMD");
    // Edits for Cancel to discard: neither may reach dwSettings[0] or iChannelMap[0].
    dialog.Model()->setCurrentIndex(2);
    dialog.Channel()->setCurrentIndex(4);
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    // The 3 became 1 when the dialog opened, and Cancel does not put it back.
    expected.dwInputCount = 1;
    expected.iDlgResult = 2;
    expectSameBlock(expected, *cfg);
}
