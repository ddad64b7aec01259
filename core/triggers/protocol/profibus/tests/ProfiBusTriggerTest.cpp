// The PROFIBUS trigger family under the offscreen platform: dialog states through OK into the
// record and its 399-byte block, read back by a Python reader written from their byte tables;
// decode and encode again byte for byte; the frame-type table as the editor shows and stores
// it; the reset and protocol-analyser default records; the bit timing's 15-bit words; and the
// dialog's defaults and Cancel.
#include "core/triggers/clause/RecordField.h"
#include "core/triggers/protocol/profibus/ProfiBus_ClauseStruct.h"
#include "core/triggers/protocol/profibus/ProfiBus_TrigObj.h"
#include "core/triggers/protocol/profibus/ProfiBus_TrigObjWidget.h"
#include "core/triggers/protocol/profibus/ProfiBus_Trigger.h"
#include "core/triggers/protocol/profibus/tests/TimedEntryTestParts.h"
#include "testing/python/TriggerBlockReader.h"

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
using namespace jx::triggers::profibus;

namespace profibustest {

using namespace timedentrytest;

// Called like a function, it returns the named fields of a record and its block. A null block with
// length 0 reads the record alone; the tests take an empty result as failure, with the reason in
// the error string.
const BlockReader Read{"core/triggers/protocol/profibus/tests/read_profibus_block.py"};
const RoundTrip<ProfiBus_ClauseStruct> RoundTrips{};

// Asks isHidden and not isVisible: a label inside a dialog that was never shown reports isVisible
// false even when the editor did not hide it.
QStringList ShownLabels(ProfiBus_TrigObjWidget &e)
{
    QStringList texts;
    for (QLabel *label : e.lb)
        if (!label->isHidden())
            texts << label->text();
    return texts;
}

} // namespace profibustest

using namespace profibustest;

