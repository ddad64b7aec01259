// The MIPI SPMI settings page, filter widget and condition dialog under QTest offscreen: the
// stored block shown and stored back, the packet condition through the packet-dialog registry,
// the pattern texts of the condition list and the condition dialog's entries.
#include "apps/mixscope/protocol/modules/spmi/SPMIPacketDialog.h"
#include "apps/mixscope/protocol/modules/spmi/cSPMIFilter.h"
#include "apps/mixscope/protocol/modules/spmi/cSPMIFilterWidget.h"
#include "apps/mixscope/protocol/modules/spmi/cSPMIParam.h"
#include "apps/mixscope/protocol/modules/spmi/cSPMISetDlg.h"
#include "apps/mixscope/protocol/pages/PAPacketDialogs.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/widgets/cChannelWidget.h"
#include "apps/mixscope/widgets/cThresWidget.h"
#include "common/triggers/BitPattern.h"
#include "testing/ScriptedModalDialogs.h"
#include "ui_cSPMIFilterSettingDlg.h"
#include "ui_cSPMIFilterWidget.h"
#include "ui_cSPMISetDlg.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace spmipagestest {

namespace B = PAParamBlock;
namespace P = SPMIParamBlock;
namespace F = SPMIFilterBlock;

// A packet dialog whose answer the test writes itself: the 40 condition bytes are plain storage
// that a factory can fill before the page asks for them. The accept or reject result comes from
// ScriptedModalDialogs, not from here.
struct ScriptedPacketDialog final : PAPacketDialog
{
    QDialog dialog;
    uint8_t condition[40] = {};
    QDialog *Dialog() override { return &dialog; }
    const uint8_t *Condition() const override { return condition; }
    const uint8_t *Context() const override { return nullptr; }
};

// Fixture for the settings page tests. The page is not a member, because it has to be built inside
// each test after the block has been given its stored values.
struct SPMIPage : ::testing::Test
{
    // The protocol id goes into the block before a page is constructed on it.
    SPMIPage() { B::Put<uint32_t>(param.Block(), B::kProtocolId, P::kProtocolId); }
    // The factory registry outlives a test, while a factory may capture the test's locals by
    // reference, so an empty one is put back after each test.
    void TearDown() override { PASetPacketDialogFactory(PAPacketDialogKind::Spmi, {}); }
    uint8_t *b() { return param.Block(); }
    cSPMIParam param;
    ScriptedModalDialogs dialogs;
};

// Walks one page through construction, edits, SettingOK and SettingDefault. The stored values are
// read from the raw block, so a change of offset or width shows up here.
TEST_F(SPMIPage, NewModuleShowsTheDefaultsAndStoresThePage)
{
    cSPMISetDlg page(&param);
    Ui::cSPMISetDlg *ui = page.Form();
    EXPECT_EQ(page.ChannelWidget()->GetRowChannel(0), 0);
    EXPECT_EQ(page.ChannelWidget()->GetRowChannel(1), 1);
    EXPECT_EQ(ui->cbVer->count(), 2);
    EXPECT_EQ(ui->cbVer->currentText(), QStringLiteral("2.0"));
    EXPECT_EQ(ui->slBusTimeout->maximum(), 32767);
    EXPECT_EQ(ui->slBusTimeout->value(), 19200);
    // One slider step is 5 ns: 19200 * 5 ns = 96 us, and the maximum 32767 * 5 ns = 163.835 us.
    EXPECT_EQ(ui->lbBusTimeout->text(), QStringLiteral("96 us"));
    EXPECT_FALSE(ui->bnSPMIpacket->isEnabled());
    EXPECT_EQ(ui->ckBusParkHandover->text(), QStringLiteral("Bus Park / Bus Handover "));

    // The page offers the channels of the protocol's channel-widget mode (three for SPMI).
    page.ChannelWidget()->SetRowChannel(0, 2);
    // The two rows trade away from their defaults, so that neither channel can pass by having been
    // left alone.
    page.ChannelWidget()->SetRowChannel(1, 0);
    ui->ckNonACK->setChecked(true);
    ui->ckArbFormat->setChecked(true);
    ui->ckAribitrationOFF->setChecked(true);
    ui->cbVer->setCurrentIndex(0);
    ui->slBusTimeout->setValue(32767);
    EXPECT_EQ(ui->lbBusTimeout->text(), QStringLiteral("163.835 us"));
    page.SettingOK();
    EXPECT_EQ(B::Get<int32_t>(b(), P::kSclkChannel), 2);
    EXPECT_EQ(B::Get<int32_t>(b(), P::kSdataChannel), 0);
    // One bit per channel in use: channel 2 gives 0x4 and channel 0 gives 0x1, together 0x0005.
    EXPECT_EQ(B::Get<uint16_t>(b(), P::kChannelBits), 0x0005);
    EXPECT_EQ(b()[P::kTrigNack], 1);
    EXPECT_EQ(b()[P::kTrigArbitration], 1);
    // The parity box was not touched, so its byte has to stay 0 while its neighbours become 1.
    EXPECT_EQ(b()[P::kTrigCmdParity], 0);
    EXPECT_EQ(b()[P::kArbitrationOff], 1);
    // The list index is what gets stored: 0 is the first entry, while a new module starts on index
    // 1, "2.0".
    EXPECT_EQ(B::Get<int32_t>(b(), P::kVersion), 0);
    EXPECT_EQ(B::Get<int32_t>(b(), P::kTimeout), 32767);
    EXPECT_EQ(B::Get<uint64_t>(b(), B::kSampleRate), 500000000u);
    // Only the leading digit is fixed for zero; the unit is left open, but label and static helper
    // have to agree.
    ui->slBusTimeout->setValue(0);
    EXPECT_EQ(cSPMISetDlg::BusTimeoutText(0), ui->lbBusTimeout->text());
    EXPECT_TRUE(ui->lbBusTimeout->text().startsWith(QLatin1Char('0'))) << ui->lbBusTimeout->text().toStdString();

    // The defaults of the page keep the error boxes.
    page.SettingDefault();
    EXPECT_EQ(page.ChannelWidget()->GetRowChannel(0), 0);
    EXPECT_EQ(ui->cbVer->currentIndex(), 1);
    EXPECT_EQ(ui->slBusTimeout->value(), 19200);
    EXPECT_TRUE(ui->ckNonACK->isChecked());
    EXPECT_TRUE(ui->ckArbFormat->isChecked());
}

