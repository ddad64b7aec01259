// The MIPI RFFE settings page, filter widget and condition dialog under QTest offscreen: the
// stored block shown and stored back, the packet condition through the packet-dialog registry
// (scripted and the trigger family's own dialog), and the condition list of the filter widget.
#include "apps/mixscope/protocol/modules/rffe/RFFEFilterWidget.h"
#include "apps/mixscope/protocol/modules/rffe/RFFEPacketDialog.h"
#include "apps/mixscope/protocol/modules/rffe/cRFFEFilter.h"
#include "apps/mixscope/protocol/modules/rffe/cRFFEParam.h"
#include "apps/mixscope/protocol/modules/rffe/cRFFESetDlg.h"
#include "apps/mixscope/protocol/pages/PAPacketDialogs.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/widgets/cChannelWidget.h"
#include "apps/mixscope/widgets/cThresWidget.h"
#include "core/triggers/protocol/rffe/RFFE_SingleTrigDlg.h"
#include "core/triggers/protocol/rffe/RFFE_TrigObj.h"
#include "core/triggers/protocol/rffe/RFFE_TrigObjWidget.h"
#include "testing/ScriptedModalDialogs.h"
#include "ui_RFFEFilterSettingDlg.h"
#include "ui_RFFEFilterWidget.h"
#include "ui_cRFFESetDlg.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace rffepagestest {

namespace B = PAParamBlock;
namespace P = RFFEParamBlock;
namespace F = RFFEFilterBlock;

struct ScriptedPacketDialog final : PAPacketDialog
{
    QDialog dialog;
    // 26 bytes, the length of the stored packet record; index 25 is the last byte, which the
    // registry test follows into the block.
    uint8_t condition[26] = {};
    // Bytes 17 (name index) and 119 (a condition is already stored) are the ones these tests use;
    // the array has to be long enough for both.
    uint8_t context[128] = {};
    QDialog *Dialog() override { return &dialog; }
    const uint8_t *Condition() const override { return condition; }
    const uint8_t *Context() const override { return context; }
};

// Shared ground for the settings page tests. Pages are built on the fixture's one parameter block,
// so a second page in the same test opens on what the first one stored, while a new test starts
// with a new block.
struct RFFEPage : ::testing::Test
{
    // The page takes its channel choices from the block's protocol id, as the module writes it.
    RFFEPage() { B::Put<uint32_t>(param.Block(), B::kProtocolId, P::kProtocolId); }
    // The factory is set through a free function and outlives the fixture. A test's factory
    // captures its locals by reference, so leaving it registered would let a later click call into
    // dead variables.
    void TearDown() override { PASetPacketDialogFactory(PAPacketDialogKind::Rffe, {}); }
    uint8_t *b() { return param.Block(); }
    cRFFEParam param;
    ScriptedModalDialogs dialogs;
};

TEST_F(RFFEPage, NewModuleShowsTheDefaults)
{
    // The page reads the block when it is constructed, so a test must write its stored values
    // before this point.
    cRFFESetDlg page(&param);
    Ui::cRFFESetDlg *u = page.Form();
    EXPECT_EQ(page.ChannelWidget()->GetRowChannel(0), 0);
    EXPECT_EQ(page.ChannelWidget()->GetRowChannel(1), 1);
    EXPECT_EQ(page.ChannelWidget()->DetectChannelCount, 15);
    QStringList rates;
    for (int i = 0; i < u->cbSampleRate->count(); ++i)
        rates << u->cbSampleRate->itemText(i);
    // The whole list is compared in order because the block stores the position in it: index 3 has
    // to mean 1 GHz.
    EXPECT_EQ(rates, QStringList({"200 MHz", "250 MHz", "500 MHz", "1 GHz"}));
    EXPECT_EQ(u->cbSampleRate->currentIndex(), 0);
    EXPECT_EQ(page.ThresWidget()->GetThreshold(), 900);
    for (QCheckBox *c : {u->ckRFFEpacket, u->ckBusParkCycle, u->ckParityErr, u->ckFrameErr})
        EXPECT_FALSE(c->isChecked()) << c->objectName().toStdString();
    // The condition button follows the packet check box, which starts unchecked, and "..." is its
    // text while no condition is shown.
    EXPECT_FALSE(u->bnRFFEpacket->isEnabled());
    EXPECT_EQ(u->bnRFFEpacket->text(), QStringLiteral("..."));
    EXPECT_EQ(page.windowTitle(), QStringLiteral("Form"));
    EXPECT_EQ(u->ckBusParkCycle->text(), QStringLiteral("Bus Park Cycle Error"));
    EXPECT_EQ(u->gbTrigOn->title(), QStringLiteral("Trigger On"));
}