TEST(ProfiBusTrigger, DialogStatesThroughOkIntoRecordAndBlock)
{
    // A case holds a name, the sample rate, a step that edits the dialog, whether widget mode is
    // on, and the fields expected afterwards. Samples per bit and per half bit are rounded
    // separately: 12 Mbit/s at 200 MHz gives 16.67 and 8.33, stored as 17 and 8, and 1.5 Mbit/s
    // gives 133.3 and 66.7, stored as 133 and 67.
    const std::vector<jxtest::DialogStateCase<ProfiBus_Trigger>> cases = {
        {"defaults: 9600 at 2e8", 200000000, [](ProfiBus_Trigger &) {}, false,
         {{"bit_rate", 9600}, {"spb", 20833}, {"half", 10417}, {"channel", 0}, {"events", 0}, {"parity_error", 0},
          {"odd_parity", 0}, {"start_high", 0}, {"version", 100}, {"flags", 1}, {"port", 0}, {"b_channel", 0},
          {"timing_rate", 200000000}}},
        {"12M typed: 17 and 8 samples", 200000000, [](ProfiBus_Trigger &d) { d.cbDataRate->setEditText("12M"); },
         false, {{"bit_rate", 12000000}, {"spb", 17}, {"half", 8}}},
        {"1.5M typed", 200000000, [](ProfiBus_Trigger &d) { d.cbDataRate->setEditText("1.5M"); }, false,
         {{"bit_rate", 1500000}, {"spb", 133}, {"half", 67}}},
        {"a rate without a number: 0 samples, written", 200000000,
         [](ProfiBus_Trigger &d) { d.cbDataRate->setEditText("fast"); }, false,
         {{"bit_rate", 0}, {"spb", 0}, {"half", 0}}},
        {"every simple trigger, odd parity, start bit high", 200000000,
         [](ProfiBus_Trigger &d) {
             // Seven boxes set one event bit each, giving 0xFB with bit 2 clear; the parity box
             // has a flag of its own. In the expected word the events sit five bits up, 0xFB << 5
             // = 0x1F60, and the three flags add 0xE000, which makes 0xFF60.
             for (QCheckBox *c : {d.ckStartFrame, d.ckEndFrame, d.ckChkSumErr, d.ckSDErr, d.ckEDErr, d.ckLEErr,
                                  d.ckDASAErr, d.ckParityErr})
                 c->setChecked(true);
             d.cbParitySel->setCurrentIndex(1);
             d.cbInput->setCurrentIndex(1);
         },
         false, {{"events", 0xFB}, {"parity_error", 1}, {"odd_parity", 1}, {"start_high", 1}, {"b_word", 0xFF60}}},
        {"the frame-type table into conditions 0-4", 200000000,
         [](ProfiBus_Trigger &d) {
             // Condition n takes row n of the frame list, so the stored type equals n, while the
             // start byte and the number of header entries follow the row: 0x10 with 3 for row 0,
             // 0xE5 with none for row 4.
             for (int n = 0; n < 5; ++n)
                 Editor(d, n)->cbSDSel->setCurrentIndex(n);
             // Only this entry gets a value, so its mask becomes 0xFF while the masks of the
             // untouched entries stay 0.
             Editor(d, 0)->ed[0]->setText("3Ah");
         },
         false,
         {{"c0_type", 0}, {"c0_code", 0x10}, {"c0_headers", 3}, {"c0_const", 0xFF}, {"c0_hv0", 0x3A},
          {"c0_hm0", 0xFF}, {"c0_hm1", 0}, {"c0_hm2", 0}, {"c0_length", 0}, {"c0_fixed", 0},
          {"c1_type", 1}, {"c1_code", 0x68}, {"c1_headers", 5},
          {"c2_type", 2}, {"c2_code", 0xA2}, {"c2_headers", 3},
          {"c3_type", 3}, {"c3_code", 0xDC}, {"c3_headers", 2},
          {"c4_type", 4}, {"c4_code", 0xE5}, {"c4_headers", 0}}},
        {"SD2: DSAP, SSAP and data at a fixed offset", 200000000,
         [](ProfiBus_Trigger &d) {
             // For this frame type entries 3 to 7 are the five header bytes and 8 to 15 the data
             // bytes, so entry 6 lands in header value 3.
             ProfiBus_TrigObjWidget *e = Editor(d, 1);
             e->cbSDSel->setCurrentIndex(1);
             // An X digit clears its half of the mask: 1Xh is stored as value 0x10 with mask 0xF0.
             e->ed[6]->setText("1Xh");   // DSAP
             e->ed[7]->setText("22h");   // SSAP
             // The stored length reaches to the last data byte with a mask, here index 2 and so
             // length 3, although the bytes before it stay don't care.
             e->ed[8 + 2]->setText("55h");   // third data byte
             e->ckAnyOfs->setChecked(false);
             e->spOffset->setValue(4);
         },
         false,
         {{"c1_code", 0x68}, {"c1_hv3", 0x10}, {"c1_hm3", 0xF0}, {"c1_hv4", 0x22}, {"c1_hm4", 0xFF},
          {"c1_length", 3}, {"c1_dv2", 0x55}, {"c1_dm2", 0xFF}, {"c1_dm0", 0}, {"c1_fixed", 1},
          {"c1_offset", 4}}},
        {"widget mode remaps channel 2 to none", 200000000,
         [](ProfiBus_Trigger &d) { d.ChannelBox()->setValue(2); }, true, {{"channel", 2}, {"b_channel", 255}}},
        {"widget mode: channel 9 moves down by four", 200000000,
         [](ProfiBus_Trigger &d) { d.ChannelBox()->setValue(9); }, true, {{"channel", 9}, {"b_channel", 5}}},
    };
    // Widget mode shows in the block and not in the record's channel: the record keeps 2 and 9,
    // while the block carries 255 for none and 9 - 4 = 5.
    jxtest::RunDialogStateCases<ProfiBus_ClauseStruct>(
        cases, {"core/triggers/protocol/profibus/tests/read_profibus_block.py",
                399, {"header_zero", "program_packed", "timing_copied", "entries_copied"}, true, {"channel"}, true});
}

