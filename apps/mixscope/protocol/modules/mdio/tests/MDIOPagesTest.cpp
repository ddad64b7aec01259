// The MDIO settings page and filter widget under the offscreen platform, created through the
// module's slots as the core's dialogs create them, driven with QTest.
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/modules/mdio/MDIOFilterWidget.h"
#include "apps/mixscope/protocol/modules/mdio/MDIOModule.h"
#include "apps/mixscope/protocol/modules/mdio/cMDIOFilter.h"
#include "apps/mixscope/protocol/modules/mdio/cMDIOParam.h"
#include "apps/mixscope/protocol/modules/mdio/cMDIOSetDlg.h"
#include "apps/mixscope/protocol/modules/mdio/tests/MDIOBusWords.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "apps/mixscope/widgets/cChannelWidget.h"
#include "apps/mixscope/widgets/cThresWidget.h"
#include "core/data/jXListRAM.h"
#include "ui_MDIOFilterWidget.h"
#include "ui_cMDIOSetDlg.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMutex>
#include <QTest>

#include <memory>

namespace B = PAParamBlock;
namespace P = MDIOParamBlock;
namespace F = MDIOFilterBlock;

namespace mdiopagetest {

// Runs the settings page and the filter widget against a real session without a dialog around
// them. Widgets are created through the session, driven by simulated input, and judged by the
// bytes they leave in the parameter or filter block and by the records that still pass the filter.
// Each test gets its own registration, session and record list.
struct MDIOPages : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(RegisterMDIOModule());
        ASSERT_EQ(session.Create(P::kProtocolId), 1);
        session.GetFwData()->SetRecordLists(&lock, &lock, &list, &list);
    }
    void TearDown() override { PAUnregisterProtocolModule(P::kProtocolId); }
    // The session's live parameter block. Tests write to it before opening a page and read it
    // after SettingOK().
    uint8_t *block() { return session.GetParamData(); }
    // The caller owns the page. The downcast is unchecked and relies on the session having been
    // created for MDIO.
    std::unique_ptr<cMDIOSetDlg> page()
    {
        return std::unique_ptr<cMDIOSetDlg>(static_cast<cMDIOSetDlg *>(session.CreateSettingWidget(0)));
    }
    // A new widget on each call, but all of them work on the session's single filter, which lets
    // one widget read back what another has applied.
    std::unique_ptr<MDIOFilterWidget> filterPage()
    {
        return std::unique_ptr<MDIOFilterWidget>(static_cast<MDIOFilterWidget *>(session.CreateFilterWidget(0, 0)));
    }
    uint8_t *filterBlock() { return static_cast<cMDIOFilter *>(session.m_pFilter.get())->Block(); }
    // Which of the decoded records the filter shows.
    std::vector<bool> shown()
    {
        // Asks the filter about each record in capture order, so the result can be compared
        // position by position with the frames written.
        std::vector<bool> out;
        for (uint64_t i = 0; i < list.GetCount(); ++i)
            out.push_back(session.RecordPasses(list.GetAt(i), 0));
        return out;
    }
    // A check box reacts to clicks on its indicator and label, not over its full width. Clicking 4
    // pixels from the left edge hits the indicator, where the centre of a wide box might miss.
    static void click(QCheckBox *box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2)); }
    // Types key by key as a user would. The text is added to what the field holds, so a test that
    // wants to replace it clears the field first.
    static void type(QLineEdit *edit, const char *text)
    {
        edit->setFocus();
        QTest::keyClicks(edit, QString::fromLatin1(text));
    }

    PAProtocolSession session;
    QMutex lock;
    jXListRAM<PAReportRecord> list;
};

