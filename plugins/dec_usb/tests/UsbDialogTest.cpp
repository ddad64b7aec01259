// The USB 1.1 settings dialog in the test process, driven with QTest: a block never set up opens
// with the defaults, OK writes exactly the settings (whole-block compares), Cancel and Default
// then Cancel only the result word, and stored channels outside the instrument.
#include "plugins/dec_usb/UsbDlg.h"
#include "plugins/dec_usb/UsbSettings.h"

#include "testing/decodehost/FreshBlock.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The first byte where two blocks differ, or -1.
int firstDifference(const _PLUGINCFG &a, const _PLUGINCFG &b)
{
    // Comparing raw bytes also covers fields the tests never name, so a stray write anywhere in
    // the block shows up as its offset.
    const auto *x = reinterpret_cast<const uint8_t *>(&a), *y = reinterpret_cast<const uint8_t *>(&b);
    for (size_t i = 0; i < sizeof a; ++i)
        if (x[i] != y[i])
            return int(i);
    return -1;
}

// A zeroed block after OK with the defaults shown.
_PLUGINCFG acceptedDefaults(const _PLUGINCFG &before)
{
    // Starting from a copy means a byte not assigned below has to come through OK unchanged.
    _PLUGINCFG after = before;
    after.iChannelMap[0] = 0;
    after.iChannelMap[1] = 1;
    after.dwSettings[0] = 0;
    // One colour index per four bits, lowest first: D, C, A, B, 6, 9, 3, 5 are colours 0 to 7.
    // Colours 8 to 12 go on in dwSettings[2] from bit 4 up (9, 1, 2, 7, 8), because its lowest
    // four bits hold the request switch.
    after.dwSettings[1] = 0x5396BACD;
    after.dwSettings[2] = 0x00872190;
    after.wDecoderFlags = 2 | 0x100 | 0x1000;
    after.iDlgResult = 1;
    return after;
}

} // namespace

extern "C" void ConfigDialog(_PLUGINCFG *cfg);

TEST(UsbDialogTest, ConfigDialogExportRunsTheDialogModally)
{
    auto cfg = FreshBlock();
    Usb::WriteDefaults(cfg.get());
    // ConfigDialog does not return until the dialog closes, so the clicks must come from a timer
    // started beforehand that fires inside the dialog's own event loop.
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<CUsbDlg *>(QApplication::activeModalWidget());
        // Ticks that arrive before the dialog is the active modal widget do nothing, and the timer
        // tries again.
        if (!dialog)
            return;
        driver.stop();
        dialog->Speed(1)->click();
        QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    });
    driver.start(0);
    ConfigDialog(cfg.get());
    // A stopped timer proves that the callback found the dialog and clicked it.
    EXPECT_FALSE(driver.isActive());
    EXPECT_EQ(cfg->iDlgResult, 1);
    // Button order is not the stored value: the second button stores 0, while the first, checked
    // by default, stores 2.
    EXPECT_EQ(cfg->wDecoderFlags & 0xF, 0);
}

TEST(UsbDialogTest, AZeroedBlockOpensWithTheDefaultsAndOkWritesThem)
{
    auto cfg = FreshBlock();
    const _PLUGINCFG before = *cfg;
    CUsbDlg dialog(cfg.get());
    // Opening writes nothing.
    EXPECT_EQ(firstDifference(*cfg, before), -1);
    EXPECT_EQ(dialog.Channels()->Value(0), 0);
    EXPECT_EQ(dialog.Channels()->Value(1), 1);
    EXPECT_TRUE(dialog.Speed(0)->isChecked());
    EXPECT_FALSE(dialog.Speed(1)->isChecked());
    EXPECT_FALSE(dialog.Requests()->isChecked());
    // The same indices that acceptedDefaults packs into dwSettings[1] and dwSettings[2].
    const int colours[13] = {13, 12, 10, 11, 6, 9, 3, 5, 9, 1, 2, 7, 8};
    for (int p = 0; p < 13; ++p)
        EXPECT_EQ(dialog.Colours()->Index(p), colours[p]) << p;
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE(dialog.Filter(i)->isChecked());

    dialog.show();
    const QString png = QDir::temp().filePath("usb11_dialog.png");
    EXPECT_TRUE(dialog.grab().save(png));
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(firstDifference(*cfg, acceptedDefaults(before)), -1);
}

