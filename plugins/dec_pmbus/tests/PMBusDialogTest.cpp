// The PMBus settings dialog in the test process under offscreen Qt: the threshold's three words
// ("35.5" is 35, 50 and 2), Clock Stretching governing Timeout Check, the filter spin and its
// label, OK's words, Cancel touching only the result word, a block DefaultSettings wrote opening
// with the dialog's defaults, and a grab.
#include "plugins/dec_pmbus/PMBusSettings.h"
#include "plugins/dec_pmbus/PMDlg.h"

#include "plugins/framework/dialog/ChannelEdit.h"
#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "testing/decodehost/FreshBlock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Gives a block that looks written by the dialog, with stretching and Timeout Check on. The flags
// are set after WriteDefaults because that clears the option byte. The caller owns the block and
// must keep it alive as long as a dialog uses it.
std::unique_ptr<_PLUGINCFG> storedBlock()
{
    auto cfg = FreshBlock();
    PMBus::WriteDefaults(cfg.get());
    cfg->wDecoderFlags = PMBus::kOptDialog | PMBus::kOptClockStretch | PMBus::kOptTimeout;
    return cfg;
}

} // namespace

TEST(PMBusDialog, ThresholdTextGivesItsThreeWords)
{
    struct Row {
        const char *text;
        uint32_t whole, fraction, digits;
    };
    // The digit count includes the point, so "0.125" has 4 and its fraction is 0.125 * 10000 =
    // 1250. "35000" has no point and stores its length, 5, beside a fraction of 0.
    for (const Row &r : {Row{"35.5", 35, 50, 2}, Row{"35000", 35000, 0, 5}, Row{"0.125", 0, 1250, 4}}) {
        auto cfg = storedBlock();
        PMDlg dialog(cfg.get());
        // The threshold words are written only while this box is on, so the checks below depend on
        // it.
        ASSERT_TRUE(dialog.TimeoutCheck()->isChecked());
        dialog.Threshold()->setText(r.text);
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        EXPECT_EQ(cfg->dwSettings[3], r.whole) << r.text;
        EXPECT_EQ(cfg->dwSettings[4], r.fraction) << r.text;
        EXPECT_EQ(cfg->dwSettings[5], r.digits) << r.text;
        EXPECT_EQ(cfg->iDlgResult, 1);
        // A second dialog on the same block must rebuild the text that was typed, for example 0 +
        // 1250/10000 as 0.125.
        PMDlg again(cfg.get());
        EXPECT_EQ(again.Threshold()->text(), r.text);
    }
}

TEST(PMBusDialog, ClockStretchingGovernsTimeoutCheck)
{
    auto cfg = storedBlock();
    // A marker value that shows at the end whether OK has touched the threshold words.
    cfg->dwSettings[3] = 7;
    PMDlg dialog(cfg.get());
    EXPECT_TRUE(dialog.Threshold()->isEnabled());
    dialog.ClockStretching()->click();
    EXPECT_FALSE(dialog.TimeoutCheck()->isChecked());
    EXPECT_FALSE(dialog.TimeoutCheck()->isEnabled());
    EXPECT_FALSE(dialog.Threshold()->isEnabled());
    EXPECT_FALSE(dialog.ThresholdUnit()->isEnabled());
    // Switching stretching back on enables Timeout Check but does not tick it again, so the
    // threshold stays disabled.
    dialog.ClockStretching()->click();
    EXPECT_TRUE(dialog.TimeoutCheck()->isEnabled());
    EXPECT_FALSE(dialog.Threshold()->isEnabled());
    // Both boxes are on again before the last switch-off, so OK has to store both bits cleared.
    dialog.TimeoutCheck()->click();
    EXPECT_TRUE(dialog.Threshold()->isEnabled());
    dialog.ClockStretching()->click();
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(cfg->wDecoderFlags & (PMBus::kOptClockStretch | PMBus::kOptTimeout), 0);
    EXPECT_EQ(cfg->dwSettings[3], 7u); // the threshold words stay as they were
}

// A stored 0 means one sample, which the spin cannot show, so spin and label differ until the spin
// moves.
TEST(PMBusDialog, StoredFilterFieldZeroShowsSpinTwoAndLabelOne)
{
    auto cfg = storedBlock();
    PMDlg dialog(cfg.get());
    EXPECT_EQ(dialog.FilterSpin()->value(), 2);
    EXPECT_EQ(dialog.FilterValue()->text(), "1");
    dialog.FilterSpin()->stepUp();
    EXPECT_EQ(dialog.FilterValue()->text(), "3");
    // Field 5 in the top four bits means 6 samples; the default colours fill the rest of the word.
    cfg->dwSettings[2] = 0x50000000u | PMBus::kDefaultColours2;
    PMDlg six(cfg.get());
    EXPECT_EQ(six.FilterSpin()->value(), 6);
    EXPECT_EQ(six.FilterValue()->text(), "6");
}