TEST_F(SPMIPage, StoredChoicesAndThresholdEnable)
{
    b()[P::kTrigCmdParity] = 1;
    b()[P::kTrigPacket] = 1;
    b()[8] = 1;
    // A stored version that the two-entry list cannot show falls back to index 0, not to the new
    // module's index 1.
    B::Put<int32_t>(b(), P::kVersion, 7);   // outside the list
    cSPMISetDlg page(&param);
    EXPECT_TRUE(page.Form()->ckCMDParity->isChecked());
    EXPECT_TRUE(page.Form()->bnSPMIpacket->isEnabled());
    EXPECT_EQ(page.Form()->cbVer->currentIndex(), 0);
    // Fails only when the threshold widget is enabled and shows something other than 900. A
    // disabled widget passes with any threshold.
    EXPECT_FALSE(page.ThresWidget()->isEnabled() && page.ThresWidget()->GetThreshold() != 900);
    // The slot is called directly, as a user's click would do. Unticking both locks the button and
    // puts its text back to "...".
    page.on_ckSPMIpacket_clicked(false);
    EXPECT_FALSE(page.Form()->bnSPMIpacket->isEnabled());
    EXPECT_EQ(page.Form()->bnSPMIpacket->text(), QStringLiteral("..."));
}

// Opens the packet dialog three times on one page: cancelled, accepted, cancelled. The third
// opening shows that the accepted state is handed to the next dialog.
TEST_F(SPMIPage, PacketConditionThroughTheRegistry)
{
    // Starts at a value that is neither 0 nor 1, so the checks below also prove that the factory
    // was called.
    uint8_t seenEnable = 0xFF;
    PASetPacketDialogFactory(PAPacketDialogKind::Spmi, [&](const uint8_t *, const uint8_t *context, QWidget *) {
        // Context byte 119 carries the enable state into the dialog: 0 on the first opening, 1
        // once a condition has been accepted.
        seenEnable = context[119];
        auto d = std::make_unique<ScriptedPacketDialog>();
        // Bytes 0xA0 to 0xC7 are all different and none is 0, so a missing or shifted copy cannot
        // look like the untouched block.
        for (int k = 0; k < 40; ++k)
            d->condition[k] = uint8_t(0xA0 + k);
        return std::unique_ptr<PAPacketDialog>(std::move(d));
    });
    cSPMISetDlg page(&param);
    // Cancelled: block, condition flag and check box unchanged.
    dialogs.rejectNextDialog();
    // The answer is queued before the slot is called, since the slot does not return until its
    // dialog has been dealt with.
    page.on_bnSPMIpacket_clicked();
    EXPECT_EQ(seenEnable, 0);
    EXPECT_EQ(b()[P::kPacketSet], 0);
    // After an unwanted copy this byte would be 0xA1.
    EXPECT_EQ(b()[P::kPacket + 1], 0);
    EXPECT_FALSE(page.Form()->ckSPMIpacket->isChecked());
    dialogs.acceptNextDialog();
    page.on_bnSPMIpacket_clicked();
    EXPECT_EQ(dialogs.shownDialogs().last().title, QStringLiteral("MIPI SPMI Trigger Settings"));
    EXPECT_EQ(b()[P::kPacketSet], 1);
    // Offset 39 is the last condition byte, so a copy that stops short is caught here.
    EXPECT_EQ(b()[P::kPacket + 39], 0xA0 + 39);
    EXPECT_TRUE(page.Form()->ckSPMIpacket->isChecked());
    dialogs.rejectNextDialog();
    page.on_bnSPMIpacket_clicked();
    EXPECT_EQ(seenEnable, 1);
}

