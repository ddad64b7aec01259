// The seven-segment settings dialog in the test process, driven with QTest: a fresh block opens
// with the defaults, the DP box switches the point's row, OK writes exactly its words (the point's
// word only with the point), Cancel writes only the result word, and the digit is drawn.
#include "plugins/dec_7segment/SegmentPicture.h"
#include "plugins/dec_7segment/SevenSegDlg.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "testing/decodehost/FreshBlock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Compares the whole block byte for byte, so a write to a field the caller did not expect fails as
// well. On a difference it prints the words the dialog may change.
void expectSame(const _PLUGINCFG &expected, const _PLUGINCFG &got)
{
    EXPECT_EQ(std::memcmp(&expected, &got, sizeof expected), 0)
        << std::hex << "word0 " << got.dwSettings[0] << " word1 " << got.dwSettings[1] << " word2 "
        << got.dwSettings[2] << " flags " << got.wDecoderFlags << std::dec << " inputs " << got.dwInputCount
        << " result " << got.iDlgResult << " map7 " << got.iChannelMap[7];
}

} // namespace

TEST(SevenSegDialog, AFreshBlockOpensWithTheDefaultsAndCancelWritesOnlyTheResult)
{
    auto cfg = FreshBlock();
    // These stored values differ from the defaults, so the checks below can tell that the dialog
    // did not take them: channel word 0 holds 15 here, but its row must show 0.
    for (int k = 0; k < 8; ++k)
        cfg->iChannelMap[k] = 15 - k;
    cfg->dwSettings[0] = 1;
    cfg->dwSettings[1] = 0x42;
    cfg->dwSettings[2] = 7;
    // Copied before the dialog is built, so that anything written while it opens counts as a
    // difference too.
    const _PLUGINCFG before = *cfg;
    SevenSegDlg dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "7-Segment Settings");
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(dialog.Channels()->Value(k), k);
    EXPECT_FALSE(dialog.Point()->isChecked());
    EXPECT_EQ(dialog.Point()->text(), "DP");
    // The point's row starts switched off along with its box, while the row of G stays usable.
    EXPECT_FALSE(dialog.Channels()->Spin(7)->isEnabled());
    EXPECT_TRUE(dialog.Channels()->Spin(6)->isEnabled());
    EXPECT_TRUE(dialog.Cathode()->isChecked());
    EXPECT_EQ(dialog.Colour()->Index(0), 0);
    EXPECT_EQ(dialog.Range()->FromIndex(), 0u);
    EXPECT_EQ(dialog.Range()->ToIndex(), 0u);
    EXPECT_EQ(dialog.Channels()->Label(3)->text().trimmed(), "CH 3");
    // The point's row follows its box.
    QTest::mouseClick(dialog.Point(), Qt::LeftButton);
    EXPECT_TRUE(dialog.Channels()->Spin(7)->isEnabled());
    QTest::mouseClick(dialog.Point(), Qt::LeftButton);
    EXPECT_FALSE(dialog.Channels()->Spin(7)->isEnabled());

    const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
    QDir().mkpath(out.path());
    dialog.grab().save(out.filePath("7segment_settings.png"));
    // The digit is drawn: its picture holds the lit segments' red.
    const QImage picture = dialog.Picture()->grab().toImage();
    // The size is checked first because the pixel below is addressed in the picture's own
    // coordinates.
    EXPECT_EQ(picture.size(), QSize(SegmentPicture::kWidth, SegmentPicture::kHeight));
    EXPECT_EQ(QColor(picture.pixel(64, 22)).red(), 0xD0);
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    // Cancel leaves 2 in the result word, where OK leaves 1.
    expected.iDlgResult = 2;
    expectSame(expected, *cfg);
}

