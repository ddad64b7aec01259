// The SENT trigger family under the offscreen platform: dialog states through OK into the record
// and its 288-byte block, read back by a Python reader written from their byte tables; decode
// and encode again byte for byte; the clock ticks in samples; the nibble packing; the enables a
// SENT record keeps where the framework's enable bytes would be; a tick index outside the
// table; and the dialog's defaults, message formats and Cancel.
#include "core/triggers/clause/RecordField.h"
#include "core/triggers/protocol/sent/SENT_ClauseStruct.h"
#include "core/triggers/protocol/sent/SENT_TrigObj.h"
#include "core/triggers/protocol/sent/SENT_TrigObjWidget.h"
#include "core/triggers/protocol/sent/SENT_Trigger.h"
#include "core/triggers/protocol/profibus/tests/TimedEntryTestParts.h"
#include "testing/python/TriggerBlockReader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>

using namespace jx::triggers;
using namespace jx::triggers::sent;

namespace senttest {

using namespace timedentrytest;

// Runs the Python reader over a record and an optional block and returns the fields by name. An
// empty result means the reader failed, with the reason in the error string, so callers assert on
// it before they look up a field.
const BlockReader Read{"core/triggers/protocol/sent/tests/read_sent_block.py"};
const RoundTrip<SENT_ClauseStruct> RoundTrips{};

// The count has to be set before the texts: entries at or past the count are disabled and show
// "Xh", as the defaults test below checks.
void SetNibbles(SENT_TrigObjWidget &e, const QStringList &texts)
{
    e.spNumOfNibbles->setValue(texts.size());
    for (int i = 0; i < texts.size(); ++i)
        e.edNumDat[i]->setText(texts[i]);
}

} // namespace senttest

using namespace senttest;

