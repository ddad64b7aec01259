// The DALI trigger family under the offscreen platform: the record and its firmware block read
// back by a Python reader for several dialog states, the command tables, the condition
// editor's lists and entries as tables of cases, the dialog's defaults, OK and Cancel, and the
// oscilloscope program's variant.
#include "core/triggers/clause/dialog/cClauseObjBtn.h"
#include "core/triggers/protocol/dali/DALI_ClauseStruct.h"
#include "core/triggers/protocol/dali/DALI_CommandTables.h"
#include "core/triggers/protocol/dali/DALI_TrigObj.h"
#include "core/triggers/protocol/dali/DALI_TrigObjWidget.h"
#include "core/triggers/protocol/dali/DALI_Trigger.h"
#include "core/triggers/protocol/dali/tests/ConditionFamilyTests.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>

using namespace jx::triggers;
using namespace jx::triggers::dali;

namespace dalitest {

using conditionfamilytest::ZeroRecord;
// Callers check the returned map for emptiness first: at() throws for a missing key, while the
// empty check reports the script's error text.
const conditionfamilytest::BlockReader<long long> ReadWithPython{"core/triggers/protocol/dali/tests/read_dali_block.py"};

// The six entries in the order address, mask, data, mask, opcode, mask.
std::string Entries(const DALI_TrigObjWidget &w)
{
    // Reads the edit boxes, not the condition's stored bytes. Blank entries stay visible as
    // adjacent slashes: 01/FF/00/FF// has neither an opcode nor an opcode mask.
    return QStringList{w.editAddr->text(),     w.editAddrMask->text(), w.editData->text(),
                       w.editDataMask->text(), w.editOpcode->text(),   w.editOpcodeMask->text()}
        .join('/')
        .toStdString();
}

} // namespace dalitest

using namespace dalitest;

// Works the dialog into each state, presses OK and reads the record and the block back. Their
// channels can differ: in the widget mode the block gets 10 - 4 = 6 for channel 10 and 255 for
// channel 2, while the record keeps the channel chosen in the dialog.
TEST(DALITrigger, RecordAndBlockReadBackInPythonForSeveralDialogStates)
{
    const struct
    {
        const char *name;
        std::function<void(DALI_Trigger &)> set;
        bool widgetMode;
        // Lists just the fields that matter to the case; other fields the reader returns are not
        // compared with it.
        std::map<std::string, long long> expected;
    } cases[] = {
        {"channel 2, start of frame, 1200.7 bps",
         [](DALI_Trigger &d) {
             // An options byte of 0x40 is start of frame alone. The fraction of the rate is cut
             // off, so 1200.7 is stored as 1200.
             d.spCCCH->setValue(2);
             d.cbTrigStart->setChecked(true);
             d.leDatRate->setText("1200.7");
         },
         false,
         {{"channel", 2}, {"block_channel", 2}, {"data_rate", 1200}, {"opt_start", 1}, {"opt_end", 0},
          {"options", 0x40}, {"constant_a", 93333}, {"constant_b", 46667}, {"flags", 1}, {"version", 100},
          {"timing_rate", 1000000}}},
        {"channel 2 in the widget mode is none", [](DALI_Trigger &d) { d.spCCCH->setValue(2); }, true,
         {{"channel", 2}, {"block_channel", 255}}},
        {"channel 10 in the widget mode moves down by 4, end of frame",
         [](DALI_Trigger &d) {
             // End of frame is 0x20 in the options byte, and a rate text that is no number is
             // stored as 0.
             d.spCCCH->setValue(10);
             d.cbTrigEnd->setChecked(true);
             d.leDatRate->setText("abc");
         },
         true, {{"channel", 10}, {"block_channel", 6}, {"options", 0x20}, {"data_rate", 0}}},
        {"channel 10 without the widget mode", [](DALI_Trigger &d) { d.spCCCH->setValue(10); }, false,
         {{"block_channel", 10}}},
        {"the any item of a data list is stored as position 0",
         [](DALI_Trigger &d) {
             // Giving condition 0 a state sets bit 0 of the enables. Short address 5 is encoded as
             // 2 * 5 + 1 = 0x0B, and data position 256, one past the last value 255, reads back as
             // position 0 with a mask of 0.
             DALI_TrigObj *c = d.ClauseStruct()->Condition(0);
             c->m_iState = 0;
             c->EditorWidget()->cbAddr->setCurrentIndex(5);
             c->EditorWidget()->cbData->setCurrentIndex(256);
         },
         false,
         {{"c0_data_item", 0}, {"c0_data", 0}, {"c0_data_mask", 0}, {"c0_addr", 0x0B}, {"c0_addr_mask", 0xFF},
          {"c0_addr_item", 5}, {"enables", 1}}},
        {"the hidden options and the condition flags",
         [](DALI_Trigger &d) {
             // These two boxes are bits 2 and 6 of the dialog's options word but come out as 0x81
             // in the record's byte: the two layouts differ.
             d.cbTrigData->setChecked(true);
             d.cbChkIdleB->setChecked(true);
             DALI_TrigObjWidget *w = d.ClauseStruct()->Condition(3)->EditorWidget();
             d.ClauseStruct()->Condition(3)->m_iState = 1;
             w->cbAuxMask->setChecked(true);
             w->cbBackFrame->setChecked(true);
             w->cbDataRange->setChecked(true);
             // The type comes before the kind because it decides what a kind's position means: 3
             // is a special command in part 103 but a response in part 102.
             w->cbDALIType->setCurrentIndex(1);
             w->cbDALICMDType->setCurrentIndex(3);
         },
         false,
         {{"options", 0x81}, {"c3_flags", 0x89}, {"c3_frame_type", 1}, {"c3_kind", 3}, {"c3_addr", 0xC1},
          {"c3_addr_mask", 0x81}, {"c3_opcode", 0}, {"c3_opcode_mask", 0xFF}}},
    };
    // usedChannels starts as {1, 2, 3}, so finding a single channel afterwards shows that
    // BuildFwBlock replaced the list. The four named fields must read 1 in every state, and the
    // sample rate of 1000000 is the one expected back as timing_rate.
    conditionfamilytest::RunStateCases<DALI_Trigger>(
        cases, ReadWithPython, {16, {1, 2, 3}, 200, {"header_zero", "program_packed", "options_copied", "entries_copied"}},
        [](const auto &) { return 1000000; },
        [](DALI_Trigger &dialog, const std::map<std::string, long long> &fields, const char *name) {
            // One used channel, and the record keeps its own.
            EXPECT_EQ(dialog.usedChannels, QList<int>{dialog.spCCCH->value()}) << name;
            // Holds in the widget mode as well, where the block's channel byte is 6 or 255
            // instead.
            EXPECT_EQ(fields.at("channel"), dialog.spCCCH->value()) << name;
        });
}

