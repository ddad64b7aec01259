/*
 * Operates a settings dialog through its widgets and checks the block it works on. A case prepares
 * a block, usually with DefaultBlock, opens the dialog on it, changes widgets through the dialog's
 * accessors and then compares either the widgets or the block. The block is declared before the
 * dialog so that it outlives it. The cases are templates, so a plug-in's test runs them by naming
 * its dialog class, which must offer the accessors used here.
 */
#pragma once
// The cases both D-PHY low-power dialogs must pass, over the dialog class of each plug-in: OK
// with "HS Mode Channel" and three lanes, the lane spins filled when lanes are added, a spin
// step outside the channels, Cancel, a block never written by the dialog, and a grab to look at.

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "testing/decodehost/FreshBlock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QApplication>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cstring>

namespace dphytest {

// A block as DefaultSettings leaves it, on a host of 16 channels.
inline std::unique_ptr<_PLUGINCFG> DefaultBlock()
{
    // Packet mode with lane nibble 0, meaning one lane, and just the settings-written bit in the
    // flags. Bit 1 and the stamp stay clear, so HS decoding counts as off.
    auto cfg = FreshBlock();
    cfg->dwMaxCh = 16;
    cfg->dwSettings[0] = 1;
    cfg->dwSettings[2] = 0x75643210;
    cfg->iChannelMap[0] = 0;
    cfg->iChannelMap[1] = 1;
    cfg->wDecoderFlags = 1;
    cfg->dwInputCount = 2;
    return cfg;
}

template <typename Dialog>
void OkWithHsAndThreeLanes(const char *title, const char *grab)
{
    auto cfg = DefaultBlock();
    Dialog dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), title);
    EXPECT_FALSE(dialog.HsChannels()->isChecked()); // bit 1 clear, no stamp
    EXPECT_FALSE(dialog.DataLanes()->isEnabled());
    dialog.HsChannels()->setChecked(true);
    EXPECT_TRUE(dialog.DataLanes()->isEnabled());
    // Index 2 means three lanes. Row 0 of the HS rows is the clock and rows 1 to 4 are lanes 0 to
    // 3, so row 3 is the last one in use and row 4 stays disabled.
    dialog.DataLanes()->setCurrentIndex(2);
    EXPECT_TRUE(dialog.HsRows()->Spin(3)->isEnabled());
    EXPECT_FALSE(dialog.HsRows()->Spin(4)->isEnabled());
    const QDir out(qEnvironmentVariableIsSet("JX_GRAB_DIR") ? qEnvironmentVariable("JX_GRAB_DIR")
                                                              : QDir::temp().filePath("jx_dialog_grabs"));
    QDir().mkpath(out.path());
    dialog.grab().save(out.filePath(QString::fromLatin1(grab)));
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(cfg->iDlgResult, 1);
    // 0x194 is the dialog's stamp, plus 2 for "HS Mode Channel" and 1 for settings written.
    EXPECT_EQ(cfg->wDecoderFlags, 0x197);
    // Two LP lines, the clock and three data lanes.
    EXPECT_EQ(cfg->dwInputCount, 6u);
    EXPECT_EQ(cfg->dwSettings[0], 0x21u); // packet mode, lanes - 1 = 2
    EXPECT_EQ(cfg->dwSettings[2], 0x75643210u);
    // Without "HS Mode Channel": 0x195 and the LP pair alone.
    Dialog again(cfg.get());
    // The second dialog opens on the block the first one wrote, so this checks reading back as
    // well as storing.
    EXPECT_TRUE(again.HsChannels()->isChecked());
    EXPECT_EQ(again.DataLanes()->currentIndex(), 2);
    again.HsChannels()->setChecked(false);
    QTest::mouseClick(again.OkButton(), Qt::LeftButton);
    EXPECT_EQ(cfg->wDecoderFlags, 0x195);
    EXPECT_EQ(cfg->dwInputCount, 2u);
}

