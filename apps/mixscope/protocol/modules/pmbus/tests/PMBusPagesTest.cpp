// The PMBus settings page and filter widget under the offscreen platform, created through the
// module's slots as the core's dialogs create them.
#include "apps/mixscope/protocol/modules/pmbus/PMBusFilterWidget.h"
#include "apps/mixscope/protocol/modules/pmbus/PMBusModule.h"
#include "apps/mixscope/protocol/modules/pmbus/cPMBusFilter.h"
#include "apps/mixscope/protocol/modules/pmbus/cPMBusParam.h"
#include "apps/mixscope/protocol/modules/pmbus/cPMBusSetDlg.h"
#include "apps/mixscope/protocol/modules/smbus/SMBusFamilyClockStretchDoor.h"
#include "apps/mixscope/protocol/modules/smbus/tests/SMBusFamilyPagesFixture.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "apps/mixscope/widgets/cChannelWidget.h"
#include "apps/mixscope/widgets/cThresWidget.h"
#include "ui_PMBusFilterWidget.h"
#include "ui_cPMBusSetDlg.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSlider>
#include <QTest>

#include <memory>

namespace B = PAParamBlock;
namespace P = PMBusParamBlock;
namespace F = PMBusFilterBlock;

namespace pmbuspagetest {

using PMBusPages =
    smbusfamilytest::SMBusFamilyPagesFixture<2350, &RegisterPMBusModule, cPMBusSetDlg, PMBusFilterWidget, cPMBusFilter>;

TEST_F(PMBusPages, DefaultsShowTheOwnPortAndStoreLines14And15)
{
    auto p = page();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->objectName(), QStringLiteral("cPMBusSetDlg"));
    EXPECT_EQ(p->size(), QSize(800, 640));
    EXPECT_EQ(p->Form()->m_CB_AddrMode->count(), 2);
    EXPECT_EQ(p->Form()->m_CB_AddrMode->itemText(0), QStringLiteral("7-bit addressing"));
    EXPECT_EQ(p->Form()->m_CB_AddrMode->itemText(1), QStringLiteral("8-bit addressing (Include R/W in Address)"));
    EXPECT_EQ(p->ChannelWidget()->GetRowChannel(0), 0);
    EXPECT_EQ(p->ChannelWidget()->GetRowChannel(1), 1);
    EXPECT_TRUE(p->ChannelWidget()->IsExtendedPort());
    EXPECT_FALSE(p->ThresWidget()->isEnabled() && p->ThresWidget()->findChild<QSlider *>()->isEnabled());
    EXPECT_FALSE(p->Form()->m_CK_PEC->isChecked());
    EXPECT_FALSE(p->Form()->bnClkStretching->isEnabled());
    p->SettingOK();
    EXPECT_EQ(B::Get<int32_t>(block(), P::kScl), 14);
    EXPECT_EQ(B::Get<int32_t>(block(), P::kSda), 15);
    EXPECT_EQ(B::Get<uint16_t>(block(), P::kExtPortChMask), 0xC000);
    EXPECT_EQ(B::Get<int32_t>(block(), P::kPeriodNs), 20);
    EXPECT_EQ(B::Get<int32_t>(block(), P::kMarker), 5);
}

TEST_F(PMBusPages, UserChannelsTwoAndThree)
{
    auto p = page();
    p->ChannelWidget()->SetLAPort(false);
    p->ChannelWidget()->SetRowChannel(0, 2);
    p->ChannelWidget()->SetRowChannel(1, 3);
    p->Form()->m_CB_AddrMode->setCurrentIndex(1);
    p->Form()->m_CK_PEC->setChecked(true);
    p->SettingOK();
    EXPECT_EQ(block()[P::kExtPort], 0);
    EXPECT_EQ(B::Get<int32_t>(block(), P::kScl), 2);
    EXPECT_EQ(B::Get<int32_t>(block(), P::kSda), 3);
    EXPECT_EQ(B::Get<uint64_t>(block(), B::kChannelMask), 0xCu);
    EXPECT_EQ(B::Get<int32_t>(block(), P::kAddrMode), 1);
    EXPECT_EQ(B::Get<int32_t>(block(), P::kPecOn), 1);
    // The stored 8-bit mode gives the record table its 8-bit title once the block is applied.
    std::vector<uint8_t> stored(block(), block() + P::kSize);
    session.SetParamBlock(stored.data());
    char title[64] = {};
    ASSERT_TRUE(session.ColumnTitle(2, title, false));
    EXPECT_STREQ(title, "Address(8b)");
}