// Checks that reset and default records keep nothing of their old contents. Both start with a rate
// and 800 bytes of noise, a different value in each, so a byte left uncleared in that span would
// show up in the final comparison.
TEST(DALITrigger, ResetAndDefaultRecordsReadBackInPython)
{
    ClauseTrigRecord record = ZeroRecord();
    DALI_Trigger dialog(&record, 0, 16);
    ClauseTrigRecord reset = ZeroRecord(200000000);
    std::memset(RecordBytes(reset) + 100, 0x5A, 800);
    dialog.ResetRecord(&reset, true);
    ClauseTrigRecord made = ZeroRecord(200000000);
    std::memset(RecordBytes(made) + 100, 0xA5, 800);
    const int32_t channels[2] = {5, 9};
    // The channel must come from the first element, 5; the 9 after it must have no effect.
    DALI_Trigger::MakeDefaultRecord(&made, channels);
    std::string error;
    const auto r = ReadWithPython(reset, nullptr, 0, error);
    ASSERT_FALSE(r.empty()) << error;
    // Covers the last condition as well as the first, since clearing has to reach the end of the
    // entries. The data rate is 0 here: 1200 is a default of the dialog, not of the record.
    const std::map<std::string, long long> resetExpected = {
        {"mark", 0x006508F0}, {"rate", 0},           {"timing_rate", 0},   {"channel", 0},    {"options", 0x40},
        {"constant_a", 93333}, {"constant_b", 46667}, {"data_rate", 0},    {"enables", 0},    {"c7_flags", 0},
        {"c0_addr_mask", 0},   {"flags", 0}};
    for (const auto &[key, value] : resetExpected)
        EXPECT_EQ(r.at(key), value) << "reset " << key;
    // The constants take three bytes each, low byte first, one after the other: 95 6C 01 is
    // 0x016C95 = 93333 and 4B B6 00 is 0x00B64B = 46667.
    EXPECT_EQ(std::memcmp(RecordBytes(reset) + 333, "\x95\x6C\x01\x4B\xB6\x00", 6), 0);
    // The default record differs only in its channel.
    ClauseTrigRecord expected = reset;
    std::memcpy(RecordBytes(expected) + kChannelOffset, &channels[0], 4);
    EXPECT_EQ(std::memcmp(&expected, &made, sizeof made), 0);
}

