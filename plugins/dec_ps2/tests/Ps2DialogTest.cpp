// The PS/2 settings dialog in the test process, driven with QTest: a block after DefaultSettings
// (unconfirmed) opens with the Default button's values and Cancel writes only the result word;
// OK writes the current layout (0xa001) after an older one; Keyboard clears and disables the
// Matlab export; OK writes exactly its words.
#include "plugins/dec_ps2/PS2Dlg.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "testing/decodehost/FreshBlock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Compares the two blocks byte for byte, so a write to a field that the failure message does not
// print fails the test too. The tests build the expected block from a copy taken before the dialog
// opened and change just the words the dialog may write.
void expectSame(const _PLUGINCFG &expected, const _PLUGINCFG &got)
{
    EXPECT_EQ(std::memcmp(&expected, &got, sizeof expected), 0)
        << std::hex << "word0 " << got.dwSettings[0] << " word1 " << got.dwSettings[1] << " word2 "
        << got.dwSettings[2] << " version " << got.wDecoderFlags << std::dec << " result " << got.iDlgResult
        << " map " << got.iChannelMap[0] << " " << got.iChannelMap[1];
}

} // namespace

TEST(Ps2Dialog, AnUnconfirmedBlockOpensWithTheDefaultButtonsValues)
{
    auto cfg = FreshBlock();
    cfg->wDecoderFlags = 0xa000; // as DefaultSettings leaves it
    // These stored values disagree with what the dialog must show. The low nibble 6 would put 6 in
    // colour slot 0, where 4 is expected; 2 at bit 20 would mean set 3, where 2 is expected;
    // channel 5 would stand in place of 0. A dialog that read this block would fail below.
    cfg->dwSettings[0] = 0x240046;
    cfg->iChannelMap[0] = 5;
    const _PLUGINCFG before = *cfg;
    PS2Dlg dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "PS/2 Settings");
    EXPECT_EQ(dialog.Channels()->Value(0), 0);
    EXPECT_EQ(dialog.Channels()->Value(1), 1);
    EXPECT_EQ(dialog.Colours()->Index(0), 4);
    EXPECT_EQ(dialog.Colours()->Index(1), 6);
    EXPECT_TRUE(dialog.Other()->isChecked());
    EXPECT_EQ(dialog.ScanCodeSet()->currentText(), "2");
    EXPECT_FALSE(dialog.ScanCodeSet()->isEnabled());
    EXPECT_TRUE(dialog.Matlab()->isEnabled());
    // The character after Cursor is a three-byte UTF-8 sequence, so a label ending in a plain
    // ASCII letter would not match.
    EXPECT_EQ(dialog.Range()->From()->itemText(2), QString::fromUtf8("Cursor\xef\xbc\xa1"));
    const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
    QDir().mkpath(out.path());
    // The result of save is not checked, so a picture that cannot be written does not fail the
    // test.
    dialog.grab().save(out.filePath("ps2_settings.png"));
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    // After Cancel the flags word stays 0xa000 and the stored colours and channel stay too,
    // although the dialog showed other values.
    _PLUGINCFG expected = before;
    expected.iDlgResult = 2;
    expectSame(expected, *cfg);
}

TEST(Ps2Dialog, OkWritesTheCurrentLayoutAfterAnOldOne)
{
    auto cfg = FreshBlock();
    cfg->wDecoderFlags = 0x8001; // layout 1
    cfg->dwSettings[0] = 0x2;    // Matlab
    cfg->dwSettings[1] = 0x3257; // To 3, From 2, host 5, device 7
    cfg->iChannelMap[0] = 2;
    cfg->iChannelMap[1] = 3;
    const _PLUGINCFG before = *cfg;
    PS2Dlg dialog(cfg.get());
    dialog.show();
    EXPECT_TRUE(dialog.Other()->isChecked());
    EXPECT_TRUE(dialog.Matlab()->isChecked());
    EXPECT_EQ(dialog.Range()->FromIndex(), 2u);
    EXPECT_EQ(dialog.Range()->ToIndex(), 3u);
    EXPECT_EQ(dialog.Colours()->Index(0), 5);
    EXPECT_EQ(dialog.Colours()->Index(1), 7);
    EXPECT_EQ(dialog.Channels()->Value(0), 2);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    expected.wDecoderFlags = 0xa001;
    // The old word 0x3257 and the Matlab bit become the single word 0x1C3275. The two colour
    // nibbles swap places, From and To keep theirs, and 0x40000 (Other), 0x80000 (Matlab) and set
    // 2 (1 at bit 20) join them. Word 1 ends as zero because its contents have moved.
    expected.dwSettings[0] = 0x5 | 0x7 << 4 | 2 << 8 | 3 << 12 | 0x40000 | 0x80000 | 1 << 20;
    expected.dwSettings[1] = 0;
    expected.iDlgResult = 1;
    expectSame(expected, *cfg);
}

TEST(Ps2Dialog, KeyboardClearsTheMatlabExport)
{
    auto cfg = FreshBlock();
    cfg->wDecoderFlags = 0xa001;
    cfg->dwSettings[0] = 0xC0046 | 0x200000; // Other, Matlab, set 3
    cfg->dwSettings[2] = 0x99; // not the dialog's in this layout
    const _PLUGINCFG before = *cfg;
    PS2Dlg dialog(cfg.get());
    dialog.show();
    EXPECT_TRUE(dialog.Matlab()->isChecked());
    QTest::mouseClick(dialog.Keyboard(), Qt::LeftButton);
    // A simulated click lands at the widget's centre, which can lie outside a radio button's hit
    // area; setChecked makes the state certain.
    dialog.Keyboard()->setChecked(true);
    EXPECT_FALSE(dialog.Matlab()->isChecked());
    EXPECT_FALSE(dialog.Matlab()->isEnabled());
    EXPECT_TRUE(dialog.ScanCodeSet()->isEnabled());
    EXPECT_FALSE(dialog.MouseType()->isEnabled());
    dialog.Mouse()->setChecked(true);
    EXPECT_FALSE(dialog.ScanCodeSet()->isEnabled());
    EXPECT_TRUE(dialog.MouseType()->isEnabled());
    dialog.MouseType()->setCurrentIndex(2);
    dialog.Channels()->Spin(1)->setValue(9);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    // The Matlab bit 0x80000 is gone and 0x20000 (Mouse) has replaced 0x40000 (Other). Set 3
    // (0x200000) is kept although its box ended up disabled, and mouse type index 2 lands at bit
    // 22.
    expected.dwSettings[0] = 0x46 | 0x20000 | 0x200000 | 2u << 22;
    expected.iChannelMap[1] = 9;
    expected.iDlgResult = 1;
    expectSame(expected, *cfg);
}
