// The settings dialog in the test process, driven with QTest: what OK writes, that Cancel writes
// nothing, and the mode and external-clock rules.
#include "plugins/dec_spi/SpiDlg.h"
#include "plugins/dec_spi/SpiPanels.h"
#include "plugins/dec_spi/SpiSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/export/MsgStore.h"

#include "common/plugin/PluginExports.h"
#include "testing/decodehost/FreshBlock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The list ends at -1, so hostClock(5) announces one channel and hostClock(-1) an empty list,
// meaning no external clock.
void hostClock(int32_t channel)
{
    int32_t list[16] = {channel, -1};
    StoreMsgInfo(kMsgChannelList, list);
}

// Offsets at which two blocks differ.
std::vector<size_t> differences(const _PLUGINCFG &a, const _PLUGINCFG &b)
{
    std::vector<size_t> out;
    const auto *x = reinterpret_cast<const uint8_t *>(&a), *y = reinterpret_cast<const uint8_t *>(&b);
    // Compares raw bytes, so a change in a field that a test does not name is caught too. The
    // results are byte offsets into the block, not field numbers.
    for (size_t i = 0; i < sizeof a; ++i)
        if (x[i] != y[i])
            out.push_back(i);
    return out;
}

// Clicks a check box on its indicator.
void clickBox(QCheckBox *box)
{
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
}

void selectIndex(QComboBox *combo, int index)
{
    combo->setCurrentIndex(index);
}

} // namespace

class SpiDialogTest : public ::testing::Test
{
protected:
    // The channel list is stored outside the fixture, so each test starts by putting it back to no
    // external clock.
    void SetUp() override { hostClock(-1); }
};

TEST_F(SpiDialogTest, UnsetBlockShowsTheDefaultsAndCancelWritesNothing)
{
    auto cfg = FreshBlock();
    cfg->iChannelMap[0] = 3; // a block the host never initialised
    // Copied before the dialog exists, so a write by its constructor would show up as well as one
    // by Cancel.
    const _PLUGINCFG before = *cfg;
    cJxDlgSPI dialog(cfg.get());
    EXPECT_EQ(dialog.Mode()->currentIndex(), 1);
    EXPECT_EQ(dialog.BitOrder()->currentIndex(), 1);
    EXPECT_EQ(dialog.WordSize()->value(), 8);
    EXPECT_TRUE(dialog.ShowIdle()->isChecked());
    EXPECT_FALSE(dialog.Reduce()->isChecked());
    EXPECT_EQ(dialog.Columns()->currentIndex(), 15);
    EXPECT_EQ(dialog.Picker(0)->currentIndex(), 3);
    EXPECT_EQ(dialog.Picker(1)->currentIndex(), 5);
    EXPECT_EQ(dialog.ClockSpin()->value(), 1);
    EXPECT_EQ(dialog.Frame()->title(), "3 Wire-SPI");
    EXPECT_EQ(dialog.Panel(1)->Spin(6035)->value(), 2);
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    std::vector<size_t> changed = differences(before, *cfg);
    // Offset 248 is the low byte of iDlgResult, which Cancel sets to 2. It is the one byte that
    // may differ.
    EXPECT_EQ(changed, (std::vector<size_t>{248}));
    EXPECT_EQ(cfg->iDlgResult, 2);
}

TEST_F(SpiDialogTest, OkOnDefaultsWritesTheStoredLayout)
{
    auto cfg = FreshBlock();
    Spi::WriteDefaults(cfg.get());
    // Cleared first so that the 1 expected below can only come from the OK click.
    cfg->iDlgResult = 0;
    _PLUGINCFG expected = *cfg;
    cJxDlgSPI dialog(cfg.get());
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    // OK stores the column count in bits 10-13 with bit 9 set; everything else as it was.
    expected.dwSettings[1] = 0x20064 | 0x200 | (15u << 10);
    // The stored word expected above works out as 0x20064 | 0x200 | 0x3C00 = 0x23E64. The index 15
    // is the default selection of the column box.
    expected.iDlgResult = 1;
    EXPECT_EQ(differences(expected, *cfg), std::vector<size_t>{});
}

