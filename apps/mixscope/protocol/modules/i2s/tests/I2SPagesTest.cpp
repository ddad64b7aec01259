// The I2S settings page and filter widget under the offscreen platform, created through the
// module's slots as the core's dialogs create them.
#include "apps/mixscope/protocol/modules/i2s/I2SFilterWidget.h"
#include "apps/mixscope/protocol/modules/i2s/I2SModule.h"
#include "apps/mixscope/protocol/modules/i2s/cI2SFilter.h"
#include "apps/mixscope/protocol/modules/i2s/cI2SParam.h"
#include "apps/mixscope/protocol/modules/i2s/cI2SSetDlg.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "apps/mixscope/widgets/cChannelWidget.h"
#include "apps/mixscope/widgets/cThresWidget.h"
#include "ui_I2SFilterWidget.h"
#include "ui_cI2SSetDlg.h"

#include <gtest/gtest.h>

#include <QTest>

#include <memory>

namespace B = PAParamBlock;
namespace P = I2SParamBlock;
namespace F = I2SFilterBlock;

namespace i2spagetest {

// Every test starts from a freshly registered module and its own session for protocol 2310. Tests
// prepare the session's bytes through block(), create a widget with page() or filterPage(), act on
// it, then read the bytes back.
struct I2SPages : ::testing::Test
{
    void SetUp() override
    {
        // The ASSERT leaves SetUp() on failure, so Create() runs only when the module is in the
        // protocol table.
        ASSERT_TRUE(RegisterI2SModule());
        ASSERT_EQ(session.Create(2310), 1);
    }
    // The session member is destroyed after TearDown(), so it outlives the registration. Without
    // the removal, protocol 2310 would stay registered when the next test's SetUp() registers it.
    void TearDown() override { PAUnregisterProtocolModule(2310); }
    uint8_t *block() { return session.GetParamData(); }
    std::unique_ptr<cI2SSetDlg> page()
    {
        // The cast is unchecked, so the slot must really hand out a cI2SSetDlg. The unique_ptr
        // makes the test the owner and deletes the page when the test ends.
        return std::unique_ptr<cI2SSetDlg>(static_cast<cI2SSetDlg *>(session.CreateSettingWidget(0)));
    }
    std::unique_ptr<I2SFilterWidget> filterPage()
    {
        return std::unique_ptr<I2SFilterWidget>(static_cast<I2SFilterWidget *>(session.CreateFilterWidget(0, 0)));
    }
    // This dereferences m_pFilter, so the session must already have its filter. The test that uses
    // it calls filterPage() first.
    uint8_t *filterBlock() { return static_cast<cI2SFilter *>(session.m_pFilter.get())->Block(); }