TEST(UsbDialogTest, TheFilterBoxesSetTheirBitsAndTheFilterBit)
{
    auto cfg = FreshBlock();
    Usb::WriteDefaults(cfg.get());
    // Bits 0 to 9 are the ten filter boxes and bit 24 is the filter bit that goes with them.
    cfg->dwSettings[0] = 0x3FF | 1u << 24;
    {
        CUsbDlg dialog(cfg.get());
        for (int i = 0; i < 10; ++i) {
            EXPECT_TRUE(dialog.Filter(i)->isChecked()) << i;
            dialog.Filter(i)->click();
        }
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        // Clearing the last box has to drop bit 24 as well, otherwise 0x01000000 would remain.
        EXPECT_EQ(cfg->dwSettings[0], 0u);
    }
    CUsbDlg dialog(cfg.get());
    EXPECT_EQ(dialog.Filter(7)->text(), "NACK");
    dialog.Filter(7)->click();
    dialog.Requests()->click();
    dialog.Scale()->click();
    dialog.MarkPid()->setCurrentIndex(6);
    dialog.ShowData()->setCurrentIndex(1);
    dialog.Range()->To()->setCurrentIndex(3);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    // Box 7 gives bit 7 and brings bit 24 back, and the range's end index 3 lands at bit 20.
    EXPECT_EQ(cfg->dwSettings[0], 1u << 7 | 1u << 24 | 3u << 20);
    // Added to the default colours are the request switch in bit 0, ShowData's index 1 at bit 24
    // and MarkPid's index 6 at bit 28.
    EXPECT_EQ(cfg->dwSettings[2], 0x00872190u | 1u | 1u << 24 | 6u << 28);
    EXPECT_EQ(cfg->wDecoderFlags, 2 | 0x10 | 0x100 | 0x1000);
}

TEST(UsbDialogTest, CancelAndDefaultThenCancelWriteOnlyTheResultWord)
{
    auto cfg = FreshBlock();
    Usb::WriteDefaults(cfg.get());
    cfg->iChannelMap[0] = 4;
    cfg->iChannelMap[1] = 5;
    cfg->dwSettings[1] = 0x12345678;
    cfg->dwSettings[0] = 0x21 << 16 | 1u << 3 | 1u << 24;
    cfg->iDlgResult = 0;
    _PLUGINCFG expected = *cfg;
    expected.iDlgResult = 2;
    {
        CUsbDlg dialog(cfg.get());
        EXPECT_EQ(dialog.Channels()->Value(0), 4);
        QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    }
    EXPECT_EQ(firstDifference(*cfg, expected), -1);
    // Cleared so that the second Cancel has to write the 2 itself rather than inherit it from the
    // first.
    cfg->iDlgResult = 0;
    CUsbDlg dialog(cfg.get());
    QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
    // Default changes only what the controls show; the block still holds channel 4 until OK.
    EXPECT_EQ(dialog.Channels()->Value(0), 0);
    EXPECT_EQ(dialog.Colours()->Index(0), 13);
    EXPECT_FALSE(dialog.Filter(3)->isChecked());
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    EXPECT_EQ(firstDifference(*cfg, expected), -1);
}

TEST(UsbDialogTest, StoredChannelsOutsideTheInstrument)
{
    auto cfg = FreshBlock();
    Usb::WriteDefaults(cfg.get());
    cfg->iChannelMap[0] = 200;
    cfg->iChannelMap[1] = 3;
    // Never accepted: the defaults.
    {
        CUsbDlg dialog(cfg.get());
        // Without flag 0x100 both stored channels are ignored, even the 3 that lies within range.
        EXPECT_EQ(dialog.Channels()->Value(0), 0);
        EXPECT_EQ(dialog.Channels()->Value(1), 1);
    }
    // Accepted once: the highest channel there is.
    cfg->wDecoderFlags |= 0x100;
    CUsbDlg dialog(cfg.get());
    // With the flag set each channel is judged by itself: 200 is pulled down to 15 and 3 stays.
    EXPECT_EQ(dialog.Channels()->Value(0), 15);
    EXPECT_EQ(dialog.Channels()->Value(1), 3);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(cfg->iChannelMap[0], 15);
}

TEST(UsbDialogTest, OldColoursAreShownMigrated)
{
    auto cfg = FreshBlock();
    Usb::WriteDefaults(cfg.get());
    // Bits 12 to 15 are colour 3, so 0xBACD becomes 0xEACD and the stored index is 14 instead of
    // 11.
    cfg->dwSettings[1] = (cfg->dwSettings[1] & ~0xF000u) | 0xE000u;
    CUsbDlg dialog(cfg.get());
    EXPECT_EQ(dialog.Colours()->Index(3), 11);
    EXPECT_EQ(dialog.Colours()->Index(4), 6);
    // The migration is for display only, so opening the dialog leaves the old 14 in the block.
    EXPECT_EQ(cfg->dwSettings[1] & 0xF000u, 0xE000u);
}