TEST(SENTTrigger, DialogStatesThroughOkIntoRecordAndBlock)
{
    // Each case gives a name, the sample rate, the edits made in the dialog, the widget-mode flag
    // and the fields expected afterwards. Ticks are time times rate: 3 us at 200 MHz is 600
    // samples, 10 us at 100 MHz is 1000. The low hex digit of the mode byte is the nibble count,
    // so 0x16 goes with six nibbles. The last case tells record and block apart: the record keeps
    // the picked channel 9 while the block carries 9 - 4 = 5.
    const std::vector<jxtest::DialogStateCase<SENT_Trigger>> cases = {
        {"defaults: 3 us at 200 MHz", 200000000, [](SENT_Trigger &) {}, false,
         {{"tick", 600}, {"b_tick", 600}, {"tick_index", 0}, {"nibbles", 6}, {"mode", 0x16}, {"sent_version", 1},
          {"crc_recommended", 1}, {"pause", 0}, {"format", 0}, {"aux", 0}, {"channel", 0}, {"b_channel", 0},
          {"version", 100}, {"flags", 1}, {"error", 0}, {"start_fast", 0}, {"timing_rate", 200000000}}},
        {"10 us at 100 MHz", 100000000, [](SENT_Trigger &d) { d.cbTick->setCurrentIndex(8); }, false,
         {{"tick", 1000}, {"tick_index", 8}}},
        {"4.5 us and 90 us items", 200000000,
         [](SENT_Trigger &d) {
             // The item texts pin the table's order, because the record stores the list position
             // and not the time. Index 2 is 4.5 us, which is 900 samples at 200 MHz.
             EXPECT_EQ(d.cbTick->itemText(2), "4.5 us");
             EXPECT_EQ(d.cbTick->itemText(24), "90 us");
             d.cbTick->setCurrentIndex(2);
         },
         false, {{"tick", 900}, {"tick_index", 2}}},
        {"2008: no pause, no CRC error", 200000000,
         [](SENT_Trigger &d) {
             // Pause and the CRC error are switched on before the version changes, so the case
             // proves that choosing 2008 drops settings already made. Only the pause and crc_error
             // fields go to 0; the short CRC bit 0x40 stays in the error byte.
             d.cbPause->setCurrentIndex(1);
             d.ckTrigShortCrcErr->setChecked(true);
             d.cbVerSENT->setCurrentIndex(0);
         },
         false, {{"sent_version", 0}, {"pause", 0}, {"crc_error", 0}, {"error", 0x40}}},
        {"2010/2016: short CRC error", 200000000, [](SENT_Trigger &d) { d.ckTrigShortCrcErr->setChecked(true); },
         false, {{"crc_error", 1}, {"error", 0x40}}},
        {"every trigger, pause on, legacy CRC, 8 nibbles", 200000000,
         [](SENT_Trigger &d) {
             for (QCheckBox *c : {d.ckTrigFastStart, d.ckTrigShortStart, d.ckTrigEnhancedStart, d.ckTrigSyncErr,
                                  d.ckTrigPauseErr, d.ckTrigEnhancedCrcErr, d.ckTrigShortCrcErr, d.ckTrigFastCrcErr})
                 c->setChecked(true);
             d.cbPause->setCurrentIndex(1);
             d.cbVerCRC->setCurrentIndex(0);
             // The list position is one less than the count, so index 7 stands for 8 nibbles.
             d.cbNumOfNubbles->setCurrentIndex(7);
         },
         false,
         {{"option", 0xF8}, {"error", 0xF8}, {"nibbles", 8}, {"mode_nibbles", 8}, {"mode_bit4", 1}, {"mode_bit7", 0}}},
        {"fast nibbles 1-6, not equal", 200000000,
         [](SENT_Trigger &d) {
             // The first four nibbles fill group 1 with the first one on top (0x1234), and the
             // remaining two fill group 2 (0x56). The single not-equal button marks both groups.
             // In the binary entry an X clears the mask bit and leaves the value bit 0: 1X0X gives
             // value 1000 (0x8) and mask 1010 (0xA).
             SetNibbles(*Editor(d, 0), {"1h", "2h", "3h", "4h", "5h", "6h"});
             Editor(d, 0)->edSC->setText("1X0Xb");
             QTest::mouseClick(Editor(d, 0)->bnFastDatOper, Qt::LeftButton);
         },
         false,
         {{"c0_count1", 4}, {"c0_g1", 0x1234}, {"c0_g1_mask", 0xFFFF}, {"c0_count2", 2}, {"c0_g2", 0x56},
          {"c0_g2_mask", 0xFF}, {"c0_neq1", 1}, {"c0_neq2", 1}, {"c0_sc", 0x8}, {"c0_sc_mask", 0xA}}},
        {"three nibbles with a don't care", 200000000,
         [](SENT_Trigger &d) { SetNibbles(*Editor(d, 1), {"Ah", "Xh", "Ch"}); }, false,
         {{"c1_count1", 3}, {"c1_g1", 0xA0C}, {"c1_g1_mask", 0xF0F}, {"c1_count2", 0}, {"c1_g2_mask", 0}}},
        {"short: 4-bit ID, 8-bit data", 200000000,
         [](SENT_Trigger &d) {
             // The format is chosen before the texts because it sets how many digits the ID and
             // data entries take. With a slow format selected the fast nibble count of the
             // condition is stored as 0.
             d.cbMsgFormat->setCurrentIndex(1);
             Editor(d, 2)->edMsgID->setText("5h");
             Editor(d, 2)->edDat->setText("A5h");
         },
         false,
         {{"format", 1}, {"mode_format", 1}, {"c2_id", 5}, {"c2_id_mask", 0xF}, {"c2_data", 0xA5},
          {"c2_data_mask", 0xFF}, {"c2_count1", 0}}},
        {"enhanced: 8-bit ID, 16-bit data", 200000000,
         [](SENT_Trigger &d) {
             // This format doubles both entries to two and four digits. The X in BEXF becomes a
             // zero digit in value and mask alike: 0xBE0F with mask 0xFF0F.
             d.cbMsgFormat->setCurrentIndex(2);
             Editor(d, 3)->edMsgID->setText("12h");
             Editor(d, 3)->edDat->setText("BEXFh");
         },
         false,
         {{"format", 2}, {"mode_format", 2}, {"c3_id", 0x12}, {"c3_id_mask", 0xFF}, {"c3_data", 0xBE0F},
          {"c3_data_mask", 0xFF0F}}},
        {"widget mode: channel 9 moves down by four", 200000000,
         [](SENT_Trigger &d) { d.ChannelBox()->setValue(9); }, true, {{"channel", 9}, {"b_channel", 5}}},
    };
    // Every case goes through the same run with the 288-byte block size and the SENT reader
    // script, so a new state only needs a row in the table above.
    jxtest::RunDialogStateCases<SENT_ClauseStruct>(
        cases, {"core/triggers/protocol/sent/tests/read_sent_block.py",
                288, {"header_zero", "program_packed", "options_copied", "entries_copied"}, true, {"channel"}, true});
}