    PAProtocolSession session;
};

QStringList itemsOf(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// The block is filled before page() because the page loads its controls while it is being created.
TEST_F(I2SPages, FormShowsTheStoredBlock)
{
    B::Put<int32_t>(block(), P::kClk, 7);
    B::Put<int32_t>(block(), P::kWs, 8);
    B::Put<int32_t>(block(), P::kData, 9);
    B::Put<int32_t>(block(), P::kFraming, 2);
    B::Put<int32_t>(block(), P::kClockEdge, 1);
    // The block holds the word width minus one, which is also the combo index: 23 must show as
    // "24".
    B::Put<int32_t>(block(), P::kDataBits, 23);
    B::Put<int32_t>(block(), P::kSpeed, 2);
    B::Put<uint16_t>(block(), B::kThreshold134, 2500);
    auto p = page();
    ASSERT_TRUE(p);
    // A child widget reports isVisible() as false until its window is shown. Without this call the
    // checks on the hidden controls would pass for the wrong reason and the one on m_CB_Speed
    // would fail.
    p->show();
    EXPECT_EQ(p->size(), QSize(800, 640));
    EXPECT_EQ(p->font().pointSize(), 10);
    const auto *f = p->Form();
    EXPECT_EQ(itemsOf(f->m_CB_PCM), (QStringList{"I2S", "Left justified", "TDM", "PCM"}));
    EXPECT_EQ(itemsOf(f->m_CB_CLK), (QStringList{"Rising Latch", "Falling Latch"}));
    EXPECT_EQ(itemsOf(f->m_CB_Speed), (QStringList{"2 Mhz", "10 MHz", "50 MHz"}));
    EXPECT_EQ(itemsOf(f->m_CB_LSB), (QStringList{"MSB", "LSB"}));
    ASSERT_EQ(f->m_CB_Bits->count(), 32);
    EXPECT_EQ(f->m_CB_Bits->itemText(0), QStringLiteral("1"));
    EXPECT_EQ(f->m_CB_Bits->itemText(31), QStringLiteral("32"));
    EXPECT_EQ(f->m_CB_Shift->count(), 16);
    EXPECT_EQ(f->m_CB_Shift->itemText(15), QStringLiteral("15"));
    EXPECT_FALSE(f->m_CB_Shift->isVisible());
    EXPECT_FALSE(f->m_stShift->isVisible());
    EXPECT_FALSE(f->m_CB_LSB->isVisible());
    EXPECT_FALSE(f->m_stLSB->isVisible());
    EXPECT_TRUE(f->m_CB_Speed->isVisible());
    EXPECT_EQ(f->m_stSpeed->text(), QStringLiteral("Frequnecy"));
    EXPECT_EQ(f->groupBox->title(), QStringLiteral("Options"));
    EXPECT_EQ(f->m_CB_PCM->currentIndex(), 2);
    EXPECT_EQ(f->m_CB_CLK->currentIndex(), 1);
    EXPECT_EQ(f->m_CB_Bits->currentText(), QStringLiteral("24"));
    EXPECT_EQ(f->m_CB_Speed->currentIndex(), 2);
    EXPECT_EQ(p->ChannelWidget()->GetRowChannel(0), 7);
    EXPECT_EQ(p->ChannelWidget()->GetRowChannel(1), 8);
    EXPECT_EQ(p->ChannelWidget()->GetRowChannel(2), 9);
    EXPECT_EQ(p->ChannelWidget()->DetectChannelCount, 11);
    EXPECT_EQ(p->ThresWidget()->GetThreshold(), 2500);
    EXPECT_FALSE(p->ChannelWidget()->IsExtendedPort());
}

// Changes go through the controls and are read back from the block, so the test covers the way
// from form to storage.
TEST_F(I2SPages, OkStoresChannelsMaskAndSpeed)
{
    auto p = page();
    p->show();
    p->ChannelWidget()->SetRowChannel(0, 3);
    p->ChannelWidget()->SetRowChannel(1, 4);
    p->ChannelWidget()->SetRowChannel(2, 5);
    // "10 MHz", picked from the keyboard.
    p->Form()->m_CB_Speed->setFocus();
    // A key press counts as user input and makes the combo emit activated(), which
    // setCurrentIndex() does not. One step down reaches "10 MHz" only if the box starts on its
    // first item, and the ASSERT below confirms that it did.
    QTest::keyClick(p->Form()->m_CB_Speed, Qt::Key_Down);
    ASSERT_EQ(p->Form()->m_CB_Speed->currentText(), QStringLiteral("10 MHz"));
    p->Form()->m_CB_PCM->setCurrentIndex(3);
    p->Form()->m_CB_Bits->setCurrentIndex(31);
    p->ThresWidget()->SetThreshold(1200);
    // The flag has to be nonzero here, otherwise the zero after SettingOK() would not prove that
    // OK clears it.
    EXPECT_NE(p->m_u8Changed, 0);
    p->SettingOK();
    EXPECT_EQ(p->m_u8Changed, 0);
    // One bit per assigned channel: channels 3, 4 and 5 give 0x08 + 0x10 + 0x20 = 0x38.
    EXPECT_EQ(B::Get<uint64_t>(block(), B::kChannelMask), 0x38u);
    EXPECT_EQ(B::Get<uint64_t>(block(), B::kSecondMask), 0u);
    EXPECT_EQ(B::Get<int32_t>(block(), P::kClk), 3);
    EXPECT_EQ(B::Get<int32_t>(block(), P::kWs), 4);
    EXPECT_EQ(B::Get<int32_t>(block(), P::kData), 5);
    EXPECT_EQ(B::Get<int32_t>(block(), P::kSpeed), 1);
    EXPECT_EQ(B::Get<int64_t>(block(), B::kSampleRate), 100000000);
    EXPECT_EQ(B::Get<int32_t>(block(), P::kFraming), 3);
    EXPECT_EQ(B::Get<int32_t>(block(), P::kDataBits), 31);
    EXPECT_EQ(B::Get<int32_t>(block(), P::kMarker), 6);
    EXPECT_EQ(B::Get<int32_t>(block(), P::kConstant1), 1);
    EXPECT_EQ(B::Get<uint16_t>(block(), B::kThreshold134), 1200);
    EXPECT_EQ(block()[P::kExtPort], 0);
    // The other speeds.
    const int64_t rates[3] = {20000000, 100000000, 200000000};
    // The same page is confirmed three times, so OK must be repeatable. The sample rate is not a
    // fixed multiple of the shown frequency: it is ten times for the first two items but only four
    // times for 50 MHz.
    for (int i = 0; i < 3; ++i) {
        p->Form()->m_CB_Speed->setCurrentIndex(i);
        p->SettingOK();
        EXPECT_EQ(B::Get<int64_t>(block(), B::kSampleRate), rates[i]);
    }
}

// The bit order box is hidden but still has to be loaded. If it stayed at index 0, pressing OK
// would overwrite the stored 1 without the user seeing it.
TEST_F(I2SPages, HiddenBitOrderIsKeptThroughOk)
{
    B::Put<int32_t>(block(), P::kBitOrder, 1);
    auto p = page();
    EXPECT_EQ(p->Form()->m_CB_LSB->currentIndex(), 1);
    p->SettingOK();
    EXPECT_EQ(B::Get<int32_t>(block(), P::kBitOrder), 1);
}

// Each stored value is chosen to differ from its default, so a field that SettingDefault() missed
// would show up after OK.
TEST_F(I2SPages, DefaultThenOk)
{
    B::Put<int32_t>(block(), P::kFraming, 1);
    B::Put<int32_t>(block(), P::kClockEdge, 1);
    B::Put<int32_t>(block(), P::kDataBits, 7);
    B::Put<int32_t>(block(), P::kSpeed, 2);
    B::Put<int32_t>(block(), P::kBitOrder, 1);
    B::Put<int32_t>(block(), P::kClk, 9);
    B::Put<uint16_t>(block(), B::kThreshold134, 3000);
    auto p = page();
    p->SettingDefault();
    // Nothing is stored before OK.
    EXPECT_EQ(B::Get<int32_t>(block(), P::kDataBits), 7);
    p->SettingOK();
    // Stored 15 means the default width is 16 bits.
    EXPECT_EQ(B::Get<int32_t>(block(), P::kDataBits), 15);
    EXPECT_EQ(B::Get<int32_t>(block(), P::kFraming), 0);
    EXPECT_EQ(B::Get<int32_t>(block(), P::kClockEdge), 0);
    EXPECT_EQ(B::Get<int32_t>(block(), P::kBitOrder), 0);
    EXPECT_EQ(B::Get<int32_t>(block(), P::kSpeed), 0);
    EXPECT_EQ(B::Get<int64_t>(block(), B::kSampleRate), 20000000);
    EXPECT_EQ(B::Get<int32_t>(block(), P::kClk), 0);
    // The mask 0x7 is 1 + 2 + 4, so the three default signals sit on channels 0, 1 and 2.
    EXPECT_EQ(B::Get<uint64_t>(block(), B::kChannelMask), 0x7u);
    EXPECT_EQ(B::Get<uint16_t>(block(), B::kThreshold134), 1600);
}

// QComboBox drops to no selection when given an index past its end, so the page has to clamp. Here
// 99 ends on the last width, "32", and -3 on the first speed.
TEST_F(I2SPages, StoredValuesOutOfRangeShowAtTheNearestItem)
{
    B::Put<int32_t>(block(), P::kDataBits, 99);
    B::Put<int32_t>(block(), P::kSpeed, -3);
    auto p = page();
    EXPECT_EQ(p->Form()->m_CB_Bits->currentText(), QStringLiteral("32"));
    EXPECT_EQ(p->Form()->m_CB_Speed->currentIndex(), 0);
}

TEST_F(I2SPages, FilterWidgetAppliesClearsAndShows)
{
    auto w = filterPage();
    ASSERT_TRUE(w);
    w->show();
    EXPECT_EQ(w->size(), QSize(278, 92));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Form"));
    EXPECT_EQ(w->Form()->m_stFilterCh->text(), QStringLiteral("Filter channel"));
    QComboBox *box = w->Form()->m_cbFilterCh;
    EXPECT_EQ(itemsOf(box), (QStringList{"None", "Right", "Left"}));

    box->setFocus();
    // Two steps down from "None" pass "Right" and stop on "Left", index 2.
    QTest::keyClick(box, Qt::Key_Down);
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_NE(w->m_u8Changed, 0);
    w->FilterApply();
    EXPECT_EQ(w->m_u8Changed, 0);
    // Byte 4 of the filter block is the active flag: 1 for Right or Left, 0 for None. The
    // selection itself is stored as the combo index.
    EXPECT_EQ(filterBlock()[4], 1);
    EXPECT_EQ(B::Get<int32_t>(filterBlock(), F::kSelection), 2);

    // A fresh widget shows the stored selection.
    auto again = filterPage();
    // Both widgets work on the one filter owned by the session, so the second one sees what the
    // first applied.
    again->FilterUpdate2UI();
    EXPECT_EQ(again->Form()->m_cbFilterCh->currentText(), QStringLiteral("Left"));

    box->setCurrentIndex(0);
    w->FilterApply();
    EXPECT_EQ(filterBlock()[4], 0);
    EXPECT_EQ(B::Get<int32_t>(filterBlock(), F::kSelection), 0);

    box->setCurrentIndex(1);
    w->FilterApply();
    EXPECT_EQ(filterBlock()[4], 1);
    // Clearing takes effect at once: box, active flag and change marker are all reset with no
    // FilterApply() afterwards.
    w->FilterClear();
    EXPECT_EQ(box->currentIndex(), 0);
    EXPECT_EQ(filterBlock()[4], 0);
    EXPECT_EQ(w->m_u8Changed, 0);
    // An inactive filter leaves the widget as it is.
    box->setCurrentIndex(2);
    // The flag is 0 after the clear, so index 2, which was never applied, must survive this call.
    w->FilterUpdate2UI();
    EXPECT_EQ(box->currentIndex(), 2);
}

} // namespace i2spagetest
