// The CAN trigger family under the offscreen platform: the record and its firmware block read
// back by a Python reader for several dialog states, the timing of the reset, default and
// capture-time records, the condition editor's identifier words, the dialog's defaults, rate
// texts, line choice and Cancel, and the oscilloscope program's variant.
#include "core/triggers/protocol/can/CAN_ClauseStruct.h"
#include "core/triggers/protocol/can/CAN_TrigObj.h"
#include "core/triggers/protocol/can/CAN_TrigObjWidget.h"
#include "core/triggers/protocol/can/CAN_Trigger.h"
#include "core/triggers/clause/dialog/cClauseObjBtn.h"
#include "testing/python/TriggerBlockReader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>

using namespace jx::triggers;
using namespace jx::triggers::can;

namespace cantest {

ClauseTrigRecord ZeroRecord(uint64_t rate = 0) { return jxtest::ZeroTriggerRecord(rate); }

// Copies the value out of the record bytes with memcpy, so an offset need not be aligned for T;
// the entry fields below start one and three bytes into an entry. The bytes are read in the
// machine's own order.
template <typename T>
T At(const ClauseTrigRecord &r, int offset)
{
    T v;
    std::memcpy(&v, RecordBytes(r) + offset, sizeof v);
    return v;
}

// The record (and the block when given) through the Python reader; empty on failure.
std::map<std::string, unsigned long long> ReadWithPython(const ClauseTrigRecord &record, const uint8_t *block,
                                                         int length, std::string &error)
{
    // A null block with length 0 asks for the record alone. The caller must check the map for
    // emptiness before using it, because at() throws on a missing key.
    return jxtest::ReadTriggerBlock<unsigned long long>("core/triggers/protocol/can/tests/read_can_block.py", record, block,
                                                        length, error);
}

} // namespace cantest

using namespace cantest;

