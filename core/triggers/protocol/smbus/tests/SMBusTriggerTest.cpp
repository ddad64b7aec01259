// The SMBus trigger family under the offscreen platform: dialog and condition states through OK
// into the record and its 307-byte block, read back by a Python reader written from their byte
// tables; decode and encode again byte for byte; the reset record and the encoded mark; the
// clock-stretching word; the editor's address, command lists and data alignment; the dialog's
// defaults, protocol choices, clock-stretching dialog and Cancel; and the name lists.
#include "SMBusCommandNames.h"
#include "core/triggers/clause/RecordField.h"
#include "core/triggers/protocol/i2c/cSetClkStretchingDlg.h"
#include "core/triggers/protocol/smbus/SMBus_ClauseStruct.h"
#include "core/triggers/protocol/smbus/SMBus_TrigObj.h"
#include "core/triggers/protocol/smbus/SMBus_TrigObjWidget.h"
#include "core/triggers/protocol/smbus/SMBus_Trigger.h"
#include "testing/ScriptedModalDialogs.h"
#include "core/triggers/protocol/smbus/tests/SMBusFamilyTestParts.h"
#include "testing/python/TriggerBlockReader.h"
#include "ui_cSetClkStretchingDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>

using namespace jx::triggers;
using namespace jx::triggers::smbus;

namespace smbustest {

using namespace smbusfamilytest;

// A null block with length 0 reads back the record's fields alone, as the reset test does.
Fields Read(const ClauseTrigRecord &record, const uint8_t *block, int length, std::string &error)
{
    return smbusfamilytest::ReadBlock("core/triggers/protocol/smbus/tests/read_smbus_block.py", record, block,
                                      length, error);
}

bool RoundTrips(const ClauseTrigRecord &record, std::string &where)
{
    return jxtest::FamilyRoundTrips<SMBus_ClauseStruct>(record, where);
}

} // namespace smbustest

using namespace smbustest;