TEST_F(SpiDialogTest, WordSizeFortyAndTheOtherCommonFields)
{
    auto cfg = FreshBlock();
    Spi::WriteDefaults(cfg.get());
    cJxDlgSPI dialog(cfg.get());
    dialog.WordSize()->setValue(40);
    EXPECT_EQ(dialog.WordSizeLabel()->text(), " 40 bit");
    dialog.Reduce()->setChecked(true);
    dialog.ShowIdle()->setChecked(false);
    selectIndex(dialog.Columns(), 3);
    selectIndex(dialog.DataValid(), 2);
    selectIndex(dialog.BitOrder(), 0);
    dialog.Picker(0)->setCurrentIndex(9);
    dialog.Picker(1)->setCurrentIndex(12);
    selectIndex(dialog.From(), 2);
    selectIndex(dialog.To(), 6);
    dialog.ClockSpin()->setValue(7);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    const uint32_t w1 = cfg->dwSettings[1];
    // The stored default 0x20064 for 8-bit words also has 4 in these five bits, so the 40-bit size
    // shows in bit 0x80, checked next.
    EXPECT_EQ(w1 & 0x1F, 4u);
    EXPECT_TRUE(w1 & 0x80);
    EXPECT_FALSE(w1 & 0x20);
    EXPECT_TRUE(w1 & 0x100);
    EXPECT_EQ((w1 >> 10) & 0xF, 3u);
    EXPECT_EQ(w1 >> 16, 2u); // latency from the panel
    EXPECT_EQ(Spi::WordSize(cfg.get()), 40);
    EXPECT_EQ((cfg->wDecoderFlags >> 12) & 3, 2);
    EXPECT_FALSE(cfg->wDecoderFlags & Spi::kOptMsbFirst);
    // One hex digit per box, lowest first: From 2, To 6, first picker 9, second picker 12 (0xC).
    EXPECT_EQ(cfg->dwSettings[0] & 0xFFFF, 0xC962u);
    EXPECT_EQ(cfg->iChannelMap[2], 7);
    EXPECT_EQ(cfg->dwInputCount, 3u);
}

TEST_F(SpiDialogTest, GuardTimeWithUnitInTheThreeWirePanel)
{
    auto cfg = FreshBlock();
    Spi::WriteDefaults(cfg.get());
    cJxDlgSPI dialog(cfg.get());
    selectIndex(dialog.Mode(), 2);
    EXPECT_EQ(dialog.Frame()->title(), "3 Wire-SPI(Unused Chip Select)");
    EXPECT_FALSE(dialog.ExternalClock()->isEnabled());
    SpiPanelBase *panel = dialog.Panel(2);
    panel->Edit(6037)->setText("1500");
    // One click moves the unit on to "us", which is stored as 1 in the top two bits. The 1500 goes
    // into the 14 bits below them, which hold at most 16383.
    QTest::mouseClick(panel->UnitButton(), Qt::LeftButton);
    EXPECT_EQ(panel->UnitButton()->text(), "us");
    panel->Spin(6033)->setValue(4);
    panel->Spin(6032)->setValue(5);
    selectIndex(panel->Combo(6022), 1);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ((cfg->dwSettings[0] >> 16) & 0x3FFF, 1500u);
    EXPECT_EQ(cfg->dwSettings[0] >> 30, 1u);
    // Bits 4-5 of the decoder flags hold the mode index, here 2. The chip-select flag has to go
    // clear along with it, since this mode has no such line.
    EXPECT_EQ((cfg->wDecoderFlags >> 4) & 3, 2);
    EXPECT_FALSE(cfg->wDecoderFlags & Spi::kOptChipSelect);
    EXPECT_TRUE(cfg->wDecoderFlags & Spi::kOptSdoFalling);
    EXPECT_EQ(cfg->iChannelMap[0], 4);
    EXPECT_EQ(cfg->iChannelMap[1], 5);
    EXPECT_EQ(cfg->dwInputCount, 3u);
    // A guard text that is no number stores 0.
    cJxDlgSPI again(cfg.get());
    // The second dialog opens on the block just stored with 1500, so the 0 shows that the old
    // guard time is replaced and not kept.
    again.Panel(2)->Edit(6037)->setText("abc");
    QTest::mouseClick(again.OkButton(), Qt::LeftButton);
    EXPECT_EQ((cfg->dwSettings[0] >> 16) & 0x3FFF, 0u);
}

TEST_F(SpiDialogTest, CyclePanelStoresLengthsAndLatency)
{
    auto cfg = FreshBlock();
    Spi::WriteDefaults(cfg.get());
    cJxDlgSPI dialog(cfg.get());
    dialog.show(); // laid out, so clicks land on the check boxes
    SpiPanelBase *panel = dialog.Panel(1);
    EXPECT_FALSE(panel->Edit(6004)->isEnabled());
    clickBox(panel->Check(6003));
    EXPECT_TRUE(panel->Edit(6004)->isEnabled());
    panel->Edit(6004)->setText("12");
    panel->Edit(6005)->setText("3");
    panel->Edit(6006)->setText("20");
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_TRUE(cfg->wDecoderFlags & Spi::kOptCycle);
    // The first length goes into the upper half and the second into the lower: 12 and 20 give
    // 0xC0014. The latency of 3 sits apart, in the upper half of dwSettings[1].
    EXPECT_EQ(cfg->dwSettings[2], (12u << 16) | 20u);
    EXPECT_EQ(cfg->dwSettings[1] >> 16, 3u);
}