TEST_F(PMBusPages, UntickingClockStretchingClearsTheOptionsAtOnce)
{
    block()[P::kClkStretchOn] = 1;
    block()[P::kStretchCheck] = block()[P::kTimeoutCheck] = block()[P::kViolationCheck] = 1;
    auto p = page();
    EXPECT_TRUE(p->Form()->bnClkStretching->isEnabled());
    QTest::mouseClick(p->Form()->ckClkStretching, Qt::LeftButton);
    EXPECT_FALSE(p->Form()->bnClkStretching->isEnabled());
    // No OK: the page is cancelled, the options stay cleared.
    EXPECT_EQ(block()[P::kStretchCheck], 0);
    EXPECT_EQ(block()[P::kTimeoutCheck], 0);
    EXPECT_EQ(block()[P::kViolationCheck], 0);
    EXPECT_EQ(block()[P::kClkStretchOn], 1);
}

TEST_F(PMBusPages, ClockStretchingDialogCancelledOrAccepted)
{
    checkClockStretchingDialogCancelledOrAccepted(2);
}

TEST_F(PMBusPages, SettingDefault)
{
    auto p = page();
    p->ChannelWidget()->SetLAPort(false);
    p->Form()->m_CK_PEC->setChecked(true);
    p->Form()->ckClkStretching->setChecked(true);
    block()[P::kTimeoutCheck] = 1;
    p->SettingDefault();
    EXPECT_TRUE(p->ChannelWidget()->IsExtendedPort());
    EXPECT_FALSE(p->Form()->m_CK_PEC->isChecked());
    EXPECT_FALSE(p->Form()->ckClkStretching->isChecked());
    EXPECT_FALSE(p->Form()->bnClkStretching->isEnabled());
    EXPECT_EQ(block()[P::kTimeoutCheck], 0);
    EXPECT_EQ(p->ThresWidget()->GetThreshold(), 1600);
}

TEST_F(PMBusPages, FilterWidgetAppliesAndShowsTheBlock)
{
    auto f = filterPage();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->size(), QSize(244, 356));
    // Nothing entered: the active flag stays as it was.
    f->FilterApply();
    EXPECT_EQ(filterBlock()[4], 0);
    QTest::keyClicks(f->Form()->m_edAddrValue, QStringLiteral("5a"));
    f->Form()->m_CK_Not7BitAddr->setChecked(true);
    QTest::keyClicks(f->Form()->m_edCmdValue, QStringLiteral("8B"));
    f->Form()->m_CK_Write->setChecked(true);
    f->Form()->m_CK_INVAILDPEC->setChecked(true);
    f->FilterApply();
    const uint8_t *b = filterBlock();
    EXPECT_EQ(b[4], 1);
    EXPECT_EQ(B::Get<int32_t>(b, F::kAddr), 0x5A);
    EXPECT_EQ(B::Get<int32_t>(b, F::kAddrNot), 1);
    EXPECT_EQ(b[F::kAddrOn], 1);
    EXPECT_EQ(B::Get<int32_t>(b, F::kCmd), 0x8B);
    EXPECT_EQ(b[F::kCmdOn], 1);
    EXPECT_EQ(B::Get<int32_t>(b, F::kWrite), 3);
    EXPECT_EQ(B::Get<int32_t>(b, F::kRead), 0);
    EXPECT_EQ(b[F::kInvalidPec], 1);
    EXPECT_EQ(b[F::kValidPec], 0);

    auto g = filterPage();
    g->FilterUpdate2UI();
    EXPECT_EQ(g->Form()->m_edAddrValue->text(), QStringLiteral("5A"));
    EXPECT_TRUE(g->Form()->m_CK_Not7BitAddr->isChecked());
    EXPECT_EQ(g->Form()->m_edCmdValue->text(), QStringLiteral("8B"));
    EXPECT_TRUE(g->Form()->m_CK_Write->isChecked());
    EXPECT_FALSE(g->Form()->m_CK_Read->isChecked());
    EXPECT_TRUE(g->Form()->m_CK_INVAILDPEC->isChecked());
    g->FilterClear();
    EXPECT_EQ(filterBlock()[4], 0);
}

TEST_F(PMBusPages, GrabsOfBothPages)
{
    auto p = page();
    auto f = filterPage();
    const QString dir = QDir::temp().filePath(QStringLiteral("pmbus_pages"));
    QDir().mkpath(dir);
    EXPECT_TRUE(p->grab().save(dir + QStringLiteral("/cPMBusSetDlg.png")));
    EXPECT_TRUE(f->grab().save(dir + QStringLiteral("/PMBusFilterWidget.png")));
}

} // namespace pmbuspagetest
