// The BSD settings dialog over a host block under offscreen: a fresh block opens with the
// defaults and OK stores wDecoderOptions 3, settings from before the colour options open with
// 6, 4 and 3 and OK keeps them, Default then Cancel changes nothing but the result word, OK
// writes exactly the dialog's words (the whole block compared); and the decoder's unit.
#include "plugins/dec_bsd/BsdSettings.h"
#include "plugins/dec_bsd/VoBSD.h"
#include "plugins/dec_bsd/cJxBSDDlg.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "testing/SectionPictureCheck.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

std::unique_ptr<_PLUGINCFG> block()
{
    auto cfg = std::make_unique<_PLUGINCFG>();
    std::memset(cfg.get(), 0, sizeof *cfg);
    cfg->dwSize = kPluginCfgSize;
    cfg->dwMaxCh = 16;
    return cfg;
}

std::vector<uint8_t> bytes(const _PLUGINCFG &cfg)
{
    const auto *p = reinterpret_cast<const uint8_t *>(&cfg);
    return std::vector<uint8_t>(p, p + sizeof cfg);
}

} // namespace

TEST(BsdDialog, AFreshBlockOpensWithTheDefaultsAndOkStoresThem)
{
    auto cfg = block();
    cfg->dwSettings[0] = 0xFFFF1234; // all other option bits are cleared by OK
    cfg->dwSettings[1] = 0xAB000000;
    auto want = block();
    std::memcpy(want.get(), cfg.get(), sizeof *cfg);
    cJxBSDDlg dialog(cfg.get());
    ExpectSectionPicturesAtTitles(dialog, {"Channel", "Color", "Range"});
    EXPECT_EQ(dialog.BitRate()->currentText(), "Auto");
    EXPECT_EQ(dialog.Channels()->Label(0)->text(), " CH 0");
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(dialog.Colours()->Index(k), Bsd::kDefaultColours[k]) << k;
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    want->wDecoderFlags = 3;
    want->iChannelMap[0] = 0;
    want->dwSettings[0] = 0;
    want->dwSettings[1] = 0x346210;
    want->iDlgResult = 1;
    EXPECT_EQ(bytes(*cfg), bytes(*want));
}

TEST(BsdDialog, OlderSettingsOpenWithTheirColoursAndOkMarksThemValid)
{
    auto cfg = block();
    cfg->wDecoderFlags = 1; // colours 3..5 not stored yet
    cfg->iChannelMap[0] = 5;
    cfg->dwSettings[0] = 3 | 6 << 4 | 1 << 8;
    cfg->dwSettings[1] = 0xFFF987;
    cJxBSDDlg dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(dialog.Channels()->Value(0), 5);
    EXPECT_EQ(dialog.BitRate()->currentIndex(), 1);
    EXPECT_EQ(dialog.Range()->FromIndex(), 3u);
    EXPECT_EQ(dialog.Range()->ToIndex(), 6u);
    const int want[6] = {7, 8, 9, 6, 4, 3};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(dialog.Colours()->Index(k), want[k]) << k;
    dialog.grab().save(QDir::temp().filePath(QStringLiteral("bsd_settings.png")));
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(cfg->wDecoderFlags, 3);
    EXPECT_EQ(cfg->dwSettings[0], 0x163u);
    EXPECT_EQ(cfg->dwSettings[1], 0x346987u);
    EXPECT_EQ(cfg->iChannelMap[0], 5);
    EXPECT_EQ(cfg->iDlgResult, 1);
}

TEST(BsdDialog, DefaultThenCancelAndClosingWriteOnlyTheResult)
{
    for (int way = 0; way < 3; ++way) {
        auto cfg = block();
        cfg->wDecoderFlags = 3;
        cfg->iChannelMap[0] = 9;
        cfg->dwSettings[0] = 0x125;
        cfg->dwSettings[1] = 0x555555;
        auto want = block();
        std::memcpy(want.get(), cfg.get(), sizeof *cfg);
        want->iDlgResult = 2;
        cJxBSDDlg dialog(cfg.get());
        dialog.show();
        QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.Channels()->Value(0), 0);
        EXPECT_EQ(dialog.BitRate()->currentIndex(), 0);
        if (way == 0) {
            QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
        } else if (way == 1) {
            dialog.close();
        } else {
            QCloseEvent close;
            QApplication::sendEvent(&dialog, &close);
        }
        EXPECT_EQ(bytes(*cfg), bytes(*want)) << way;
    }
}

TEST(BsdDialog, DefaultsAndTheUnit)
{
    PluginSettingsV2 s{};
    s.dwSettings[0] = 0x77;
    Bsd::WriteDefaults(s);
    EXPECT_EQ(s.wDecoderFlags, 3);
    EXPECT_EQ(s.dwSettings[0], 0u);
    EXPECT_EQ(s.dwSettings[1], 0x346210u);
    EXPECT_EQ(s.iChannelMap[0], 0);
    EXPECT_EQ(s.dwAccepted, 1u);

    // 1200 bit/s: 12000 units a second, in tenths rounded half up; never below one sample.
    struct Row {
        uint64_t rate;
        int64_t unit;
    };
    s.dwSettings[0] = 0x100;
    for (const Row &row : {Row{1000000, 83}, Row{100000, 8}, Row{1020000, 85}, Row{6000, 1}, Row{0, 1}}) {
        s.u64SampleRate = row.rate;
        EXPECT_EQ(VoBSD::UnitFor(s, 0), row.unit) << row.rate;
    }
    // A 4-bit field takes only its low bits and leaves its neighbours.
    uint32_t word = 0x345;
    Bsd::SetField(word, 4, 4, 17);
    EXPECT_EQ(word, 0x315u);
}