TEST(SevenSegDialog, OkWritesExactlyItsWords)
{
    struct Row {
        const char *name;
        bool point;
        bool anode;
        int colour, from, to;
    };
    for (const Row &row : {Row{"point on, cathode", true, false, 3, 0, 0},
                           Row{"point off: word 7 as it was", false, true, 5, 2, 4}}) {
        SCOPED_TRACE(row.name);
        auto cfg = FreshBlock();
        cfg->wDecoderFlags = 0x81; // a stored block; other flag bits are not kept by OK
        cfg->iChannelMap[7] = 99;
        cfg->dwInputCount = 7;
        cfg->dwSettings[3] = 0xABCD; // not the dialog's
        const _PLUGINCFG before = *cfg;
        SevenSegDlg dialog(cfg.get());
        dialog.show();
        // Flags 0x81 have the point's bit clear, so the dialog opens with the box off and one
        // click turns it on.
        if (row.point)
            QTest::mouseClick(dialog.Point(), Qt::LeftButton);
        // All eight boxes are set, also the point's while it is switched off, since setValue works
        // on a disabled box. In the second row that box then holds 15, and the stored 99 must
        // still survive OK.
        for (int k = 0; k < 8; ++k)
            dialog.Channels()->Spin(k)->setValue(8 + k);
        (row.anode ? dialog.Anode() : dialog.Cathode())->setChecked(true);
        dialog.Colour()->SetIndex(0, row.colour);
        dialog.Range()->From()->setCurrentIndex(row.from);
        dialog.Range()->To()->setCurrentIndex(row.to);
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        _PLUGINCFG expected = before;
        // The flags are written as a whole: 0x81 becomes 1, or 3 with the point, and bit 7 is
        // gone.
        expected.wDecoderFlags = row.point ? 3 : 1;
        expected.dwInputCount = row.point ? 8 : 7;
        for (int k = 0; k < (row.point ? 8 : 7); ++k)
            expected.iChannelMap[k] = 8 + k;
        expected.dwSettings[0] = row.anode ? 1 : 0;
        // The range start is in the low four bits and the end in the next four: 2 and 4 give 2 +
        // 64 = 0x42.
        expected.dwSettings[1] = uint32_t(row.from | row.to << 4);
        expected.dwSettings[2] = uint32_t(row.colour);
        expected.iDlgResult = 1;
        expectSame(expected, *cfg);
    }
}

TEST(SevenSegDialog, AStoredBlockOpensAsStoredAndDefaultResetsTheControls)
{
    auto cfg = FreshBlock();
    // Bit 0 marks the block as written and bit 1 turns the point on, so here the dialog has to
    // show the stored values instead of the defaults.
    cfg->wDecoderFlags = 3;
    for (int k = 0; k < 8; ++k)
        cfg->iChannelMap[k] = 15 - k;
    cfg->dwSettings[0] = 1;
    // Start 1 in the low four bits, end 3 in the next four.
    cfg->dwSettings[1] = 0x31;
    cfg->dwSettings[2] = 9;
    const _PLUGINCFG before = *cfg;
    SevenSegDlg dialog(cfg.get());
    dialog.show();
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(dialog.Channels()->Value(k), 15 - k);
    EXPECT_TRUE(dialog.Point()->isChecked());
    EXPECT_TRUE(dialog.Channels()->Spin(7)->isEnabled());
    EXPECT_TRUE(dialog.Anode()->isChecked());
    EXPECT_EQ(dialog.Colour()->Index(0), 9);
    EXPECT_EQ(dialog.Range()->FromIndex(), 1u);
    EXPECT_EQ(dialog.Range()->ToIndex(), 3u);
    QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog.Point()->isChecked());
    // The button puts 7 back in the point's row, although WriteDefaults leaves that channel word
    // alone.
    EXPECT_EQ(dialog.Channels()->Value(7), 7);
    EXPECT_TRUE(dialog.Cathode()->isChecked());
    EXPECT_EQ(dialog.Colour()->Index(0), 0);
    // "Default" touches only the controls.
    expectSame(before, *cfg);
}
