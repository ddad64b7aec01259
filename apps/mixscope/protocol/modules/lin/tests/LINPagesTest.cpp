// The LIN settings page and filter widget under the offscreen platform, created through the
// module's slots as the core's dialogs create them, and driven through their controls.
#include "apps/mixscope/protocol/modules/lin/LINFilterWidget.h"
#include "apps/mixscope/protocol/modules/lin/LINModule.h"
#include "apps/mixscope/protocol/modules/lin/cLINFilter.h"
#include "apps/mixscope/protocol/modules/lin/cLINParam.h"
#include "apps/mixscope/protocol/modules/lin/cLINSetDlg.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "apps/mixscope/widgets/cChannelWidget.h"
#include "apps/mixscope/widgets/cThresWidget.h"
#include "ui_LINFilterWidget.h"
#include "ui_cLINSetDlg.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <memory>

namespace B = PAParamBlock;
namespace P = LINParamBlock;
namespace F = LINFilterBlock;

namespace linpagetest {

// Registers the module and creates a session, so that the widgets come from the module's own
// factory calls. No record list is attached, since nothing is decoded here.
struct LINPages : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(RegisterLINModule());
        ASSERT_EQ(session.Create(P::kProtocolId), 1);
    }
    void TearDown() override { PAUnregisterProtocolModule(P::kProtocolId); }
    uint8_t *block() { return session.GetParamData(); }
    // The caller owns the returned widget, and the unique_ptr deletes it at the end of the test
    // body, before TearDown unregisters the module. The cast relies on the session having been
    // created for this module.
    std::unique_ptr<cLINSetDlg> page()
    {
        return std::unique_ptr<cLINSetDlg>(static_cast<cLINSetDlg *>(session.CreateSettingWidget(0)));
    }
    std::unique_ptr<LINFilterWidget> filterPage()
    {
        return std::unique_ptr<LINFilterWidget>(static_cast<LINFilterWidget *>(session.CreateFilterWidget(0, 0)));
    }
    uint8_t *filterBlock() { return static_cast<cLINFilter *>(session.m_pFilter.get())->Block(); }
    // The rate box belongs to the channel widget and not to the page's form, so it is looked up by
    // its object name.
    static QComboBox *rateCombo(cLINSetDlg &p) { return p.ChannelWidget()->findChild<QComboBox *>("m_DataRateCombo"); }
    // Picks a combo box entry the way a user does: open it, then keys.
    static void choose(QComboBox *box, int index)
    {
        box->setFocus();
        // Home puts the selection on entry 0 whatever was chosen before, so index Down keys end
        // exactly on the wanted entry.
        QTest::keyClick(box, Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            QTest::keyClick(box, Qt::Key_Down);
    }

    PAProtocolSession session;
};

TEST_F(LINPages, FormShowsTheStoredSettings)
{
    // The values go into the block before page() is called, because the controls are filled when
    // the page is created. Each one differs from its default, so a control left unfilled would
    // show.
    B::Put<int32_t>(block(), P::kChecksum, 1);
    B::Put<int32_t>(block(), P::kVersion, 2);
    B::Put<int32_t>(block(), P::kIdleLevel, 1);
    B::Put<int32_t>(block(), P::kChannel, 4);
    B::Put<int32_t>(block(), P::kBitRate, 10400);
    B::Put<uint16_t>(block(), B::kThreshold134, 2500);
    auto p = page();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->windowTitle(), QStringLiteral("LIN Settings"));
    EXPECT_EQ(p->size(), QSize(800, 640));
    const struct
    {
        QComboBox *box;
        QStringList items;
        int index;
    } boxes[] = {{p->Form()->m_cb_Polarity, {"Idle High", "Idle Low"}, 1},
                 {p->Form()->m_cb_Chksum, {"Normal", "Enhanced"}, 1},
                 {p->Form()->m_cb_Ver, {"LIN 2.2/2.1", "LIN 2.0", "LIN 1.3"}, 2}};
    for (const auto &b : boxes) {
        QStringList items;
        for (int i = 0; i < b.box->count(); ++i)
            items << b.box->itemText(i);
        EXPECT_EQ(items, b.items);
        EXPECT_EQ(b.box->currentIndex(), b.index);
    }
    QComboBox *rates = rateCombo(*p);
    ASSERT_TRUE(rates);
    QStringList texts;
    for (int i = 0; i < rates->count(); ++i)
        texts << rates->itemText(i);
    // Nine presets and an empty tenth entry.
    EXPECT_EQ(texts, (QStringList{"300", "600", "1200", "2400", "4800", "9600", "10400", "19200", "20000", ""}));
    EXPECT_EQ(rates->currentText(), QStringLiteral("10400"));
    EXPECT_EQ(p->ChannelWidget()->GetBitRate(), 10400);
    EXPECT_EQ(p->ChannelWidget()->GetRowChannel(0), 4);
    EXPECT_EQ(p->ChannelWidget()->DetectChannelCount, 14);
    EXPECT_EQ(p->ThresWidget()->GetThreshold(), 2500);
}

