// The SPI NAND settings dialog over a host block, driven with QTest: the Default button on a
// block no dialog wrote, the reading-mode list and the timing sliders by part, the channel
// range, what OK writes (the whole block compared) and Cancel.
#include "plugins/dec_spi_nand/SpiNandSettings.h"
#include "plugins/dec_spi_nand/cJxSPI_NANDDLG.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "testing/decodehost/FreshBlock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The caller owns the block and the dialogs get only its raw pointer, so each test declares the
// block before its dialog to have it destroyed last.
std::unique_ptr<_PLUGINCFG> block()
{
    auto cfg = FreshBlock();
    // Sets the channel limit: inputs 0 to 15 can be chosen.
    cfg->dwMaxCh = 16;
    return cfg;
}

} // namespace

TEST(SpiNandDialog, UnwrittenBlockTakesTheDefaultButtonFirst)
{
    auto cfg = block();
    // Copied before the dialog exists, so anything its constructor wrote into the block would show
    // in the comparison at the end.
    const _PLUGINCFG before = *cfg;
    cJxSPI_NANDDLG dialog(cfg.get());
    EXPECT_EQ(dialog.Vendors()->currentText(), "Micron");
    EXPECT_EQ(dialog.Parts()->currentItem()->text(), "MT29FXG01AAADD");
    EXPECT_EQ(dialog.Tclqv()->value(), 15);
    EXPECT_EQ(dialog.Tcsh()->value(), 100);
    EXPECT_EQ(dialog.TcshText()->text(), "100ns");
    EXPECT_EQ(dialog.TclqvText()->text(), "15ns");
    EXPECT_TRUE(dialog.ShowPhysical()->isChecked());
    EXPECT_FALSE(dialog.ReadingMode()->isEnabled());
    EXPECT_EQ(dialog.Colour(4)->currentIndex(), 5);
    EXPECT_EQ(dialog.ChannelSpin(5)->value(), 5);
    EXPECT_EQ(dialog.Vendors()->count(), 11);
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    // Cancel may change the result code and nothing else, although the dialog was showing defaults
    // that the block does not hold.
    _PLUGINCFG expected = before;
    expected.iDlgResult = 2;
    EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0);
}

TEST(SpiNandDialog, ReadingModeAndTimingsFollowThePart)
{
    auto cfg = block();
    cJxSPI_NANDDLG dialog(cfg.get());
    dialog.Vendors()->setCurrentIndex(1); // Winbond
    EXPECT_TRUE(dialog.ReadingMode()->isEnabled());
    EXPECT_EQ(dialog.Tclqv()->value(), 7);
    EXPECT_EQ(dialog.Tcsh()->value(), 50);
    // Set to 1 first, so that the return to 0 with the next vendor can be seen.
    dialog.ReadingMode()->setCurrentIndex(1);
    dialog.Vendors()->setCurrentIndex(2); // Macronix: one reading mode
    EXPECT_FALSE(dialog.ReadingMode()->isEnabled());
    EXPECT_EQ(dialog.ReadingMode()->currentIndex(), 0);
    // Values unlike the defaults seen so far, so finding them again after the next vendor change
    // proves that they were kept and not loaded.
    dialog.Tclqv()->setValue(33);
    dialog.Tcsh()->setValue(77);
    dialog.Vendors()->setCurrentIndex(4); // Xtxtech: no default timings
    EXPECT_EQ(dialog.Parts()->currentRow(), 0);
    EXPECT_EQ(dialog.Tclqv()->value(), 33);
    EXPECT_EQ(dialog.Tcsh()->value(), 77);
    EXPECT_EQ(dialog.TcshText()->text(), "77ns");
    // Clicks near the left edge, where the indicator is; a click in the middle of a wide button
    // can land beyond its text and do nothing.
    QTest::mouseClick(dialog.LatchRising(), Qt::LeftButton, {}, QPoint(8, dialog.LatchRising()->height() / 2));
    // Data latched at the rising edge needs no delay after the falling one, so the slider has no
    // effect then.
    EXPECT_FALSE(dialog.Tclqv()->isEnabled());
}

