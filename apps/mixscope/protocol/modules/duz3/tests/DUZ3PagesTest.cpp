// The DUZ3 settings page, filter page and condition dialog under QTest offscreen: the stored
// block shown and stored back, the regulator table of both revisions, the packet condition
// through the packet-dialog registry, the filter's decisions and the condition list.
#include "apps/mixscope/protocol/modules/duz3/DUZ3FilterWidget.h"
#include "apps/mixscope/protocol/modules/duz3/DUZ3PacketDialog.h"
#include "apps/mixscope/protocol/modules/duz3/MultipleVRTableViewEx.h"
#include "apps/mixscope/protocol/modules/duz3/cDUZ3Filter.h"
#include "apps/mixscope/protocol/modules/duz3/cDUZ3Param.h"
#include "apps/mixscope/protocol/modules/duz3/cDUZ3SetDlg.h"
#include "apps/mixscope/protocol/pages/PAPacketDialogs.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/widgets/cChannelWidget.h"
#include "apps/mixscope/widgets/cThresWidget.h"
#include "testing/ScriptedModalDialogs.h"
#include "ui_DUZ3FilterSettingDlg.h"
#include "ui_DUZ3FilterWidget.h"
#include "ui_cDUZ3SetDlg.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace duz3pagestest {

namespace B = PAParamBlock;
namespace P = DUZ3ParamBlock;
namespace F = DUZ3FilterBlock;

// A scripted packet dialog for the registry test. It owns its QDialog and both byte arrays, so the
// pointers handed out by Condition() and Context() stay valid just as long as this object lives.
struct ScriptedPacketDialog final : PAPacketDialog
{
    QDialog dialog;
    uint8_t condition[9] = {};
    uint8_t context[128] = {};
    QDialog *Dialog() override { return &dialog; }
    const uint8_t *Condition() const override { return condition; }
    const uint8_t *Context() const override { return context; }
};

// The cast gives null when the cell holds no combo box, so a wrong column crashes at the caller's
// dereference instead of failing an expectation. Columns shift with the revision: the custom edits
// begin at 5 in the nine-column table and at 6 in the eleven-column one.
QComboBox *combo(MultipleVRTableViewEx *m, int row, int column)
{
    return qobject_cast<QComboBox *>(m->CellWidget(row, column));
}
QLineEdit *edit(MultipleVRTableViewEx *m, int row, int column)
{
    return qobject_cast<QLineEdit *>(m->CellWidget(row, column));
}

struct DUZ3Page : ::testing::Test
{
    // Runs before a test builds its page, so the page finds the DUZ3 protocol id in the block.
    // Tests that need other stored values also write them before constructing cDUZ3SetDlg.
    DUZ3Page() { B::Put<uint32_t>(param.Block(), B::kProtocolId, P::kProtocolId); }
    // The factory is registered through a free function and would outlive the fixture, so an empty
    // one is put back after each test to keep a scripted dialog out of the next.
    void TearDown() override { PASetPacketDialogFactory(PAPacketDialogKind::Duz3, {}); }
    uint8_t *b() { return param.Block(); }
    cDUZ3Param param;
    ScriptedModalDialogs dialogs;
};

TEST_F(DUZ3Page, NewModuleShowsTheDefaults)
{
    cDUZ3SetDlg page(&param);
    Ui::cDUZ3SetDlg *u = page.Form();
    // Channels start out equal to their row numbers, so row 2 is on channel 2.
    EXPECT_EQ(page.ChannelWidget()->GetRowChannel(2), 2);
    EXPECT_EQ(page.ChannelWidget()->DetectChannelCount, 17);
    EXPECT_EQ(u->cbSampleRate->count(), 3);
    EXPECT_EQ(u->cbSampleRate->currentIndex(), 2);
    EXPECT_EQ(u->cbRevision->currentIndex(), 0);
    EXPECT_TRUE(u->raType1Volt->isChecked());
    EXPECT_TRUE(u->ckEnableCRC->isChecked());
    EXPECT_EQ(u->spSelectedAddress->value(), 1);
    EXPECT_FALSE(u->bnDUZ3packet->isEnabled());
    EXPECT_EQ(page.ThresWidget()->GetThreshold(), 500);
    MultipleVRTableViewEx *m = page.VRModel();
    EXPECT_EQ(m->columnCount(), 9);
    EXPECT_EQ(combo(m, 0, 2)->currentText(), QStringLiteral("Scale 1"));
    EXPECT_EQ(combo(m, 5, 4)->currentText(), QStringLiteral("Scale 2"));
    EXPECT_EQ(edit(m, 3, 5)->text(), QStringLiteral("32.00000"));
    EXPECT_EQ(page.size(), QSize(881, 661));
}

