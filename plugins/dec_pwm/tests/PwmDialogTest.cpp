// The PWM settings dialog and its sub-dialogs in the test process, driven with QTest: a fresh
// block's defaults and the exact words OK writes, the refusal of a block of another size,
// Default then Cancel writing only the result word, the enable rules, and the speed-curve and
// encoder dialogs changing only the PWM dialog's copies until its OK.
#include "plugins/dec_pwm/PWMDlg.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/decodehost/FreshBlock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Creates the picture folder under the temporary directory on each call; mkpath also succeeds when
// it already exists. The saved pictures are for viewing, and no test here compares them.
QDir grabs()
{
    const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
    QDir().mkpath(out.path());
    return out;
}

// Every byte of the block but the ones named is as before.
void expectOnly(const _PLUGINCFG &before, const _PLUGINCFG &after, std::vector<std::pair<size_t, size_t>> changed)
{
    // Works on copies and zeroes the named ranges (byte offset, byte count) in both, so those
    // bytes compare equal and a difference anywhere else still fails.
    _PLUGINCFG a = before, b = after;
    for (const auto &range : changed) {
        std::memset(reinterpret_cast<char *>(&a) + range.first, 0, range.second);
        std::memset(reinterpret_cast<char *>(&b) + range.first, 0, range.second);
    }
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
}

} // namespace

TEST(PwmDialog, AFreshBlockShowsTheDefaultsAndOkWritesExactlyTheirWords)
{
    auto cfg = FreshBlock();
    // Sixteen channels make 15 the highest number the channel spin box accepts.
    cfg->dwMaxCh = 16;
    // Taken after the channel limit is set and before the dialog is built, so that a write by the
    // constructor would show up.
    const _PLUGINCFG before = *cfg;
    CPWMDlg dialog(cfg.get());
    EXPECT_EQ(std::memcmp(&before, cfg.get(), sizeof before), 0) << "nothing reaches the block before OK";
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "PWM Settings");
    EXPECT_EQ(dialog.ChannelSpin()->value(), 0);
    EXPECT_EQ(dialog.ChannelSpin()->maximum(), 15);
    EXPECT_TRUE(dialog.DutyKind()->isChecked());
    EXPECT_FALSE(dialog.DrawCurve()->isChecked());
    // The kind buttons are locked while the curve is not drawn, though the duty kind stays checked
    // and OK stores it as bit 19.
    EXPECT_FALSE(dialog.DutyKind()->isEnabled());
    EXPECT_EQ(dialog.StartPulse()->currentText(), "High");
    EXPECT_EQ(dialog.DutyLevel()->currentText(), "High");
    EXPECT_EQ(dialog.DecileCombo(9)->currentIndex(), 9);
    // The low four bits of word 1, 0x1A23D5C4, hold colour 4 for decile 0; decile 9 is the second
    // digit of word 2, 0x2090, which is 9.
    EXPECT_EQ(dialog.DecileCombo(0)->currentIndex(), 4);
    dialog.grab().save(grabs().filePath("pwm_settings.png"));
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(cfg->iDlgResult, 1);
    // Built from the untouched block, so the comparison below also fails on a byte that OK writes
    // without being listed here.
    _PLUGINCFG expected = before;
    const uint32_t words[6] = {0xBE080000u, 0x1A23D5C4u, 0x2090u, 0x000C0B1Au, 255u, 0xC0000000u};
    std::memcpy(expected.dwSettings, words, sizeof words);
    // OK writes all six map entries, although the duty pass counts only one input.
    for (int k = 0; k < 6; ++k)
        expected.iChannelMap[k] = k;
    expected.dwInputCount = 1;
    // OK leaves this flag set; the tests below set it themselves to present a block with stored
    // settings.
    expected.wDecoderFlags = 1;
    expected.iDlgResult = 1;
    EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0);
}

TEST(PwmDialog, ABlockOfAnotherSizeIsRefused)
{
    // Has to exist before the dialog, because the message box appears during construction and
    // would otherwise wait for a user.
    ScriptedModalDialogs boxes;
    auto cfg = FreshBlock();
    cfg->dwSize = 1000;
    const _PLUGINCFG before = *cfg;
    CPWMDlg dialog(cfg.get());
    EXPECT_TRUE(dialog.Refused());
    // Asserted and not just expected, since the next line reads the first box.
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, "Plugin Version Incompatible!");
    EXPECT_EQ(std::memcmp(&before, cfg.get(), sizeof before), 0);
}