// Covers records that start out through ResetRecord and through MakeDefaultRecord. Both carry
// version 101, whereas a record saved by the dialog carries 100.
TEST(ProfiBusTrigger, ResetAndDefaultRecordsAndTheirBlocks)
{
    ClauseTrigRecord scratch = ZeroRecord();
    ProfiBus_Trigger dialog(&scratch, 0, 16);
    EXPECT_EQ(dialog.GetChMapBegin(), 14);
    EXPECT_EQ(dialog.GetMappingNames(), QStringList{"TX"});
    EXPECT_FALSE(dialog.IsPortMapping());
    EXPECT_EQ(dialog.ClauseStruct()->GetSignalChannel(1), -1);

    // The starting rate of 5 differs from the 200000000 expected below, so a reset that left the
    // rate alone would be noticed.
    ClauseTrigRecord reset = ZeroRecord(5);
    dialog.ResetRecord(&reset, true);
    ProfiBus_Trigger onReset(&reset, 0, 16, true);
    for (bool remap : {false, true}) {
        onReset.SetWidgetMode(remap);
        const auto block = onReset.BuildFwBlock();
        std::string error;
        const Fields f = Read(reset, block.get(), 399, error);
        ASSERT_FALSE(f.empty()) << error;
        EXPECT_EQ(f.at("b_137_142"), 0x6151B1284000ull);
        // The channel byte is the one expected value here that depends on the mode: 0 when passed
        // straight through, 255 when remapped.
        EXPECT_EQ(f.at("b_channel"), remap ? 255u : 0u);
        EXPECT_EQ(f.at("version"), 101u);
        EXPECT_EQ(f.at("rate"), 200000000u);
        EXPECT_EQ(f.at("port"), 1u);
        EXPECT_EQ(f.at("reset_port"), 1u);
        // OK was never pressed, so the record still has bit rate 0 although the dialog already
        // shows 9600.
        EXPECT_EQ(f.at("bit_rate"), 0u);
    }
    // A reset record opens on the defaults, on the UART port the record names (with the port
    // offered; without it the LA port).
    EXPECT_EQ(onReset.cbDataRate->currentText(), "9600");
    EXPECT_TRUE(onReset.raUART_Port->isChecked());
    EXPECT_TRUE(onReset.IsPortMapping());
    ProfiBus_Trigger noPort(&reset, 0, 16);
    EXPECT_TRUE(noPort.raLaPort->isChecked());
    EXPECT_FALSE(onReset.ckStartFrame->isChecked());

    // Encoded once, the mark reads 0x006408F0.
    ProfiBus_ClauseStruct encoded(&reset, false);
    // Decoding first loads the members from the record, since the encode below writes them back.
    encoded.EncodeProtocol(false);
    encoded.SetVersion(100);
    encoded.EncodeProtocol(true);
    // The low half is the size, 0x08F0 = 2288, and the high half the version, 0x64 = 100.
    EXPECT_EQ(ReadAt<uint32_t>(encoded.m_Record, 0), 0x006408F0u);

    // The protocol analyser's default: data channel, bit rate, start bit and UART port.
    uint8_t params[421] = {};
    // These two bytes account for the start_high and reset_port values of 1 expected below; both
    // are 0 when no block is passed. Index 420 is the last element of the 421-byte array.
    params[8] = 3;
    params[420] = 1;
    // Bit 16 must not reach the record: 0x10009 has to come out as channel 9.
    const int32_t channels[1] = {0x10009};
    ClauseTrigRecord made;
    // A pattern other than zero exposes a checked field that MakeDefaultRecord leaves unwritten,
    // which matters most for those expected to be 0.
    std::memset(&made, 0x5A, sizeof made);
    ProfiBus_Trigger::MakeDefaultRecord(&made, channels, 12000000, params, 421);
    std::string error;
    Fields m = Read(made, nullptr, 0, error);
    ASSERT_FALSE(m.empty()) << error;
    const Fields madeExpected = {{"mark_size", 2288}, {"version", 101}, {"rate", 200000000},
                                 {"timing_rate", 200000000}, {"channel", 9}, {"bit_rate", 12000000},
                                 {"spb", 17},         {"half", 8},      {"start_high", 1},
                                 {"reset_port", 1},   {"port", 0},      {"events", 2},
                                 {"flags", 0}};
    for (const auto &[key, value] : madeExpected)
        EXPECT_EQ(m.at(key), value) << "default " << key;
    // Without the module's block: the LA port, start bit low; a bit rate of 0 writes 0 samples.
    ProfiBus_Trigger::MakeDefaultRecord(&made, channels, 0, nullptr, 0);
    m = Read(made, nullptr, 0, error);
    // The record still held 1 here from the call before, so reading 0 shows that the default is
    // really written.
    EXPECT_EQ(m.at("reset_port"), 0u);
    EXPECT_EQ(m.at("start_high"), 0u);
    EXPECT_EQ(m.at("spb"), 0u);
    EXPECT_EQ(m.at("half"), 0u);
}

