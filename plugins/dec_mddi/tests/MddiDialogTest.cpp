// The MDDI settings dialog in the test process, driven with QTest: an unmarked block opens with
// the dialog's defaults and Cancel writes only the result word; OK writes exactly its words;
// Default while the - wire is chosen leaves only the + wire, and OK then clears bit 8.
#include "plugins/dec_mddi/JxMDDI_Dlg.h"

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

namespace {

// The whole block is compared byte for byte, so a write to a field that the caller did not put
// into its expected copy fails too. The streamed fields only help to read a failure; a difference
// in another field shows up as a mismatch with none of these values looking wrong.
void expectSame(const _PLUGINCFG &expected, const _PLUGINCFG &got)
{
    EXPECT_EQ(std::memcmp(&expected, &got, sizeof expected), 0)
        << std::hex << "word0 " << got.dwSettings[0] << " word1 " << got.dwSettings[1] << " word2 "
        << got.dwSettings[2] << " map " << got.iChannelMap[0] << "," << got.iChannelMap[1] << " flags "
        << got.wDecoderFlags << " inputs " << got.dwInputCount << " result " << got.iDlgResult;
}

} // namespace

// The stored channels (6 and 6) and words differ from the defaults on purpose: seeing channels 0
// and 1 and colours 2, 3, 4 proves that the dialog ignored them because the flags word is 0.
TEST(MddiDialog, UnmarkedBlockOpensWithDefaultsAndCancelWritesOnlyTheResult)
{
    auto cfg = FreshBlock();
    cfg->wDecoderFlags = 0;
    cfg->iChannelMap[0] = 6;
    cfg->iChannelMap[1] = 6;
    cfg->dwSettings[0] = 0x125;
    cfg->dwSettings[1] = 0xABC;
    cfg->dwSettings[2] = 0x77;
    // Taken before the dialog is constructed, so that anything written while it opens counts as a
    // difference as well.
    const _PLUGINCFG before = *cfg;
    JxMDDI_Dlg dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "MDDI Settings");
    EXPECT_EQ(dialog.Channels()->Value(0), 0);
    EXPECT_EQ(dialog.Channels()->Value(1), 1);
    EXPECT_TRUE(dialog.PlusWire()->isChecked());
    EXPECT_FALSE(dialog.MinusWire()->isChecked());
    EXPECT_EQ(dialog.Colours()->Index(0), 2);
    EXPECT_EQ(dialog.Colours()->Index(1), 3);
    EXPECT_EQ(dialog.Colours()->Index(2), 4);
    EXPECT_EQ(dialog.Range()->FromIndex(), 0u);
    EXPECT_EQ(dialog.Range()->ToIndex(), 0u);
    // The picture is a by-product for looking at; the result of the save is not checked, so it
    // cannot fail the test.
    const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
    QDir().mkpath(out.path());
    dialog.grab().save(out.filePath("mddi_settings.png"));
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    expected.iDlgResult = 2;
    expectSame(expected, *cfg);
}

TEST(MddiDialog, StoredWordsShowAndOkWritesExactlyItsWords)
{
    auto cfg = FreshBlock();
    cfg->wDecoderFlags = 1;
    cfg->iChannelMap[0] = 4;
    cfg->iChannelMap[1] = 7;
    // Word 0 holds the range in its two low digits and the wire in bit 8: 0x153 gives from 3, to 5
    // and a set bit 8, which are the indexes expected below.
    cfg->dwSettings[0] = 0x153; // Cursor B to Cursor C, - wire
    // One hex digit for each colour, lowest first: 0x9AC reads as 12, 10, 9.
    cfg->dwSettings[1] = 0x9AC;
    cfg->dwSettings[2] = 0x55;
    cfg->dwSettings[3] = 0x1234; // not the dialog's
    const _PLUGINCFG before = *cfg;
    JxMDDI_Dlg dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(dialog.Channels()->Value(0), 4);
    EXPECT_EQ(dialog.Channels()->Value(1), 7);
    EXPECT_TRUE(dialog.MinusWire()->isChecked());
    EXPECT_EQ(dialog.Colours()->Index(0), 12);
    EXPECT_EQ(dialog.Colours()->Index(1), 10);
    EXPECT_EQ(dialog.Colours()->Index(2), 9);
    EXPECT_EQ(dialog.Range()->FromIndex(), 3u);
    EXPECT_EQ(dialog.Range()->ToIndex(), 5u);
    dialog.Channels()->Spin(1)->setValue(2);
    dialog.Colours()->SetIndex(2, 1);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    expected.iChannelMap[1] = 2;
    // Only the third colour was changed, from 9 to 1, so 0x9AC becomes 0x1AC and the lower two
    // digits stay.
    expected.dwSettings[1] = 0x1AC;
    // OK clears word 2, whatever it held; word 3 keeps its 0x1234 through the copy of the earlier
    // block.
    expected.dwSettings[2] = 0;
    expected.dwInputCount = 2;
    expected.iDlgResult = 1;
    expectSame(expected, *cfg);
}

TEST(MddiDialog, DefaultThenOkClearsTheMinusWire)
{
    auto cfg = FreshBlock();
    cfg->wDecoderFlags = 1;
    cfg->iChannelMap[0] = 3;
    cfg->iChannelMap[1] = 5;
    // Bit 8 alone: the - wire with both range indexes 0, so the wire is the only thing in word 0
    // that Default has to change.
    cfg->dwSettings[0] = 0x100;
    cfg->dwSettings[1] = 0x111;
    const _PLUGINCFG before = *cfg;
    JxMDDI_Dlg dialog(cfg.get());
    dialog.show();
    // An ASSERT, because the checks after Default would prove nothing if the - wire had not been
    // chosen first.
    ASSERT_TRUE(dialog.MinusWire()->isChecked());
    QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog.PlusWire()->isChecked());
    EXPECT_FALSE(dialog.MinusWire()->isChecked());
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    expected.iChannelMap[0] = 0;
    expected.iChannelMap[1] = 1;
    expected.dwSettings[0] = 0;
    // The default colours 2, 3, 4 packed lowest digit first.
    expected.dwSettings[1] = 0x432;
    expected.dwInputCount = 2;
    expected.iDlgResult = 1;
    expectSame(expected, *cfg);
}