template <typename Dialog>
void RaisingLanesFillsTheSpinsAfterTheLastUsedOne()
{
    auto cfg = DefaultBlock();
    cfg->wDecoderFlags = 0x197;
    // Slots 2 and 3 are the clock and lane 0. Channel 5 is thus the last one in use, and the added
    // lanes are expected to count on from 6.
    cfg->iChannelMap[2] = 4;
    cfg->iChannelMap[3] = 5;
    Dialog dialog(cfg.get());
    ASSERT_TRUE(dialog.HsChannels()->isChecked());
    ASSERT_EQ(dialog.DataLanes()->currentIndex(), 0);
    dialog.DataLanes()->setCurrentIndex(2);
    EXPECT_EQ(dialog.HsRows()->Value(1), 5);
    EXPECT_EQ(dialog.HsRows()->Value(2), 6);
    EXPECT_EQ(dialog.HsRows()->Value(3), 7);
    EXPECT_EQ(dialog.HsRows()->Value(4), 8); // beyond the lanes in use too
    EXPECT_EQ(dialog.HsRows()->Label(2)->text(), " CH 6");
}

template <typename Dialog>
void SpinStepOutsideTheChannelsLeavesTheText()
{
    auto cfg = DefaultBlock();
    // The last of the 16 channels, so the step up has nowhere to go and must not disturb the
    // label.
    cfg->iChannelMap[1] = 15;
    Dialog dialog(cfg.get());
    QSpinBox *spin = dialog.LpRows()->Spin(1);
    EXPECT_EQ(spin->maximum(), 15);
    const QString before = dialog.LpRows()->Label(1)->text();
    EXPECT_EQ(before, " CH 15");
    spin->stepUp();
    EXPECT_EQ(dialog.LpRows()->Label(1)->text(), before);
    spin->stepDown();
    EXPECT_EQ(dialog.LpRows()->Label(1)->text(), " CH 14");
    // Two wheel notches down over the row's name move its spin by two.
    QWheelEvent wheel(QPointF(2, 2), QPointF(2, 2), QPoint(), QPoint(0, -240), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // The event goes to the name label, not the spin. A notch is 120 units, so -240 takes the spin
    // from 14 to 12.
    QApplication::sendEvent(dialog.LpRows()->Name(1), &wheel);
    EXPECT_EQ(spin->value(), 12);
    EXPECT_EQ(dialog.LpRows()->Label(1)->text(), " CH 12");
}

template <typename Dialog>
void CancelChangesOnlyTheResultWord()
{
    auto cfg = DefaultBlock();
    cfg->iDlgResult = 0;
    // Copied before the dialog exists, so a change made while it opens would be caught too.
    _PLUGINCFG before = *cfg;
    Dialog dialog(cfg.get());
    dialog.HsChannels()->setChecked(true);
    dialog.LpRows()->Spin(0)->setValue(9);
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    EXPECT_EQ(cfg->iDlgResult, 2);
    // Puts the one permitted difference into the copy; the rest of the block must then match byte
    // for byte.
    before.iDlgResult = 2;
    EXPECT_EQ(std::memcmp(&before, cfg.get(), sizeof before), 0);
}

template <typename Dialog>
void UnmarkedBlockOpensWithTheDefaults()
{
    auto cfg = FreshBlock();
    cfg->dwMaxCh = 16;
    // Sets always-HS and inverted lines, bits 8 and 9. Together with the colours and channel 9
    // below, these are leftovers that the defaults must displace on opening.
    cfg->dwSettings[0] = 0x300;
    cfg->dwSettings[2] = 0xFFFFFFFF;
    cfg->iChannelMap[0] = 9;
    Dialog dialog(cfg.get());
    // Checked here although DefaultBlock opens unchecked: that block is marked as written and has
    // the bit clear, this one carries no mark.
    EXPECT_TRUE(dialog.HsChannels()->isChecked());
    EXPECT_EQ(dialog.DataLanes()->currentIndex(), 0);
    EXPECT_TRUE(dialog.Advanced()->isChecked());
    EXPECT_FALSE(dialog.ShowDcs()->isChecked());
    EXPECT_FALSE(dialog.AlwaysHs()->isChecked());
    EXPECT_FALSE(dialog.Invert()->isChecked());
    for (int r = 0; r < 2; ++r)
        EXPECT_EQ(dialog.LpRows()->Value(r), r);
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(dialog.HsRows()->Value(r), 2 + r);
    // The nibbles of 0x75643210 from the lowest up; DCS has 6 and data 5.
    const int pickers[8] = {0, 1, 2, 3, 4, 6, 5, 7};
    for (int p = 0; p < 8; ++p)
        EXPECT_EQ(dialog.Colours()->Index(p), pickers[p]);
    EXPECT_EQ(dialog.Direction()->currentIndex(), 0);
    EXPECT_EQ(dialog.Range()->FromIndex(), 0u);
}

} // namespace dphytest
