// The CEC settings dialog in the test process, driven with QTest: a block this plug-in never
// wrote opens with the dialog's defaults, OK writes exactly its words, stored words are shown,
// Default resets the controls, Cancel writes only the result word.
#include "plugins/dec_cec/CECDlg.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "testing/decodehost/FreshBlock.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// What the controls show, gathered into one value to compare. The range ends are list indices, not
// sample positions, and the colours follow the picker's order, 0 to 5.
struct Shown {
    int channel, from, to;
    bool advanced;
    std::vector<int> colours;
    bool operator==(const Shown &o) const
    {
        return channel == o.channel && from == o.from && to == o.to && advanced == o.advanced && colours == o.colours;
    }
};

Shown shown(const CECDlg &d)
{
    std::vector<int> colours;
    for (int p = 0; p < 6; ++p)
        colours.push_back(d.Colours()->Index(p));
    return {d.Channel()->Value(0), int(d.Range()->FromIndex()), int(d.Range()->ToIndex()),
            d.AdvancedFormat()->isChecked(), colours};
}

// Compares the whole block bytewise, so a change to a word the dialog should leave alone fails
// too. The message prints only the words the dialog deals with.
void expectSame(const _PLUGINCFG &expected, const _PLUGINCFG &got)
{
    EXPECT_EQ(std::memcmp(&expected, &got, sizeof expected), 0)
        << "word1 " << std::hex << got.dwSettings[1] << " word2 " << got.dwSettings[2] << " map "
        << got.iChannelMap[0] << " flags " << got.wDecoderFlags << " result " << got.iDlgResult;
}

// Channel 0, Buffer Head to Buffer Tail, "Default" format; the colours are the ones packed in
// 0x228530.
const Shown kDefaults = {0, 0, 0, false, {0, 3, 5, 8, 2, 1}};

} // namespace

TEST(CecDialog, UnmarkedBlockOpensWithDefaultsAndOkWritesItsWords)
{
    auto cfg = FreshBlock();
    // With the flag word at 0 the block counts as unmarked. The words below all differ from the
    // defaults, so reading any of them would show in the controls.
    cfg->wDecoderFlags = 0;
    cfg->dwSettings[1] = 0x35;
    cfg->dwSettings[2] = 0xFFFFFFFF;
    cfg->iChannelMap[0] = 7;
    cfg->dwSettings[5] = 0x1234; // not the dialog's
    // Copied before the dialog exists, so a write made while opening it would also fail the
    // comparison at the end.
    const _PLUGINCFG before = *cfg;
    CECDlg dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "CEC Settings");
    EXPECT_TRUE(shown(dialog) == kDefaults);
    EXPECT_EQ(dialog.Channel()->Spin(0)->maximum(), int(cfg->dwMaxCh) - 1);
    EXPECT_EQ(dialog.Range()->From()->itemText(0), "Buffer Head");
    EXPECT_EQ(dialog.Range()->To()->itemText(0), "Buffer Tail");
    const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
    QDir().mkpath(out.path());
    dialog.grab().save(out.filePath("cec_settings.png"));

    // Channel 4, "Advanced", Cursor A to Buffer Tail, every colour changed.
    dialog.Channel()->Spin(0)->setValue(4);
    EXPECT_EQ(dialog.Channel()->Label(0)->text(), " CH 4");
    QTest::mouseClick(dialog.AdvancedFormat(), Qt::LeftButton);
    dialog.Range()->From()->setCurrentIndex(2);
    dialog.Range()->To()->setCurrentIndex(0);
    const int colours[6] = {9, 10, 11, 12, 13, 14};
    for (int p = 0; p < 6; ++p)
        dialog.Colours()->SetIndex(p, colours[p]);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    expected.wDecoderFlags = 1;
    // Colours 0 to 4 take four bits each from bit 0, the format flag is bit 20 and colour 5 starts
    // at bit 21. The sum is 0x1DDCBA9, so the high bits of the old 0xFFFFFFFF must be gone.
    expected.dwSettings[2] = 9 + 10 * 16 + 11 * 256 + 12 * 4096 + 13 * 0x10000 + 0x100000 + 14 * 0x200000;
    // The From index is the low four bits and the To index the next four: 2 and 0 give 0x02.
    expected.dwSettings[1] = 0x02;
    expected.iChannelMap[0] = 4;
    expected.iDlgResult = 1;
    expectSame(expected, *cfg);
}

TEST(CecDialog, StoredWordsShowDefaultResetsAndCancelWritesOnlyTheResult)
{
    auto cfg = FreshBlock();
    cfg->wDecoderFlags = 1;
    cfg->dwSettings[1] = 0x53; // Cursor B to Cursor C
    // Read from the lowest digit, 4, B, 7, A, 6 are colours 0 to 4. The remaining 0x1F is the
    // format flag in its lowest bit and 15 above it.
    cfg->dwSettings[2] = 0x1F6A7B4; // start 4, header 11, data 7, EOM 10, ACK 6, "Advanced", opcode 15
    cfg->iChannelMap[0] = 6;
    const _PLUGINCFG before = *cfg;
    CECDlg dialog(cfg.get());
    dialog.show();
    EXPECT_TRUE(shown(dialog) == (Shown{6, 3, 5, true, {4, 11, 7, 10, 6, 15}}));
    EXPECT_EQ(dialog.Channel()->Label(0)->text(), " CH 6");
    QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
    EXPECT_TRUE(shown(dialog) == kDefaults);
    // Moves a control away from both the stored 6 and the default 0, so a Cancel that stored the
    // controls would be caught.
    dialog.Channel()->Spin(0)->setValue(9);
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    expected.iDlgResult = 2;
    expectSame(expected, *cfg);

    // OK right after Default writes the defaults DefaultSettings writes.
    auto block = FreshBlock();
    // Marked and given other colours, so the defaults expected below must come from the Default
    // button and not from opening an unmarked block.
    block->wDecoderFlags = 1;
    block->dwSettings[2] = 0x1F6A7B4;
    CECDlg d(block.get());
    QTest::mouseClick(d.DefaultButton(), Qt::LeftButton);
    QTest::mouseClick(d.OkButton(), Qt::LeftButton);
    EXPECT_EQ(block->dwSettings[2], 0x228530u);
    EXPECT_EQ(block->dwSettings[1], 0u);
    EXPECT_EQ(block->iChannelMap[0], 0);
}
