// The J1850 settings dialog in the test process, driven with QTest: a block this plug-in never
// wrote opens with the defaults, timing texts become nanoseconds (or the default, with the
// message naming the field), each method stores its own timing words, Default keeps the
// manufacturer, the close box writes only the result word; OK writes exactly the dialog's words.
#include "plugins/dec_j1850/J1850Dlg.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/decodehost/FreshBlock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace {

const int32_t kVpw[6] = {64000, 128000, 200000, 280000, 300000, 300000};
const int32_t kPwm[9] = {8000, 16000, 24000, 48000, 72000, 96000, 32000, 40000, 120000};

void expectSame(const _PLUGINCFG &expected, const _PLUGINCFG &got)
{
    EXPECT_EQ(std::memcmp(&expected, &got, sizeof expected), 0)
        << std::hex << "colours " << got.dwSettings[0] << " flags " << got.dwSettings[1] << " maker "
        << got.dwSettings[2] << " t0 " << std::dec << int32_t(got.dwSettings[3]) << " map " << got.iChannelMap[0]
        << " valid " << got.wDecoderFlags << " result " << got.iDlgResult;
}

// The block OK writes with the defaults and the given VPW timing words.
_PLUGINCFG withDefaults(const _PLUGINCFG &before, const int32_t *vpw)
{
    _PLUGINCFG e = before;
    e.wDecoderFlags = 1;
    for (int w = 0; w < 12; ++w)
        e.dwSettings[w] = 0;
    e.dwSettings[0] = 0xF05943A6;
    for (int k = 0; k < 6; ++k)
        e.dwSettings[3 + k] = uint32_t(vpw[k]);
    e.iChannelMap[0] = 0;
    e.iDlgResult = 1;
    return e;
}

} // namespace

TEST(J1850Dialog, UnmarkedBlockOpensWithDefaultsAndOkWritesThem)
{
    auto cfg = FreshBlock();
    cfg->dwSettings[0] = 0x12345678;
    cfg->dwSettings[1] = 0x7FF;
    cfg->dwSettings[2] = 1;
    cfg->dwSettings[20] = 0xABCD; // not the dialog's
    cfg->iChannelMap[0] = 5;
    const _PLUGINCFG before = *cfg;
    J1850Dlg dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "J1850 Settings");
    EXPECT_TRUE(dialog.VpwMethod()->isChecked());
    EXPECT_TRUE(dialog.MsbFirst()->isChecked());
    EXPECT_FALSE(dialog.Invert()->isChecked());
    EXPECT_EQ(dialog.Channel()->Value(0), 0);
    EXPECT_EQ(dialog.Range()->FromIndex(), 0u);
    EXPECT_EQ(dialog.Range()->ToIndex(), 0u);
    const int colours[8] = {6, 10, 3, 4, 9, 5, 0, 15};
    for (int p = 0; p < 8; ++p)
        EXPECT_EQ(dialog.Colours()->Index(p), colours[p]) << p;
    EXPECT_EQ(dialog.VpwEdit(0)->text(), "64.000");
    EXPECT_EQ(dialog.PwmEdit(8)->text(), "120.000");
    EXPECT_EQ(dialog.Manufacturer()->itemText(0), "GM");
    EXPECT_EQ(dialog.Manufacturer()->itemText(1), "Chrysler");
    EXPECT_TRUE(dialog.Manufacturer()->isEnabled());
    EXPECT_FALSE(dialog.PwmTiming()->isEnabled());
    const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
    QDir().mkpath(out.path());
    dialog.grab().save(out.filePath("j1850_settings.png"));
    dialog.Manufacturer()->setCurrentIndex(0);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    expectSame(withDefaults(before, kVpw), *cfg);
}