// Bit 0x10 of the options and the bits 0x34 in each entry's first byte are ones the encoder does
// not own. The clause structure carries them through decoding and encoding, while OK in the dialog
// stores a record where they are 0.
TEST(DALITrigger, EncodeKeepsTheBitsItDoesNotOwnUntilTheDialogRebuildsTheRecord)
{
    ClauseTrigRecord record = ZeroRecord(1000000);
    uint8_t *bytes = RecordBytes(record);
    bytes[kOptionsOffset] = 0x10;
    for (int n = 0; n < 8; ++n)
        bytes[kEntryOffset + kEntrySize * n] = 0x34;
    DALI_ClauseStruct family(&record, false);
    // Decoding first gives the fields the record's own values, so the encoding that follows starts
    // from what was stored.
    family.EncodeProtocol(false);
    family.EncodeProtocol(true);
    std::string error;
    const auto kept = ReadWithPython(family.m_Record, nullptr, 0, error);
    ASSERT_FALSE(kept.empty()) << error;
    EXPECT_EQ(kept.at("opt_unused"), 1);
    for (int n = 0; n < 8; ++n)
        EXPECT_EQ(kept.at("c" + std::to_string(n) + "_untouched"), 0x34) << n;

    DALI_Trigger dialog(&record, 0, 16);
    QTest::mouseClick(dialog.bnOK, Qt::LeftButton);
    // Reads the caller's record, which OK has just written; the check above read the structure's
    // own m_Record.
    const auto rebuilt = ReadWithPython(record, nullptr, 0, error);
    ASSERT_FALSE(rebuilt.empty()) << error;
    EXPECT_EQ(rebuilt.at("opt_unused"), 0);
    for (int n = 0; n < 8; ++n)
        EXPECT_EQ(rebuilt.at("c" + std::to_string(n) + "_untouched"), 0) << n;
}

// Setting a channel for signal 1 must neither store it nor disturb another byte. The whole record
// is therefore compared with a zeroed one that holds just the returned channel, 11.
TEST(DALITrigger, SignalChannelHasOnlyTheDaliLine)
{
    ClauseTrigRecord record = ZeroRecord();
    DALI_ClauseStruct family(&record, false);
    const int32_t channel = conditionfamilytest::ExpectOnlyLineChannel(family, kChannelOffset);
    ClauseTrigRecord clean = ZeroRecord();
    std::memcpy(RecordBytes(clean) + kChannelOffset, &channel, 4);
    EXPECT_EQ(std::memcmp(&clean, &family.m_Record, sizeof clean), 0);
}

// An item is a number, an underscore and the command's name, with the name left empty for a row
// without a command. A row past the end of a table works too: the instance table has 147 rows, yet
// row 200 gives 200_. In the 102 special table rows 0 and 15 print 0, while later rows add 240 to
// the row: 16 gives 256, 32 gives 272 and 47 gives 287.
TEST(DALITrigger, CommandTableRows)
{
    const struct
    {
        DaliCommandTable table;
        int row;
        const char *item;
    } rows[] = {
        {DALI_102Commands, 0, "0_OFF"},
        {DALI_102Commands, 5, "5_RECALL MAX LEVEL"},
        {DALI_102Commands, 16, "16_GO TO SCENE 0"},
        {DALI_102Commands, 31, "31_GO TO SCENE 15"},
        {DALI_102Commands, 127, "127_REMOVE FROM GROUP 15"},
        {DALI_102Commands, 173, "173_PING"},
        {DALI_102Commands, 191, "191_QUERY SCENE 15 LEVEL"},
        {DALI_102Commands, 201, "201_WRITE MEMORY LOCATION - NO REPLY"},
        {DALI_102Commands, 230, "230_APPLICATION EXTENDED COMMANDS"},
        {DALI_102Commands, 255, "255_APPLICATION EXTENDED COMMANDS"},
        {DALI_102SpecialCommands, 0, "0_"},
        {DALI_102SpecialCommands, 15, "0_"},
        {DALI_102SpecialCommands, 16, "256_TERMINATE"},
        {DALI_102SpecialCommands, 32, "272_ENABLE DEVICE TYPE"},
        {DALI_102SpecialCommands, 47, "287_RESERVED"},
        {DALI_103InstanceCommands, 200, "200_"},
        {DALI_103InstanceCommands, 146, "146_QUERY EVENT FILTER 16-23"},
        {DALI_103InstanceCommands, 97, "97_SET EVENT PRIORITY (DTR0)"},
        {DALI_103DeviceCommands, 100, "100_"},
        {DALI_103DeviceCommands, 0, "0_IDENTIFY DEVICE"},
        {DALI_103DeviceCommands, 72, "72_QUERY RESET STATE"},
        {DALI_103SpecialCommands, 51, "51_SEND TESTFRAME (data)"},
        {DALI_103SpecialCommands, 255, "255_"},
    };
    for (const auto &r : rows)
        EXPECT_EQ(DaliListItem(r.table, r.row).toStdString(), r.item) << r.table << " " << r.row;
    EXPECT_EQ(DaliTableRows(DALI_102Commands), 256);
    EXPECT_EQ(DaliTableRows(DALI_102SpecialCommands), 48);
    EXPECT_EQ(DaliTableRows(DALI_103SpecialCommands), 256);
    EXPECT_EQ(DaliTableRows(DALI_103InstanceCommands), 147);
    EXPECT_EQ(DaliTableRows(DALI_103DeviceCommands), 73);
    EXPECT_EQ(DALI_FrameTypes(), (QStringList{"102", "103"}));
    // The argument false asks for the kinds of part 102 and true for those of part 103, which has
    // no responses.
    EXPECT_EQ(DALI_AddressKinds(false).size(), 5);
    EXPECT_FALSE(DALI_AddressKinds(true).contains("Response"));
}