// Uses the dialog that InstallSPMIPacketDialog registers in place of the scripted one, to prove
// that the registry leads from the page to it.
TEST_F(SPMIPage, TheTriggerFamilysDialogOpensFromThePage)
{
    InstallSPMIPacketDialog();
    cSPMISetDlg page(&param);
    page.Form()->ckSPMIpacket->setChecked(true);
    dialogs.rejectNextDialog();
    page.on_bnSPMIpacket_clicked();
    // Stops the test here if nothing was shown, because last() must not be called on an empty
    // list.
    ASSERT_FALSE(dialogs.shownDialogs().isEmpty());
    EXPECT_EQ(dialogs.shownDialogs().last().title, QStringLiteral("MIPI SPMI Trigger Settings"));
    // Ticking the box is not enough to set the flag; with the dialog rejected there is no accepted
    // condition to record.
    EXPECT_EQ(b()[P::kPacketSet], 0);
}

// ---- Pattern texts ---------------------------------------------------------------------------------

TEST(SPMIConditionTexts, PatternsAsTable)
{
    struct Case
    {
        const char *pattern;
        const char *text;
    };
    // Bits are grouped in fours from the right, and a group has to be all X or all fixed to become
    // one digit. "111111" splits into 11 and 1111, giving "3F". In "0001XX00XXXX0100" the group
    // XX00 is mixed, so the whole text stays binary; "X11111" fails the same way in its short top
    // group X1.
    const Case cases[] = {{"0011", "3"},         {"XXXX", "X"},       {"0001XXXXXXXX0100", "1XX4"},
                          {"0001XX00XXXX0100", "0001XX00XXXX0100"}, {"111111", "3F"},
                          {"XX1111", "XF"},      {"X11111", "X11111"}};
    for (const Case &c : cases) {
        jx::triggers::BitPattern p;
        // The characters are copied without a terminating zero, so length alone marks the end of
        // the pattern.
        p.length = int32_t(std::strlen(c.pattern));
        std::memcpy(p.characters, c.pattern, size_t(p.length));
        char out[80] = {};
        EXPECT_TRUE(p.toCString(out, 16));
        EXPECT_STREQ(out, c.text) << c.pattern;
    }
    EXPECT_EQ(SPMIAddressConditionText(0x03, 0x0F), QStringLiteral("SA(3)"));
    EXPECT_EQ(SPMIAddressConditionText(0x10, 0x00), QStringLiteral("MID(X)"));
    // Bit 0x10 of the value selects MID over SA. A mask bit of 1 means the bit counts: 0x0C keeps
    // the upper two bits, both 0, and the lower two become X although the value has one of them
    // set.
    EXPECT_EQ(SPMIAddressConditionText(0x12, 0x0C), QStringLiteral("MID(00XX)"));
    // Mask 0xF00F keeps the first and last digit of 0x1004, and the two masked digits turn into X.
    EXPECT_EQ(SPMIRegisterConditionText(0x1004, 0xF00F), QStringLiteral("1XX4"));
    EXPECT_EQ(SPMIRegisterConditionText(0, 0), QStringLiteral("XXXX"));
    EXPECT_EQ(SPMICommandChoiceText(-1), QStringLiteral("---"));
    EXPECT_EQ(SPMICommandChoiceText(21), QStringLiteral("RR"));
    EXPECT_EQ(SPMIErrorChoiceText(-1), QStringLiteral("---"));
    EXPECT_EQ(SPMIErrorChoiceText(3), QStringLiteral("Reg. Addr. P.E."));
}

// ---- Condition dialog and filter widget -----------------------------------------------------------

