// The LPC settings dialog in the test process, driven with QTest: a block never set up opens with
// the Default choices, OK writes exactly the settings, Cancel only the result word.
#include "plugins/dec_lpc/LpcDlg.h"
#include "plugins/dec_lpc/LpcSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"

#include "testing/decodehost/FreshBlock.h"
#include "testing/SectionPictureCheck.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>

// Opens the dialog on a settings block, works its controls as a user would and then compares the
// block with a copy prepared by hand. The block is the only link between dialog and plug-in: the
// constructor reads it, and OK or Cancel writes to it. Most tests build the dialog directly, while
// one goes through the exported ConfigDialog and needs a timer to act while that call is running.
// The block must be filled before the dialog is built, since the controls take their values from
// it then.
extern "C" void ConfigDialog(_PLUGINCFG *cfg);
extern "C" int32_t DefaultSettings(_PLUGINCFG *cfg);

namespace {

// The single fields come first so that a failure names the one that differs. The byte comparison
// then catches a change anywhere else in the block.
void expectSameBlock(const _PLUGINCFG &actual, const _PLUGINCFG &expected)
{
    EXPECT_EQ(actual.wDecoderFlags, expected.wDecoderFlags);
    EXPECT_EQ(actual.dwSettings[0], expected.dwSettings[0]);
    EXPECT_EQ(actual.dwSettings[1], expected.dwSettings[1]);
    EXPECT_EQ(actual.dwSettings[2], expected.dwSettings[2]);
    EXPECT_EQ(actual.iDlgResult, expected.iDlgResult);
    EXPECT_EQ(std::memcmp(&actual, &expected, sizeof actual), 0);
}

// Saves a picture of the dialog to JX_GRAB_DIR, or to the temporary folder when that is not set. A
// picture that can't be saved fails the test.
void grab(QWidget &dialog, const char *name)
{
    const QString dir = qEnvironmentVariable("JX_GRAB_DIR", QDir::tempPath());
    EXPECT_TRUE(dialog.grab().save(QDir(dir).filePath(name)));
}

} // namespace

TEST(LpcDialog, AFreshBlockOpensWithTheDefaultsAndOkStoresThem)
{
    auto cfg = FreshBlock();
    cfg->dwSettings[2] = 0xABC00000u; // colour nibbles 13..15 the dialog keeps
    _PLUGINCFG expected = *cfg;
    cJxDlgLPC dialog(cfg.get());
    // Building the dialog must not write to the block, even though the controls already show the
    // defaults.
    expectSameBlock(*cfg, expected);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(dialog.ChannelSpin(i)->value(), i);
    EXPECT_TRUE(dialog.LadBus()->isChecked());
    // isVisibleTo tells whether the control would show once the dialog is open, so it works before
    // show().
    EXPECT_FALSE(dialog.LadBus()->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.DataEdge()->currentText(), "Falling");
    // The list holds kinds 0 to 11; IDLE, kind 12, can't be switched off here.
    ASSERT_EQ(dialog.FieldList()->count(), 12);
    EXPECT_EQ(dialog.FieldList()->item(11)->text(), "MSIZE");
    EXPECT_EQ(dialog.From()->currentIndex(), 0);
    EXPECT_EQ(dialog.To()->currentIndex(), 0);
    dialog.show();
    grab(dialog, "lpc_dialog.png");
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);

    expected.dwInputCount = 6;
    expected.wDecoderFlags = Lpc::kStored | Lpc::kFalling;
    for (int i = 0; i < 6; ++i)
        expected.iChannelMap[i] = i;
    // Zero means that no field is hidden and that both ends of the range are at their first
    // choice.
    expected.dwSettings[0] = 0;
    expected.dwSettings[1] = 0x76543210u;
    // Each nibble is a colour index, lowest slot first. Slots 8 to 12 become 8, 9, 15, 0 and 0,
    // and the top three nibbles C, B and A stay as they were.
    expected.dwSettings[2] = 0xABC00F98u;
    expected.iDlgResult = 1;
    expectSameBlock(*cfg, expected);
}

TEST(LpcDialog, DefaultSettingsGiveRisingAndTheDefaultButtonFalling)
{
    auto cfg = FreshBlock();
    ASSERT_EQ(DefaultSettings(cfg.get()), 1);
    // Bits 0 and 3. Bit 4 is clear, which the dialog shows as Rising.
    EXPECT_EQ(cfg->wDecoderFlags, 9);
    cJxDlgLPC dialog(cfg.get());
    EXPECT_EQ(dialog.DataEdge()->currentText(), "Rising");
    // The stored colours: nibbles 0..13 are 0..13.
    EXPECT_EQ(dialog.Colours()->Index(10), 10);
    dialog.show();
    QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.DataEdge()->currentText(), "Falling");
    // The Default button has its own colour table: slot 10 goes from 10 to 15.
    EXPECT_EQ(dialog.Colours()->Index(10), 15);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    // OK clears bits 1 to 4 (bit 3 of the defaults goes) and sets bit 4 for Falling.
    EXPECT_EQ(cfg->wDecoderFlags, Lpc::kStored | Lpc::kFalling);
    // Slot 10 is the third nibble of this word, bits 8 to 11.
    EXPECT_EQ((cfg->dwSettings[2] >> 8) & 0xF, 15u);
}

