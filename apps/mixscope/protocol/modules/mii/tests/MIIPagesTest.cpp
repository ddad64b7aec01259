// The MII settings page and filter widget under QTest offscreen: the stored block shown and
// stored back, the mode, rate and simplex rules, Quick Setting, the custom packet trigger
// through the packet-dialog registry, and the filter texts.
#include "apps/mixscope/protocol/modules/mii/MIIFilterWidget.h"
#include "apps/mixscope/protocol/modules/mii/MIIPacketDialog.h"
#include "apps/mixscope/protocol/modules/mii/cMIIFilter.h"
#include "apps/mixscope/protocol/modules/mii/cMIIParam.h"
#include "apps/mixscope/protocol/modules/mii/cMIISetDlg.h"
#include "apps/mixscope/protocol/pages/PAPacketDialogs.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/widgets/cThresWidget.h"
#include "core/triggers/protocol/mii/MII_SingleTrigDlg.h"
#include "core/triggers/protocol/mii/MII_TrigObj.h"
#include "core/triggers/protocol/mii/MII_TrigObjWidget.h"
#include "testing/ScriptedModalDialogs.h"
#include "ui_MIIFilterWidget.h"
#include "ui_cMIISetDlg.h"

#include <QApplication>
#include <QDialog>
#include <QCoreApplication>
#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace miipagestest {

namespace B = PAParamBlock;
namespace P = MIIParamBlock;
namespace F = MIIFilterBlock;

// Each test gets a fresh fixture, so a page always opens on an untouched default block. The usual
// path is to write bytes through b(), build a cMIISetDlg over the same param, check or drive its
// controls, call SettingOK, and read the bytes again. Bytes a page should load on opening must
// therefore be written before it is built. Dialogs opened by a page are answered through the
// dialogs member.
struct MIIPage : ::testing::Test
{
    uint8_t *b() { return param.Block(); }
    // Returns the channel numbers in signal order, transmit as CLK, D0 to D3, EN, ER, COL and
    // receive as CLK, D0 to D3, DV, ER. The expected lists in the tests depend on this order.
    std::vector<int> values(cMIISetDlg &page, bool tx)
    {
        Ui::cMIISetDlg *u = page.Form();
        std::vector<QSpinBox *> boxes = tx ? std::vector<QSpinBox *>{u->spTX_CLK, u->spTX_D0, u->spTX_D1, u->spTX_D2,
                                                                     u->spTX_D3, u->spTX_EN, u->spTX_ER, u->spTX_COL}
                                           : std::vector<QSpinBox *>{u->spRX_CLK, u->spRX_D0, u->spRX_D1, u->spRX_D2,
                                                                     u->spRX_D3, u->spRX_DV, u->spRX_ER};
        std::vector<int> out;
        for (QSpinBox *s : boxes)
            out.push_back(s->value());
        return out;
    }
    std::vector<bool> enabled(const std::vector<QWidget *> &w)
    {
        std::vector<bool> out;
        for (QWidget *x : w)
            out.push_back(x->isEnabled());
        return out;
    }
    // Called after opening and after mode or rate changes, to show that none of them ticks an
    // error trigger. The clock edge must also still read Rising, even in the mode that disables
    // its combo box.
    void expectErrorBoxesClear(cMIISetDlg &page)
    {
        Ui::cMIISetDlg *u = page.Form();
        for (QCheckBox *c : {u->ckCollision, u->ckCRCError, u->ckErrorPin, u->ckFormatError, u->ckFrameError,
                             u->ckCarrierExtend, u->ckCarrierExtendError, u->ckFalseIndication})
            EXPECT_FALSE(c->isChecked()) << c->objectName().toStdString();
        EXPECT_EQ(u->cbClkActive->currentText(), QStringLiteral("Rising"));
    }
    cMIIParam param;
    ScriptedModalDialogs dialogs;
};

