// The sideband settings dialog over a host block: OK writes exactly its words, unchecking
// "Sideband RX" forces the labels to SB TX, "Default" keeps the range and Cancel writes only the
// result word.
#include "plugins/dec_sbchannel/SbChannelDlg.h"
#include "plugins/dec_sbchannel/SbChannelSettings.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"

#include <QCheckBox>
#include <QDir>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// Gives a host block with its bytes zeroed, its size word and 16 channels, leaving the decoder
// flags at 0, so the block counts as not yet set until WriteDefaults or a test writes them. The
// memset clears padding too, which the tests' memcmp over the whole struct depends on.
std::unique_ptr<_PLUGINCFG> block()
{
    auto cfg = std::make_unique<_PLUGINCFG>();
    std::memset(cfg.get(), 0, sizeof *cfg);
    cfg->dwSize = kPluginCfgSize;
    cfg->dwMaxCh = 16;
    return cfg;
}

} // namespace

TEST(SbChannelDialog, OkWritesExactlyTheSettingsWords)
{
    auto cfg = block();
    SbChannel::WriteDefaults(cfg.get());
    // The low nibble is the start of the range and the next one its end, so 21h is from index 1 to
    // index 2; ABCDh above must come through OK untouched.
    cfg->dwSettings[0] = 0xABCD0000u | 0x21; // range bits and other bits
    // Colour 8 sits in the low nibble here: choosing index 12 turns the ending 78h into 7Ch while
    // the upper 28 bits stay.
    cfg->dwSettings[2] = 0x12345670u | 0x8;
    auto expected = block();
    std::memcpy(expected.get(), cfg.get(), sizeof *cfg);
    {
        cJxSBChannelDlg dialog(cfg.get());
        EXPECT_EQ(dialog.Channels()->Spin(0)->maximum(), 15);
        EXPECT_TRUE(dialog.Usb4v2()->isChecked());
        EXPECT_TRUE(dialog.SidebandRx()->isChecked());
        dialog.Channels()->SetValue(0, 4);
        dialog.Channels()->SetValue(1, 7);
        dialog.ShowRx()->setChecked(true);
        dialog.Tbt3()->setChecked(true);
        dialog.Detail()->setChecked(true);
        dialog.Colours()->SetIndex(8, 12);
        dialog.Colours()->SetIndex(0, 3);
        dialog.accept();
    }
    expected->iChannelMap[0] = 4;
    expected->iChannelMap[1] = 7;
    // Ticking Thunderbolt 3 drops the USB4 2.0 bit that was on at opening, since the rules are a
    // choice of one.
    expected->wDecoderFlags = SbChannel::kSet | SbChannel::kRxLine | SbChannel::kShowRx | SbChannel::kTbt3 |
                              SbChannel::kDetail;
    expected->dwSettings[1] = 0x76543213u;
    expected->dwSettings[2] = 0x1234567Cu;
    expected->iDlgResult = 1;
    EXPECT_EQ(std::memcmp(cfg.get(), expected.get(), sizeof *cfg), 0);
    // The memcmp covers these words already; comparing them again names the word when it fails.
    EXPECT_EQ(cfg->wDecoderFlags, expected->wDecoderFlags);
    EXPECT_EQ(cfg->dwSettings[0], 0xABCD0021u);
}

TEST(SbChannelDialog, UncheckingSidebandRxForcesTxLabels)
{
    auto cfg = block();
    SbChannel::WriteDefaults(cfg.get());
    // Starts with SB RX shown, so that the ShowTx check below proves the choice moved.
    cfg->wDecoderFlags |= SbChannel::kShowRx;
    cJxSBChannelDlg dialog(cfg.get());
    EXPECT_TRUE(dialog.ShowRx()->isChecked());
    dialog.SidebandRx()->setChecked(false);
    EXPECT_TRUE(dialog.ShowTx()->isChecked());
    EXPECT_FALSE(dialog.ShowRx()->isEnabled());
    EXPECT_FALSE(dialog.Channels()->Spin(1)->isEnabled());
    dialog.accept();
    EXPECT_EQ(cfg->dwInputCount, 1u);
    EXPECT_EQ(cfg->wDecoderFlags & (SbChannel::kRxLine | SbChannel::kShowRx), 0);
}

TEST(SbChannelDialog, DefaultThenCancelAndCancelWriteOnlyTheResultWord)
{
    for (bool pressDefault : {true, false}) {
        auto cfg = block();
        SbChannel::WriteDefaults(cfg.get());
        cfg->iChannelMap[0] = 9;
        // Thunderbolt 3 and channel 9 differ from the defaults, so a Default that leaked into the
        // block before Cancel would show in the memcmp.
        cfg->wDecoderFlags = SbChannel::kSet | SbChannel::kTbt3 | SbChannel::kScale;
        // 34h is from index 4 to index 3, checked again after Default.
        cfg->dwSettings[0] = 0x34;
        auto expected = block();
        std::memcpy(expected.get(), cfg.get(), sizeof *cfg);
        {
            cJxSBChannelDlg dialog(cfg.get());
            if (pressDefault) {
                dialog.OnDefault();
                EXPECT_EQ(dialog.Channels()->Value(0), 0);
                EXPECT_TRUE(dialog.Usb4v2()->isChecked());
                EXPECT_EQ(dialog.Range()->FromIndex(), 4) << "Default keeps the range";
                EXPECT_EQ(dialog.Range()->ToIndex(), 3);
            }
            dialog.reject();
        }
        expected->iDlgResult = 2;
        EXPECT_EQ(std::memcmp(cfg.get(), expected.get(), sizeof *cfg), 0) << pressDefault;
    }
}

TEST(SbChannelDialog, AnUnsetBlockOpensWithTheDefaultsAndItsRange)
{
    auto cfg = block();
    // Without kSet the channel 5 below is ignored and row 0 shows 0, yet the range is still read:
    // 12h gives from 2, to 1.
    cfg->dwSettings[0] = 0x12;
    cfg->iChannelMap[0] = 5;
    cJxSBChannelDlg dialog(cfg.get());
    EXPECT_EQ(dialog.Channels()->Value(0), 0);
    EXPECT_EQ(dialog.Channels()->Value(1), 1);
    EXPECT_TRUE(dialog.Usb4v2()->isChecked());
    EXPECT_EQ(dialog.Range()->FromIndex(), 2);
    EXPECT_EQ(dialog.Range()->ToIndex(), 1);
    const QPixmap shot = dialog.grab();
    EXPECT_TRUE(shot.save(QDir::temp().filePath(QStringLiteral("sbchannel_dialog.png"))));
}
