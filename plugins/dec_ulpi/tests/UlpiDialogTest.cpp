// The ULPI settings dialog in the test process, driven with QTest: an unset block opens with the
// defaults, a USB-mode block shows its item names and switching to ULPI sets that mode's colours,
// the quick setting limits Data 0, OK writes exactly its words, a list without a selection keeps
// its channel, Cancel after Default writes only the result word.
#include "plugins/dec_ulpi/ULPIDlg.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "testing/decodehost/FreshBlock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace {

std::vector<int> colours(const ULPIDlg &d)
{
    std::vector<int> out;
    for (int i = 0; i < 5; ++i)
        out.push_back(d.Colour(i)->currentIndex());
    return out;
}

QStringList items(const ULPIDlg &d)
{
    QStringList out;
    for (int i = 0; i < 5; ++i)
        out << d.ItemLabel(i)->text();
    return out;
}

void expectSame(const _PLUGINCFG &expected, const _PLUGINCFG &got)
{
    EXPECT_EQ(std::memcmp(&expected, &got, sizeof expected), 0)
        << std::hex << "word0 " << got.dwSettings[0] << " word1 " << got.dwSettings[1] << " inputs "
        << got.dwInputCount << " flags " << got.wDecoderFlags << " result " << got.iDlgResult;
}

} // namespace

TEST(UlpiDialog, UnsetBlockOpensWithDefaultsAndOkWritesItsWords)
{
    auto cfg = FreshBlock();
    cfg->dwMaxCh = 16;
    cfg->dwSettings[0] = 0;
    cfg->dwSettings[1] = 0x12345678;
    cfg->dwSettings[2] = 5;
    for (int i = 0; i < 12; ++i)
        cfg->iChannelMap[i] = 15 - i;
    const _PLUGINCFG before = *cfg;
    ULPIDlg dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "ULPI Settings");
    EXPECT_TRUE(dialog.QuickSetting()->isChecked());
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(dialog.ChannelList(i)->currentIndex(), i) << i;
    EXPECT_EQ(dialog.Decode()->currentIndex(), 0);
    EXPECT_EQ(colours(dialog), (std::vector<int>{8, 2, 1, 5, 4}));
    EXPECT_EQ(items(dialog), (QStringList{"TURN", "TxCMD", "TxData", "RxCMD", "RxData"}));
    // With the quick setting Data 0 offers 0..7 and the other data lists follow it.
    EXPECT_EQ(dialog.ChannelList(4)->count(), 8);
    EXPECT_FALSE(dialog.ChannelList(5)->isEnabled());
    dialog.ChannelList(4)->setCurrentIndex(3);
    EXPECT_EQ(dialog.ChannelList(11)->currentIndex(), 10);
    const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
    QDir().mkpath(out.path());
    dialog.grab().save(out.filePath("ulpi_settings.png"));
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);

    _PLUGINCFG expected = before;
    expected.dwInputCount = 12;
    const int map[12] = {0, 1, 2, 3, 3, 4, 5, 6, 7, 8, 9, 10};
    for (int i = 0; i < 12; ++i)
        expected.iChannelMap[i] = map[i];
    expected.dwSettings[0] = 0x30000000;
    expected.dwSettings[1] = 0x82154000;
    expected.dwSettings[2] = 0;
    expected.wDecoderFlags = uint16_t(before.wDecoderFlags | 1);
    expected.iDlgResult = 1;
    expectSame(expected, *cfg);
}

TEST(UlpiDialog, UsbBlockSwitchingQuickSettingAndCancel)
{
    auto cfg = FreshBlock();
    cfg->dwMaxCh = 16;
    cfg->dwSettings[0] = 0x20000125; // USB, start Cursor A, end Cursor C, quick setting off
    cfg->dwSettings[1] = 0x9ABCD000;
    for (int i = 0; i < 12; ++i)
        cfg->iChannelMap[i] = i + 2 > 15 ? 15 : i + 2;
    cfg->iChannelMap[4] = 9;
    {
        ULPIDlg dialog(cfg.get());
        dialog.show();
        EXPECT_EQ(items(dialog), (QStringList{"SYNC", "PID", "Data", "CRC", "EOP"}));
        EXPECT_EQ(colours(dialog), (std::vector<int>{9, 10, 11, 12, 13}));
        EXPECT_FALSE(dialog.QuickSetting()->isChecked());
        EXPECT_EQ(dialog.ChannelList(4)->currentIndex(), 9);
        // Data 0 on 9: eight lines from there do not fit in 16.
        EXPECT_FALSE(dialog.QuickSetting()->isEnabled());
        dialog.Decode()->setCurrentIndex(0);
        QMetaObject::invokeMethod(dialog.Decode(), "activated", Q_ARG(int, 0));
        EXPECT_EQ(items(dialog), (QStringList{"TURN", "TxCMD", "TxData", "RxCMD", "RxData"}));
        EXPECT_EQ(colours(dialog), (std::vector<int>{8, 2, 1, 5, 4}));
        // A list without a selection keeps the block's channel on OK.
        dialog.ChannelList(2)->setCurrentIndex(-1);
        const _PLUGINCFG before = *cfg;
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        EXPECT_EQ(cfg->iChannelMap[2], before.iChannelMap[2]);
        EXPECT_EQ(cfg->dwSettings[0], 0x20000025u);
        EXPECT_EQ(cfg->dwSettings[1], 0x82154000u);
    }
    {
        const _PLUGINCFG before = *cfg;
        ULPIDlg dialog(cfg.get());
        dialog.show();
        QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
        EXPECT_TRUE(dialog.QuickSetting()->isChecked());
        QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
        _PLUGINCFG expected = before;
        expected.iDlgResult = 2;
        expectSame(expected, *cfg);
    }
}
