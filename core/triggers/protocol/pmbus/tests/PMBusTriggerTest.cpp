// The PMBus trigger under the offscreen platform: dialog and condition states through OK into
// the record and its 307-byte block, read back by a Python reader written from their byte
// tables; decode and encode again byte for byte; the clock-stretching word at four sample
// rates; the data alignment of the entry; the reset and default records; the dialog's defaults,
// Cancel, the OK button held while an entry is invalid, the clock-stretching dialog and the
// protocol analyser's use of the clause structure without the dialog.
#include "core/triggers/clause/RecordField.h"
#include "core/triggers/protocol/i2c/cSetClkStretchingDlg.h"
#include "core/triggers/protocol/pmbus/PMBus_ClauseStruct.h"
#include "core/triggers/protocol/pmbus/PMBus_TrigObj.h"
#include "core/triggers/protocol/pmbus/PMBus_TrigObjWidget.h"
#include "core/triggers/protocol/pmbus/PMBus_Trigger.h"
#include "testing/ScriptedModalDialogs.h"
#include "core/triggers/protocol/smbus/tests/SMBusFamilyTestParts.h"
#include "testing/python/TriggerBlockReader.h"
#include "ui_cSetClkStretchingDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>

using namespace jx::triggers;
using namespace jx::triggers::pmbus;

namespace pmbustest {

using namespace smbusfamilytest;

// Binds the shared reader to the PMBus script. A null block with length 0 reads the record alone,
// as the reset test does; an empty result means that the reader failed and error says why.
Fields Read(const ClauseTrigRecord &record, const uint8_t *block, int length, std::string &error)
{
    return smbusfamilytest::ReadBlock("core/triggers/protocol/pmbus/tests/read_pmbus_block.py", record, block,
                                      length, error);
}

// The record decoded by a structure without editors and encoded again; where it differs.
std::string RoundTrip(const ClauseTrigRecord &record, ClauseTrigRecord &again)
{
    again = jxtest::EncodedAgain<PMBus_ClauseStruct>(record);
    const uint8_t *a = RecordBytes(record);
    const uint8_t *b = RecordBytes(again);
    std::string where;
    // Compares raw bytes over the whole record, so a change in a field that no test names is
    // reported too. The text is matched literally by the caller, for example "byte 345: 192 became
    // 128; ".
    for (size_t i = 0; i < sizeof record; ++i)
        if (a[i] != b[i])
            where += "byte " + std::to_string(i) + ": " + std::to_string(a[i]) + " became " + std::to_string(b[i]) + "; ";
    return where;
}

} // namespace pmbustest

using namespace pmbustest;

