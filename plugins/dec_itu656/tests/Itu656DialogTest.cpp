// The BT.656 settings dialog in the test process, driven with QTest: an unmarked block opens with
// the dialog's own defaults (colours 6 .. 1) and Cancel writes only the result word; OK writes
// exactly its words ("10" with slots 3 .. 13); the hidden lane list keeps its selection.
#include "plugins/dec_itu656/JxITU656Dlg.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "testing/decodehost/FreshBlock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The whole block is compared as raw bytes, so a stray write to a field that a test never mentions
// fails as well. The message prints only some of the fields, so the differing byte may lie outside
// what it shows.
void expectSame(const _PLUGINCFG &expected, const _PLUGINCFG &got)
{
    EXPECT_EQ(std::memcmp(&expected, &got, sizeof expected), 0)
        << std::hex << "word0 " << got.dwSettings[0] << " word1 " << got.dwSettings[1] << " word2 "
        << got.dwSettings[2] << " flags " << got.wDecoderFlags << " inputs " << std::dec << got.dwInputCount
        << " result " << got.iDlgResult << " slot0 " << got.iChannelMap[0] << " slot10 " << got.iChannelMap[10];
}

} // namespace

TEST(Itu656Dialog, UnmarkedBlockOpensWithTheDialogsDefaultsAndCancelWritesOnlyTheResult)
{
    auto cfg = FreshBlock();
    // No whole k satisfies 15 - k == k, so each of the slots 15 .. 5 differs from the default 0 ..
    // 10 checked below. A dialog that loaded the map from this block would be caught.
    for (int k = 0; k < 11; ++k)
        cfg->iChannelMap[k] = 15 - k;
    // The three words hold plausible settings, but the test does not set wDecoderFlags, so the
    // dialog must ignore them. By the layout used in the OK test, 0x1125 would mean range indexes
    // 5 and 2, ten bits and four lanes.
    cfg->dwSettings[0] = 0x1125;
    cfg->dwSettings[1] = 0xABCDEF;
    cfg->dwSettings[2] = 1;
    // Taken after the slots and words are filled and before the dialog exists, so that anything
    // the constructor writes also shows up as a difference.
    const _PLUGINCFG before = *cfg;
    JxITU656Dlg dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "ITU-R BT.656 (CCIR656) Settings");
    for (int k = 0; k < 11; ++k)
        EXPECT_EQ(dialog.Channels()->Value(k), k);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(dialog.Colours()->Index(k), 6 - k);
    EXPECT_EQ(dialog.DataBits()->currentIndex(), 0);
    // Index 0 is eight bits: the clock and eight data lines use rows 0 .. 8, which leaves rows 9
    // and 10 disabled.
    EXPECT_FALSE(dialog.Channels()->Spin(9)->isEnabled());
    EXPECT_FALSE(dialog.Channels()->Spin(10)->isEnabled());
    EXPECT_FALSE(dialog.ChannelNumber()->isVisible());
    EXPECT_FALSE(dialog.SaveRaw()->isChecked());
    const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
    QDir().mkpath(out.path());
    dialog.grab().save(out.filePath("itu656_settings.png"));
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    expected.iDlgResult = 2;
    expectSame(expected, *cfg);
}

TEST(Itu656Dialog, OkWritesTenBitsAndEveryChannelSlot)
{
    for (int bits : {10, 8}) {
        SCOPED_TRACE(bits);
        auto cfg = FreshBlock();
        cfg->wDecoderFlags = 1;
        cfg->dwSettings[0] = 0x1000; // four lanes, kept by the hidden list
        cfg->dwSettings[1] = 0x654321;
        // A marker outside the words the dialog owns; it must come back unchanged because expected
        // starts as a copy of before.
        cfg->dwSettings[5] = 0x77; // not the dialog's
        const _PLUGINCFG before = *cfg;
        JxITU656Dlg dialog(cfg.get());
        dialog.show();
        EXPECT_EQ(dialog.ChannelNumber()->currentIndex(), 1);
        // Rows 9 and 10 are filled while the block still says eight bits. setValue works on a
        // disabled spin box, and all eleven slots are expected back at either width.
        for (int k = 0; k < 11; ++k)
            dialog.Channels()->Spin(k)->setValue(3 + k);
        dialog.DataBits()->setCurrentIndex(bits == 10 ? 1 : 0);
        EXPECT_EQ(dialog.Channels()->Spin(10)->isEnabled(), bits == 10);
        dialog.Range()->From()->setCurrentIndex(2);
        dialog.Range()->To()->setCurrentIndex(1);
        dialog.Colours()->SetIndex(5, 9);
        dialog.SaveRaw()->setChecked(true);
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        _PLUGINCFG expected = before;
        expected.dwInputCount = bits == 10 ? 11 : 9;
        for (int k = 0; k < 11; ++k)
            expected.iChannelMap[k] = 3 + k;
        expected.wDecoderFlags = 1;
        // For ten bits this is 2 + 16 + 256 + 4096 = 0x1112, for eight bits 0x1012. The 4096 is
        // the lane choice, which came from the block and was never touched here.
        expected.dwSettings[0] = 2 + 1 * 16 + (bits == 10 ? 256 : 0) + 4096;
        // Colour 5 sits in the sixth hex digit, so setting it to 9 turns 0x654321 into 0x954321.
        expected.dwSettings[1] = 0x954321;
        expected.dwSettings[2] = 1;
        expected.iDlgResult = 1;
        expectSame(expected, *cfg);
    }
}

TEST(Itu656Dialog, DefaultResetsWhatTheBlockHeld)
{
    auto cfg = FreshBlock();
    cfg->wDecoderFlags = 1;
    // From and To are both 5 and the width is ten bits, each different from the value that Default
    // must restore.
    cfg->dwSettings[0] = 0x0155;
    cfg->dwSettings[1] = 0x111111;
    cfg->dwSettings[2] = 1;
    JxITU656Dlg dialog(cfg.get());
    EXPECT_EQ(dialog.DataBits()->currentIndex(), 1);
    EXPECT_TRUE(dialog.SaveRaw()->isChecked());
    EXPECT_EQ(dialog.Range()->FromIndex(), 5u);
    QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.DataBits()->currentIndex(), 0);
    EXPECT_FALSE(dialog.SaveRaw()->isChecked());
    EXPECT_EQ(dialog.Range()->FromIndex(), 0u);
    EXPECT_EQ(dialog.Colours()->Index(0), 6);
    EXPECT_EQ(cfg->dwSettings[1], 0x111111u); // nothing written before OK
}
