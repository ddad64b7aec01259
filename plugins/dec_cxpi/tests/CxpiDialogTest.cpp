// The CXPI settings dialog in the test process, driven with QTest under offscreen; and the
// automatic rate's first-match rule.
#include "plugins/dec_cxpi/CxpiDecoder.h"
#include "plugins/dec_cxpi/CxpiDlg.h"

#include "testing/EventLoopWait.h"
#include "testing/decodehost/FreshBlock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

// The first match wins over the nearest one: 9600 is itself a standard rate, yet it is 4 % from
// 10000 and becomes that.
TEST(CxpiRates, TheFirstStandardRateWithin8Percent)
{
    EXPECT_EQ(cxpi::MatchRate(9600), 10000);
    EXPECT_EQ(cxpi::MatchRate(19200), 20000);
    EXPECT_EQ(cxpi::MatchRate(4800), 4800);
    // No standard rate is within 8 % of 7000, so the measured value comes back as it is.
    EXPECT_EQ(cxpi::MatchRate(7000), 7000);
    // This value and the next lie outside the accepted range and give 0.
    EXPECT_EQ(cxpi::MatchRate(1999), 0);
    EXPECT_EQ(cxpi::MatchRate(25001), 0);
}

TEST(CxpiDialog, OkWritesExactlyItsWords)
{
    auto cfg = FreshBlock();
    // Bit 0 marks the settings as written, so the dialog shows the words below and not the
    // defaults.
    cfg->wDecoderFlags = 1;
    cfg->dwMaxCh = 16;
    // The default options: tolerance 3 << 14, sample point 3 << 18, and PTYPE detection and
    // counter check in bits 26 and 27.
    cfg->dwSettings[0] = 0x0C0CC000;
    cfg->dwSettings[1] = 0x5310;
    cfg->dwSettings[3] = 20000;
    // Copied before the dialog sees the block; the comparison of the whole structure at the end
    // then catches a write to any other member.
    _PLUGINCFG expected = *cfg;
    cJxCXPIDlg dialog(cfg.get());
    dialog.QDialog::show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, jx::test::HangBound()));
    // Channels count from 0, so 16 of them end at 15.
    EXPECT_EQ(dialog.ChannelSpin()->maximum(), 15);
    dialog.ChannelSpin()->setValue(15);
    EXPECT_EQ(dialog.ChannelText()->text(), "CH 15");
    dialog.BitRate()->setCurrentIndex(6);
    EXPECT_TRUE(dialog.CustomRate()->isEnabled());
    dialog.CustomRate()->setText("");
    dialog.Encoding()->setCurrentIndex(1);
    dialog.Polarity()->setCurrentIndex(1);
    dialog.SamplePoint()->setCurrentIndex(6);
    dialog.Tolerance()->setCurrentIndex(9);
    dialog.Crc8()->setCurrentIndex(5);
    dialog.Crc16()->setCurrentIndex(2);
    dialog.DetectPtype()->setChecked(false);
    dialog.DataColumns()->setCurrentIndex(1);
    dialog.Range()->SetIndexes(2, 1);
    dialog.Colours()->SetIndex(3, 14);
    if (qEnvironmentVariableIsSet("JX_GRAB_DIR"))
        dialog.grab().save(QDir(qEnvironmentVariable("JX_GRAB_DIR")).filePath("cxpi_dialog.png"));
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    expected.iChannelMap[0] = 15;
    // Each shift is the field's first bit in the header. The range indexes 2 and 1 give 0x12, and
    // the counter check keeps its 1 because the test leaves it alone.
    expected.dwSettings[0] = 0x12 | 6u << 8 | 1u << 12 | 1u << 13 | 9u << 14 | 6u << 18 | 5u << 21 | 2u << 24 | 0u << 26 |
                             1u << 27 | 1u << 28;
    // Colour 3 occupies bits 12 to 15, so choosing 14 turns 0x5310 into 0xE310.
    expected.dwSettings[1] = 0xE310;
    expected.dwSettings[3] = 0; // the empty custom rate
    expected.iDlgResult = 1;
    EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0);
    // The next opening shows 20000 for it.
    cJxCXPIDlg again(cfg.get());
    EXPECT_EQ(again.CustomRate()->text(), "20000");
    again.BitRate()->setCurrentIndex(7);
    EXPECT_FALSE(again.CustomRate()->isEnabled());
}

TEST(CxpiDialog, ANewBlockShowsTheDefaultsAndCancelAfterDefaultWritesOnlyTheResult)
{
    auto cfg = FreshBlock();
    cfg->dwMaxCh = 16;
    // Leftover bits in a block not yet marked as written: read as settings they would select rate
    // choice 7, the automatic one, but the dialog has to show 20 kbps.
    cfg->dwSettings[0] = 0x777;
    const _PLUGINCFG before = *cfg;
    cJxCXPIDlg dialog(cfg.get());
    EXPECT_EQ(dialog.BitRate()->currentText(), "20 kbps");
    EXPECT_EQ(dialog.Encoding()->currentText(), "PWM");
    EXPECT_EQ(dialog.Tolerance()->currentText(), "20%");
    EXPECT_EQ(dialog.SamplePoint()->currentText(), "50%");
    EXPECT_TRUE(dialog.DetectPtype()->isChecked());
    EXPECT_TRUE(dialog.CheckCounter()->isChecked());
    EXPECT_EQ(dialog.Range()->From()->currentText(), "Buffer Start");
    EXPECT_EQ(dialog.Range()->To()->currentText(), "Buffer End");
    // Default may change the controls only; the block must still hold 0x777 after Cancel.
    QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    _PLUGINCFG after = before;
    // Cancel reports 2 where OK reports 1.
    after.iDlgResult = 2;
    EXPECT_EQ(std::memcmp(&after, cfg.get(), sizeof after), 0);
}