TEST_F(RFFEPage, SettingOkStoresRateChannelsAndTriggers)
{
    struct Case { int rateIndex; uint64_t rate; int sclk, sdata; uint16_t mask; };
    // The mask has one bit per channel in use: channels 3 and 7 give 0x08 | 0x80 = 0x88, channels
    // 0 and 1 give 0x03. With both lines on channel 5 the bits coincide and 0x20 remains.
    const Case cases[] = {{3, 1000000000, 3, 7, 0x88}, {1, 250000000, 0, 1, 0x03}, {2, 500000000, 5, 5, 0x20}};
    for (const Case &c : cases) {
        // A new page per case on the same block, so the second and third cases start from stored
        // values and have to overwrite them.
        cRFFESetDlg page(&param);
        Ui::cRFFESetDlg *u = page.Form();
        u->cbSampleRate->setCurrentIndex(c.rateIndex);
        page.ChannelWidget()->SetRowChannel(0, c.sclk);
        page.ChannelWidget()->SetRowChannel(1, c.sdata);
        u->ckParityErr->setChecked(true);
        // Checked in the first case and unchecked in the later two, which shows that SettingOK
        // also writes 0 over an earlier 1.
        u->ckBusParkCycle->setChecked(c.rateIndex == 3);
        page.ThresWidget()->SetThreshold(1200);
        page.SettingOK();
        EXPECT_EQ(B::Get<int32_t>(b(), P::kRateIndex), c.rateIndex);
        EXPECT_EQ(B::Get<uint64_t>(b(), B::kSampleRate), c.rate);
        EXPECT_EQ(B::Get<int32_t>(b(), P::kSclkChannel), c.sclk);
        EXPECT_EQ(B::Get<int32_t>(b(), P::kSdataChannel), c.sdata);
        EXPECT_EQ(B::Get<uint16_t>(b(), 30), c.mask);
        EXPECT_EQ(b()[P::kTrigParity], 1);
        EXPECT_EQ(b()[P::kTrigBusPark], c.rateIndex == 3 ? 1 : 0);
        EXPECT_EQ(b()[P::kTrigFrame], 0);
        EXPECT_EQ(b()[P::kTrigPacket], 0);
        // Compared with the widget's own reading rather than with 1200, so the check holds even if
        // the widget adjusts the value it was given.
        EXPECT_EQ(B::Get<uint16_t>(b(), 10), page.ThresWidget()->GetThreshold());
    }
    // The defaults put back channels and threshold only.
    cRFFESetDlg page(&param);
    page.SettingDefault();
    EXPECT_EQ(page.ChannelWidget()->GetRowChannel(0), 0);
    EXPECT_EQ(page.ChannelWidget()->GetRowChannel(1), 1);
    EXPECT_EQ(page.ThresWidget()->GetThreshold(), 900);
    // Index 2 is the 500 MHz stored by the last case, and the parity check below also comes from
    // there; both survive SettingDefault.
    EXPECT_EQ(page.Form()->cbSampleRate->currentIndex(), 2);
    EXPECT_TRUE(page.Form()->ckParityErr->isChecked());
}

TEST_F(RFFEPage, StoredValuesOutsideTheListsOpenAsTheFirstEntry)
{
    // The rate list has four entries, 0 to 3, so 7 matches none of them and the page must fall
    // back to entry 0.
    B::Put<int32_t>(b(), P::kRateIndex, 7);
    b()[P::kTrigPacket] = 1;
    // A nonzero byte 3 makes the page look at the name index. Without it the label would read
    // "CMD:Any" for that reason alone and the out-of-range index 40 would go untested.
    b()[P::kPacket + 3] = 0xFF;
    B::Put<int32_t>(b(), P::kPacketNameIndex, 40);
    cRFFESetDlg page(&param);
    EXPECT_EQ(page.Form()->cbSampleRate->currentIndex(), 0);
    EXPECT_EQ(page.Form()->bnRFFEpacket->text(), QStringLiteral("CMD:Any"));
    EXPECT_TRUE(page.Form()->bnRFFEpacket->isEnabled());
    EXPECT_TRUE(page.Form()->ckRFFEpacket->isChecked());
}