TEST_F(DUZ3Page, RevisionSwitchShowsElevenColumnsOfDefaults)
{
    // The block arrays are read here from entry 1, not 0: table row r shows entry r + 1. Entry 2
    // therefore appears in row 1, which the check before the switch confirms.
    b()[P::kIOutScale + 2] = 4;
    B::Put<double>(b(), P::kIInCustom + 8 * 2, 9.5);
    cDUZ3SetDlg page(&param);
    MultipleVRTableViewEx *m = page.VRModel();
    EXPECT_EQ(combo(m, 1, 2)->currentData().toInt(), 4);
    // Changing the revision refills the table with defaults instead of carrying values over: the
    // scale 4 and the 9.5 stored for row 1 must both be gone in the loop below.
    page.Form()->cbRevision->setCurrentIndex(1);
    ASSERT_EQ(m->columnCount(), 11);
    EXPECT_EQ(m->headerData(10, Qt::Horizontal).toString(), QStringLiteral("PWR_MAX Custom (W)"));
    for (int r = 0; r < 6; ++r) {
        EXPECT_EQ(combo(m, r, 1)->currentText(), QStringLiteral("Type 1")) << r;
        EXPECT_EQ(combo(m, r, 2)->currentText(), QStringLiteral("32A")) << r;
        EXPECT_EQ(combo(m, r, 3)->currentText(), QStringLiteral("4A")) << r;
        EXPECT_EQ(combo(m, r, 4)->currentText(), QStringLiteral("32V")) << r;
        EXPECT_EQ(combo(m, r, 5)->currentText(), QStringLiteral("32W")) << r;
        const char *const customs[5] = {"32.00000", "4.00000", "0.00000", "32.00000", "32.00000"};
        // Custom column c sits at table column 6 + c, so c = 4 is column 10, the PWR_MAX column
        // whose header was checked above.
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(edit(m, r, 6 + c)->text().toStdString(), customs[c]) << r << " " << c;
    }
}

TEST_F(DUZ3Page, Type2RowKeepsThreeOutputScalesAndNoPowerCells)
{
    // The revision is stored zero-based like the combo index, so 1 means revision 2 with eleven
    // columns.
    B::Put<int32_t>(b(), P::kRevision, 1);
    cDUZ3SetDlg page(&param);
    MultipleVRTableViewEx *m = page.VRModel();
    ASSERT_EQ(m->columnCount(), 11);
    // Choosing the second type shortens the output scale list from eight items to three and
    // selects item 1. The cells are looked up again after each change, so the test does not depend
    // on the old widgets surviving.
    combo(m, 2, 1)->setCurrentIndex(1);
    EXPECT_EQ(combo(m, 2, 2)->count(), 3);
    EXPECT_EQ(combo(m, 2, 2)->currentIndex(), 1);
    EXPECT_FALSE(combo(m, 2, 5)->isEnabled());
    EXPECT_FALSE(edit(m, 2, 10)->isEnabled());
    // Going back to the first type must restore the full list and enable both power cells again,
    // so the restriction is not one-way.
    combo(m, 2, 1)->setCurrentIndex(0);
    EXPECT_EQ(combo(m, 2, 2)->count(), 8);
    EXPECT_TRUE(combo(m, 2, 5)->isEnabled());
    EXPECT_TRUE(edit(m, 2, 10)->isEnabled());
}