TEST_F(MIIPage, DefaultsOpenAndStoreBack)
{
    cMIISetDlg page(&param);
    Ui::cMIISetDlg *u = page.Form();
    EXPECT_EQ(u->cbMIIMode->currentText(), QStringLiteral("MII"));
    EXPECT_EQ(u->cbClkActive->currentText(), QStringLiteral("Rising"));
    EXPECT_EQ(u->cbSampleRate->currentText(), QStringLiteral("250MHz"));
    QStringList rates;
    for (int i = 0; i < u->cbSampleRate->count(); ++i)
        rates << u->cbSampleRate->itemText(i);
    EXPECT_EQ(rates, QStringList({"2GHz", "1GHz", "500MHz", "250MHz", "200MHz"}));
    EXPECT_EQ(values(page, true), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(values(page, false), (std::vector<int>{8, 9, 10, 11, 12, 13, 14}));
    EXPECT_FALSE(u->ckFilter->isChecked());
    EXPECT_FALSE(u->rbTX->isEnabled());
    EXPECT_FALSE(u->rbRX->isEnabled());
    EXPECT_FALSE(u->bnCustTrigger->isEnabled());
    EXPECT_EQ(page.ThresWidget()->GetThreshold(), 1600);
    EXPECT_TRUE(u->spTX_D4->isHidden());
    EXPECT_EQ(page.m_u8Changed, 0);
    expectErrorBoxesClear(page);

    // Snapshot taken before SettingOK, so the channel map written back can be compared with the
    // one the page was opened on.
    const std::vector<uint8_t> before(b(), b() + P::kSize);
    page.SettingOK();
    // Sixteen usable channels give a mask with the low sixteen bits set, 0xFFFF, and the count 16
    // in byte 15. The second mask has to stay empty.
    EXPECT_EQ(B::Get<uint64_t>(b(), B::kChannelMask), 0xFFFFu);
    EXPECT_EQ(B::Get<uint64_t>(b(), B::kSecondMask), 0u);
    EXPECT_EQ(b()[15], 16);
    EXPECT_EQ(b()[P::kChannelSelect], 0);
    EXPECT_EQ(b()[8], 0);
    EXPECT_EQ(B::Get<uint64_t>(b(), B::kSampleRate), 250000000u);
    // The stored entry is read as a 32-bit number but compared with one byte of the snapshot. That
    // works because the default channels, 0 to 14, fit in a byte, and it also checks that the
    // upper three bytes are zero.
    for (int k = 0; k < P::kSignals; ++k)
        EXPECT_EQ(B::Get<uint32_t>(b(), P::kChannelMap + 4 * k), before[size_t(P::kChannelMap + 4 * k)]) << k;
}

TEST_F(MIIPage, StoredChoicesRoundTrip)
{
    // The selector byte holds 1 for transmit only and 2 for receive only; either value ticks the
    // simplex box. Zero means both directions, as the defaults test shows.
    const struct { uint8_t select; bool tx, rx; } cases[] = {{2, false, true}, {1, true, false}};
    for (const auto &c : cases) {
        b()[P::kChannelSelect] = c.select;
        cMIISetDlg page(&param);
        EXPECT_TRUE(page.Form()->ckFilter->isChecked());
        EXPECT_EQ(page.Form()->rbTX->isChecked(), c.tx);
        EXPECT_EQ(page.Form()->rbRX->isChecked(), c.rx);
        page.SettingOK();
        EXPECT_EQ(b()[P::kChannelSelect], c.select);
    }
    // The loop leaves the selector at 1, so simplex is switched off again before the trigger bits
    // are tried.
    b()[P::kChannelSelect] = 0;
    // 0x0141 has three bits set, 0x100, 0x40 and 0x01, and three trigger boxes are expected to be
    // checked. Storing must rebuild the same word from the boxes.
    B::Put<uint16_t>(b(), P::kTriggerSelect, 0x0141);
    {
        cMIISetDlg page(&param);
        Ui::cMIISetDlg *u = page.Form();
        EXPECT_TRUE(u->ckCollision->isChecked());
        EXPECT_TRUE(u->ckCRCError->isChecked());
        EXPECT_TRUE(u->ckCustTrigger->isChecked());
        EXPECT_TRUE(u->bnCustTrigger->isEnabled());
        page.SettingOK();
        EXPECT_EQ(B::Get<uint16_t>(b(), P::kTriggerSelect), 0x0141);
    }
    // 123 MHz matches no entry in the rate list. The page falls back to the last entry, 200MHz,
    // and SettingOK writes that rate, so opening and confirming alone changes the block.
    B::Put<uint64_t>(b(), B::kSampleRate, 123000000);
    {
        cMIISetDlg page(&param);
        EXPECT_EQ(page.Form()->cbSampleRate->currentText(), QStringLiteral("200MHz"));
        page.SettingOK();
        EXPECT_EQ(B::Get<uint64_t>(b(), B::kSampleRate), 200000000u);
    }
    // An unknown mode number is shown as MII, and SettingOK replaces the 7 with 0.
    b()[P::kInterfaceMode] = 7;
    {
        cMIISetDlg page(&param);
        EXPECT_EQ(page.Form()->cbMIIMode->currentText(), QStringLiteral("MII"));
        page.SettingOK();
        EXPECT_EQ(b()[P::kInterfaceMode], 0);
    }
}

TEST_F(MIIPage, TwoGigahertzLocksSimplexAndNarrowsTheRange)
{
    // The rate is stored before the page is built, so this covers the rules as applied on opening,
    // not as a reaction to the combo box.
    B::Put<uint64_t>(b(), B::kSampleRate, 2000000000);
    cMIISetDlg page(&param);
    Ui::cMIISetDlg *u = page.Form();
    EXPECT_EQ(u->cbSampleRate->currentText(), QStringLiteral("2GHz"));
    EXPECT_TRUE(u->ckFilter->isChecked());
    EXPECT_FALSE(u->ckFilter->isEnabled());
    // Seven channels allow numbers 0 to 6. The spin box clamps the stored 8 to its new maximum,
    // and SettingOK later writes the count 7.
    EXPECT_EQ(u->spRX_CLK->maximum(), 6);
    EXPECT_EQ(u->spRX_CLK->value(), 6);   // stored 8
    page.SettingOK();
    EXPECT_EQ(b()[15], 7);
}

TEST_F(MIIPage, CancelLeavesTheBlockUnchanged)
{
    const std::vector<uint8_t> before(b(), b() + P::kSize);
    {
        // The page lives in its own scope and is destroyed without SettingOK before the
        // comparison, so a write made on closing would be caught too.
        cMIISetDlg page(&param);
        page.Form()->cbMIIMode->setCurrentIndex(2);   // presets 2 GHz: the channel count changes
        page.Form()->spTX_CLK->setValue(3);
        QTest::mouseClick(page.Form()->bnQuick, Qt::LeftButton);
        // Proves that the edits reached the page. Without this check, an unchanged block could
        // simply mean that nothing had happened.
        EXPECT_EQ(page.UsableChannels(), 7);
    }
    EXPECT_EQ(std::vector<uint8_t>(b(), b() + P::kSize), before);
}

TEST_F(MIIPage, ModeRules)
{
    cMIISetDlg page(&param);
    Ui::cMIISetDlg *u = page.Form();
    // Set after the page was built, yet the clock combo must show index 1 below. The page
    // therefore has to read this byte from the block when the mode changes, not just once on
    // opening.
    b()[P::kRmiiClockMode] = 1;
    u->cbMIIMode->setCurrentIndex(1);
    EXPECT_EQ(u->cbSampleRate->currentText(), QStringLiteral("500MHz"));
    // This mode uses two data lines each way, so D2, D3, ER and COL are disabled. Eight signals
    // remain: CLK, D0, D1 and EN for transmit, and CLK, D0, D1 and DV for receive.
    EXPECT_EQ(enabled({u->spTX_D2, u->spTX_D3, u->spTX_ER, u->spTX_COL, u->spRX_D2, u->spRX_D3, u->spRX_ER}),
              std::vector<bool>(7, false));
    EXPECT_EQ(enabled({u->spTX_CLK, u->spTX_D0, u->spTX_D1, u->spTX_EN, u->spRX_DV}), std::vector<bool>(5, true));
    EXPECT_TRUE(u->cbRMIICLK->isEnabled());
    EXPECT_EQ(u->cbRMIICLK->currentIndex(), 1);
    EXPECT_FALSE(u->ckCollision->isEnabled());
    EXPECT_FALSE(u->ckErrorPin->isEnabled());
    expectErrorBoxesClear(page);

    // Quick Setting numbers just the signals in use, without gaps: transmit gets 0 to 3 and
    // receive 4 to 7. Skipped signals keep their defaults, so TX_D2 still holds 3 although TX_EN
    // now has 3 as well.
    QTest::mouseClick(u->bnQuick, Qt::LeftButton);
    // Enabled after the click, so Quick Setting has already passed over it and the value read
    // below is the old one.
    u->spTX_D2->setEnabled(true);
    EXPECT_EQ(u->spTX_CLK->value(), 0);
    EXPECT_EQ(u->spTX_D0->value(), 1);
    EXPECT_EQ(u->spTX_D1->value(), 2);
    EXPECT_EQ(u->spTX_EN->value(), 3);
    EXPECT_EQ(u->spRX_CLK->value(), 4);
    EXPECT_EQ(u->spRX_D0->value(), 5);
    EXPECT_EQ(u->spRX_D1->value(), 6);
    EXPECT_EQ(u->spRX_DV->value(), 7);
    EXPECT_EQ(u->spTX_D2->value(), 3);   // unused signals keep their values
    EXPECT_EQ(u->spRX_ER->value(), 14);
    EXPECT_FALSE(u->ckFilter->isChecked());
    EXPECT_FALSE(u->rbTX->isEnabled());

    // The preset of 2GHz leaves seven channels. One direction takes six signals, CLK, D0 to D3 and
    // EN or DV, so both would need twelve; simplex is checked and locked, with transmit selected.
    u->cbMIIMode->setCurrentIndex(2);
    EXPECT_EQ(u->cbSampleRate->currentText(), QStringLiteral("2GHz"));
    EXPECT_EQ(u->spTX_CLK->maximum(), 6);
    EXPECT_TRUE(u->ckFilter->isChecked());
    EXPECT_FALSE(u->ckFilter->isEnabled());
    EXPECT_TRUE(u->rbTX->isChecked());
    EXPECT_EQ(u->label_TX_CLK->text(), QStringLiteral("C"));
    EXPECT_EQ(u->label_RX_DV->text(), QStringLiteral("CTL"));
    EXPECT_FALSE(u->cbClkActive->isEnabled());
    for (QCheckBox *c : {u->ckCarrierExtendError, u->ckCarrierExtend, u->ckFalseIndication}) {
        EXPECT_TRUE(c->isEnabled());
        EXPECT_TRUE(c->isCheckable());
    }
    // The receive boxes are off because simplex has transmit selected.
    EXPECT_EQ(enabled({u->spRX_CLK, u->spRX_D0, u->spRX_DV}), std::vector<bool>(3, false));
    expectErrorBoxesClear(page);

    QTest::mouseClick(u->bnQuick, Qt::LeftButton);
    // The six transmit signals take 0 to 5. ER and COL are not numbered in this mode, and no box
    // can hold more than the maximum of 6.
    EXPECT_EQ(values(page, true), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 6 /* ER, COL unused */}));
    // The receive side is disabled here, yet RX_CLK ends on 6, the next number after transmit, and
    // RX_DV sits at the maximum.
    EXPECT_EQ(u->spRX_CLK->value(), 6);
    EXPECT_EQ(u->spRX_DV->value(), 6);
    EXPECT_TRUE(u->ckFilter->isChecked());
    EXPECT_FALSE(u->ckFilter->isEnabled());

    // Back to the stored mode: no rate preset.
    u->cbSampleRate->setCurrentIndex(u->cbSampleRate->findText(QStringLiteral("1GHz")));
    // At 1GHz the channels run from 0 to 13. With both directions possible again, the simplex box
    // is unlocked.
    EXPECT_EQ(u->spTX_CLK->maximum(), 13);
    EXPECT_TRUE(u->ckFilter->isEnabled());
    u->cbMIIMode->setCurrentIndex(0);
    EXPECT_EQ(u->cbSampleRate->currentText(), QStringLiteral("1GHz"));
}