TEST(SMBusTrigger, DialogStatesThroughOkIntoRecordAndBlock)
{
    // The clock-stretching word keeps its check bits in the low byte and the timeout above them,
    // counted in sample periods. At 100 MHz a period is 10 ns, so 1000 ns gives 100 << 8 beside
    // the check bits 0x50. At 250 MHz a period is 4 ns, so 67108860 ns gives 16777215, the largest
    // count that 24 bits can hold. The violation check alone gives 0x88, and the three checks
    // together give 0xF8.
    const std::vector<jxtest::DialogStateCase<SMBus_Trigger>> cases = {
        {"never-set record: the defaults", 200000000, [](SMBus_Trigger &) {}, false,
         {{"scl", 0}, {"sda", 1}, {"port", 0}, {"simple", 0}, {"main", 0}, {"word", 0}, {"flags", 1},
          {"version", 100}, {"b_scl", 0}, {"b_sda", 1}, {"timing_rate", 200000000}, {"params_rest_zero", 1}}},
        {"violation check only", 200000000, [](SMBus_Trigger &d) { SetStretch(d, false, false, true, 0); }, false,
         {{"word", 0x88}, {"clk_stretching", 1}}},
        {"timeout 1000 ns at 100 MHz", 100000000, [](SMBus_Trigger &d) { SetStretch(d, false, true, false, 1000); },
         false, {{"word", 0x50 | (100 << 8)}, {"timeout_ns", 1000}, {"b_word", 0x50 | (100 << 8)}}},
        {"all three checks, 67108860 ns at 250 MHz", 250000000,
         [](SMBus_Trigger &d) { SetStretch(d, true, true, true, 67108860); }, false,
         {{"word_count", 16777215}, {"word_low", 0xF8}}},
        {"address 50h Read ACK; data 12h, 34h; PEC; start and NACK", 200000000,
         [](SMBus_Trigger &d) {
             // Address 50h moves up one bit and takes the read bit: 0x50 << 1 | 1 = 0xA1, with
             // mask 0xFF since both parts are compared. Two data bytes are compared, and the entry
             // holds them against the end of its four places, so 12h and 34h land in c0_d2 and
             // c0_d3. The end position is offset 0 plus two bytes, 2. The command stays typed,
             // which c0_free shows.
             SMBus_TrigObjWidget *e = Editor(d, 0);
             e->leAddr->setText("50h");
             e->cbAddrStatus->setCurrentIndex(1);
             e->cbAddrAck->setCurrentIndex(1);
             e->edData_Value[0]->setText("12h");
             e->edData_Value[1]->setText("34h");
             d.ckPEC->setChecked(true);
             d.ckStart->setChecked(true);
             d.ckNACK->setChecked(true);
         },
         false,
         {{"c0_addr", 0xA1}, {"c0_addr_mask", 0xFF}, {"c0_ack", 0}, {"c0_ack_care", 1}, {"c0_kind", 2},
          {"c0_end", 2}, {"c0_d0", 0}, {"c0_d1", 0}, {"c0_d2", 0x12}, {"c0_d3", 0x34}, {"c0_dm0", 0}, {"c0_dm2", 0xFF},
          {"c0_dm3", 0xFF}, {"pec_byte", 0x80}, {"simple", 0x22}, {"c0_free", 1}}},
        {"acknowledge on data byte 3 only, fixed offset 7", 200000000,
         [](SMBus_Trigger &d) {
             // An acknowledge choice makes a data byte count even when its value is "XXh", so
             // three bytes are in use and the end position is 7 + 3 = 10. The selection keeps byte
             // 3 in bit 1, value 2, while the entry's nibbles are shifted so that the last byte in
             // use sits in bit 0, value 1.
             SMBus_TrigObjWidget *e = Editor(d, 1);
             e->cbData_ACK[2]->setCurrentIndex(2);
             e->raFixOfs->setChecked(true);
             e->spOffset->setValue(7);
         },
         false,
         {{"c1_end", 10}, {"c1_dcare", 1}, {"c1_dnack", 1}, {"c1_caresel", 2}, {"c1_nacksel", 2}, {"c1_fixed", 1},
          {"c1_offset", 7}}},
        {"SBS Voltage (09h)", 200000000,
         [](SMBus_Trigger &d) {
             // The protocol is chosen first, because that fills the list the row is picked from.
             // Row 10 stores code 9, and NACK on the command sets bit 1, value 2, in both
             // acknowledge fields.
             d.cbMainProtocols->setCurrentIndex(1);
             Editor(d, 2)->cbCmd->setCurrentIndex(10);
             Editor(d, 2)->cbCmdAck->setCurrentIndex(2);
         },
         false,
         {{"main", 1}, {"c2_cmd", 9}, {"c2_cmd_mask", 0xFF}, {"c2_item", 9}, {"c2_free", 0}, {"c2_ack", 2},
          {"c2_ack_care", 2}}},
        {"widget mode with channels 5 and 6", 200000000, [](SMBus_Trigger &d) { SetChannels(d, 5, 6); }, true,
         {{"scl", 5}, {"sda", 6}, {"b_scl", 1}, {"b_sda", 2}}},
        {"widget mode with channels 2 and 3", 200000000, [](SMBus_Trigger &d) { SetChannels(d, 2, 3); }, true,
         {{"b_scl", 255}, {"b_sda", 255}}},
    };
    // In the two widget-mode cases the record keeps the channels as chosen while the block counts
    // them from channel 4: 5 and 6 become 1 and 2, and 2 and 3, which lie below that, become 255.
    jxtest::RunDialogStateCases<SMBus_ClauseStruct>(
        cases, {"core/triggers/protocol/smbus/tests/read_smbus_block.py",
                307, {"header_zero", "program_packed", "params_copied", "entries_copied"}, false, {"scl", "sda"}, false});
}