// Each case goes the user's way: set the widgets, press OK so that the caller's record is written,
// build the firmware block, then let Python read both. The expected maps list only the fields a
// case is about; the loop adds checks common to all cases.
TEST(CANTrigger, RecordAndBlockReadBackInPythonForSeveralDialogStates)
{
    // The timing values follow from the rates. At 200 MHz, 500 kbit/s gives 400 samples per bit
    // with the sample point at 80%, 320. With FD off the data phase repeats 400 and 320 although
    // its rate is 5 Mbit/s; with FD on it becomes 200 MHz / 5 MHz = 40 and 32. At 100 MHz, 1.5
    // Mbit/s gives 66.67, rounded to 67, and 70% of that is 46.9, rounded to 47. An unreadable
    // rate has to end as 0 in both fields, not as a division by zero.
    const struct
    {
        const char *name;
        uint64_t rate;
        std::function<void(CAN_Trigger &)> set;
        bool widgetMode;
        std::map<std::string, unsigned long long> expected;
    } cases[] = {
        {"defaults at 200 MHz", 200000000, [](CAN_Trigger &) {}, false,
         {{"spb", 400}, {"sp", 320}, {"dspb", 400}, {"dsp", 320}, {"bit_rate", 500000}, {"data_bit_rate", 5000000},
          {"sample_point", 80}, {"fd", 0}, {"iso_crc", 1}, {"trig_flags", 0}, {"channel", 0}, {"block_channel", 0},
          {"flags", 1}, {"version", 100}, {"timing_rate", 200000000}}},
        {"CAN FD at 5M, CAN_H on channel 5, start of frame and CRC error", 200000000,
         [](CAN_Trigger &d) {
             d.m_cbCANFD->setChecked(true);
             QTest::mouseClick(d.radioButton_2, Qt::LeftButton);
             d.CanHPicker()->setValue(5);
             d.ckStartFrame->setChecked(true);
             d.ckCRCErrorFrame->setChecked(true);
             d.raNonIsoCRC->setChecked(true);
         },
         false,
         {{"spb", 400}, {"sp", 320}, {"dspb", 40}, {"dsp", 32}, {"fd", 1}, {"iso_crc", 0}, {"channel", 5},
          {"trig_flags", 0x8000 | 0x400 | 0x20}, {"block_channel", 5}}},
        {"typed 1.5M, sample point 70, widget mode moves channel 6 to 2", 100000000,
         [](CAN_Trigger &d) {
             d.cbDataRate->setEditText("1.5M");
             d.m_sdSamplePoint->setValue(70);
             d.CanLPicker()->setValue(6);
             d.ckDataFrame->setChecked(true);
         },
         true,
         {{"bit_rate", 1500000}, {"spb", 67}, {"sp", 47}, {"sample_point", 70}, {"trig_flags", 0x08},
          {"channel", 6}, {"block_channel", 2}}},
        {"a rate text without a number gives 0 in its pair", 200000000,
         [](CAN_Trigger &d) { d.cbDataRate->setEditText("fast"); }, false,
         {{"bit_rate", 0}, {"spb", 0}, {"sp", 0}}},
    };
    for (const auto &c : cases) {
        ClauseTrigRecord record = ZeroRecord(c.rate);
        CAN_Trigger dialog(&record, 0, 16);
        c.set(dialog);
        // Widget mode changes the channel in the block only: in the third case the record keeps
        // channel 6 while the block carries 2.
        dialog.SetWidgetMode(c.widgetMode);
        QTest::mouseClick(dialog.bnOK, Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.name;
        const std::unique_ptr<uint8_t[]> block = dialog.BuildFwBlock();
        // This has to stop the test on a mismatch, since the reader below is told to take 364
        // bytes from the block whatever its real size is.
        ASSERT_EQ(dialog.GetFwBlockSize(), 364);
        std::string error;
        const auto fields = ReadWithPython(record, block.get(), 364, error);
        ASSERT_FALSE(fields.empty()) << c.name << ": " << error;
        for (const char *key : {"header_zero", "program_packed", "options_copied", "entries_copied"})
            EXPECT_EQ(fields.at(key), 1u) << c.name << ": " << key;
        EXPECT_EQ(fields.at("port"), 0u) << c.name;
        for (const auto &[key, value] : c.expected)
            EXPECT_EQ(fields.at(key), value) << c.name << ": " << key;
        // The used list names the channel as the record has it, so the widget mode case expects 6
        // here and not the block's 2.
        EXPECT_EQ(dialog.usedChannels, QList<int>{int(fields.at("channel"))}) << c.name;
    }
}

// Covers the ways a record comes about without the user pressing OK: a reset, the default made
// from analyser parameters, and the timing recomputed just before a capture. Each uses its own
// sample point rule, so the expected numbers differ for the same bit rate.
TEST(CANTrigger, ResetDefaultAndCaptureTimeRecords)
{
    ClauseTrigRecord scratch = ZeroRecord(200000000);
    CAN_Trigger dialog(&scratch, 0, 16);
    EXPECT_EQ(dialog.GetChMapBegin(), 15);
    EXPECT_EQ(dialog.GetMappingNames(), QStringList{"CAN"});
    EXPECT_FALSE(dialog.IsPortMapping());

    // The record to reset has another rate than the one the dialog was opened on. The expected
    // values rest on 100 MHz, so the reset must take the rate from the record it is given: 100 MHz
    // / 400 kbit/s = 250 samples, with the sample point at half, 125.
    ClauseTrigRecord reset = ZeroRecord(100000000);
    dialog.ResetRecord(&reset, false);
    std::string error;
    auto r = ReadWithPython(reset, nullptr, 0, error);
    ASSERT_FALSE(r.empty()) << error;
    const std::map<std::string, unsigned long long> resetExpected = {
        {"mark_size", 2288}, {"version", 101}, {"rate", 100000000}, {"spb", 250}, {"sp", 125},
        {"bit_rate", 400000}, {"trig_flags", 0x20}, {"data_bit_rate", 0}, {"dspb", 0}, {"timing_rate", 0},
        {"channel", 0}, {"reset_port", 0}};
    for (const auto &[key, value] : resetExpected)
        EXPECT_EQ(r.at(key), value) << "reset " << key;
    // Runs over the record that was just reset without the flag, so the channel has to move from 0
    // to 15 and the port bytes have to be set anew. Channel 15 is also what GetChMapBegin returned
    // above.
    dialog.ResetRecord(&reset, true);
    EXPECT_EQ(At<int32_t>(reset, kChannelOffset), 15);
    EXPECT_EQ(RecordBytes(reset)[kResetPortOffset], 1);
    EXPECT_EQ(RecordBytes(reset)[kPortOffset], 1);

    // The protocol analyser's default: a short parameter block changes nothing.
    uint8_t params[440] = {};
    // The data rate is handed over in kbit/s as four bytes at 424: 2000 becomes 2000000 bit/s in
    // the record, which at 200 MHz gives 100 samples per bit and a sample point of 50.
    const uint32_t kbits = 2000;
    std::memcpy(params + 424, &kbits, 4);
    params[428] = 1;
    ClauseTrigRecord made;
    // A non-zero fill makes a stray write of zero visible in the comparison after the refused
    // call. It also proves that the accepted call writes the fields expected as 0, as they would
    // otherwise still hold 0x5A bytes.
    std::memset(&made, 0x5A, sizeof made);
    const ClauseTrigRecord before = made;
    const int32_t channels[1] = {7};
    // One byte less than the accepted length of 440, so this pins the exact limit.
    CAN_Trigger::MakeDefaultRecord(&made, channels, 250000, false, params, 439);
    EXPECT_EQ(std::memcmp(&made, &before, sizeof made), 0);
    CAN_Trigger::MakeDefaultRecord(&made, channels, 250000, false, params, 440);
    auto m = ReadWithPython(made, nullptr, 0, error);
    ASSERT_FALSE(m.empty()) << error;
    const std::map<std::string, unsigned long long> madeExpected = {
        {"rate", 200000000}, {"timing_rate", 200000000}, {"channel", 7}, {"bit_rate", 250000}, {"spb", 800},
        {"sp", 400}, {"data_bit_rate", 2000000}, {"dspb", 100}, {"dsp", 50}, {"iso_crc", 1}, {"fd", 0},
        {"sample_point", 0}, {"trig_flags", 0x20}};
    for (const auto &[key, value] : madeExpected)
        EXPECT_EQ(m.at(key), value) << "default " << key;

    // Before a capture: 0.7875 of the bit, the data phase from its rate whether FD is on or not.
    ClauseTrigRecord stored = ZeroRecord(200000000);
    {
        CAN_Trigger d(&stored, 0, 16);
        QTest::mouseClick(d.bnOK, Qt::LeftButton);
    }
    // Works on the stored record alone; the dialog that wrote it is already gone. The nominal
    // phase becomes 0.7875 x 400 = 315 instead of the dialog's 320. The data phase becomes 200 MHz
    // / 5 MHz = 40, and 0.7875 x 40 = 31.5 is rounded up to 32.
    CAN_Trigger::UpdateTiming(&stored);
    EXPECT_EQ(At<uint16_t>(stored, kSpbOffset), 400);
    EXPECT_EQ(At<uint16_t>(stored, kSpOffset), 315);
    EXPECT_EQ(At<uint16_t>(stored, kDataSpbOffset), 40);
    EXPECT_EQ(At<uint16_t>(stored, kDataSpOffset), 32);
}

// Checks one condition from the editor's texts to the packed entry bytes, then loads the bytes
// into a second structure to see that the editor shows the same again. Condition 3 is used so that
// a wrong entry stride or enable bit shows, which condition 0 would hide.
TEST(CANTrigger, ConditionEntryCases)
{
    // The identifier value holds the upper 11 bits lowest and the other 18 above them: 12345678h
    // splits into 48Dh and 5678h, and 5678h << 11 | 48Dh is 02B3C48Dh. The word carries the 11
    // bits with a mode code in its top three bits: 1, 3, 4 and 5 for modes 0 to 3. The quad holds
    // the mask of the 11 bits from bit 0, the 18-bit value from bit 16, its mask from bit 40 and
    // the data offset from bit 58.
    const struct
    {
        const char *name;
        int mode;
        const char *id;
        const char *data1;
        int offset;
        uint32_t idValue, idMask;
        uint16_t word;
        uint64_t quad;
    } cases[] = {
        {"29 bits 12345678h fully compared", 1, "12345678h", "XXh", 0, 0x02B3C48D, 0x1FFFFFFF, 0x648D,
         0x03FFFF00567807FFull},
        {"Data: no identifier, code 4", 2, "7FFh", "A5h", 63, 0, 0, 0x8000, 63ull << 58},
        {"11 bits + data 7FFh: leading zeros compared", 3, "7FFh", "XXh", 1, 0x7FF, 0x1FFFFFFF, 0xA7FF,
         0x03FFFF00000007FFull | 1ull << 58},
        {"11 bits don't care: three X digits, the 17 positions above them compared as 0", 0, "XXXh", "XXh", 0, 0,
         0x1FFFF000, 0x2000, 0x03FFFE0000000000ull},
    };
    for (const auto &c : cases) {
        ClauseTrigRecord record = ZeroRecord(200000000);
        CAN_ClauseStruct family(&record);
        CAN_TrigObj *condition = family.Condition(3);
        CAN_TrigObjWidget &w = *condition->EditorWidget();
        // The mode comes first because choosing it can replace the identifier text: a fresh editor
        // switched to 29 bits shows XXXXXXXXh. An identifier typed before the switch might not
        // survive it.
        w.cbTrigMode->setCurrentIndex(c.mode);
        // In the Data mode this field is disabled, but setText still fills it. The 7FFh there must
        // not reach the entry, where value and mask are expected to be 0.
        w.edID_Value->setText(c.id);
        w.DataEdit(0)->setText(c.data1);
        w.spDataOfs->setValue(c.offset);
        condition->m_iState = 0;
        ASSERT_TRUE(condition->Encode(true, &family.m_Record));
        EXPECT_EQ(condition->m_u32IdValue, c.idValue) << c.name;
        EXPECT_EQ(condition->m_u32IdMask, c.idMask) << c.name;
        // Entries follow one another at kEntrySize bytes, so this is the start of condition 3's
        // entry; the word begins at its byte 1 and the quad at byte 3.
        const int e = kEntryOffset + 3 * kEntrySize;
        EXPECT_EQ(At<uint16_t>(family.m_Record, e + 1), c.word) << c.name;
        EXPECT_EQ(At<uint64_t>(family.m_Record, e + 3), c.quad) << c.name;
        EXPECT_EQ(RecordBytes(family.m_Record)[kModeOffset + 3], c.mode) << c.name;
        // Bit 3 alone: condition 3 is enabled and no other condition's bit may be touched.
        EXPECT_EQ(RecordBytes(family.m_Record)[kEnableOffset], 0x08) << c.name;

        // Read back into a second structure: the editor shows the same text.
        CAN_ClauseStruct loaded(&family.m_Record);
        loaded.EncodeProtocol(false);
        CAN_TrigObjWidget &again = *loaded.Condition(3)->EditorWidget();
        EXPECT_EQ(again.cbTrigMode->currentIndex(), c.mode) << c.name;
        // The Data mode stores no identifier, so there is no text to get back. For the other modes
        // case is levelled, as the editor may write the hex digits differently from the table.
        if (c.mode != 2) {
            EXPECT_EQ(again.edID_Value->text().toUpper(), QString(c.id).toUpper()) << c.name;
        }
        EXPECT_EQ(again.spDataOfs->value(), c.offset) << c.name;
    }
}

// Follows one editor through the modes without a record. The identifier text changes with the
// switch from 11 to 29 bits but stays when Data is chosen, where the field is only disabled.
TEST(CANTrigger, EditorModesAndFreshState)
{
    CAN_TrigObj condition(0, 0);
    CAN_TrigObjWidget &w = *condition.EditorWidget();
    EXPECT_EQ(w.cbTrigMode->currentText(), "11 Bits ID");
    EXPECT_EQ(w.edID_Value->text(), "XXXh");
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(w.DataEdit(k)->text(), "XXh");
        EXPECT_FALSE(w.DataEdit(k)->isEnabled());
    }
    EXPECT_FALSE(w.gbData->isEnabled());
    // The offset has six bits in the entry, 58 to 63 of the quad, so 63 is the largest value that
    // fits.
    EXPECT_EQ(w.spDataOfs->maximum(), 63);
    w.cbTrigMode->setCurrentIndex(1);
    EXPECT_EQ(w.edID_Value->text(), "XXXXXXXXh");
    w.edID_Value->setText("12345678h");
    w.cbTrigMode->setCurrentIndex(2);
    EXPECT_EQ(w.edID_Value->text(), "12345678h");
    EXPECT_FALSE(w.edID_Value->isEnabled());
    EXPECT_TRUE(w.gbData->isEnabled());
    // The editor still shows 12345678h at this point. The mask must become 0 all the same, since
    // the mode and not the remaining text decides whether an identifier is compared.
    w.StoreToObject();
    EXPECT_EQ(condition.m_u32IdMask, 0u);
}