TEST_F(DUZ3Page, StoredTypeAndScaleOutsideTheListStoreItemOne)
{
    b()[P::kVrType + 3] = 1;
    // Scale 5 does not exist in the three-item list of this type. The page falls back to item 1,
    // and SettingOK writes that 1 over the stored 5 although nobody touched the row.
    b()[P::kIOutScale + 3] = 5;
    cDUZ3SetDlg page(&param);
    EXPECT_EQ(combo(page.VRModel(), 2, 2)->currentIndex(), 1);
    page.SettingOK();
    EXPECT_EQ(b()[P::kIOutScale + 3], 1);
}

TEST_F(DUZ3Page, CustomTextsStoreTheirLeadingNumber)
{
    cDUZ3SetDlg page(&param);
    // Text without a leading number stores 0.0 rather than keeping the old value, while "1.5V"
    // stores 1.5 with the unit dropped. Rows 0 and 1 land in entries 1 and 2.
    edit(page.VRModel(), 0, 5)->setText(QStringLiteral("abc"));
    edit(page.VRModel(), 1, 5)->setText(QStringLiteral("1.5V"));
    page.SettingOK();
    EXPECT_DOUBLE_EQ(B::Get<double>(b(), P::kIOutCustom + 8 * 1), 0.0);
    EXPECT_DOUBLE_EQ(B::Get<double>(b(), P::kIOutCustom + 8 * 2), 1.5);
}

TEST_F(DUZ3Page, ChannelMaskOfTheThreeLines)
{
    struct Case
    {
        int svc, svd, svt;
        uint16_t mask;
    };
    // Channels 0, 1 and 2 give 1 | 2 | 4 = 7. With the three lines on channel 3 the bit is set
    // once, giving 8; adding the bits instead would give 24.
    for (const Case &c : {Case{0, 1, 2, 7}, Case{3, 3, 3, 8}}) {
        // A new page is built per case on the same block, so the second case starts from what the
        // first one stored.
        cDUZ3SetDlg page(&param);
        page.ChannelWidget()->SetRowChannel(0, c.svc);
        page.ChannelWidget()->SetRowChannel(1, c.svd);
        page.ChannelWidget()->SetRowChannel(2, c.svt);
        page.SettingOK();
        EXPECT_EQ(B::Get<uint16_t>(b(), 30), c.mask) << c.svc;
    }
}

TEST_F(DUZ3Page, Revision1LeavesThePowerArraysAndOtherAddresses)
{
    // The nine-column table has no power cells, so saving must leave these values as they were.
    // Entry 9 lies beyond the six rows, which cover entries 1 to 6, and must survive too.
    b()[P::kPwrScale + 2] = 6;
    B::Put<double>(b(), P::kPwrMaxCustom + 8 * 2, 77.0);
    b()[P::kIOutScale + 9] = 7;
    cDUZ3SetDlg page(&param);
    combo(page.VRModel(), 0, 2)->setCurrentIndex(3);
    page.SettingOK();
    EXPECT_EQ(b()[P::kIOutScale + 1], 3);
    EXPECT_EQ(b()[P::kPwrScale + 2], 6);
    EXPECT_DOUBLE_EQ(B::Get<double>(b(), P::kPwrMaxCustom + 8 * 2), 77.0);
    EXPECT_EQ(b()[P::kIOutScale + 9], 7);
    EXPECT_EQ(B::Get<int32_t>(b(), P::kRevision), 0);
}

TEST_F(DUZ3Page, TriggerPacketClearedKeepsTheSelectedAddress)
{
    b()[P::kTriggerPacketOn] = 1;
    // Nonzero fill patterns make the clearing visible; with zeroed memory the checks after
    // SettingOK would pass even if nothing were erased.
    std::memset(b() + P::kTriggerPacket, 0x33, P::kTriggerPacketSize);
    std::memset(b() + P::kEditorState, 0x44, P::kEditorStateSize);
    cDUZ3SetDlg page(&param);
    page.Form()->spSelectedAddress->setValue(5);
    // The box starts ticked because the stored flag is 1, so this click unticks it. Saving then
    // zeroes the packet condition and the editor state, while the address changed above is still
    // stored.
    QTest::mouseClick(page.Form()->ckDUZ3packet, Qt::LeftButton);
    EXPECT_FALSE(page.Form()->bnDUZ3packet->isEnabled());
    page.SettingOK();
    EXPECT_EQ(b()[P::kTriggerPacketOn], 0);
    EXPECT_EQ(b()[P::kTriggerPacket + 4], 0);
    EXPECT_EQ(b()[P::kEditorState], 0);
    EXPECT_EQ(b()[P::kSelectedAddress], 5);
}

