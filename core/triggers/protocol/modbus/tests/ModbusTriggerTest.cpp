// The Modbus trigger's record side: the line settings, simple triggers and timing through the
// clause structure into the record and its 416-byte block, read back by a Python reader written
// from their byte tables; ASCII and RTU conditions with their skip counts; the reset and default
// records; the channel remap; every stored record decoded and encoded again byte for byte; and
// the dialog with its condition editors under the offscreen platform: defaults, text and hex
// entries through OK, stop bits by parity, the hex rows, the mode switching every editor, the
// width a stored record is shown at, and Cancel.
#include "core/triggers/clause/RecordField.h"
#include "core/triggers/protocol/modbus/ModBus_ClauseStruct.h"
#include "core/triggers/protocol/modbus/ModBus_Record.h"
#include "core/triggers/protocol/modbus/ModBus_TrigObj.h"
#include "core/triggers/protocol/modbus/ModBus_TrigObjWidget.h"
#include "core/triggers/protocol/modbus/ModBus_Trigger.h"
#include "testing/python/TriggerBlockReader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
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
using namespace jx::triggers::modbus;

namespace modbustest {

using Fields = std::map<std::string, long long>;

ClauseTrigRecord ZeroRecord(uint64_t rate = 200000000) { return jxtest::ZeroTriggerRecord(rate); }

// An empty map means that the reading failed, with the reason in error, so callers assert on it
// before they use a field. A null block with length 0 reads the record alone.
Fields Read(const ClauseTrigRecord &record, const uint8_t *block, int length, std::string &error)
{
    return jxtest::ReadTriggerBlock<long long>("core/triggers/protocol/modbus/tests/read_modbus_block.py", record,
                                               block, length, error);
}

// The record encoded by a clause structure after set, then decoded and encoded once more by a
// second one: both encodings must be the same bytes.
ClauseTrigRecord Encoded(const ClauseTrigRecord &start, const std::function<void(ModBus_ClauseStruct &)> &set,
                         bool &stable)
{
    ModBus_ClauseStruct first(&start, false);
    // Decoding before set gives the fields the start record's values, so that set changes only
    // what its case is about.
    first.EncodeProtocol(false);
    set(first);
    first.SetVersion(kClauseLayoutVersionEncoded);
    first.EncodeProtocol(true);
    ModBus_ClauseStruct again(&first.m_Record, false);
    again.EncodeProtocol(false);
    // The object states are copied by hand, so the comparison below does not depend on decoding to
    // restore them.
    for (int n = 0; n < kTrigObjectCount; ++n)
        again.GetObject(n)->m_iState = first.GetObject(n)->m_iState;
    again.SetVersion(kClauseLayoutVersionEncoded);
    again.EncodeProtocol(true);
    // Compares the whole record, so a byte that changes outside the Modbus fields counts as a
    // difference too.
    stable = std::memcmp(&first.m_Record, &again.m_Record, sizeof(ClauseTrigRecord)) == 0;
    return first.m_Record;
}

} // namespace modbustest

using namespace modbustest;

