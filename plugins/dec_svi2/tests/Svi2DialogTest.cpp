// The SVI2 settings dialog in the test process under offscreen: a block the dialog never wrote
// opens with the Default button's controls, "SVI1.x" and OK give line count 2, bit 8 and the SVD
// display, Cancel writes only the result word, stored words are shown again.
#include "plugins/dec_svi2/SVI2Dlg.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColorPicker.h"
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

TEST(Svi2Dialog, DefaultsSvi1OkAndCancel)
{
    auto cfg = FreshBlock();
    Svi2ApplyDefaults(cfg.get());
    EXPECT_EQ(cfg->dwSettings[1], 0xA9643210u);
    EXPECT_EQ(cfg->dwSettings[2], 0x5454D5CBu);
    EXPECT_EQ(cfg->wDecoderFlags & 0xF000, 0x4000);
    {
        SVI2Dlg d(cfg.get());
        d.show();
        EXPECT_EQ(d.windowTitle(), QStringLiteral("SVI2 Rev. 1.07 Settings"));
        EXPECT_TRUE(d.Svi2Mode()->isChecked());
        EXPECT_TRUE(d.ShowSvd()->isChecked());
        EXPECT_EQ(d.Picker(5)->currentIndex(), 6);
        EXPECT_FALSE(d.Picker(12)->isEnabled());
        const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
        QDir().mkpath(out.path());
        d.grab().save(out.filePath("svi2_settings.png"));
        QTest::mouseClick(d.Svi1Mode(), Qt::LeftButton);
        EXPECT_FALSE(d.ShowSvt()->isEnabled());
        EXPECT_EQ(d.PickerLabel(2)->text(), QStringLiteral("VDD0"));
        EXPECT_EQ(d.PickerLabel(4)->text(), QStringLiteral("PSI_L"));
        EXPECT_TRUE(d.Picker(12)->isEnabled());
        QTest::mouseClick(d.OkButton(), Qt::LeftButton);
    }
    EXPECT_EQ(cfg->dwInputCount, 2u);
    EXPECT_EQ(cfg->dwSettings[0] & 0x100, 0x100u);
    EXPECT_EQ(cfg->wDecoderFlags, 0x9000);
    EXPECT_EQ(cfg->iDlgResult, 1);

    const _PLUGINCFG before = *cfg;
    {
        SVI2Dlg d(cfg.get());
        EXPECT_TRUE(d.Svi1Mode()->isChecked());
        d.Channels()->SetValue(0, 5);
        QTest::mouseClick(d.CancelButton(), Qt::LeftButton);
    }
    _PLUGINCFG expected = before;
    expected.iDlgResult = 2;
    EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0);
}
