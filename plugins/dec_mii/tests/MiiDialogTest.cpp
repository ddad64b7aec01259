// The settings dialog in the test process, driven with QTest: what it shows for a block, its
// enabling rules and skew caption, and exactly what OK, Default and Cancel write.
#include "plugins/dec_mii/MiiDlg.h"
#include "plugins/dec_mii/MiiSettings.h"

#include "testing/ScriptedModalDialogs.h"
#include "testing/decodehost/FreshBlock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace {

using D = CJxMIIDlg;

// memcmp settles whether the blocks match in every byte, but its failure gives only a nonzero
// result. The field checks after it repeat the words these tests care about, so that a failure
// shows which one differs and both values.
void expectSameBlock(const _PLUGINCFG &actual, const _PLUGINCFG &expected)
{
    EXPECT_EQ(std::memcmp(&actual, &expected, sizeof actual), 0);
    EXPECT_EQ(actual.dwSettings[0], expected.dwSettings[0]);
    EXPECT_EQ(actual.dwSettings[1], expected.dwSettings[1]);
    EXPECT_EQ(actual.dwSettings[2], expected.dwSettings[2]);
    EXPECT_EQ(actual.dwInputCount, expected.dwInputCount);
    EXPECT_EQ(actual.wDecoderFlags, expected.wDecoderFlags);
}

// Stands for a block that an earlier OK has filled. Word 0 goes in after WriteDefaults so that the
// defaults can't replace it, and what the caller doesn't override stays as WriteDefaults left it.
std::unique_ptr<_PLUGINCFG> storedBlock(uint32_t word0)
{
    auto cfg = FreshBlock();
    Mii::WriteDefaults(cfg.get());
    cfg->dwSettings[0] = word0;
    cfg->wDecoderFlags = Mii::kStored;
    return cfg;
}

// Near the left edge: a check box answers on its box and text only, not across its whole row.
void click(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2));
}

TEST(MiiDialog, AFreshBlockOpensWithTheDefaultsAndOkStoresThem)
{
    auto cfg = FreshBlock();
    const _PLUGINCFG before = *cfg;
    D dialog(cfg.get());
    expectSameBlock(*cfg, before); // nothing is written before OK
    // The index in this list is the channel expected in that row: clock on 0, D0 to D3 on 1 to 4,
    // then enable, error and collision on 5 to 7. These are the eight signals that dwInputCount
    // counts below.
    const int txRows[] = {D::kClockRow, 1, 2, 3, 4, D::kEnableRow, D::kErrorRow, D::kCollisionRow};
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(dialog.Transmit()->Value(txRows[k]), k);
        EXPECT_TRUE(dialog.Transmit()->Spin(txRows[k])->isEnabled());
    }
    for (int r = 5; r <= 8; ++r)
        EXPECT_FALSE(dialog.Transmit()->Spin(r)->isEnabled()) << r; // D4..D7 on MII
    // A fresh block opens on transmit, so the receive column is disabled down to its clock.
    EXPECT_FALSE(dialog.Receive()->Spin(D::kClockRow)->isEnabled());
    EXPECT_TRUE(dialog.Ethernet()->isChecked());
    EXPECT_FALSE(dialog.Skew()->isEnabled());
    EXPECT_FALSE(dialog.ClockMode()->isEnabled());
    // Slider position 16 is zero skew: word 0 keeps the position from bit 16 up, and the
    // 0x00100000 in the stored default is this 16.
    EXPECT_EQ(dialog.SkewPosition()->value(), 16);
    EXPECT_EQ(dialog.Transmit()->Name(D::kClockRow)->text(), "TX_CLK");
    // The dialog is shown before the first click because click() aims by the widget's height,
    // which the layout settles on showing.
    dialog.show();
    const QString png = QDir::temp().filePath("mii_dialog.png");
    EXPECT_TRUE(dialog.grab().save(png));
    click(dialog.OkButton());
    // Starting from the copy taken before the dialog means that the fields set here are the only
    // ones OK may change; a write anywhere else in the block fails the comparison.
    _PLUGINCFG expected = before;
    for (int i = 0; i < 8; ++i)
        expected.iChannelMap[i] = i;
    expected.dwInputCount = 8;
    expected.dwSettings[0] = 0x01100000;
    expected.dwSettings[1] = 0x00AE70DC;
    expected.dwSettings[2] = 0;
    expected.wDecoderFlags = 1;
    expected.iDlgResult = 1;
    expectSameBlock(*cfg, expected);
}