// Checks how list choices become value and mask bytes. A mask of FF asks for an exact match and 00
// accepts any value. An addressed part 102 command has two bytes, so its opcode entries stay
// empty.
TEST(DALITrigger, ConditionEditorChoicesWriteTheirBytes)
{
    // A short address n becomes 2n + 1: 0 gives 01 and 5 gives 0B. Position 64 follows addresses 0
    // to 63 and stands for any of them; its mask 81 compares bits 7 and 0 and leaves the six
    // address bits free.
    const struct
    {
        const char *name;
        std::function<void(DALI_TrigObjWidget &)> set;
        const char *entries;   // address/mask/data/mask/opcode/mask
    } cases[] = {
        {"a new editor: short address 0, command OFF", [](DALI_TrigObjWidget &) {}, "01/FF/00/FF//"},
        {"short address 5", [](DALI_TrigObjWidget &w) { w.cbAddr->setCurrentIndex(5); }, "0B/FF/00/FF//"},
        {"any short address", [](DALI_TrigObjWidget &w) { w.cbAddr->setCurrentIndex(64); }, "01/81/00/FF//"},
        {"group address 5",
         [](DALI_TrigObjWidget &w) {
             // Group n becomes 0x81 + 2n, so group 5 is 0x81 + 0x0A = 8B.
             w.cbDALICMDType->setCurrentIndex(1);
             w.cbAddr->setCurrentIndex(5);
         },
         "8B/FF/00/FF//"},
        {"any group address",
         [](DALI_TrigObjWidget &w) {
             // Position 16 follows groups 0 to 15. Its mask E1 compares the top three bits and bit
             // 0 and leaves the four group bits free.
             w.cbDALICMDType->setCurrentIndex(1);
             w.cbAddr->setCurrentIndex(16);
         },
         "81/E1/00/FF//"},
        {"broadcast", [](DALI_TrigObjWidget &w) { w.cbDALICMDType->setCurrentIndex(2); }, "FF/FF/00/FF//"},
        {"short address 5, arc power",
         [](DALI_TrigObjWidget &w) {
             // Arc power clears bit 0 of the address byte: 0B becomes 0A. Groups and broadcast
             // follow the same rule, 8B to 8A and FF to FE.
             w.cbAddr->setCurrentIndex(5);
             w.cbArc->setChecked(true);
         },
         "0A/FF/00/FF//"},
        {"any short address, arc power",
         [](DALI_TrigObjWidget &w) {
             // The mask 81 still includes bit 0, so the address is free but a command, which has
             // that bit set, does not match.
             w.cbAddr->setCurrentIndex(64);
             w.cbArc->setChecked(true);
         },
         "00/81/00/FF//"},
        {"group address 5, arc power",
         [](DALI_TrigObjWidget &w) {
             w.cbDALICMDType->setCurrentIndex(1);
             w.cbAddr->setCurrentIndex(5);
             w.cbArc->setChecked(true);
         },
         "8A/FF/00/FF//"},
        {"any group address, arc power",
         [](DALI_TrigObjWidget &w) {
             w.cbDALICMDType->setCurrentIndex(1);
             w.cbAddr->setCurrentIndex(16);
             w.cbArc->setChecked(true);
         },
         "80/E1/00/FF//"},
        {"broadcast, arc power",
         [](DALI_TrigObjWidget &w) {
             w.cbDALICMDType->setCurrentIndex(2);
             w.cbArc->setChecked(true);
         },
         "FE/FF/00/FF//"},
        {"special command TERMINATE",
         [](DALI_TrigObjWidget &w) {
             // Special command rows become odd address bytes, 0x81 + 2 * row: row 16 gives 0x81 +
             // 0x20 = A1 and row 0 gives 81.
             w.cbDALICMDType->setCurrentIndex(4);
             w.cbAddr->setCurrentIndex(16);
         },
         "A1/FF/00/FF//"},
        {"special command row 0", [](DALI_TrigObjWidget &w) { w.cbDALICMDType->setCurrentIndex(4); },
         "81/FF/00/FF//"},
        {"any response",
         [](DALI_TrigObjWidget &w) {
             // A response puts its value in the address entry. Position 256 accepts any value
             // through mask 00, while the data and opcode entries stay at FF/FF.
             w.cbDALICMDType->setCurrentIndex(3);
             w.cbAddr->setCurrentIndex(256);
         },
         "00/00/FF/FF/FF/FF"},
        {"response 200",
         [](DALI_TrigObjWidget &w) {
             // 200 is C8 in hexadecimal; a response value is used as it is, without the doubling
             // applied to addresses.
             w.cbDALICMDType->setCurrentIndex(3);
             w.cbAddr->setCurrentIndex(200);
         },
         "C8/FF/FF/FF/FF/FF"},
        {"part 103 short address 3, value 7, opcode 130",
         [](DALI_TrigObjWidget &w) {
             // Part 103 commands fill three bytes: address 2 * 3 + 1 = 07, value 07 and opcode 130
             // = 82.
             w.cbDALIType->setCurrentIndex(1);
             w.cbAddr->setCurrentIndex(3);
             w.cbData->setCurrentIndex(7);
             w.cbOpcode->setCurrentIndex(130);
         },
         "07/FF/07/FF/82/FF"},
        {"part 103 any value and any command",
         [](DALI_TrigObjWidget &w) {
             // Position 256 means any in both lists and sets value and mask to 00; the short
             // address keeps its exact mask FF.
             w.cbDALIType->setCurrentIndex(1);
             w.cbData->setCurrentIndex(256);
             w.cbOpcode->setCurrentIndex(256);
         },
         "01/FF/00/00/00/00"},
        {"part 103 special C5",
         [](DALI_TrigObjWidget &w) {
             // For the special kind the address list picks a particular byte, C5 at position 1 and
             // C9 at position 3, instead of one computed from a short address.
             w.cbDALIType->setCurrentIndex(1);
             w.cbDALICMDType->setCurrentIndex(3);
             w.cbAddr->setCurrentIndex(1);
         },
         "C5/81/00/FF/00/FF"},
        {"part 103 special C9, any DTR2",
         [](DALI_TrigObjWidget &w) {
             w.cbDALIType->setCurrentIndex(1);
             w.cbDALICMDType->setCurrentIndex(3);
             w.cbAddr->setCurrentIndex(3);
             w.cbData->setCurrentIndex(256);
         },
         "C9/81/00/00/00/FF"},
        {"part 103 device commands",
         [](DALI_TrigObjWidget &w) {
             // Data 254 (FE) switches the opcode list to device commands, so it is chosen before
             // the opcode; 48 is 30 in hexadecimal.
             w.cbDALIType->setCurrentIndex(1);
             w.cbData->setCurrentIndex(254);
             w.cbOpcode->setCurrentIndex(48);
         },
         "01/FF/FE/FF/30/FF"},
    };
    for (const auto &c : cases) {
        // Each case gets a fresh condition, so no list position carries over from the one before.
        DALI_TrigObj condition(0, 0);
        DALI_TrigObjWidget &w = *condition.EditorWidget();
        c.set(w);
        EXPECT_EQ(Entries(w), c.entries) << c.name;
        // Stored as bytes; empty entries as 0.
        w.StoreToObject();
        EXPECT_EQ(condition.m_u8AddrValue, w.editAddr->text().toUInt(nullptr, 16)) << c.name;
        // toUInt gives 0 for an empty text, which is the byte expected for the part 102 commands
        // without an opcode mask.
        EXPECT_EQ(condition.m_u8OpcodeMask, w.editOpcodeMask->text().toUInt(nullptr, 16)) << c.name;
    }
}

