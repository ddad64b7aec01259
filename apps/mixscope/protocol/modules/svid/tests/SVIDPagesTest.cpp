// The SVID settings page, filter widget and condition dialog under QTest offscreen: the stored
// block shown and stored back (the per-address table packed), the slew-rate lists of the PWM
// specs, the packet condition through the packet-dialog registry, and the filter conditions.
#include "apps/mixscope/protocol/modules/svid/SVIDFilterWidget.h"
#include "apps/mixscope/protocol/modules/svid/SVIDPacketDialog.h"
#include "apps/mixscope/protocol/modules/svid/cSVIDFilter.h"
#include "apps/mixscope/protocol/modules/svid/cSVIDParam.h"
#include "apps/mixscope/protocol/modules/svid/cSVIDSetDlg.h"
#include "apps/mixscope/protocol/pages/PAPacketDialogs.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/widgets/MultipleVRTableView.h"
#include "apps/mixscope/widgets/cChannelWidget.h"
#include "apps/mixscope/widgets/cThresWidget.h"
#include "testing/ScriptedModalDialogs.h"
#include "ui_SVIDFilterSettingDlg.h"
#include "ui_SVIDFilterWidget.h"
#include "ui_cSVIDSetDlg.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace svidpagestest {

namespace B = PAParamBlock;
namespace P = SVIDParamBlock;
namespace F = SVIDFilterBlock;