// Seeds bits that must survive, then checks that a decode and an encode carry them through while
// the sample counts beside them change.
TEST(ProfiBusTrigger, TimingWordsKeepBitFifteenAndTheReservedBits)
{
    ClauseTrigRecord record = ZeroRecord();
    WriteAt<uint16_t>(record, kSpbOffset, 0x8000);
    WriteAt<uint16_t>(record, kHalfOffset, 0x8000);
    // Event bit 2 and the reserved bits 0-4 of the event word.
    WriteAt<uint16_t>(record, kEventOffset, uint16_t((0x04 << 5) | 0x15));
    ProfiBus_ClauseStruct family(&record, false);
    family.EncodeProtocol(false);
    family.m_u32BitRate = 1000;   // 200000 samples per bit: only the low 15 bits are kept
    family.EncodeProtocol(true);
    // 200000 - 6 * 32768 = 3392, so the word becomes 0x8000 + 3392 = 36160. The half bit works
    // alike: 100000 - 3 * 32768 = 1696.
    EXPECT_EQ(ReadAt<uint16_t>(family.m_Record, kSpbOffset), 0x8000 | (200000 & 0x7FFF));
    EXPECT_EQ(ReadAt<uint16_t>(family.m_Record, kHalfOffset), 0x8000 | (100000 & 0x7FFF));
    // 0x04 << 5 is 0x80; with the reserved 0x15 the word stays 0x95.
    EXPECT_EQ(ReadAt<uint16_t>(family.m_Record, kEventOffset), (0x04 << 5) | 0x15);
    EXPECT_EQ(ReadAt<uint32_t>(family.m_Record, kBitRateOffset), 1000u);
    // Encoding sets this flag on a record that began as zeros; the second structure below reads it
    // back as m_fInitialised.
    EXPECT_EQ(family.m_Record.captureFlags & 1u, 1u);

    ProfiBus_ClauseStruct decoded(&family.m_Record, false);
    decoded.EncodeProtocol(false);
    EXPECT_EQ(decoded.m_uEvents, 0x04);
    EXPECT_TRUE(decoded.m_fInitialised);

    // A stored frame type outside the table stands for SD1; condition 7 ends at +594.
    ClauseTrigRecord odd = ZeroRecord();
    // Each condition has one frame-type byte, and 9 lies past the last row, 4.
    RecordBytes(odd)[kFrameTypeOffset + 7] = 9;
    RecordBytes(odd)[594] = 0xAB;
    ProfiBus_ClauseStruct strange(&odd, false);
    strange.EncodeProtocol(false);
    EXPECT_EQ(strange.Condition(7)->m_uFrameType, 0);
    EXPECT_EQ(strange.Condition(7)->m_DataMasks[7], 0xAB);
}