// Each case starts from a zeroed record, changes the dialog as a user would, presses OK and has
// the Python reader decode both results. Fields not listed in a case are not compared, except for
// the general flags checked in the loop.
TEST(PMBusTrigger, DialogStatesThroughOkIntoRecordAndBlock)
{
    const struct
    {
        const char *name;
        uint64_t rate;
        std::function<void(PMBus_Trigger &)> set;
        bool widgetMode;
        // Keys starting with b_ are read from the block, and c0_ to c7_ name the condition. The
        // other keys concern the record or checks over the whole result.
        Fields expected;
    } cases[] = {
        {"never-set record: the defaults", 200000000, [](PMBus_Trigger &) {}, false,
         {{"clk", 0}, {"dat", 1}, {"port", 0}, {"simple", 0}, {"options", 0}, {"word", 0}, {"stretch_box", 0},
          {"flags", 1}, {"version", 100}, {"b_clk", 0}, {"b_dat", 1}, {"timing_rate", 200000000}, {"unused_zero", 1},
          {"c0_kind", 2}, {"c0_addr_mask", 0}, {"c0_cmd_mask", 0}, {"c0_end", 0}}},
        {"all five simple triggers", 200000000,
         [](PMBus_Trigger &d) {
             // The five boxes fill bits 1 to 5, which gives 3Eh. Bit 0 is not one of them.
             for (QCheckBox *box : {d.ckStart, d.ckRStart, d.ckStop, d.ckACK, d.ckNACK})
                 box->setChecked(true);
         },
         false, {{"simple", 0x3E}, {"b_simple", 0x3E}}},
        {"timeout 1000 ns at 200 MHz", 200000000, [](PMBus_Trigger &d) { SetStretch(d, false, true, false, 1000); },
         false, {{"word", 0x50 | (200 << 8)}, {"timeout_ns", 1000}, {"b_word", 0x50 | (200 << 8)}, {"stretch_box", 1}}},
        {"timeout 1000 ns at 100 MHz", 100000000, [](PMBus_Trigger &d) { SetStretch(d, false, true, false, 1000); },
         false, {{"word_count", 100}, {"word_low", 0x50}}},
        {"timeout 1000 ns at 50 MHz", 50000000, [](PMBus_Trigger &d) { SetStretch(d, false, true, false, 1000); },
         false, {{"word_count", 50}}},
        {"timeout 1000 ns at 250 MHz (4 ns)", 250000000,
         [](PMBus_Trigger &d) { SetStretch(d, false, true, false, 1000); }, false, {{"word_count", 250}}},
        {"violation check alone", 200000000, [](PMBus_Trigger &d) { SetStretch(d, false, false, true, 0); }, false,
         {{"word", 0x88}}},
        {"clock stretching alone", 200000000, [](PMBus_Trigger &d) { SetStretch(d, true, false, false, 700); }, false,
         {{"word", 0xA0}, {"timeout_ns", 700}}},
        {"check PEC with group command", 200000000,
         [](PMBus_Trigger &d) {
             // PEC is bit 7 and group command bit 6, together C0h. This is the case whose round
             // trip is expected to differ.
             d.gbPEC->setChecked(true);
             d.rdGroupCmd->setChecked(true);
         },
         false, {{"pec", 1}, {"group", 1}, {"options", 0xC0}, {"b_options", 0xC0}}},
        {"address 5Ah Write ACK; STATUS_VOUT NACK", 200000000,
         [](PMBus_Trigger &d) {
             // The seven address bits move up by one, so 5Ah becomes B4h, and Write leaves bit 0
             // clear. Choosing a direction makes the mask FFh; the next case leaves it at "---"
             // and gets FEh.
             PMBus_TrigObjWidget *e = Editor(d, 0);
             e->leAddr->setText("5Ah");
             e->cbAddrStatus->setCurrentIndex(2);
             // Address ACK sets care bit 0 with value 0, and command NACK sets care and value bit
             // 1. The expected values are therefore c0_ack 2 and c0_ack_care 3.
             e->cbAddrAck->setCurrentIndex(1);
             e->cbCmd->setCurrentIndex(0x7A + 1);
             e->cbCmdAck->setCurrentIndex(2);
         },
         false,
         {{"c0_addr", 0xB4}, {"c0_addr_mask", 0xFF}, {"c0_ack", 2}, {"c0_ack_care", 3}, {"c0_cmd", 0x7A},
          {"c0_cmd_mask", 0xFF}, {"c0_kind", 2}}},
        {"address status ---", 200000000, [](PMBus_Trigger &d) { Editor(d, 1)->leAddr->setText("5Ah"); }, false,
         {{"c1_addr", 0xB4}, {"c1_addr_mask", 0xFE}, {"c1_ack_care", 0}}},
        {"extended 12h with NACK", 200000000,
         [](PMBus_Trigger &d) {
             PMBus_TrigObjWidget *e = Editor(d, 2);
             // click() is used rather than setChecked() because the editor's slot listens for
             // clicked and enables the pattern and its acknowledge.
             e->ckExtended->click();
             e->leExtCmd->setText("12h");
             // The extended NACK is bit 2, so value and care are both 4. The command stays at
             // "XXh" and its mask at 0: an extended command does not need a fixed one before it.
             e->cbExtCmdAck->setCurrentIndex(2);
         },
         false,
         {{"c2_kind", 3}, {"c2_ext", 0x12}, {"c2_ext_mask", 0xFF}, {"c2_extended", 1}, {"c2_ack", 4},
          {"c2_ack_care", 4}, {"c2_cmd_mask", 0}}},
        {"extended XXh stays kind 2", 200000000, [](PMBus_Trigger &d) { Editor(d, 3)->ckExtended->click(); }, false,
         {{"c3_kind", 2}, {"c3_ext_mask", 0}, {"c3_extended", 1}}},
        {"NACK on data byte 0, ACK on data byte 3", 200000000,
         [](PMBus_Trigger &d) {
             // Data byte j uses bit 3 - j, so byte 0 is 1000b and byte 3 is 0001b. The check on
             // byte 3 makes four bytes significant although no data value is given, so the end is
             // 4 and no shift takes place.
             Editor(d, 4)->cbData_ACK[0]->setCurrentIndex(2);
             Editor(d, 4)->cbData_ACK[3]->setCurrentIndex(1);
         },
         false, {{"c4_ed_nack", 0b1000}, {"c4_ed_care", 0b1001}, {"c4_dnack", 0b1000}, {"c4_dcare", 0b1001}, {"c4_end", 4}}},
        {"data ABh alone at fixed offset 3", 200000000,
         [](PMBus_Trigger &d) {
             PMBus_TrigObjWidget *e = Editor(d, 5);
             // One significant byte moves to the last of the four places, so the value appears in
             // c5_d3 and not c5_d0. The end is offset 3 plus one byte, 4.
             e->edData_Value[0]->setText("ABh");
             e->raFixOfs->click();
             e->spOffset->setValue(3);
         },
         false,
         {{"c5_d0", 0}, {"c5_d3", 0xAB}, {"c5_dm0", 0}, {"c5_dm3", 0xFF}, {"c5_end", 4}, {"c5_offset", 3},
          {"c5_fixed", 1}}},
        {"any offset stores 0 whatever the box shows", 200000000,
         [](PMBus_Trigger &d) {
             PMBus_TrigObjWidget *e = Editor(d, 6);
             e->raFixOfs->click();
             e->spOffset->setValue(3);
             // Going back to any offset leaves 3 in the spin box, but ReadFields stores 0. The end
             // is then 0 + 2, as the entry is in data byte 1.
             e->raAnyPos->click();
             // The pattern fixes bit 7 to 1 and bit 0 to 0, which gives value 80h and mask 81h.
             // The byte in front of it stays "XXh" and still counts towards the length.
             e->edData_Value[1]->setText("1XXXXXX0b");
         },
         false, {{"c6_offset", 0}, {"c6_fixed", 0}, {"c6_end", 2}, {"c6_d3", 0x80}, {"c6_dm3", 0x81}}},
        {"remapping mode with PMBCLK 2 and PMBDAT 7", 200000000, [](PMBus_Trigger &d) { SetChannels(d, 2, 7); },
         true, {{"clk", 2}, {"dat", 7}, {"b_clk", 255}, {"b_dat", 3}}},
        {"no remapping with PMBCLK 2 and PMBDAT 7", 200000000, [](PMBus_Trigger &d) { SetChannels(d, 2, 7); },
         false, {{"b_clk", 2}, {"b_dat", 7}}},
    };
    for (const auto &c : cases) {
        ClauseTrigRecord record = ZeroRecord(c.rate);
        PMBus_Trigger dialog(&record, 0, 16);
        c.set(dialog);
        // The mode affects how channels appear in the block. For PMBCLK 2 and PMBDAT 7 the
        // remapping case expects 2 and 7 in the record but 255 and 3 in the block; without
        // remapping the block has 2 and 7.
        dialog.SetWidgetMode(c.widgetMode);
        // A disabled button ignores the simulated click, so a case with an invalid entry would
        // otherwise fail later and less clearly.
        ASSERT_TRUE(dialog.bnOK->isEnabled()) << c.name;
        QTest::mouseClick(dialog.bnOK, Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.name;
        ASSERT_EQ(dialog.GetFwBlockSize(), 307);
        const std::unique_ptr<uint8_t[]> block = dialog.BuildFwBlock();
        std::string error;
        const Fields f = Read(record, block.get(), 307, error);
        // Stops here on a failed reader, because the at() calls below would throw on an empty map.
        ASSERT_FALSE(f.empty()) << c.name << ": " << error;
        EXPECT_EQ(f.at("length"), 307u);
        // These four flags come from the reader and must be 1 whatever the case sets.
        for (const char *key : {"header_zero", "program_packed", "params_copied", "entries_copied"})
            EXPECT_EQ(f.at(key), 1u) << c.name << ": " << key;
        for (const auto &[key, value] : c.expected) {
            ASSERT_TRUE(f.count(key)) << c.name << ": " << key;
            EXPECT_EQ(f.at(key), value) << c.name << ": " << key;
        }
        // The list holds the record's channel numbers in the order clock, data, so the remapped
        // block numbers must not appear in it.
        EXPECT_EQ(dialog.usedChannels, (QList<int>{int(f.at("clk")), int(f.at("dat"))})) << c.name;
        // Decoded and encoded again: the same bytes, but for the group command decoding drops.
        ClauseTrigRecord again;
        const std::string where = RoundTrip(record, again);
        // Decoding clears bit 6, so C0h (192) comes back as 80h (128). In the other cases the
        // second encoding must reproduce the record exactly.
        if (f.at("group")) {
            EXPECT_EQ(where, "byte 345: 192 became 128; ") << c.name;
        } else {
            EXPECT_EQ(where, "") << c.name;
        }
    }
}

// Works on the structure without a dialog or editors. It first encodes one timeout at several
// rates, then checks which bits encoding preserves, and finally decodes a hand-written record.
TEST(PMBusTrigger, ClockStretchingWordOfTheClauseStructure)
{
    // The sample period at each rate; 0 is timed at 200 MHz.
    const struct { uint64_t rate; uint32_t count; } rates[] = {
        {200000000, 200}, {100000000, 100}, {50000000, 50}, {250000000, 250}, {0, 200}};
    for (const auto &r : rates) {
        ClauseTrigRecord record = ZeroRecord(r.rate);
        PMBus_ClauseStruct family(&record, false);
        // The values are in member order: stretch check, timeout check, timeout in ns, violation
        // check. A bool and a number swapped here could still compile.
        family.m_ClockStretch = {false, true, 1000, false};
        family.EncodeProtocol(true);
        // The timeout check alone contributes 50h to the low byte, and the count starts at bit 8.
        EXPECT_EQ(ReadAt<uint32_t>(family.m_Record, 340), 0x50u | (r.count << 8)) << r.rate;
    }
    // Without the timeout check the count stays as it was; bits 0-2 too.
    ClauseTrigRecord record = ZeroRecord();
    // The starting word holds a count that matches no timeout used here, and three low bits that
    // no setting owns, so a lost bit shows up.
    WriteAt<uint32_t>(record, 340, (1234u << 8) | 0x07u);
    PMBus_ClauseStruct family(&record, false);
    // The 5000 ns must not reach the count because the timeout check is off. The stretch check
    // adds A0h to the kept 07h, giving A7h.
    family.m_ClockStretch = {true, false, 5000, false};
    family.EncodeProtocol(true);
    EXPECT_EQ(ReadAt<uint32_t>(family.m_Record, 340), (1234u << 8) | 0xA7u);

    // Decoding: the checks from the word, both timeout copies from 114, group command dropped
    // from the working copy.
    ClauseTrigRecord stored = ZeroRecord();
    // 58h is the timeout's 50h plus the violation's bit 3. The stretch check has to stay off.
    WriteAt<uint32_t>(stored, 340, 0x58u);
    WriteAt<uint32_t>(stored, 114, 4000u);
    // C3h sets PEC, group command and the two lowest bits. After decoding, 83h is expected: group
    // command is gone and the low bits are untouched.
    RecordBytes(stored)[345] = 0xC3;
    RecordBytes(stored)[113] = 1;
    PMBus_ClauseStruct decoded(&stored, false);
    decoded.EncodeProtocol(false);
    EXPECT_FALSE(decoded.m_ClockStretch.clockStretchCheck);
    EXPECT_TRUE(decoded.m_ClockStretch.timeoutCheck);
    EXPECT_TRUE(decoded.m_ClockStretch.violationCheck);
    EXPECT_EQ(decoded.m_ClockStretch.timeoutNs, 4000u);
    EXPECT_EQ(decoded.m_u32TimeoutCopy, 4000u);
    EXPECT_TRUE(decoded.m_fCheckPec);
    EXPECT_FALSE(decoded.m_fGroupCommand);
    EXPECT_TRUE(decoded.m_fStretchingTrigger);
    // Looks at the structure's own copy, since clearing the member alone would leave the bit to be
    // carried along in the record.
    EXPECT_EQ(RecordBytes(decoded.m_Record)[345], 0x83);
    EXPECT_FALSE(decoded.m_fValid);
}

// Encodes one condition directly, compares the 18-byte entry with hand-computed bytes, and decodes
// it again. The entry's end byte and the offset together have to tell the decoder how far the data
// was shifted.
TEST(PMBusTrigger, EntryDataAlignment)
{
    const struct
    {
        const char *name;
        uint8_t data[4], mask[4];
        uint8_t ackCare, ackValues;
        uint8_t offset;
        // These are the expected entry bytes: 8 is the end, 9-12 the data, 13-16 the masks and 17
        // the acknowledge nibbles.
        uint8_t end, field[4], fieldMask[4], byte17;
    } cases[] = {
        {"one significant byte", {0xD0, 0, 0, 0}, {0xFF, 0, 0, 0}, 0b1000, 0b1000, 2,
         3, {0, 0, 0, 0xD0}, {0, 0, 0, 0xFF}, 0x11},
        {"an acknowledge on data byte 2 only", {0, 0, 0, 0}, {0, 0, 0, 0}, 0b0010, 0, 0,
         3, {0, 0, 0, 0}, {0, 0, 0, 0}, 0x10},
        {"four bytes at offset 255", {1, 2, 3, 4}, {0xFF, 0x0F, 0xF0, 0xFF}, 0b1111, 0b0101, 255,
         3, {1, 2, 3, 4}, {0xFF, 0x0F, 0xF0, 0xFF}, 0xF5},
        {"nothing compared", {0x11, 0, 0, 0}, {0, 0, 0, 0}, 0, 0, 9, 9, {0x11, 0, 0, 0}, {0, 0, 0, 0}, 0},
    };
    for (const auto &c : cases) {
        ClauseTrigRecord record = ZeroRecord();
        PMBus_ClauseStruct family(&record, false);
        // Condition 7 is the last one, so its entry starts at 363 + 18 * 7 = 489 and a wrong
        // stride would show.
        PMBus_TrigObj *o = family.Condition(7);
        std::memcpy(o->m_Data, c.data, 4);
        std::memcpy(o->m_DataMask, c.mask, 4);
        // No editor fills the as-entered copies here, so both pairs are set by hand. Decoding
        // takes the m_u8Editor pair from its own record bytes.
        o->m_u8DataAckCare = o->m_u8EditorAckCare = c.ackCare;
        o->m_u8DataAckValues = o->m_u8EditorAckValues = c.ackValues;
        o->m_u8Offset = c.offset;
        o->Encode(true, &family.m_Record);
        const uint8_t *e = RecordBytes(family.m_Record) + 363 + 18 * 7;
        // The end is the offset plus the number of significant bytes, kept in one byte: 2 + 1 = 3,
        // and 255 + 4 = 259 wraps to 3. With nothing compared it equals the offset, 9.
        EXPECT_EQ(e[8], c.end) << c.name;
        EXPECT_EQ(std::memcmp(e + 9, c.field, 4), 0) << c.name;
        EXPECT_EQ(std::memcmp(e + 13, c.fieldMask, 4), 0) << c.name;
        // For the single byte, care and value 1000b both shift by three to 0001b, giving 11h. With
        // four bytes nothing shifts, so 1111b and 0101b give F5h.
        EXPECT_EQ(e[17], c.byte17) << c.name;
        // Decoded: the bytes back in bus order (n = 0 leaves them as stored).
        PMBus_TrigObj back(7, 7, false);
        // A fresh object is used so that values left from encoding cannot pass for decoded ones.
        // The case at offset 255 also shows that the wrapped end still yields four bytes.
        back.Encode(false, &family.m_Record);
        EXPECT_EQ(std::memcmp(back.m_Data, c.data, 4), 0) << c.name;
        EXPECT_EQ(std::memcmp(back.m_DataMask, c.mask, 4), 0) << c.name;
        EXPECT_EQ(back.m_u8EditorAckCare, c.ackCare) << c.name;
        EXPECT_EQ(back.m_u8Offset, c.offset) << c.name;
    }
    // An entry whose end byte equals its offset keeps its stored data bytes.
    ClauseTrigRecord record = ZeroRecord();
    uint8_t *e = RecordBytes(record) + 363;
    // The last two places hold 12h and 34h with full masks, which would look like two
    // right-aligned bytes if the length were not zero.
    const uint8_t stored[8] = {0, 0, 0x12, 0x34, 0, 0, 0xFF, 0xFF};
    std::memcpy(e + 9, stored, 8);
    e[8] = 6;
    // End and offset are both 6, so the length is 0 and the decoder has nothing to move. The bytes
    // have to arrive in their stored places.
    RecordBytes(record)[118] = 6;
    PMBus_TrigObj o(0, 0, false);
    o.Encode(false, &record);
    EXPECT_EQ(std::memcmp(o.m_Data, stored, 4), 0);
    EXPECT_EQ(std::memcmp(o.m_DataMask, stored + 4, 4), 0);
}

// Compares two ways to make an initial record, a dialog's ResetRecord and the static
// MakeDefaultRecord, and then opens the latter in a PMBus dialog to see that its values are not
// taken over.
TEST(PMBusTrigger, ResetAndDefaultRecords)
{
    ClauseTrigRecord scratch = ZeroRecord();
    PMBus_Trigger dialog(&scratch, 0, 16);
    EXPECT_EQ(dialog.GetChMapBegin(), 14);
    EXPECT_EQ(dialog.GetMappingNames(), (QStringList{"SCL", "SDA"}));
    EXPECT_FALSE(dialog.IsPortMapping());
    for (bool port : {false, true}) {
        ClauseTrigRecord reset;
        // Filling with 33h makes a field that ResetRecord leaves unwritten show up as a wrong
        // value, where zeros could hide it.
        std::memset(&reset, 0x33, sizeof reset);
        dialog.ResetRecord(&reset, port);
        std::string error;
        const Fields r = Read(reset, nullptr, 0, error);
        ASSERT_FALSE(r.empty()) << error;
        const Fields expected = {{"mark", 0x006508F0}, {"simple", 0x20}, {"port", port}, {"clk", 0}, {"dat", 1},
                                 {"rate", 0},          {"flags", 0},     {"timing_rate", 0}};
        for (const auto &[key, value] : expected)
            EXPECT_EQ(r.at(key), value) << key << " port " << port;
    }
    ClauseTrigRecord made;
    // Neither channel is the dialog's default of 0 and 1, so the check after opening can tell
    // stored channels from defaults.
    const int32_t channels[2] = {6, 9};
    I2CFamilyTrigger::MakeDefaultRecord(&made, channels, true);
    std::string error;
    const Fields m = Read(made, nullptr, 0, error);
    ASSERT_FALSE(m.empty()) << error;
    // Unlike the reset record, this one carries a timing rate of 200 MHz while the sample rate
    // stays 0.
    const Fields expected = {{"mark", 0x006508F0}, {"simple", 0x20}, {"port", 1}, {"clk", 6}, {"dat", 9},
                             {"rate", 0},          {"flags", 0},     {"timing_rate", 200000000}};
    for (const auto &[key, value] : expected)
        EXPECT_EQ(m.at(key), value) << key;

    // Neither holds PMBus settings: the dialog opens them with its defaults, the port included.
    made.sampleRate = 100000000;
    // The record asks for the I2C port and channels 6 and 9, but the dialog is expected to show
    // the LA port with 0 and 1.
    PMBus_Trigger opened(&made, 0, 16);
    EXPECT_TRUE(opened.raLaPort->isChecked());
    EXPECT_EQ(opened.SclPicker()->value(), 0);
    EXPECT_EQ(opened.SdaPicker()->value(), 1);
    EXPECT_FALSE(opened.ckStart->isChecked());
    QTest::mouseClick(opened.bnOK, Qt::LeftButton);
    // OK changes the upper half of the mark from 65h to 64h, which is version 100. The rate at 232
    // must survive, as it belongs to the capture and not to the dialog's defaults.
    EXPECT_EQ(ReadAt<uint32_t>(made, 0), 0x006408F0u);
    EXPECT_EQ(ReadAt<uint64_t>(made, 232), 100000000u);
    PMBus_Trigger reopened(&made, 0, 16);
    EXPECT_FALSE(reopened.IsPortMapping());
}

// Follows one record through several dialogs: the fresh state, OK with some settings, reopening,
// and two cancelled edits. The blocks share the record, so their order matters.
TEST(PMBusTrigger, FreshDialogDefaultsCancelAndReopening)
{
    ClauseTrigRecord record = ZeroRecord();
    {
        PMBus_Trigger d(&record, 0, 16);
        EXPECT_EQ(d.objectName(), "PMBus_Trigger");
        EXPECT_EQ(d.size(), QSize(804, 620));
        EXPECT_TRUE(d.raLaPort->isChecked());
        EXPECT_TRUE(d.raLaPort->isHidden());
        EXPECT_TRUE(d.raI2CPort->isHidden());
        EXPECT_EQ(d.raLaPort->text(), "LA Port");
        EXPECT_EQ(d.lbSCK->text(), "PMBCLK");
        EXPECT_EQ(d.lbSDA->text(), "PMBDAT");
        EXPECT_EQ(d.SclPicker()->value(), 0);
        EXPECT_EQ(d.SdaPicker()->value(), 1);
        // The dialog was given 16 channels, numbered 0 to 15.
        EXPECT_EQ(d.SclPicker()->maximum(), 15);
        for (QCheckBox *box : {d.ckStart, d.ckRStart, d.ckStop, d.ckACK, d.ckNACK, d.ckClkStretching})
            EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
        EXPECT_TRUE(d.gbPEC->isCheckable());
        EXPECT_FALSE(d.gbPEC->isChecked());
        EXPECT_TRUE(d.rdNoneGroupCmd->isChecked());
        EXPECT_FALSE(d.rdGroupCmd->isChecked());
        EXPECT_FALSE(d.bnClkStretching->isEnabled());
        EXPECT_EQ(d.bnClkStretching->text(), "...");

        // The editor's fresh state.
        PMBus_TrigObjWidget *e = Editor(d, 0);
        EXPECT_EQ(e->objectName(), "PMBus_TrigObjWidget");
        EXPECT_EQ(e->size(), QSize(306, 436));
        // One row for any command plus 256 codes.
        EXPECT_EQ(e->cbCmd->count(), 257);
        EXPECT_EQ(e->cbCmd->currentText(), "XXh");
        EXPECT_EQ(e->cbAddrStatus->itemText(1), "Read");
        EXPECT_EQ(e->cbData_ACK[3]->itemText(2), "NACK");
        for (QLineEdit *edit : {e->leAddr, e->leExtCmd, e->edData_Value[0], e->edData_Value[3]})
            EXPECT_EQ(edit->text(), "XXh");
        EXPECT_FALSE(e->leExtCmd->isEnabled());
        EXPECT_FALSE(e->cbExtCmdAck->isEnabled());
        EXPECT_TRUE(e->raAnyPos->isChecked());
        EXPECT_FALSE(e->spOffset->isEnabled());
        e->ckExtended->click();
        EXPECT_TRUE(e->leExtCmd->isEnabled());
        EXPECT_TRUE(e->cbExtCmdAck->isEnabled());
        // Selecting the fixed offset is what enables the spin box and its label. The data bytes
        // stay usable with either choice.
        e->raFixOfs->click();
        EXPECT_TRUE(e->spOffset->isEnabled());
        EXPECT_TRUE(e->lbOffset->isEnabled());
        // Two significant data bytes leave the offset room up to 253.
        e->edData_Value[1]->setText("12h");
        EXPECT_EQ(e->spOffset->maximum(), 253);

        // A command with "XXh" command and an extended command, and group command chosen.
        e->leExtCmd->setText("34h");
        d.gbPEC->setChecked(true);
        d.rdGroupCmd->setChecked(true);
        // The row is one above the code, so 21h is row 34. Reopening must show this command in
        // condition 1 and "XXh" in condition 0.
        Editor(d, 1)->cbCmd->setCurrentIndex(0x21 + 1);
        QTest::mouseClick(d.bnOK, Qt::LeftButton);
    }
    {
        PMBus_Trigger d(&record, 0, 16);
        EXPECT_TRUE(d.gbPEC->isChecked());
        // Group command was chosen before OK but is not restored, while PEC is.
        EXPECT_TRUE(d.rdNoneGroupCmd->isChecked());
        EXPECT_FALSE(d.rdGroupCmd->isChecked());
        PMBus_TrigObjWidget *e = Editor(d, 0);
        EXPECT_EQ(e->cbCmd->currentText(), "XXh");
        // The extended command has to come back although the main command is "XXh", because the
        // two have separate masks.
        EXPECT_TRUE(e->ckExtended->isChecked());
        EXPECT_EQ(e->leExtCmd->text(), "34h");
        EXPECT_TRUE(e->leExtCmd->isEnabled());
        EXPECT_TRUE(e->raFixOfs->isChecked());
        EXPECT_EQ(e->edData_Value[1]->text(), "12h");
        EXPECT_EQ(Editor(d, 1)->cbCmd->currentText(), "VOUT_COMMAND (21h)");
    }
    // Cancel leaves the record as it was, with or without "Default" pressed first.
    for (bool pressDefault : {false, true}) {
        const ClauseTrigRecord before = record;
        // Declared inside the loop so that both passes start from a dialog freshly opened on the
        // stored record.
        PMBus_Trigger c(&record, 0, 16);
        c.ckStop->setChecked(true);
        Editor(c, 0)->leAddr->setText("11h");
        if (pressDefault) {
            QTest::mouseClick(c.bnDefault, Qt::LeftButton);
            EXPECT_FALSE(c.gbPEC->isChecked());
            EXPECT_FALSE(c.ckStop->isChecked());
            EXPECT_TRUE(c.rdNoneGroupCmd->isChecked());
            // "Default" also resets the conditions' editors, not just the controls of the main
            // dialog.
            EXPECT_EQ(Editor(c, 0)->leAddr->text(), "XXh");
        }
        QTest::mouseClick(c.bnCancel, Qt::LeftButton);
        EXPECT_EQ(c.result(), QDialog::Rejected);
        // Compares the whole record, as both the edits and "Default" must stay in the dialog's
        // working copy.
        EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0) << pressDefault;
    }
}

