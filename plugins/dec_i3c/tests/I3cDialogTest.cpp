// The MIPI I3C settings dialog and the device dialog in the test process under offscreen Qt: the
// defaults on a block that never passed the dialog (written only on OK), OK's words compared over
// the whole block, the device list's limits, the address parsing, the channel labels, Cancel, a
// grab of each.
#include "plugins/dec_i3c/I3cDlg.h"
#include "plugins/dec_i3c/I3cSettings.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/decodehost/FreshBlock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Builds a layout 1 block with channels 2 and 3, mode 1 and I2C devices at 0x10 upward. The device
// count goes unclamped into the top byte of word 3, so a test can claim more devices than the
// dialog accepts.
std::unique_ptr<_PLUGINCFG> configured(int devices)
{
    auto cfg = FreshBlock();
    cfg->wDecoderFlags = 0x1001;
    cfg->dwSettings[0] = 0x80000000u | 0x20000000u;
    cfg->dwSettings[1] = 0x76543210;
    cfg->dwSettings[2] = 0xD8;
    cfg->iChannelMap[0] = 2;
    cfg->iChannelMap[1] = 3;
    // Word 3 packs the device count from bit 24 and the mode from bit 20. Two devices give
    // 0x02180000.
    cfg->dwSettings[3] = 0x00080000u | uint32_t(devices) << 24 | 1u << 20;
    // A device takes two words from word 4 on. The cap of 14 records ends the writes at word 31,
    // whatever count was asked for.
    for (int i = 0; i < devices && i < 14; ++i) {
        cfg->dwSettings[4 + 2 * i] = 1u << 16 | 1u << 17;
        // The static address sits from bit 16 of the second word: device 1 has 0x11, so word 7
        // becomes 0x00110000.
        cfg->dwSettings[5 + 2 * i] = uint32_t(0x10 + i) << 16;
    }
    return cfg;
}

} // namespace

TEST(I3cDialog, AnUnconfiguredBlockOpensWithTheDefaultsAndIsWrittenOnlyOnOk)
{
    auto cfg = FreshBlock();
    // Values unlike the defaults, so channels 0 and 1 and the default colours below can appear
    // only if the dialog passes over what an unconfigured block holds.
    cfg->iChannelMap[0] = 7;
    cfg->iChannelMap[1] = 9;
    cfg->dwSettings[2] = 0x55;
    const auto before = std::make_unique<_PLUGINCFG>(*cfg);
    {
        // The inner scope destroys the dialog before the last comparison, so a write made while it
        // closes down would be caught too.
        cJxI3CDlg dialog(cfg.get());
        EXPECT_EQ(dialog.Channels()->Value(0), 0);
        EXPECT_EQ(dialog.Channels()->Value(1), 1);
        for (int k = 0; k < 9; ++k)
            EXPECT_EQ(dialog.Colours()->Index(k), k) << k;
        // Colours are stored as nibbles. Word 1, 0x76543210, holds colours 0 to 7; word 2, 0xD8,
        // holds 8 in its low nibble for colour 8 and 13 in its high nibble for colour 9.
        EXPECT_EQ(dialog.Colours()->Index(9), 13);
        EXPECT_TRUE(dialog.Ternary()->isChecked());
        EXPECT_TRUE(dialog.CccDetail()->isChecked());
        EXPECT_FALSE(dialog.MipiDebug()->isChecked());
        EXPECT_EQ(dialog.Mode()->currentIndex(), 0);
        EXPECT_FALSE(dialog.Custom()->isChecked());
        EXPECT_FALSE(dialog.Add()->isEnabled());
        EXPECT_TRUE(dialog.Pec()->isHidden());
        EXPECT_TRUE(dialog.Mctp()->isHidden());
        EXPECT_TRUE(dialog.Thermal()->isHidden());
        EXPECT_TRUE(dialog.Pdt()->isHidden());
        EXPECT_TRUE(dialog.MctpAddress()->isHidden());
        // Opening and Default leave the host's block as it was.
        EXPECT_EQ(std::memcmp(cfg.get(), before.get(), sizeof(_PLUGINCFG)), 0);
        QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
        EXPECT_EQ(std::memcmp(cfg.get(), before.get(), sizeof(_PLUGINCFG)), 0);
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    }
    // OK: the whole block against the expected one.
    auto expected = std::make_unique<_PLUGINCFG>(*before);
    expected->iChannelMap[0] = 0;
    expected->iChannelMap[1] = 1;
    // OK rewrites the whole settings array: the 0x55 planted in word 2 must give way to 0xD8 and
    // the unused device words must be zero.
    std::memset(expected->dwSettings, 0, sizeof expected->dwSettings);
    expected->dwSettings[0] = 0x80000000u | 0x40000000u | 0x20000000u;
    expected->dwSettings[1] = 0x76543210;
    expected->dwSettings[2] = 0xD8;
    expected->wDecoderFlags = 0x1001;
    expected->iDlgResult = 1;
    EXPECT_EQ(std::memcmp(cfg.get(), expected.get(), sizeof(_PLUGINCFG)), 0);
    // The memcmp result tells only that the blocks differ; this repeats the flags so that a
    // failure prints their value.
    EXPECT_EQ(cfg->wDecoderFlags, 0x1001);
}