// Takes one editor through a chain of choices. Later checks depend on the lists and positions left
// by earlier ones, so the order of the steps matters.
TEST(DALITrigger, ConditionEditorListsFollowTheChoices)
{
    DALI_TrigObj condition(0, 0);
    DALI_TrigObjWidget &w = *condition.EditorWidget();
    EXPECT_EQ(w.cbDALIType->currentText(), "102");
    EXPECT_EQ(w.cbDALICMDType->currentText(), "Short Address");
    EXPECT_EQ(w.cbData->currentText(), "0_OFF");
    // 256 values, 0 to 255, and one more item at position 256 for any value.
    EXPECT_EQ(w.cbData->count(), 257);
    EXPECT_EQ(w.cbData->itemText(5), "5_RECALL MAX LEVEL");
    // isHidden is used because the editor is not on screen, where isVisible would be false for its
    // children regardless.
    EXPECT_TRUE(w.cbOpcode->isHidden());
    EXPECT_FALSE(w.cbArc->isHidden());

    // The arc power list keeps the data position.
    w.cbData->setCurrentIndex(10);
    w.cbArc->setChecked(true);
    EXPECT_EQ(w.cbData->currentIndex(), 10);
    EXPECT_EQ(w.cbData->currentText(), "Arc power level = 10");
    EXPECT_EQ(w.cbData->itemText(256), "Any arc power");
    w.cbArc->setChecked(false);
    EXPECT_EQ(w.cbData->currentText(), "10_GO TO LAST ACTIVE LEVEL");

    // Responses hide the data row; special commands list the 48 odd address bytes.
    w.cbDALICMDType->setCurrentIndex(3);
    EXPECT_TRUE(w.cbData->isHidden());
    EXPECT_EQ(w.cbAddr->itemText(256), "Any Resp.");
    w.cbDALICMDType->setCurrentIndex(4);
    // One item for each row of the special table, with no extra item for any command.
    EXPECT_EQ(w.cbAddr->count(), 48);
    EXPECT_EQ(w.cbAddr->itemText(16), "256_TERMINATE");
    EXPECT_EQ(w.cbData->itemText(255), "value = 255");

    // Part 103: no response kind, the opcode row shown.
    w.cbDALIType->setCurrentIndex(1);
    // The kind list shrinks from five items to four while position 4 is selected, a position that
    // no longer exists afterwards.
    EXPECT_EQ(w.cbDALICMDType->count(), 4);
    EXPECT_FALSE(w.cbOpcode->isHidden());
    EXPECT_EQ(w.cbData->count(), 257);
    EXPECT_EQ(w.cbOpcode->count(), 257);
    // The opcode names depend on the data byte: the list shows instance commands at first, and
    // device commands once the data is 254 or 253.
    EXPECT_EQ(w.cbOpcode->itemText(128), "128_QUERY INSTANCE TYPE");
    w.cbData->setCurrentIndex(254);
    EXPECT_EQ(w.cbOpcode->itemText(0), "0_IDENTIFY DEVICE");
    w.cbData->setCurrentIndex(253);
    EXPECT_EQ(w.cbOpcode->itemText(0), "0_IDENTIFY DEVICE");
    EXPECT_EQ(w.editData->text(), "FD");
    w.cbDALICMDType->setCurrentIndex(3);
    EXPECT_EQ(w.cbAddr->count(), 4);
    EXPECT_EQ(w.cbData->itemText(0), "0_TERMINATE");
    // The first special command offers the values 0 to 255 and no item for any; the one at
    // position 1 has such an item at the end.
    EXPECT_EQ(w.cbData->count(), 256);
    w.cbAddr->setCurrentIndex(1);
    EXPECT_EQ(w.cbData->itemText(w.cbData->count() - 1), "Any DIRECT WRITE MEMORY offset");
    EXPECT_EQ(w.cbOpcode->itemText(256), "Any data value");
    jxtest::SaveWidgetGrab(w, "dali_condition_editor");
}

