// The HID over I2C settings page and filter widget under the offscreen platform.
#include "apps/mixscope/protocol/modules/hidi2c/HIDOverI2CFilterWidget.h"
#include "apps/mixscope/protocol/modules/hidi2c/HIDOverI2CModule.h"
#include "apps/mixscope/protocol/modules/hidi2c/cHIDOverI2CFilter.h"
#include "apps/mixscope/protocol/modules/hidi2c/cHIDOverI2CParam.h"
#include "apps/mixscope/protocol/modules/hidi2c/cHIDOverI2CSetDlg.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "apps/mixscope/widgets/cChannelWidget.h"
#include "apps/mixscope/widgets/cThresWidget.h"
#include "ui_HIDOverI2CFilterWidget.h"
#include "ui_cHIDOverI2CSetDlg.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSlider>

#include <memory>

namespace B = PAParamBlock;
namespace P = HIDParamBlock;
namespace F = HIDFilterBlock;

namespace hidpagetest {

// Every test gets its own fixture object, so no parameter or filter block carries over between
// tests. The accessors below reach into the one session, which is how a test can write a stored
// value before a page exists and read back what the page saved.
struct HidPages : ::testing::Test
{
    void SetUp() override
    {
        // Both checks are ASSERT, not EXPECT: a fatal failure here makes gtest skip the test body,
        // which would otherwise use a session that was never created.
        ASSERT_TRUE(RegisterHIDoverI2CModule());
        ASSERT_EQ(session.Create(2300), 1);
    }
    // Runs while session is still alive, as the member is destroyed only after TearDown.
    void TearDown() override { PAUnregisterProtocolModule(2300); }
    uint8_t *block() { return session.GetParamData(); }
    // The caller owns the page. A test's local page is destroyed before the fixture's session, so
    // the page never outlives it. The cast is unchecked and relies on SetUp having created session
    // type 2300.
    std::unique_ptr<cHIDOverI2CSetDlg> page()
    {
        return std::unique_ptr<cHIDOverI2CSetDlg>(static_cast<cHIDOverI2CSetDlg *>(session.CreateSettingWidget(0)));
    }
    std::unique_ptr<HIDOverI2CFilterWidget> filterPage()
    {
        return std::unique_ptr<HIDOverI2CFilterWidget>(
            static_cast<HIDOverI2CFilterWidget *>(session.CreateFilterWidget(0, 0)));
    }
    uint8_t *filterBlock() { return static_cast<cHIDOverI2CFilter *>(session.m_pFilter.get())->Block(); }
    PAProtocolSession session;
};

TEST_F(HidPages, StoredTenBitModeIsKept)
{
    // The mode has to be stored before page() is called: no update call follows, so the page must
    // pick up the block's values while it is being created.
    B::Put<int32_t>(block(), P::kAddrMode, 2);
    auto p = page();
    EXPECT_EQ(p->Form()->m_CB_AddrMode->count(), 3);
    EXPECT_EQ(p->Form()->m_CB_AddrMode->currentText(), QStringLiteral("10-bit addressing"));
    // OK without touching the form must write back the same mode, not the combo box's first entry.
    p->SettingOK();
    EXPECT_EQ(B::Get<int32_t>(block(), P::kAddrMode), 2);
}

TEST_F(HidPages, DefaultSelectsTheExtendedPortAndOkStoresIt)
{
    // Starts from a rate other than the expected 50000000, so the last check can pass only if OK
    // really stored the default.
    B::Put<int64_t>(block(), B::kSampleRate, 1000000);
    auto p = page();
    p->SettingDefault();
    EXPECT_TRUE(p->ChannelWidget()->IsExtendedPort());
    EXPECT_TRUE(p->ThresWidget()->findChild<QSlider *>()->isEnabled());
    p->SettingOK();
    EXPECT_EQ(block()[P::kExtPort], 1);
    // 0xC000 is bits 14 and 15.
    EXPECT_EQ(B::Get<uint16_t>(block(), P::kExtPortChMask), 0xC000);
    EXPECT_EQ(B::Get<int64_t>(block(), B::kSampleRate), 50000000);
}

TEST_F(HidPages, OkWithLaChannels)
{
    auto p = page();
    p->ChannelWidget()->SetRowChannel(0, 3);
    p->ChannelWidget()->SetRowChannel(1, 5);
    p->SettingOK();
    EXPECT_EQ(block()[P::kExtPort], 0);
    // Channels 3 and 5 give 1 << 3 | 1 << 5 = 0x08 + 0x20 = 0x28.
    EXPECT_EQ(B::Get<uint64_t>(block(), B::kChannelMask), 0x28u);
    EXPECT_EQ(B::Get<uint64_t>(block(), B::kSecondMask), 0u);
}

TEST_F(HidPages, FilterApplyUpdateAndClear)
{
    auto f = filterPage();
    f->Form()->m_CK_NotHID->setChecked(true);
    f->Form()->m_CK_Read->setChecked(true);
    f->FilterApply();
    EXPECT_EQ(filterBlock()[4], 1);
    EXPECT_EQ(B::Get<int32_t>(filterBlock(), F::kNotHid), 1);
    // A ticked Read box is stored as 2, whereas NotHID is stored as 1, so these fields are not
    // plain booleans.
    EXPECT_EQ(B::Get<int32_t>(filterBlock(), F::kRead), 2);
    EXPECT_EQ(B::Get<int32_t>(filterBlock(), F::kHid), 0);
    // A second widget over the same filter block: its boxes can only be right if the state came
    // through the block, not from the controls of f.
    auto g = filterPage();
    g->FilterUpdate2UI();
    EXPECT_TRUE(g->Form()->m_CK_NotHID->isChecked());
    EXPECT_TRUE(g->Form()->m_CK_Read->isChecked());
    EXPECT_FALSE(g->Form()->m_CK_Write->isChecked());
    g->Form()->m_CK_Read->setChecked(false);
    g->Form()->m_CK_NotHID->setChecked(false);
    g->FilterApply();
    EXPECT_EQ(filterBlock()[4], 1);   // apply never switches the filter off
    g->FilterClear();
    EXPECT_EQ(filterBlock()[4], 0);
}

TEST_F(HidPages, GrabsOfBothPages)
{
    auto p = page();
    auto f = filterPage();
    EXPECT_EQ(p->size(), QSize(800, 640));
    EXPECT_EQ(f->size(), QSize(203, 202));
    const QString dir = QDir::temp().filePath(QStringLiteral("hidi2c_pages"));
    // The directory must exist first, since saving a pixmap does not create it. A later run
    // overwrites the images.
    QDir().mkpath(dir);
    EXPECT_TRUE(p->grab().save(dir + QStringLiteral("/cHIDOverI2CSetDlg.png")));
    EXPECT_TRUE(f->grab().save(dir + QStringLiteral("/HIDOverI2CFilterWidget.png")));
}

} // namespace hidpagetest
