// The CAN settings dialog in the test process, driven with QTest: a block never written opens
// with the defaults and OK writes exactly the settings words (whole-block compare), the rate
// texts are clamped, the source and CAN FD rules of the controls, the channel labels, and Cancel
// and the close box writing only the result word.
#include "plugins/dec_can/CanDlg.h"
#include "plugins/dec_can/CanSettings.h"

#include "testing/decodehost/FreshBlock.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Compares two settings blocks byte by byte and returns the offset of the first difference, or -1
// if there is none. The offset in a failure message leads to the member that was written;
// comparing chosen members would miss a write to any other.
int firstDifference(const _PLUGINCFG &a, const _PLUGINCFG &b)
{
    const auto *x = reinterpret_cast<const uint8_t *>(&a), *y = reinterpret_cast<const uint8_t *>(&b);
    for (size_t i = 0; i < sizeof a; ++i)
        if (x[i] != y[i])
            return int(i);
    return -1;
}

} // namespace

TEST(CanDialogTest, ABlockNeverWrittenOpensWithTheDefaultsAndOkWritesThem)
{
    auto cfg = FreshBlock();
    // Copied before the dialog exists, so that anything its constructor writes shows up as a
    // difference.
    const _PLUGINCFG before = *cfg;
    cJxCANDlgSet dialog(cfg.get());
    EXPECT_EQ(firstDifference(*cfg, before), -1);
    // The list index is one less than the stored source: index 0 is source 1 (CAN_H), index 1 is
    // source 2 (CAN_L) and index 2 is source 3 (Tx). No selection, index -1, is source 0.
    EXPECT_EQ(dialog.Source()->currentIndex(), 0);
    EXPECT_EQ(dialog.NominalRate()->currentText(), "125");
    EXPECT_TRUE(dialog.AutoRate()->isChecked());
    // While detection is on, the nominal rate is shown but cannot be edited.
    EXPECT_FALSE(dialog.NominalRate()->isEnabled());
    EXPECT_FALSE(dialog.Fd()->isChecked());
    EXPECT_TRUE(dialog.Iso()->isChecked());
    EXPECT_EQ(dialog.DataRate()->currentText(), "1000");
    EXPECT_EQ(dialog.SamplePoint()->value(), 80);
    EXPECT_EQ(dialog.SamplePointText()->text(), "Sample Point [80%]");
    for (int s = 0; s < 13; ++s)
        EXPECT_EQ(dialog.Colours()->Index(s), s);
    // The last slot skips colour 13. The packed colour words expected below show the same step,
    // from C to E.
    EXPECT_EQ(dialog.Colours()->Index(13), 14);
    // isVisibleTo() asks whether the control would show once the dialog does; plain isVisible() is
    // false for every control before show().
    EXPECT_FALSE(dialog.ChannelSpin(1)->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.PictureKind(), 1);

    dialog.show();
    const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
    QDir().mkpath(out.path());
    EXPECT_TRUE(dialog.grab().save(out.filePath("can_settings.png")));
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);

    // Starts from the untouched copy and sets only the words that OK may write, so a stray write
    // anywhere else fails the comparison.
    _PLUGINCFG expected = before;
    // The data rate is stored as a code from bit 9 up, in steps of 250 kbit/s starting with 0 for
    // 250: 1000 / 250 - 1 = 3.
    expected.wDecoderFlags = 0x21 | 1 << 1 | 0x8 | 3 << 9; // CAN_H, detected rate, 1000 kbit/s data phase
    expected.dwInputCount = 1;
    expected.iChannelMap[0] = 0;
    expected.iChannelMap[1] = 1;
    // Nominal rate in the upper half, the ISO choice in bit 12, and a low byte of 0 for the whole
    // capture: 0x007D1000.
    expected.dwSettings[0] = 125u << 16 | 1u << 12;
    // Four bits per colour slot, slot 0 lowest; slots 8 to 13 follow in the next word.
    expected.dwSettings[1] = 0x76543210u;
    expected.dwSettings[2] = 0x00ECBA98u;
    // The sample point is in the low byte, the filter switch in bit 16 and the filter count above
    // it. The count of 8 is stored although the filter is off: 0x00100050.
    expected.dwSettings[3] = 80u | 8u << 17; // the filter spin's least count
    expected.iDlgResult = 1;
    EXPECT_EQ(firstDifference(*cfg, expected), -1) << std::hex << cfg->wDecoderFlags << " " << cfg->dwSettings[3];
}

TEST(CanDialogTest, RateTextsAreClampedAndStored)
{
    // Typed texts with the values to be stored. Nominal rates are held between 5 and 1000 and lose
    // their fraction (33.333 gives 33). Data rates become the code in 250 kbit/s steps: 1750 gives
    // 6 and 10000 gives 39, while 100 and a text that is no number both give 0.
    struct Row {
        const char *nominal, *data;
        uint32_t kbps, dataCode;
    } const rows[] = {
        {"1200", "10000", 1000, 39}, {"4", "100", 5, 0}, {"33.333", "1750", 33, 6}, {"83.333", "abc", 83, 0},
        {"500", "2000", 500, 7},
    };
    for (const Row &r : rows) {
        auto cfg = FreshBlock();
        Can::WriteDefaults(cfg.get());
        cJxCANDlgSet dialog(cfg.get());
        // Comes before the click on CAN FD, because that disables this button and click() does
        // nothing on a disabled one.
        dialog.AutoRate()->click();
        EXPECT_TRUE(dialog.NominalRate()->isEnabled());
        dialog.NominalRate()->setEditText(r.nominal);
        dialog.Fd()->click();
        dialog.DataRate()->setEditText(r.data);
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        EXPECT_EQ(Can::NominalKbps(cfg.get()), r.kbps) << r.nominal;
        // Six bits wide, enough for the highest code in the table, 39.
        EXPECT_EQ((cfg->wDecoderFlags >> 9) & 0x3F, r.dataCode) << r.data;
        EXPECT_TRUE(cfg->dwSettings[0] & (1u << 12));
        EXPECT_TRUE(cfg->wDecoderFlags & 0x80);
    }
}

