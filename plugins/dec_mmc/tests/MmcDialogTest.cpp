// The MMC settings dialog in the test process, driven with QTest: a record of the older layout
// is converted and a record the dialog never accepted opens in the Default state; OK writes
// exactly its words (the no-clock remapping, the data analysis with DS, the BOOT ACK bit); the
// bus modes' buttons; Cancel writes only the result word.
#include "plugins/dec_mmc/MMCDlg.h"
#include "plugins/dec_mmc/MmcSettings.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "testing/decodehost/FreshBlock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace {

void expectSame(const _PLUGINCFG &expected, const _PLUGINCFG &got)
{
    EXPECT_EQ(std::memcmp(&expected, &got, sizeof expected), 0)
        << std::hex << "mode " << got.wDecoderFlags << " options " << got.dwSettings[0] << " colours "
        << got.dwSettings[1] << " boot " << got.dwSettings[2] << " range " << got.dwSettings[3] << " inputs "
        << got.dwInputCount << " map " << got.iChannelMap[0] << "," << got.iChannelMap[1] << ","
        << got.iChannelMap[2] << "," << got.iChannelMap[11] << " result " << got.iDlgResult;
}

// A record as DefaultSettings leaves it, then accepted once by OK with the defaults shown.
std::unique_ptr<_PLUGINCFG> accepted()
{
    auto cfg = FreshBlock();
    MMCDlg::LoadDefaults(cfg.get());
    MMCDlg d(cfg.get());
    QTest::mouseClick(d.OkButton(), Qt::LeftButton);
    return cfg;
}

} // namespace

TEST(MmcDialog, ZeroedRecordIsConvertedAndOpensWithTheDefaults)
{
    auto cfg = FreshBlock();
    MMCDlg::LoadDefaults(cfg.get());
    EXPECT_EQ(cfg->wDecoderFlags, 1u);
    EXPECT_EQ(cfg->dwSettings[0], 0x62u);
    MMCDlg dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "MMC Settings");
    // Converted: only bit 0 of the mode word kept, the layout mark added; no old option bits.
    EXPECT_EQ(cfg->wDecoderFlags, 0x2001u);
    EXPECT_EQ(cfg->dwSettings[0], 0u);
    // The Default state.
    EXPECT_TRUE(dialog.CommandButton()->isChecked());
    EXPECT_EQ(dialog.BusMode()->currentIndex(), 1);
    EXPECT_TRUE(dialog.Width(4)->isChecked());
    EXPECT_TRUE(dialog.BootWidth(1)->isChecked());
    EXPECT_TRUE(dialog.Sdr()->isChecked());
    EXPECT_FALSE(dialog.ThreePin()->isEnabled());
    EXPECT_TRUE(dialog.NoClock()->isEnabled());
    EXPECT_FALSE(dialog.BootAck()->isChecked());
    EXPECT_TRUE(dialog.AutoPhase()->isChecked());
    const int colours[10] = {8, 3, 5, 1, 9, 11, 13, 9, 2, 6};
    for (int c = 0; c < 10; ++c)
        EXPECT_EQ(dialog.Colours()->Index(c), colours[c]) << c;
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(dialog.Channels()->Value(i), i);
    const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
    QDir().mkpath(out.path());
    dialog.grab().save(out.filePath("mmc_settings.png"));
}

TEST(MmcDialog, OlderLayoutConversion)
{
    struct Case {
        uint16_t mode;
        uint32_t options;
        uint16_t convertedMode;
        uint32_t convertedOptions;
    };
    const Case cases[] = {
        {0x0005, 0x00000100, 0x2003, 0x00000100}, // old width bit 2: 1-bit; old DDR bits 8-11
        {0x0009, 0x00100000, 0x2009, 0x00000400},
        {0x0013, 0x02011000, 0x2015, 0x00010A00},
        {0x2011, 0x12345678, 0x2011, 0x12345678}, // already the new layout
    };
    for (const Case &c : cases) {
        auto cfg = FreshBlock();
        cfg->wDecoderFlags = c.mode;
        cfg->dwSettings[0] = c.options;
        MMCDlg::UpgradeSettings(cfg.get());
        EXPECT_EQ(cfg->wDecoderFlags, c.convertedMode) << std::hex << c.mode;
        EXPECT_EQ(cfg->dwSettings[0], c.convertedOptions) << std::hex << c.options;
    }
}

