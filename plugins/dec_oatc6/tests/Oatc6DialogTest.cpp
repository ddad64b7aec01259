// The settings dialog in the test process, driven with QTest: OK writes exactly its settings,
// Default and Cancel write only the result word.
#include "plugins/dec_oatc6/Oatc6Dlg.h"
#include "plugins/dec_oatc6/Oatc6Settings.h"

#include "testing/decodehost/FreshBlock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The block after OK must equal `expected` byte for byte.
void ExpectSameBlock(const _PLUGINCFG &actual, const _PLUGINCFG &expected)
{
    // The byte comparison also catches changes in fields not named below. The single checks after
    // it only tell which word differs.
    EXPECT_EQ(std::memcmp(&actual, &expected, sizeof actual), 0);
    EXPECT_EQ(actual.dwSettings[0], expected.dwSettings[0]);
    EXPECT_EQ(actual.dwSettings[1], expected.dwSettings[1]);
    EXPECT_EQ(actual.dwSettings[2], expected.dwSettings[2]);
    EXPECT_EQ(actual.wDecoderFlags, expected.wDecoderFlags);
}

TEST(Oatc6Dialog, AFreshBlockOpensWithTheDefaultsAndOkStoresThem)
{
    auto cfg = FreshBlock();
    // The copy is taken before the dialog exists, so anything its constructor wrote would show up
    // as a difference.
    _PLUGINCFG expected = *cfg;
    COATC6Dlg dialog(cfg.get());
    ExpectSameBlock(*cfg, expected); // nothing is written before OK
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(dialog.ChannelSpin(i)->value(), i);
    EXPECT_TRUE(dialog.CtrlDetail()->isChecked());
    EXPECT_TRUE(dialog.ShowPacket()->isChecked());
    EXPECT_FALSE(dialog.DataFilter()->isChecked());
    // The count can be edited only while the data filter is ticked.
    EXPECT_FALSE(dialog.FilterCount()->isEnabled());
    EXPECT_EQ(dialog.FilterCount()->value(), 20);
    dialog.show();
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    for (int i = 0; i < 4; ++i)
        expected.iChannelMap[i] = i;
    // This is the one bit of the control detail box, which is ticked by default.
    expected.dwSettings[0] = 0x10000;
    // 0x4000 is the ticked packet box and 0x14 is the filter count of 20, kept even though the
    // filter is off.
    expected.dwSettings[1] = 0x4014;
    expected.dwSettings[2] = 0;
    expected.wDecoderFlags = 1;
    // OK leaves 1 in the result word and Cancel leaves 2.
    expected.iDlgResult = 1;
    ExpectSameBlock(*cfg, expected);

    const QString png = QDir::temp().filePath("oatc6_dialog.png");
    EXPECT_TRUE(dialog.grab().save(png));
}

TEST(Oatc6Dialog, EveryControlGoesToItsBits)
{
    auto cfg = FreshBlock();
    COATC6Dlg dialog(cfg.get());
    dialog.show();
    // clicks as the keyboard or a mouse gives them (rapid QTest clicks may pair into double clicks)
    dialog.From()->setCurrentIndex(2);
    // The controls are moved off their defaults, so a control wired to the wrong bits, or to none,
    // changes the expected words.
    dialog.To()->setCurrentIndex(6);
    dialog.WaveformDisplay()->setCurrentIndex(1);
    dialog.Timestamp()->click();
    dialog.ProtectedMode()->click();
    dialog.TimestampSize()->setCurrentIndex(1);
    dialog.PayloadSize()->setCurrentIndex(1);
    dialog.TxFcs()->click();
    dialog.FcsByteOrder()->click();
    dialog.CtrlDetail()->click();
    dialog.ExportPcap()->click();
    dialog.DataFilter()->click();
    EXPECT_TRUE(dialog.FilterCount()->isEnabled());
    // The value is set after the filter box has enabled the field.
    dialog.FilterCount()->setValue(1000);
    dialog.ReportData()->setCurrentIndex(2);
    dialog.ShowPacket()->click();
    for (int i = 0; i < 4; ++i)
        dialog.ChannelSpin(i)->setValue(7 - i);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    // 0x62 holds From = 2 in the low four bits and To = 6 in the next four. The control detail box
    // was clicked off, so the default 0x10000 is missing.
    EXPECT_EQ(cfg->dwSettings[0], 0x62u | 1u << 8 | 1u << 10 | 1u << 11 | 1u << 12 | 1u << 13 | 1u << 14 | 1u << 15);
    // The count takes the low 11 bits, the report list bits 11 and 12, and the filter bit 13. The
    // packet box was clicked off, so 0x4000 is missing.
    EXPECT_EQ(cfg->dwSettings[1], 1000u | 2u << 11 | 1u << 13);
    EXPECT_EQ(cfg->dwSettings[2], 0x80000000u);
    // The reversed order 7, 6, 5, 4 shows up two channel fields that were swapped.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(cfg->iChannelMap[i], 7 - i);
}