TEST(PMBusDialog, OkWritesTheWords)
{
    auto cfg = storedBlock();
    PMDlg dialog(cfg.get());
    dialog.Channels()->SetValue(0, 3);
    dialog.Channels()->SetValue(1, 5);
    dialog.Pec()->setChecked(true);
    dialog.EightBit()->setChecked(true);
    dialog.IgnoreGlitch()->setChecked(false);
    dialog.FilterSpin()->setValue(4);
    dialog.Colours()->SetIndex(PMDlg::kData, 7);
    dialog.Colours()->SetIndex(PMDlg::kRead, 9);
    dialog.Range()->From()->setCurrentIndex(2);
    dialog.Range()->To()->setCurrentIndex(4);
    dialog.Threshold()->setText("12.25");
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(cfg->iDlgResult, 1);
    EXPECT_EQ(cfg->iChannelMap[0], 3);
    EXPECT_EQ(cfg->iChannelMap[1], 5);
    // Dialog flag, PEC, 8-bit addressing, Timeout Check and Clock Stretching, 0x8F together.
    EXPECT_EQ(cfg->wDecoderFlags, 0x01 | 0x02 | 0x04 | 0x08 | 0x80);
    // From is 2 in the lowest four bits and To is 4 in the next four.
    EXPECT_EQ(cfg->dwSettings[0], 0x42u);
    // Read colour 9 replaces 3 in bits 12 to 15, and bit 16 is clear because the glitch filter is
    // off.
    EXPECT_EQ(cfg->dwSettings[1], 0x9210u);
    // Spin 4 is stored as 3 in the top four bits, and data colour 7 replaces 6 in bits 4 to 7.
    EXPECT_EQ(cfg->dwSettings[2], 0x30000000u | 0xBAC75u);
    EXPECT_EQ(cfg->dwSettings[3], 12u);
    // "12.25" counts three digits with its point, so 0.25 is stored as 250.
    EXPECT_EQ(cfg->dwSettings[4], 250u);
    EXPECT_EQ(cfg->dwSettings[5], 3u);
}

TEST(PMBusDialog, CancelChangesOnlyTheResultWord)
{
    auto cfg = storedBlock();
    const _PLUGINCFG before = *cfg;
    PMDlg dialog(cfg.get());
    dialog.Pec()->setChecked(true);
    dialog.Threshold()->setText("9");
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    EXPECT_EQ(cfg->iDlgResult, 2);
    // The result word is put back so that the byte comparison covers the rest of the block.
    cfg->iDlgResult = before.iDlgResult;
    EXPECT_EQ(std::memcmp(&before, cfg.get(), sizeof before), 0);
}

TEST(PMBusDialog, DefaultSettingsBlockOpensWithTheDialogDefaults)
{
    auto cfg = FreshBlock();
    PMBus::WriteDefaults(cfg.get());
    EXPECT_EQ(cfg->wDecoderFlags & PMBus::kOptDialog, 0);
    // This and the channel above differ from the defaults, so the checks fail if the dialog loads
    // a block whose dialog flag is clear.
    cfg->iChannelMap[0] = 6;
    cfg->dwSettings[1] = 0x15555u;
    PMDlg dialog(cfg.get());
    EXPECT_EQ(dialog.Channels()->Value(0), 0);
    EXPECT_EQ(dialog.Channels()->Value(1), 1);
    EXPECT_TRUE(dialog.IgnoreGlitch()->isChecked());
    EXPECT_EQ(dialog.FilterSpin()->value(), 2);
    EXPECT_EQ(dialog.FilterValue()->text(), "2");
    EXPECT_FALSE(dialog.Pec()->isChecked());
    EXPECT_FALSE(dialog.TimeoutCheck()->isEnabled());
    EXPECT_EQ(dialog.Threshold()->text(), "35000");
    // In picker order, where ACK and STOP come before PEC; in the stored word PEC comes before
    // them.
    const int defaults[9] = {0, 1, 2, 3, 5, 6, 10, 11, 12};
    for (int p = 0; p < 9; ++p)
        EXPECT_EQ(dialog.Colours()->Index(p), defaults[p]) << p;
    EXPECT_EQ(dialog.windowTitle(), "PMBus Rev. 1.3.1 Settings");
    // The picture goes to the temporary directory; the test checks only that it could be saved,
    // not how it looks.
    const QString grab = QDir::temp().filePath("pmbus_dialog.png");
    dialog.show();
    EXPECT_TRUE(dialog.grab().save(grab));
}