TEST(MmcDialog, OkWritesExactlyItsWords)
{
    // Command analysis without a clock, channels CLK 3, CMD 4, Data0 5.
    {
        auto cfg = accepted();
        cfg->dwSettings[7] = 0xABCD; // not the dialog's
        const _PLUGINCFG before = *cfg;
        MMCDlg d(cfg.get());
        d.show();
        d.Channels()->SetValue(0, 3);
        d.Channels()->SetValue(1, 4);
        d.Channels()->SetValue(2, 5);
        d.NoClock()->click();
        ASSERT_TRUE(d.NoClock()->isChecked());
        QTest::mouseClick(d.OkButton(), Qt::LeftButton);
        _PLUGINCFG expected = before;
        expected.dwInputCount = 1;
        expected.iChannelMap[0] = 4;
        expected.iChannelMap[1] = 5;
        expected.iChannelMap[2] = 5;
        expected.iChannelMap[11] = 3;
        expected.dwSettings[0] = before.dwSettings[0] | (1u << 11);
        expected.iDlgResult = 1;
        expectSame(expected, *cfg);
        // Opened again, the choices come back.
        MMCDlg again(cfg.get());
        EXPECT_TRUE(again.NoClock()->isChecked());
        EXPECT_EQ(again.Channels()->Value(0), 3);
        EXPECT_EQ(again.Channels()->Value(1), 4);
        EXPECT_EQ(again.Channels()->Value(2), 5);
    }
    // Data analysis with DS, BOOT ACK unchecked.
    {
        auto cfg = accepted();
        const _PLUGINCFG before = *cfg;
        MMCDlg d(cfg.get());
        d.show();
        d.DataButton()->click();
        d.DsBox()->setChecked(true);
        ASSERT_FALSE(d.BootAck()->isChecked());
        QTest::mouseClick(d.OkButton(), Qt::LeftButton);
        EXPECT_EQ(cfg->dwInputCount, 11u);
        EXPECT_EQ(cfg->wDecoderFlags, 0x2015u);
        EXPECT_EQ(cfg->dwSettings[0] & ((1u << 17) | (1u << 18) | (1u << 19)), (1u << 17) | (1u << 18) | (1u << 19));
        _PLUGINCFG expected = before;
        expected.dwInputCount = 11;
        expected.wDecoderFlags = 0x2015;
        expected.dwSettings[0] = cfg->dwSettings[0];
        expected.iDlgResult = 1;
        expectSame(expected, *cfg);
        // Checking BOOT ACK clears bit 19.
        MMCDlg again(cfg.get());
        again.show();
        EXPECT_TRUE(again.DataButton()->isChecked());
        EXPECT_TRUE(again.DsBox()->isChecked());
        again.BootAck()->setChecked(true);
        QTest::mouseClick(again.OkButton(), Qt::LeftButton);
        EXPECT_EQ(cfg->dwSettings[0] & (1u << 19), 0u);
    }
}

TEST(MmcDialog, Hs400ForcesEightBitDdr)
{
    auto cfg = accepted();
    MMCDlg d(cfg.get());
    d.show();
    d.DataButton()->click();
    d.BusMode()->setCurrentIndex(3);
    d.BusMode()->activated(3);
    EXPECT_TRUE(d.Width(8)->isChecked());
    EXPECT_TRUE(d.Ddr()->isChecked());
    for (int w : {1, 4, 8})
        EXPECT_FALSE(d.Width(w)->isEnabled()) << w;
    EXPECT_FALSE(d.Sdr()->isEnabled());
    EXPECT_FALSE(d.Ddr()->isEnabled());
    // HS200: SDR, no 1-bit.
    d.Width(1)->setChecked(true);
    d.BusMode()->setCurrentIndex(2);
    d.BusMode()->activated(2);
    EXPECT_TRUE(d.Sdr()->isChecked());
    EXPECT_FALSE(d.Width(1)->isEnabled());
    QTest::mouseClick(d.OkButton(), Qt::LeftButton);
    EXPECT_EQ((cfg->dwSettings[0] >> 28) & 3, 2u);
}

TEST(MmcDialog, CancelWritesOnlyTheResultWord)
{
    auto cfg = accepted();
    const _PLUGINCFG before = *cfg;
    MMCDlg d(cfg.get());
    d.show();
    d.DataButton()->click();
    d.Channels()->SetValue(0, 9);
    QTest::mouseClick(d.CancelButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    expected.iDlgResult = 2;
    expectSame(expected, *cfg);
}