TEST(CANTrigger, AFreshDialogOnAnUnsetRecordShowsTheDefaults)
{
    ClauseTrigRecord record = ZeroRecord(200000000);
    // Sets the low six flag bits in a record that holds no stored trigger. The start of frame box
    // must still open unchecked, so leftover flags may not be taken for the user's choice.
    RecordBytes(record)[kFlagsLowOffset] = 0x3F;
    CAN_Trigger dialog(&record, 0, 16);
    EXPECT_EQ(dialog.objectName(), "CAN_Trigger");
    EXPECT_TRUE(dialog.radioButton->isChecked());
    EXPECT_EQ(dialog.radioButton->text(), "CAN_L");
    EXPECT_EQ(dialog.radioButton_2->text(), "CAN_H");
    EXPECT_TRUE(dialog.CanLPicker()->isEnabled());
    EXPECT_FALSE(dialog.CanHPicker()->isEnabled());
    EXPECT_EQ(dialog.CanLPicker()->maximum(), 15);
    EXPECT_TRUE(dialog.raLaPort_3->isChecked());
    // isHidden asks whether the widget itself was hidden. isVisible would not do here, because it
    // is also false for children of a dialog that is not shown.
    EXPECT_TRUE(dialog.raLaPort_3->isHidden());
    EXPECT_TRUE(dialog.cbChInput->isHidden());
    EXPECT_TRUE(dialog.spCH->isHidden());
    EXPECT_FALSE(dialog.ckStartFrame->isChecked());
    EXPECT_EQ(dialog.cbDataRate->currentText(), "500K");
    EXPECT_EQ(dialog.cbFDDataRate->currentText(), "5M");
    EXPECT_TRUE(dialog.raIsoCRC->isChecked());
    EXPECT_FALSE(dialog.m_cbCANFD->isChecked());
    EXPECT_EQ(dialog.m_sdSamplePoint->value(), 80);
    EXPECT_EQ(dialog.m_txtSamplePoint->text(), "Sample Point [80%]");
    // The rate lists as the user sees them.
    EXPECT_EQ(dialog.cbDataRate->count(), 10);
    // A rate that is not whole in its unit is written with two decimals, a whole one with none,
    // and 1000K appears as 1M.
    EXPECT_EQ(dialog.cbDataRate->itemText(0), "33.30K");
    EXPECT_EQ(dialog.cbDataRate->itemText(2), "83.30K");
    EXPECT_EQ(dialog.cbDataRate->itemText(4), "125K");
    EXPECT_EQ(dialog.cbDataRate->itemText(9), "1M");
    EXPECT_EQ(dialog.cbFDDataRate->count(), 20);
    EXPECT_EQ(dialog.cbFDDataRate->itemText(2), "1.50M");
    EXPECT_EQ(dialog.cbFDDataRate->itemText(19), "10M");
    QTest::mouseMove(dialog.m_sdSamplePoint);
    // The signal is emitted by hand and does not move the slider's own value, so the label has to
    // follow the position the signal carries.
    emit dialog.m_sdSamplePoint->sliderMoved(74);
    EXPECT_EQ(dialog.m_txtSamplePoint->text(), "Sample Point [74%]");
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(dialog.Box(0), &enter);
    jxtest::SaveWidgetGrab(dialog, "can_trigger_defaults");
}