TEST(I3cDialog, OkWritesTheOptionBitsAndTheDevices)
{
    auto cfg = configured(2);
    // The flags start as 0x17DB. OK must keep the low option bits and drop 0x0700, which leaves
    // 0x10DB.
    cfg->wDecoderFlags |= 0x0002 | 0x0008 | 0x0010 | 0x0040 | 0x0080 | 0x0700; // host bits 8-10 too
    cJxI3CDlg dialog(cfg.get());
    EXPECT_EQ(dialog.Mode()->currentIndex(), 1);
    EXPECT_TRUE(dialog.Spd()->isChecked());
    EXPECT_TRUE(dialog.Mctp()->isChecked()) << "hidden boxes are kept as loaded";
    EXPECT_EQ(dialog.Devices()->topLevelItemCount(), 2);
    // The first column counts from 1 while the tree's rows count from 0, so row 1 reads 2.
    EXPECT_EQ(dialog.Devices()->topLevelItem(1)->text(0).toStdString(), "2");
    EXPECT_EQ(dialog.Devices()->topLevelItem(1)->text(1).toStdString(), "I2C");
    EXPECT_EQ(dialog.Devices()->topLevelItem(1)->text(2).toStdString(), "0x11");
    dialog.MipiDebug()->setChecked(true);
    dialog.Mode()->setCurrentIndex(4);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(cfg->wDecoderFlags, 0x1001 | 0x0002 | 0x0008 | 0x0010 | 0x0040 | 0x0080);
    // The debug box adds 0x10000000. Bit 0x40000000 was clear in the loaded block and has to stay
    // clear rather than return to its default.
    EXPECT_EQ(cfg->dwSettings[0], 0x80000000u | 0x20000000u | 0x10000000u);
    // Mode 4 replaces mode 1 in its nibble and the count stays 2: 0x02480000.
    EXPECT_EQ(cfg->dwSettings[3], 0x00080000u | 2u << 24 | 4u << 20);
    EXPECT_EQ(cfg->dwSettings[4], 0x00030000u);
    EXPECT_EQ(cfg->dwSettings[7], 0x00110000u);
    EXPECT_EQ(cfg->iChannelMap[0], 2);
    EXPECT_EQ(cfg->iChannelMap[1], 3);
    EXPECT_EQ(cfg->iDlgResult, 1);
}