TEST_F(LINPages, OkStoresBitRateSampleRateChannelAndOptions)
{
    auto p = page();
    p->show();
    // Entry 7, counted from 0, is 19200.
    choose(rateCombo(*p), 7);
    ASSERT_EQ(rateCombo(*p)->currentText(), QStringLiteral("19200"));
    p->ChannelWidget()->SetRowChannel(0, 6);
    choose(p->Form()->m_cb_Chksum, 1);
    choose(p->Form()->m_cb_Ver, 2);
    choose(p->Form()->m_cb_Polarity, 1);
    p->ThresWidget()->SetThreshold(1200);
    // The flag is raised by the changes to the controls and has to fall back to 0 once SettingOK
    // has stored them.
    EXPECT_NE(p->m_u8Changed, 0);
    p->SettingOK();
    // The page has to keep the common and the module's rate field equal, since different blocks
    // are built from each.
    EXPECT_EQ(B::Get<uint32_t>(block(), B::kBitRate), 19200u);
    EXPECT_EQ(B::Get<int32_t>(block(), P::kBitRate), 19200);
    EXPECT_EQ(B::Get<int64_t>(block(), B::kSampleRate), 1000000);
    EXPECT_EQ(B::Get<int32_t>(block(), P::kChannel), 6);
    // The mask has one bit per used channel: channel 6 gives 1 << 6 = 0x40.
    EXPECT_EQ(B::Get<uint64_t>(block(), B::kChannelMask), 0x40u);
    EXPECT_EQ(B::Get<uint64_t>(block(), B::kSecondMask), 0u);
    EXPECT_EQ(B::Get<int32_t>(block(), P::kMarker), 5);
    EXPECT_EQ(B::Get<int32_t>(block(), P::kChecksum), 1);
    EXPECT_EQ(B::Get<int32_t>(block(), P::kVersion), 2);
    EXPECT_EQ(B::Get<int32_t>(block(), P::kIdleLevel), 1);
    EXPECT_EQ(B::Get<uint16_t>(block(), B::kThreshold134), 1200);
    EXPECT_EQ(block()[P::kExtPort], 0);
    EXPECT_EQ(p->m_u8Changed, 0);
    // Every preset lies below 84,480 bit/s: always the 1 MHz capture.
    for (int i = 0; i < 9; ++i) {
        rateCombo(*p)->setCurrentIndex(i);
        p->SettingOK();
        EXPECT_EQ(B::Get<int64_t>(block(), B::kSampleRate), 1000000) << i;
        EXPECT_EQ(B::Get<int32_t>(block(), P::kBitRate), LINBaudRates[i].value);
    }
}

TEST_F(LINPages, DefaultPutsTheDefaultsIntoTheControlsOnly)
{
    B::Put<int32_t>(block(), P::kBitRate, 19200);
    B::Put<int32_t>(block(), P::kChannel, 3);
    B::Put<int32_t>(block(), P::kVersion, 1);
    auto p = page();
    // Changed in the control but not stored, so the reset has to cover unsaved edits as well as
    // values that came from the block.
    p->Form()->m_cb_Chksum->setCurrentIndex(1);
    p->ThresWidget()->SetThreshold(3000);
    p->SettingDefault();
    EXPECT_EQ(rateCombo(*p)->currentText(), QStringLiteral("9600"));
    EXPECT_EQ(p->ChannelWidget()->GetBitRate(), 9600);
    EXPECT_EQ(p->ChannelWidget()->GetRowChannel(0), 0);
    EXPECT_EQ(p->Form()->m_cb_Chksum->currentIndex(), 0);
    EXPECT_EQ(p->Form()->m_cb_Ver->currentIndex(), 0);
    EXPECT_EQ(p->Form()->m_cb_Polarity->currentIndex(), 0);
    EXPECT_EQ(p->ThresWidget()->GetThreshold(), 1600);
    // The block still holds the old rate here. Only the SettingOK that follows carries the
    // defaults over, which lets a user reset the page and then drop the change.
    EXPECT_EQ(B::Get<int32_t>(block(), P::kBitRate), 19200);
    p->SettingOK();
    EXPECT_EQ(B::Get<int32_t>(block(), P::kBitRate), 9600);
    EXPECT_EQ(B::Get<int32_t>(block(), P::kVersion), 0);
}