// Also pins the defaults of a new session: bypass on, 50 MHz, 32 preamble bits, channels 0 and 1,
// threshold 1600.
TEST_F(MDIOPages, FormCarriesItsTexts)
{
    auto p = page();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->windowTitle(), QStringLiteral("MDIO Settings"));
    EXPECT_EQ(p->size(), QSize(800, 640));
    EXPECT_EQ(p->Form()->m_ckBypassTAErr->text(), QStringLiteral("Bypass TA (Turnaround) error"));
    EXPECT_TRUE(p->Form()->m_ckBypassTAErr->isChecked());
    ASSERT_EQ(p->Form()->m_cbSampleRate->count(), 2);
    EXPECT_EQ(p->Form()->m_cbSampleRate->itemText(0), QStringLiteral("50 MHz"));
    EXPECT_EQ(p->Form()->m_cbSampleRate->itemText(1), QStringLiteral("200 MHz"));
    EXPECT_EQ(p->Form()->m_cbSampleRate->currentIndex(), 0);
    EXPECT_EQ(p->Form()->spPreambleBits->value(), 32);
    EXPECT_EQ(p->ChannelWidget()->GetRowChannel(0), 0);
    EXPECT_EQ(p->ChannelWidget()->GetRowChannel(1), 1);
    EXPECT_EQ(p->ChannelWidget()->DetectChannelCount, 12);
    EXPECT_EQ(p->ThresWidget()->GetThreshold(), 1600);
    QStringList labels;
    // The channel names are labels inside the channel widget, so they are collected recursively
    // and tested for presence, not for position.
    for (const QLabel *l : p->ChannelWidget()->findChildren<QLabel *>())
        labels << l->text();
    EXPECT_TRUE(labels.contains(QStringLiteral("MDC"))) << labels.join('|').toStdString();
    EXPECT_TRUE(labels.contains(QStringLiteral("MDIO"))) << labels.join('|').toStdString();
}

// Changes each kind of setting on the page, then checks that OK writes them all to the block and
// clears the changed flag.
TEST_F(MDIOPages, OkStoresChannelsMaskRateAndOptions)
{
    auto p = page();
    p->ChannelWidget()->SetRowChannel(0, 4);
    p->ChannelWidget()->SetRowChannel(1, 5);
    p->Form()->m_cbSampleRate->setCurrentIndex(1);
    // The box starts checked, so a single click turns the bypass off.
    click(p->Form()->m_ckBypassTAErr);
    EXPECT_FALSE(p->Form()->m_ckBypassTAErr->isChecked());
    p->ThresWidget()->SetThreshold(2500);
    EXPECT_NE(p->m_u8Changed, 0);
    p->SettingOK();
    // Bits 4 and 5 for the two chosen channels: 0x10 + 0x20 = 0x30.
    EXPECT_EQ(B::Get<uint64_t>(block(), B::kChannelMask), 0x30u);
    EXPECT_EQ(B::Get<uint64_t>(block(), B::kSecondMask), 0u);
    EXPECT_EQ(B::Get<int32_t>(block(), P::kMdc), 4);
    EXPECT_EQ(B::Get<int32_t>(block(), P::kMdio), 5);
    EXPECT_EQ(B::Get<int64_t>(block(), B::kSampleRate), 200000000);
    EXPECT_EQ(block()[P::kBypassTa], 0);
    EXPECT_EQ(B::Get<int32_t>(block(), P::kMarker), 6);
    EXPECT_EQ(B::Get<uint16_t>(block(), B::kThreshold134), 2500);
    EXPECT_EQ(block()[P::kColumnLayout], 32);
    EXPECT_EQ(p->m_u8Changed, 0);
}

// The list offers just 50 and 200 MHz. A stored 100 MHz matches neither entry and selects the
// first one. Each page() call builds a page that reads the block afresh.
TEST_F(MDIOPages, AStoredRateOutsideTheListOpensOn50MHz)
{
    B::Put<int64_t>(block(), B::kSampleRate, 100000000);
    EXPECT_EQ(page()->Form()->m_cbSampleRate->currentIndex(), 0);
    B::Put<int64_t>(block(), B::kSampleRate, 200000000);
    EXPECT_EQ(page()->Form()->m_cbSampleRate->currentIndex(), 1);
}

TEST_F(MDIOPages, PreambleSpinTakes3To32AndOkWith3GivesFirmwareByte2)
{
    auto p = page();
    QSpinBox *spin = p->Form()->spPreambleBits;
    // The spin box limits a value set by code: 40 becomes 32.
    spin->setValue(40);
    EXPECT_EQ(spin->value(), 32);
    spin->setFocus();
    // Selecting the old text makes the typed digit replace it; otherwise the digit would be added
    // to the old number.
    spin->selectAll();
    QTest::keyClicks(spin, QStringLiteral("2"));
    QTest::keyClick(spin, Qt::Key_Enter);
    // Typing 2 is below the minimum. What the spin box makes of it on Enter is left to Qt, so only
    // the lower bound is checked.
    EXPECT_GE(spin->value(), 3);
    spin->selectAll();
    QTest::keyClicks(spin, QStringLiteral("3"));
    QTest::keyClick(spin, Qt::Key_Enter);
    EXPECT_EQ(spin->value(), 3);
    p->SettingOK();
    EXPECT_EQ(B::Get<int32_t>(block(), P::kPreambleBits), 3);
    uint8_t *fw = nullptr;
    ASSERT_EQ(session.GetFwConfig(&fw), P::kFwSize);
    // The firmware block holds one less than the setting, so 3 preamble bits give 2.
    EXPECT_EQ(fw[138], 2);
    EXPECT_EQ(fw[137], 0x50);
    delete[] fw;
}