TEST(SpiNandDialog, ChannelsStopAtTheLastInput)
{
    auto cfg = block();
    cJxSPI_NANDDLG dialog(cfg.get());
    QSpinBox *spin = dialog.ChannelSpin(0);
    EXPECT_EQ(spin->maximum(), 15);
    spin->setValue(15);
    // A step up at the maximum must stay at 15 and not wrap to 0.
    spin->stepUp();
    EXPECT_EQ(spin->value(), 15);
    EXPECT_EQ(dialog.ChannelLabel(0)->text(), " CH 15");
}

TEST(SpiNandDialog, OkWritesExactlyItsSettings)
{
    auto cfg = block();
    SpiNand::WriteDefaults(cfg.get());
    cfg->wDecoderFlags = 1;
    // Vendor 1 is in the low bits and the reading mode in bit 15, which gives the two list indexes
    // expected below.
    cfg->dwSettings[0] = 0x01 | 1u << 15;
    cfg->dwSettings[7] = 0xCAFE; // not the dialog's
    const _PLUGINCFG before = *cfg;
    cJxSPI_NANDDLG dialog(cfg.get());
    EXPECT_EQ(dialog.Vendors()->currentIndex(), 1);
    EXPECT_EQ(dialog.ReadingMode()->currentIndex(), 1);
    EXPECT_EQ(dialog.Tcsh()->value(), 50); // the saved values over the part's
    dialog.show();
    dialog.Parts()->setCurrentRow(3); // W25N02KV
    // Six different values, 10 down to 5, so two swapped channels would be noticed.
    for (int s = 0; s < 6; ++s)
        dialog.ChannelSpin(s)->setValue(10 - s);
    for (int k = 0; k < 5; ++k)
        dialog.Colour(k)->setCurrentIndex(k + 8);
    // Choosing a part can load its own timings, so these are set after the part.
    dialog.Tcsh()->setValue(200);
    dialog.Tclqv()->setValue(9);
    dialog.ReferHold()->setChecked(true);
    dialog.ShowAllRepeats()->setChecked(true);
    dialog.ShowPhysical()->setChecked(false);
    dialog.LatchRising()->setChecked(true);
    dialog.From()->setCurrentIndex(2);
    dialog.To()->setCurrentIndex(4);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    for (int s = 0; s < 6; ++s)
        expected.iChannelMap[s] = 10 - s;
    // The part's row, 3, starts at bit 4. Bit 15 shows that the reading mode outlived the change
    // of part, and bit 16 is the HOLD# option.
    expected.dwSettings[0] = 0x01 | 3u << 4 | 1u << 15 | 1u << 16 | 1u << 18;
    // From is the low nibble (2) and To the high one (4), followed by tCSH at bit 16 and tCLQV at
    // bit 24.
    expected.dwSettings[1] = 0x42 | 200u << 16 | 9u << 24;
    // The colours 8 to 12 packed as nibbles, the first one lowest.
    expected.dwSettings[2] = 0xCBA98;
    expected.wDecoderFlags = 3;
    expected.iDlgResult = 1;
    // These two words are compared on their own first because memcmp would only tell that
    // something differs, not what.
    EXPECT_EQ(cfg->dwSettings[0], expected.dwSettings[0]);
    EXPECT_EQ(cfg->dwSettings[1], expected.dwSettings[1]);
    EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0);
}

TEST(SpiNandDialog, Picture)
{
    auto cfg = block();
    cJxSPI_NANDDLG dialog(cfg.get());
    dialog.show();
    // The picture is saved only when this variable names a file; otherwise the test just checks
    // that the dialog has a sensible width.
    const QString out = QString::fromLocal8Bit(qgetenv("JX_DIALOG_GRAB"));
    if (!out.isEmpty())
        EXPECT_TRUE(dialog.grab().save(out));
    EXPECT_GT(dialog.width(), 100);
}