TEST(SMBusTrigger, ResetRecordAndEncodedMark)
{
    ClauseTrigRecord scratch = ZeroRecord();
    SMBus_Trigger dialog(&scratch, 0, 16);
    EXPECT_EQ(dialog.GetChMapBegin(), 14);
    EXPECT_EQ(dialog.GetMappingNames(), (QStringList{"SCL", "SDA"}));
    ClauseTrigRecord reset;
    // The fill value is not zero, so a zero read back later proves that ResetRecord wrote that
    // field.
    std::memset(&reset, 0x33, sizeof reset);
    dialog.ResetRecord(&reset, false);
    std::string error;
    Fields r = Read(reset, nullptr, 0, error);
    ASSERT_FALSE(r.empty()) << error;
    const Fields expected = {{"mark", 0x006508F0}, {"simple", 0x20}, {"port", 0}, {"scl", 0},
                             {"sda", 1},           {"rate", 0},      {"flags", 0}, {"clk_stretching", 0}};
    for (const auto &[key, value] : expected)
        EXPECT_EQ(r.at(key), value) << key;
    {
        // OK without a change is enough to turn the reset mark into the encoded one: 0x65 becomes
        // 0x64 in its third byte, and bit 0 of the flags is set. The inner scope ends the dialog
        // before the record is read again.
        SMBus_Trigger d(&reset, 0, 16);
        QTest::mouseClick(d.bnOK, Qt::LeftButton);
    }
    r = Read(reset, nullptr, 0, error);
    EXPECT_EQ(r.at("mark"), 0x006408F0u);
    EXPECT_EQ(r.at("flags") & 1, 1u);

    // A record without a rate is timed at 200 MHz (5 ns) when encoded.
    ClauseTrigRecord noRate = ZeroRecord(0);
    SMBus_Trigger d(&noRate, 0, 16);
    SetStretch(d, false, true, false, 1000);
    QTest::mouseClick(d.bnOK, Qt::LeftButton);
    // 1000 ns in 5 ns periods is 200, found above the low byte of check bits. The assumed rate
    // serves the encoding alone: the record's own rate stays 0.
    EXPECT_EQ(ReadAt<uint32_t>(noRate, 340) >> 8, 200u);
    EXPECT_EQ(noRate.sampleRate, 0u);
}

TEST(SMBusTrigger, DataAlignmentAndDecode)
{
    ClauseTrigRecord record = ZeroRecord();
    SMBus_ClauseStruct family(&record, false);
    SMBus_TrigObj *c = family.Condition(0);
    c->m_Fields.dataValue[0] = 0x12;
    c->m_Fields.dataMask[0] = 0xFF;
    c->m_Fields.dataValue[1] = 0x34;
    c->m_Fields.dataMask[1] = 0xFF;
    // Bit 3 belongs to data byte 1, so bytes 1 and 2 have their acknowledges compared, byte 1
    // expecting an ACK and byte 2 a NACK.
    c->m_Fields.dataAckNibble = 0b1100;
    c->m_Fields.dataNackNibble = 0b0100;
    c->m_Fields.offset = 5;
    c->Encode(true, &family.m_Record);
    const uint8_t *e = RecordBytes(family.m_Record) + 363;
    // Two bytes are in use, so the stored position is 5 + 2 = 7, and they move to the last two of
    // the four places, e[11] and e[12]. The unused value and mask places in front of them must be
    // zero.
    EXPECT_EQ(e[8], 7);
    EXPECT_EQ(e[11], 0x12);
    EXPECT_EQ(e[12], 0x34);
    EXPECT_EQ(e[9] | e[10] | e[13] | e[14], 0);
    // Both nibbles move down by the same two places as the data: the checks 1100 become 0011 in
    // the high half and the NACKs 0100 become 0001 in the low half, which makes 0x31.
    EXPECT_EQ(e[17], 0x31);
    // The fields are cleared so that the values checked below can only have come from decoding the
    // record. Decoding undoes the shift: the bytes are back at places 0 and 1, and the offset is 7
    // - 2 = 5.
    c->m_Fields = {};
    c->Encode(false, &family.m_Record);
    EXPECT_EQ(c->m_Fields.dataValue[0], 0x12);
    EXPECT_EQ(c->m_Fields.dataValue[1], 0x34);
    EXPECT_EQ(c->m_Fields.dataMask[2], 0);
    EXPECT_EQ(c->m_Fields.offset, 5);
    // Nothing compared: n = 0; byte 4 compared: n = 4 and nothing moves.
    SMBus_TrigObj *d = family.Condition(1);
    d->m_Fields.offset = 9;
    d->Encode(true, &family.m_Record);
    // The second condition's entry starts 18 bytes after the first, and its byte 8 is the
    // position. With nothing compared it equals the offset, 9; with byte 4 compared it is 9 + 4 =
    // 13.
    EXPECT_EQ(RecordBytes(family.m_Record)[363 + 18 + 8], 9);
    d->m_Fields.dataMask[3] = 0x0F;
    d->m_Fields.dataValue[3] = 0x05;
    d->Encode(true, &family.m_Record);
    EXPECT_EQ(RecordBytes(family.m_Record)[363 + 18 + 8], 13);
    EXPECT_EQ(RecordBytes(family.m_Record)[363 + 18 + 12], 0x05);
}