TEST_F(RFFEPage, PacketConditionThroughTheRegistry)
{
    int opened = 0;
    // Both start at 0xFF, a value the page is not expected to pass, so a later 0 proves that the
    // factory really read it from the context.
    uint8_t seen119 = 0xFF, seen17 = 0xFF;
    // Captured by reference, so changing it between two clicks changes the record the next dialog
    // returns.
    uint8_t commandMask = 0xFF;
    PASetPacketDialogFactory(PAPacketDialogKind::Rffe, [&](const uint8_t *, const uint8_t *context, QWidget *) {
        ++opened;
        seen119 = context[119];
        seen17 = context[17];
        auto d = std::make_unique<ScriptedPacketDialog>();
        // Bytes 1 to 26 make every position distinguishable: byte 0 arrives as 1 and byte 25 as
        // 26, so a shifted or shortened copy shows up. Byte 3 is then replaced by the mask.
        for (int i = 0; i < 26; ++i)
            d->condition[i] = uint8_t(i + 1);
        d->condition[3] = commandMask;
        d->context[17] = 2;
        return std::unique_ptr<PAPacketDialog>(std::move(d));
    });
    cRFFESetDlg page(&param);
    Ui::cRFFESetDlg *u = page.Form();
    // Cancelled: nothing changes.
    QTest::mouseClick(u->ckRFFEpacket, Qt::LeftButton);
    EXPECT_TRUE(u->bnRFFEpacket->isEnabled());
    EXPECT_EQ(u->bnRFFEpacket->text(), QStringLiteral("..."));
    // The answer is queued before the click because the click runs the modal dialog and comes back
    // after it has closed.
    dialogs.rejectNextDialog();
    QTest::mouseClick(u->bnRFFEpacket, Qt::LeftButton);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(seen119, 0);
    EXPECT_EQ(u->bnRFFEpacket->text(), QStringLiteral("..."));
    // The scripted dialog had a filled record, so zeros here show that the page ignores the
    // buffers of a rejected dialog.
    EXPECT_EQ(b()[P::kPacketDefined], 0);
    EXPECT_EQ(b()[P::kPacket], 0);
    // Accepted with a command condition of name index 2.
    dialogs.acceptNextDialog();
    QTest::mouseClick(u->bnRFFEpacket, Qt::LeftButton);
    EXPECT_EQ(u->bnRFFEpacket->text(), QStringLiteral("CMD:Masked_Wr"));
    EXPECT_TRUE(u->ckRFFEpacket->isChecked());
    EXPECT_EQ(b()[P::kPacketDefined], 1);
    EXPECT_EQ(B::Get<int32_t>(b(), P::kPacketNameIndex), 2);
    EXPECT_EQ(b()[P::kPacket], 1);
    // The last byte of the record, together with byte 0 above, shows that the full 26 bytes were
    // copied.
    EXPECT_EQ(b()[P::kPacket + 25], 26);
    EXPECT_EQ(dialogs.shownDialogs().last().title, QStringLiteral("MIPI RFFE Trigger Settings"));
    EXPECT_EQ(b()[P::kTrigPacket], 0);   // only SettingOK stores the check box
    // Opened again on the stored condition and its name index; record byte 3 zero reads "Any".
    commandMask = 0;
    dialogs.acceptNextDialog();
    QTest::mouseClick(u->bnRFFEpacket, Qt::LeftButton);
    // The stored condition now travels the other way: byte 119 announces it and byte 17 carries
    // name index 2 into the dialog.
    EXPECT_EQ(seen119, 1);
    EXPECT_EQ(seen17, 2);
    // The name index is still 2 here, so the zero in byte 3 takes precedence over the name.
    EXPECT_EQ(u->bnRFFEpacket->text(), QStringLiteral("CMD:Any"));
    // Unchecking keeps the record; checking again shows "...".
    QTest::mouseClick(u->ckRFFEpacket, Qt::LeftButton);
    EXPECT_FALSE(u->bnRFFEpacket->isEnabled());
    EXPECT_EQ(u->bnRFFEpacket->text(), QStringLiteral("..."));
    EXPECT_EQ(b()[P::kPacketDefined], 1);
    EXPECT_EQ(b()[P::kPacket + 25], 26);
    QTest::mouseClick(u->ckRFFEpacket, Qt::LeftButton);
    EXPECT_TRUE(u->bnRFFEpacket->isEnabled());
    EXPECT_EQ(u->bnRFFEpacket->text(), QStringLiteral("..."));
    page.SettingOK();
    // The check box is on again after the two clicks, and SettingOK stores it although the label
    // reads "...".
    EXPECT_EQ(b()[P::kTrigPacket], 1);
    // Without a factory the button opens nothing.
    PASetPacketDialogFactory(PAPacketDialogKind::Rffe, {});
    QTest::mouseClick(u->bnRFFEpacket, Qt::LeftButton);
    // Still the three openings from above: one cancelled and two accepted.
    EXPECT_EQ(opened, 3);
}

