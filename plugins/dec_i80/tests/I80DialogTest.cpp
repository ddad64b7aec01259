// The i8080 settings dialog in the test process, driven with QTest: the bus widths the channel
// count allows, an unmarked block opens with the defaults shown and Cancel (after Default too)
// writes only the result word; OK writes exactly its words ("16 Bit" with "On D/C" at 20).
#include "plugins/dec_i80/JxI80Dlg.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColorPicker.h"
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

// Compares the blocks byte for byte, so a change to a word that the dialog has no business with
// fails too. `expected` should therefore start as a copy of the block under test. The printed
// fields are only a help: a difference in another field fails without showing there.
void expectSame(const _PLUGINCFG &expected, const _PLUGINCFG &got)
{
    EXPECT_EQ(std::memcmp(&expected, &got, sizeof expected), 0)
        << std::hex << "word0 " << got.dwSettings[0] << " word1 " << got.dwSettings[1] << " word2 "
        << got.dwSettings[2] << " flags " << got.wDecoderFlags << std::dec << " inputs " << got.dwInputCount
        << " result " << got.iDlgResult << " slot0 " << got.iChannelMap[0] << " slot19 " << got.iChannelMap[19]
        << " slot27 " << got.iChannelMap[27];
}

QStringList items(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

} // namespace

TEST(I80Dialog, OffersTheBusWidthsTheChannelsAllow)
{
    struct Row {
        uint32_t channels;
        QStringList widths;
    };
    // The lists fit a rule of three control lines, the data lines and one more for D/C: 12
    // channels hold 8 bits (3 + 8 + 1 = 12) but not 9, and 16 channels hold 12 bits but not 16.
    for (const Row &row : {Row{16, {"4 Bit", "8 Bit", "9 Bit", "12 Bit"}},
                           Row{32, {"4 Bit", "8 Bit", "9 Bit", "12 Bit", "16 Bit", "18 Bit", "20 Bit", "24 Bit"}},
                           Row{12, {"4 Bit", "8 Bit"}}}) {
        auto cfg = FreshBlock();
        cfg->dwMaxCh = row.channels;
        JxI80Dlg dialog(cfg.get());
        EXPECT_EQ(items(dialog.DataBus()), row.widths) << row.channels;
    }
}

TEST(I80Dialog, UnmarkedBlockOpensWithDefaultsAndCancelWritesOnlyTheResult)
{
    auto cfg = FreshBlock();
    cfg->dwMaxCh = 32;
    // 31 - k is never equal to k, so a row that shows k can't have taken it from the block. The
    // settings words below differ from the defaults for the same reason.
    for (int k = 0; k < 28; ++k)
        cfg->iChannelMap[k] = 31 - k;
    cfg->dwSettings[0] = 0x25;
    cfg->dwSettings[1] = 0xABCD;
    cfg->dwSettings[2] = 0x114;
    cfg->dwInputCount = 5;
    const _PLUGINCFG before = *cfg;
    JxI80Dlg dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "I80 Settings");
    for (int k = 0; k < 28; ++k)
        EXPECT_EQ(dialog.Channels()->Value(k), k);
    EXPECT_EQ(dialog.DataBus()->currentText(), "8 Bit");
    EXPECT_EQ(dialog.BitOrder()->currentText(), "LSB First");
    EXPECT_EQ(dialog.ReportData()->currentText(), "8 Column");
    EXPECT_FALSE(dialog.DcLine()->isChecked());
    // An 8-bit bus takes slots 0 to 10, so row 11 is off. Row 27 belongs to D/C and stays off
    // until its box is ticked.
    EXPECT_TRUE(dialog.Channels()->Spin(10)->isEnabled());
    EXPECT_FALSE(dialog.Channels()->Spin(11)->isEnabled());
    EXPECT_FALSE(dialog.Channels()->Spin(27)->isEnabled());
    // Picker 0 is the command colour, of no use without D/C. The indexes 0, 2, 3 and 5 are the hex
    // digits of the default 0x5320, lowest first.
    EXPECT_FALSE(dialog.Colours()->Picker(0)->isEnabled());
    EXPECT_TRUE(dialog.Colours()->Picker(3)->isEnabled());
    EXPECT_EQ(dialog.Colours()->Index(0), 0);
    EXPECT_EQ(dialog.Colours()->Index(1), 2);
    EXPECT_EQ(dialog.Colours()->Index(2), 3);
    EXPECT_EQ(dialog.Colours()->Index(3), 5);
    EXPECT_EQ(dialog.Range()->FromIndex(), 0u);
    // The picture is for looking at: neither the folder nor the save is checked, so a temp folder
    // that can't be written does not fail the test.
    const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
    QDir().mkpath(out.path());
    dialog.grab().save(out.filePath("i80_settings.png"));
    // Default may change the controls but not the block, so a Cancel after it has to leave all but
    // the result word as before.
    QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    expected.iDlgResult = 2;
    expectSame(expected, *cfg);
}