// Default changes only what the dialog shows. Cancel then throws that away, and the result word
// becomes 2 where OK gives 1.
TEST(PwmDialog, DefaultThenCancelWritesOnlyTheResultWord)
{
    auto cfg = FreshBlock();
    cfg->wDecoderFlags = 1;
    cfg->iChannelMap[0] = 7;
    // The range runs from choice 1 to choice 2, with the curve switched on by bit 15. These differ
    // from the defaults, so writing the defaults to the block would be noticed.
    cfg->dwSettings[0] = 0x00008000u | 0x21u;
    const _PLUGINCFG before = *cfg;
    CPWMDlg dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(dialog.ChannelSpin()->value(), 7);
    QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.ChannelLabel()->text(), " CH 0");
    EXPECT_EQ(dialog.ChannelSpin()->value(), 7);
    EXPECT_EQ(dialog.DecileCombo(8)->currentIndex(), 9);
    EXPECT_EQ(dialog.DecileCombo(9)->currentIndex(), 0);
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    EXPECT_EQ(cfg->iDlgResult, 2);
    expectOnly(before, *cfg, {{offsetof(_PLUGINCFG, iDlgResult), 4}});
}

TEST(PwmDialog, StoredChoicesComeBackAndTheRulesFollowTheKind)
{
    auto cfg = FreshBlock();
    cfg->wDecoderFlags = 1;
    // In 0x53 the low digit 3 is the start of the range and the high digit 5 its end. Bits 13 and
    // 14 hold the time unit.
    cfg->dwSettings[0] = 0x53u | 2u << 13 | 1u << 15 | 1u << 20; // Cursor B .. Cursor D, us, frequency
    // Zero is a real choice here, low for both start pulse and duty level, and must not be taken
    // for an unset word.
    cfg->dwSettings[5] = 0;
    {
        CPWMDlg dialog(cfg.get());
        EXPECT_EQ(dialog.Range()->FromIndex(), 3u);
        EXPECT_EQ(dialog.Range()->ToIndex(), 5u);
        EXPECT_EQ(dialog.Unit()->currentText(), "us");
        EXPECT_TRUE(dialog.FreqKind()->isChecked());
        EXPECT_TRUE(dialog.SpeedCurve()->isEnabled());
        EXPECT_TRUE(dialog.Encoder()->isEnabled());
        // The encoder option is offered with the frequency kind, but its button waits until the
        // option is checked.
        EXPECT_FALSE(dialog.EncoderButton()->isEnabled());
        dialog.SpeedCurve()->setChecked(true);
        EXPECT_TRUE(dialog.SpeedButton()->isEnabled());
        // The speed curve takes its inputs from its own dialog, so the single PWM channel and the
        // source row have no use while it is on.
        EXPECT_FALSE(dialog.ChannelSpin()->isEnabled());
        EXPECT_FALSE(dialog.Source()->isEnabled());
        // The duty kind clears the speed curve: it stays only with the frequency kind.
        dialog.DutyKind()->setChecked(true);
        EXPECT_FALSE(dialog.SpeedCurve()->isChecked());
        EXPECT_FALSE(dialog.SpeedCurve()->isEnabled());
        EXPECT_TRUE(dialog.ChannelSpin()->isEnabled());
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    }
    EXPECT_EQ(cfg->dwSettings[0] & 0xFF, 0x53u);
    EXPECT_EQ((cfg->dwSettings[0] >> 13) & 3, 2u);
    EXPECT_TRUE(cfg->dwSettings[0] & (1u << 19));
    // The stored zero survives OK and is not replaced by the default 0xC0000000.
    EXPECT_EQ(cfg->dwSettings[5], 0u);
    EXPECT_TRUE(cfg->dwFlags & 0x8000);
}