// Moves the settings away from their defaults, then checks that Default restores them all except
// the sample rate, which keeps the user's choice of 200 MHz.
TEST_F(MDIOPages, DefaultKeepsTheRate)
{
    auto p = page();
    p->ChannelWidget()->SetRowChannel(0, 6);
    p->Form()->m_cbSampleRate->setCurrentIndex(1);
    p->Form()->m_ckBypassTAErr->setChecked(false);
    p->Form()->spPreambleBits->setValue(10);
    p->ThresWidget()->SetThreshold(3000);
    p->SettingDefault();
    EXPECT_EQ(p->ChannelWidget()->GetRowChannel(0), 0);
    EXPECT_EQ(p->ChannelWidget()->GetRowChannel(1), 1);
    EXPECT_EQ(p->ThresWidget()->GetThreshold(), 1600);
    EXPECT_TRUE(p->Form()->m_ckBypassTAErr->isChecked());
    EXPECT_EQ(p->Form()->spPreambleBits->value(), 32);
    EXPECT_EQ(p->Form()->m_cbSampleRate->currentIndex(), 1);
}

// ---- Filter widget ----------------------------------------------------------------------------

TEST_F(MDIOPages, FilterFormCarriesItsTexts)
{
    auto f = filterPage();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->size(), QSize(259, 438));
    EXPECT_EQ(f->Form()->m_stChkAddr->text(), QStringLiteral("PHY Address (Hex): "));
    EXPECT_EQ(f->Form()->m_stChkAddrEx->text(), QStringLiteral("REG Address (Hex): "));
    // Compared character by character: the two spaces before "(Hex)" and the space at the end
    // belong to the text.
    EXPECT_EQ(f->Form()->m_stChkAddrEx_2->text(), QStringLiteral("Data / Address  (Hex): "));
    EXPECT_EQ(f->Form()->m_CK_RdInc->text(), QStringLiteral("Read Inc."));
    EXPECT_EQ(f->Form()->m_CK_NotPHYAddr->text(), QStringLiteral("Not"));
}

// The frames go to PHY 0x1F, 1, 0x1F and 0. With "Not" set, the first and third stay and the other
// two are hidden.
TEST_F(MDIOPages, PhyNotHidesEveryOtherAddress)
{
    mdiotest::BusWords w;
    w.Clause22(2, 0x1F, 1, 1).Clause22(2, 1, 1, 2).Clause45(3, 0x1F, 3, 3).Clause45(1, 0, 3, 4);
    session.RunProtocolDecode(w.Data(), w.Length(), 3);
    auto f = filterPage();
    type(f->Form()->m_edPHYAddr, "1F");
    click(f->Form()->m_CK_NotPHYAddr);
    f->FilterApply();
    // Byte 4 is the filter's main switch. Applying a condition turns it on, and FilterClear() in
    // the last test turns it off.
    EXPECT_EQ(filterBlock()[4], 1);
    EXPECT_EQ(filterBlock()[F::kPhyOn], 1);
    EXPECT_EQ(B::Get<int32_t>(filterBlock(), F::kPhy), 0x1F);
    EXPECT_EQ(B::Get<int32_t>(filterBlock(), F::kPhyNot), 1);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, true, false}));
}

// Operation code 2 is a plain read in Clause 22 and a read-increment in Clause 45. The second
// record must therefore stay visible, and the separate flag for reads must stay 0.
TEST_F(MDIOPages, ReadIncOnlyHidesClause45ReadIncrements)
{
    mdiotest::BusWords w;
    w.Clause45(2, 1, 1, 1).Clause22(2, 1, 1, 2).Clause45(3, 1, 1, 3).Clause45(2, 2, 3, 4);
    session.RunProtocolDecode(w.Data(), w.Length(), 3);
    auto f = filterPage();
    click(f->Form()->m_CK_RdInc);
    f->FilterApply();
    EXPECT_EQ(B::Get<int32_t>(filterBlock(), F::kHideReadInc), 1);
    EXPECT_EQ(B::Get<int32_t>(filterBlock(), F::kHideRead), 0);
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, true, false}));
}

