// The settings dialog in the test process, driven with QTest: OK writes exactly its settings,
// Cancel and closing write only the result word, and nothing is written before OK.
#include "plugins/dec_3wire/Jx3WireDlg.h"
#include "plugins/dec_3wire/ThreeWireSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/decodehost/FreshBlock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

TEST(ThreeWireDialog, DefaultsBlockIsShownAndNotWrittenBeforeOk)
{
    auto cfg = FreshBlock();
    ThreeWire::WriteDefaults(cfg.get());
    // Channel 9 and the EEPROM bit differ from the defaults, so the checks below would fail if the
    // dialog showed the block's own values.
    cfg->iChannelMap[0] = 9;
    cfg->dwSettings[0] = 0x400;
    cfg->iDlgResult = 0;
    const _PLUGINCFG before = *cfg;
    Jx3WireDlg dialog(cfg.get());
    // Never stored by the dialog: the defaults are shown, the block keeps its words.
    EXPECT_TRUE(dialog.Led()->isChecked());
    EXPECT_EQ(dialog.ChannelSpin(Jx3WireDlg::kCs)->value(), 0);
    EXPECT_EQ(dialog.ChannelSpin(Jx3WireDlg::kRd)->value(), 3);
    EXPECT_TRUE(dialog.RdUsed()->isChecked());
    EXPECT_TRUE(dialog.CsLow()->isChecked());
    EXPECT_TRUE(dialog.Rising()->isChecked());
    EXPECT_EQ(dialog.Colour(Jx3WireDlg::kOperation)->currentIndex(), 5);
    EXPECT_EQ(dialog.Colour(Jx3WireDlg::kStart)->currentIndex(), 6);
    EXPECT_EQ(std::memcmp(&before, cfg.get(), sizeof before), 0);
    // The Default button may change only the controls; the block must still match the snapshot
    // byte for byte.
    QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
    EXPECT_EQ(std::memcmp(&before, cfg.get(), sizeof before), 0);
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    // Cancel leaves 2 in the result word, and comparing whole blocks shows that no other byte
    // moved.
    expected.iDlgResult = 2;
    EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0);
}

TEST(ThreeWireDialog, EepromModeAndOk)
{
    auto cfg = FreshBlock();
    ThreeWire::WriteDefaults(cfg.get());
    Jx3WireDlg dialog(cfg.get());
    dialog.show();
    // Choosing EEPROM renames the signal rows, enables the part list and switches CS to active
    // high, all before OK is pressed.
    QTest::mouseClick(dialog.Eeprom(), Qt::LeftButton);
    EXPECT_EQ(dialog.RowLabel(Jx3WireDlg::kWr)->text(), "SK");
    EXPECT_EQ(dialog.RowLabel(Jx3WireDlg::kRd)->text(), "DO");
    EXPECT_EQ(dialog.RowLabel(Jx3WireDlg::kData)->text(), "DI");
    EXPECT_TRUE(dialog.Part()->isEnabled());
    EXPECT_TRUE(dialog.CsHigh()->isChecked());
    dialog.Part()->setCurrentIndex(1);
    dialog.Organisation()->setCurrentIndex(1);
    QTest::keyClick(dialog.RdUsed(), Qt::Key_Space); // unchecked
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    // Bit 10 is the EEPROM mode and the 1 at bit 18 the second part. In the next word the
    // organisation is added at bit 16 over the default colours.
    EXPECT_EQ(cfg->dwSettings[0], 0x400u | 1u << 18);
    EXPECT_EQ(cfg->dwSettings[1], 0x602345u | 1u << 16);
    // CS active high and rising edge. Bit 0 is clear because RD was unchecked, which also leaves
    // only the stored bit in the decoder flags and drops the input count from 4 to 3.
    EXPECT_EQ(cfg->dwSettings[2], 2u | 8u);
    EXPECT_EQ(cfg->wDecoderFlags, 1);
    EXPECT_EQ(cfg->dwInputCount, 3u);
    EXPECT_EQ(cfg->iDlgResult, 1);
}

TEST(ThreeWireDialog, StoredBlockWithoutModeShowsLed)
{
    auto cfg = FreshBlock();
    ThreeWire::WriteDefaults(cfg.get());
    // Marks the block as stored, so the dialog shows its own words and not the defaults.
    cfg->wDecoderFlags = 1;
    // The range runs from selection 2 to selection 2 with chip 3, and none of the mode bits 8 to
    // 10 is set.
    cfg->dwSettings[0] = 0x22 | 3u << 14;
    cfg->dwSettings[2] = 1 | 4 | 16;
    const _PLUGINCFG before = *cfg;
    Jx3WireDlg dialog(cfg.get());
    EXPECT_TRUE(dialog.Led()->isChecked());
    EXPECT_TRUE(dialog.Falling()->isChecked());
    EXPECT_EQ(dialog.From()->currentIndex(), 2);
    EXPECT_EQ(dialog.To()->currentIndex(), 2);
    EXPECT_EQ(std::memcmp(&before, cfg.get(), sizeof before), 0);
    dialog.show();
    // Closing the window counts as Cancel: the result is 2 and the settings word keeps its missing
    // mode, although LED was shown.
    dialog.close();
    EXPECT_EQ(cfg->iDlgResult, 2);
    EXPECT_EQ(cfg->dwSettings[0], before.dwSettings[0]);
}

TEST(ThreeWireDialog, BlockOfAnotherSizeIsRefused)
{
    // Has to exist before the dialog, whose constructor already raises the message box.
    ScriptedModalDialogs boxes;
    auto cfg = FreshBlock();
    cfg->dwSize = 1024;
    const _PLUGINCFG before = *cfg;
    Jx3WireDlg dialog(cfg.get());
    EXPECT_TRUE(dialog.Incompatible());
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, "Plugin Version Incompatible!");
    EXPECT_EQ(std::memcmp(&before, cfg.get(), sizeof before), 0);
}

TEST(ThreeWireCommandTables, SizesAndLaterRowsWin)
{
    // The LED table is 14 listed rows plus the 16 PWM steps. A row shared by several tables counts
    // once in each of them.
    EXPECT_EQ(ThreeWire::CommandTableSize(0), 30);
    EXPECT_EQ(ThreeWire::CommandTableSize(1), 31);
    EXPECT_EQ(ThreeWire::CommandTableSize(2), 35);
    EXPECT_EQ(ThreeWire::CommandTableSize(3), 27);
    EXPECT_EQ(ThreeWire::CommandTableSize(4), 25);
    auto cfg = FreshBlock();
    cfg->dwSettings[0] = 0x200 | 1u << 14; // HT1621x: table B
    // In table B the "(CLR TIMER)" row covers 0x018 to 0x01F and the later "(CLR WDT)" row covers
    // 0x01C to 0x01F. Both match these four commands, so the result depends on the order of the
    // rows.
    for (uint32_t c = 0x1C; c <= 0x1F; ++c)
        EXPECT_EQ(ThreeWire::CommandName(cfg.get(), c), "(CLR WDT)") << c;
    cfg->dwSettings[0] = 0x200 | 6u << 14; // HT16220x: table D
    EXPECT_EQ(ThreeWire::CommandName(cfg.get(), 0x01E), "(CLR WDT)");
    EXPECT_EQ(ThreeWire::CommandName(cfg.get(), 0x1C6), "(NORMAL)");
    // "(TONE ON)" is listed for table B alone, so with table D the name is empty.
    EXPECT_EQ(ThreeWire::CommandName(cfg.get(), 0x012), "");
}