TEST_F(MIIPage, RangesFollowTheRateAndSimplexDisablesADirection)
{
    cMIISetDlg page(&param);
    page.show();
    Ui::cMIISetDlg *u = page.Form();
    // Starts above the 2GHz maximum so that clamping is visible: 12 becomes 6. Going back to
    // 250MHz widens the range but does not bring the 12 back, since the spin box keeps no earlier
    // value.
    u->spTX_COL->setValue(12);
    u->cbSampleRate->setCurrentIndex(u->cbSampleRate->findText(QStringLiteral("2GHz")));
    EXPECT_EQ(u->spTX_COL->value(), 6);
    u->cbSampleRate->setCurrentIndex(u->cbSampleRate->findText(QStringLiteral("250MHz")));
    EXPECT_EQ(u->spTX_COL->value(), 6);
    for (const char *rate : {"500MHz", "250MHz", "200MHz"}) {
        u->cbSampleRate->setCurrentIndex(u->cbSampleRate->findText(QLatin1String(rate)));
        EXPECT_EQ(u->spTX_COL->maximum(), 15) << rate;
    }
    // Simplex checked at 2 GHz stays checked, and unlocked, below it.
    ASSERT_TRUE(u->ckFilter->isChecked());
    // These are ASSERTs because click() does nothing on a disabled button, and the checks that
    // follow would then fail for a misleading reason.
    ASSERT_TRUE(u->ckFilter->isEnabled());
    ASSERT_TRUE(u->rbRX->isEnabled());
    u->rbRX->click();
    ASSERT_TRUE(u->rbRX->isChecked());
    EXPECT_EQ(enabled({u->spTX_CLK, u->spTX_D0, u->spTX_EN, u->spTX_COL}), std::vector<bool>(4, false));
    // Unchecking simplex gives the transmit boxes back although receive was the last choice. The
    // hidden TX_D4 must not be enabled along with them.
    u->ckFilter->click();
    EXPECT_EQ(enabled({u->spTX_CLK, u->spTX_D0, u->spTX_EN, u->spTX_COL}), std::vector<bool>(4, true));
    EXPECT_FALSE(u->spTX_D4->isEnabled());
    expectErrorBoxesClear(page);
}