TEST(I3cDialog, EightDevicesDisableAddAndDeletingOneEnablesIt)
{
    auto cfg = configured(8);
    cJxI3CDlg dialog(cfg.get());
    EXPECT_EQ(dialog.Devices()->topLevelItemCount(), 8);
    EXPECT_FALSE(dialog.Add()->isEnabled());
    // Nothing is selected yet, and Delete needs a selection. Add is off for another reason, the
    // limit of eight devices.
    EXPECT_FALSE(dialog.Delete()->isEnabled());
    dialog.Devices()->topLevelItem(3)->setSelected(true);
    EXPECT_TRUE(dialog.Delete()->isEnabled());
    EXPECT_TRUE(dialog.Edit()->isEnabled());
    QTest::mouseClick(dialog.Delete(), Qt::LeftButton);
    EXPECT_EQ(dialog.Devices()->topLevelItemCount(), 7);
    EXPECT_TRUE(dialog.Add()->isEnabled());
    // The rows after the deleted one move up and are renumbered. The former fifth device, 0x14,
    // now stands in row 3 and is shown as number 4.
    EXPECT_EQ(dialog.Devices()->topLevelItem(3)->text(0).toStdString(), "4");
    EXPECT_EQ(dialog.Devices()->topLevelItem(3)->text(2).toStdString(), "0x14");
}

TEST(I3cDialog, TwelveDevicesLoadEight)
{
    auto cfg = configured(12);
    cJxI3CDlg dialog(cfg.get());
    EXPECT_EQ(dialog.Devices()->topLevelItemCount(), 8);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    // The loaded count of 12 is not carried through: OK writes the number of devices in the list.
    EXPECT_EQ(cfg->dwSettings[3] >> 24, 8u);
    // Word 20 began the ninth record and held 0x00030000. OK must clear it, or a dropped device
    // would stay behind in the block.
    EXPECT_EQ(cfg->dwSettings[4 + 2 * 8], 0u);
}

TEST(I3cDialog, AddThroughTheDeviceDialogParsesHexAndMasksToSevenBits)
{
    struct Row {
        const char *text;
        int stored;
    };
    // FF loses its top bit to become 0x7F, text that is not hex gives 0, and a 0x prefix is
    // accepted but not required.
    for (const Row &r : {Row{"FF", 0x7F}, Row{"zz", 0}, Row{"50", 0x50}, Row{"0x2a", 0x2A}}) {
        ScriptedModalDialogs modal;
        auto cfg = configured(0);
        cJxI3CDlg dialog(cfg.get());
        ASSERT_TRUE(dialog.Add()->isEnabled());
        // The action must be set before Add is clicked, because the click does not return until
        // the modal dialog has closed.
        modal.actOnNextDialog([&](QDialog &d) {
            // The cast to a reference throws if some other dialog opened, so the steps below
            // cannot run on the wrong one.
            auto &device = dynamic_cast<JxI3CDeviceDlg &>(d);
            EXPECT_EQ(device.Type()->currentIndex(), 0);
            EXPECT_TRUE(device.StaticAddress()->isEnabled());
            EXPECT_FALSE(device.DynamicAddress()->isEnabled());
            device.StaticAddress()->setText(r.text);
            device.DynamicAddress()->setText("12"); // not taken for an I2C device
            QTest::mouseClick(device.OkButton(), Qt::LeftButton);
        });
        QTest::mouseClick(dialog.Add(), Qt::LeftButton);
        // Stops the test if no record was added, since the next lines index the first one.
        ASSERT_EQ(dialog.DeviceRecords().size(), 1u) << r.text;
        EXPECT_EQ(dialog.DeviceRecords()[0].staticAddress, r.stored) << r.text;
        // The address counts as given even for zz, whose value is 0; the flag does not depend on
        // whether the text parsed.
        EXPECT_EQ(dialog.DeviceRecords()[0].staticGiven, 1);
        EXPECT_EQ(dialog.DeviceRecords()[0].dynamicGiven, 0);
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        // Comparing the whole word also shows that the 12 typed as dynamic address left no bits in
        // it. For 0x2a the word is 0x002A0000.
        EXPECT_EQ(cfg->dwSettings[5], uint32_t(r.stored) << 16) << r.text;
        EXPECT_EQ(cfg->dwSettings[4], 0x00030000u);
    }
}

