// The HDQ settings dialog in the test process, driven with QTest: a stored model past the list
// opens on the first one and OK stores model 0; OK writes exactly its words; an unconfirmed block
// opens with the defaults; Default then Cancel writes only the result word.
#include "plugins/dec_hdq/HDQDlg.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "testing/decodehost/FreshBlock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Compares the blocks byte for byte, so a stray write to a word that no assertion names also fails
// the test. The message prints just a few fields of the second block; if these look right, the
// difference lies elsewhere in it.
void expectSame(const _PLUGINCFG &expected, const _PLUGINCFG &got)
{
    EXPECT_EQ(std::memcmp(&expected, &got, sizeof expected), 0)
        << std::hex << "word0 " << got.dwSettings[0] << " word1 " << got.dwSettings[1] << " word2 "
        << got.dwSettings[2] << " map " << got.iChannelMap[0] << " flags " << got.wDecoderFlags << " result "
        << got.iDlgResult;
}

std::vector<int> colours(const HDQDlg &d)
{
    std::vector<int> c;
    for (int p = 0; p < 6; ++p)
        c.push_back(d.Colours()->Index(p));
    return c;
}

} // namespace

TEST(HdqDialog, ModelPastTheListOpensOnTheFirstAndOkStoresModelZero)
{
    auto cfg = FreshBlock();
    cfg->wDecoderFlags = 1;
    // The low nibble is the From index and the next one the To index, so 0x42 must open as 2 and
    // 4.
    cfg->dwSettings[0] = 0x42;       // Cursor A to Cursor C
    cfg->dwSettings[1] = 1 + 2 * 5;  // battery information, model 5
    // One nibble a slot from the low end: A, B, C up to F open as 10, 11, 12 up to 15.
    cfg->dwSettings[2] = 0xFEDCBA;
    cfg->iChannelMap[0] = 3;
    cfg->dwSettings[7] = 0x1234; // not the dialog's
    const _PLUGINCFG before = *cfg;
    HDQDlg dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "HDQ Settings");
    EXPECT_TRUE(dialog.Battery()->isChecked());
    EXPECT_TRUE(dialog.Models()->isEnabled());
    ASSERT_EQ(dialog.Models()->count(), 6);
    EXPECT_EQ(dialog.Models()->item(5)->text(), "bq27546-G1");
    // The stored 5 is not selected, although a row 5 exists; the current row is what OK turns into
    // the stored model.
    EXPECT_EQ(dialog.Models()->currentRow(), 0);
    EXPECT_EQ(dialog.Models()->currentItem()->text(), "bq27000");
    EXPECT_EQ(dialog.Channel()->Value(0), 3);
    EXPECT_EQ(dialog.Channel()->Spin(0)->maximum(), 15);
    EXPECT_EQ(dialog.Range()->FromIndex(), 2u);
    EXPECT_EQ(dialog.Range()->ToIndex(), 4u);
    EXPECT_EQ(colours(dialog), (std::vector<int>{10, 11, 12, 13, 14, 15}));
    const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
    QDir().mkpath(out.path());
    dialog.grab().save(out.filePath("hdq_settings.png"));

    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    // Starting from the copy taken before the dialog opened means that each word not assigned here
    // must come through OK unchanged, dwSettings[7] among them.
    _PLUGINCFG expected = before;
    expected.wDecoderFlags = 1;
    expected.dwSettings[1] = 1; // model 0
    expected.iDlgResult = 1;
    expectSame(expected, *cfg);
}

TEST(HdqDialog, OkWritesExactlyItsWords)
{
    auto cfg = FreshBlock();
    cfg->dwMaxCh = 8;
    cfg->wDecoderFlags = 1;
    cfg->dwSettings[2] = 0x653210;
    const _PLUGINCFG before = *cfg;
    HDQDlg dialog(cfg.get());
    dialog.show();
    EXPECT_FALSE(dialog.Models()->isEnabled());
    EXPECT_EQ(dialog.Models()->currentRow(), -1);
    dialog.Channel()->SetValue(0, 6);
    // With battery information off the list is disabled and has no current row; the click enables
    // it, and a row is chosen after that.
    QTest::mouseClick(dialog.Battery(), Qt::LeftButton);
    EXPECT_TRUE(dialog.Models()->isEnabled());
    dialog.Models()->setCurrentRow(3);
    dialog.Inverted()->setChecked(true);
    dialog.Range()->From()->setCurrentIndex(1);
    dialog.Range()->To()->setCurrentIndex(6);
    for (int p = 0; p < 6; ++p)
        dialog.Colours()->SetIndex(p, 9 - p);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    expected.iChannelMap[0] = 6;
    expected.dwSettings[0] = 0x61;
    // Inverted is 0x1000, battery information is bit 0 and the model starts at bit 1: 0x1000 + 1 +
    // 6 = 0x1007.
    expected.dwSettings[1] = 0x1000 | 1 | 2 * 3;
    // Slot p got 9 - p, so slot 0 puts 9 in the lowest nibble and slot 5 puts 4 in the highest.
    expected.dwSettings[2] = 0x456789;
    expected.iDlgResult = 1;
    expectSame(expected, *cfg);
}

TEST(HdqDialog, UnconfirmedBlockOpensWithDefaultsAndCancelWritesOnlyTheResult)
{
    auto cfg = FreshBlock();
    // The zero makes the block unconfirmed. The words below differ from the defaults, so a dialog
    // that took them over would fail the checks.
    cfg->wDecoderFlags = 0;
    cfg->dwSettings[0] = 0x33;
    cfg->dwSettings[1] = 0x1003;
    cfg->dwSettings[2] = 0xFFFFFF;
    cfg->iChannelMap[0] = 5;
    const _PLUGINCFG before = *cfg;
    HDQDlg dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(colours(dialog), (std::vector<int>{0, 1, 2, 3, 5, 6}));
    EXPECT_FALSE(dialog.Battery()->isChecked());
    EXPECT_FALSE(dialog.Inverted()->isChecked());
    EXPECT_EQ(dialog.Channel()->Value(0), 0);
    EXPECT_EQ(dialog.Range()->FromIndex(), 0u);
    dialog.Colours()->SetIndex(0, 9);
    QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
    EXPECT_EQ(colours(dialog), (std::vector<int>{0, 1, 2, 3, 5, 6}));
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    // Cancel leaves 2 where OK leaves 1; the flags stay 0, so the block remains unconfirmed.
    expected.iDlgResult = 2;
    expectSame(expected, *cfg);
}