TEST_F(DUZ3Page, PacketDialogThroughTheRegistry)
{
    PASetPacketDialogFactory(PAPacketDialogKind::Duz3, [](const uint8_t *, const uint8_t *, QWidget *) {
        auto d = std::make_unique<ScriptedPacketDialog>();
        // Distinct bytes from 0xA0 to 0xA8 show that the condition is copied in order and to its
        // end: the last one, index 8, must arrive as 0xA8.
        for (int k = 0; k < 9; ++k)
            d->condition[k] = uint8_t(0xA0 + k);
        d->context[112] = 7;
        return std::unique_ptr<PAPacketDialog>(std::move(d));
    });
    cDUZ3SetDlg page(&param);
    // The order matters: the button is disabled until the box is ticked, and the answer must be
    // queued before the button is clicked because a modal dialog holds up the click until it
    // closes.
    QTest::mouseClick(page.Form()->ckDUZ3packet, Qt::LeftButton);
    dialogs.acceptNextDialog();
    QTest::mouseClick(page.Form()->bnDUZ3packet, Qt::LeftButton);
    EXPECT_EQ(dialogs.shownDialogs().last().title, QStringLiteral("DUZ3 Trigger Settings"));
    // Read before SettingOK, so accepting the dialog must by itself have updated the condition
    // held by the page; the block is checked after saving.
    EXPECT_EQ(page.PacketCondition()[111], 1);
    page.SettingOK();
    EXPECT_EQ(b()[P::kTriggerPacketOn], 1);
    EXPECT_EQ(b()[P::kTriggerPacket + 8], 0xA8);
    EXPECT_EQ(b()[P::kEditorState + 112], 7);
}

TEST_F(DUZ3Page, ClockChecksAndTheirTiming)
{
    cDUZ3SetDlg page(&param);
    // A reference into the page, so the edits below reach SettingOK without a setter, and the same
    // variable serves both saves.
    ClkCycleCheckSettings &s = page.ClockSettings();
    s.AckWaitCheck = 0;
    s.SlaveCount = 9;
    page.SettingOK();
    EXPECT_EQ(b()[P::kAckWaitClocks] & 0x3F, 0);   // the count needs the ACK wait check
    EXPECT_EQ(b()[P::kSvcInitTiming], 100);
    s.AckWaitCheck = 1;
    s.InitClkCheck = 1;
    s.TimeoutIndex = 2;
    // The sample rate is part of the timing result: 200 MHz means 5 ns per sample, so the timing
    // is expected as 600 / 5 = 120, not the 100 of the first save.
    page.Form()->cbSampleRate->setCurrentIndex(0);
    page.SettingOK();
    EXPECT_EQ(b()[P::kAckWaitClocks] & 0x3F, 9);
    // 0x28 is bits 3 and 5; comparing the masked value with 0x28 demands both, where a plain
    // nonzero test would accept either one.
    EXPECT_EQ(b()[P::kDecodeOptions] & 0x28, 0x28);
    EXPECT_EQ(b()[P::kSvcInitTiming], 600 / 5);
    EXPECT_EQ(B::Get<uint64_t>(b(), B::kSampleRate), 200000000u);
}

TEST_F(DUZ3Page, DefaultSelectsRevision2AndKeepsTheAddress)
{
    cDUZ3SetDlg page(&param);
    page.Form()->spSelectedAddress->setValue(4);
    page.Form()->ckSVDCRCErr->setChecked(true);
    page.SettingDefault();
    // The defaults button differs from a new module: it selects index 1, revision 2, whereas a
    // fresh block opens at index 0. The selected address is deliberately outside the reset.
    EXPECT_EQ(page.Form()->cbRevision->currentIndex(), 1);
    EXPECT_EQ(page.VRModel()->columnCount(), 11);
    EXPECT_EQ(page.Form()->spSelectedAddress->value(), 4);
    EXPECT_FALSE(page.Form()->ckSVDCRCErr->isChecked());
    EXPECT_EQ(page.ClockSettings().StoredTiming, 100);
}