TEST(I80Dialog, OkWritesSixteenBitsWithTheDcLine)
{
    auto cfg = FreshBlock();
    cfg->dwMaxCh = 32;
    cfg->wDecoderFlags = 1;
    for (int k = 0; k < 28; ++k)
        cfg->iChannelMap[k] = k;
    cfg->dwSettings[1] = 0x5320;
    cfg->dwSettings[2] = 1;
    cfg->dwSettings[5] = 0x77; // not the dialog's
    const _PLUGINCFG before = *cfg;
    JxI80Dlg dialog(cfg.get());
    dialog.show();
    dialog.DataBus()->setCurrentIndex(4);
    EXPECT_EQ(dialog.DataBus()->currentText(), "16 Bit");
    // 16 data lines after the three control lines end at slot 18.
    EXPECT_TRUE(dialog.Channels()->Spin(18)->isEnabled());
    EXPECT_FALSE(dialog.Channels()->Spin(19)->isEnabled());
    dialog.DcLine()->click();
    ASSERT_TRUE(dialog.DcLine()->isChecked());
    EXPECT_TRUE(dialog.Channels()->Spin(27)->isEnabled());
    EXPECT_TRUE(dialog.Colours()->Picker(0)->isEnabled());
    dialog.Channels()->Spin(27)->setValue(20);
    dialog.BitOrder()->setCurrentIndex(1);
    dialog.ReportData()->setCurrentIndex(1);
    dialog.Colours()->SetIndex(3, 9);
    dialog.Range()->From()->setCurrentIndex(2);
    dialog.Range()->To()->setCurrentIndex(3);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    // Bit 1 joins the mark in bit 0 for the D/C line. The inputs are 3 + 16 + 1 = 20, and the D/C
    // channel goes both to slot 19, right after the data lines, and to its own row 27.
    expected.wDecoderFlags = 3;
    expected.dwInputCount = 20;
    expected.iChannelMap[19] = 20;
    expected.iChannelMap[27] = 20;
    expected.dwSettings[0] = 2 | 3 << 4;
    // Colour 3 is the top digit of the four, so 0x5320 turns into 0x9320.
    expected.dwSettings[1] = 0x9320;
    // 0x114: width index 4 in the low digit, MSB first in bit 4 and the second report choice in
    // bit 8.
    expected.dwSettings[2] = 4 | 1 << 4 | 1 << 8;
    expected.iDlgResult = 1;
    expectSame(expected, *cfg);

    // Opened again, the D/C row shows the channel of the slot after the data lines.
    cfg->iChannelMap[27] = 5;
    JxI80Dlg again(cfg.get());
    EXPECT_TRUE(again.DcLine()->isChecked());
    EXPECT_EQ(again.Channels()->Value(27), 20);
    EXPECT_EQ(again.DataBus()->currentText(), "16 Bit");
    EXPECT_EQ(again.BitOrder()->currentIndex(), 1);
    EXPECT_EQ(again.Colours()->Index(3), 9);
}