TEST(Oatc6Dialog, TheCountStopsAtItsEnds)
{
    auto cfg = FreshBlock();
    Oatc6::WriteDefaults(cfg.get());
    cfg->wDecoderFlags = Oatc6::kStored;
    // Bit 13 turns the filter on. Without it the count field would be disabled and would take no
    // keys, and both checks would pass for the wrong reason.
    cfg->dwSettings[1] = 1500 | 1u << 13;
    COATC6Dlg dialog(cfg.get());
    dialog.show();
    QTest::keyClick(dialog.FilterCount(), Qt::Key_Up);
    EXPECT_EQ(dialog.FilterCount()->text(), "1500");
    dialog.FilterCount()->setValue(20);
    QTest::keyClick(dialog.FilterCount(), Qt::Key_Down);
    EXPECT_EQ(dialog.FilterCount()->text(), "20");
}

TEST(Oatc6Dialog, AStoredCountOutsideTheRangeOpensAndStoresTwenty)
{
    auto cfg = FreshBlock();
    Oatc6::WriteDefaults(cfg.get());
    cfg->wDecoderFlags = Oatc6::kStored;
    cfg->dwSettings[1] = 0x4000 | 5;
    COATC6Dlg dialog(cfg.get());
    // The stored 5 lies below the lower end of 20, so the field shows 20 before the user touches
    // it, and OK then writes that value back.
    EXPECT_EQ(dialog.FilterCount()->value(), 20);
    dialog.show();
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(cfg->dwSettings[1] & 0x7FF, 20u);
}

TEST(Oatc6Dialog, DefaultThenCancelChangesOnlyTheResultWord)
{
    auto cfg = FreshBlock();
    Oatc6::WriteDefaults(cfg.get());
    cfg->wDecoderFlags = Oatc6::kStored;
    for (int i = 0; i < 4; ++i)
        cfg->iChannelMap[i] = 9 + i;
    cfg->dwSettings[0] = 0x1F3F;
    cfg->iDlgResult = 0;
    _PLUGINCFG expected = *cfg;
    COATC6Dlg dialog(cfg.get());
    dialog.show();
    QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
    // Default has reset the controls by now, while the block keeps its old values until OK.
    EXPECT_EQ(dialog.ChannelSpin(0)->value(), 0);
    EXPECT_EQ(dialog.ChannelSpin(3)->value(), 3);
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    expected.iDlgResult = 2;
    ExpectSameBlock(*cfg, expected);
}

TEST(Oatc6Dialog, ChannelsStopBelowMaxChannels)
{
    auto cfg = FreshBlock();
    // The limit is set before the dialog is built from the block.
    cfg->dwMaxCh = 16;
    COATC6Dlg dialog(cfg.get());
    for (int i = 0; i < 4; ++i) {
        // From 14 the first key press reaches 15, the highest channel of 16, and the second must
        // change nothing.
        dialog.ChannelSpin(i)->setValue(14);
        QTest::keyClick(dialog.ChannelSpin(i), Qt::Key_Up);
        QTest::keyClick(dialog.ChannelSpin(i), Qt::Key_Up);
        EXPECT_EQ(dialog.ChannelSpin(i)->value(), 15);
    }
}

TEST(Oatc6Dialog, ListValuesTheDialogNeverStoresOpenUnselected)
{
    auto cfg = FreshBlock();
    Oatc6::WriteDefaults(cfg.get());
    cfg->wDecoderFlags = Oatc6::kStored;
    // The field is two bits wide and 3 has no list entry. The defaults leave these bits at 0, so
    // the OR gives exactly 3.
    cfg->dwSettings[0] |= 3u << 8;
    cfg->dwSettings[1] |= 3u << 11;
    COATC6Dlg dialog(cfg.get());
    EXPECT_EQ(dialog.WaveformDisplay()->currentIndex(), -1);
    EXPECT_EQ(dialog.ReportData()->currentIndex(), -1);
    dialog.show();
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    // With nothing selected the index is -1, whose low two bits would be 3 again. OK has to store
    // 0 instead.
    EXPECT_EQ(cfg->dwSettings[0] >> 8 & 3, 0u);
    EXPECT_EQ(cfg->dwSettings[1] >> 11 & 3, 0u);
}

} // namespace