// ---- Filter --------------------------------------------------------------------------------------

PAReportRecord record(QVariant dir, QVariant type, QVariant cmd, QVariant ack, QVariant error = QVariant())
{
    // Fills just the cells these filter tests vary. An invalid QVariant leaves a cell without a
    // value, which the filter must tell apart from a number.
    PAReportRecord r;
    r.m_cells[0] = dir;
    r.m_cells[1] = type;
    r.m_cells[3] = cmd;
    r.m_cells[7] = ack;
    r.m_cells[9] = error;
    return r;
}

TEST(DUZ3Filter, FlagsAndConditions)
{
    cDUZ3Filter filter(nullptr);
    const PAReportRecord write = record(18, 2, QVariant(), QVariant());
    const PAReportRecord acked = record(18, 2, QVariant(), 21);
    EXPECT_TRUE(filter.RecordPasses(&write, 0));   // a new filter is off
    uint8_t *f = filter.Block();
    // Byte 4 is the on switch; while it is 0 the record passes whatever the flags say.
    f[4] = 1;
    EXPECT_TRUE(filter.RecordPasses(&write, 0));   // hide, no conditions
    // Bit 0 of the flags selects show mode. With an empty condition list, hide has nothing to hide
    // and passes the record, while show has nothing to show and rejects it.
    B::Put<uint16_t>(f, F::kFlags, 1);
    EXPECT_FALSE(filter.RecordPasses(&write, 0));  // show, no conditions
    F::DefaultSettings(f);
    B::Put<uint16_t>(f, F::kFlags, 1);
    B::Put<int32_t>(f, F::kCount, 1);
    B::Put<int32_t>(f, F::kDir, 18);
    B::Put<int32_t>(f, F::kPacketType, 2);
    EXPECT_TRUE(filter.RecordPasses(&write, 0));
    // The acknowledgement value was left at its default, and that is no wildcard: a record that
    // carries acknowledgement 21 fails the condition although direction and packet type match.
    EXPECT_FALSE(filter.RecordPasses(&acked, 0));
    struct Case
    {
        uint16_t flags;
        int error;
        bool passes;
    };
    // The error flags narrow the result by error number. Under flags 4 error 25 passes although
    // bit 0 is clear and the record matches the condition; adding bit 1 (flags 6) rejects the same
    // record, so the two error flags do not widen each other.
    const Case cases[] = {{3, 31, true}, {3, 37, true}, {3, 25, false}, {4, 25, true},
                          {4, 40, true}, {4, 41, false}, {4, 0, false}, {6, 25, false}};
    for (const Case &c : cases) {
        B::Put<uint16_t>(f, F::kFlags, c.flags);
        // Error 0 in the table means no error value, so it becomes an invalid QVariant instead of
        // a stored zero.
        const PAReportRecord r = record(18, 2, QVariant(), QVariant(), c.error ? QVariant(uint32_t(c.error)) : QVariant());
        EXPECT_EQ(filter.RecordPasses(&r, 0), c.passes) << c.flags << " " << c.error;
    }
    // Another size is refused; no block switches the filter off and clears it.
    std::vector<uint8_t> other(F::kSize, 0);
    // The leading size field alone is wrong; the buffer still has kSize bytes. The refused load
    // must leave the filter switched on, as the next check shows.
    B::Put<int32_t>(other.data(), 0, 320);
    EXPECT_FALSE(filter.LoadFilter(other.data()));
    EXPECT_EQ(f[4], 1);
    EXPECT_TRUE(filter.LoadFilter(nullptr));
    EXPECT_EQ(f[4], 0);
    EXPECT_EQ(B::Get<int32_t>(f, F::kCount), 0);
}

