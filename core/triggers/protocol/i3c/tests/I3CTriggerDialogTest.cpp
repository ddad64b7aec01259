// The I3C trigger dialog, its condition editor and the protocol analyser's single-condition
// dialog as real widgets under the offscreen platform: what a fresh record opens with, what OK
// stores (read back by the Python reader written from the record's byte tables), that Cancel and
// an unchanged OK keep the record to the byte, the thresholds at each rate, the ENTDAA and HDR
// entries, an invalid entry keeping OK disabled, and the settings page's use of the single dialog.
#include "core/triggers/protocol/i3c/I3C_ClauseStruct.h"
#include "core/triggers/protocol/i3c/I3C_SingleTrigDlg.h"
#include "core/triggers/protocol/i3c/I3C_TrigObj.h"
#include "core/triggers/protocol/i3c/I3C_TrigObjWidget.h"
#include "core/triggers/protocol/i3c/I3C_Trigger.h"
#include "core/triggers/protocol/i3c/cSetI3CTimingViolationDlg.h"
#include "core/seams/ModalDialogs.h"
#include "common/triggers/BitPattern.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/python/TriggerBlockReader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <string>

using namespace jx::triggers;
using namespace jx::triggers::i3c;

namespace i3cdialogtest {

using DlgFields = std::map<std::string, long long>;

// Starts from an all-zero record, so the dialog has to supply its defaults itself. At the default
// 200 MHz one sample period is 5 ns, which makes a stored threshold unit equal to one period.
ClauseTrigRecord DlgRecord(uint64_t rate = 200000000)
{
    ClauseTrigRecord r;
    std::memset(&r, 0, sizeof r);
    r.sampleRate = rate;
    return r;
}

// Decodes the record, and the firmware block if one is given, through the Python script into named
// numbers. An empty map means the reading failed, with the reason in error.
DlgFields DlgRead(const ClauseTrigRecord &record, const uint8_t *block, int length, std::string &error)
{
    return jxtest::ReadTriggerBlock<long long>("core/triggers/protocol/i3c/tests/read_i3c_block.py", record, block,
                                               length, error);
}

// Conditions count from 0 here, so the editor of condition 2 is Editor(d, 1).
I3C_TrigObjWidget *Editor(I3C_Trigger &d, int n) { return d.ClauseStruct()->Condition(n)->EditorWidget(); }

using jxtest::SameBytes;

// The timing-violation dialog run from the trigger dialog's button, with tSU;STA at 50 ns and
// tSU;DAT at 800 ns switched on.
void SetTwoThresholds(I3C_Trigger &d)
{
    ScriptedModalDialogs modal;
    QString title;
    // The action has to be queued before the button is clicked, because the click runs the modal
    // dialog to its end before it returns.
    modal.actOnNextDialog([&](QDialog &shown) {
        title = shown.windowTitle();
        // The reference cast throws if the button opened some other dialog, so the wrong dialog
        // cannot pass unnoticed.
        auto &timing = dynamic_cast<cSetI3CTimingViolationDlg &>(shown);
        timing.Check(0)->click();
        timing.Entry(0)->setText(QStringLiteral("50"));
        timing.Check(2)->click();
        timing.Entry(2)->setText(QStringLiteral("800"));
        timing.findChild<QPushButton *>("bnOK")->click();
    });
    d.bnTimingViolation->click();
    // The title is still empty if no dialog came up, so this check also proves that the queued
    // action ran.
    EXPECT_EQ(title, QStringLiteral("Timing Violation Settings"));
}

} // namespace i3cdialogtest

using namespace i3cdialogtest;

