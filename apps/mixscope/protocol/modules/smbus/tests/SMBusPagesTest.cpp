// The SMBus settings page and filter widget under the offscreen platform, created through the
// module's slots as the core's dialogs create them.
#include "apps/mixscope/protocol/modules/smbus/SMBusFamilyClockStretchDoor.h"
#include "apps/mixscope/protocol/modules/smbus/SMBusFilterWidget.h"
#include "apps/mixscope/protocol/modules/smbus/SMBusModule.h"
#include "apps/mixscope/protocol/modules/smbus/cSMBusFilter.h"
#include "apps/mixscope/protocol/modules/smbus/cSMBusParam.h"
#include "apps/mixscope/protocol/modules/smbus/cSMBusSetDlg.h"
#include "apps/mixscope/protocol/modules/smbus/tests/SMBusFamilyPagesFixture.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "apps/mixscope/widgets/cChannelWidget.h"
#include "apps/mixscope/widgets/cThresWidget.h"
#include "ui_SMBusFilterWidget.h"
#include "ui_cSMBusSetDlg.h"

#include <gtest/gtest.h>

#include <QTest>

#include <memory>

namespace B = PAParamBlock;
namespace P = SMBusParamBlock;
namespace F = SMBusFilterBlock;

namespace smbuspagetest {

using SMBusPages = smbusfamilytest::SMBusFamilyPagesFixture<P::kSMBusProtocolId, &RegisterSMBusModule, cSMBusSetDlg,
                                                              SMBusFilterWidget, cSMBusFilter>;

// The page is confirmed with no edit, so the values read back are those an untouched page leaves
// in the block. The mask 0x3 has bits 0 and 1 set, the analyser's first two channels.
TEST_F(SMBusPages, DefaultsShowTheAnalyserChannels)
{
    auto p = page();
    ASSERT_TRUE(p);
    checkOpenedPage(*p, "cSMBusSetDlg", false);
    EXPECT_EQ(p->Form()->m_CK_PEC->text(), QStringLiteral("SMBus PEC"));
    EXPECT_FALSE(p->Form()->ckClkStretching->isChecked());
    p->SettingOK();
    EXPECT_EQ(B::Get<int32_t>(block(), P::kAddrMode), 0);
    EXPECT_EQ(B::Get<int32_t>(block(), P::kPecOn), 0);
    EXPECT_EQ(B::Get<uint64_t>(block(), B::kChannelMask), 0x3u);
    EXPECT_EQ(B::Get<int32_t>(block(), P::kPeriodNs), 20);
    EXPECT_EQ(B::Get<int32_t>(block(), P::kMarker), 5);
    EXPECT_EQ(B::Get<uint16_t>(block(), B::kThreshold134), 1600);
}

// Switching the port alone must move both lines: SCL to 14 and SDA to 15.
TEST_F(SMBusPages, ExtendedPortStoresLines14And15)
{
    auto p = page();
    p->ChannelWidget()->SetLAPort(true);
    p->SettingOK();
    EXPECT_EQ(block()[P::kExtPort], 1);
    EXPECT_EQ(B::Get<int32_t>(block(), P::kScl), 14);
    EXPECT_EQ(B::Get<int32_t>(block(), P::kSda), 15);
    // One bit for each line: (1 << 14) + (1 << 15) = 0x4000 + 0x8000 = 0xC000.
    EXPECT_EQ(B::Get<uint16_t>(block(), P::kExtPortChMask), 0xC000);
    uint8_t hw[390];
    // The buffer starts uninitialised, so the assertion has to end the test on failure before
    // anything is read from it.
    ASSERT_EQ(session.m_pParam->GetHwConfig(hw, sizeof hw, nullptr, 0), 1);
    // The hardware configuration carries 9 and 10 at these offsets where the block holds 14 and
    // 15, so the two numberings must not be mixed.
    EXPECT_EQ(B::Get<uint16_t>(hw, 132), 9);
    EXPECT_EQ(B::Get<uint16_t>(hw, 134), 10);
}

TEST_F(SMBusPages, UserChannelsTwoAndThree)
{
    auto p = page();
    checkUserChannelsTwoAndThree(*p);
    EXPECT_EQ(B::Get<uint64_t>(block(), B::kSecondMask), 0u);
}

TEST_F(SMBusPages, UntickingClockStretchingClearsTheOptionsAtOnce)
{
    // The time-out stays as it was.
    B::Put<uint32_t>(block(), P::kTimeoutNs, 5000);
    // The 5000 is planted before the page is exercised, so a time-out cleared along with the other
    // options would show up in the check that follows.
    checkUntickingClockStretchingClearsTheOptions();
    EXPECT_EQ(B::Get<uint32_t>(block(), P::kTimeoutNs), 5000u);
}

TEST_F(SMBusPages, ClockStretchingDialogCancelledOrAccepted)
{
    checkClockStretchingDialogCancelledOrAccepted(SMBusFamilyBus::kSMBus);
}

TEST_F(SMBusPages, SettingDefault)
{
    auto p = page();
    // Index 1 moves the address mode off its default; without this the final check for 0 would
    // pass even if nothing had been reset.
    p->Form()->m_CB_AddrMode->setCurrentIndex(1);
    checkSettingDefault(*p, false);
    EXPECT_EQ(p->ChannelWidget()->GetRowChannel(1), 1);
    EXPECT_EQ(p->Form()->m_CB_AddrMode->currentIndex(), 0);
}

TEST_F(SMBusPages, FilterWidgetCommandListAndAddress)
{
    auto f = filterPage();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->size(), QSize(347, 438));
    // Applying an untouched widget leaves byte 4 at 0; the same byte turns 1 below, once
    // conditions have been entered.
    f->FilterApply();
    EXPECT_EQ(filterBlock()[4], 0);
    // Items are separated by spaces and read as hexadecimal, so "16" becomes 0x16 and "a" becomes
    // 0xA. Nine are typed to go one past the limit of eight.
    QTest::keyClicks(f->Form()->m_edCmdValue, QStringLiteral("3 16 a 1 2 4 5 6 7"));
    QTest::keyClicks(f->Form()->m_edAddrValue, QStringLiteral("0b"));
    f->Form()->m_CK_Read->setChecked(true);
    f->Form()->m_CK_NotSPD->setChecked(true);
    f->FilterApply();
    // This pointer is read again after the second FilterApply, so the test relies on the filter
    // block staying at the same place.
    const uint8_t *b = filterBlock();
    EXPECT_EQ(b[4], 1);
    EXPECT_EQ(B::Get<int32_t>(b, F::kCmdCount), 8);   // the ninth item is ignored
    EXPECT_EQ(B::Get<int32_t>(b, F::kCmds + 0), 3);
    EXPECT_EQ(B::Get<int32_t>(b, F::kCmds + 4), 0x16);
    EXPECT_EQ(B::Get<int32_t>(b, F::kCmds + 8), 0xA);
    // Slots are four bytes wide, so offset 28 is the eighth and last one kept; it holds 6, and the
    // 7 typed after it is dropped.
    EXPECT_EQ(B::Get<int32_t>(b, F::kCmds + 28), 6);
    EXPECT_EQ(b[F::kCmdOn], 1);
    EXPECT_EQ(B::Get<int32_t>(b, F::kAddr), 0x0B);
    EXPECT_EQ(B::Get<int32_t>(b, F::kRead), 2);
    EXPECT_EQ(B::Get<int32_t>(b, F::kWrite), 0);
    EXPECT_EQ(b[F::kNotSpd], 1);