TEST(PMBusTrigger, OkIsHeldWhileAnEntryIsInvalid)
{
    ClauseTrigRecord record = ZeroRecord();
    PMBus_Trigger d(&record, 0, 16);
    EXPECT_TRUE(d.bnOK->isEnabled());
    // The texts fail for different reasons: 80h needs an eighth address bit, G is not a
    // hexadecimal digit, and 100h does not fit into a byte.
    const struct { int condition; std::function<QLineEdit *(PMBus_TrigObjWidget &)> edit; const char *bad; } entries[] = {
        {0, [](PMBus_TrigObjWidget &e) { return e.leAddr; }, "80h"},
        {3, [](PMBus_TrigObjWidget &e) { return e.edData_Value[2]; }, "1G"},
        {7, [](PMBus_TrigObjWidget &e) { return e.leExtCmd; }, "100h"},
    };
    for (const auto &c : entries) {
        PMBus_TrigObjWidget &e = *Editor(d, c.condition);
        // Enables leExtCmd, which the third row edits. For the other two rows it makes no
        // difference to the entry under test.
        e.ckExtended->click();
        QLineEdit *edit = c.edit(e);
        edit->setText(QString::fromLatin1(c.bad));
        EXPECT_FALSE(d.bnOK->isEnabled()) << c.bad;
        // This text suits all three entries: with X as any digit it covers 10h to 1Fh, which also
        // fits into seven bits.
        edit->setText(QStringLiteral("1Xh"));
        EXPECT_TRUE(d.bnOK->isEnabled()) << c.bad;
    }
    const ClauseTrigRecord before = record;
    Editor(d, 0)->leAddr->setText("zz");
    // The button is disabled by the entry "zz", so the click has no effect and the record must
    // stay as it was.
    QTest::mouseClick(d.bnOK, Qt::LeftButton);
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);
}