// Short Pulse texts and the word they store: numbers in microseconds up to 10000, truncated to
// nanoseconds; others replaced by the default with the message naming the field.
TEST(J1850Dialog, TimingTextsAsATable)
{
    struct Case {
        const char *text;
        int32_t stored;
        bool message;
    } const cases[] = {
        {"64", 64000, false},       {"64.5", 64500, false},      {"0.0005", 0, false},
        {"10000", 10000000, false}, {"-3", -3000, false},        {"0", 0, false},
        {"10000.5", 64000, true},   {"12us", 64000, true},       {"", 64000, true},
        {"abc", 64000, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        ScriptedModalDialogs boxes;
        auto cfg = FreshBlock();
        cfg->wDecoderFlags = 0;
        const _PLUGINCFG before = *cfg;
        J1850Dlg dialog(cfg.get());
        dialog.Manufacturer()->setCurrentIndex(0);
        QTest::keyClick(dialog.VpwEdit(0), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(dialog.VpwEdit(0), Qt::Key_Delete);
        QTest::keyClicks(dialog.VpwEdit(0), QString::fromLatin1(c.text));
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        int32_t vpw[6];
        std::memcpy(vpw, kVpw, sizeof vpw);
        vpw[0] = c.stored;
        expectSame(withDefaults(before, vpw), *cfg);
        ASSERT_EQ(boxes.shown().size(), c.message ? 1 : 0);
        if (c.message) {
            EXPECT_EQ(boxes.shown()[0].text,
                      "The ' Short Pulse ' input timing parameter is invalid, return to default value.");
        }
    }
}

// PWM: the manufacturer, the NB label and its picker are disabled and OK stores nine timing
// words with the method bit; stored words are shown back; VPW stores six and leaves 6-8 at 0.
TEST(J1850Dialog, EachMethodStoresItsOwnWords)
{
    auto cfg = FreshBlock();
    cfg->wDecoderFlags = 0;
    const _PLUGINCFG before = *cfg;
    {
        J1850Dlg dialog(cfg.get());
        dialog.show();
        QTest::mouseClick(dialog.PwmMethod(), Qt::LeftButton);
        EXPECT_TRUE(dialog.PwmMethod()->isChecked());
        EXPECT_FALSE(dialog.Manufacturer()->isEnabled());
        EXPECT_FALSE(dialog.Colours()->Picker(3)->isEnabled());
        EXPECT_FALSE(dialog.Colours()->Label(3)->isEnabled());
        EXPECT_EQ(dialog.Colours()->Label(3)->text(), "NB");
        EXPECT_TRUE(dialog.PwmTiming()->isEnabled());
        EXPECT_FALSE(dialog.VpwTiming()->isEnabled());
        dialog.grab().save(QDir(QDir::temp().filePath("jx_dialog_grabs")).filePath("j1850_settings_pwm.png"));
        dialog.PwmEdit(2)->setText("25");
        QTest::mouseClick(dialog.LsbFirst(), Qt::LeftButton);
        dialog.Invert()->setChecked(true);
        dialog.Channel()->Spin(0)->setValue(3);
        dialog.Range()->From()->setCurrentIndex(2);
        dialog.Range()->To()->setCurrentIndex(3);
        dialog.Manufacturer()->setCurrentIndex(1);
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    }
    _PLUGINCFG expected = withDefaults(before, kVpw);
    expected.dwSettings[1] = 0x32 | 0x100 | 0x200 | 0x400;
    expected.dwSettings[2] = 1;
    for (int k = 0; k < 9; ++k)
        expected.dwSettings[3 + k] = uint32_t(kPwm[k]);
    expected.dwSettings[5] = 25000;
    expected.iChannelMap[0] = 3;
    expectSame(expected, *cfg);

    // Shown back; VPW then stores its six words, the PWM-only ones 0.
    J1850Dlg again(cfg.get());
    again.show();
    EXPECT_TRUE(again.PwmMethod()->isChecked());
    EXPECT_TRUE(again.LsbFirst()->isChecked());
    EXPECT_TRUE(again.Invert()->isChecked());
    EXPECT_EQ(again.Channel()->Value(0), 3);
    EXPECT_EQ(again.PwmEdit(2)->text(), "25.000");
    EXPECT_EQ(again.VpwEdit(0)->text(), "64.000");
    EXPECT_EQ(again.Manufacturer()->currentIndex(), 1);
    QTest::mouseClick(again.VpwMethod(), Qt::LeftButton);
    EXPECT_TRUE(again.Manufacturer()->isEnabled());
    QTest::mouseClick(again.OkButton(), Qt::LeftButton);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(int32_t(cfg->dwSettings[3 + k]), kVpw[k]) << k;
    for (int k = 6; k < 9; ++k)
        EXPECT_EQ(cfg->dwSettings[3 + k], 0u) << k;
    EXPECT_EQ(cfg->dwSettings[1], 0x32u | 0x100 | 0x400);
}

// Default resets everything but the manufacturer; a stored manufacturer that names no row shows
// none and OK keeps the first row; the close box and Cancel write only the result word.
TEST(J1850Dialog, DefaultManufacturerAndClosing)
{
    auto cfg = FreshBlock();
    cfg->wDecoderFlags = 1;
    cfg->dwSettings[0] = 0x11111111;
    cfg->dwSettings[1] = 0x745;
    cfg->dwSettings[2] = 1;
    cfg->iChannelMap[0] = 2;
    for (int k = 0; k < 9; ++k)
        cfg->dwSettings[3 + k] = uint32_t(kPwm[k] + 1000);
    {
        J1850Dlg dialog(cfg.get());
        QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.Manufacturer()->currentIndex(), 1);
        EXPECT_TRUE(dialog.VpwMethod()->isChecked());
        EXPECT_EQ(dialog.PwmEdit(0)->text(), "8.000");
        const _PLUGINCFG before = *cfg;
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        _PLUGINCFG expected = withDefaults(before, kVpw);
        expected.dwSettings[2] = 1;
        expectSame(expected, *cfg);
    }
    {
        cfg->dwSettings[2] = 0xFFFFFFFFu; // -1: no row
        J1850Dlg dialog(cfg.get());
        EXPECT_EQ(dialog.Manufacturer()->currentIndex(), -1);
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        EXPECT_EQ(cfg->dwSettings[2], 0u);
    }
    for (bool closeBox : {true, false}) {
        const _PLUGINCFG before = *cfg;
        J1850Dlg dialog(cfg.get());
        dialog.show();
        dialog.VpwEdit(0)->setText("99");
        if (closeBox)
            dialog.close();
        else
            QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
        _PLUGINCFG expected = before;
        expected.iDlgResult = 2;
        expectSame(expected, *cfg);
    }
}