// A scripted packet dialog over the registry: it offers a fixed 48-byte condition.
struct ScriptedPacketDialog : PAPacketDialog
{
    // Both overrides return pointers to members, so the dialog and the condition stay valid only
    // as long as this object does.
    QDialog dialog;
    // Not initialised here; the factory in the test fills all 48 bytes before handing the object
    // out.
    uint8_t condition[48];
    QDialog *Dialog() override { return &dialog; }
    const uint8_t *Condition() const override { return condition; }
};

TEST_F(MIIPage, CustomPacketTriggerThroughTheRegistry)
{
    int opened = 0;
    // Starts at a value that neither opening should deliver, so a factory that never ran cannot be
    // mistaken for a context byte of 0 or 1.
    uint8_t seenContext118 = 0xFF;
    PASetPacketDialogFactory(PAPacketDialogKind::Mii, [&](const uint8_t *, const uint8_t *context, QWidget *) {
        ++opened;
        seenContext118 = context[118];
        auto d = std::make_unique<ScriptedPacketDialog>();
        for (int i = 0; i < 48; ++i)
            d->condition[i] = uint8_t(i + 1);
        return std::unique_ptr<PAPacketDialog>(std::move(d));
    });
    {
        cMIISetDlg page(&param);
        // The answer has to be queued before the click, because the click opens the modal dialog
        // and returns only once it has closed.
        dialogs.rejectNextDialog();
        QTest::mouseClick(page.Form()->ckCustTrigger, Qt::LeftButton);
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(seenContext118, 0);
        EXPECT_TRUE(page.Form()->ckCustTrigger->isChecked());   // the user's check stays
        EXPECT_EQ(b()[P::kCustomTriggerDefined], 0);
        EXPECT_EQ(b()[P::kCustomTrigger], 0);
        dialogs.acceptNextDialog();
        QTest::mouseClick(page.Form()->bnCustTrigger, Qt::LeftButton);
        // An accepted condition goes into the block at once, without SettingOK. The factory's
        // bytes count from 1 to 48, so checking the first and the last shows that the whole
        // condition was copied.
        EXPECT_EQ(b()[P::kCustomTriggerDefined], 1);
        EXPECT_EQ(b()[P::kCustomTrigger], 1);
        EXPECT_EQ(b()[P::kCustomTrigger + 47], 48);
        dialogs.rejectNextDialog();
        QTest::mouseClick(page.Form()->bnCustTrigger, Qt::LeftButton);
        // The context byte was 0 on the first opening and is 1 now that a condition is defined,
        // which lets the dialog know whether there is one to show.
        EXPECT_EQ(seenContext118, 1);
    }
    // The registry outlives this test, while the factory holds references to its local variables.
    // It must be cleared before they go out of scope.
    PASetPacketDialogFactory(PAPacketDialogKind::Mii, {});
}