// The trigger family's own one-packet dialog: choosing Masked_Wr stores its command condition
// and name index; the dialog opens on it again.
TEST_F(RFFEPage, PacketConditionInTheFamilysDialog)
{
    InstallRFFEPacketDialog();
    cRFFESetDlg page(&param);
    Ui::cRFFESetDlg *u = page.Form();
    u->ckRFFEpacket->setChecked(true);
    // setChecked does not emit clicked(), so the button is enabled by hand instead of relying on
    // the page's reaction to a click.
    u->bnRFFEpacket->setEnabled(true);
    QByteArray cls;
    dialogs.actOnNextDialog([&](QDialog &d) {
        // The class name comes from the dialog's meta object and is checked after the click; the
        // cast on the next line depends on that type.
        cls = d.metaObject()->className();
        auto &packet = static_cast<RFFE_SingleTrigDlg &>(d);
        packet.Packet()->EditorWidget()->Command_Sel->setCurrentIndex(2);
        packet.bnOK->click();
    });
    QTest::mouseClick(u->bnRFFEpacket, Qt::LeftButton);
    EXPECT_EQ(cls, QByteArray("RFFE_SingleTrigDlg"));
    EXPECT_EQ(u->bnRFFEpacket->text(), QStringLiteral("CMD:Masked_Wr"));
    EXPECT_EQ(B::Get<int32_t>(b(), P::kPacketNameIndex), 2);
    // Byte 2 holds the command value and byte 3 its mask; 0xFF makes all eight bits count, so the
    // label shows the name instead of "Any".
    EXPECT_EQ(b()[P::kPacket + 2], 0x19);
    EXPECT_EQ(b()[P::kPacket + 3], 0xFF);
    int shownIndex = -1;
    dialogs.actOnNextDialog([&](QDialog &d) {
        auto &packet = static_cast<RFFE_SingleTrigDlg &>(d);
        shownIndex = packet.Packet()->EditorWidget()->Command_Sel->currentIndex();
        // The selection is moved to 5 before cancelling, so an edit leaking out of a rejected
        // dialog would change the label or byte 2 checked below.
        packet.Packet()->EditorWidget()->Command_Sel->setCurrentIndex(5);
        packet.bnCancel->click();
    });
    QTest::mouseClick(u->bnRFFEpacket, Qt::LeftButton);
    EXPECT_EQ(shownIndex, 2);
    EXPECT_EQ(u->bnRFFEpacket->text(), QStringLiteral("CMD:Masked_Wr"));
    EXPECT_EQ(b()[P::kPacket + 2], 0x19);
}

// ---- Filter widget -----------------------------------------------------------------------------