struct DUZ3FilterPage : ::testing::Test
{
    void add(int packetIndex, int ackIndex = -1)
    {
        // Queued before the click that opens the dialog. The static_cast relies on the next dialog
        // being the condition dialog; another kind would be undefined behaviour, not a test
        // failure.
        dialogs.actOnNextDialog([=](QDialog &d) {
            auto &dlg = static_cast<DUZ3FilterSettingDlg &>(d);
            dlg.Form()->cbPacketType->setCurrentIndex(packetIndex);
            // Set after the packet type, because changing the packet type drops an acknowledgement
            // choice. The default of -1 leaves the group untouched.
            if (ackIndex >= 0)
                dlg.Form()->cbAcknowledgementType->setCurrentIndex(ackIndex);
            QTest::mouseClick(dlg.Form()->bnOK, Qt::LeftButton);
        });
        QTest::mouseClick(widget.Form()->bnAddCondition, Qt::LeftButton);
    }
    // Reads element i of one of the parallel int32 arrays in the widget's working block, which
    // stays separate from the filter's block until FilterApply.
    int32_t at(int array, int i) { return B::Get<int32_t>(widget.Working(), array + 4 * i); }
    ScriptedModalDialogs dialogs;
    // Must stay declared before the widget, which receives its address: members are built in this
    // order and destroyed in reverse.
    cDUZ3Filter filter{nullptr};
    DUZ3FilterWidget widget{&filter};
};

TEST_F(DUZ3FilterPage, AcknowledgementConditionAndTheList)
{
    add(16, 1);
    // One packet choice is split into several stored values. A part that does not apply is -1, so
    // the command is -1 here and its list cell shows "---".
    EXPECT_EQ(at(F::kDir, 0), 19);
    EXPECT_EQ(at(F::kPacketType, 0), 11);
    EXPECT_EQ(at(F::kCmdType, 0), -1);
    EXPECT_EQ(at(F::kAck, 0), 21);
    // Another packet type after an acknowledgement choice: the group is off again.
    dialogs.actOnNextDialog([](QDialog &d) {
        auto &dlg = static_cast<DUZ3FilterSettingDlg &>(d);
        dlg.Form()->cbPacketType->setCurrentIndex(16);
        dlg.Form()->cbAcknowledgementType->setCurrentIndex(2);
        dlg.Form()->cbPacketType->setCurrentIndex(3);
        QTest::mouseClick(dlg.Form()->bnOK, Qt::LeftButton);
    });
    QTest::mouseClick(widget.Form()->bnAddCondition, Qt::LeftButton);
    EXPECT_EQ(at(F::kAck, 1), -1);
    ASSERT_EQ(widget.Model()->rowCount(), 2);
    EXPECT_EQ(widget.Model()->item(0, 0)->text(), QStringLiteral("SVT"));
    EXPECT_EQ(widget.Model()->item(0, 2)->text(), QStringLiteral("---"));
    EXPECT_EQ(widget.Model()->item(0, 3)->text(), QStringLiteral("COMP ACK (1)"));
    EXPECT_EQ(widget.Model()->item(1, 1)->text(), QStringLiteral("REG WR (2)"));
}

