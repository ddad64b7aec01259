// The PECI settings dialog in the test process under offscreen: a block never confirmed opens
// with the defaults; From Cursor A, To Cursor B, Advance and both boxes store word 0 = 0x732;
// stored words are shown again; Cancel changes only the result word.
#include "plugins/dec_peci/JxPECIDlg.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "testing/decodehost/FreshBlock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

TEST(PeciDialog, DefaultsOkAndCancel)
{
    auto cfg = FreshBlock();
    cfg->dwMaxCh = 16;
    {
        JxPECIDlg d(cfg.get());
        d.show();
        EXPECT_EQ(d.windowTitle(), QStringLiteral("PECI Settings"));
        EXPECT_TRUE(d.Normal()->isChecked());
        EXPECT_EQ(d.Picker(0)->currentIndex(), 8);
        EXPECT_EQ(d.Picker(4)->currentIndex(), 4);
        const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
        QDir().mkpath(out.path());
        d.grab().save(out.filePath("peci_settings.png"));
        d.Range()->From()->setCurrentIndex(2);
        d.Range()->To()->setCurrentIndex(3);
        QTest::mouseClick(d.Advance(), Qt::LeftButton);
        QTest::mouseClick(d.NoSync(), Qt::LeftButton);
        QTest::mouseClick(d.NoCompare(), Qt::LeftButton);
        d.Channels()->SetValue(0, 3);
        QTest::mouseClick(d.OkButton(), Qt::LeftButton);
    }
    EXPECT_EQ(cfg->dwSettings[0], 0x732u);
    EXPECT_EQ(cfg->dwSettings[1], 0x43208u);
    EXPECT_EQ(cfg->iChannelMap[0], 3);
    EXPECT_EQ(cfg->wDecoderFlags & 1, 1);
    EXPECT_EQ(cfg->iDlgResult, 1);

    const _PLUGINCFG before = *cfg;
    {
        JxPECIDlg d(cfg.get());
        d.show();
        EXPECT_TRUE(d.Advance()->isChecked());
        EXPECT_TRUE(d.NoSync()->isChecked());
        EXPECT_EQ(d.Channels()->Value(0), 3);
        d.Picker(1)->setCurrentIndex(9);
        QTest::mouseClick(d.CancelButton(), Qt::LeftButton);
    }
    _PLUGINCFG expected = before;
    expected.iDlgResult = 2;
    EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0);
}