    // setText replaces the whole list, and the count has to fall from 8 to 3 so that the earlier
    // commands no longer belong to it.
    f->Form()->m_edCmdValue->setText(QStringLiteral("3 16 a"));
    f->FilterApply();
    EXPECT_EQ(B::Get<int32_t>(b, F::kCmdCount), 3);
}

// The opposite direction to the previous test: the block is filled by hand and the controls must
// follow it after FilterUpdate2UI.
TEST_F(SMBusPages, FilterWidgetShowsTheBlock)
{
    uint8_t *b = filterBlock();
    b[4] = 1;
    b[F::kAddrOn] = 1;
    B::Put<int32_t>(b, F::kAddr, 0x5A);
    b[F::kCmdOn] = 1;
    B::Put<int32_t>(b, F::kCmdNot, 1);
    B::Put<int32_t>(b, F::kCmds, 0x03);
    B::Put<int32_t>(b, F::kCmds + 4, 0x16);
    B::Put<int32_t>(b, F::kCmdCount, 2);
    // The 3 is enough to tick the write box, while the read field is left alone and its box must
    // stay clear.
    B::Put<int32_t>(b, F::kWrite, 3);
    b[F::kNacked] = 1;
    auto f = filterPage();
    f->FilterUpdate2UI();
    EXPECT_EQ(f->Form()->m_edAddrValue->text(), QStringLiteral("5A"));
    EXPECT_FALSE(f->Form()->m_CK_Not7BitAddr->isChecked());
    // Each command is shown in hexadecimal without a leading zero and followed by a space, so 0x03
    // and 0x16 give "3 16 " with a trailing space.
    EXPECT_EQ(f->Form()->m_edCmdValue->text(), QStringLiteral("3 16 "));
    EXPECT_TRUE(f->Form()->m_CK_NotCmdValue->isChecked());
    EXPECT_TRUE(f->Form()->m_CK_Write->isChecked());
    EXPECT_FALSE(f->Form()->m_CK_Read->isChecked());
    EXPECT_TRUE(f->Form()->m_CK_NACKADDR->isChecked());
    EXPECT_FALSE(f->Form()->m_CK_ACKADDR->isChecked());
    // Clearing must reach both sides: the block's byte 4 and the text in the controls.
    f->FilterClear();
    EXPECT_EQ(b[4], 0);
    EXPECT_TRUE(f->Form()->m_edAddrValue->text().isEmpty());
}

TEST_F(SMBusPages, GrabsOfBothPages)
{
    grabBothPages("smbus_pages", "cSMBusSetDlg", "SMBusFilterWidget");
}

} // namespace smbuspagetest