// Frame types share the same edit fields, so an index changes its meaning with the type: entry 2
// is the end byte 16h for SD4 but the start byte 68h for SD2.
TEST(ProfiBusTrigger, EditorShowsAndStoresTheFrameTypes)
{
    ClauseTrigRecord record = ZeroRecord();
    ProfiBus_Trigger d(&record, 0, 16);
    ProfiBus_TrigObjWidget *e = Editor(d, 0);
    EXPECT_EQ(e->ShownFrameType(), 0);
    EXPECT_EQ(ShownLabels(*e), (QStringList{"DA", "SA", "FC", "FCS", "EDH"}));
    EXPECT_TRUE(e->ckAnyOfs->isHidden());

    e->cbSDSel->setCurrentIndex(4);   // SC: nothing to show
    EXPECT_TRUE(ShownLabels(*e).isEmpty());
    for (QLineEdit *edit : e->ed)
        EXPECT_TRUE(edit->isHidden());
    EXPECT_TRUE(e->spOffset->isHidden());

    e->cbSDSel->setCurrentIndex(3);   // SD4
    EXPECT_EQ(ShownLabels(*e), (QStringList{"DA", "SA", "EDH"}));
    EXPECT_EQ(e->ed[2]->text(), "16h");
    // A byte that the frame type fixes is displayed but cannot be edited.
    EXPECT_FALSE(e->ed[2]->isEnabled());
    EXPECT_TRUE(e->ed[0]->isEnabled());

    e->cbSDSel->setCurrentIndex(1);   // SD2: all 18 pairs
    e->spOffset->setValue(2);
    QStringList sd2{"LE", "LEr", "SD2", "DA", "SA", "FC", "DSAP", "SSAP"};
    // Data labels count from the chosen offset: with 2, the eight bytes read DU 2+ to DU 9+, the
    // plus marking Any Offset.
    for (int k = 2; k <= 9; ++k)
        sd2 << QStringLiteral("DU %1+").arg(k);
    sd2 << "FCS" << "EDH";
    EXPECT_EQ(ShownLabels(*e), sd2);
    EXPECT_EQ(e->ed[1]->text(), "XXh");
    EXPECT_FALSE(e->ed[1]->isEnabled());
    EXPECT_EQ(e->ed[2]->text(), "68h");
    EXPECT_FALSE(e->ed[16]->isEnabled());
    EXPECT_EQ(e->ed[17]->text(), "16h");
    // The box starts out checked, so one click clears it and the label loses its plus.
    QTest::mouseClick(e->ckAnyOfs, Qt::LeftButton);   // now fixed
    EXPECT_EQ(e->lb[8]->text(), "DU 2");

    // Saved and reopened: the editor shows the values, an empty entry stored as don't care.
    e->ed[3]->setText("3Ah");
    e->ed[4]->setText("");
    // Binary input works too: value 0x50 with mask 0xF0, which the reopened editor shows in hex as
    // 5Xh.
    e->ed[8]->setText("0101XXXXb");
    QTest::mouseClick(d.bnOK, Qt::LeftButton);
    // The entry keeps five header values from byte 4 and their masks from byte 9. Edit 3 is the
    // first of them, DA, so 3Ah fills +4 and its mask +9; the emptied SA leaves mask 0 at +10.
    EXPECT_EQ(RecordBytes(record)[kEntryOffset + 4], 0x3A);
    EXPECT_EQ(RecordBytes(record)[kEntryOffset + 9], 0xFF);
    EXPECT_EQ(RecordBytes(record)[kEntryOffset + 10], 0x00);
    ProfiBus_Trigger reopened(&record, 0, 16);
    ProfiBus_TrigObjWidget *r = Editor(reopened, 0);
    EXPECT_EQ(r->cbSDSel->currentText(), "SD2");
    EXPECT_EQ(r->ed[3]->text(), "3Ah");
    EXPECT_EQ(r->ed[4]->text(), "XXh");
    EXPECT_EQ(r->ed[8]->text(), "5Xh");
    EXPECT_FALSE(r->ckAnyOfs->isChecked());
    EXPECT_EQ(r->spOffset->value(), 2);
    EXPECT_EQ(r->lb[8]->text(), "DU 2");

    // Reset goes back to SD1 with Any Offset.
    reopened.ClauseStruct()->Condition(0)->Reset();
    // Reset reaches the open editor at once, without a reload of the dialog.
    EXPECT_EQ(r->cbSDSel->currentIndex(), 0);
    EXPECT_TRUE(r->ckAnyOfs->isChecked());
    EXPECT_EQ(r->ed[0]->text(), "XXh");
}