// Each case changes a few fields, encodes them, builds the block and compares only the fields it
// lists with what the Python reader finds. A field that a case does not list is not checked by
// value.
TEST(ModbusTrigger, SettingsConditionsAndTimingIntoTheRecordAndBlock)
{
    const struct
    {
        const char *name;
        uint64_t rate;
        std::function<void(ModBus_ClauseStruct &)> set;
        // The timing values are samples per bit and per half bit, each rounded to the nearest
        // whole number and split into a low and a high part. At 200 MHz and 9600 bit/s, 20833.33
        // gives 0x5161 and its half, 10416.67, gives 0x28B1. At 110 bit/s, 1818181.8 rounds to
        // 1818182, which is 0x1BBE46 and needs the high part.
        Fields expected;
    } cases[] = {
        {"9600 bit/s at 200 MHz", 200000000, [](ModBus_ClauseStruct &s) { s.m_u32BitRate = 9600; },
         {{"spb_low", 0x5161}, {"spb_high", 0}, {"half_low", 0x28B1}, {"half_high", 0}, {"bit_rate", 9600},
          {"flags", 1}, {"tag", 100}, {"length", 416}, {"b_header_zero", 1}, {"b_program", 1}, {"b_settings", 1},
          {"b_entries", 1}}},
        {"110 bit/s at 200 MHz", 200000000, [](ModBus_ClauseStruct &s) { s.m_u32BitRate = 110; },
         {{"spb_low", 0xBE46}, {"spb_high", 0x1B}, {"half_low", 0xDF23}, {"half_high", 0x0D}}},
        {"9600 bit/s at 100 MHz", 100000000, [](ModBus_ClauseStruct &s) { s.m_u32BitRate = 9600; },
         {{"spb_low", 0x28B1}, {"half_low", 5208}}},
        {"a bit rate of 0 writes no timing", 200000000, [](ModBus_ClauseStruct &s) { s.m_u32BitRate = 0; },
         {{"spb_low", 0}, {"spb_high", 0}, {"half_low", 0}, {"half_high", 0}, {"bit_rate", 0}}},
        {"line settings as whole bytes, every trigger, RTU, UART port", 200000000,
         [](ModBus_ClauseStruct &s) {
             s.m_iDataBitsCode = 5;
             s.m_iParity = 2;
             s.m_iStopBits = 1;
             // All five flags are set together, so one that overwrote another's bit would show.
             // They come back as two bits in line (0x88) and three in frames (0x68).
             s.m_fIdleLow = s.m_fParityError = s.m_fEndOfFrame = s.m_fStartOfFrame = s.m_fBreakFrame = true;
             s.m_iMode = 1;
             s.m_fOneStopBit = true;
             s.m_fUartPort = true;
         },
         {{"data_bits", 5}, {"parity", 2}, {"stop_bits", 1}, {"line", 0x88}, {"frames", 0x68}, {"mode", 1},
          {"one_stop", 1}, {"port", 1}, {"b_settings", 1}}},
        {"a data-bits code of 0x13 keeps its low four bits", 200000000,
         [](ModBus_ClauseStruct &s) { s.m_iDataBitsCode = 0x13; }, {{"data_bits", 3}}},
        {"condition 2: A and 1 as text on Rx", 200000000,
         [](ModBus_ClauseStruct &s) {
             // Text conditions are marked by one bit each in text_bits: condition 2 gives 1 << 2 =
             // 4. The third mask stays 0 because only two characters are in use.
             ModBus_TrigObj *c = s.Condition(2);
             c->m_fRx = true;
             c->m_fHex = false;
             c->m_iDataSize = 2;
             c->m_Values[0] = 'A';
             c->m_Values[1] = '1';
             c->m_Masks[0] = c->m_Masks[1] = 0x7F;
         },
         {{"c2_b0", 1}, {"c2_b2", 2}, {"c2_v0", 0x41}, {"c2_v1", 0x31}, {"c2_m0", 0x7F}, {"c2_m1", 0x7F},
          {"c2_m2", 0}, {"text_bits", 4}, {"b_entries", 1}}},
        {"an RTU condition skipping 5 after a break, one skipping without bypass", 200000000,
         [](ModBus_ClauseStruct &s) {
             // With the bypass on, the count 5 is expected both in the condition's entry and in
             // the separate skip field. The sixteenth character fills the last slot, and 0x1A5
             // needs nine bits, so a value cut to one byte would fail.
             ModBus_TrigObj *c = s.Condition(0);
             c->m_fBypass = true;
             c->m_iSkipCount = 5;
             c->m_iDataSize = 16;
             c->m_Values[15] = 0x1A5;
             c->m_Masks[15] = 0x1FF;
             // Without the bypass the count 9 is kept in the separate skip field only, and the
             // entry's own count is 0.
             ModBus_TrigObj *d = s.Condition(3);
             d->m_iSkipCount = 9;
             d->m_iDataSize = 1;
         },
         {{"c0_skip", 5}, {"skip0", 5}, {"c0_bypass", 1}, {"c0_size", 16}, {"c0_v15", 0x1A5}, {"c0_m15", 0x1FF},
          {"c3_skip", 0}, {"skip3", 9}, {"c3_bypass", 0}, {"text_bits", 0}, {"b_entries", 1}}},
        {"condition 6 stays in the record", 200000000,
         [](ModBus_ClauseStruct &s) {
             // Lies beyond the four entries that the block carries, so its expected values can
             // come from the record alone.
             ModBus_TrigObj *c = s.Condition(6);
             c->m_iDataSize = 3;
             c->m_Values[0] = 0x77;
             c->m_Masks[0] = 0xFF;
         },
         {{"c6_size", 3}, {"c6_v0", 0x77}, {"b_entries", 1}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        bool stable = false;
        const ClauseTrigRecord record = Encoded(ZeroRecord(c.rate), c.set, stable);
        EXPECT_TRUE(stable);
        // The comparison that ends this loop covers four entries of 67 bytes, 268 in all, from
        // offset 148 up to the block's end at 416.
        const std::unique_ptr<uint8_t[]> block = BuildFwBlock(record, false);
        std::string error;
        const Fields got = Read(record, block.get(), kFwBlockSize, error);
        ASSERT_FALSE(got.empty()) << error;
        for (const auto &[field, value] : c.expected) {
            // Checked first because at() throws on a name that the reader did not return.
            ASSERT_TRUE(got.count(field)) << field;
            EXPECT_EQ(got.at(field), value) << field;
        }
        // Entries 4 to 7 do not reach the block.
        EXPECT_EQ(std::memcmp(block.get() + 148, RecordBytes(record) + 348, 268), 0);
    }
}

TEST(ModbusTrigger, DecodingReadsTextBitsChannelsAndTheValidFlag)
{
    ClauseTrigRecord record = ZeroRecord();
    // Bit 5 marks condition 5 as text. The other bits are 0, so condition 0 reads as hex.
    RecordBytes(record)[113] = 0x20;
    RecordBytes(record)[348] = 0x61;   // Rx, with bits 5 and 6 that decoding clears
    ModBus_ClauseStruct family(&record, false);
    family.EncodeProtocol(false);
    // The two bytes written above do not make a zeroed record valid.
    EXPECT_FALSE(family.m_fValid);
    EXPECT_FALSE(family.Condition(5)->m_fHex);
    EXPECT_TRUE(family.Condition(0)->m_fHex);
    EXPECT_TRUE(family.Condition(0)->m_fRx);
    // The clearing reaches the structure's record itself, not just the decoded condition: 0x61 has
    // become 0x01.
    EXPECT_EQ(RecordBytes(family.m_Record)[348], 0x01);
    family.SetSignalChannel(0, 4);
    // Signal 2 names the same line as signal 1: the 9 written through 2 is read back through both.
    family.SetSignalChannel(2, 9);
    EXPECT_EQ(family.GetSignalChannel(0), 4);
    EXPECT_EQ(family.GetSignalChannel(1), 9);
    EXPECT_EQ(family.GetSignalChannel(2), 9);
    EXPECT_EQ(TrigChannels(family.m_Record), (QList<int>{4, 9}));
}

TEST(ModbusTrigger, ResetAndDefaultRecordsTriggerOnTheStartOfAFrame)
{
    for (bool port : {true, false}) {
        ClauseTrigRecord record = ZeroRecord(100000000);
        // A pattern of 0x55 stands in for old settings. Fields expected to be 0, such as flags,
        // data_bits and mode, pass only if the reset really writes them.
        std::memset(RecordBytes(record) + 100, 0x55, 600);
        ResetRecord(record, port);
        std::string error;
        const Fields got = Read(record, nullptr, 0, error);
        ASSERT_FALSE(got.empty()) << error;
        // The port choice decides the channels: 14 and 15 with the UART port, 0 and 1 without. At
        // the record's 100 MHz a bit at 9600 bit/s lasts 10416.67 samples, rounded to 0x28B1, and
        // half a bit 5208.
        for (const auto &[field, value] :
             Fields{{"tx", port ? 14 : 0}, {"rx", port ? 15 : 1}, {"port", port}, {"reset_port", port},
                    {"frames", 0x20}, {"bit_rate", 9600}, {"spb_low", 0x28B1}, {"half_low", 5208},
                    {"timing_rate", 50000000}, {"rate", 100000000}, {"flags", 0}, {"data_bits", 0}, {"mode", 0},
                    {"version", 101}})
            EXPECT_EQ(got.at(field), value) << port << " " << field;
    }
    // Only byte 432 of the parameter block is set. The default record made from it has 0x80 in its
    // line byte, while the one made without a block has 0 there; the other expected fields are the
    // same for both.
    uint8_t params[440] = {};
    params[432] = 0x03;
    const uint16_t channels[2] = {6, 7};
    for (const auto &[block, length, line] :
         std::initializer_list<std::tuple<const uint8_t *, int, int>>{{params, 440, 0x80}, {nullptr, 0, 0}}) {
        // Starts from a sample rate of 0, so the 200 MHz expected below has to come from
        // MakeDefaultRecord itself.
        ClauseTrigRecord record = ZeroRecord(0);
        MakeDefaultRecord(record, channels, 9600, false, block, length);
        std::string error;
        const Fields got = Read(record, nullptr, 0, error);
        for (const auto &[field, value] :
             Fields{{"tx", 6}, {"rx", 7}, {"data_bits", 3}, {"parity", 0}, {"stop_bits", 0}, {"flags", 0},
                    {"line", line}, {"frames", 0x20}, {"rate", 200000000}, {"timing_rate", 200000000},
                    {"spb_low", 0x5161}, {"reset_port", 0}, {"bit_rate", 9600}})
            EXPECT_EQ(got.at(field), value) << field;
    }
}

// With the remap on, channel 2 becomes 255 and channel 7 becomes 3 in bytes 8 and 9 of the block.
// The second block is built from the same record afterwards and still shows 2 and 7, so the remap
// changes the block and not the record.
TEST(ModbusTrigger, TheRemapModeMapsTxAndRx)
{
    ClauseTrigRecord record = ZeroRecord();
    ModBus_ClauseStruct family(&record, false);
    family.SetSignalChannel(0, 2);
    family.SetSignalChannel(1, 7);
    const std::unique_ptr<uint8_t[]> on = BuildFwBlock(family.m_Record, true);
    const std::unique_ptr<uint8_t[]> off = BuildFwBlock(family.m_Record, false);
    EXPECT_EQ(on[8], 255);
    EXPECT_EQ(on[9], 3);
    EXPECT_EQ(off[8], 2);
    EXPECT_EQ(off[9], 7);
}

namespace modbustest {

// The condition owns the editor, so the pointer is good only while the dialog lives. The index has
// to name an existing condition, as a null one is not caught here.
ModBus_TrigObjWidget *Editor(ModBus_Trigger &d, int n)
{
    return d.ClauseStruct()->Condition(n)->EditorWidget();
}

// The record the dialog stored, decoded by a structure without editors.
struct Stored
{
    // The structure is a member, so the decoded fields stay readable for as long as the Stored
    // object does.
    explicit Stored(const ClauseTrigRecord &record)
        : family(&record, false)
    {
        family.EncodeProtocol(false);
    }
    ModBus_ClauseStruct family;
};

} // namespace modbustest

TEST(ModbusTrigger, DialogOpensAFreshRecordWithItsDefaultsAndCancelKeepsTheRecord)
{
    ClauseTrigRecord record = ZeroRecord();
    // Kept for the byte comparison after Cancel.
    const ClauseTrigRecord before = record;
    {
        ModBus_Trigger d(&record, 0, 16, false);
        EXPECT_EQ(d.objectName(), "ModBus_Trigger");
        EXPECT_EQ(d.cbChInput->currentText(), "Idle High");
        EXPECT_TRUE(d.raLaPort->isChecked());
        EXPECT_FALSE(d.raUART_Port->isEnabled());
        EXPECT_EQ(d.cbMode->currentText(), "ASCII");
        // The zeroed record holds a bit rate of 0, so this text shows that the dialog fell back on
        // its defaults and did not show the record's own value.
        EXPECT_EQ(d.cbDataRate->currentText(), "9600");
        EXPECT_EQ(d.cbParity->currentText(), "None");
        EXPECT_EQ(d.cbDataBits->currentText(), "7");
        for (QCheckBox *box : {d.ckStartFrame, d.ckEndFrame, d.ckParityError, d.ckBreakFrame})
            EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
        EXPECT_EQ(d.TxBox()->value(), 0);
        EXPECT_EQ(d.RxBox()->value(), 1);
        // Channels count from 0, so the 16 passed to the constructor allow 0 to 15.
        EXPECT_EQ(d.TxBox()->maximum(), 15);
        EXPECT_EQ(d.DataWidth(), 7);
        for (int n = 0; n < kEventObjectCount; ++n) {
            EXPECT_FALSE(Editor(d, n)->HexView()) << n;
            // isHidden reports whether the widget itself was hidden. isVisible would be false for
            // both groups here, since the editors are never shown.
            EXPECT_TRUE(Editor(d, n)->gbDataHex->isHidden()) << n;
            EXPECT_EQ(Editor(d, n)->DataWidth(), 7) << n;
        }
        EXPECT_EQ(d.GetMappingNames(), QStringList({"Tx", "Rx"}));
        EXPECT_EQ(d.GetChMapBegin(), 14);
        EXPECT_EQ(d.GetFwBlockSize(), 416);
        // Two edits are made before Cancel, so that a dialog writing straight into the caller's
        // record would be noticed.
        d.cbDataRate->setEditText("300");
        d.ckEndFrame->setChecked(true);
        QTest::mouseClick(d.bnCancel, Qt::LeftButton);
        EXPECT_EQ(d.result(), QDialog::Rejected);
    }
    // Runs after the dialog is destroyed, so a write from its destructor would be caught too.
    EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);
}

// Each case edits a new dialog, presses OK and checks the stored record through a second
// structure, so what is tested is what reached the record and not what the dialog still holds.
TEST(ModbusTrigger, DialogOkStoresTextAndHexCharactersAndTheLine)
{
    const struct
    {
        const char *name;
        std::function<void(ModBus_Trigger &)> set;
        std::function<void(const ModBus_ClauseStruct &)> check;
    } cases[] = {
        {"RTU: 41h with data size 1, 4Xh on Rx after 3 skipped",
         [](ModBus_Trigger &d) {
             // The mode is switched first, which puts the editors into the hex view that these
             // entries belong to.
             d.cbMode->setCurrentIndex(1);
             // The list starts at one character, so index 0 means a size of 1 and index 1 a size
             // of 2.
             Editor(d, 0)->cbDataSize->setCurrentIndex(0);
             Editor(d, 0)->edData[0]->setText("41h");
             ModBus_TrigObjWidget *e = Editor(d, 1);
             e->cbDataSize->setCurrentIndex(1);
             // X leaves four bits open: the value becomes 0x40 and the mask 0xF0, so any character
             // from 40h to 4Fh matches.
             e->edData[0]->setText("4Xh");
             // A rejected entry does not hold up the dialog: OK is still enabled and still
             // accepts.
             e->edData[1]->setText("12b");
             e->raRx->setChecked(true);
             e->cbByPass->setChecked(true);
             e->spBypass->setValue(3);
         },
         [](const ModBus_ClauseStruct &s) {
             const ModBus_TrigObj *c = s.Condition(0);
             EXPECT_EQ(c->m_Values[0], 0x0041);
             EXPECT_EQ(c->m_Masks[0], 0x00FF);
             EXPECT_EQ(c->m_iDataSize, 1);
             EXPECT_TRUE(c->m_fHex);
             EXPECT_FALSE(c->m_fRx);
             const ModBus_TrigObj *d = s.Condition(1);
             EXPECT_EQ(d->m_Values[0], 0x0040);
             EXPECT_EQ(d->m_Masks[0], 0x00F0);
             // An entry the pattern reader rejects is a character of don't cares.
             EXPECT_EQ(d->m_Masks[1], 0) << d->m_Values[1];
             EXPECT_EQ(d->m_iDataSize, 2);
             EXPECT_TRUE(d->m_fRx);
             EXPECT_TRUE(d->m_fBypass);
             EXPECT_EQ(d->m_iSkipCount, 3);
             EXPECT_EQ(s.m_iMode, 1);
         }},
        {"ASCII: Hello, and only 16 of 20 characters",
         [](ModBus_Trigger &d) {
             // No size is chosen here; it follows from the text, five characters for Hello.
             Editor(d, 0)->edDataASCII->setText("Hello");
             // The field itself takes up to 32 characters, so the cut to 16 happens when the text
             // is stored. The last one kept is P, the sixteenth letter.
             Editor(d, 2)->edDataASCII->setText("ABCDEFGHIJKLMNOPQRST");
         },
         [](const ModBus_ClauseStruct &s) {
             const ModBus_TrigObj *c = s.Condition(0);
             EXPECT_EQ(c->m_iDataSize, 5);
             const uint16_t hello[5] = {0x48, 0x65, 0x6C, 0x6C, 0x6F};
             for (int k = 0; k < 5; ++k) {
                 EXPECT_EQ(c->m_Values[k], hello[k]) << k;
                 // ASCII mode compares seven bits, hence 0x7F where the RTU case has 0xFF.
                 EXPECT_EQ(c->m_Masks[k], 0x7F) << k;
             }
             // The slot after the text has an empty mask, so it compares nothing.
             EXPECT_EQ(c->m_Masks[5], 0);
             EXPECT_FALSE(c->m_fHex);
             EXPECT_EQ(s.Condition(2)->m_iDataSize, 16);
             EXPECT_EQ(s.Condition(2)->m_Values[15], 'P');
             EXPECT_EQ(s.m_iMode, 0);
         }},
        {"parity Odd stores one stop bit",
         [](ModBus_Trigger &d) { d.cbParity->setCurrentIndex(1); },
         [](const ModBus_ClauseStruct &s) {
             EXPECT_EQ(s.m_iParity, 1);
             EXPECT_EQ(s.m_iStopBits, 1);
         }},
        {"parity None stores two",
         [](ModBus_Trigger &) {},
         [](const ModBus_ClauseStruct &s) {
             // Nothing was edited in this case, so it also shows what the plain defaults store: 7
             // data bits at index 0 give code 4.
             EXPECT_EQ(s.m_iParity, 0);
             EXPECT_EQ(s.m_iStopBits, 2);
             EXPECT_EQ(s.m_iDataBitsCode, 4);
         }},
        {"line, channels and triggers",
         [](ModBus_Trigger &d) {
             d.cbChInput->setCurrentIndex(1);
             d.cbDataBits->setCurrentIndex(2);
             d.cbDataRate->setEditText("19200");
             d.TxBox()->setValue(5);
             d.RxBox()->setValue(9);
             d.ckStartFrame->setChecked(true);
             d.ckBreakFrame->setChecked(true);
             d.ckParityError->setChecked(true);
         },
         [](const ModBus_ClauseStruct &s) {
             EXPECT_TRUE(s.m_fIdleLow);
             // Index 2, shown as 9, plus 4.
             EXPECT_EQ(s.m_iDataBitsCode, 6);
             EXPECT_EQ(s.m_u32BitRate, 19200u);
             EXPECT_TRUE(s.m_fStartOfFrame);
             EXPECT_TRUE(s.m_fBreakFrame);
             EXPECT_TRUE(s.m_fParityError);
             EXPECT_FALSE(s.m_fEndOfFrame);
             // The cast is needed because GetSignalChannel is not a const method; the call only
             // reads.
             EXPECT_EQ(const_cast<ModBus_ClauseStruct &>(s).GetSignalChannel(0), 5);
             EXPECT_EQ(const_cast<ModBus_ClauseStruct &>(s).GetSignalChannel(1), 9);
         }},
        {"a bit rate that is not a number stores 0 and no timing",
         [](ModBus_Trigger &d) { d.cbDataRate->setEditText("fast"); },
         [](const ModBus_ClauseStruct &s) {
             // The text cannot be read as a number, so the rate is 0 and both timing fields keep
             // the zeros of the fresh record.
             EXPECT_EQ(s.m_u32BitRate, 0u);
             EXPECT_EQ(ReadAt<uint16_t>(s.m_Record, kSpbOffset), 0);
             EXPECT_EQ(ReadAt<uint16_t>(s.m_Record, kHalfOffset), 0);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new record and dialog for each case, so no setting carries over from the one before.
        ClauseTrigRecord record = ZeroRecord();
        ModBus_Trigger d(&record, 0, 16, false);
        c.set(d);
        EXPECT_TRUE(d.bnOK->isEnabled());
        QTest::mouseClick(d.bnOK, Qt::LeftButton);
        EXPECT_EQ(d.result(), QDialog::Accepted);
        // The record started as zeros, so OK must have written the sample rate at offset 232. This
        // holds for every case, even the one that stores no bit rate.
        EXPECT_EQ(ReadAt<uint64_t>(record, 232), record.sampleRate);
        const Stored stored(record);
        EXPECT_TRUE(stored.family.m_fValid);
        c.check(stored.family);
        // The block the engine takes is the one built from the stored record.
        const std::unique_ptr<uint8_t[]> block = d.BuildFwBlock();
        const std::unique_ptr<uint8_t[]> fromRecord = BuildFwBlock(record, false);
        EXPECT_EQ(std::memcmp(block.get(), fromRecord.get(), kFwBlockSize), 0);
    }
}

// With parity None the dialog would store two stop bits; the record's one-stop flag has to win,
// and it has to survive being opened and stored again.
TEST(ModbusTrigger, AStoredOneStopBitHoldsWithParityNone)
{
    ClauseTrigRecord record = ZeroRecord();
    {
        // The first OK turns the zeroed record into a stored one that the second dialog can open.
        ModBus_Trigger d(&record, 0, 16, false);
        QTest::mouseClick(d.bnOK, Qt::LeftButton);
    }
    // Written straight into the record because the form has no control for this flag.
    RecordBytes(record)[kOneStopOffset] = 1;
    ModBus_Trigger again(&record, 0, 16, false);
    QTest::mouseClick(again.bnOK, Qt::LeftButton);
    const Stored stored(record);
    EXPECT_EQ(stored.family.m_iParity, 0);
    EXPECT_EQ(stored.family.m_iStopBits, 1);
}

TEST(ModbusTrigger, EditorRowsModeSwitchResetAndTheStoredWidth)
{
    ClauseTrigRecord record = ZeroRecord();
    ModBus_Trigger d(&record, 0, 16, false);
    // One change of the combo box has to reach every editor, whether or not it is in use.
    d.cbMode->setCurrentIndex(1);
    for (int n = 0; n < kEventObjectCount; ++n) {
        EXPECT_TRUE(Editor(d, n)->HexView()) << n;
        EXPECT_FALSE(Editor(d, n)->gbDataHex->isHidden()) << n;
        EXPECT_TRUE(Editor(d, n)->gbDataAscii->isHidden()) << n;
    }
    ModBus_TrigObjWidget *e = Editor(d, 0);
    // Five characters need two rows of four, so rows 0 and 1 show and the other two are hidden.
    // Within row 1 only the first entry, number 4, is enabled.
    e->cbDataSize->setCurrentText("5");
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(e->edData[k]->isEnabled(), k < 5) << k;
    EXPECT_FALSE(e->frData[0]->isHidden());
    EXPECT_FALSE(e->frData[1]->isHidden());
    EXPECT_TRUE(e->frData[2]->isHidden());
    EXPECT_TRUE(e->frData[3]->isHidden());
    // The ninth character is the first of the third row.
    e->cbDataSize->setCurrentText("9");
    EXPECT_FALSE(e->frData[2]->isHidden());
    EXPECT_FALSE(e->spBypass->isEnabled());
    // A click rather than setChecked, so that a slot tied to clicked runs as well as one tied to
    // toggled.
    e->cbByPass->click();
    EXPECT_TRUE(e->spBypass->isEnabled());
    EXPECT_TRUE(e->lbBypass->isEnabled());
    EXPECT_EQ(e->edDataASCII->maxLength(), 32);

    // Reset at width 8 and at 9.
    e->setDataWidth(8);
    e->edData[3]->setText("12h");
    e->ResetFields();
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(e->edData[k]->text(), "XXh") << k;
    EXPECT_EQ(e->cbDataSize->currentText(), "8");
    EXPECT_TRUE(e->raTx->isChecked());
    e->setDataWidth(9);
    e->ResetFields();
    EXPECT_EQ(e->edData[0]->text(), "XXXh");

    // RTU with 8 data bits: a stored record shows its characters at code 5 + 4 = 9 bits.
    d.cbDataBits->setCurrentIndex(1);
    // The editor still has width 9 from the reset check above. The mask 0xFF expected after OK
    // shows that storing went back to the mode's 8 bits; at 9 bits it would be 0x1FF.
    e->edData[0]->setText("A5h");
    e->cbDataSize->setCurrentIndex(0);
    QTest::mouseClick(d.bnOK, Qt::LeftButton);
    const Stored stored(record);
    // OK read the entry at the RTU width of 8 bits.
    EXPECT_EQ(stored.family.Condition(0)->m_Values[0], 0xA5);
    EXPECT_EQ(stored.family.Condition(0)->m_Masks[0], 0xFF);
    // The data-bits code is 5 here, from index 1 plus 4, so the characters open at 5 + 4 = 9 bits
    // although they were read at 8.
    ModBus_Trigger reopened(&record, 0, 16, false);
    EXPECT_EQ(reopened.DataWidth(), 9);
    EXPECT_EQ(reopened.cbMode->currentText(), "RTU");
    EXPECT_EQ(reopened.cbDataBits->currentText(), "8");
    EXPECT_EQ(Editor(reopened, 0)->DataWidth(), 9);
    EXPECT_TRUE(Editor(reopened, 0)->HexView());
    EXPECT_EQ(Editor(reopened, 0)->cbDataSize->currentText(), "1");
    // Only the end of the text is compared. At 9 bits there is a leading digit for the ninth bit,
    // which the stored mask 0xFF leaves open.
    EXPECT_TRUE(Editor(reopened, 0)->edData[0]->text().endsWith("A5h"))
        << Editor(reopened, 0)->edData[0]->text().toStdString();

    // Default returns to ASCII at width 7 with fresh conditions.
    QTest::mouseClick(reopened.bnDefault, Qt::LeftButton);
    EXPECT_EQ(reopened.cbMode->currentText(), "ASCII");
    EXPECT_EQ(reopened.DataWidth(), 7);
    EXPECT_FALSE(Editor(reopened, 0)->HexView());
    EXPECT_EQ(Editor(reopened, 0)->DataWidth(), 7);
    EXPECT_EQ(reopened.cbDataBits->currentText(), "7");

    // The two pictures are for looking at; nothing is compared with them.
    jxtest::SaveWidgetGrab(d, "modbus_trigger");
    // Editors are created hidden, so this one is shown before its picture is taken.
    Editor(d, 0)->show();
    jxtest::SaveWidgetGrab(*Editor(d, 0), "modbus_trigobjwidget");
}