TEST(SPMIConditionDialog, EntriesGiveTheCondition)
{
    struct Case
    {
        const char *address;
        int type;
        const char *reg;
        int command, error;
        SPMIFilterCondition want;
    };
    // For "1X0Xb" with type 1 the fixed bits give value 1000 and mask 1010; type 1 adds 0x10, so
    // address is 0x18 and mask 0x0A. List positions are not the stored codes: command 9 becomes 11
    // and 15 becomes 20, the error is position minus one, and position 0 gives -1 for both.
    const Case cases[] = {
        {"3h", 0, "XXXXh", 0, 0, {-1, 0x03, 0x0F, 0, 0, {}, -1}},
        {"Xh", 1, "XXXXh", 0, 0, {-1, 0x10, 0x00, 0, 0, {}, -1}},
        {"Xh", 0, "1XX4h", 15, 7, {20, 0x00, 0x00, 0x1004, 0xF00F, {}, 6}},
        {"1X0Xb", 1, "XXXXh", 9, 2, {11, 0x18, 0x0A, 0, 0, {}, 1}},
    };
    for (const Case &c : cases) {
        // A new dialog for each case, so no entry is carried over from the one before.
        cSPMIFilterSettingDlg dlg(SPMIFilterCondition{});
        Ui::cSPMIFilterSettingDlg *ui = dlg.Form();
        EXPECT_EQ(ui->cbCmdFilter->count(), 18);
        EXPECT_EQ(ui->cbErrorFilter->count(), 8);
        EXPECT_EQ(ui->leAddrFilter->text(), QStringLiteral("Xh"));
        ui->leAddrFilter->setText(QString::fromLatin1(c.address));
        ui->leRegAddrFilter->setText(QString::fromLatin1(c.reg));
        ui->cbAddrTypeFilter->setCurrentIndex(c.type);
        ui->cbCmdFilter->setCurrentIndex(c.command);
        ui->cbErrorFilter->setCurrentIndex(c.error);
        ASSERT_TRUE(ui->bnOK->isEnabled()) << c.address;
        // The slot runs without exec(), so the outcome is read from result(), which accept() has
        // set.
        dlg.on_bnOK_clicked();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        const SPMIFilterCondition got = dlg.GetCondition();
        EXPECT_EQ(got.command, c.want.command) << c.address;
        EXPECT_EQ(got.address, c.want.address) << c.address;
        EXPECT_EQ(got.addressMask, c.want.addressMask) << c.address;
        EXPECT_EQ(got.registerValue, c.want.registerValue) << c.reg;
        EXPECT_EQ(got.registerMask, c.want.registerMask) << c.reg;
        EXPECT_EQ(got.error, c.want.error) << c.address;
    }
    // An invalid entry disables OK until it is corrected.
    cSPMIFilterSettingDlg dlg(SPMIFilterCondition{});
    // Three hex digits do not fit the four address bits, whereas "5h" does.
    dlg.Form()->leAddrFilter->setText(QStringLiteral("1FFh"));
    EXPECT_FALSE(dlg.Form()->bnOK->isEnabled());
    dlg.Form()->leAddrFilter->setText(QStringLiteral("5h"));
    EXPECT_TRUE(dlg.Form()->bnOK->isEnabled());
}

