// The SWIM settings dialog in the test process under offscreen: a block without the dialog's
// mark opens with the defaults, and OK writes exactly the plug-in's words (colour word 0x0DC624E8,
// mode word 2, the mark); stored words are shown again; Cancel changes only the result word.
#include "plugins/dec_swim/JxSWIMDlg.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "testing/decodehost/FreshBlock.h"
#include "testing/decodehost/TitlePictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

TEST(SwimDialog, DefaultsOkAndCancel)
{
    auto cfg = FreshBlock();
    cfg->dwMaxCh = 16;
    cfg->wDecoderFlags = 0x40; // another bit, kept
    cfg->iChannelMap[0] = 5;
    const _PLUGINCFG fresh = *cfg;
    {
        JxSWIMDlg d(cfg.get());
        d.show();
        EXPECT_EQ(d.windowTitle(), QStringLiteral("SWIM Settings"));
        EXPECT_EQ(d.SwimPin()->currentIndex(), 0);
        EXPECT_EQ(d.RstPin()->currentIndex(), 1);
        EXPECT_TRUE(d.DetailReport()->isChecked());
        EXPECT_FALSE(d.DisplayFormat()->isVisible());
        const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
        QDir().mkpath(out.path());
        d.grab().save(out.filePath("swim_settings.png"));
        QTest::mouseClick(d.OkButton(), Qt::LeftButton);
    }
    _PLUGINCFG expected = fresh;
    expected.dwInputCount = 2;
    expected.iChannelMap[0] = 0;
    expected.iChannelMap[1] = 1;
    expected.dwSettings[0] = 0x10000000;
    expected.dwSettings[1] = 0x0DC624E8;
    expected.dwSettings[2] = 2;
    expected.wDecoderFlags = 0x41;
    expected.iDlgResult = 1;
    EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0);
    EXPECT_EQ(cfg->dwSettings[1], 0x0DC624E8u);

    {
        JxSWIMDlg d(cfg.get());
        d.SwimPin()->setCurrentIndex(3);
        d.From()->setCurrentIndex(2);
        d.To()->setCurrentIndex(4);
        d.Colour(JxSWIMDlg::kReset)->setCurrentIndex(9);
        d.DetailReport()->setChecked(false);
        QTest::mouseClick(d.OkButton(), Qt::LeftButton);
    }
    EXPECT_EQ(cfg->iChannelMap[0], 3);
    EXPECT_EQ(cfg->dwSettings[0], 0x10000042u);
    EXPECT_EQ(cfg->dwSettings[1], 0x9DC624E8u);
    EXPECT_EQ(cfg->dwSettings[2], 0u);

    const _PLUGINCFG before = *cfg;
    {
        JxSWIMDlg d(cfg.get());
        EXPECT_EQ(d.SwimPin()->currentIndex(), 3);
        EXPECT_EQ(d.To()->currentIndex(), 4);
        EXPECT_FALSE(d.DetailReport()->isChecked());
        EXPECT_EQ(d.Colour(JxSWIMDlg::kReset)->currentIndex(), 9);
        d.RstPin()->setCurrentIndex(7);
        QTest::mouseClick(d.CancelButton(), Qt::LeftButton);
    }
    _PLUGINCFG cancelled = before;
    cancelled.iDlgResult = 2;
    EXPECT_EQ(std::memcmp(&cancelled, cfg.get(), sizeof cancelled), 0);
}

// Each group title has its 32 x 32 picture under it: the channel, colour and range pictures.
TEST(SwimDialog, TitlesCarryTheirPictures)
{
    auto cfg = FreshBlock();
    cfg->dwMaxCh = 16;
    JxSWIMDlg d(cfg.get());
    d.show();
    ExpectTitlePictures(d, {{QStringLiteral("Channel"), SectionPicture::Channel},
                            {QStringLiteral("Color"), SectionPicture::Color},
                            {QStringLiteral("Range"), SectionPicture::Range}});
}
