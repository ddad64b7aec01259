// The SWP settings dialog in the test process under offscreen: a block never saved opens with
// the defaults and OK writes exactly the plug-in's words; "S2" checked makes the decoder use S2
// (+160 = 2) and its list follows the box; stored words are shown again; Cancel changes only the
// result word.
#include "plugins/dec_swp/SwpDlg.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "testing/decodehost/FreshBlock.h"
#include "testing/decodehost/TitlePictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

TEST(SwpDialog, DefaultsS2OkAndCancel)
{
    auto cfg = FreshBlock();
    cfg->dwMaxCh = 16;
    const _PLUGINCFG fresh = *cfg;
    {
        SwpDlg d(cfg.get());
        d.show();
        EXPECT_EQ(d.windowTitle(), QStringLiteral("SWP Settings"));
        EXPECT_TRUE(d.Mac()->isChecked());
        EXPECT_FALSE(d.UseS2()->isChecked());
        EXPECT_FALSE(d.S2()->isEnabled());
        const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
        QDir().mkpath(out.path());
        d.grab().save(out.filePath("swp_settings.png"));
        QTest::mouseClick(d.OkButton(), Qt::LeftButton);
    }
    _PLUGINCFG expected = fresh;
    expected.wDecoderFlags = 3;
    expected.dwInputCount = 1;
    expected.dwSettings[0] = 0x100;
    expected.dwSettings[1] = 0x210;
    expected.iDlgResult = 1;
    EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0);

    {
        SwpDlg d(cfg.get());
        d.UseS2()->setChecked(true);
        EXPECT_TRUE(d.S2()->isEnabled());
        d.S1()->setCurrentIndex(4);
        d.S2()->setCurrentIndex(5);
        d.Llc()->setChecked(true);
        d.From()->setCurrentIndex(3);
        d.Colour(SwpDlg::kCrc)->setCurrentIndex(9);
        QTest::mouseClick(d.OkButton(), Qt::LeftButton);
    }
    EXPECT_EQ(cfg->dwInputCount, 2u);
    EXPECT_EQ(cfg->iChannelMap[0], 4);
    EXPECT_EQ(cfg->iChannelMap[1], 5);
    EXPECT_EQ(cfg->wDecoderFlags, 7);
    EXPECT_EQ(cfg->dwSettings[0], 0x3u);
    EXPECT_EQ(cfg->dwSettings[1], 0x910u);

    const _PLUGINCFG before = *cfg;
    {
        SwpDlg d(cfg.get());
        EXPECT_TRUE(d.UseS2()->isChecked());
        EXPECT_EQ(d.S2()->currentIndex(), 5);
        EXPECT_TRUE(d.Llc()->isChecked());
        d.UseS2()->setChecked(false);
        QTest::mouseClick(d.CancelButton(), Qt::LeftButton);
    }
    _PLUGINCFG cancelled = before;
    cancelled.iDlgResult = 2;
    EXPECT_EQ(std::memcmp(&cancelled, cfg.get(), sizeof cancelled), 0);

    {
        SwpDlg d(cfg.get());
        d.UseS2()->setChecked(false);
        QTest::mouseClick(d.OkButton(), Qt::LeftButton);
    }
    EXPECT_EQ(cfg->dwInputCount, 1u);
    EXPECT_EQ(cfg->iChannelMap[1], 0);
    EXPECT_EQ(cfg->wDecoderFlags, 3);
}

// Each group title has its 32 x 32 picture under it: the channel, colour and range pictures.
TEST(SwpDialog, TitlesCarryTheirPictures)
{
    auto cfg = FreshBlock();
    cfg->dwMaxCh = 16;
    SwpDlg d(cfg.get());
    d.show();
    ExpectTitlePictures(d, {{QStringLiteral("Channel"), SectionPicture::Channel},
                            {QStringLiteral("Color"), SectionPicture::Color},
                            {QStringLiteral("Range"), SectionPicture::Range}});
}