TEST_F(SpiDialogTest, ExternalClockRules)
{
    auto cfg = FreshBlock();
    Spi::WriteDefaults(cfg.get());
    cfg->wDecoderFlags |= Spi::kOptExternalClock;
    {
        // No external clock on this host: the box is hidden and OK stores the bit clear.
        cJxDlgSPI dialog(cfg.get());
        // isHidden tells an explicit hide apart from a parent not shown yet. This dialog is not
        // shown, so isVisible would be false for its other widgets too.
        EXPECT_TRUE(dialog.ExternalClock()->isHidden());
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        EXPECT_FALSE(cfg->wDecoderFlags & Spi::kOptExternalClock);
        EXPECT_EQ(cfg->dwInputCount, 3u);
    }
    // The list is stored before the second dialog is built, and that dialog then offers the box.
    // The first one was built with an empty list.
    hostClock(5);
    cJxDlgSPI dialog(cfg.get());
    dialog.show();
    EXPECT_FALSE(dialog.ExternalClock()->isHidden());
    // Modes 2 and 3 work without chip select and leave the box disabled. Mode 0 enables it again,
    // which the click below needs.
    selectIndex(dialog.Mode(), 3);
    EXPECT_FALSE(dialog.ExternalClock()->isEnabled());
    selectIndex(dialog.Mode(), 0);
    ASSERT_TRUE(dialog.ExternalClock()->isEnabled());
    clickBox(dialog.ExternalClock());
    // Ticking the box cuts the list from four modes to two and moves the selection from 0 to 1.
    // Unticking it further down brings the four back.
    EXPECT_EQ(dialog.Mode()->count(), 2);
    EXPECT_EQ(dialog.Mode()->currentIndex(), 1);
    EXPECT_FALSE(dialog.ClockSpin()->isEnabled());
    EXPECT_EQ(dialog.Message()->text(), "External Clock Channel at CH 5");
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_TRUE(cfg->wDecoderFlags & Spi::kOptExternalClock);
    // One input less than the 3 stored earlier for the same mode, because the clock no longer
    // takes an input channel.
    EXPECT_EQ(cfg->dwInputCount, 2u);
    clickBox(dialog.ExternalClock());
    EXPECT_EQ(dialog.Mode()->count(), 4);
    hostClock(-1);
}

TEST_F(SpiDialogTest, OlderLayoutOpensConvertedAndCancelKeepsIt)
{
    auto cfg = FreshBlock();
    // The settings are nonzero while the block lacks the current-layout flag, so it reads as the
    // older layout. The three channels differ from each other to make their reordering visible.
    cfg->dwSettings[0] = 0x1210;
    cfg->dwSettings[1] = 1;
    cfg->iChannelMap[0] = 5, cfg->iChannelMap[1] = 6, cfg->iChannelMap[2] = 7;
    const _PLUGINCFG before = *cfg;
    {
        cJxDlgSPI dialog(cfg.get());
        EXPECT_EQ(dialog.Mode()->currentIndex(), 1);
        // The widgets already show converted values: the old map {5, 6, 7} reads as {6, 7, 5},
        // with the clock moved from first to third. The block itself changes only on OK, as the
        // comparison after Cancel proves.
        EXPECT_EQ(dialog.Panel(1)->Spin(6029)->value(), 6);
        EXPECT_EQ(dialog.ClockSpin()->value(), 5);
        EXPECT_EQ(dialog.From()->currentIndex(), 2);
        QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    }
    EXPECT_EQ(differences(before, *cfg), std::vector<size_t>{248});
    cJxDlgSPI dialog(cfg.get());
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_TRUE(cfg->wDecoderFlags & Spi::kOptCurrent);
    EXPECT_EQ((std::vector<int32_t>(cfg->iChannelMap, cfg->iChannelMap + 3)), (std::vector<int32_t>{6, 7, 5}));
    EXPECT_EQ(cfg->dwSettings[0] & 0xFFFF, 0x5312u);
}

TEST_F(SpiDialogTest, ChannelLabelsFollowTheHostsChannelStyle)
{
    auto cfg = FreshBlock();
    Spi::WriteDefaults(cfg.get());
    cfg->dwFlags = kCfgDsoChannels;
    cJxDlgSPI dialog(cfg.get());
    // Spin values count from 0 and DSO labels from 1, so the default clock channel 1 reads "DSO 2"
    // and the maximum of 15 is the sixteenth channel.
    EXPECT_EQ(dialog.ClockLabel()->text(), " DSO 2");
    dialog.ClockSpin()->setValue(3);
    EXPECT_EQ(dialog.ClockLabel()->text(), " DSO 4");
    EXPECT_EQ(dialog.ClockSpin()->maximum(), 15);
}
