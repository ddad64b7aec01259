// The closed-caption settings dialog in the test process, driven with QTest: an unmarked block
// opens with the defaults shown and Cancel changes only the result word (nothing is written
// before OK); OK after that writes the defaults; OK writes exactly its words.
#include "plugins/dec_cc/cJxDlgCC.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "testing/decodehost/FreshBlock.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Compares the whole block byte by byte, so a stray write to any field fails. The message prints
// only some of the fields; if they all look right, the difference is elsewhere in the block.
// Expected blocks are therefore copied from a real one and then edited.
void expectSame(const _PLUGINCFG &expected, const _PLUGINCFG &got)
{
    EXPECT_EQ(std::memcmp(&expected, &got, sizeof expected), 0)
        << std::hex << "word0 " << got.dwSettings[0] << " word1 " << got.dwSettings[1] << " word2 "
        << got.dwSettings[2] << " flags " << got.wDecoderFlags << std::dec << " inputs " << got.dwInputCount
        << " result " << got.iDlgResult << " channel " << got.iChannelMap[0];
}

} // namespace

// One block goes through two dialogs in turn: the first is cancelled, the second accepted. The
// second expectation builds on the first, so the order matters.
TEST(CcDialog, UnmarkedBlockShowsTheDefaultsAndCancelChangesOnlyTheResult)
{
    auto cfg = FreshBlock();
    // Channel 9 and these words differ from the defaults, so a write before OK would show up in
    // the comparison. The decoder flags are left as FreshBlock gives them, and the test needs the
    // written mark to be clear there.
    cfg->iChannelMap[0] = 9;
    cfg->dwSettings[0] = 0x1234;
    cfg->dwSettings[1] = 0x76543210;
    cfg->dwSettings[2] = 0xFEDCBA98;
    const _PLUGINCFG before = *cfg;
    {
        cJxDlgCC dialog(cfg.get());
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), "Closed Caption Settings");
        // The block says 9; 0 shows that the defaults replaced the loaded value.
        EXPECT_EQ(dialog.Channel()->Value(0), 0);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(dialog.Colours()->Index(k), k);
        EXPECT_EQ(dialog.Range()->FromIndex(), 0u);
        const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
        QDir().mkpath(out.path());
        dialog.grab().save(out.filePath("cc_settings.png"));
        QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    }
    _PLUGINCFG expected = before;
    expected.iDlgResult = 2;
    expectSame(expected, *cfg);

    // OK on the defaults writes them.
    cJxDlgCC dialog(cfg.get());
    dialog.show();
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    expected.iChannelMap[0] = 0;
    // The low byte holds the two range indexes and becomes 0; the high byte 0x12 is not the
    // dialog's and stays.
    expected.dwSettings[0] = 0x1200;
    // Both colour words lose their old contents entirely, because showing the defaults makes OK
    // reset every colour field.
    expected.dwSettings[1] = 0x00E43210;
    expected.dwSettings[2] = 0x1C103111;
    expected.dwInputCount = 1;
    expected.wDecoderFlags = 1;
    expected.iDlgResult = 1;
    expectSame(expected, *cfg);
}

TEST(CcDialog, OkWritesTheChannelColoursAndRangeKeepingTheOtherNibbles)
{
    auto cfg = FreshBlock();
    // Marks the block as written, so the dialog opens with the stored values and OK does not reset
    // all the colours.
    cfg->wDecoderFlags = 1;
    cfg->iChannelMap[0] = 3;
    cfg->dwSettings[0] = 0xAB00 | 0x42; // Cursor A to Cursor C
    cfg->dwSettings[1] = 0x00E43210;
    cfg->dwSettings[2] = 0x1C103111;
    cfg->dwSettings[4] = 0x5; // not the dialog's
    const _PLUGINCFG before = *cfg;
    cJxDlgCC dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(dialog.Channel()->Value(0), 3);
    EXPECT_EQ(dialog.Range()->FromIndex(), 2u);
    EXPECT_EQ(dialog.Range()->ToIndex(), 4u);
    dialog.Channel()->Spin(0)->setValue(12);
    dialog.Colours()->SetIndex(2, 9);
    dialog.Range()->To()->setCurrentIndex(0);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    expected.iChannelMap[0] = 12;
    // From stays 2 in the low nibble and To goes from 4 to 0, so 0x42 becomes 0x02 under the
    // untouched 0xAB.
    expected.dwSettings[0] = 0xAB02;
    // Picker 2 owns the third nibble from the right: 2 becomes 9. The failed-parity colour is
    // rewritten too, but it already held its default.
    expected.dwSettings[1] = 0x00E43910;
    expected.dwInputCount = 1;
    expected.iDlgResult = 1;
    expectSame(expected, *cfg);
}