// The two option bytes hold small numbers that would look like enable bits if they were read as
// such. Tick index 4 would then switch on condition 2, and format 1 would leave condition 1 off.
// The test therefore picks values that disagree with the conditions really used, 0 and 1.
TEST(SENTTrigger, EnablesComeFromTheProgramNotFromTheFormatAndTickBytes)
{
    ClauseTrigRecord record = ZeroRecord();
    {
        // The dialog lives in its own scope, so it is gone before the record it stored into is
        // examined.
        SENT_Trigger d(&record, 0, 16);
        // Condition 0 in state 0 (the default), condition 1 in a second state.
        d.OnBnClickedBnAddstate();
        d.cbTick->setCurrentIndex(4);        // +231 = 0000 0100
        d.cbMsgFormat->setCurrentIndex(1);   // +230 = 0000 0001
        QTest::mouseClick(d.bnOK, Qt::LeftButton);
    }
    // Both bytes must really hold the misleading values, otherwise the enable checks below would
    // prove nothing.
    EXPECT_EQ(RecordBytes(record)[kTickIndexOffset], 4);
    EXPECT_EQ(RecordBytes(record)[kFormatOffset], 1);
    uint8_t used = 0;
    for (const ClauseStateEntry &s : record.program.states)
        used |= s.a.mask | s.b.mask;
    // Bits 0 and 1 are the conditions that the states refer to. This is an assertion because the n
    // < 2 checks below are built on it.
    ASSERT_EQ(used, 0x03);
    SENT_ClauseStruct family(&record, false);
    // With false, EncodeProtocol reads the record into the family's members; with true it writes
    // the members into the record.
    family.EncodeProtocol(false);
    for (int n = 0; n < kTrigObjectCount; ++n)
        EXPECT_EQ(family.GetObject(n)->m_fValueSet, n < 2) << n;
    // The dialog has to reach the same enables on its own when it opens the stored record, and
    // still show the tick and format that share those bytes.
    SENT_Trigger reopened(&record, 0, 16);
    for (int n = 0; n < kEventObjectCount; ++n)
        EXPECT_EQ(reopened.ClauseStruct()->GetObject(n)->m_fValueSet, n < 2) << n;
    EXPECT_EQ(reopened.cbTick->currentIndex(), 4);
    EXPECT_EQ(reopened.cbMsgFormat->currentIndex(), 1);
}

TEST(SENTTrigger, TickIndexOutsideTheTableAndBlocksAtAnotherRate)
{
    // Saved at 200 MHz with 10 us, then sent at 100 MHz: the block carries the new tick.
    ClauseTrigRecord record = ZeroRecord(200000000);
    {
        SENT_Trigger d(&record, 0, 16);
        d.cbTick->setCurrentIndex(8);
        QTest::mouseClick(d.bnOK, Qt::LeftButton);
    }
    // 10 us at 200 MHz is 2000 samples. The stored count is tied to the rate at saving time, which
    // is why it must be worked out again when the rate changes.
    EXPECT_EQ(ReadAt<uint32_t>(record, kTickOffset), 2000u);
    record.sampleRate = 100000000;
    {
        SENT_Trigger d(&record, 0, 16);
        const auto block = d.BuildFwBlock();
        std::string error;
        const Fields f = Read(record, block.get(), 288, error);
        ASSERT_FALSE(f.empty()) << error;
        // The tick index is still 8, so 10 us at 100 MHz gives 1000 samples. The refreshed count
        // is found in the caller's record too, although OK was not pressed.
        EXPECT_EQ(f.at("b_tick"), 1000u);
        EXPECT_EQ(f.at("tick"), 1000u);
    }

    // A stored tick index of 40 opens on the first tick and the block never reads past the table.
    RecordBytes(record)[kTickIndexOffset] = 40;
    // Decoding keeps the stored 40 as it is; falling back to a valid entry is left to the dialog
    // and to the tick calculation.
    SENT_ClauseStruct decoded(&record, false);
    decoded.EncodeProtocol(false);
    EXPECT_EQ(decoded.tickIndex, 40);
    SENT_Trigger d(&record, 0, 16);
    EXPECT_EQ(d.cbTick->currentText(), "3 us");
    const auto block = d.BuildFwBlock();
    EXPECT_EQ(ReadAt<uint32_t>(record, kTickOffset), 300u);   // 3 us at 100 MHz
    uint32_t sent = 0;
    // The tick sits at the odd offset 137 of the block, so it is copied out instead of being read
    // through a uint32_t pointer.
    std::memcpy(&sent, block.get() + 137, 4);
    EXPECT_EQ(sent, 300u);
    QTest::mouseClick(d.bnOK, Qt::LeftButton);
    // OK stores the index the list shows, so the invalid 40 is replaced by 0.
    EXPECT_EQ(RecordBytes(record)[kTickIndexOffset], 0);

    // A zero or negative rate gives 0 samples. The last table entry at 400 MHz gives 90 us x 400
    // MHz = 36000.
    EXPECT_EQ(TickSamples(0, 0), 0u);
    EXPECT_EQ(TickSamples(0, -5), 0u);
    EXPECT_EQ(TickSamples(24, 400000000), 36000u);
}