struct RFFEFilterPage : ::testing::Test
{
    // The widget keeps working with the filter it is given. Members are built in declaration order
    // and destroyed in reverse, so filter has to stay declared before widget.
    RFFEFilterPage() : filter(nullptr), widget(&filter) {}
    // Runs the condition dialog with the given combo positions (accepted).
    void add(int address, int command)
    {
        // The positions are captured by value, and the callback is registered before the click
        // that opens the dialog.
        dialogs.actOnNextDialog([address, command](QDialog &d) {
            auto &c = static_cast<RFFEFilterSettingDlg &>(d);
            c.Form()->cbAddrFilter->setCurrentIndex(address);
            c.Form()->cbCmdFilter->setCurrentIndex(command);
            c.Form()->bnOK->click();
        });
        QTest::mouseClick(widget.Form()->bnAddCondition, Qt::LeftButton);
    }
    QStringList row(int r)
    {
        // The row must exist: QStandardItemModel::item returns null for a missing one.
        return {widget.Model()->item(r, 0)->text(), widget.Model()->item(r, 1)->text()};
    }
    ScriptedModalDialogs dialogs;
    cRFFEFilter filter;
    RFFEFilterWidget widget;
};

TEST_F(RFFEFilterPage, FormAndConditionDialog)
{
    Ui::RFFEFilterWidget *u = widget.Form();
    EXPECT_TRUE(u->raHide->isChecked());
    EXPECT_EQ(widget.Model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Slave Address"));
    EXPECT_EQ(widget.Model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Command"));
    EXPECT_EQ(u->tbCondition->columnWidth(0), 155);
    EXPECT_EQ(u->tbCondition->columnWidth(1), 232);
    EXPECT_TRUE(u->bnAddCondition->isEnabled());
    EXPECT_FALSE(u->bnDelete->isEnabled());
    RFFEFilterSettingDlg dlg(0, 0);
    // 17 entries are "---" for any slave plus the sixteen addresses 0 to F, so a combo position is
    // the address plus one: position 16 is F.
    EXPECT_EQ(dlg.Form()->cbAddrFilter->count(), 17);
    EXPECT_EQ(dlg.Form()->cbAddrFilter->itemText(16), QStringLiteral("F"));
    ASSERT_EQ(dlg.Form()->cbCmdFilter->count(), 15);
    EXPECT_EQ(dlg.Form()->cbCmdFilter->itemText(0), QStringLiteral("---"));
    EXPECT_EQ(dlg.Form()->cbCmdFilter->itemText(14), QStringLiteral("Masked Write"));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Dialog"));
}

TEST_F(RFFEFilterPage, AddDeleteAndTheEighthCondition)
{
    Ui::RFFEFilterWidget *u = widget.Form();
    add(6, 2);   // slave 5, Register Read
    EXPECT_EQ(dialogs.shownDialogs().last().title, QStringLiteral("Hide Items Settings"));
    // Taken once and read again after later edits, so the test relies on the working block staying
    // at the same address.
    const uint8_t *w = widget.Working();
    EXPECT_EQ(B::Get<int32_t>(w, F::kCount), 1);
    // The block stores the combo position 6, while the row shows the address 5.
    EXPECT_EQ(B::Get<int32_t>(w, F::kSlave), 6);
    EXPECT_EQ(B::Get<int32_t>(w, F::kCommand), 2);
    EXPECT_EQ(row(0), QStringList({"5", "Register Read"}));
    EXPECT_EQ(widget.m_u8Changed, 1);
    EXPECT_EQ(B::Get<int32_t>(filter.Block(), F::kCount), 0);   // the filter's own block waits for Apply
    // A cancelled dialog changes nothing.
    dialogs.rejectNextDialog();
    QTest::mouseClick(u->bnAddCondition, Qt::LeftButton);
    EXPECT_EQ(widget.Model()->rowCount(), 1);
    // Any slave and any command is listed too, so rows and conditions stay one to one.
    add(0, 0);
    EXPECT_EQ(row(1), QStringList({"---", "---"}));
    // Six more conditions at positions 3 to 8, which are slaves 2 to 7. They bring the total to
    // eight, where the Add button switches off.
    for (int k = 2; k < 8; ++k)
        add(k + 1, 14);
    EXPECT_EQ(widget.Model()->rowCount(), 8);
    EXPECT_FALSE(u->bnAddCondition->isEnabled());
    EXPECT_EQ(row(7), QStringList({"7", "Masked Write"}));
    // Delete the second row: the later conditions move down.
    u->tbCondition->setCurrentIndex(widget.Model()->index(1, 0));
    QTest::mouseClick(u->bnDelete, Qt::LeftButton);
    EXPECT_TRUE(u->bnAddCondition->isEnabled());
    EXPECT_EQ(B::Get<int32_t>(w, F::kCount), 7);
    // Slots are four bytes apart. The second now holds position 3, slave 2, which stood third
    // before the delete.
    EXPECT_EQ(B::Get<int32_t>(w, F::kSlave + 4), 3);
    EXPECT_EQ(row(1), QStringList({"2", "Masked Write"}));
    // The eighth slot held position 8; after the move it is cleared rather than left as a stale
    // copy.
    EXPECT_EQ(B::Get<int32_t>(w, F::kSlave + 4 * 7), 0);
    // Apply: the working copy into the filter, in show mode.
    QTest::mouseClick(u->raShow, Qt::LeftButton);
    widget.FilterApply();
    EXPECT_EQ(filter.Block()[F::kActive], 1);
    EXPECT_EQ(filter.Block()[F::kMode], 1);
    EXPECT_EQ(B::Get<int32_t>(filter.Block(), F::kCount), 7);
    EXPECT_EQ(B::Get<int32_t>(filter.Block(), 0), F::kSize);
    EXPECT_EQ(widget.m_u8Changed, 0);
}

TEST_F(RFFEFilterPage, ClearAtOnceAndApplyWithoutConditions)
{
    Ui::RFFEFilterWidget *u = widget.Form();
    add(6, 2);
    QTest::mouseClick(u->raShow, Qt::LeftButton);
    widget.FilterApply();
    ASSERT_EQ(filter.Block()[F::kActive], 1);
    // Clearing reaches the filter's own block without FilterApply, unlike adding and deleting,
    // which stay in the working copy.
    widget.FilterClear();
    EXPECT_EQ(widget.Model()->rowCount(), 0);
    EXPECT_TRUE(u->raHide->isChecked());
    EXPECT_EQ(filter.Block()[F::kActive], 0);
    EXPECT_EQ(B::Get<int32_t>(filter.Block(), F::kCount), 0);
    EXPECT_FALSE(u->bnDelete->isEnabled());
    // Show mode without a condition: on, and every record passes.
    QTest::mouseClick(u->raShow, Qt::LeftButton);
    widget.FilterApply();
    EXPECT_EQ(filter.Block()[F::kActive], 1);
    PAReportRecord r;
    r.m_cells[0] = QStringLiteral("Spare (6)");
    r.m_cells[1] = 2;
    EXPECT_TRUE(filter.RecordPasses(&r, 0));
    // Reload discards edits that were not applied.
    add(7, 3);
    widget.FilterUpdate2UI();
    EXPECT_EQ(widget.Model()->rowCount(), 0);
    // The reload takes the mode from the filter, which was last applied in show mode; a plain
    // reset would have selected hide.
    EXPECT_TRUE(u->raShow->isChecked());
}

TEST(RFFEForms, Images)
{
    ScriptedModalDialogs dialogs;
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../journeys");
    // save() does not create folders, so the target has to exist first; mkpath also succeeds when
    // it is already there.
    QDir().mkpath(folder);
    cRFFEParam param;
    // This test has no fixture, so it writes the protocol id itself before the page picks its
    // channel choices.
    B::Put<uint32_t>(param.Block(), B::kProtocolId, P::kProtocolId);
    cRFFESetDlg page(&param);
    page.resize(901, 640);
    // The test checks that the picture could be written, not what it looks like.
    EXPECT_TRUE(page.grab().save(folder + QStringLiteral("/rffe_settings_page.png")));
    cRFFEFilter filter(nullptr);
    // The conditions go straight into the block before the widget is built, since it loads its
    // rows from there. The first is slave 5 with Register Read; the second sets just its command,
    // Masked Write.
    B::Put<int32_t>(filter.Block(), F::kCount, 2);
    B::Put<int32_t>(filter.Block(), F::kSlave, 6);
    B::Put<int32_t>(filter.Block(), F::kCommand, 2);
    B::Put<int32_t>(filter.Block(), F::kCommand + 4, 14);
    RFFEFilterWidget widget(&filter);
    EXPECT_TRUE(widget.grab().save(folder + QStringLiteral("/rffe_filter_widget.png")));
    RFFEFilterSettingDlg dlg(0, 0);
    EXPECT_TRUE(dlg.grab().save(folder + QStringLiteral("/rffe_condition_dialog.png")));
}

} // namespace rffepagestest