TEST(I3cDialog, DeviceDialogTypeSwitchesTheAddressFields)
{
    I3CDeviceSetting d;
    d.valid = 1;
    d.typeGiven = 1;
    d.type = 1;
    d.dynamicGiven = 1;
    d.dynamicAddress = 0x0A;
    JxI3CDeviceDlg dialog(&d);
    EXPECT_EQ(dialog.Type()->currentIndex(), 1);
    // The edit field shows two upper-case digits without a prefix, whereas the device list writes
    // 0x11.
    EXPECT_EQ(dialog.DynamicAddress()->text().toStdString(), "0A");
    EXPECT_TRUE(dialog.DynamicAddress()->isEnabled());
    EXPECT_FALSE(dialog.StaticAddress()->isEnabled());
    dialog.Type()->setCurrentIndex(0);
    EXPECT_TRUE(dialog.StaticAddress()->isEnabled());
    // Default must empty the dynamic address loaded from the record and leave the type whose
    // dynamic field is disabled.
    QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog.DynamicAddress()->text().isEmpty());
    EXPECT_FALSE(dialog.DynamicAddress()->isEnabled());
    const QString grab = QDir::temp().filePath("i3c_device_dialog.png");
    dialog.show();
    // Saving a null pixmap returns false, so this fails if the grab produced no image.
    EXPECT_TRUE(dialog.grab().save(grab));
}

TEST(I3cDialog, ChannelLabelsFollowTheHostsPortLetters)
{
    auto cfg = configured(0);
    cfg->dwMaxCh = 64;
    // With 32 channels to a port, channel 35 is 32 + 3, the fourth channel of the second port,
    // hence B3.
    cfg->iChannelMap[0] = 35;
    cfg->dwFlags = kCfgPortLabels;
    cJxI3CDlg dialog(cfg.get());
    EXPECT_EQ(dialog.Channels()->Label(0)->text().trimmed().toStdString(), "B3");
    // Channels count from 0, so a host with 64 of them allows 63 at most.
    EXPECT_EQ(dialog.Channels()->Spin(0)->maximum(), 63);
}

TEST(I3cDialog, CancelChangesOnlyTheResultWord)
{
    auto cfg = configured(3);
    const auto before = std::make_unique<_PLUGINCFG>(*cfg);
    {
        cJxI3CDlg dialog(cfg.get());
        // Both this change and the Default click alter the widgets, so the block would differ if
        // either were written through before OK.
        dialog.Mode()->setCurrentIndex(3);
        QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
        QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    }
    EXPECT_EQ(cfg->iDlgResult, 2);
    // Cancel reports 2 where OK reports 1. Putting the old result back lets one comparison cover
    // the rest of the block.
    cfg->iDlgResult = before->iDlgResult;
    EXPECT_EQ(std::memcmp(cfg.get(), before.get(), sizeof(_PLUGINCFG)), 0);
}

TEST(I3cDialog, LayoutZeroShowsFlowControlThirteenAndItsOldMode)
{
    auto cfg = FreshBlock();
    // Bit 0x0001 marks the block as configured while 0x1000, set in layout 1 blocks, is missing.
    // In this layout the mode comes from the flags, and 0x0020 selects mode 2.
    cfg->wDecoderFlags = 0x0001 | 0x0020;
    cfg->dwSettings[1] = 0x76543210;
    cfg->dwSettings[2] = 0x08;
    cJxI3CDlg dialog(cfg.get());
    // The high nibble of word 2 is 0 here, yet colour 9 must show 13: the older layout's nibble is
    // not taken as a colour.
    EXPECT_EQ(dialog.Colours()->Index(9), 13);
    EXPECT_EQ(dialog.Mode()->currentIndex(), 2);
    EXPECT_TRUE(dialog.CccDetail()->isChecked());
}

// Checks that a dialog with three devices can be shown and drawn; the picture is left in the
// temporary folder to be looked at.
TEST(I3cDialog, Grab)
{
    auto cfg = configured(3);
    cJxI3CDlg dialog(cfg.get());
    dialog.show();
    const QString grab = QDir::temp().filePath("i3c_dialog.png");
    EXPECT_TRUE(dialog.grab().save(grab));
}