TEST(SMBusTrigger, EditorAddressCommandListsAndOffset)
{
    ClauseTrigRecord record = ZeroRecord();
    SMBus_Trigger d(&record, 0, 16);
    // A fresh record: LA port, channels 0 and 1, nothing checked, "SMBus", memory type hidden.
    EXPECT_TRUE(d.raLaPort->isChecked());
    EXPECT_EQ(d.SclPicker()->value(), 0);
    EXPECT_EQ(d.SdaPicker()->value(), 1);
    EXPECT_EQ(d.cbMainProtocols->currentText(), "SMBus");
    EXPECT_TRUE(d.cbSubProtocols->isHidden());
    EXPECT_EQ(d.cbSubProtocols->currentText(), "DDR4");
    EXPECT_FALSE(d.bnClkStretching->isEnabled());

    SMBus_TrigObjWidget *e = Editor(d, 0);
    SMBus_TrigObj *c = d.ClauseStruct()->Condition(0);
    // With "XXh" and no read/write choice nothing of the address byte is compared, so value and
    // mask are both zero.
    e->leAddr->setText("XXh");
    e->cbAddrStatus->setCurrentIndex(0);
    e->TakeValues();
    EXPECT_EQ(c->m_Fields.addressValue[0], 0);
    EXPECT_EQ(c->m_Fields.addressMask[0], 0);

    d.cbMainProtocols->setCurrentIndex(1);
    // The dialog is not shown in this test, so isHidden is asked: isVisible would be false for
    // both controls.
    EXPECT_FALSE(e->cbCmd->isHidden());
    EXPECT_TRUE(e->leCmd->isHidden());
    // "XXh" and the 64 codes 00h to 3Fh make 65 rows; the SPD lists below have "XXh" and 256
    // codes, 257 rows.
    EXPECT_EQ(e->cbCmd->count(), 65);
    e->cbCmd->setCurrentIndex(10);
    EXPECT_EQ(e->cbCmd->currentText(), "Voltage (09h)");
    // TakeValues puts the pick into the condition. The later protocol changes find the row again
    // from there, so without this call the SPD list would open at "XXh".
    e->TakeValues();
    EXPECT_EQ(c->m_Fields.addressValue[1], 9);
    EXPECT_EQ(c->m_Fields.addressMask[1], 0xFF);
    EXPECT_EQ(c->m_u16CommandItem, 9);
    EXPECT_FALSE(c->m_fFreeCommand);
    d.cbMainProtocols->setCurrentIndex(2);
    EXPECT_FALSE(d.cbSubProtocols->isHidden());
    EXPECT_EQ(e->cbCmd->count(), 257);
    EXPECT_EQ(e->cbCmd->currentIndex(), 10);
    EXPECT_EQ(e->cbCmd->currentText(), "Other SDRAM Optional Features (09h)");
    d.cbSubProtocols->setCurrentIndex(1);
    EXPECT_EQ(e->cbCmd->currentText(), "Fine Timebase Dividend/Divisor (09h)");
    // Back at plain SMBus the picked code is not carried over into the typed pattern.
    d.cbMainProtocols->setCurrentIndex(0);
    EXPECT_TRUE(e->cbCmd->isHidden());
    EXPECT_EQ(e->leCmd->text(), "XXh");

    // Data bytes 1 12h, 2 "XXh" NACK: selections 0b0100; the offset stops at 255 - 2.
    e->edData_Value[0]->setText("12h");
    e->cbData_ACK[1]->setCurrentIndex(2);
    e->TakeValues();
    EXPECT_EQ(c->m_u8DataNackSel, 0b0100);
    EXPECT_EQ(c->m_u8DataAckCareSel, 0b0100);
    // Byte 2 is the last one in use, through its acknowledge alone, so two bytes must still fit
    // behind the offset.
    EXPECT_EQ(e->spOffset->maximum(), 253);

    // Unchecking "Clock Stretching" clears the checks and disables "...".
    SetStretch(d, true, true, true, 500);
    EXPECT_TRUE(d.bnClkStretching->isEnabled());
    // click() emits clicked and so runs the slot that clears the settings, which setChecked(false)
    // would not do.
    d.ckClkStretching->click();
    EXPECT_FALSE(d.bnClkStretching->isEnabled());
    const ClockStretchSettings &s = d.ClauseStruct()->m_ClockStretch;
    EXPECT_FALSE(s.clockStretchCheck || s.timeoutCheck || s.violationCheck);

    // Default leaves "Check PEC" and "Clock Stretching".
    d.ckPEC->setChecked(true);
    d.ckClkStretching->setChecked(true);
    d.ckStart->setChecked(true);
    QTest::mouseClick(d.bnDefault, Qt::LeftButton);
    EXPECT_TRUE(d.ckPEC->isChecked());
    EXPECT_TRUE(d.ckClkStretching->isChecked());
    EXPECT_FALSE(d.ckStart->isChecked());
}