// One record passes through three dialogs in turn, each destroyed before the next opens, so what a
// later dialog shows can only come from the record.
TEST(CANTrigger, StoredRecordsReopenAsStored)
{
    ClauseTrigRecord record = ZeroRecord(200000000);
    {
        CAN_Trigger dialog(&record, 0, 16);
        QTest::mouseClick(dialog.radioButton_2, Qt::LeftButton);
        dialog.CanHPicker()->setValue(5);
        dialog.cbDataRate->setEditText("83.30K");
        QTest::mouseClick(dialog.bnOK, Qt::LeftButton);
    }
    EXPECT_EQ(At<int32_t>(record, kChannelOffset), 5);
    EXPECT_EQ(At<uint32_t>(record, kBitRateOffset), 83300u);
    {
        CAN_Trigger dialog(&record, 0, 16);
        EXPECT_TRUE(dialog.radioButton_2->isChecked());
        EXPECT_EQ(dialog.CanHPicker()->value(), 5);
        // The record has a single channel field, so both pickers open on 5 although only CAN_H was
        // chosen.
        EXPECT_EQ(dialog.CanLPicker()->value(), 5);
        EXPECT_EQ(dialog.cbDataRate->currentText(), "83.30K");
    }
    // A sample point outside 70-80 opens at 80; a port flag opens on the LA port and stores 0.
    uint32_t point = 65;
    std::memcpy(RecordBytes(record) + kSamplePointOffset, &point, 4);
    RecordBytes(record)[kPortOffset] = 1;
    {
        CAN_Trigger dialog(&record, 0, 16);
        EXPECT_EQ(dialog.m_sdSamplePoint->value(), 80);
        EXPECT_EQ(dialog.m_txtSamplePoint->text(), "Sample Point [80%]");
        EXPECT_TRUE(dialog.raLaPort_3->isChecked());
        // OK without any edit must write the corrected values back: the sample point goes from 65
        // to 80 and the port flag from 1 to 0.
        QTest::mouseClick(dialog.bnOK, Qt::LeftButton);
    }
    EXPECT_EQ(RecordBytes(record)[kPortOffset], 0);
    EXPECT_EQ(At<uint32_t>(record, kSamplePointOffset), 80u);
}