// The texts are typed as key events because QLineEdit does not run setText through a validator.
// The value entries drop characters that are no hexadecimal digits, show capitals and stop at two
// digits, so abc becomes AB.
TEST(DALITrigger, ConditionEditorValueEntriesTakeTwoHexDigits)
{
    DALI_TrigObj condition(0, 0);
    DALI_TrigObjWidget &w = *condition.EditorWidget();
    const struct
    {
        const char *typed;
        const char *shown;
    } typing[] = {{"g1z2", "12"}, {"abc", "AB"}, {"-7", "7"}};
    for (const auto &t : typing) {
        for (QLineEdit *edit : {w.editAddr, w.editData, w.editOpcode}) {
            edit->clear();
            QTest::keyClicks(edit, t.typed);
            EXPECT_EQ(edit->text().toStdString(), t.shown) << t.typed;
        }
    }
    // The masks take any text; one that is no hexadecimal number is stored as 0.
    w.editDataMask->clear();
    QTest::keyClicks(w.editDataMask, "xyz");
    EXPECT_EQ(w.editDataMask->text(), "xyz");
    w.StoreToObject();
    EXPECT_EQ(condition.m_u8DataMask, 0);
    // The address entry still holds the 7 left by the last round of typing.
    EXPECT_EQ(condition.m_u8AddrValue, 0x07);
}

// Custom mode starts from the address byte the lists produced and disables the lists. Leaving it
// returns to the first list positions and fills the entries from them, so typed bytes are lost.
TEST(DALITrigger, ConditionEditorCustomMode)
{
    DALI_TrigObj condition(0, 0);
    DALI_TrigObjWidget &w = *condition.EditorWidget();
    EXPECT_TRUE(w.editAddr->isEnabled());
    w.cbDALIType->setCurrentIndex(1);
    w.cbAddr->setCurrentIndex(9);
    w.cbCustome->setChecked(true);
    // Short address 9 is 2 * 9 + 1 = 19, or 13 in hexadecimal.
    EXPECT_EQ(Entries(w).substr(0, 3), "13/");
    EXPECT_EQ(w.editAddrMask->text(), "FF");
    EXPECT_EQ(w.editDataMask->text(), "FF");
    EXPECT_EQ(w.editOpcodeMask->text(), "FF");
    EXPECT_TRUE(w.editAddr->isEnabled());
    EXPECT_FALSE(w.cbAddr->isEnabled());
    EXPECT_FALSE(w.cbDALICMDType->isEnabled());
    w.editAddr->setText("5A");
    // In custom mode the typed text is what gets stored: 5A, not the 13 that came from the address
    // list.
    w.StoreToObject();
    EXPECT_TRUE(condition.m_fCustom);
    EXPECT_EQ(condition.m_u8AddrValue, 0x5A);

    w.cbCustome->setChecked(false);
    EXPECT_EQ(w.cbAddr->currentIndex(), 0);
    EXPECT_EQ(w.cbData->currentIndex(), 0);
    EXPECT_EQ(w.cbDALICMDType->currentIndex(), 0);
    // The entries are disabled after custom mode ends, unlike in the new editor checked at the
    // top.
    EXPECT_FALSE(w.editAddr->isEnabled());
    EXPECT_FALSE(w.editOpcode->isEnabled());
    EXPECT_TRUE(w.cbAddr->isEnabled());
    // The typed 5A has been replaced: address 0 gives 2 * 0 + 1 = 01.
    EXPECT_EQ(w.editAddr->text(), "01");
}