// Collects the entries in list order, so a test can compare a whole combo box with one expected
// list and see a missing, extra or swapped entry.
QStringList items(const QComboBox *c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// A bare dialog with eight fixed condition bytes. The factory in the test fills `condition` before
// handing the object over, so accepting the dialog yields those bytes without any control being
// operated.
struct ScriptedPacketDialog final : PAPacketDialog
{
    QDialog dialog;
    uint8_t condition[8] = {};
    // The dialog is a member, so it lives and dies with this object and must not be deleted
    // through the returned pointer.
    QDialog *Dialog() override { return &dialog; }
    const uint8_t *Condition() const override { return condition; }
};

// Holds the parameter block that every page of a test works on. The pages are locals of the test
// bodies and are destroyed before the fixture, so their pointer to `param` stays valid, and a
// second page built on the same `param` sees what the first one stored.
struct SVIDPage : ::testing::Test
{
    // The protocol id is written by hand because the parameters are built here directly, without a
    // session or a module's create step.
    SVIDPage() { B::Put<uint32_t>(param.Block(), B::kProtocolId, P::kProtocolId); }
    // The registered factory outlasts the test body and may capture its locals by reference, so an
    // empty one replaces it before another test can call it.
    void TearDown() override { PASetPacketDialogFactory(PAPacketDialogKind::Svid, {}); }
    uint8_t *b() { return param.Block(); }
    cSVIDParam param;
    // Answers for modal dialogs are queued here before the call that opens one, because that call
    // returns only when the dialog has closed.
    ScriptedModalDialogs dialogs;
};

TEST_F(SVIDPage, NewModuleShowsTheDefaults)
{
    cSVIDSetDlg page(&param);
    // `isVisible()` is true only when the window itself is shown, so the start-up group checks
    // below need this call.
    page.show();
    Ui::cSVIDSetDlg *ui = page.Form();
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(page.ChannelWidget()->GetRowChannel(row), row);
    EXPECT_EQ(ui->cbSampleRate->currentText(), QStringLiteral("200 MHz"));
    EXPECT_EQ(page.ThresWidget()->GetThreshold(), 500);
    EXPECT_EQ(ui->cbPWMSpec->count(), 20);
    EXPECT_EQ(ui->cbPWMSpec->currentText(), QStringLiteral("VR12.0, IMVP7"));
    EXPECT_EQ(ui->cbFastSlewRate->currentText(), QStringLiteral("10"));
    // Spec 0 fixes the slow rate, so its combo box is disabled; the next test goes through specs
    // that leave it open.
    EXPECT_FALSE(ui->cbSlowSlewRate->isEnabled());
    EXPECT_TRUE(ui->rdSingleVR->isChecked());
    EXPECT_TRUE(ui->gbSingleStartup->isVisible());
    EXPECT_FALSE(ui->gbMultipleStartup->isVisible());
    for (QCheckBox *c : {ui->ckParityError, ui->ckStopError, ui->ckSVIDpacket})
        EXPECT_FALSE(c->isChecked());
    EXPECT_FALSE(ui->bnSVIDpacket->isEnabled());
    EXPECT_EQ(ui->bnSVIDpacket->text(), QStringLiteral("..."));
    // `isHidden()` tells that a widget was hidden itself, whereas `isVisible()` would also be
    // false because of a hidden parent.
    for (QWidget *w : {static_cast<QWidget *>(ui->ckRangeVCC1), static_cast<QWidget *>(ui->ckRangeVCC2),
                       static_cast<QWidget *>(ui->bnVccRange1), static_cast<QWidget *>(ui->bnVccRange2)})
        EXPECT_TRUE(w->isHidden());
    EXPECT_EQ(page.VrModel()->rowCount(), 16);
}

TEST_F(SVIDPage, SpecListsAndTheSlowCombo)
{
    cSVIDSetDlg page(&param);
    Ui::cSVIDSetDlg *ui = page.Form();
    // `lastFast` together with `fastCount` pins down the end of the refilled list, and `slow` is
    // the entry the page selects by itself after the change of spec.
    struct Case
    {
        int spec;
        int fastCount;
        const char *lastFast;
        const char *slow;
        bool slowEnabled;
    };
    // One page goes through all the specs in turn, so each row also checks that the lists of the
    // row before are replaced. The slow choice has to move from /4 to /2 and back to /4, and only
    // specs 2 and 7 here leave it to the user.
    const Case cases[] = {{2, 8, "96", "Fast /4", true},    {7, 10, "48", "Fast /4", true},
                          {15, 10, "48", "Fast /2", false}, {4, 10, "48", "Fast /2", false},
                          {0, 10, "48", "Fast /4", false},  {19, 10, "48", "Fast /4", false}};
    for (const Case &c : cases) {
        ui->cbPWMSpec->setCurrentIndex(c.spec);
        EXPECT_EQ(ui->cbFastSlewRate->count(), c.fastCount) << c.spec;
        EXPECT_EQ(ui->cbFastSlewRate->itemText(c.fastCount - 1), QString::fromLatin1(c.lastFast)) << c.spec;
        EXPECT_EQ(ui->cbSlowSlewRate->currentText(), QString::fromLatin1(c.slow)) << c.spec;
        EXPECT_EQ(ui->cbSlowSlewRate->isEnabled(), c.slowEnabled) << c.spec;
    }
    ui->cbPWMSpec->setCurrentIndex(2);
    EXPECT_EQ(items(ui->cbFastSlewRate), (QStringList{"12", "24", "36", "48", "60", "72", "84", "96"}));
}

TEST_F(SVIDPage, SettingOKStoresChannelsTriggersAndThePackedTable)
{
    cSVIDSetDlg page(&param);
    page.show();
    Ui::cSVIDSetDlg *ui = page.Form();
    // Three different channels that are not the defaults, with row 0 stored as the SCLK channel
    // and row 2 as the alert channel. They also form the mask: 1<<3 | 1<<7 | 1<<0 = 8 + 128 + 1 =
    // 0x89.
    page.ChannelWidget()->SetRowChannel(0, 3);
    page.ChannelWidget()->SetRowChannel(1, 7);
    page.ChannelWidget()->SetRowChannel(2, 0);
    ui->ckParityError->setChecked(true);
    ui->cbSampleRate->setCurrentIndex(2);
    // The spec comes before the fast rate because choosing it refills the fast list. Index 3 is
    // meant in the list of spec 2, where it is 48.
    ui->cbPWMSpec->setCurrentIndex(2);
    ui->cbFastSlewRate->setCurrentIndex(3);
    // Single mode: the PWM Spec choice for addresses 0 and 1 only.
    page.SettingOK();
    EXPECT_EQ(B::Get<uint16_t>(b(), P::kChannelBits), 0x89);
    EXPECT_EQ(B::Get<int32_t>(b(), P::kSclkChannel), 3);
    EXPECT_EQ(B::Get<int32_t>(b(), P::kAlertChannel), 0);
    EXPECT_EQ(b()[P::kTrigParity], 1);
    EXPECT_EQ(b()[P::kTrigStop], 0);
    EXPECT_EQ(B::Get<int32_t>(b(), P::kRateIndex), 2);
    // The block keeps both the list index and the rate itself: index 2 goes with 500,000,000
    // samples per second.
    EXPECT_EQ(B::Get<uint64_t>(b(), B::kSampleRate), 500000000u);
    EXPECT_EQ(B::Get<int32_t>(b(), P::kSpecIndex), 2);
    EXPECT_EQ(B::Get<int32_t>(b(), P::kFastSlew), 3);
    // The slow combo box was not touched, so this is the page's own choice for spec 2, Fast /4 at
    // index 1.
    EXPECT_EQ(B::Get<int32_t>(b(), P::kSlowSlew), 1);
    EXPECT_EQ(B::Get<uint32_t>(b(), P::kPackedMarker), 0xF3A7u);
    // The two specs lie five bits apart in one word, and five bits hold 0 to 31, enough for the 20
    // specs. Spec 2 twice gives 0x04000000 + 0x00200000 = 0x04200000, and the next word stays 0.
    EXPECT_EQ(B::Get<uint32_t>(b(), P::kPacked), 2u << 25 | 2u << 20);
    EXPECT_EQ(B::Get<uint32_t>(b(), P::kPacked + 4), 0u);
    EXPECT_EQ(b()[P::kGeneration], 33);
    EXPECT_EQ(b()[P::kTableStored], 1);
    // The page has a single threshold control, and its value has to reach both threshold fields.
    EXPECT_EQ(B::Get<uint16_t>(b(), B::kThreshold134), B::Get<uint16_t>(b(), B::kThreshold2));
    // Multiple: the table shown, the 16 rows packed.
    QTest::mouseClick(ui->rdMultipleVR, Qt::LeftButton);
    EXPECT_FALSE(ui->gbSingleStartup->isVisible());
    EXPECT_TRUE(ui->gbMultipleStartup->isVisible());
    // As 5 and 19 have no common factor, the 16 rows get 16 different specs (row 1 gets 5, row 4
    // gets 1, row 15 gets 18), so a row packed in the wrong place cannot go unnoticed.
    for (int n = 0; n < 16; ++n)
        page.VrModel()->SetVRType(n, (n * 5) % 19);
    page.SettingOK();
    EXPECT_EQ(b()[P::kMultiple], 1);
    int32_t specs[16];
    // Reads the packed words back through the unpacking function, so packing and unpacking are
    // checked against each other for all 16 addresses.
    SVIDStoredSpecs(b(), specs);
    for (int n = 0; n < 16; ++n)
        EXPECT_EQ(specs[n], (n * 5) % 19) << n;
    EXPECT_EQ(B::Get<int32_t>(b(), P::kNibbles0), 0);
    // Reopened, the page shows the stored table.
    cSVIDSetDlg again(&param);
    // The second page shares nothing with the first but the block, so what it shows must have been
    // stored there by `SettingOK()`.
    EXPECT_TRUE(again.Form()->rdMultipleVR->isChecked());
    EXPECT_EQ(again.VrModel()->GetVRType(15), (15 * 5) % 19);
    // Defaults reset the controls, not the block or the table.
    page.SettingDefault();
    EXPECT_TRUE(ui->rdSingleVR->isChecked());
    EXPECT_FALSE(ui->ckParityError->isChecked());
    EXPECT_EQ(ui->cbSlowSlewRate->currentIndex(), 1);
    EXPECT_EQ(page.ChannelWidget()->GetRowChannel(0), 0);
    // The parity box is already unchecked, yet the block keeps 1, since the defaults reach it only
    // with the next `SettingOK()`.
    EXPECT_EQ(b()[P::kTrigParity], 1);
    EXPECT_EQ(page.VrModel()->GetVRType(15), (15 * 5) % 19);
}

// Guards the page against block values that no combo box can show. The fallback is index 0, which
// is not always the default: the slow rate opens at 0 here, while `SettingDefault()` selects 1.
TEST_F(SVIDPage, StoredIndicesOutsideTheListsOpenAtTheFirstEntry)
{
    B::Put<int32_t>(b(), P::kSpecIndex, 25);
    B::Put<int32_t>(b(), P::kRateIndex, 7);
    // With the spec falling back to 0 the fast list has ten entries, so 12 lies past its end just
    // as 25 lies past the 20 specs.
    B::Put<int32_t>(b(), P::kFastSlew, 12);
    B::Put<int32_t>(b(), P::kSlowSlew, -3);
    cSVIDSetDlg page(&param);
    EXPECT_EQ(page.Form()->cbPWMSpec->currentIndex(), 0);
    EXPECT_EQ(page.Form()->cbSampleRate->currentIndex(), 0);
    EXPECT_EQ(page.Form()->cbFastSlewRate->currentIndex(), 0);
    EXPECT_EQ(page.Form()->cbSlowSlewRate->currentIndex(), 0);
}

TEST_F(SVIDPage, PacketConditionThroughTheRegistry)
{
    // Starts at 0xFF, a value the checks never expect, so a factory that was not called cannot
    // pass for one that saw 0 or 1.
    uint8_t seen[2] = {0xFF, 0xFF};
    // The command condition sits in byte 2 (value) and byte 3 (mask); both are looked for at the
    // same offsets of the stored packet below.
    uint8_t next[8] = {0x0C, 0, 0x01, 0x1F, 0, 0, 0, 0};
    // The factory notes two bytes of the context at each opening. Byte 119 is 0 while no condition
    // is stored and 1 once one has been accepted. The captures are references to locals, so this
    // factory must not be called after the test body ends.
    PASetPacketDialogFactory(PAPacketDialogKind::Svid, [&](const uint8_t *, const uint8_t *context, QWidget *) {
        seen[0] = context[0];
        seen[1] = context[119];
        auto d = std::make_unique<ScriptedPacketDialog>();
        std::memcpy(d->condition, next, 8);
        return std::unique_ptr<PAPacketDialog>(std::move(d));
    });
    cSVIDSetDlg page(&param);
    // Cancelled: nothing changes.
    dialogs.rejectNextDialog();
    // The slot is called directly because the button is disabled until a condition is set, and a
    // disabled button ignores mouse clicks.
    page.on_bnSVIDpacket_clicked();
    EXPECT_EQ(seen[0], 1);
    EXPECT_EQ(seen[1], 0);
    EXPECT_EQ(b()[P::kPacketSet], 0);
    EXPECT_FALSE(page.Form()->ckSVIDpacket->isChecked());
    EXPECT_EQ(page.Form()->bnSVIDpacket->text(), QStringLiteral("..."));
    // Accepted with command mask 1Fh and value 01h.
    dialogs.acceptNextDialog();
    page.on_bnSVIDpacket_clicked();
    // The scripted dialog never sets a title, so this one is given to it after the factory has
    // returned it.
    EXPECT_EQ(dialogs.shownDialogs().last().title, QStringLiteral("SVID Trigger Settings"));
    EXPECT_EQ(b()[P::kPacketSet], 1);
    EXPECT_EQ(b()[P::kPacket + 2], 0x01);
    EXPECT_EQ(b()[P::kPacket + 3], 0x1F);
    EXPECT_TRUE(page.Form()->ckSVIDpacket->isChecked());
    EXPECT_TRUE(page.Form()->bnSVIDpacket->isEnabled());
    EXPECT_EQ(page.Form()->bnSVIDpacket->text(), QStringLiteral("CMD:01h"));
    // A third opening, cancelled so that the stored condition stays, serves only to read the
    // context again now that a condition is set.
    dialogs.rejectNextDialog();
    page.on_bnSVIDpacket_clicked();
    EXPECT_EQ(seen[1], 1);
    // The condition texts: mask 0 "Any", the digits of the compared bits, binary when a nibble
    // is only partly compared.
    struct Case
    {
        uint8_t value, mask;
        const char *text;
    };
    // Only the low five bits of a command count, so E1h with a full mask reads 01h. Mask 10h
    // compares the whole upper digit, which is that one bit, and none of the lower: 1Xh. Mask 07h
    // splits the lower digit, so all five bits are written out as XX111b.
    const Case cases[] = {{0x01, 0x1F, "CMD:01h"}, {0x07, 0x00, "CMD:Any"}, {0x12, 0x10, "CMD:1Xh"},
                          {0x05, 0x0F, "CMD:X5h"}, {0x07, 0x07, "CMD:XX111b"}, {0xE1, 0xFF, "CMD:01h"}};
    for (const Case &c : cases) {
        const uint8_t condition[8] = {0, 0, c.value, c.mask};
        EXPECT_EQ(cSVIDSetDlg::PacketConditionText(condition), QString::fromLatin1(c.text)) << c.text;
    }
    // Switching the trigger off disables the button and takes the condition text away.
    page.on_ckSVIDpacket_clicked(false);
    EXPECT_FALSE(page.Form()->bnSVIDpacket->isEnabled());
    EXPECT_EQ(page.Form()->bnSVIDpacket->text(), QStringLiteral("..."));
}

TEST_F(SVIDPage, TheTriggerFamilysDialogOpensFromThePage)
{
    // Registers the module's own packet dialog in place of a scripted one, so this test covers the
    // way from the button to the real dialog.
    InstallSVIDPacketDialog();
    cSVIDSetDlg page(&param);
    dialogs.rejectNextDialog();
    page.on_bnSVIDpacket_clicked();
    // Has to be an `ASSERT`, because `last()` on an empty list is undefined.
    ASSERT_FALSE(dialogs.shownDialogs().isEmpty());
    EXPECT_EQ(dialogs.shownDialogs().last().title, QStringLiteral("SVID Trigger Settings"));
    EXPECT_EQ(b()[P::kPacketSet], 0);
}

TEST_F(SVIDPage, VoltageWindowsStayHiddenAndKeepWorking)
{
    // Set before the page is built, since the constructor is what carries the stored flag into the
    // check box.
    b()[P::kVcc1Check] = 1;
    cSVIDSetDlg page(&param);
    EXPECT_TRUE(page.Form()->ckRangeVCC1->isChecked());
    EXPECT_TRUE(page.Form()->bnVccRange1->isHidden());
    EXPECT_EQ(page.Form()->bnVccRange1->text(), QStringLiteral("2.7 V - 3.6 V"));
    // The limits are in hundredths of a volt and trailing zeros are dropped: 170 reads 1.7 and 195
    // reads 1.95.
    EXPECT_EQ(cSVIDSetDlg::VoltWindowText(170, 195), QStringLiteral("1.7 V - 1.95 V"));
    dialogs.rejectNextDialog();
    // Cancelling keeps the window at 170, and the button still shows it as text.
    page.on_bnVccRange2_clicked();
    EXPECT_EQ(B::Get<int32_t>(b(), P::kVcc2Low), 170);
    EXPECT_EQ(page.Form()->bnVccRange2->text(), QStringLiteral("1.7 V - 1.95 V"));
    // The hidden check boxes take part in storing: the first flag survives as 1, the second stays
    // 0.
    page.SettingOK();
    EXPECT_EQ(b()[P::kVcc1Check], 1);
    EXPECT_EQ(b()[P::kVcc2Check], 0);
}

// ---- Condition dialog and filter widget -----------------------------------------------------------

TEST(SVIDConditionDialog, ListsAndChoices)
{
    SVIDFilterSettingDlg dlg(SVIDFilterCondition{});
    Ui::SVIDFilterSettingDlg *ui = dlg.Form();
    EXPECT_EQ(ui->cbAddrFilter->count(), 17);
    EXPECT_EQ(ui->cbAddrFilter->itemText(11), QStringLiteral("A"));
    EXPECT_EQ(ui->cbCmdFilter->count(), 33);
    EXPECT_EQ(ui->cbCmdFilter->itemText(0x0A + 1), QStringLiteral("SetRegAddr_Vendor(0Ah)"));
    EXPECT_EQ(ui->cbCmdFilter->itemText(32), QStringLiteral("1Fh"));
    EXPECT_EQ(items(ui->cbAckFilter), (QStringList{"---", "Error(0)", "NAK(1)", "ACK(2)", "Reject(3)"}));
    ui->cbCmdFilter->setCurrentIndex(32);
    dlg.on_bnOK_clicked();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // The condition keeps the list index, so 32 stands for command 1Fh.
    EXPECT_EQ(dlg.GetCondition().command, 32);
    EXPECT_EQ(SVIDCommandChoiceText(0x0A + 1), QStringLiteral("SetRegAddr_Vendor(0Ah)"));
    EXPECT_EQ(SVIDAddressChoiceText(0), QStringLiteral("---"));
    EXPECT_EQ(SVIDAddressChoiceText(12), QStringLiteral("B"));
    // A choice past the five entries reads as "---" and does not index outside the list.
    EXPECT_EQ(SVIDAckChoiceText(9), QStringLiteral("---"));
}

TEST(SVIDFilterPage, AddDeleteApplyAndClear)
{
    ScriptedModalDialogs dialogs;
    cSVIDFilter filter(nullptr);
    // The mode is set before the widget is built, because the widget takes its Show or Hide choice
    // from the block on construction.
    filter.Block()[F::kMode] = 1;
    SVIDFilterWidget widget(&filter);
    Ui::SVIDFilterWidget *ui = widget.Form();
    EXPECT_TRUE(ui->raShow->isChecked());
    EXPECT_EQ(widget.Model()->columnCount(), 3);
    EXPECT_EQ(widget.Model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Command"));
    // The three columns divide 380 pixels in the ratio 1:3:1.
    EXPECT_EQ(ui->tbCondition->columnWidth(0), 76);
    EXPECT_EQ(ui->tbCondition->columnWidth(1), 228);
    EXPECT_EQ(ui->tbCondition->columnWidth(2), 76);
    EXPECT_FALSE(ui->bnDelete->isEnabled());
    // (address 2, GetReg(07h), ACK(2)) is stored as 3, 8, 3.
    dialogs.actOnNextDialog([](QDialog &d) {
        // The cast is unchecked, so it holds only while the add button opens exactly this dialog
        // type.
        auto &dlg = static_cast<SVIDFilterSettingDlg &>(d);
        dlg.Form()->cbAddrFilter->setCurrentIndex(3);
        dlg.Form()->cbCmdFilter->setCurrentIndex(8);
        dlg.Form()->cbAckFilter->setCurrentIndex(3);
        dlg.on_bnOK_clicked();
    });
    widget.on_bnAddCondition_clicked();
    EXPECT_EQ(dialogs.shownDialogs().last().title, QStringLiteral("Hide Items Settings"));
    // The additions are looked for in the widget's working block; the filter's own block is
    // checked only after `FilterApply()`.
    EXPECT_EQ(B::Get<int32_t>(widget.Working(), F::kAddress), 3);
    EXPECT_EQ(B::Get<int32_t>(widget.Working(), F::kCommand), 8);
    EXPECT_EQ(B::Get<int32_t>(widget.Working(), F::kAck), 3);
    EXPECT_EQ(widget.Model()->item(0, 0)->text(), QStringLiteral("2"));
    EXPECT_EQ(widget.Model()->item(0, 1)->text(), QStringLiteral("GetReg(07h)"));
    EXPECT_EQ(widget.Model()->item(0, 2)->text(), QStringLiteral("ACK(2)"));
    // Seven more, one of them all "---": each condition keeps its row.
    for (int i = 1; i < 8; ++i) {
        dialogs.actOnNextDialog([i](QDialog &d) {
            auto &dlg = static_cast<SVIDFilterSettingDlg &>(d);
            // Row i gets address choice i + 1, so row 5 holds 6 and row 7 holds 8. Row 4 gets 0,
            // which shows that a row of zeros still counts as a condition.
            dlg.Form()->cbAddrFilter->setCurrentIndex(i == 4 ? 0 : i + 1);
            dlg.on_bnOK_clicked();
        });
        widget.on_bnAddCondition_clicked();
    }
    EXPECT_EQ(widget.Model()->rowCount(), 8);
    EXPECT_EQ(widget.Model()->item(4, 0)->text(), QStringLiteral("---"));
    // Eight conditions fill the block, so adding is blocked until one is deleted.
    EXPECT_FALSE(ui->bnAddCondition->isEnabled());
    // Deleting the all-any row moves the later ones up.
    ui->tbCondition->setCurrentIndex(widget.Model()->index(4, 0));
    widget.on_bnDelete_clicked();
    EXPECT_EQ(B::Get<int32_t>(widget.Working(), F::kCount), 7);
    // Each address takes four bytes, so offset 16 is row 4, now holding the 6 of the old row 5.
    // Offset 28 is row 7, cleared so that no stale copy of the last condition remains.
    EXPECT_EQ(B::Get<int32_t>(widget.Working(), F::kAddress + 16), 6);
    EXPECT_EQ(B::Get<int32_t>(widget.Working(), F::kAddress + 28), 0);
    EXPECT_TRUE(ui->bnAddCondition->isEnabled());
    dialogs.rejectNextDialog();
    widget.on_bnAddCondition_clicked();
    EXPECT_EQ(B::Get<int32_t>(widget.Working(), F::kCount), 7);
    // Apply switches the filter on with the conditions.
    widget.FilterApply();
    EXPECT_EQ(filter.Block()[F::kActive], 1);
    EXPECT_EQ(filter.Block()[F::kMode], 1);
    EXPECT_EQ(B::Get<int32_t>(filter.Block(), F::kCount), 7);
    EXPECT_EQ(B::Get<int32_t>(filter.Block(), 0), 144);
    // Clear: the filter off and empty, its show-mode byte kept, the page on Hide.
    widget.FilterClear();
    EXPECT_EQ(filter.Block()[F::kActive], 0);
    EXPECT_EQ(filter.Block()[F::kMode], 1);
    EXPECT_EQ(B::Get<int32_t>(filter.Block(), F::kCount), 0);
    EXPECT_TRUE(ui->raHide->isChecked());
    EXPECT_EQ(widget.Model()->rowCount(), 0);
    EXPECT_FALSE(ui->bnDelete->isEnabled());
    // Show with no condition: on, every record passes.
    ui->raShow->setChecked(true);
    widget.FilterApply();
    EXPECT_EQ(filter.Block()[F::kActive], 1);
    PAReportRecord r;
    r.m_cells[0] = QStringLiteral("5");
    // An empty list in show mode lets a record through and does not hide everything.
    EXPECT_TRUE(filter.RecordPasses(&r, 0));
    // The page follows the filter's block again.
    B::Put<int32_t>(filter.Block(), F::kCount, 1);
    // The block is changed behind the widget's back, and the widget has to take it over in
    // `FilterUpdate2UI()`.
    filter.Block()[F::kMode] = 0;
    widget.FilterUpdate2UI();
    EXPECT_EQ(widget.Model()->rowCount(), 1);
    EXPECT_TRUE(ui->raHide->isChecked());
}

// Renders the forms to picture files for viewing. It checks only that the files can be saved, not
// what they show.
TEST(SVIDForms, Images)
{
    ScriptedModalDialogs dialogs;
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../journeys");
    // `save()` does not create directories, so the folder must exist first.
    QDir().mkpath(folder);
    cSVIDParam param;
    B::Put<uint32_t>(param.Block(), B::kProtocolId, P::kProtocolId);
    cSVIDSetDlg page(&param);
    page.resize(800, 640);
    EXPECT_TRUE(page.grab().save(folder + QStringLiteral("/svid_settings_page.png")));
    // Changed after the first picture, so only the page built next opens in multiple mode.
    param.Block()[P::kMultiple] = 1;
    cSVIDSetDlg multiple(&param);
    multiple.resize(800, 640);
    EXPECT_TRUE(multiple.grab().save(folder + QStringLiteral("/svid_settings_page_multiple.png")));
    cSVIDFilter filter(nullptr);
    B::Put<int32_t>(filter.Block(), F::kCount, 2);
    B::Put<int32_t>(filter.Block(), F::kAddress, 3);
    B::Put<int32_t>(filter.Block(), F::kCommand, 8);
    B::Put<int32_t>(filter.Block(), F::kAck, 3);
    // The second condition sets the command alone and leaves address and ACK at 0, so the picture
    // also has "---" cells.
    B::Put<int32_t>(filter.Block(), F::kCommand + 4, 2);
    SVIDFilterWidget widget(&filter);
    EXPECT_TRUE(widget.grab().save(folder + QStringLiteral("/svid_filter_widget.png")));
    SVIDFilterSettingDlg dlg(SVIDFilterCondition{});
    EXPECT_TRUE(dlg.grab().save(folder + QStringLiteral("/svid_condition_dialog.png")));
}

} // namespace svidpagestest