// The program's own packet dialog through the registry: the trigger family's single-packet
// dialog opens on the stored condition once one is defined, and its condition comes back.
TEST_F(MIIPage, CustomPacketTriggerInTheFamilysDialog)
{
    // Puts the real dialog's factory into the registry, in place of a scripted one.
    RegisterMiiPacketDialog();
    {
        cMIISetDlg page(&param);
        QString title;
        // The lambda runs while the dialog is open, and its click on OK closes it. The title is
        // copied out because the dialog is not available after the click returns.
        dialogs.actOnNextDialog([&](QDialog &d) {
            title = d.windowTitle();
            // The class is checked by name first, since the static_cast below does no check of its
            // own.
            ASSERT_EQ(QByteArray(d.metaObject()->className()), QByteArray("MII_SingleTrigDlg"));
            auto &packet = static_cast<MII_SingleTrigDlg &>(d);
            EXPECT_EQ(packet.Condition()->EditorWidget()->in_SA[0]->text(), "XXh");
            packet.Condition()->EditorWidget()->in_SA[0]->setText("12h");
            packet.Condition()->EditorWidget()->raRX->setChecked(true);
            packet.bnOK->click();
        });
        QTest::mouseClick(page.Form()->ckCustTrigger, Qt::LeftButton);
        EXPECT_EQ(title, "MII Trigger Settings");
        EXPECT_EQ(b()[P::kCustomTriggerDefined], 1);
        EXPECT_EQ(b()[P::kCustomTrigger + 0], 1);      // receive
        // The field text is hexadecimal, so "12h" is stored as 0x12.
        EXPECT_EQ(b()[P::kCustomTrigger + 13], 0x12);
        EXPECT_EQ(b()[P::kCustomTrigger + 19], 0xFF);
        EXPECT_TRUE(page.Form()->ckCustTrigger->isChecked());
        // Opened again on the stored packet; a cancelled run keeps it.
        dialogs.actOnNextDialog([](QDialog &d) {
            auto &packet = static_cast<MII_SingleTrigDlg &>(d);
            EXPECT_EQ(packet.Condition()->EditorWidget()->in_SA[0]->text(), "12h");
            packet.Condition()->EditorWidget()->in_SA[0]->setText("34h");
            packet.bnCancel->click();
        });
        QTest::mouseClick(page.Form()->bnCustTrigger, Qt::LeftButton);
        // The "34h" typed before Cancel must not reach the block.
        EXPECT_EQ(b()[P::kCustomTrigger + 13], 0x12);
    }
    PASetPacketDialogFactory(PAPacketDialogKind::Mii, {});
}