// Goes through the text fields one after another on the same four records, ending with empty
// fields that hide nothing.
TEST_F(MDIOPages, RegisterAndDataTextsAndAnEmptyApply)
{
    mdiotest::BusWords w;
    w.Clause22(2, 1, 0x10, 0x0141).Clause22(2, 1, 2, 0x0141).Clause45(0, 1, 0x10, 7).Clause22(1, 1, 3, 9);
    session.RunProtocolDecode(w.Data(), w.Length(), 3);
    auto f = filterPage();
    type(f->Form()->m_edREGAddr, "10");
    f->FilterApply();
    // 0x10 matches the register of the first frame and the device of the third, a Clause 45 frame,
    // so both are hidden.
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false, true}));
    f->Form()->m_edREGAddr->clear();
    type(f->Form()->m_edDataValue, "0141");
    f->FilterApply();
    // An emptied field switches its condition off. Otherwise the third record would still be
    // hidden by the register.
    EXPECT_EQ(filterBlock()[F::kRegOn], 0);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true, true}));
    // A text that is no hexadecimal number is the value 0.
    f->Form()->m_edDataValue->setText(QStringLiteral("xyz"));
    f->FilterApply();
    EXPECT_EQ(B::Get<int32_t>(filterBlock(), F::kData), 0);
    // Empty is not the same as 0: no text means no condition, while unreadable text is a condition
    // on the value 0.
    f->Form()->m_edDataValue->clear();
    f->FilterApply();
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, true}));
}

// Fills the filter through one widget and reads it back through a second, which shares nothing
// with the first except the session's filter block.
TEST_F(MDIOPages, ApplyUpdateRoundTripAndClear)
{
    auto f = filterPage();
    type(f->Form()->m_edPHYAddr, "1a");
    type(f->Form()->m_edDataValue, "BEEF");
    click(f->Form()->m_CK_NotDataValue);
    click(f->Form()->m_CK_Addr);
    click(f->Form()->m_CK_Write);
    f->FilterApply();
    EXPECT_EQ(B::Get<int32_t>(filterBlock(), F::kHideAddress), 1);
    EXPECT_EQ(B::Get<int32_t>(filterBlock(), F::kHideWrite), 1);
    EXPECT_EQ(B::Get<int32_t>(filterBlock(), F::kData), 0xBEEF);

    auto g = filterPage();
    g->FilterUpdate2UI();
    // The block keeps numbers, not the typed text, and they come back as lower-case hex: "BEEF" is
    // shown as "beef".
    EXPECT_EQ(g->Form()->m_edPHYAddr->text(), QStringLiteral("1a"));
    EXPECT_EQ(g->Form()->m_edDataValue->text(), QStringLiteral("beef"));
    EXPECT_TRUE(g->Form()->m_CK_NotDataValue->isChecked());
    EXPECT_FALSE(g->Form()->m_CK_NotPHYAddr->isChecked());
    // A condition that is off must leave its field empty. A "0" there would become a real
    // condition at the next apply.
    EXPECT_TRUE(g->Form()->m_edREGAddr->text().isEmpty());
    EXPECT_TRUE(g->Form()->m_CK_Addr->isChecked());
    EXPECT_TRUE(g->Form()->m_CK_Write->isChecked());
    EXPECT_FALSE(g->Form()->m_CK_Read->isChecked());
    // Loading the block fills the fields by code, which must not count as a change made by the
    // user.
    EXPECT_EQ(g->m_u8Changed, 0);

    // Set by hand, because the flag is already 0 at this point and the reset done by FilterClear()
    // could not be seen otherwise.
    g->m_u8Changed = 1;
    g->FilterClear();
    EXPECT_EQ(filterBlock()[4], 0);
    EXPECT_TRUE(g->Form()->m_edPHYAddr->text().isEmpty());
    EXPECT_FALSE(g->Form()->m_CK_Addr->isChecked());
    EXPECT_EQ(g->m_u8Changed, 0);
}

} // namespace mdiopagetest