TEST(SENTTrigger, ClauseStructureAndRecordSlots)
{
    ClauseTrigRecord record = ZeroRecord();
    SENT_ClauseStruct family(&record, false);
    // The family has a single signal. Setting index 1 is ignored and reading it gives -1, while
    // signal 0 keeps its channel.
    family.SetSignalChannel(1, 9);
    EXPECT_EQ(family.GetSignalChannel(1), -1);
    EXPECT_EQ(family.GetSignalChannel(0), 0);
    family.EncodeProtocol(false);
    EXPECT_FALSE(family.initialised);
    // Version 2008 turns pause and CRC error off, members included.
    family.sentVersion = 0;
    // The members are set directly, without the dialog's disabled controls in the way, so the rule
    // has to hold in the encoder itself.
    family.pauseOn = true;
    family.crcErrorTrig = true;
    family.nibbleCount = 8;
    family.EncodeProtocol(true);
    EXPECT_FALSE(family.pauseOn);
    EXPECT_FALSE(family.crcErrorTrig);
    // The two 0x18 values here are unrelated. This one masks bits 3 and 4 of the option byte,
    // which must be clear with pause and CRC error off; the next is the whole mode byte, whose low
    // digit is the 8 nibbles.
    EXPECT_EQ(RecordBytes(family.m_Record)[kOptionOffset] & 0x18, 0);
    EXPECT_EQ(RecordBytes(family.m_Record)[kModeOffset], 0x18);
    EXPECT_EQ(RecordBytes(family.m_Record)[kNibbleOffset], 8);

    SENT_Trigger d(&record, 0, 16);
    EXPECT_EQ(d.GetChMapBegin(), 0);
    EXPECT_FALSE(d.IsPortMapping());
    EXPECT_TRUE(d.GetMappingNames().isEmpty());
    ClauseTrigRecord reset;
    // Filling the record with 0x5A makes a checked field that the reset failed to write show up,
    // which a zeroed record would hide.
    std::memset(&reset, 0x5A, sizeof reset);
    const int channels[1] = {7};
    d.ResetRecordChannels(&reset, channels, 1);
    std::string error;
    // A null block of size 0 makes the reader look at the record alone.
    Fields f = Read(reset, nullptr, 0, error);
    ASSERT_FALSE(f.empty()) << error;
    // A reset record carries version 101, where one stored through OK carries 100. Its rate and
    // tick are 0, since no sample rate is applied here.
    const Fields expected = {{"mark_size", 2288}, {"version", 101}, {"flags", 1}, {"rate", 0},
                             {"aux", 0},          {"sent_version", 1}, {"channel", 7}, {"tick", 0}};
    for (const auto &[key, value] : expected)
        EXPECT_EQ(f.at(key), value) << key;
    // The record still holds channel 7 from the call before, so a 0 here shows that a count of
    // zero writes the default and does not merely skip the channel.
    d.ResetRecordChannels(&reset, channels, 0);
    EXPECT_EQ(ReadAt<int32_t>(reset, kChannelOffset), 0);
}

