// The Qi settings dialog in the test process, driven with QTest: a block this plug-in never wrote
// opens with the defaults, OK writes exactly its words (the three setting words cleared first),
// stored words are shown, Default resets the controls, Cancel and the close command write only
// the result word.
#include "plugins/dec_qi/QiDlg.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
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
#include <vector>

namespace {

// What the dialog's controls show, gathered in one value so that a test can compare the whole
// state at once.
struct Shown {
    int channel, from, to;
    bool advanced;
    std::vector<int> colours; // by slot
    bool operator==(const Shown &o) const
    {
        return channel == o.channel && from == o.from && to == o.to && advanced == o.advanced && colours == o.colours;
    }
};

// Reads the controls, not the block. Colours are fetched through PickerOfSlot, so the list is in
// slot order wherever each picker sits in the grid.
Shown shown(const QiDlg &d)
{
    std::vector<int> colours;
    for (int slot = 0; slot < 7; ++slot)
        colours.push_back(d.Colours()->Index(QiDlg::PickerOfSlot(slot)));
    return {d.Channel()->Value(0), int(d.Range()->FromIndex()), int(d.Range()->ToIndex()), d.Advanced()->isChecked(),
            colours};
}

// Compares every byte of the block, so a write to any field the test did not list also fails.
// Expected blocks must therefore start as a copy of the block before the dialog ran.
void expectSame(const _PLUGINCFG &expected, const _PLUGINCFG &got)
{
    EXPECT_EQ(std::memcmp(&expected, &got, sizeof expected), 0)
        << std::hex << "word0 " << got.dwSettings[0] << " word1 " << got.dwSettings[1] << " word2 "
        << got.dwSettings[2] << " map " << got.iChannelMap[0] << " flags " << got.wDecoderFlags << " result "
        << got.iDlgResult;
}

const Shown kDefaults = {0, 0, 0, false, {0, 1, 2, 3, 5, 6, 7}};

} // namespace

TEST(QiDialog, UnmarkedBlockOpensWithDefaultsAndOkWritesItsWords)
{
    auto cfg = FreshBlock();
    // Bit 0 is clear, so the block counts as never written and the odd words below must be
    // ignored. Bit 6 belongs to someone else and has to survive OK, which gives 0x41.
    cfg->wDecoderFlags = 0x40;
    cfg->dwSettings[0] = 0xFFFFFFFF;
    // Read as stored choices, the low digits would show start 5 and end 3 instead of the defaults.
    cfg->dwSettings[1] = 0xFFFFFF35;
    cfg->dwSettings[2] = 0xFFFFFFFE;
    cfg->iChannelMap[0] = 7;
    cfg->dwSettings[5] = 0x1234; // not the dialog's
    const _PLUGINCFG before = *cfg;
    QiDlg dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "QI Parameter Settings");
    EXPECT_TRUE(shown(dialog) == kDefaults);
    EXPECT_EQ(dialog.Channel()->Spin(0)->maximum(), int(cfg->dwMaxCh) - 1);
    EXPECT_EQ(dialog.Range()->From()->itemText(0), "Buffer Head");
    const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
    QDir().mkpath(out.path());
    dialog.grab().save(out.filePath("qi_settings.png"));

    dialog.Channel()->Spin(0)->setValue(4);
    EXPECT_EQ(dialog.Channel()->Label(0)->text(), " CH 4");
    QTest::mouseClick(dialog.Advanced(), Qt::LeftButton);
    dialog.Range()->From()->setCurrentIndex(2);
    dialog.Range()->To()->setCurrentIndex(6);
    // Seven different colours, none the default of its slot, so a swapped or skipped slot shows up
    // in the packed word.
    const int colours[7] = {9, 10, 11, 12, 13, 14, 15};
    for (int slot = 0; slot < 7; ++slot)
        dialog.Colours()->SetIndex(QiDlg::PickerOfSlot(slot), colours[slot]);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    expected.wDecoderFlags = 0x41;
    // Slot 0 is the lowest digit: 9 for Preamble up to F for Stop, with the unused top digit
    // cleared.
    expected.dwSettings[0] = 0xFEDCBA9;
    // Start choice 2 in the low digit and end choice 6 in the next; the old high bits are gone.
    expected.dwSettings[1] = 0x62;
    expected.dwSettings[2] = 1;
    expected.iChannelMap[0] = 4;
    expected.iDlgResult = 1;
    expectSame(expected, *cfg);
}

TEST(QiDialog, StoredWordsShowDefaultResetsAndCancelWritesOnlyTheResult)
{
    auto cfg = FreshBlock();
    cfg->wDecoderFlags = 1;
    cfg->dwSettings[0] = 0x1234567;
    cfg->dwSettings[1] = 0x53;
    cfg->dwSettings[2] = 1;
    cfg->iChannelMap[0] = 6;
    const _PLUGINCFG before = *cfg;
    {
        QiDlg dialog(cfg.get());
        dialog.show();
        // The lowest digit of 0x1234567 is slot 0, hence 7 first. 0x53 holds start 3 and end 5.
        EXPECT_TRUE(shown(dialog) == (Shown{6, 3, 5, true, {7, 6, 5, 4, 3, 2, 1}}));
        EXPECT_EQ(dialog.Channel()->Label(0)->text(), " CH 6");
        QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
        EXPECT_TRUE(shown(dialog) == kDefaults);
        dialog.Channel()->Spin(0)->setValue(9);
        QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
        // Neither the reset controls nor the channel changed to 9 may reach the block.
        _PLUGINCFG expected = before;
        expected.iDlgResult = 2;
        expectSame(expected, *cfg);
    }
    {
        // The close command counts as Cancel.
        cfg->iDlgResult = 0;
        // The result was set back to 0 first, so the 2 checked below cannot be left over from the
        // Cancel click.
        QiDlg dialog(cfg.get());
        dialog.show();
        dialog.close();
        EXPECT_EQ(cfg->iDlgResult, 2);
    }
    // OK right after Default writes the defaults DefaultSettings writes.
    auto block = FreshBlock();
    // The block is marked as written and holds other colours, so the defaults checked below have
    // to come from the Default button and not from opening the dialog.
    block->wDecoderFlags = 1;
    block->dwSettings[0] = 0x1234567;
    QiDlg d(block.get());
    QTest::mouseClick(d.DefaultButton(), Qt::LeftButton);
    QTest::mouseClick(d.OkButton(), Qt::LeftButton);
    EXPECT_EQ(block->dwSettings[0], 0x7653210u);
    EXPECT_EQ(block->dwSettings[1], 0u);
    EXPECT_EQ(block->dwSettings[2], 0u);
    EXPECT_EQ(block->iChannelMap[0], 0);
}