// Runs the settings dialog from the trigger dialog, first accepted and then cancelled, then stores
// the result and checks how a new rate and the check box affect it. The later steps build on the
// settings made by the first.
TEST(PMBusTrigger, ClockStretchingDialogFromThePMBusDialog)
{
    ClauseTrigRecord record = ZeroRecord(100000000);
    PMBus_Trigger d(&record, 0, 16);
    d.ckClkStretching->click();
    EXPECT_TRUE(d.bnClkStretching->isEnabled());
    ScriptedModalDialogs modal;
    // The answer is prepared before the click, since the click runs the modal dialog and returns
    // after it has closed.
    AnswerStretchDialog(modal, cSetClkStretchingDlg::kBusPMBus, true);
    QTest::mouseClick(d.bnClkStretching, Qt::LeftButton);
    // A reference, not a copy: the checks further down read the current settings through it after
    // further clicks.
    const ClockStretchSettings &s = d.ClauseStruct()->m_ClockStretch;
    EXPECT_TRUE(s.clockStretchCheck);
    EXPECT_TRUE(s.timeoutCheck);
    EXPECT_TRUE(s.violationCheck);
    EXPECT_EQ(s.timeoutNs, 1000u);
    EXPECT_EQ(d.ClauseStruct()->m_u32TimeoutCopy, 1000u);

    // Cancel in the settings dialog keeps what was set.
    modal.actOnNextDialog([](QDialog &dialog) {
        auto *stretch = dynamic_cast<cSetClkStretchingDlg *>(&dialog);
        ASSERT_NE(stretch, nullptr);
        EXPECT_TRUE(stretch->Form()->ckViolation->isChecked());
        EXPECT_EQ(stretch->Form()->leTimeout->text(), "1000");
        stretch->Form()->ckViolation->setChecked(false);
        // The box is cleared before Cancel, so the structure would lose its violation check if the
        // dialog wrote its changes through at once.
        stretch->findChild<QPushButton *>("bnCancel")->click();
    });
    QTest::mouseClick(d.bnClkStretching, Qt::LeftButton);
    EXPECT_TRUE(s.violationCheck);

    QTest::mouseClick(d.bnOK, Qt::LeftButton);
    // The three checks give 50h | A0h | 88h = F8h, and 1000 ns at 100 MHz is 100 periods of 10 ns.
    EXPECT_EQ(ReadAt<uint32_t>(record, 340), 0xF8u | (100u << 8));
    EXPECT_EQ(ReadAt<uint32_t>(record, 114), 1000u);
    EXPECT_EQ(RecordBytes(record)[113], 1);

    // A new sample rate: the block's count follows it, the record's too.
    {
        PMBus_Trigger again(&record, 0, 16);
        EXPECT_TRUE(again.ckClkStretching->isChecked());
        EXPECT_TRUE(again.bnClkStretching->isEnabled());
        // The rate is changed in the structure's copy, and the caller's record is then read to see
        // that building the block stored the new count there as well: 1000 ns / 20 ns = 50.
        again.ClauseStruct()->m_Record.sampleRate = 50000000;
        const std::unique_ptr<uint8_t[]> block = again.BuildFwBlock();
        EXPECT_EQ(ReadAt<uint32_t>(record, 340) >> 8, 50u);
        uint32_t word = 0;
        // The word sits at byte 140 of the block but at 340 of the record.
        std::memcpy(&word, block.get() + 140, 4);
        EXPECT_EQ(word >> 8, 50u);
    }

    // Unchecking "Clock Stretching" disables "..." and clears the checks; checking again does
    // not bring them back; the timeout stays.
    d.ckClkStretching->click();
    EXPECT_FALSE(d.bnClkStretching->isEnabled());
    EXPECT_FALSE(s.clockStretchCheck || s.timeoutCheck || s.violationCheck);
    // The second click proves that the checks were really cleared and not just hidden while the
    // box was off.
    d.ckClkStretching->click();
    EXPECT_TRUE(d.bnClkStretching->isEnabled());
    EXPECT_FALSE(s.clockStretchCheck || s.timeoutCheck || s.violationCheck);
    EXPECT_EQ(s.timeoutNs, 1000u);
    // "Default" leaves the box and the settings.
    QTest::mouseClick(d.bnDefault, Qt::LeftButton);
    EXPECT_TRUE(d.ckClkStretching->isChecked());

    GrabDialogAndEditor(d, "pmbus_trigger", "pmbus_trigobjwidget");
}

