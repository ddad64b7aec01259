// The M-PESTI settings dialog over a host block: the defaults, what OK writes (the valid bit
// alone in the option word), and Cancel.
#include "plugins/dec_m_pesti/MPESTIDlg.h"
#include "plugins/dec_m_pesti/MPestiSettings.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "testing/SectionPictureCheck.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// The tests pass a zeroed configuration block, with only its size and channel count filled in,
// through the settings dialog and through WriteDefaults, and check the words left in it. A dialog
// takes its controls from the block when it is built and writes them back on accept, so a second
// dialog over the same block shows what the first one stored.
std::unique_ptr<_PLUGINCFG> block()
{
    auto cfg = std::make_unique<_PLUGINCFG>();
    std::memset(cfg.get(), 0, sizeof *cfg);
    cfg->dwSize = kPluginCfgSize;
    cfg->dwMaxCh = 16;
    return cfg;
}

} // namespace

TEST(MPestiDialog, DefaultsAndOkWriteTheBlock)
{
    auto cfg = block();
    cfg->wDecoderFlags = 0xFFFE;  // options of another decoder, not valid
    MPESTIDlg dialog(cfg.get());
    EXPECT_EQ(dialog.windowTitle(), "M-PESTI Setting");
    ExpectSectionPicturesAtTitles(dialog, {"Channel", "Color", "Range"});
    EXPECT_TRUE(dialog.DetailReport()->isChecked());
    EXPECT_EQ(dialog.InitiatorToTarget()->count(), 15);
    EXPECT_EQ(dialog.InitiatorToTarget()->currentIndex(), 1);
    EXPECT_EQ(dialog.Picker(0)->currentIndex(), 4);
    dialog.Channels()->SetValue(0, 3);
    dialog.TargetToInitiator()->setCurrentIndex(14);
    dialog.DetailReport()->setChecked(false);
    dialog.Picker(5)->setCurrentIndex(9);
    dialog.accept();
    EXPECT_EQ(cfg->wDecoderFlags, MPesti::kSettingsValid);
    EXPECT_EQ(cfg->iChannelMap[0], 3);
    // Each of the six low digits is one picker's colour, picker 0 lowest. Picker 5 turns the
    // default 3 into 9, and clearing Detail Report takes away bit 24: 0x01312564 becomes
    // 0x00912564.
    EXPECT_EQ(cfg->dwSettings[0], 0x00912564u);
    // A list index is the byte count itself: 14 target-to-initiator bytes give the digit E, above
    // the untouched 1 for the other direction.
    EXPECT_EQ(cfg->dwSettings[1], 0x00E10000u);
    EXPECT_EQ(cfg->iDlgResult, 1);

    // Shown again, the block's settings come back.
    MPESTIDlg again(cfg.get());
    EXPECT_FALSE(again.DetailReport()->isChecked());
    EXPECT_EQ(again.TargetToInitiator()->currentIndex(), 14);
    EXPECT_EQ(again.Picker(5)->currentIndex(), 9);
    // OnDefault changes the controls alone; the block would take the values only on accept.
    again.OnDefault();
    EXPECT_TRUE(again.DetailReport()->isChecked());
    EXPECT_EQ(again.TargetToInitiator()->currentIndex(), 1);
    again.reject();
    EXPECT_EQ(cfg->iDlgResult, 2);
    EXPECT_EQ(cfg->dwSettings[1], 0x00E10000u) << "Cancel leaves the block";
}

TEST(MPestiDialog, DefaultSettingsMatchTheDialogsDefaults)
{
    auto cfg = block();
    MPesti::WriteDefaults(cfg.get());
    EXPECT_EQ(cfg->wDecoderFlags, 1);
    EXPECT_EQ(cfg->dwInputCount, 1u);
    EXPECT_EQ(cfg->dwSettings[0], 0x01312564u);
    EXPECT_EQ(cfg->dwSettings[1], 0x00110000u);
    EXPECT_EQ(cfg->iDlgResult, 1);
}
