// The DDC/EDID settings dialog in the test process, driven with QTest under offscreen: a fresh
// block opens with the defaults and 8-bit addressing, OK writes exactly its words, Cancel only
// the result word.
#include "plugins/dec_edid/HDMI_EDID_DLG.h"

#include "plugins/dec_edid/EdidSettings.h"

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

// Checks what the settings dialog reads from a _PLUGINCFG and what it writes back. Each test
// copies the block before the dialog is built, drives the controls, and patches the copy with the
// words the closing button should write. The final memcmp covers the whole structure, so a stray
// write to a field the test does not list fails too.
TEST(EdidDialog, FreshBlockOpensWithEightBitAddressingAndOkWritesTheControls)
{
    auto cfg = FreshBlock();
    cfg->dwMaxCh = 16;
    const _PLUGINCFG before = *cfg;
    HDMI_EDID_DLG dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "DDC(EDID) Setting");
    EXPECT_TRUE(dialog.EightBit()->isChecked()) << "unlike the written defaults";
    EXPECT_FALSE(dialog.IgnoreGlitch()->isChecked());
    EXPECT_EQ(dialog.Range()->From()->itemText(1), "Cursor Trigger (T)");
    const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
    QDir().mkpath(out.path());
    dialog.grab().save(out.filePath("edid_settings_defaults.png"));
    dialog.Channels()->SetValue(0, 4);
    dialog.Channels()->SetValue(1, 5);
    dialog.IgnoreGlitch()->click();
    dialog.Statistics()->click();
    // Each picker gets a colour of its own, so two pickers swapped on the way to their nibbles
    // change the stored word.
    for (int p = 0; p < HDMI_EDID_DLG::kPickers; ++p)
        dialog.Colours()->SetIndex(p, 8 + p);
    dialog.Range()->From()->setCurrentIndex(2);
    dialog.Range()->To()->setCurrentIndex(3);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    expected.dwInputCount = 2;
    expected.iChannelMap[0] = 4;
    expected.iChannelMap[1] = 5;
    expected.wDecoderFlags = 1;
    // Pickers Start, Stop, Address, Data, Read/Write, ACK, NACK = 8..14 into nibbles Start,
    // Stop, ACK, NACK, Address, Data, Read/Write.
    expected.dwSettings[1] = 0x8u | 0x9u << 4 | 0xDu << 8 | 0xEu << 12 | 0xAu << 16 | 0xBu << 20 | 0xCu << 24;
    // Nothing clicked the eight-bit choice: its flag is expected because the dialog opened with it
    // checked. The range ends fill the two low nibbles, 2 | 3 << 4 = 32h.
    expected.dwSettings[0] = 2 | 3 << 4 | Ddc::kIgnoreGlitch | Ddc::kEightBit | Ddc::kStatistics;
    expected.iDlgResult = 1;
    EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0);
    // memcmp only tells that something differs; this prints the colour word, CBAED98h when right.
    EXPECT_EQ(cfg->dwSettings[1], expected.dwSettings[1]);
}

TEST(EdidDialog, StoredSettingsOpenAndCancelChangesOnlyTheResultWord)
{
    auto cfg = FreshBlock();
    Ddc::WriteDefaults(cfg.get());
    cfg->iChannelMap[0] = 3;
    const _PLUGINCFG before = *cfg;
    HDMI_EDID_DLG dialog(cfg.get());
    EXPECT_TRUE(dialog.SevenBit()->isChecked());
    EXPECT_EQ(dialog.Channels()->Value(0), 3);
    // Picker 2 belongs to bits 16 to 19; taking nibble 2 instead would show the ACK colour.
    EXPECT_EQ(dialog.Colours()->Index(2), 4) << "the Address picker shows the Address nibble";
    // Leaves a pending change, so the comparison below shows that Cancel drops it.
    dialog.Statistics()->click();
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    expected.iDlgResult = 2;
    EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0);
}