TEST_F(MIIPage, FormImages)
{
    // Images go to a folder beside the program's own directory, not to the current one. mkpath
    // also succeeds when the folder already exists.
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../journeys");
    QDir().mkpath(folder);
    cMIISetDlg page(&param);
    page.resize(800, 640);
    // grab() renders the page without showing it. Only the saving is checked; the pictures are not
    // compared with anything.
    EXPECT_TRUE(page.grab().save(folder + QStringLiteral("/mii_settings_page.png")));
    cMIIFilter filter(nullptr);
    MIIFilterWidget widget(&filter);
    widget.resize(313, 414);
    EXPECT_TRUE(widget.grab().save(folder + QStringLiteral("/mii_filter_widget.png")));
}

// ---- Filter widget ------------------------------------------------------------------------------

struct MIIFilterPage : ::testing::Test
{
    // The widget keeps working on the filter it is given, so the filter member has to be declared
    // first: it is then built before the widget and destroyed after it.
    MIIFilterPage() : filter(nullptr), widget(&filter) {}
    uint8_t *f() { return filter.Block(); }
    // Reads as many 32-bit values as the stored count says. Slots past the count are ignored, so
    // leftovers from a longer list do not show.
    std::vector<int32_t> data()
    {
        std::vector<int32_t> out;
        for (int i = 0; i < B::Get<int32_t>(f(), F::kDataCount); ++i)
            out.push_back(B::Get<int32_t>(f(), F::kDataBytes + 4 * i));
        return out;
    }
    cMIIFilter filter;
    MIIFilterWidget widget;
};