// RMII uses a clock, two data lines and an enable. Their rows are not adjacent in the dialog, yet
// OK must pack them into iChannelMap entries 0 to 3 without gaps.
TEST(MiiDialog, RmiiReceiveStoresItsFourRows)
{
    auto cfg = FreshBlock();
    D dialog(cfg.get());
    dialog.Mode()->setCurrentIndex(Mii::kRmii);
    dialog.Direction()->setCurrentIndex(1);
    const int rows[] = {D::kClockRow, 1, 2, D::kEnableRow};
    for (int k = 0; k < 4; ++k) {
        EXPECT_TRUE(dialog.Receive()->Spin(rows[k])->isEnabled());
        // Values 10 to 13 can't be mistaken for the default channels 0 to 7, so the map checked
        // below must come from these spin boxes.
        dialog.Receive()->SetValue(rows[k], 10 + k);
    }
    EXPECT_FALSE(dialog.Receive()->Spin(3)->isEnabled());           // D2
    EXPECT_FALSE(dialog.Receive()->Spin(D::kErrorRow)->isEnabled()); // RX_ER
    EXPECT_FALSE(dialog.Transmit()->Spin(D::kClockRow)->isEnabled());
    EXPECT_TRUE(dialog.ClockMode()->isEnabled());
    dialog.show();
    click(dialog.OkButton());
    EXPECT_EQ(cfg->dwInputCount, 4u);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(cfg->iChannelMap[k], 10 + k);
    // The top four bits of word 0 hold the interface, 1 for RMII, and bit 26 is set for receive.
    // The shift binds tighter than the &, so the next check reads bit 26 alone.
    EXPECT_EQ(cfg->dwSettings[0] >> 28, 1u);
    EXPECT_EQ(cfg->dwSettings[0] >> 26 & 1, 1u);
}

// At speed index 0 RGMII carries data on both clock edges, so there is no edge to choose and the
// box is disabled; index 1 enables it. The skew slider follows its check box in the same way.
TEST(MiiDialog, RgmiiSpeedSwitchesTheEdgeBox)
{
    auto cfg = storedBlock(0x31100000);
    D dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(dialog.RgmiiSpeed()->currentIndex(), 0);
    EXPECT_FALSE(dialog.Edge()->isEnabled());
    EXPECT_TRUE(dialog.Skew()->isEnabled());
    EXPECT_FALSE(dialog.SkewPosition()->isEnabled());
    dialog.RgmiiSpeed()->setCurrentIndex(1);
    EXPECT_TRUE(dialog.Edge()->isEnabled());
    click(dialog.Skew());
    EXPECT_TRUE(dialog.SkewPosition()->isEnabled());
    const QString png = QDir::temp().filePath("mii_dialog_rgmii.png");
    EXPECT_TRUE(dialog.grab().save(png));
    dialog.close();
}

TEST(MiiDialog, SignalLabelsFollowTheInterface)
{
    struct Row {
        uint32_t word0;
        const char *labels[4]; // TX clock, TX enable, RX enable, RX clock
    };
    const Row rows[] = {
        {0x31100000, {"TX_C", "TX_CTL", "RX_CTL", "RX_C"}},
        {0x11100000, {"TX_CLK", "TX_EN", "RX_DV", "RX_CLK"}},
        {0x21100000, {"GTX_CLK", "TX_EN", "RX_DV", "RX_CLK"}},
    };
    for (const Row &r : rows) {
        auto cfg = storedBlock(r.word0);
        D dialog(cfg.get());
        EXPECT_EQ(dialog.Transmit()->Name(D::kClockRow)->text(), r.labels[0]);
        EXPECT_EQ(dialog.Transmit()->Name(D::kEnableRow)->text(), r.labels[1]);
        EXPECT_EQ(dialog.Receive()->Name(D::kEnableRow)->text(), r.labels[2]);
        EXPECT_EQ(dialog.Receive()->Name(D::kClockRow)->text(), r.labels[3]);
        EXPECT_EQ(dialog.Transmit()->Name(D::kData0Row)->text(), "TX_D0");
    }
}

TEST(MiiDialog, SkewCaptionInNanosecondsOrSamples)
{
    struct Row {
        uint64_t rate;
        int position;
        const char *caption;
    };
    const Row rows[] = {{1000000000, 20, "Tskew = 4.000 ns"},
                        {400000000, 10, "Tskew = -15.000 ns"},
                        {0, 20, "Tskew = 4 samples"}};
    for (const Row &r : rows) {
        // 0x8000 is the skew-on bit. The 0x00100000 in the word opens the slider at 16, so both 20
        // and 10 are real changes that make it signal a new value.
        auto cfg = storedBlock(0x31100000 | 0x8000);
        cfg->u64SampleRate = r.rate;
        D dialog(cfg.get());
        // The caption counts from 16: position 20 is 4 samples, 4 ns at 1 GHz; position 10 is -6
        // samples of 2.5 ns at 400 MHz, -15 ns. With rate 0 there is no sample time, so the
        // caption stays in samples.
        dialog.SkewPosition()->setValue(r.position);
        EXPECT_EQ(dialog.SkewCaption()->title().toStdString(), r.caption);
    }
}