TEST(CanDialogTest, SourceAndFdRulesOfTheControls)
{
    auto cfg = FreshBlock();
    Can::WriteDefaults(cfg.get());
    // Source 2, without the 0x8 mark for initialised colours. One dialog goes through all the
    // steps below, so each starts from the state the last one left.
    cfg->wDecoderFlags = 0x21 | 2 << 1;
    cfg->iChannelMap[0] = 9;
    cJxCANDlgSet dialog(cfg.get());
    EXPECT_EQ(dialog.Source()->currentIndex(), 1);
    EXPECT_EQ(dialog.ChannelName(0)->text(), "CAN_L");
    EXPECT_EQ(dialog.ChannelLabel(0)->text(), " CH 9");
    // Remembered so that the step of the channel spin can be shown to leave the filter's text
    // alone.
    const QString filterShown = dialog.FilterText()->text();
    dialog.ChannelSpin(0)->stepUp();
    EXPECT_EQ(dialog.ChannelLabel(0)->text(), " CH 10");
    EXPECT_EQ(dialog.FilterText()->text(), filterShown);

    // Tx: one channel, the Tx picture.
    dialog.Source()->setCurrentIndex(2);
    EXPECT_EQ(dialog.ChannelName(0)->text(), "Tx");
    EXPECT_FALSE(dialog.ChannelSpin(1)->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.ChannelLabel(1)->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.PictureKind(), 3);
    // The two-channel source (nothing selected): both channels, the notice, no scale.
    dialog.Source()->setCurrentIndex(-1);
    EXPECT_TRUE(dialog.ChannelSpin(1)->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.ChannelLabel(0)->text(), "DSO 1");
    EXPECT_EQ(dialog.ChannelLabel(1)->text(), "DSO 2");
    EXPECT_EQ(dialog.Notice()->text(), "The Data source from DSO");
    EXPECT_FALSE(dialog.Scale()->isEnabled());
    EXPECT_EQ(dialog.PictureKind(), 0);
    // Back to a single line: its channel comes back.
    dialog.Source()->setCurrentIndex(0);
    // 10, not the 9 the block was opened with: the step made earlier outlives the change to Tx and
    // to the two-channel source.
    EXPECT_EQ(dialog.ChannelSpin(0)->value(), 10);
    EXPECT_TRUE(dialog.Notice()->text().isEmpty());

    // CAN FD: no scale, no detection; the nominal rate is typed.
    dialog.Fd()->click();
    EXPECT_FALSE(dialog.Scale()->isEnabled());
    EXPECT_FALSE(dialog.AutoRate()->isEnabled());
    EXPECT_FALSE(dialog.AutoRate()->isChecked());
    EXPECT_TRUE(dialog.NominalRate()->isEnabled());
    EXPECT_TRUE(dialog.DataRate()->isEnabled());
    EXPECT_TRUE(dialog.SamplePoint()->isEnabled());
    dialog.Fd()->click();
    // Turning CAN FD off brings back the detection that was on before it, not merely an enabled
    // but empty box.
    EXPECT_TRUE(dialog.AutoRate()->isChecked());
    EXPECT_FALSE(dialog.DataRate()->isEnabled());

    // The filter count shows and stores; the report choices go to the report word.
    dialog.DataFilter()->click();
    EXPECT_TRUE(dialog.FilterSpin()->isEnabled());
    dialog.FilterSpin()->setValue(12);
    EXPECT_EQ(dialog.FilterText()->text(), "12");
    dialog.ReportData()->setCurrentIndex(2);
    dialog.SamplePoint()->setValue(73);
    EXPECT_EQ(dialog.SamplePointText()->text(), "Sample Point [73%]");
    dialog.Range()->From()->setCurrentIndex(2);
    dialog.Range()->To()->setCurrentIndex(3);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    // Sample point 73, report choice 2 from bit 8, the filter switch in bit 16 and the count 12
    // from bit 17: 0x00190249.
    EXPECT_EQ(cfg->dwSettings[3], 73u | 2u << 8 | 1u << 16 | 12u << 17);
    // The two list indexes are stored as they are, the start in the low four bits and the end in
    // the next four: 0x32.
    EXPECT_EQ(cfg->dwSettings[0] & 0xFF, 2u | 3u << 4);
    EXPECT_EQ(cfg->iChannelMap[0], 10);
    EXPECT_EQ(Can::SourceOf(cfg.get()), 1);
}

TEST(CanDialogTest, CancelAndTheCloseBoxWriteOnlyTheResultWord)
{
    for (int way = 0; way < 2; ++way) {
        auto cfg = FreshBlock();
        Can::WriteDefaults(cfg.get());
        // Set to 0 so that the 2 expected at the end can only come from the dialog.
        cfg->iDlgResult = 0;
        const _PLUGINCFG before = *cfg;
        cJxCANDlgSet dialog(cfg.get());
        dialog.show();
        // Changes a switch and a rate, then presses Default, so that there are both edits and
        // restored values that could leak into the block.
        dialog.Fd()->click();
        dialog.NominalRate()->setEditText("250");
        QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
        if (way == 0)
            QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
        else
            dialog.close();
        _PLUGINCFG expected = before;
        // Both ways out report 2, where OK reports 1.
        expected.iDlgResult = 2;
        EXPECT_EQ(firstDifference(*cfg, expected), -1) << way;
    }
}