TEST(PwmDialog, TheSubDialogsChangeOnlyTheCopiesUntilOk)
{
    ScriptedModalDialogs dialogs;
    auto cfg = FreshBlock();
    // Eight channels make 7 the highest choice, which the step beyond the limit relies on below.
    cfg->dwMaxCh = 8;
    cfg->wDecoderFlags = 1;
    cfg->dwSettings[0] = 0xBE080000u | 1u << 15 | 1u << 20;
    // The speed curve is available only with the frequency kind, so the duty bit that comes with
    // the default word is removed.
    cfg->dwSettings[0] &= ~(1u << 19);
    cfg->dwSettings[3] = 0x000C0B1Au;
    cfg->dwSettings[4] = 255;
    for (int k = 0; k < 6; ++k)
        cfg->iChannelMap[k] = k;
    CPWMDlg dialog(cfg.get());
    dialog.show();
    dialog.SpeedCurve()->setChecked(true);
    // Curve 3 on, curve 2 off; the highest channel does not step further; pulse 1 on channel 6.
    dialogs.actOnNextDialog([](QDialog &d) {
        // The cast is unchecked, so this script must be the one that meets the speed-curve dialog.
        // It is registered before the click, because a modal dialog keeps the click from returning
        // until it closes.
        auto &speed = static_cast<cSpeedSetDlg &>(d);
        EXPECT_FALSE(speed.Composed()->isEnabled());
        speed.CurveOn(2)->setChecked(true);
        // With curve 1 alone there is nothing to compose; switching on curve 3 gives a second
        // curve and unlocks the option.
        EXPECT_TRUE(speed.Composed()->isEnabled());
        EXPECT_FALSE(speed.Spin(2)->isEnabled());
        speed.Spin(0)->setValue(6);
        speed.Spin(5)->setValue(7);
        speed.Spin(5)->stepUp();
        EXPECT_EQ(speed.Spin(5)->value(), 7);
        EXPECT_EQ(speed.Label(5)->text(), " CH 7");
        speed.Composed()->setChecked(true);
        speed.grab().save(grabs().filePath("pwm_speed_curve.png"));
        speed.accept();
    });
    const _PLUGINCFG before = *cfg;
    QTest::mouseClick(dialog.SpeedButton(), Qt::LeftButton);
    dialogs.actOnNextDialog([](QDialog &d) {
        auto &encoder = static_cast<cEncoderSetDlg &>(d);
        EXPECT_EQ(encoder.Lines()->text(), "255");
        // Only the leading number counts: word 4 ends up as 1000.
        encoder.Lines()->setText("1000 lines");
        encoder.accept();
    });
    dialog.Encoder()->setChecked(true);
    QTest::mouseClick(dialog.EncoderButton(), Qt::LeftButton);
    EXPECT_EQ(std::memcmp(&before, cfg.get(), sizeof before), 0) << "the sub-dialogs change the copies only";
    // The accepted channel has reached the PWM dialog's own copy while the block still holds its
    // old map.
    EXPECT_EQ(dialog.Channel(0), 6);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(cfg->dwSettings[4], 1000u);
    // Bits 4, 12 and 20 switch on curves 1, 2 and 3, and bit 24 the composed curve. Curve 1 was
    // already on in 0x1A, curve 3 and the composed curve are new, and the stored colour digits A,
    // B and C stay as they were.
    EXPECT_EQ(cfg->dwSettings[3], 0x1Au | 1u << 20 | 0x0C0B00u | 1u << 24);
    // Two curves are on, each with a pulse and a direction input.
    EXPECT_EQ(cfg->dwInputCount, 4u);
    EXPECT_EQ(cfg->iChannelMap[0], 6);
    EXPECT_EQ(cfg->iChannelMap[2], 2);
    EXPECT_EQ(cfg->iChannelMap[5], 7);
    EXPECT_TRUE(cfg->dwSettings[2] & (1u << 9));
    EXPECT_TRUE(cfg->dwSettings[2] & (1u << 10));
}

TEST(PwmDialog, TheEncoderOffersTwoHundredFiftySixLinesAfterDefault)
{
    ScriptedModalDialogs dialogs;
    auto cfg = FreshBlock();
    CPWMDlg dialog(cfg.get());
    QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
    // Built directly on the PWM dialog and never shown, so the text it offers comes from its
    // constructor. The stored default elsewhere is 255 lines.
    cEncoderSetDlg encoder(&dialog);
    EXPECT_EQ(encoder.Lines()->text(), "256");
}