TEST(SMBusTrigger, ReopeningKeepsTheProtocolChoices)
{
    ClauseTrigRecord record = ZeroRecord();
    {
        SMBus_Trigger d(&record, 0, 16);
        d.cbMainProtocols->setCurrentIndex(2);
        d.cbSubProtocols->setCurrentIndex(1);
        // Two conditions that are not neighbours are set, to show that OK collects the picks from
        // the editors and not just from the first one. The editors need not be open for this.
        Editor(d, 0)->cbCmd->setCurrentIndex(10);
        Editor(d, 3)->cbCmd->setCurrentIndex(10);
        QTest::mouseClick(d.bnOK, Qt::LeftButton);
    }
    {
        SMBus_Trigger d(&record, 0, 16);
        EXPECT_EQ(d.cbSubProtocols->currentText(), "DDR3");
        EXPECT_FALSE(d.cbSubProtocols->isHidden());
        // The row survives only if the main protocol, the memory type and the code are all
        // restored: the right name at row 10 shows that the DDR3 list was loaded.
        for (int n : {0, 3}) {
            EXPECT_EQ(Editor(d, n)->cbCmd->currentIndex(), 10) << n;
            EXPECT_EQ(Editor(d, n)->cbCmd->currentText(), "Fine Timebase Dividend/Divisor (09h)") << n;
        }
        // Code 9 also exists in the SBS list, so the pick stays at row 10 and takes the name
        // "Voltage (09h)", which the next dialog must show.
        d.cbMainProtocols->setCurrentIndex(1);
        QTest::mouseClick(d.bnOK, Qt::LeftButton);
    }
    SMBus_Trigger d(&record, 0, 16);
    EXPECT_EQ(d.cbMainProtocols->currentText(), "SBS");
    EXPECT_EQ(Editor(d, 0)->cbCmd->count(), 65);
    EXPECT_EQ(Editor(d, 0)->cbCmd->currentText(), "Voltage (09h)");

    for (bool pressDefault : {false, true}) {
        // The whole record is compared with this copy, so a single byte written before Cancel
        // fails the test. The second round presses Default first, since resetting the controls
        // must not reach the caller's record either.
        const ClauseTrigRecord before = record;
        SMBus_Trigger c(&record, 0, 16);
        c.ckStop->setChecked(true);
        if (pressDefault)
            QTest::mouseClick(c.bnDefault, Qt::LeftButton);
        QTest::mouseClick(c.bnCancel, Qt::LeftButton);
        EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0) << pressDefault;
    }
}

