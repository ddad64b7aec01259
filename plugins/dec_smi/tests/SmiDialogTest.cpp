// The SMI settings dialog in the test process under offscreen: a block never configured opens
// with the defaults and OK writes exactly the plug-in's words; stored words are shown again;
// Cancel changes only the result word.
#include "plugins/dec_smi/SmiDlg.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "testing/decodehost/FreshBlock.h"
#include "testing/decodehost/TitlePictures.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

TEST(SmiDialog, DefaultsOkAndCancel)
{
    auto cfg = FreshBlock();
    cfg->dwMaxCh = 16;
    cfg->dwSettings[2] = 0x1234; // not the dialog's
    const _PLUGINCFG fresh = *cfg;
    {
        SmiDlg d(cfg.get());
        d.show();
        EXPECT_EQ(d.windowTitle(), QStringLiteral("SMI Settings"));
        EXPECT_EQ(d.Clk()->count(), 16);
        EXPECT_EQ(d.Clk()->currentIndex(), 0);
        EXPECT_EQ(d.Data()->currentIndex(), 1);
        EXPECT_EQ(d.Colour(SmiDlg::kAddress)->currentIndex(), 7);
        EXPECT_EQ(d.From()->currentIndex(), 0);
        const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
        QDir().mkpath(out.path());
        d.grab().save(out.filePath("smi_settings.png"));
        QTest::mouseClick(d.OkButton(), Qt::LeftButton);
    }
    _PLUGINCFG expected = fresh;
    expected.iChannelMap[0] = 0;
    expected.iChannelMap[1] = 1;
    expected.wDecoderFlags = 1;
    expected.dwSettings[0] = 0;
    expected.dwSettings[1] = 0x00067320;
    expected.iDlgResult = 1;
    EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0);

    {
        SmiDlg d(cfg.get());
        d.Clk()->setCurrentIndex(4);
        d.Data()->setCurrentIndex(9);
        d.From()->setCurrentIndex(2);
        d.To()->setCurrentIndex(3);
        d.Colour(SmiDlg::kAttnDesel)->setCurrentIndex(14);
        QTest::mouseClick(d.OkButton(), Qt::LeftButton);
    }
    EXPECT_EQ(cfg->iChannelMap[0], 4);
    EXPECT_EQ(cfg->iChannelMap[1], 9);
    EXPECT_EQ(cfg->dwSettings[0], 0x32u);
    EXPECT_EQ(cfg->dwSettings[1], 0x00E67320u);

    const _PLUGINCFG before = *cfg;
    {
        SmiDlg d(cfg.get());
        EXPECT_EQ(d.Clk()->currentIndex(), 4);
        EXPECT_EQ(d.To()->currentIndex(), 3);
        EXPECT_EQ(d.Colour(SmiDlg::kAttnDesel)->currentIndex(), 14);
        d.Data()->setCurrentIndex(2);
        QTest::mouseClick(d.CancelButton(), Qt::LeftButton);
    }
    _PLUGINCFG cancelled = before;
    cancelled.iDlgResult = 2;
    EXPECT_EQ(std::memcmp(&cancelled, cfg.get(), sizeof cancelled), 0);

    // The Default button puts the defaults back into the controls.
    {
        SmiDlg d(cfg.get());
        QTest::mouseClick(d.DefaultButton(), Qt::LeftButton);
        EXPECT_EQ(d.Clk()->currentIndex(), 0);
        EXPECT_EQ(d.Data()->currentIndex(), 1);
        EXPECT_EQ(d.Colour(SmiDlg::kAttnDesel)->currentIndex(), 0);
        EXPECT_EQ(d.To()->currentIndex(), 0);
    }
}

// Each group title has its 32 x 32 picture under it: the channel, colour and range pictures.
TEST(SmiDialog, TitlesCarryTheirPictures)
{
    auto cfg = FreshBlock();
    cfg->dwMaxCh = 16;
    SmiDlg d(cfg.get());
    d.show();
    ExpectTitlePictures(d, {{QStringLiteral("Channel"), SectionPicture::Channel},
                            {QStringLiteral("Color"), SectionPicture::Color},
                            {QStringLiteral("Range"), SectionPicture::Range}});
}