// ---- Filter widget ----------------------------------------------------------------------------

struct TextCase
{
    // The text typed into the field, followed by whether it makes a condition and the value that
    // condition must have.
    const char *id;
    bool set;
    int32_t value;
};

TEST_F(LINPages, IdentifierTextsAreTwoHexDigits)
{
    auto w = filterPage();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->size(), QSize(253, 133));
    // Exactly two hex digits make a condition, in either case. A third character is ignored, so
    // "3C5" gives 3C, while a single digit or a letter beyond F gives none. "00" does set one: 0
    // is a valid value and does not mean empty.
    const TextCase cases[] = {{"3c", true, 0x3C}, {"3C5", true, 0x3C}, {"3", false, 0}, {"3G", false, 0},
                              {"ff", true, 0xFF}, {"G3", false, 0},    {"00", true, 0}};
    for (const TextCase &c : cases) {
        w->Form()->m_edIDValue->clear();
        // Overwrites the value of the round before. "3c" and "3C5" both expect 3C, so without this
        // the second could pass on a leftover.
        B::Put<int32_t>(filterBlock(), F::kId, -1);
        // Typed as key events, so the field's own input limits apply as they do for a user.
        QTest::keyClicks(w->Form()->m_edIDValue, QString::fromLatin1(c.id));
        w->FilterApply();
        EXPECT_EQ(filterBlock()[F::kIdOn], c.set ? 1 : 0) << c.id;
        // The other two fields are empty, so the filter as a whole is on exactly when this one
        // condition is.
        EXPECT_EQ(filterBlock()[cProtocolFilter::kOnOffset], c.set ? 1 : 0) << c.id;
        if (c.set) {
            EXPECT_EQ(B::Get<int32_t>(filterBlock(), F::kId), c.value) << c.id;
        }
        EXPECT_EQ(w->m_u8Changed, 0);
    }
}

TEST_F(LINPages, ApplyClearUpdate)
{
    auto w = filterPage();
    QTest::keyClicks(w->Form()->m_edIDValue, "3c");
    QTest::keyClicks(w->Form()->m_edPIDValue, "7C");
    // Not a whole byte, so the data condition stays off while the other two are set.
    QTest::keyClicks(w->Form()->m_edDataValue, "4x");
    w->FilterApply();
    // Points at the live block, so the checks further down see each later apply and clear.
    const uint8_t *b = filterBlock();
    EXPECT_EQ(b[4], 1);
    EXPECT_EQ(b[F::kIdOn], 1);
    EXPECT_EQ(b[F::kPidOn], 1);
    EXPECT_EQ(b[F::kDataOn], 0);
    EXPECT_EQ(B::Get<int32_t>(b, F::kPid), 0x7C);

    // Update puts the texts of the set conditions back.
    auto again = filterPage();
    again->FilterUpdate2UI();
    // The two texts come back in the case they were typed in, "3c" and "7C". They are therefore
    // kept as text, since formatting the stored numbers would give both the same case.
    EXPECT_EQ(again->Form()->m_edIDValue->text(), QStringLiteral("3c"));
    EXPECT_EQ(again->Form()->m_edPIDValue->text(), QStringLiteral("7C"));
    EXPECT_EQ(again->Form()->m_edDataValue->text(), QString());

    // All three texts empty: the filter is inactive.
    for (QLineEdit *e : {w->Form()->m_edIDValue, w->Form()->m_edPIDValue, w->Form()->m_edDataValue})
        e->clear();
    w->FilterApply();
    EXPECT_EQ(b[4], 0);
    EXPECT_EQ(b[F::kIdOn] | b[F::kPidOn] | b[F::kDataOn], 0);

    QTest::keyClicks(w->Form()->m_edDataValue, "A5");
    w->FilterApply();
    EXPECT_EQ(b[4], 1);
    EXPECT_EQ(B::Get<int32_t>(b, F::kData), 0xA5);
    // Set by hand, so that the 0 expected below must come from FilterClear.
    w->m_u8Changed = 1;
    w->FilterClear();
    EXPECT_EQ(b[4], 0);
    EXPECT_EQ(w->Form()->m_edDataValue->text(), QString());
    EXPECT_EQ(w->m_u8Changed, 0);
    // An inactive filter leaves the controls as they are.
    w->Form()->m_edIDValue->setText("11");
    // The filter was cleared above, so this call must return without touching the text just set.
    w->FilterUpdate2UI();
    EXPECT_EQ(w->Form()->m_edIDValue->text(), QStringLiteral("11"));
}

} // namespace linpagetest