// Takes one widget through its whole life. Edits are checked in Working(), and the filter's own
// block is read after FilterApply and FilterClear.
TEST(SPMIFilterPage, AddDeleteApplyAndClear)
{
    ScriptedModalDialogs dialogs;
    cSPMIFilter filter(nullptr);
    cSPMIFilterWidget widget(&filter);
    Ui::cSPMIFilterWidget *ui = widget.Form();
    EXPECT_EQ(widget.Model()->columnCount(), 4);
    EXPECT_EQ(widget.Model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Reg. Addr. (h)"));
    EXPECT_TRUE(ui->raHide->isChecked());
    EXPECT_FALSE(ui->bnDelete->isEnabled());
    // Eight conditions, each with its own address; the ninth add is not offered.
    for (int i = 0; i < 8; ++i) {
        // Queued before the add is triggered; the action fills in the open dialog and ends it
        // through its own OK slot. The index is captured by value because the action runs later.
        dialogs.actOnNextDialog([i](QDialog &d) {
            auto &dlg = static_cast<cSPMIFilterSettingDlg &>(d);
            dlg.Form()->leAddrFilter->setText(QStringLiteral("%1h").arg(i, 0, 16));
            // Position 16 is the entry stored as code 21, "RR"; position 0 leaves the command
            // open. Only the first row has a command, which makes it easy to tell apart.
            dlg.Form()->cbCmdFilter->setCurrentIndex(i == 0 ? 16 : 0);
            dlg.on_bnOK_clicked();
        });
        widget.on_bnAddCondition_clicked();
    }
    EXPECT_EQ(widget.Model()->rowCount(), 8);
    EXPECT_FALSE(ui->bnAddCondition->isEnabled());
    EXPECT_EQ(widget.Model()->item(0, 0)->text(), QStringLiteral("RR"));
    EXPECT_EQ(widget.Model()->item(0, 1)->text(), QStringLiteral("SA(0)"));
    EXPECT_EQ(widget.Model()->item(0, 2)->text(), QStringLiteral("XXXX"));
    EXPECT_EQ(widget.Model()->item(0, 3)->text(), QStringLiteral("---"));
    // Deleting the first moves the others up in order.
    ui->tbCondition->setCurrentIndex(widget.Model()->index(0, 0));
    // Delete works on the table's current row, so row 0 has to be made current first.
    widget.on_bnDelete_clicked();
    EXPECT_EQ(B::Get<int32_t>(widget.Working(), F::kCount), 7);
    // Addresses 0 to 7 were added in order; with 0 gone, slot i must hold i + 1.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(widget.Working()[F::kAddress + i], i + 1);
    EXPECT_TRUE(ui->bnAddCondition->isEnabled());
    // A cancelled add changes nothing.
    dialogs.rejectNextDialog();
    widget.on_bnAddCondition_clicked();
    EXPECT_EQ(B::Get<int32_t>(widget.Working(), F::kCount), 7);
    // Apply: the block gets the conditions and is switched on.
    ui->raShow->setChecked(true);
    widget.FilterApply();
    EXPECT_EQ(filter.Block()[F::kActive], 1);
    EXPECT_EQ(filter.Block()[F::kMode], 1);
    EXPECT_EQ(B::Get<int32_t>(filter.Block(), F::kCount), 7);
    EXPECT_EQ(B::Get<int32_t>(filter.Block(), 0), 160);
    // Clear: off, empty, Hide.
    widget.FilterClear();
    EXPECT_EQ(filter.Block()[F::kActive], 0);
    EXPECT_EQ(B::Get<int32_t>(filter.Block(), F::kCount), 0);
    EXPECT_EQ(widget.Model()->rowCount(), 0);
    EXPECT_TRUE(ui->raHide->isChecked());
    // Apply with no conditions: on, and every record passes.
    widget.FilterApply();
    EXPECT_EQ(filter.Block()[F::kActive], 1);
    PAReportRecord r;
    EXPECT_TRUE(filter.RecordPasses(&r, 0));
}

// Renders the three forms to PNG files for viewing. Only a successful save is checked, the
// pictures are not compared with anything.
TEST(SPMIForms, Images)
{
    ScriptedModalDialogs dialogs;
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../journeys");
    // Saving does not create folders, so the target has to exist first.
    QDir().mkpath(folder);
    cSPMIParam param;
    B::Put<uint32_t>(param.Block(), B::kProtocolId, P::kProtocolId);
    cSPMISetDlg page(&param);
    page.resize(724, 640);
    EXPECT_TRUE(page.grab().save(folder + QStringLiteral("/spmi_settings_page.png")));
    cSPMIFilter filter(nullptr);
    // The block is filled before the widget is built, as no load call follows. The second
    // condition sits one element further in each array: 4 bytes on for command and error, 1 for
    // the address, 2 for the register fields.
    B::Put<int32_t>(filter.Block(), F::kCount, 2);
    B::Put<int32_t>(filter.Block(), F::kCommand, 21);
    filter.Block()[F::kAddress] = 0x03;
    filter.Block()[F::kAddressMask] = 0x0F;
    B::Put<int32_t>(filter.Block(), F::kError, -1);
    B::Put<int32_t>(filter.Block(), F::kCommand + 4, -1);
    filter.Block()[F::kAddress + 1] = 0x10;
    B::Put<uint16_t>(filter.Block(), F::kRegister + 2, 0x1004);
    B::Put<uint16_t>(filter.Block(), F::kRegisterMask + 2, 0xF00F);
    B::Put<int32_t>(filter.Block(), F::kError + 4, 6);
    cSPMIFilterWidget widget(&filter);
    EXPECT_TRUE(widget.grab().save(folder + QStringLiteral("/spmi_filter_widget.png")));
    cSPMIFilterSettingDlg dlg(SPMIFilterCondition{});
    EXPECT_TRUE(dlg.grab().save(folder + QStringLiteral("/spmi_condition_dialog.png")));
}

} // namespace spmipagestest
