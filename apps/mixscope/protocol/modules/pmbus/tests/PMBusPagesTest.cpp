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

#include <QSlider>
#include <QTest>

#include <memory>

namespace B = PAParamBlock;
namespace P = PMBusParamBlock;
namespace F = PMBusFilterBlock;

namespace pmbuspagetest {

using PMBusPages =
    smbusfamilytest::SMBusFamilyPagesFixture<2350, &RegisterPMBusModule, cPMBusSetDlg, PMBusFilterWidget, cPMBusFilter>;

// Pressing OK on an untouched page must still write the fixed lines and the sample period to the
// block.
TEST_F(PMBusPages, DefaultsShowTheOwnPortAndStoreLines14And15)
{
    auto p = page();
    ASSERT_TRUE(p);
    checkOpenedPage(*p, "cPMBusSetDlg", true);
    EXPECT_EQ(p->Form()->m_CB_AddrMode->itemText(0), QStringLiteral("7-bit addressing"));
    // On the own port the threshold must not be adjustable; it is enough that either the widget or
    // its slider is disabled.
    EXPECT_FALSE(p->ThresWidget()->isEnabled() && p->ThresWidget()->findChild<QSlider *>()->isEnabled());
    p->SettingOK();
    EXPECT_EQ(B::Get<int32_t>(block(), P::kScl), 14);
    EXPECT_EQ(B::Get<int32_t>(block(), P::kSda), 15);
    // One bit for each line used: 1 << 14 is 4000h and 1 << 15 is 8000h, together C000h.
    EXPECT_EQ(B::Get<uint16_t>(block(), P::kExtPortChMask), 0xC000);
    EXPECT_EQ(B::Get<int32_t>(block(), P::kPeriodNs), 20);
    EXPECT_EQ(B::Get<int32_t>(block(), P::kMarker), 5);
}

TEST_F(PMBusPages, UserChannelsTwoAndThree)
{
    auto p = page();
    // Must come before the check: while the own port is selected, SettingOK overwrites SCL and SDA
    // with 14 and 15.
    p->ChannelWidget()->SetLAPort(false);
    checkUserChannelsTwoAndThree(*p);
}

// The options have to be gone from the block without SettingOK, because the page's click handler
// clears them directly.
TEST_F(PMBusPages, UntickingClockStretchingClearsTheOptionsAtOnce)
{
    checkUntickingClockStretchingClearsTheOptions();
}

TEST_F(PMBusPages, ClockStretchingDialogCancelledOrAccepted)
{
    checkClockStretchingDialogCancelledOrAccepted(2);
}

TEST_F(PMBusPages, SettingDefault)
{
    auto p = page();
    checkSettingDefault(*p, true);
}

TEST_F(PMBusPages, FilterWidgetAppliesAndShowsTheBlock)
{
    auto f = filterPage();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->size(), QSize(244, 356));
    // Nothing entered: the active flag stays as it was.
    f->FilterApply();
    // Byte 4 is the filter's active flag. Applying an empty form may not switch the filter on.
    EXPECT_EQ(filterBlock()[4], 0);
    // Typed in lower case on purpose: the field is read as hexadecimal, stored as 5Ah and shown
    // again in upper case further down.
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
    // A ticked box stores the record type, 3 for a write, and not 1; an unticked one stores 0.
    EXPECT_EQ(B::Get<int32_t>(b, F::kWrite), 3);
    EXPECT_EQ(B::Get<int32_t>(b, F::kRead), 0);
    EXPECT_EQ(b[F::kInvalidPec], 1);
    EXPECT_EQ(b[F::kValidPec], 0);

    // A second widget is filled from the block alone, so the fields checked below show that the
    // stored values are enough to rebuild the form.
    auto g = filterPage();
    g->FilterUpdate2UI();
    EXPECT_EQ(g->Form()->m_edAddrValue->text(), QStringLiteral("5A"));
    EXPECT_TRUE(g->Form()->m_CK_Not7BitAddr->isChecked());
    EXPECT_EQ(g->Form()->m_edCmdValue->text(), QStringLiteral("8B"));
    EXPECT_TRUE(g->Form()->m_CK_Write->isChecked());
    EXPECT_FALSE(g->Form()->m_CK_Read->isChecked());
    EXPECT_TRUE(g->Form()->m_CK_INVAILDPEC->isChecked());
    // Clearing reaches the block at once and takes the active flag back to 0, with no FilterApply
    // in between.
    g->FilterClear();
    EXPECT_EQ(filterBlock()[4], 0);
}

TEST_F(PMBusPages, GrabsOfBothPages)
{
    grabBothPages("pmbus_pages", "cPMBusSetDlg", "PMBusFilterWidget");
}

} // namespace pmbuspagetest
