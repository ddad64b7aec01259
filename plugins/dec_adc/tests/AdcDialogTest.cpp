// The A/D converter settings dialog in the test process, driven with QTest: a fresh block opens
// with the defaults, the clock box takes the chip select with it, OK writes exactly the dialog's
// words (whole-block compare), Default then Cancel and Cancel write only the result word, the
// bound fields are limited when left; and the decoder's pause taken on the scripted clock.
#include "plugins/dec_adc/JxADCDlg.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/export/PluginPause.h"
#include "testing/ScriptedClock.h"
#include "testing/decodehost/FreshBlock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

namespace {

void expectSame(const _PLUGINCFG &expected, const _PLUGINCFG &got)
{
    EXPECT_EQ(std::memcmp(&expected, &got, sizeof expected), 0)
        << std::hex << "word0 " << got.dwSettings[0] << " word1 " << got.dwSettings[1] << " word2 "
        << got.dwSettings[2] << " word3 " << got.dwSettings[3] << " word4 " << got.dwSettings[4] << " flags "
        << got.wDecoderFlags << " display " << got.dwFlags << std::dec << " inputs " << got.dwInputCount
        << " result " << got.iDlgResult << " map " << got.iChannelMap[0] << "," << got.iChannelMap[1] << ","
        << got.iChannelMap[2];
}

} // namespace

TEST(AdcDialog, AFreshBlockOpensWithTheDefaultsAndCancelWritesOnlyTheResult)
{
    auto cfg = FreshBlock();
    cfg->dwSettings[0] = 20;
    cfg->dwSettings[1] = 0;
    cfg->iChannelMap[0] = 7;
    const _PLUGINCFG before = *cfg;
    CJxADCDlg dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "A/D Converter Settings");
    EXPECT_EQ(dialog.Width()->count(), 29);
    EXPECT_EQ(dialog.Width()->currentText(), "8 Bit");
    EXPECT_TRUE(dialog.Clock()->isChecked());
    EXPECT_TRUE(dialog.Select()->isChecked());
    EXPECT_EQ(dialog.Channels()->Value(1), 0); // clock
    EXPECT_EQ(dialog.Channels()->Value(2), 1); // chip select
    EXPECT_EQ(dialog.Channels()->Value(0), 2); // first data channel
    EXPECT_TRUE(dialog.Falling()->isChecked());
    EXPECT_TRUE(dialog.ActiveLow()->isChecked());
    EXPECT_TRUE(dialog.UnsignedMode()->isChecked());
    EXPECT_TRUE(dialog.Ramp()->isChecked());
    EXPECT_FALSE(dialog.Ramp()->isEnabled()); // the curve view is off
    EXPECT_EQ(dialog.Colours()->Index(0), 5);
    EXPECT_EQ(dialog.Colours()->Index(1), 12);
    EXPECT_FALSE(dialog.Top()->isEnabled());
    EXPECT_EQ(dialog.Top()->text(), "255");
    EXPECT_EQ(dialog.Bottom()->text(), "0");

    // Unchecking the clock unchecks the chip select: OK never stores mode 2.
    QTest::mouseClick(dialog.Clock(), Qt::LeftButton);
    EXPECT_FALSE(dialog.Select()->isChecked());
    EXPECT_FALSE(dialog.Select()->isEnabled());
    EXPECT_FALSE(dialog.Rising()->isEnabled());
    QTest::mouseClick(dialog.Clock(), Qt::LeftButton);
    EXPECT_TRUE(dialog.Select()->isEnabled());
    EXPECT_FALSE(dialog.Select()->isChecked());
    // The bound-entry box takes the fields with it and the data-bounds box off.
    QTest::mouseClick(dialog.DataBounds(), Qt::LeftButton);
    QTest::mouseClick(dialog.EnteredBounds(), Qt::LeftButton);
    EXPECT_FALSE(dialog.DataBounds()->isChecked());
    EXPECT_TRUE(dialog.Top()->isEnabled());

    const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
    QDir().mkpath(out.path());
    dialog.grab().save(out.filePath("adc_settings.png"));
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    expected.iDlgResult = 2;
    expectSame(expected, *cfg);
}

TEST(AdcDialog, DefaultThenCancelWritesOnlyTheResult)
{
    auto cfg = FreshBlock();
    cfg->wDecoderFlags = 0x11;
    cfg->dwSettings[0] = 12;
    cfg->dwSettings[1] = 0x0F;
    cfg->dwSettings[2] = 0x9A12;
    cfg->iChannelMap[0] = 5;
    const _PLUGINCFG before = *cfg;
    CJxADCDlg dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(dialog.Width()->currentText(), "12 Bit");
    EXPECT_TRUE(dialog.Clock()->isChecked());
    EXPECT_TRUE(dialog.Select()->isChecked());
    EXPECT_TRUE(dialog.Msb()->isChecked());
    EXPECT_TRUE(dialog.Curve()->isChecked());
    EXPECT_TRUE(dialog.Rising()->isChecked());
    EXPECT_TRUE(dialog.SignedMode()->isChecked());
    EXPECT_TRUE(dialog.Ramp()->isChecked());
    EXPECT_EQ(dialog.Range()->FromIndex(), 2u);
    EXPECT_EQ(dialog.Range()->ToIndex(), 1u);
    QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.Width()->currentText(), "8 Bit");
    EXPECT_TRUE(dialog.Falling()->isChecked());
    EXPECT_TRUE(dialog.Step()->isChecked());
    EXPECT_FALSE(dialog.Msb()->isChecked());
    expectSame(before, *cfg); // Default touches only the controls
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    expected.iDlgResult = 2;
    expectSame(expected, *cfg);
}