TEST(SENTTrigger, DialogDefaultsFormatsEditorsAndCancel)
{
    ClauseTrigRecord record = ZeroRecord();
    SENT_Trigger d(&record, 0, 16);
    EXPECT_EQ(d.ChannelBox()->value(), 0);
    EXPECT_EQ(d.cbTick->currentText(), "3 us");
    EXPECT_EQ(d.cbTick->count(), 25);
    EXPECT_EQ(d.cbNumOfNubbles->currentText(), "6");
    EXPECT_EQ(d.cbVerSENT->currentText(), "2010/2016");
    EXPECT_EQ(d.cbVerCRC->currentText(), "Recom");
    EXPECT_EQ(d.cbPause->currentText(), "OFF");
    EXPECT_EQ(d.cbMsgFormat->currentText(), "Fast");
    // isHidden is used because the dialog was never shown: isVisible would be false for every
    // child, while isHidden is true only for one hidden on purpose.
    EXPECT_TRUE(d.ckAUX->isHidden());
    for (QCheckBox *c : d.findChildren<QCheckBox *>())
        EXPECT_FALSE(c->isChecked()) << c->objectName().toStdString();
    EXPECT_TRUE(d.cbVerCRC->isEnabled());
    d.cbVerSENT->setCurrentIndex(0);
    EXPECT_FALSE(d.cbVerCRC->isEnabled());
    EXPECT_FALSE(d.cbPause->isEnabled());
    d.cbVerSENT->setCurrentIndex(1);
    EXPECT_TRUE(d.cbPause->isEnabled());

    SENT_TrigObjWidget *e = Editor(d, 0);
    EXPECT_TRUE(e->gbFastCh->isEnabled());
    EXPECT_FALSE(e->gbSlowCh->isEnabled());
    // With a count of 2, entry 1 is the last one in use and entry 2 the first one disabled.
    e->spNumOfNibbles->setValue(2);
    EXPECT_TRUE(e->edNumDat[1]->isEnabled());
    EXPECT_FALSE(e->edNumDat[2]->isEnabled());
    EXPECT_EQ(e->edNumDat[2]->text(), "Xh");
    EXPECT_FALSE(e->NotEqual());
    QTest::mouseClick(e->bnFastDatOper, Qt::LeftButton);
    EXPECT_TRUE(e->NotEqual());
    QTest::mouseClick(e->bnFastDatOper, Qt::LeftButton);
    EXPECT_FALSE(e->NotEqual());

    // A format change must reach all eight editors, not just the one on view. Format 1 leaves one
    // ID digit and two data digits and moves the enabled group from fast to slow.
    d.cbMsgFormat->setCurrentIndex(1);
    for (int n = 0; n < 8; ++n) {
        EXPECT_EQ(Editor(d, n)->edMsgID->text(), "Xh") << n;
        EXPECT_EQ(Editor(d, n)->edDat->text(), "XXh") << n;
        EXPECT_FALSE(Editor(d, n)->gbFastCh->isEnabled()) << n;
        EXPECT_TRUE(Editor(d, n)->gbSlowCh->isEnabled()) << n;
    }
    d.cbMsgFormat->setCurrentIndex(2);
    EXPECT_EQ(e->edMsgID->text(), "XXh");
    EXPECT_EQ(e->edDat->text(), "XXXXh");

    // Saved six fast nibbles reopen in the same six entries.
    ClauseTrigRecord fast = ZeroRecord();
    {
        SENT_Trigger w(&fast, 0, 16);
        // Six nibbles are split four and two in the record, so this checks that loading joins both
        // groups again in order. The seventh entry must stay at don't care.
        SetNibbles(*Editor(w, 4), {"1h", "2h", "3h", "4h", "5h", "6h"});
        QTest::mouseClick(Editor(w, 4)->bnFastDatOper, Qt::LeftButton);
        Editor(w, 5)->edSC->setText("Ah");
        QTest::mouseClick(w.bnOK, Qt::LeftButton);
    }
    SENT_Trigger reopened(&fast, 0, 16);
    SENT_TrigObjWidget *r = Editor(reopened, 4);
    EXPECT_EQ(r->spNumOfNibbles->value(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(r->edNumDat[i]->text(), QStringLiteral("%1h").arg(i + 1)) << i;
    EXPECT_EQ(r->edNumDat[6]->text(), "Xh");
    EXPECT_TRUE(r->NotEqual());
    EXPECT_EQ(Editor(reopened, 5)->edSC->text(), "Ah");

    // Cancel is tried after a plain edit and after Default as well, because Default also rewrites
    // settings. The whole record is compared byte for byte.
    for (bool pressDefault : {false, true}) {
        const ClauseTrigRecord before = fast;
        SENT_Trigger c(&fast, 0, 16);
        c.cbTick->setCurrentIndex(3);
        if (pressDefault)
            QTest::mouseClick(c.bnDefault, Qt::LeftButton);
        QTest::mouseClick(c.bnCancel, Qt::LeftButton);
        EXPECT_EQ(c.result(), QDialog::Rejected);
        EXPECT_EQ(std::memcmp(&fast, &before, sizeof fast), 0) << pressDefault;
    }

    // The oscilloscope program's layout names the second version "2010".
    ClauseTrigRecord scope = ZeroRecord();
    // Only the item text differs in this layout; the version keeps index 1 and stays the default.
    SENT_Trigger s(&scope, 0, 16, nullptr, ClauseDialogLayout::Scope);
    EXPECT_EQ(s.cbVerSENT->itemText(1), "2010");
    EXPECT_EQ(s.cbVerSENT->currentIndex(), 1);

    jxtest::SaveWidgetGrab(d, "sent_trigger");
    e->show();
    jxtest::SaveWidgetGrab(*e, "sent_trigobjwidget");
}
