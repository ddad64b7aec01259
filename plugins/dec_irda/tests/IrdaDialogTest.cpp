// The settings dialog in the test process (scripted message boxes): what opening shows, the exact
// words OK stores, the data-rate check, and that Cancel stores nothing.
#include "plugins/dec_irda/IrdaDlg.h"
#include "plugins/dec_irda/IrdaSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/decodehost/FreshBlock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// The sample rate of 100 MHz is above all the data rates, so OK is not refused unless a test
// lowers it. WriteDefaults leaves iDlgResult at 1, hence the reset: a 1 seen later was written by
// the dialog.
std::unique_ptr<_PLUGINCFG> block(bool defaults)
{
    auto cfg = FreshBlock();
    cfg->u64SampleRate = 100000000;
    if (defaults)
        Irda::WriteDefaults(cfg.get());
    cfg->iDlgResult = 0;
    return cfg;
}

// Clicks as the user does: on the shown dialog, near the control's left edge.
void click(QWidget *w)
{
    if (!w->window()->isVisible())
        w->window()->show();
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(std::min(6, w->width() / 2), w->height() / 2));
}

// Clears first, since keyClicks types into whatever text is already there.
void type(QLineEdit *edit, const QString &text)
{
    edit->clear();
    QTest::keyClicks(edit, text);
}

} // namespace

TEST(IrdaDialog, BlockFromDefaultsShowsItsSettings)
{
    auto cfg = block(true);
    IrDADlg dialog(cfg.get());
    EXPECT_EQ(dialog.windowTitle(), "IrDA Settings");
    EXPECT_TRUE(dialog.Fir()->isChecked());
    EXPECT_FALSE(dialog.SirRate()->isEnabled());
    EXPECT_FALSE(dialog.HdlcRate()->isEnabled());
    // The default colour word 0x43210 holds one index per four bits, lowest first, so picker i
    // shows entry i.
    for (int i = 0; i < IrDADlg::kPickerCount; ++i)
        EXPECT_EQ(dialog.ColourPicker(i)->currentIndex(), i);
    EXPECT_EQ(dialog.Channel()->currentIndex(), 0);
    EXPECT_EQ(dialog.Channel()->count(), 16);
    EXPECT_EQ(dialog.Channel()->itemText(3), " CH 3");
}

// Changes each group of settings away from its default and checks the packed words, then opens a
// second dialog on the same block to show that they read back.
TEST(IrdaDialog, OkStoresEveryWord)
{
    auto cfg = block(true);
    IrDADlg dialog(cfg.get());
    dialog.Channel()->setCurrentIndex(6);
    click(dialog.Invert());
    dialog.From()->setCurrentIndex(2);
    dialog.To()->setCurrentIndex(5);
    const int colours[5] = {15, 14, 13, 12, 11};
    for (int i = 0; i < 5; ++i)
        dialog.ColourPicker(i)->setCurrentIndex(colours[i]);
    click(dialog.Sir());
    EXPECT_TRUE(dialog.SirRate()->isEnabled());
    type(dialog.SirRate(), "200");
    click(dialog.OkButton());
    EXPECT_EQ(cfg->iDlgResult, 1);
    EXPECT_EQ(cfg->wDecoderFlags, 1);
    EXPECT_EQ(cfg->iChannelMap[0], 6);
    // The range start sits in the low four bits and the end in the next four: 2 + 5 x 16 = 0x52.
    EXPECT_EQ(cfg->dwSettings[0], 2u + 5u * 16);
    // Picker 0 takes the lowest four bits, so the colours pack to 0xBCDEF; the invert flag at bit
    // 20 makes it 0x1BCDEF.
    EXPECT_EQ(cfg->dwSettings[1], 15u | 14u << 4 | 13u << 8 | 12u << 12 | 11u << 16 | Irda::kWord1Invert);
    EXPECT_EQ(cfg->dwSettings[2], 1u);
    EXPECT_EQ(cfg->dwSettings[3], 115200u); // 200 kbit/s is limited to 115.2

    IrDADlg again(cfg.get());
    EXPECT_TRUE(again.Sir()->isChecked());
    EXPECT_EQ(again.SirRate()->text(), "115.200000");
    EXPECT_EQ(again.Channel()->currentIndex(), 6);
    EXPECT_TRUE(again.Invert()->isChecked());
}