// Sends a condition through the full cycle, from one editor into a record and from there into a
// second structure's editor. List positions and bytes are stored separately, so both are compared.
TEST(DALITrigger, ConditionsComeBackFromTheRecord)
{
    const struct
    {
        const char *name;
        std::function<void(DALI_TrigObjWidget &)> set;
        int dataItem;
        const char *entries;
    } cases[] = {
        {"data item 256 comes back at item 0 with 00/00",
         [](DALI_TrigObjWidget &w) {
             // The restored entries are the stored bytes, not ones recomputed from the list: item
             // 0 on its own would give 00/FF, yet 00/00 comes back and still accepts any data. The
             // blank opcode entries return as 00.
             w.cbAddr->setCurrentIndex(7);
             w.cbData->setCurrentIndex(256);
         },
         0, "0F/FF/00/00/00/00"},
        {"arc power level 33 of group 2",
         [](DALI_TrigObjWidget &w) {
             // Group 2 with arc power is 0x80 + 2 * 2 = 84, and level 33 is 21 in hexadecimal.
             w.cbDALICMDType->setCurrentIndex(1);
             w.cbAddr->setCurrentIndex(2);
             w.cbArc->setChecked(true);
             w.cbData->setCurrentIndex(33);
         },
         33, "84/FF/21/FF/00/00"},
        {"custom bytes stay as typed",
         [](DALI_TrigObjWidget &w) {
             // The address and opcode masks are not typed here and keep the FF that custom mode
             // gave them.
             w.cbCustome->setChecked(true);
             w.editAddr->setText("3C");
             w.editData->setText("A5");
             w.editDataMask->setText("0F");
         },
         0, "3C/FF/A5/0F/00/FF"},
        {"part 103 device command",
         [](DALI_TrigObjWidget &w) {
             // Data position 254 is stored as FE and opcode 20 as 14.
             w.cbDALIType->setCurrentIndex(1);
             w.cbData->setCurrentIndex(254);
             w.cbOpcode->setCurrentIndex(20);
         },
         254, "01/FF/FE/FF/14/FF"},
    };
    for (const auto &c : cases) {
        ClauseTrigRecord record = ZeroRecord(1000000);
        DALI_ClauseStruct family(&record);
        DALI_TrigObj *condition = family.Condition(4);
        // With a state set the condition takes part in the program, so condition 4 must set bit 4
        // of the enable byte, 0x10.
        condition->m_iState = 2;
        c.set(*condition->EditorWidget());
        family.EncodeProtocol(true);
        EXPECT_TRUE(RecordBytes(family.m_Record)[kEnableOffset] & 0x10) << c.name;

        // The second structure has conditions and editors of its own, so what they show has to
        // come from the record.
        DALI_ClauseStruct loaded(&family.m_Record);
        loaded.EncodeProtocol(false);
        DALI_TrigObj *back = loaded.Condition(4);
        // Decoding fills the condition's fields; this step carries them on to the widgets that the
        // checks read.
        back->UpdateEditor();
        DALI_TrigObjWidget &w = *back->EditorWidget();
        EXPECT_EQ(w.cbData->currentIndex(), c.dataItem) << c.name;
        EXPECT_EQ(Entries(w), c.entries) << c.name;
        EXPECT_TRUE(back->m_fValueSet) << c.name;
    }
}