// Each case takes a zeroed record through the dialog, confirms it with OK, opens a second dialog
// on the stored record and builds the block from that one. Record and block are then decoded
// together and compared with the fields the case lists; fields it does not list go unchecked.
TEST(I3CTriggerDialog, DialogStatesThroughOkIntoRecordAndBlock)
{
    const struct
    {
        const char *name;
        // The rate decides how a time in ns becomes sample periods, rounded down. 50 ns is 10
        // periods at 200 MHz, 12 at 250 MHz (12.5 cut) and 2 at 50 MHz (2.5 cut); 800 ns is 160,
        // 200 and 40.
        uint64_t rate;
        std::function<void(I3C_Trigger &)> set;
        DlgFields expected;
    } cases[] = {
        {"the defaults: no simple trigger, condition 0 an any-address transfer in the first state", 200000000,
         [](I3C_Trigger &) {},
         {{"version", 100}, {"flags", 1}, {"timing_rate", 200000000}, {"simple", 0}, {"errors", 0},
          {"type_errors", 0}, {"port", 0}, {"scl", 0}, {"sda", 1}, {"enables", 1}, {"c0_kind", 1}, {"c0_addr", 0},
          {"c0_addr_mask", 0}, {"c0_ccc_mask", 0}, {"c0_end", 0}, {"c0_mask", 0}, {"length", 307},
          {"b_header_zero", 1}, {"b_program", 1}, {"b_options", 1}, {"b_entries", 1}, {"b_scl", 0}, {"b_sda", 1}}},
        {"thresholds at 200 MHz as set", 200000000, SetTwoThresholds,
         {{"t0", 10}, {"t2", 160}, {"t1", 0}, {"timing_violation", 1}}},
        {"at 100 MHz halved", 100000000, SetTwoThresholds, {{"t0", 5}, {"t2", 80}, {"timing_violation", 1}}},
        {"at 50 MHz quartered: 50 ns is 2 periods", 50000000, SetTwoThresholds, {{"t0", 2}, {"t2", 40}}},
        {"at 250 MHz in its own periods", 250000000, SetTwoThresholds, {{"t0", 12}, {"t2", 200}}},
        {"simple and error triggers, read DDR NACK in bits 0 and 4; SCL 2, SDA 7", 200000000,
         [](I3C_Trigger &d) {
             d.ckStart->setChecked(true);
             d.ckStop->setChecked(true);
             // Type-error boxes 0 and 5 together give 0x84, that is bits 2 and 7, so the box index
             // is not the bit number.
             d.ckTE[0]->setChecked(true);
             d.ckTE[5]->setChecked(true);
             d.ckCRCErr->setChecked(true);
             // This one box sets two bits, 0x11. With the CRC error's 0x08 the expected errors
             // byte is 0x19.
             d.ckReadDdrNackErr->setChecked(true);
             d.SclPicker()->setValue(2);
             d.SdaPicker()->setValue(7);
         },
         {{"simple", 0x28}, {"errors", 0x19}, {"type_errors", 0x84}, {"scl", 2}, {"sda", 7}, {"b_scl", 2},
          {"b_sda", 7}, {"timing_violation", 0}}},
        {"address 7Eh read with NACK, CCC 8Dh GETPID with T 1", 200000000,
         [](I3C_Trigger &d) {
             I3C_TrigObjWidget *e = Editor(d, 0);
             // The list's first entry stands for no command code, so code 8Dh sits at index 0x8D +
             // 1.
             e->cbCCC->setCurrentIndex(0x8D + 1);
             // Choosing a command code fills in address 7Eh with Write, so the direction has to be
             // changed after the code. The address byte then is 7Eh shifted left by one plus the
             // read bit: 0xFD.
             e->cbAddr_RW->setCurrentIndex(1);
             e->cbAddr_ACK->setCurrentIndex(2);
             e->cbT->setCurrentIndex(2);
         },
         {{"c0_kind", 2}, {"c0_ccc", 0x8D}, {"c0_ccc_mask", 0xFF}, {"c0_selection", 0x8D}, {"c0_addr", 0xFD},
          {"c0_addr_mask", 0xFF}, {"c0_ack", 0x33}, {"hdr", 0}}},
        {"ENTHDR0 with payload A5XXh, preamble 2'b01 at word 63", 200000000,
         [](I3C_Trigger &d) {
             I3C_TrigObjWidget *e = Editor(d, 0);
             // Index 33 is code 0x20. The case expects bit 4 of the errors byte and the hdr field
             // to be set although no error box is ticked.
             e->cbCCC->setCurrentIndex(33);
             // Only the high byte is given. The wildcard byte adds nothing to data or mask, which
             // stay at 0xA5 and 0xFF.
             e->edData_HDR->setText(QStringLiteral("A5XXh"));
             e->cbPreamble_HDR->setCurrentIndex(2);
             e->raFixOfs_HDR->click();
             // The entry counts 16-bit words and the record counts bytes: word 63 becomes offset
             // 126, and the end is 127 after the one significant byte.
             e->spOffset_HDR->setValue(63);
         },
         {{"c0_kind", 2}, {"c0_ccc", 0x20}, {"c0_addr", 0xFC}, {"c0_addr_mask", 0xFF}, {"c0_data", 0xA5},
          {"c0_mask", 0xFF}, {"c0_offset", 126}, {"c0_end", 127}, {"c0_fixed", 1}, {"c0_nibbles", 0xC8},
          {"hdr", 1}, {"errors", 0x10}}},
        {"ENTDAA in condition 2: one bit stream of 8 data bits and a T bit per frame", 200000000,
         [](I3C_Trigger &d) {
             I3C_TrigObjWidget *e = Editor(d, 1);
             e->cbCCC->setCurrentIndex(8);
             // The 32 typed bits form one stream that is cut into frames of nine, and each ninth
             // bit falls in the T place and leaves the data. 12h 34h 56h 78h thus becomes 12 68 59
             // C0. Three bits drop out, so 29 remain and the mask is 0xFFFFFFF8.
             const char *texts[4] = {"12h", "34h", "56h", "78h"};
             for (int j = 0; j < 4; ++j)
                 e->edData_Value[j]->setText(QString::fromLatin1(texts[j]));
         },
         {{"c1_kind", 2}, {"c1_ccc", 7}, {"c1_entdaa", 1}, {"c1_data", 0x126859C0}, {"c1_mask", 0xFFFFFFF8LL},
          {"c1_nibbles", 0xE6}, {"c1_end", 4}, {"c1_t_values", 0}, {"c1_t_care", 0}}},
        {"SDR data with T(0) on byte 1 and T(1) on bytes 2 and 4, at fixed offset 5", 200000000,
         [](I3C_Trigger &d) {
             I3C_TrigObjWidget *e = Editor(d, 2);
             // The 7-bit address sits above the direction bit: 5Ah with Write is stored as 0xB4.
             e->edAddr_Value->setText(QStringLiteral("5Ah"));
             e->cbAddr_RW->setCurrentIndex(2);
             e->edData_Value[0]->setText(QStringLiteral("11h"));
             // The X nibble reads as 0 in the data and clears its mask bits, so 11h 2Xh gives data
             // 0x1120 with mask 0xFFF0.
             e->edData_Value[1]->setText(QStringLiteral("2Xh"));
             // T choice 1 asks for T(0) and choice 2 for T(1). Byte 1 owns bit 3 and byte 4 owns
             // bit 0, so T(0), T(1), none, T(1) give care bits 0x0D and values 0x05.
             e->cbData_ACK[0]->setCurrentIndex(1);
             e->cbData_ACK[1]->setCurrentIndex(2);
             e->cbData_ACK[3]->setCurrentIndex(2);
             e->raFixOfs->click();
             // With two significant data bytes the stored end is 5 + 2 = 7; the T choice on byte 4
             // does not extend it.
             e->spOffset->setValue(5);
         },
         {{"c2_kind", 1}, {"c2_addr", 0xB4}, {"c2_addr_mask", 0xFF}, {"c2_data", 0x1120}, {"c2_mask", 0xFFF0},
          {"c2_end", 7}, {"c2_offset", 5}, {"c2_fixed", 1}, {"c2_nibbles", 0xCC}, {"c2_t_values", 0x05},
          {"c2_t_care", 0x0D}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ClauseTrigRecord caller = DlgRecord(c.rate);
        {
            // The first dialog is destroyed before the record is read again, so whatever follows
            // can only come from what OK wrote to the record.
            I3C_Trigger d(&caller, 0, 16);
            c.set(d);
            ASSERT_TRUE(d.bnOK->isEnabled());
            d.bnOK->click();
            EXPECT_EQ(d.result(), QDialog::Accepted);
        }
        I3C_Trigger again(&caller, 0, 16);
        ASSERT_EQ(again.GetFwBlockSize(), 307);
        const std::unique_ptr<uint8_t[]> block = again.BuildFwBlock();
        std::string error;
        const DlgFields got = DlgRead(caller, block.get(), 307, error);
        ASSERT_FALSE(got.empty()) << error;
        for (const auto &[field, value] : c.expected) {
            ASSERT_TRUE(got.count(field)) << field;
            EXPECT_EQ(got.at(field), value) << field;
        }
        // The used channels are listed with SCL first and SDA second.
        EXPECT_EQ(again.usedChannels, (QList<int>{int(got.at("scl")), int(got.at("sda"))}));
        // Reopened and confirmed unchanged, the record is the same to the byte.
        const ClauseTrigRecord stored = caller;
        again.bnOK->click();
        std::string where;
        EXPECT_TRUE(SameBytes(stored, caller, where)) << where;
    }
}

// Covers three sources of a default state: ResetRecord on a record, the dialog opened on that
// record, and MakeDefaultRecord for the protocol analyser.
TEST(I3CTriggerDialog, AFreshRecordOpensWithTheDefaultsAndCancelKeepsTheRecord)
{
    ClauseTrigRecord caller = DlgRecord();
    I3C_Trigger reset(nullptr, 0, 16);
    reset.ResetRecord(&caller, false);
    EXPECT_EQ(RecordBytes(caller)[344], 0x20);   // the record itself triggers on a START
    // A mark far into the record, so the comparison after Cancel also covers a byte that holds
    // something other than a default.
    RecordBytes(caller)[600] = 0x5A;
    const ClauseTrigRecord before = caller;
    I3C_Trigger d(&caller, 0, 16);
    EXPECT_TRUE(d.raLaPort->isChecked());
    EXPECT_EQ(d.SclPicker()->value(), 0);
    EXPECT_EQ(d.SdaPicker()->value(), 1);
    // No box is ticked even though the record carries the START trigger: the dialog opens on its
    // own defaults.
    for (QCheckBox *box : d.findChildren<QCheckBox *>())
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    // isHidden() tells the widget's own state. isVisible() would be false for everything here, as
    // the dialog has not been shown.
    EXPECT_TRUE(d.raI2CPort->isHidden());
    EXPECT_TRUE(d.ckACK->isHidden());
    EXPECT_EQ(d.GetMappingNames(), (QStringList{"SCL", "SDA"}));
    EXPECT_EQ(d.GetChMapBegin(), 14);
    EXPECT_FALSE(d.IsPortMapping());
    I3C_TrigObjWidget *e = Editor(d, 0);
    EXPECT_EQ(e->edAddr_Value->text(), QStringLiteral("XXh"));
    // One entry for no command code plus the 256 possible codes.
    EXPECT_EQ(e->cbCCC->count(), 257);
    EXPECT_EQ(e->cbCCC->currentIndex(), 0);
    EXPECT_TRUE(e->raAnyPos->isChecked());
    EXPECT_FALSE(e->spOffset->isEnabled());
    jxtest::SaveWidgetGrab(d, "i3c_trigger");

    d.ckTE[2]->setChecked(true);
    d.SclPicker()->setValue(5);
    d.bnDefault->click();
    EXPECT_FALSE(d.ckTE[2]->isChecked());
    EXPECT_EQ(d.SclPicker()->value(), 0);
    // A change made after Default, so that Cancel has something to discard.
    d.ckStop->setChecked(true);
    d.bnCancel->click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    std::string where;
    EXPECT_TRUE(SameBytes(before, caller, where)) << where;

    // The protocol analyser's default record: the channels handed in, 200 MHz, no HDR flag.
    const int32_t channels[2] = {4, 5};
    // The record starts with a rate of 0, so the 200 MHz checked below must have been written by
    // MakeDefaultRecord.
    ClauseTrigRecord made = DlgRecord(0);
    I3C_Trigger::MakeDefaultRecord(&made, channels, true);
    std::string error;
    // There is no block for this record, so only the fields of the record itself are read.
    const DlgFields got = DlgRead(made, nullptr, 0, error);
    ASSERT_FALSE(got.empty()) << error;
    EXPECT_EQ(got.at("scl"), 4);
    EXPECT_EQ(got.at("sda"), 5);
    EXPECT_EQ(got.at("port"), 1);
    EXPECT_EQ(got.at("errors"), 0);
    EXPECT_EQ(got.at("timing_rate"), 200000000);
}

// Drives the editors through changes of the command code in one dialog, so each step also checks
// that the state of the step before is undone.
TEST(I3CTriggerDialog, TheEditorFollowsTheCommandCodeAndAnInvalidEntryBlocksOk)
{
    ClauseTrigRecord caller = DlgRecord();
    I3C_Trigger d(&caller, 0, 16);
    I3C_TrigObjWidget *first = Editor(d, 0);
    I3C_TrigObjWidget *second = Editor(d, 1);

    // Index 1 is code 00h. Any command code is sent to the broadcast address, so the editor fills
    // in 7Eh and Write, and goes back to wildcards when the code is removed.
    first->cbCCC->setCurrentIndex(1);
    EXPECT_EQ(first->edAddr_Value->text(), QStringLiteral("7Eh"));
    EXPECT_EQ(first->cbAddr_RW->currentText(), QStringLiteral("Write"));
    first->cbCCC->setCurrentIndex(0);
    EXPECT_EQ(first->edAddr_Value->text(), QStringLiteral("XXh"));
    EXPECT_EQ(first->cbAddr_RW->currentText(), QStringLiteral("---"));

    // ENTDAA: the first condition has no data; the others take the bit stream without T choices.
    first->cbCCC->setCurrentIndex(8);
    EXPECT_FALSE(first->gbData->isEnabled());
    EXPECT_FALSE(first->EntdaaMode());
    second->cbCCC->setCurrentIndex(8);
    EXPECT_TRUE(second->gbData->isEnabled());
    EXPECT_EQ(second->gbData->title(), QStringLiteral("Data (ENTDAA)"));
    for (QComboBox *t : second->cbData_ACK)
        EXPECT_TRUE(t->isHidden());
    // Typed data stays when the offset is changed in ENTDAA mode.
    second->edData_Value[0]->setText(QStringLiteral("ABh"));
    second->raFixOfs->click();
    second->spOffset->setValue(3);
    EXPECT_EQ(second->edData_Value[0]->text(), QStringLiteral("ABh"));
    EXPECT_TRUE(second->spOffset->isEnabled());
    // Index 9 is an ordinary command again, so the title loses its ENTDAA mark and the T choices
    // return.
    second->cbCCC->setCurrentIndex(9);
    EXPECT_EQ(second->gbData->title(), QStringLiteral("Data"));
    EXPECT_FALSE(second->cbData_ACK[0]->isHidden());

    // ENTHDR0 to ENTHDR2 show the HDR data, the preamble only for ENTHDR0; ENTHDR3 no data.
    first->cbCCC->setCurrentIndex(33);
    EXPECT_TRUE(first->gbData->isHidden());
    EXPECT_FALSE(first->gbHDRData->isHidden());
    EXPECT_TRUE(first->cbPreamble_HDR->isEnabled());
    first->cbCCC->setCurrentIndex(34);
    EXPECT_FALSE(first->cbPreamble_HDR->isEnabled());
    // ENTHDR3 brings back the plain data box, but disabled, in place of the HDR one.
    first->cbCCC->setCurrentIndex(36);
    EXPECT_FALSE(first->gbData->isHidden());
    EXPECT_FALSE(first->gbData->isEnabled());
    EXPECT_TRUE(first->gbHDRData->isHidden());
    jxtest::SaveWidgetGrab(*second, "i3c_condition_entdaa");

    // A pattern that does not read keeps OK disabled until it does.
    first->cbCCC->setCurrentIndex(0);
    EXPECT_TRUE(d.bnOK->isEnabled());
    first->edAddr_Value->setText(QStringLiteral("1G"));
    EXPECT_FALSE(d.bnOK->isEnabled());
    // A second unreadable entry, three digits for one byte, is made in another condition before
    // the first is corrected. OK must therefore depend on all the editors and not just on the one
    // edited last.
    second->edData_Value[2]->setText(QStringLiteral("123h"));
    first->edAddr_Value->setText(QStringLiteral("12h"));
    EXPECT_FALSE(d.bnOK->isEnabled());
    second->edData_Value[2]->setText(QStringLiteral("23h"));
    EXPECT_TRUE(d.bnOK->isEnabled());
}

// Stores one condition of each form, HDR, ENTDAA and SDR, in a single record and checks that a new
// dialog shows them as typed, wildcards included.
TEST(I3CTriggerDialog, ConditionsReopenAsStored)
{
    ClauseTrigRecord caller = DlgRecord();
    {
        I3C_Trigger d(&caller, 0, 16);
        I3C_TrigObjWidget *hdr = Editor(d, 0);
        hdr->cbCCC->setCurrentIndex(33);
        hdr->edData_HDR->setText(QStringLiteral("12X4h"));
        hdr->cbPreamble_HDR->setCurrentIndex(4);
        hdr->raFixOfs_HDR->click();
        hdr->spOffset_HDR->setValue(63);
        I3C_TrigObjWidget *entdaa = Editor(d, 1);
        entdaa->cbCCC->setCurrentIndex(8);
        entdaa->edData_Value[0]->setText(QStringLiteral("A5h"));
        // Bytes 1 and 2 stay open between two given ones. Byte 3 starts at stream bit 24, so bit
        // 26, a set bit of the 3, falls in a ninth-bit place; the entry must still come back as
        // 3Xh.
        entdaa->edData_Value[3]->setText(QStringLiteral("3Xh"));
        I3C_TrigObjWidget *sdr = Editor(d, 2);
        sdr->edAddr_Value->setText(QStringLiteral("7Eh"));
        sdr->cbAddr_RW->setCurrentIndex(1);
        sdr->edData_Value[1]->setText(QStringLiteral("C3h"));
        sdr->cbData_ACK[1]->setCurrentIndex(2);
        d.bnOK->click();
    }
    I3C_Trigger d(&caller, 0, 16);
    I3C_TrigObjWidget *hdr = Editor(d, 0);
    EXPECT_EQ(hdr->cbCCC->currentIndex(), 33);
    EXPECT_EQ(hdr->edData_HDR->text(), QStringLiteral("12X4h"));
    EXPECT_EQ(hdr->cbPreamble_HDR->currentIndex(), 4);
    EXPECT_TRUE(hdr->raFixOfs_HDR->isChecked());
    EXPECT_EQ(hdr->spOffset_HDR->value(), 63);
    I3C_TrigObjWidget *entdaa = Editor(d, 1);
    EXPECT_EQ(entdaa->cbCCC->currentIndex(), 8);
    EXPECT_TRUE(entdaa->EntdaaMode());
    EXPECT_EQ(entdaa->edData_Value[0]->text(), QStringLiteral("A5h"));
    EXPECT_EQ(entdaa->edData_Value[1]->text(), QStringLiteral("XXh"));
    EXPECT_EQ(entdaa->edData_Value[3]->text(), QStringLiteral("3Xh"));
    I3C_TrigObjWidget *sdr = Editor(d, 2);
    EXPECT_EQ(sdr->edAddr_Value->text(), QStringLiteral("7Eh"));
    EXPECT_EQ(sdr->cbAddr_RW->currentIndex(), 1);
    EXPECT_EQ(sdr->edData_Value[1]->text(), QStringLiteral("C3h"));
    EXPECT_EQ(sdr->cbData_ACK[1]->currentIndex(), 2);
    // The T choice of byte 2 must not spread to byte 1, which was left open.
    EXPECT_EQ(sdr->cbData_ACK[0]->currentIndex(), 0);
}

namespace i3cdialogtest {

// The settings page's side of the single-condition dialog, as the protocol analyser's I3C and
// MCTP pages do it: their stored entry and packet flag, their packet box and button.
struct FakeI3CSettingsPage
{
    // As the checks below use it: kind in the low bits of byte 0, address in 1, command code in 2,
    // their masks in 4 and 5, the end in 8, four data bytes from 9 and their masks from 13.
    std::array<uint8_t, 18> entry{};
    bool packetSet = false;
    QCheckBox ckI3Cpacket;
    QPushButton bnI3Cpacket{QStringLiteral("...")};
    // The image as handed to the dialog and, after OK, as the dialog gave it back.
    std::array<uint8_t, 128> shownArea{};
    std::array<uint8_t, 128> returnedArea{};

    // Passes the stored entry and an image to the dialog. On Cancel it returns before anything of
    // the page is touched; on OK it takes over the 18 bytes, sets the flag and box, and rebuilds
    // the button label.
    void OnPacketButton(const QString &title)
    {
        uint8_t area[128] = {};
        // Bit 0 of this byte tells the dialog whether the stored entry counts. When it is clear
        // the editor opens on its defaults and ignores the entry.
        area[119] = packetSet ? 1 : 0;
        I3C_SingleTrigDlg dialog(entry.data(), area, &ckI3Cpacket);
        std::memcpy(shownArea.data(), area, sizeof area);
        dialog.setWindowTitle(title);
        if (modalDialogs().execDialog(dialog) != QDialog::Accepted)
            return;
        std::memcpy(entry.data(), dialog.Condition(), 18);
        std::memcpy(returnedArea.data(), dialog.Image(), 128);
        packetSet = true;
        ckI3Cpacket.setChecked(true);
        QString label = QStringLiteral("Any");
        // A command code mask of 0 means that no code was chosen, which the label shows as Any.
        if (entry[5] != 0) {
            BitPattern pattern;
            pattern.length = 8;
            // Writes the code from the highest bit down, with X where the mask bit is clear. Code
            // 07h with mask FFh gives 00000111, which reads 07h in base 16.
            for (int bit = 7; bit >= 0; --bit)
                pattern.characters[7 - bit] =
                    ((entry[5] >> bit) & 1) ? (((entry[2] >> bit) & 1) ? '1' : '0') : 'X';
            pattern.characters[8] = '\0';
            char text[BitPattern::kMaxLength + 2] = {};
            pattern.toText(text, 16);
            label = QString::fromLatin1(text);
        }
        bnI3Cpacket.setText(QStringLiteral("CMD:") + label);
    }
};

} // namespace i3cdialogtest

TEST(I3CSingleTrigDlg, TheSettingsPageGetsItsEighteenBytesAndItsLabel)
{
    ScriptedModalDialogs modal;
    FakeI3CSettingsPage page;
    // A stored ENTDAA condition with the flag clear: the editor opens with its defaults.
    page.entry[0] = 2;
    page.entry[2] = 0x07;
    page.entry[5] = 0xFF;
    QString shownAddress;
    // Starts as true so that the check for false below also fails if the action never ran.
    bool dataEnabled = true;
    modal.actOnNextDialog([&](QDialog &d) {
        auto &single = dynamic_cast<I3C_SingleTrigDlg &>(d);
        I3C_TrigObjWidget *e = single.Packet()->EditorWidget();
        shownAddress = e->edAddr_Value->text();
        // The stored code 07h would select index 8. Index 0 shows that the entry was ignored
        // because the flag is clear.
        EXPECT_EQ(e->cbCCC->currentIndex(), 0);
        EXPECT_TRUE(e->raAnyPos->isChecked());
        e->cbCCC->setCurrentIndex(8);
        dataEnabled = e->gbData->isEnabled();
        jxtest::SaveWidgetGrab(d, "i3c_single_trigger");
        d.findChild<QPushButton *>("bnOK")->click();
    });
    page.OnPacketButton(QStringLiteral("MIPI I3C Trigger Settings"));
    ASSERT_EQ(modal.shownDialogs().size(), 1);
    EXPECT_EQ(modal.shownDialogs()[0].title, QStringLiteral("MIPI I3C Trigger Settings"));
    EXPECT_EQ(page.shownArea[119], 0);
    EXPECT_EQ(shownAddress, QStringLiteral("XXh"));
    EXPECT_FALSE(dataEnabled);   // ENTDAA in the only condition: no data
    // Only the low two bits hold the kind, and 2 is a command code. The address byte below is 7Eh
    // with Write: 0xFC.
    EXPECT_EQ(page.entry[0] & 3, 2);
    EXPECT_EQ(page.entry[1], 0xFC);
    EXPECT_EQ(page.entry[2], 0x07);
    EXPECT_EQ(page.entry[4], 0xFF);
    EXPECT_EQ(page.entry[5], 0xFF);
    EXPECT_EQ(page.returnedArea[119], 0);   // the enabled bit as the page's image gave it
    EXPECT_EQ(page.bnI3Cpacket.text(), QStringLiteral("CMD:07h"));
    EXPECT_TRUE(page.ckI3Cpacket.isChecked());

    // With the flag set the stored condition is shown; a fixed offset comes back as offset 0,
    // the data re-aligned by that offset.
    page.entry = {};
    // Kind 1, a plain transfer, with the top bit marking a fixed position.
    page.entry[0] = 0x81;
    page.entry[1] = 0xB4;
    // The mask leaves out the lowest bit, so the address 5Ah has to match in either direction.
    page.entry[4] = 0xFE;
    page.entry[8] = 4;       // offset 3 + one byte, which the page does not keep
    page.entry[12] = 0x5A;
    page.entry[16] = 0xFF;
    std::array<uint8_t, 18> before = page.entry;
    modal.actOnNextDialog([&](QDialog &d) {
        auto &single = dynamic_cast<I3C_SingleTrigDlg &>(d);
        I3C_TrigObjWidget *e = single.Packet()->EditorWidget();
        EXPECT_EQ(e->edAddr_Value->text(), QStringLiteral("5Ah"));
        EXPECT_TRUE(e->raFixOfs->isChecked());
        EXPECT_EQ(e->spOffset->value(), 0);
        // Four significant bytes by offset 0: the one data byte stays the fourth.
        EXPECT_EQ(e->edData_Value[0]->text(), QStringLiteral("XXh"));
        EXPECT_EQ(e->edData_Value[3]->text(), QStringLiteral("5Ah"));
        EXPECT_EQ(e->cbData_ACK[3]->currentIndex(), 0);
        d.findChild<QPushButton *>("bnCancel")->click();
    });
    page.OnPacketButton(QStringLiteral("MIPI MCTP Trigger Settings"));
    EXPECT_EQ(page.shownArea[119], 1);
    EXPECT_EQ(page.entry, before);   // Cancel: entry, flag and label as they were
    EXPECT_EQ(page.bnI3Cpacket.text(), QStringLiteral("CMD:07h"));

    modal.actOnNextDialog([&](QDialog &d) {
        auto &single = dynamic_cast<I3C_SingleTrigDlg &>(d);
        I3C_TrigObjWidget *e = single.Packet()->EditorWidget();
        // Only the second byte changes. It lands in entry byte 10, while the fourth byte, its mask
        // and the end of 4 have to come through unchanged.
        e->edData_Value[1]->setText(QStringLiteral("C3h"));
        d.findChild<QPushButton *>("bnOK")->click();
    });
    page.OnPacketButton(QStringLiteral("MIPI MCTP Trigger Settings"));
    EXPECT_EQ(page.entry[0], 0x81);
    EXPECT_EQ(page.entry[1], 0xB4);
    EXPECT_EQ(page.entry[8], 4);
    EXPECT_EQ(page.entry[10], 0xC3);
    EXPECT_EQ(page.entry[12], 0x5A);
    EXPECT_EQ(page.entry[16], 0xFF);
    EXPECT_EQ(page.returnedArea[119], 1);
    // This entry has no command code mask, so the label turns from the old code to Any.
    EXPECT_EQ(page.bnI3Cpacket.text(), QStringLiteral("CMD:Any"));
}