// Uses the structure purely as a carrier for four settings: nothing is encoded, and the dialog
// reads and writes m_ClockStretch directly.
TEST(PMBusTrigger, TheAnalysersPageCarriesItsSettingsThroughTheStructure)
{
    // As the protocol analyser's PMBus page does: a zeroed record, its own four settings in,
    // the clock-stretching dialog of kind 2, the four settings back on OK.
    ClauseTrigRecord zero;
    std::memset(&zero, 0, sizeof zero);
    // The editors are created here as well, since withEditors is left at its default.
    auto *carrier = new PMBus_ClauseStruct(&zero);
    EXPECT_FALSE(carrier->m_ClockStretch.clockStretchCheck);
    EXPECT_FALSE(carrier->m_ClockStretch.timeoutCheck);
    EXPECT_FALSE(carrier->m_ClockStretch.violationCheck);
    EXPECT_EQ(carrier->m_ClockStretch.timeoutNs, 0u);
    carrier->m_ClockStretch = {false, true, 4000, false};
    {
        cSetClkStretchingDlg dialog(carrier, cSetClkStretchingDlg::kBusPMBus);
        dialog.setWindowTitle(QStringLiteral("Clock Stretching Settings"));
        EXPECT_FALSE(dialog.Form()->ckTrigClkStretching->isChecked());
        EXPECT_TRUE(dialog.Form()->ckTrigTimeout->isChecked());
        EXPECT_EQ(dialog.Form()->leTimeout->text(), "4000");
        // One setting is changed from off to on and the timeout replaced, so the checks after the
        // scope can tell values written back from those put in.
        dialog.Form()->ckViolation->setChecked(true);
        dialog.Form()->leTimeout->setText("67108860");
        dialog.findChild<QPushButton *>("bnOK")->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_TRUE(carrier->m_ClockStretch.violationCheck);
    EXPECT_EQ(carrier->m_ClockStretch.timeoutNs, 67108860u);
    delete carrier;
}