TEST_F(DUZ3FilterPage, EightConditionsThenDeleteTwo)
{
    for (int k = 0; k < 8; ++k)
        add(k);
    // Eight conditions fill the list, so adding is blocked until a deletion frees a slot.
    EXPECT_FALSE(widget.Form()->bnAddCondition->isEnabled());
    widget.Table()->selectRow(0);
    // Adds row 2 to the selection; a second selectRow could replace row 0. Deleting rows 0 and 2
    // together also catches an index shift, where removing row 0 first would make the old row 3
    // the new row 2.
    widget.Table()->selectionModel()->select(widget.Model()->index(2, 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_TRUE(widget.Form()->bnDelete->isEnabled());
    QTest::mouseClick(widget.Form()->bnDelete, Qt::LeftButton);
    EXPECT_TRUE(widget.Form()->bnAddCondition->isEnabled());
    ASSERT_EQ(B::Get<int32_t>(widget.Working(), F::kCount), 6);
    // A B C D ... less A and C: B D E F G H, with all four of their values.
    const int types[6] = {9, 2, 3, 4, 7, 7};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(at(F::kPacketType, i), types[i]) << i;
    // The last two conditions share packet type 7 and differ by command, 42 and 43, so these
    // checks prove that the command array was moved along with the types.
    EXPECT_EQ(at(F::kCmdType, 4), 42);
    EXPECT_EQ(at(F::kCmdType, 5), 43);
    // The slot behind the six survivors is reset to -1, so no stale copy remains past the count.
    EXPECT_EQ(at(F::kDir, 6), -1);
    EXPECT_EQ(widget.Model()->rowCount(), 6);
}

TEST_F(DUZ3FilterPage, ApplyClearAndReload)
{
    add(3);
    QTest::mouseClick(widget.Form()->raShow, Qt::LeftButton);
    widget.FilterApply();
    EXPECT_EQ(filter.Block()[4], 1);
    EXPECT_EQ(B::Get<uint16_t>(filter.Block(), F::kFlags) & 1, 1);
    const PAReportRecord write = record(18, 2, QVariant(), QVariant());
    const PAReportRecord read = record(18, 3, QVariant(), QVariant());
    // Show mode with one condition for packet type 2: the write matches, and the read, type 3, is
    // rejected.
    EXPECT_TRUE(filter.RecordPasses(&write, 0));
    EXPECT_FALSE(filter.RecordPasses(&read, 0));
    widget.Form()->ckOnlyShowCRCErr->click();
    widget.FilterApply();
    // The write matches the condition but carries no error value, so the CRC error restriction
    // rejects it until the box is clicked off and applied again.
    EXPECT_FALSE(filter.RecordPasses(&write, 0));
    widget.Form()->ckOnlyShowCRCErr->click();
    widget.FilterApply();
    EXPECT_TRUE(filter.RecordPasses(&write, 0));
    add(4);
    // The second condition was not applied, so reloading from the filter discards it and one row
    // remains.
    widget.FilterUpdate2UI();
    EXPECT_EQ(widget.Model()->rowCount(), 1);
    // Clearing reaches the filter without FilterApply: the block is reset and switched off at
    // once, which is why the read rejected earlier now passes.
    widget.FilterClear();
    EXPECT_EQ(filter.Block()[4], 0);
    EXPECT_EQ(B::Get<uint32_t>(filter.Block(), F::kSettingsWord), 16u);
    EXPECT_EQ(B::Get<int32_t>(filter.Block(), F::kDir), -1);
    EXPECT_TRUE(filter.RecordPasses(&read, 0));
    EXPECT_EQ(widget.Model()->rowCount(), 0);
}

TEST(DUZ3Forms, Images)
{
    ScriptedModalDialogs dialogs;
    // Relative to the executable, so the images land in the same place whatever the working
    // directory is. The test asserts that they can be saved, not how they look.
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../journeys");
    QDir().mkpath(folder);
    cDUZ3Param param;
    B::Put<uint32_t>(param.Block(), B::kProtocolId, P::kProtocolId);
    B::Put<int32_t>(param.Block(), P::kRevision, 1);
    cDUZ3SetDlg page(&param);
    EXPECT_TRUE(page.grab().save(folder + QStringLiteral("/duz3_settings_page.png")));
    cDUZ3Filter filter(nullptr);
    // Must come before the writes below, since the defaults would overwrite them.
    F::DefaultSettings(filter.Block());
    B::Put<int32_t>(filter.Block(), F::kCount, 2);
    B::Put<int32_t>(filter.Block(), F::kDir, 18);
    B::Put<int32_t>(filter.Block(), F::kPacketType, 2);
    // The + 4 steps one int32 forward to the second condition; the first uses the bare array
    // offset.
    B::Put<int32_t>(filter.Block(), F::kDir + 4, 19);
    B::Put<int32_t>(filter.Block(), F::kPacketType + 4, 11);
    B::Put<int32_t>(filter.Block(), F::kAck + 4, 21);
    DUZ3FilterWidget widget(&filter);
    EXPECT_TRUE(widget.grab().save(folder + QStringLiteral("/duz3_filter_widget.png")));
    uint8_t settings[F::kSize] = {};
    DUZ3FilterSettingDlg dlg(settings);
    EXPECT_TRUE(dlg.grab().save(folder + QStringLiteral("/duz3_condition_dialog.png")));
}

} // namespace duz3pagestest