TEST(IrdaDialog, HdlcRateIsLimitedToItsRange)
{
    auto cfg = block(true);
    IrDADlg dialog(cfg.get());
    click(dialog.Hdlc());
    EXPECT_TRUE(dialog.HdlcRate()->isEnabled());
    EXPECT_FALSE(dialog.SirRate()->isEnabled());
    // This field is in Mbit/s, where the SIR one is in kbit/s. 0.3 is 300000 bit/s and is raised
    // to kHdlcMin; the upper limit typed later is stored unchanged.
    type(dialog.HdlcRate(), "0.3");
    click(dialog.OkButton());
    EXPECT_EQ(cfg->dwSettings[2], 2u);
    EXPECT_EQ(cfg->dwSettings[3], 576000u);
    IrDADlg again(cfg.get());
    EXPECT_EQ(again.HdlcRate()->text(), "0.576000");
    type(again.HdlcRate(), "1.152");
    click(again.OkButton());
    EXPECT_EQ(cfg->dwSettings[3], 1152000u);
}

TEST(IrdaDialog, RateAboveTheSampleRateIsRefusedAndNothingIsWritten)
{
    ScriptedModalDialogs boxes;
    auto cfg = block(true);
    // The defaults select FIR at 4,000,000 bit/s, twice this sample rate, so OK has to refuse.
    cfg->u64SampleRate = 2000000;
    Irda::Word(cfg.get(), 1) = 0x43210;
    _PLUGINCFG before;
    // A byte copy takes any padding along, so the memcmp below differs only if something was
    // written to the block.
    std::memcpy(&before, cfg.get(), sizeof before);
    IrDADlg dialog(cfg.get());
    dialog.show();
    dialog.Channel()->setCurrentIndex(3);
    click(dialog.OkButton());
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, "Sampling Frequency Should Not Less Than Data Rate.");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(std::memcmp(&before, cfg.get(), sizeof before), 0);
    dialog.close();
}

TEST(IrdaDialog, CancelStoresNothingEvenForABlockWithoutAMode)
{
    auto cfg = block(true);
    // With no mode bit set ModeOf gives kModeNone, yet the dialog shows FIR. Opening must not
    // write that choice or its rate back.
    Irda::Word(cfg.get(), 2) = 0;
    Irda::Word(cfg.get(), 3) = 12345;
    _PLUGINCFG before;
    std::memcpy(&before, cfg.get(), sizeof before);
    IrDADlg dialog(cfg.get());
    EXPECT_TRUE(dialog.Fir()->isChecked());
    EXPECT_EQ(Irda::Word(cfg.get(), 3), 12345u); // the rate waits for OK
    click(dialog.Sir());
    type(dialog.SirRate(), "9.6");
    click(dialog.CancelButton());
    EXPECT_EQ(cfg->iDlgResult, 2);
    // Cancel does record its result, so the expected copy gets the same 2 and the rest of the
    // block has to match byte for byte.
    before.iDlgResult = 2;
    EXPECT_EQ(std::memcmp(&before, cfg.get(), sizeof before), 0);
}

TEST(IrdaDialog, FreshBlockShowsTheDefaultsWithoutWritingThem)
{
    auto cfg = block(false);
    // Channel 9 and colours of 15 are planted in a block that was never marked as holding
    // settings. If the dialog read them instead of the defaults, the checks below would show it.
    cfg->iChannelMap[0] = 9;
    Irda::Word(cfg.get(), 1) = 0xFFFFF;
    _PLUGINCFG before;
    std::memcpy(&before, cfg.get(), sizeof before);
    IrDADlg dialog(cfg.get());
    EXPECT_TRUE(dialog.Fir()->isChecked());
    EXPECT_EQ(dialog.Channel()->currentIndex(), 0);
    EXPECT_EQ(dialog.ColourPicker(IrDADlg::kCheck)->currentIndex(), 4);
    EXPECT_EQ(std::memcmp(&before, cfg.get(), sizeof before), 0);
    click(dialog.OkButton());
    EXPECT_EQ(cfg->iChannelMap[0], 0);
    EXPECT_EQ(cfg->dwSettings[1], 0x43210u);
    // FIR is bit 2 of the mode word, hence 4. OK writes the defaults that were shown, replacing
    // the planted values.
    EXPECT_EQ(cfg->dwSettings[2], 4u);
    EXPECT_EQ(cfg->dwSettings[3], 4000000u);
}