TEST_F(MIIFilterPage, AddressTexts)
{
    Ui::MIIFilterWidget *u = widget.Form();
    // Spaces, dashes, commas, no separator and lower case must all give the same number, with the
    // first byte typed as the highest one.
    for (const char *text : {"1A 2B 3C 4D 5E 6F", "1A-2B-3C-4D-5E-6F", "1A,2B,3C,4D,5E,6F", "1A2B3C4D5E6F", "1a 2b 3c 4d 5e 6f"}) {
        u->m_edDesAddrValue->setText(QLatin1String(text));
        widget.FilterApply();
        EXPECT_EQ(B::Get<uint64_t>(f(), F::kDstAddr), 0x1A2B3C4D5E6Full) << text;
        EXPECT_EQ(f()[F::kDstOn], 1);
        EXPECT_EQ(f()[F::kActive], 1);
    }
    widget.FilterUpdate2UI();
    EXPECT_EQ(u->m_edDesAddrValue->text(), QStringLiteral("1A2B3C4D5E6F"));
    // Text that is no valid address gives address 0 but still switches the test on, because the
    // field is not empty. The Not box is stored separately, as a match value of 1.
    u->m_edSouAddrValue->setText(QStringLiteral("1A 2B XZ"));
    u->m_CK_NotSouAddr->setChecked(true);
    u->m_edEtherValue->setText(QStringLiteral("0800"));
    widget.FilterApply();
    EXPECT_EQ(B::Get<uint64_t>(f(), F::kSrcAddr), 0u);
    EXPECT_EQ(f()[F::kSrcOn], 1);
    EXPECT_EQ(B::Get<uint32_t>(f(), F::kSrcMatch), 1u);
    EXPECT_EQ(B::Get<int32_t>(f(), F::kEtherType), 0x800);
    widget.FilterUpdate2UI();
    // The type is kept as a number, so the leading zero of "0800" is lost when it is shown again.
    EXPECT_EQ(u->m_edEtherValue->text(), QStringLiteral("800"));
    EXPECT_TRUE(u->m_CK_NotSouAddr->isChecked());
}