TEST(ProfiBusTrigger, DialogDefaultsEnablesAndCancel)
{
    ClauseTrigRecord record = ZeroRecord();
    ProfiBus_Trigger d(&record, 0, 16);
    EXPECT_EQ(d.ChannelBox()->value(), 0);
    // The constructor was given 16 channels, so the highest index is 15.
    EXPECT_EQ(d.ChannelBox()->maximum(), 15);
    EXPECT_EQ(d.cbDataRate->currentText(), "9600");
    EXPECT_EQ(d.cbDataRate->count(), 10);
    EXPECT_EQ(d.cbInput->currentText(), "Start bit is Low");
    EXPECT_EQ(d.cbParitySel->currentText(), "Even");
    for (QCheckBox *c : {d.ckStartFrame, d.ckEndFrame, d.ckChkSumErr, d.ckSDErr, d.ckEDErr, d.ckLEErr, d.ckDASAErr,
                         d.ckParityErr})
        EXPECT_FALSE(c->isChecked()) << c->objectName().toStdString();
    // The parity choice is usable only while the parity error box is checked; the two clicks below
    // switch it on and off again.
    EXPECT_FALSE(d.gbParity->isEnabled());
    EXPECT_TRUE(d.raLaPort->isChecked());
    EXPECT_FALSE(d.raUART_Port->isEnabled());
    EXPECT_TRUE(d.raUART_Port->isHidden());
    QTest::mouseClick(d.ckParityErr, Qt::LeftButton);
    EXPECT_TRUE(d.gbParity->isEnabled());
    EXPECT_TRUE(d.cbParitySel->isEnabled());
    QTest::mouseClick(d.ckParityErr, Qt::LeftButton);
    EXPECT_FALSE(d.gbParity->isEnabled());

    {
        // Stores a state unlike the defaults, so that the loop below can tell reloaded values from
        // default ones.
        ProfiBus_Trigger w(&record, 0, 16);
        w.cbDataRate->setEditText("500000");
        w.ckEndFrame->setChecked(true);
        QTest::mouseClick(w.bnOK, Qt::LeftButton);
    }
    for (bool pressDefault : {false, true}) {
        // Copied before the dialog exists, so the final comparison also covers anything that
        // opening it might write.
        const ClauseTrigRecord before = record;
        ProfiBus_Trigger c(&record, 0, 16);
        EXPECT_EQ(c.cbDataRate->currentText(), "500000");
        EXPECT_TRUE(c.ckEndFrame->isChecked());
        c.cbDataRate->setEditText("300");
        if (pressDefault) {
            QTest::mouseClick(c.bnDefault, Qt::LeftButton);
            // Default returns to the built-in 9600, not to the 500000 stored in the record.
            EXPECT_EQ(c.cbDataRate->currentText(), "9600");
            EXPECT_FALSE(c.ckEndFrame->isChecked());
        }
        QTest::mouseClick(c.bnCancel, Qt::LeftButton);
        EXPECT_EQ(c.result(), QDialog::Rejected);
        EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0) << pressDefault;
    }
    jxtest::SaveWidgetGrab(d, "profibus_trigger");
    Editor(d, 0)->show();
    jxtest::SaveWidgetGrab(*Editor(d, 0), "profibus_trigobjwidget");
}
