// The UNI/O settings dialog in the test process, driven with QTest: a block neither OK nor the
// defaults wrote opens with the defaults, OK writes exactly its words, stored settings are shown,
// Cancel writes only the result word.
#include "plugins/dec_unio/CCUnioDlg.h"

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

// In the order of Unio::Colour, the five of word 1 and then the five of word 2.
const std::vector<int> kDefaultColours = {12, 5, 3, 8, 10, 11, 9, 6, 13, 0};

std::vector<int> colours(const CCUnioDlg &d)
{
    std::vector<int> out;
    for (int c = 0; c < d.Colours()->Count(); ++c)
        out.push_back(d.Colours()->Index(c));
    return out;
}

// Compares the whole block, so a write to a field the test never names fails as well; the message
// prints only the fields the dialog is expected to touch.
void expectSame(const _PLUGINCFG &expected, const _PLUGINCFG &got)
{
    EXPECT_EQ(std::memcmp(&expected, &got, sizeof expected), 0)
        << std::hex << "flags " << got.wDecoderFlags << " words " << got.dwSettings[0] << " " << got.dwSettings[1]
        << " " << got.dwSettings[2] << " map " << got.iChannelMap[0] << " result " << got.iDlgResult;
}

} // namespace

TEST(UnioDialog, UnwrittenBlockOpensWithDefaultsAndOkWritesItsWords)
{
    auto cfg = FreshBlock();
    cfg->wDecoderFlags = 0x01; // bit 1 clear: not written by OK or the defaults
    // Taken as stored, this would be start choice 5, end choice 6 and layout 3; the checks below
    // want choice 0 and layout 0 instead.
    cfg->dwSettings[0] = 0x365;
    cfg->dwSettings[1] = 0x12345;
    cfg->iChannelMap[0] = 9;
    cfg->dwSettings[7] = 0x77; // not the dialog's
    // The snapshot is the base of the expected block, so whatever OK should leave alone, such as
    // word 7, keeps its odd value in the comparison.
    const _PLUGINCFG before = *cfg;
    CCUnioDlg dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "UNI/O Settings");
    EXPECT_EQ(colours(dialog), kDefaultColours);
    EXPECT_TRUE(dialog.EightBits()->isChecked());
    EXPECT_EQ(dialog.InputTolerance()->currentText(), "10%");
    EXPECT_EQ(dialog.OutputTolerance()->currentText(), "25%");
    // One entry a percent, both ends included: 3 to 15 makes 13, 20 to 30 makes 11.
    EXPECT_EQ(dialog.InputTolerance()->count(), 13);
    EXPECT_EQ(dialog.OutputTolerance()->count(), 11);
    EXPECT_EQ(dialog.ReportLayout()->currentIndex(), 0);
    EXPECT_EQ(dialog.Channel()->Value(0), 0);
    EXPECT_EQ(dialog.Range()->FromIndex(), 0u);
    // The picture is only for looking at; no check depends on whether it is saved.
    const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
    QDir().mkpath(out.path());
    dialog.grab().save(out.filePath("unio_settings.png"));

    // 12 bits, Cursor A to Buffer Tail, 16 columns, 5 % and 30 %, the default colours.
    QTest::mouseClick(dialog.TwelveBits(), Qt::LeftButton, {}, QPoint(6, dialog.TwelveBits()->height() / 2));
    // The two address buttons exclude each other, so choosing one must release the other.
    EXPECT_FALSE(dialog.EightBits()->isChecked());
    dialog.Range()->From()->setCurrentIndex(2);
    dialog.ReportLayout()->setCurrentIndex(1);
    dialog.InputTolerance()->setCurrentIndex(dialog.InputTolerance()->findText("5%"));
    dialog.OutputTolerance()->setCurrentIndex(dialog.OutputTolerance()->findText("30%"));
    dialog.Channel()->Spin(0)->setValue(3);
    EXPECT_EQ(dialog.Channel()->Label(0)->text(), " CH 3");
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    // Bit 0 is the 12-bit choice just clicked, bit 1 marks the block as written.
    expected.wDecoderFlags = 3;
    // Start choice 2 in the low digit, the untouched end choice 0 above it, layout 1 at bit 8;
    // nothing of the old 0x365 remains.
    expected.dwSettings[0] = 0x102;
    expected.dwSettings[1] = 0xA835C;
    // The low 20 bits keep the default colours. 5 % is step 2 from 3 %, and 30 % is step 10 from
    // 20 %, so the word is 0xA20D69B.
    expected.dwSettings[2] = (0x570D69Bu & 0xFFFFF) | 2u << 20 | 10u << 24;
    expected.iChannelMap[0] = 3;
    expected.iDlgResult = 1;
    expectSame(expected, *cfg);
}

TEST(UnioDialog, StoredSettingsShowDefaultResetsAndCancelWritesOnlyTheResult)
{
    auto cfg = FreshBlock();
    // Bit 1 is set, so this time the dialog has to show the stored words and not the defaults.
    cfg->wDecoderFlags = 0x03;
    cfg->dwSettings[0] = 0x154; // Cursor B to Cursor C, 16 columns
    // Colours read from the lowest digit up: 5, 6, 7, 8, 9 here, and 11, 12, 13, 14, 15 from
    // 0xFEDCB in the next word.
    cfg->dwSettings[1] = 0x98765;
    cfg->dwSettings[2] = 0x0CFEDCB | 12u << 20 | 0u << 24;
    cfg->iChannelMap[0] = 7;
    const _PLUGINCFG before = *cfg;
    CCUnioDlg dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(colours(dialog), (std::vector<int>{5, 6, 7, 8, 9, 11, 12, 13, 14, 15}));
    EXPECT_TRUE(dialog.TwelveBits()->isChecked());
    EXPECT_EQ(dialog.Range()->FromIndex(), 4u);
    EXPECT_EQ(dialog.Range()->ToIndex(), 5u);
    EXPECT_EQ(dialog.ReportLayout()->currentIndex(), 1);
    EXPECT_EQ(dialog.InputTolerance()->currentText(), "15%");
    EXPECT_EQ(dialog.OutputTolerance()->currentText(), "20%");
    EXPECT_EQ(dialog.Channel()->Value(0), 7);
    // Default changes the controls only. Pressing Cancel afterwards proves it, since any default
    // already written to the block would show up in the final comparison.
    QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
    EXPECT_EQ(colours(dialog), kDefaultColours);
    EXPECT_TRUE(dialog.EightBits()->isChecked());
    EXPECT_EQ(dialog.Channel()->Value(0), 0);
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    // Cancel reports 2 where OK reports 1, and this is the one field it may change.
    expected.iDlgResult = 2;
    expectSame(expected, *cfg);
}