TEST(SMBusTrigger, ClockStretchingDialogKindsOneAndTwo)
{
    ClauseTrigRecord record = ZeroRecord();
    SMBus_Trigger d(&record, 0, 16);
    // click() is needed here: it runs the slot that enables the "..." button, and a disabled
    // button would ignore the mouse click below.
    d.ckClkStretching->click();
    ScriptedModalDialogs modal;
    // The answer is queued before the click because the settings dialog opens and closes within
    // it.
    AnswerStretchDialog(modal, cSetClkStretchingDlg::kBusSMBus, false);
    QTest::mouseClick(d.bnClkStretching, Qt::LeftButton);
    const ClockStretchSettings &s = d.ClauseStruct()->m_ClockStretch;
    EXPECT_TRUE(s.timeoutCheck);
    EXPECT_TRUE(s.violationCheck);
    EXPECT_EQ(s.timeoutNs, 1000u);

    // The protocol analyser's page: a structure over a zeroed record carries its settings.
    ClauseTrigRecord zero = ZeroRecord(0);
    // The settings dialog takes its values from the clause structure it is given, so it can be
    // opened without an SMBus_Trigger. Both bus kinds must show the same stored tick and timeout.
    SMBus_ClauseStruct carrier(&zero);
    carrier.m_ClockStretch = {true, true, 4000, false};
    for (int kind : {cSetClkStretchingDlg::kBusSMBus, cSetClkStretchingDlg::kBusPMBus}) {
        cSetClkStretchingDlg dialog(&carrier, kind);
        EXPECT_TRUE(dialog.Form()->ckTrigClkStretching->isChecked()) << kind;
        EXPECT_EQ(dialog.Form()->leTimeout->text(), "4000") << kind;
    }
    GrabDialogAndEditor(d, "smbus_trigger", "smbus_trigobjwidget");
}

TEST(SMBusNames, ListsHaveTheirRowsAndTexts)
{
    // Walks the list up to its closing null pointer, so a missing end mark or a lost row shows up
    // in the counts below.
    auto rows = [](const char *const *list) {
        QStringList out;
        for (; *list; ++list)
            out << QString::fromLatin1(*list);
        return out;
    };
    const QStringList sbs = rows(SbsNameList());
    ASSERT_EQ(sbs.size(), 65);
    EXPECT_EQ(sbs[0], "XXh");
    EXPECT_EQ(sbs[1], "ManufacturerAcess (00h)");
    EXPECT_EQ(sbs[2], "RemaningCapacityAlarm (01h)");
    // Rows lie one past their codes, so index 0x31 holds code 30h and index 64 holds 3Fh.
    EXPECT_EQ(sbs[0x31], "Reserved Cmd (30h)");
    EXPECT_EQ(sbs[64], "OptionalMfgFunction1 (3Fh)");
    const QRegularExpression suffix(QStringLiteral(" \\(([0-9A-F]{2})h\\)$"));
    // This pattern does without the leading space, because some rows join the code directly to the
    // name, as in "Latency(09h)".
    const QRegularExpression inside(QStringLiteral("\\(([0-9A-F]{2})h\\)$"));
    for (int type = 0; type < 5; ++type) {
        const QStringList spd = rows(SpdNameList(type));
        ASSERT_EQ(spd.size(), 257) << type;
        EXPECT_EQ(spd[0], "XXh");
        for (int r = 1; r < spd.size(); ++r) {
            const QRegularExpressionMatch m = inside.match(spd[r]);
            ASSERT_TRUE(m.hasMatch()) << type << " row " << r;
            // The editor stores the row number minus 1 as the command byte, so a row out of place
            // would make the trigger compare a different code than its text shows.
            EXPECT_EQ(m.captured(1).toInt(nullptr, 16), r - 1) << type << " row " << r;
        }
    }
    // A memory type outside 0 to 4 gets the DDR4 list.
    EXPECT_EQ(rows(SpdNameList(9)), rows(SpdNameList(0)));
    const QStringList ddr3 = rows(SpdNameList(1));
    EXPECT_EQ(ddr3[0x0D + 1], "Reservd (0Dh)");
    for (int code = 0x27; code <= 0x3B; ++code)
        EXPECT_EQ(ddr3[code + 1], QStringLiteral("Reserved (%1h)").arg(QString::number(code, 16).toUpper()));
    // Four rows carry their code in the name, with no further suffix.
    for (int type : {2, 3, 4})
        EXPECT_EQ(rows(SpdNameList(type))[0x0A], "SDRAM Cycle at Max.CAS Latency(09h)") << type;
    EXPECT_EQ(rows(SpdNameList(2))[0x31], "Thermal Resistance...(30h)");
    const QStringList ddr4 = rows(SpdNameList(0));
    EXPECT_EQ(ddr4[0x77 + 1],
              "Fine Offset for Minimum Activate to Activate Delay Time (tRRD_Smin), different  bank group (77h)");
    // Index 0x92 holds code 91h, and its text must have the space before the bracket.
    EXPECT_TRUE(suffix.match(ddr4[0x92]).hasMatch());
}