// Default differs from the settings of a fresh block in one bit: it leaves Ethernet decoding off,
// so word 0 ends as 0x00100000 and not 0x01100000.
TEST(MiiDialog, DefaultThenOkStoresEthernetOff)
{
    auto cfg = storedBlock(0x3F00C110); // RGMII, receive, falling, 16, skew on at 0, clock mode 1
    cfg->dwSettings[1] = 0x21123456;
    cfg->dwSettings[2] = 1u << 31;
    D dialog(cfg.get());
    dialog.show();
    // The 16 from bit 16 up and the clear skew bit in the word checked below are set by hand here,
    // before Default is pressed.
    dialog.SkewPosition()->setValue(16);
    click(dialog.Skew()); // skew off
    click(dialog.DefaultButton());
    EXPECT_FALSE(dialog.Ethernet()->isChecked());
    EXPECT_EQ(dialog.Transmit()->Name(D::kClockRow)->text(), "TX_CLK");
    click(dialog.OkButton());
    EXPECT_EQ(cfg->dwSettings[0], 0x00100000u);
    EXPECT_EQ(cfg->dwSettings[1], 0x00AE70DCu);
    EXPECT_EQ(cfg->dwSettings[2], 0u);
    EXPECT_EQ(cfg->dwInputCount, 8u);
}

TEST(MiiDialog, EveryControlGoesToItsBits)
{
    auto cfg = FreshBlock();
    D dialog(cfg.get());
    dialog.show();
    // The interface comes first because the skew box is disabled on MII, and a disabled widget
    // ignores the mouse click sent to it further down.
    dialog.Mode()->setCurrentIndex(Mii::kRgmii);
    dialog.Edge()->setCurrentIndex(1);
    dialog.Direction()->setCurrentIndex(1);
    dialog.ReportWidth()->setCurrentIndex(1);
    dialog.RgmiiSpeed()->setCurrentIndex(1);
    dialog.ClockMode()->setCurrentIndex(2);
    click(dialog.Ethernet()); // off
    click(dialog.ExportPcap());
    click(dialog.Skew());
    dialog.SkewPosition()->setValue(30);
    // Six different indices, none equal to its own position, so that two swapped colours would
    // show in word 1.
    for (int c = 0; c < 6; ++c)
        dialog.Colours()->SetIndex(c, c + 1);
    dialog.Range()->From()->setCurrentIndex(2);
    dialog.Range()->To()->setCurrentIndex(6);
    click(dialog.OkButton());
    // By digits: 3 is RGMII; E is falling edge (8), receive (4) and the second report width (2)
    // with the Ethernet bit (1) clear; 1E is slider position 30; 8 is skew on; 2 is the clock
    // mode; 1 is the second RGMII speed.
    EXPECT_EQ(cfg->dwSettings[0], 0x3E1E8210u);
    // Colours 0 to 5 fill the six low hex digits from the left, 1 to 6 here; above them lie the
    // range start, 2, and the range end, 6, in the top digit.
    EXPECT_EQ(cfg->dwSettings[1], 0x62123456u);
    EXPECT_EQ(cfg->dwSettings[2], 0x80000000u);
    EXPECT_EQ(cfg->dwInputCount, 6u);
    // and a block stored so opens with the same controls
    D again(cfg.get());
    EXPECT_EQ(again.ClockMode()->currentIndex(), 2);
    EXPECT_EQ(again.SkewPosition()->value(), 30);
    EXPECT_EQ(again.Range()->To()->currentIndex(), 6);
    EXPECT_EQ(again.Colours()->Index(5), 6);
    EXPECT_TRUE(again.ExportPcap()->isChecked());
}

TEST(MiiDialog, CancelWritesOnlyTheResultWord)
{
    auto cfg = storedBlock(0x21100000);
    _PLUGINCFG expected = *cfg;
    D dialog(cfg.get());
    dialog.show();
    // Both this change and the Default click alter controls only; the block must not follow them
    // until OK.
    dialog.Mode()->setCurrentIndex(0);
    click(dialog.DefaultButton());
    click(dialog.CancelButton());
    expected.iDlgResult = 2;
    expectSameBlock(*cfg, expected);
}

TEST(MiiDialog, BlockOfAnotherSizeIsRefused)
{
    // Must exist before the dialog, whose constructor already raises the message box: the box is
    // counted straight after construction, with no exec or click in between.
    ScriptedModalDialogs boxes;
    auto cfg = FreshBlock();
    cfg->dwSize = 1000;
    const _PLUGINCFG before = *cfg;
    D dialog(cfg.get());
    EXPECT_TRUE(dialog.Refused());
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, "Plugin Version Incompatible!");
    // A refused block stays as it was in every byte, the result word included, unlike after
    // Cancel.
    EXPECT_EQ(std::memcmp(&before, cfg.get(), sizeof before), 0);
}

} // namespace