TEST(AdcDialog, OkWritesExactlyItsWords)
{
    struct Row {
        const char *name;
        bool clock, select;
        int width, first, clockChannel, selectChannel;
        std::vector<int> map;
        uint32_t inputs;
    };
    const Row rows[] = {
        {"width 12 with clock and chip select", true, true, 12, 4, 0, 1,
         {0, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 14},
        {"clock only", true, false, 4, 3, 9, 1, {9, 3, 4, 5, 6}, 5},
        {"no clock", false, false, 6, 2, 0, 1, {2, 3, 4, 5, 6, 7}, 6},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto cfg = FreshBlock();
        cfg->dwMaxCh = 32;
        cfg->wDecoderFlags = 0x81;
        cfg->dwSettings[5] = 0xABCD; // not the dialog's
        cfg->iChannelMap[40] = 77;
        cfg->dwFlags = 0x8000;
        const _PLUGINCFG before = *cfg;
        CJxADCDlg dialog(cfg.get());
        dialog.show();
        dialog.Width()->setCurrentIndex(row.width - 4);
        if (dialog.Clock()->isChecked() != row.clock)
            QTest::mouseClick(dialog.Clock(), Qt::LeftButton);
        if (dialog.Select()->isChecked() != row.select)
            QTest::mouseClick(dialog.Select(), Qt::LeftButton);
        dialog.Channels()->Spin(0)->setValue(row.first);
        dialog.Channels()->Spin(1)->setValue(row.clockChannel);
        dialog.Channels()->Spin(2)->setValue(row.selectChannel);
        dialog.Colours()->SetIndex(0, 3);
        dialog.Colours()->SetIndex(1, 9);
        dialog.Range()->From()->setCurrentIndex(2);
        dialog.Range()->To()->setCurrentIndex(4);
        QTest::mouseClick(dialog.EnteredBounds(), Qt::LeftButton);
        dialog.Top()->setText("300"); // held to 2^n - 1 on OK
        dialog.Bottom()->setText("-5"); // unsigned: held to 0
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        _PLUGINCFG expected = before;
        expected.dwSettings[0] = uint32_t(row.width);
        expected.dwSettings[1] = (row.clock ? 1u : 0u) | (row.select ? 2u : 0u) | 3u << 4 | 9u << 8;
        // Falling is checked while the clock is off (and after Default); active low likewise.
        expected.dwSettings[2] = 2u | 4u << 4 | 0x1000u | 0x2000u | 0x4000u | 0x8000u;
        expected.dwSettings[3] = uint32_t(std::min(300, (1 << row.width) - 1));
        expected.dwSettings[4] = 0;
        for (size_t k = 0; k < row.map.size(); ++k)
            expected.iChannelMap[k] = row.map[k];
        expected.dwInputCount = row.inputs;
        expected.dwFlags = 0; // the curve view is off
        expected.wDecoderFlags = 0x91;
        expected.iDlgResult = 1;
        expectSame(expected, *cfg);
    }
}

TEST(AdcDialog, BoundFieldsAreLimitedWhenLeft)
{
    auto cfg = FreshBlock();
    CJxADCDlg dialog(cfg.get());
    dialog.show();
    QTest::mouseClick(dialog.EnteredBounds(), Qt::LeftButton);
    dialog.Top()->setText("300");
    emit dialog.Top()->editingFinished();
    EXPECT_EQ(dialog.Top()->text(), "255");
    dialog.SignedMode()->setChecked(true);
    dialog.Bottom()->setText("-999");
    emit dialog.Bottom()->editingFinished();
    EXPECT_EQ(dialog.Bottom()->text(), "-256");
}

// The decoder's wait after a decode goes through the program clock: a scripted clock sees the
// 100 ms asked of it, and the waiting thread returns only when the time has moved on.
TEST(AdcPause, TheWaitIsTakenOnTheProgramClock)
{
    ScriptedClock clock;
    std::atomic<bool> done{false};
    std::thread waiter([&] {
        PluginPauseMs(100);
        done = true;
    });
    ASSERT_TRUE(clock.waitForSleepers(1));
    clock.advance(99);
    EXPECT_FALSE(done.load());
    clock.advance(1);
    waiter.join();
    EXPECT_TRUE(done.load());
    EXPECT_EQ(clock.elapsedMs(), 100);
}