TEST(CANTrigger, CancelLeavesTheCallersRecordByteForByte)
{
    ClauseTrigRecord record = ZeroRecord(100000000);
    // Puts a pattern into bytes 1500 to 2199, so that clearing or rewriting that range would show
    // in the final comparison.
    std::memset(RecordBytes(record) + 1500, 0xA5, 700);
    const ClauseTrigRecord before = record;
    CAN_Trigger dialog(&record, 0, 16);
    dialog.ckEndFrame->setChecked(true);
    dialog.m_cbCANFD->setChecked(true);
    // The defaults button is pressed before Cancel because it too may change only the dialog's
    // working state, never the caller's record.
    QTest::mouseClick(dialog.bnDefault, Qt::LeftButton);
    QTest::mouseClick(dialog.bnCancel, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(std::memcmp(&before, &record, sizeof record), 0);
}

TEST(CANTrigger, ScopeVariantNamesItsChannelAndLeavesTheUsedListAlone)
{
    ClauseTrigRecord record = ZeroRecord(250000000);
    CAN_Trigger dialog(&record, 0, 16, nullptr, ClauseDialogLayout::Scope);
    dialog.CanLPicker()->setValue(9);
    QTest::mouseClick(dialog.bnOK, Qt::LeftButton);
    // Set after OK and before the block is built. 99 cannot be a real channel of this 16-channel
    // dialog, so finding it afterwards shows that building the block left the list alone, while
    // GetUsedChannels and byte 8 of the block still give 9.
    dialog.usedChannels = {99};
    const std::unique_ptr<uint8_t[]> block = dialog.BuildFwBlock();
    EXPECT_EQ(dialog.usedChannels, QList<int>{99});
    EXPECT_EQ(dialog.GetUsedChannels(), QList<int>{9});
    EXPECT_EQ(block[8], 9);
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(dialog.Box(0), &enter);
    jxtest::SaveWidgetGrab(dialog, "can_trigger_scope");
}