TEST_F(MIIFilterPage, DataTexts)
{
    Ui::MIIFilterWidget *u = widget.Form();
    // A single digit counts only when a space follows: "1A 2B 3" gives two values, "1A 2B 3 "
    // three. Two digits at the end need no space. Reading stops at a character that is not
    // hexadecimal, so "G1" gives 0 and "1G" gives 1. At most eight values are kept. Without
    // separators the result depends on length: "1A2B" gives nothing, "ABCDE" only 0xDE.
    const struct { const char *text; std::vector<int32_t> values; } cases[] = {
        {"1A 2B 3C", {0x1A, 0x2B, 0x3C}},
        {"1A 2B 3", {0x1A, 0x2B}},
        {"1A 2B 3 ", {0x1A, 0x2B, 3}},
        {"1A2B", {}},
        {"ABCDE", {0xDE}},
        {"1A  2B", {0x1A, 0x2B}},
        {"G1 1G", {0, 1}},
        {"01 02 03 04 05 06 07 08 09 0A", {1, 2, 3, 4, 5, 6, 7, 8}},
        {"7", {}},
        {"-1 2", {-1}},
    };
    for (const auto &c : cases) {
        u->m_edDataValue->setText(QLatin1String(c.text));
        widget.FilterApply();
        EXPECT_EQ(data(), c.values) << c.text;
        // The data test is on whenever the field has text, even if no value could be read from it,
        // as with "7".
        EXPECT_EQ(f()[F::kDataOn], 1) << c.text;
    }
    u->m_edDataValue->setText(QStringLiteral("1A 2B 3C"));
    widget.FilterApply();
    widget.FilterUpdate2UI();
    // A space is written after each value, including the last, so the text gives the same values
    // when it is applied again.
    EXPECT_EQ(u->m_edDataValue->text(), QStringLiteral("1A 2B 3C "));
    u->m_edDataValue->setText(QStringLiteral("7"));
    u->m_CK_NotData->setChecked(true);
    widget.FilterApply();
    widget.FilterUpdate2UI();
    // A lone "7" stores no values, so the update replaces what was typed with an empty text. The
    // Not box survives on its own.
    EXPECT_EQ(u->m_edDataValue->text(), QString());
    EXPECT_TRUE(u->m_CK_NotData->isChecked());
}

TEST_F(MIIFilterPage, DirectionsAndInactiveBlock)
{
    Ui::MIIFilterWidget *u = widget.Form();
    u->m_CK_TX->setChecked(true);
    u->m_CK_RX->setChecked(true);
    widget.FilterApply();
    EXPECT_EQ(B::Get<uint32_t>(f(), F::kWantRx), 1u);
    EXPECT_EQ(B::Get<uint32_t>(f(), F::kWantTx), 1u);
    PAReportRecord tx, rx;
    tx.m_cells[0] = QStringLiteral("TX");
    rx.m_cells[0] = QStringLiteral("RX");
    // The two directions are separate conditions that must both hold. A TX record fails the
    // receive one and an RX record the transmit one, so with both boxes checked neither passes.
    EXPECT_FALSE(filter.RecordPasses(&tx, 0));
    EXPECT_FALSE(filter.RecordPasses(&rx, 0));
    // With the filter off, what the user typed stays.
    f()[F::kActive] = 0;
    // The block still holds an empty destination address, so an update that ignored the filter-on
    // byte would wipe this text.
    u->m_edDesAddrValue->setText(QStringLiteral("typed"));
    widget.FilterUpdate2UI();
    EXPECT_EQ(u->m_edDesAddrValue->text(), QStringLiteral("typed"));
    // An apply with everything empty switches the tests off and leaves the filter-on byte.
    f()[F::kActive] = 1;
    u->m_edDesAddrValue->clear();
    u->m_CK_TX->setChecked(false);
    u->m_CK_RX->setChecked(false);
    widget.FilterApply();
    EXPECT_EQ(f()[F::kDstOn], 0);
    EXPECT_EQ(B::Get<uint32_t>(f(), F::kWantRx), 0u);
    EXPECT_EQ(f()[F::kActive], 1);
}

} // namespace miipagestest