// Bit 0 of captureFlags decides whether the dialog shows the stored settings. Without it, the
// record made for channel 7 opens at channel 0 with start of frame unchecked, although its options
// hold 0x40. With the bit set, channel 7 and start of frame appear.
TEST(DALITrigger, DialogOpensWithItsDefaultsOrTheStoredTrigger)
{
    ClauseTrigRecord scratch = ZeroRecord();
    DALI_Trigger maker(&scratch, 0, 16);
    ClauseTrigRecord reset = ZeroRecord();
    maker.ResetRecord(&reset, false);
    ClauseTrigRecord made = ZeroRecord();
    const int32_t seven[1] = {7};
    DALI_Trigger::MakeDefaultRecord(&made, seven);
    ClauseTrigRecord converted = made;
    converted.captureFlags |= 1u;   // as the capture engine leaves a converted window's record
    converted.sampleRate = 200000000;
    // A rate other than 1200, to show that the dialog opens at 1200 even when it takes the channel
    // and options from the record.
    uint32_t storedRate = 9600;
    std::memcpy(RecordBytes(converted) + kDataRateOffset, &storedRate, 4);

    const struct
    {
        const char *name;
        ClauseTrigRecord *record;
        int channel;
        bool start;
    } cases[] = {
        {"reset record", &reset, 0, false},
        {"default record", &made, 0, false},
        {"a converted window's default", &converted, 7, true},
    };
    for (const auto &c : cases) {
        DALI_Trigger dialog(c.record, 0, 16);
        EXPECT_EQ(dialog.spCCCH->value(), c.channel) << c.name;
        EXPECT_EQ(dialog.cbTrigStart->isChecked(), c.start) << c.name;
        EXPECT_FALSE(dialog.cbTrigEnd->isChecked()) << c.name;
        EXPECT_EQ(dialog.leDatRate->text(), "1200") << c.name;
        for (QCheckBox *hidden : {dialog.cbTrigData, dialog.cbDaliLow, dialog.cbChkFrame, dialog.cbChkIdleF,
                                  dialog.cbChkIdleB})
            EXPECT_TRUE(hidden->isHidden()) << c.name;
    }

    // The highest channel is max(1, count) - 1, so a count of 0 still leaves channel 0 to choose.
    const struct
    {
        int count;
        int maximum;
    } ranges[] = {{16, 15}, {0, 0}, {1, 0}};
    for (const auto &r : ranges) {
        ClauseTrigRecord record = ZeroRecord();
        DALI_Trigger dialog(&record, 0, r.count);
        EXPECT_EQ(dialog.spCCCH->minimum(), 0) << r.count;
        EXPECT_EQ(dialog.spCCCH->maximum(), r.maximum) << r.count;
    }

    // The default diagram has condition 0 in its first state.
    DALI_Trigger shown(&scratch, 0, 16);
    EXPECT_EQ(shown.objectName(), "DALI_Trigger");
    EXPECT_FALSE(shown.windowFlags() & Qt::WindowContextHelpButtonHint);
    // Sending Enter to box 0 simulates the mouse moving onto it, which brings up that condition's
    // editor. The dialog itself is not on screen, hence isVisibleTo, which asks whether the editor
    // would be visible if the dialog were shown.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(shown.Box(0), &enter);
    EXPECT_TRUE(shown.ClauseStruct()->Condition(0)->EditorWidget()->isVisibleTo(&shown));
    jxtest::SaveWidgetGrab(shown, "dali_trigger");
}

TEST(DALITrigger, OkStoresTheHiddenOptionsAsTheyCameAndCancelLeavesTheRecord)
{
    ClauseTrigRecord record = ZeroRecord(1000000);
    // Makes the dialog load the stored options instead of opening with its defaults.
    record.captureFlags = 1;
    RecordBytes(record)[kOptionsOffset] = 0x9F;   // every option but end of frame and start of frame
    {
        DALI_Trigger dialog(&record, 0, 16);
        EXPECT_TRUE(dialog.cbTrigData->isChecked());
        EXPECT_TRUE(dialog.cbChkIdleB->isChecked());
        QTest::mouseClick(dialog.bnOK, Qt::LeftButton);
    }
    // 0x9F without 0x10 is 0x8F: the five hidden options come through, while the bit that no box
    // carries is dropped.
    EXPECT_EQ(RecordBytes(record)[kOptionsOffset], 0x8F);

    // Non-zero bytes, so that a Cancel which cleared or rebuilt this part of the record would be
    // noticed.
    std::memset(RecordBytes(record) + 1500, 0xA5, 700);
    conditionfamilytest::ExpectCancelKeepsRecord<DALI_Trigger>(record, [](DALI_Trigger &dialog) {
        dialog.spCCCH->setValue(9);
        dialog.cbTrigEnd->setChecked(true);
        // The default button resets the form while the dialog is open; after Cancel, neither that
        // nor the edits before it may have reached the caller's record.
        QTest::mouseClick(dialog.bnDefault, Qt::LeftButton);
        EXPECT_EQ(dialog.spCCCH->value(), 0);
        EXPECT_TRUE(dialog.cbTrigData->isChecked());   // the hidden boxes keep their states
    });
}

// In the Scope layout the channel is reported by GetUsedChannels and by header byte 8 of the
// block, here 6, while the caller's usedChannels list stays as it was set.
TEST(DALITrigger, ScopeVariantNamesItsChannelAndLeavesTheUsedListAlone)
{
    ClauseTrigRecord record = ZeroRecord(250000000);
    DALI_Trigger dialog(&record, 0, 16, nullptr, ClauseDialogLayout::Scope);
    EXPECT_EQ(dialog.GetChMapBegin(), -1);
    dialog.spCCCH->setValue(6);
    conditionfamilytest::ExpectScopeBlockLeavesUsedList(dialog, {6});
    // The options byte is the telling one: a default record would hold 0x40 there, so a 0 shows
    // that nothing was written.
    conditionfamilytest::ExpectScopeMakesNoDefaultRecord(dialog, kOptionsOffset);

    ClauseTrigRecord other = ZeroRecord();
    DALI_Trigger analyser(&other, 0, 16);
    EXPECT_EQ(analyser.GetChMapBegin(), 14);
    EXPECT_FALSE(analyser.IsPortMapping());
    EXPECT_TRUE(analyser.GetMappingNames().isEmpty());
}