TEST(LpcDialog, EveryControlGoesToItsBits)
{
    auto cfg = FreshBlock();
    DefaultSettings(cfg.get());
    // Set before the dialog is built, so that the spin box can take channel 9; a QSpinBox cuts
    // values beyond its maximum.
    cfg->dwMaxCh = 16;
    cJxDlgLPC dialog(cfg.get());
    dialog.show();
    dialog.ChannelSpin(1)->setValue(9);
    EXPECT_EQ(dialog.ChannelLabel(1)->text().trimmed(), "CH 9");
    dialog.DataEdge()->setCurrentIndex(1);
    dialog.FieldList()->item(3)->setCheckState(Qt::Unchecked);
    dialog.FieldList()->item(11)->setCheckState(Qt::Unchecked);
    dialog.From()->setCurrentIndex(2);
    dialog.To()->setCurrentIndex(3);
    dialog.Colours()->SetIndex(6, 12);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(cfg->iChannelMap[1], 9);
    EXPECT_EQ(cfg->wDecoderFlags, Lpc::kStored | Lpc::kFalling);
    // The From index 2 goes to the low nibble and the To index 3 to the one above it.
    EXPECT_EQ(cfg->dwSettings[0] & 0xFF, 0x32u);
    // A set bit hides a field, so the two unticked rows 3 and 11 give 0x0808 in the upper half.
    EXPECT_EQ(cfg->dwSettings[0] >> 16, (1u << 3) | (1u << 11));
    // Slot 6 lies at bit 6 * 4 = 24.
    EXPECT_EQ((cfg->dwSettings[1] >> 24) & 0xF, 12u);
    EXPECT_EQ(cfg->iDlgResult, 1);

    // Opened again, the dialog shows what was stored.
    cJxDlgLPC again(cfg.get());
    EXPECT_EQ(again.ChannelSpin(1)->value(), 9);
    EXPECT_EQ(again.FieldList()->item(3)->checkState(), Qt::Unchecked);
    // A neighbour of the hidden field is still ticked, so the mask was read at the right bit.
    EXPECT_EQ(again.FieldList()->item(4)->checkState(), Qt::Checked);
    EXPECT_EQ(again.From()->currentIndex(), 2);
    EXPECT_EQ(again.To()->currentIndex(), 3);
    EXPECT_EQ(again.DataEdge()->currentIndex(), 1);
}

TEST(LpcDialog, CancelWritesOnlyTheResultWord)
{
    auto cfg = FreshBlock();
    DefaultSettings(cfg.get());
    _PLUGINCFG expected = *cfg;
    cJxDlgLPC dialog(cfg.get());
    dialog.show();
    dialog.DataEdge()->setCurrentIndex(1);
    dialog.ChannelSpin(0)->setValue(3);
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    // Cancel is reported as 2 and OK as 1. The changed edge and channel must leave no trace in the
    // block.
    expected.iDlgResult = 2;
    expectSameBlock(*cfg, expected);
}

TEST(LpcDialog, ConfigDialogExportRunsTheDialogModally)
{
    auto cfg = FreshBlock();
    DefaultSettings(cfg.get());
    QTimer driver;
    // ConfigDialog does not return until the dialog closes, so the clicks must come from a timer
    // that fires in the dialog's own event loop.
    QObject::connect(&driver, &QTimer::timeout, [&] {
        // Null until the dialog is the active modal window; the timer then simply tries again.
        auto *dialog = qobject_cast<cJxDlgLPC *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped before the click, so the function does not run a second time while the dialog
        // closes.
        driver.stop();
        dialog->DataEdge()->setCurrentIndex(1);
        QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    });
    driver.start(0);
    ConfigDialog(cfg.get());
    // A stopped timer proves that the dialog was found and worked.
    EXPECT_FALSE(driver.isActive());
    EXPECT_EQ(cfg->iDlgResult, 1);
    EXPECT_EQ(cfg->wDecoderFlags, Lpc::kStored | Lpc::kFalling);
}

TEST(LpcDialog, EachSectionShowsItsPictureUnderItsTitle)
{
    auto cfg = FreshBlock();
    cJxDlgLPC dialog(cfg.get());
    ExpectSectionPicturesAtTitles(dialog, {"Channel", "Color", "Range"});
}
