// The LIN trigger family under the offscreen platform: dialog states through OK into the record
// and its 297-byte block, read back by a Python reader written from their byte tables; every
// stored record reopened and confirmed again byte for byte; the bit timing of the capture-time
// and default records; a bit rate too slow for the record's 19 bits; the editor's patterns and
// enabling; the dialog's defaults and Cancel.
#include "core/triggers/protocol/lin/LIN_ClauseStruct.h"
#include "core/triggers/protocol/lin/LIN_TrigObj.h"
#include "core/triggers/protocol/lin/LIN_TrigObjWidget.h"
#include "core/triggers/protocol/lin/LIN_Trigger.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/python/TriggerBlockReader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>

using namespace jx::triggers;
using namespace jx::triggers::lin;

namespace lintest {

using Fields = std::map<std::string, long long>;

// The default of 200 MHz is the rate behind most of the expected sample counts below.
ClauseTrigRecord ZeroRecord(uint64_t rate = 200000000) { return jxtest::ZeroTriggerRecord(rate); }

// Hands the record and block to the Python reader and returns its named numbers. Callers treat an
// empty map as failure and print the error text. A null block with length 0 reads the record
// alone.
Fields Read(const ClauseTrigRecord &record, const uint8_t *block, int length, std::string &error)
{
    return jxtest::ReadTriggerBlock<long long>("core/triggers/protocol/lin/tests/read_lin_block.py", record, block,
                                               length, error);
}

// The result belongs to the dialog's condition, so it must not be used after the dialog is gone.
LIN_TrigObjWidget *Editor(LIN_Trigger &d, int n) { return d.ClauseStruct()->Condition(n)->EditorWidget(); }

using jxtest::SameBytes;

} // namespace lintest

using namespace lintest;

// Each case sets up a dialog, confirms it, reads the stored record and block back, and then
// confirms a second dialog without changes. At 200 MHz, 19200 bit/s means 10416.67 samples, stored
// as 10417, while half a bit is rounded separately from 5208.33 to 5208. At 100 MHz, 300 bit/s
// gives 333333 = 0x51615, split into a low part 0x1615 and a high part 5.
TEST(LINTrigger, DialogStatesThroughOkIntoRecordAndBlock)
{
    const struct
    {
        const char *name;
        uint64_t rate;
        std::function<void(LIN_Trigger &)> set;
        // Only the fields named here are compared, so a case lists just what it is about.
        Fields expected;
    } cases[] = {
        {"19200 bit/s at 200 MHz", 200000000, [](LIN_Trigger &d) { d.cbDataRate->setEditText("19200"); },
         {{"bit_rate", 19200}, {"spb", 10417}, {"spb_low", 10417}, {"spb_high", 0}, {"half", 5208}, {"version", 100},
          {"flags", 1}, {"timing_rate", 200000000}, {"channel", 0}, {"lin2x", 0}, {"enhanced", 0}, {"frames", 0},
          {"errors", 0}, {"b_channel", 0}, {"b_header_zero", 1}, {"b_program", 1}, {"b_options", 1},
          {"b_entries", 1}, {"length", 297}}},
        {"19.2k typed; every simple and error trigger; enhanced; LIN 2.x; channel 9", 200000000,
         [](LIN_Trigger &d) {
             // Written with a suffix to go through the parser, and expected as 19200. The five
             // simple triggers fill bits 1 to 5 of the frames byte, 0x3E. The errors byte 0x7E
             // also holds the version, in the same bit 5 that MakeDefaultRecord writes.
             d.cbDataRate->setEditText("19.2k");
             for (QCheckBox *c : {d.ckStartFrame, d.ckEndFrame, d.ckDataFrame, d.ckWakeUpFrame, d.ckSyncFrame,
                                  d.ckSyncError, d.ckParityError, d.ckStopError, d.ckChkSumError})
                 c->setChecked(true);
             d.raEnhanced->setChecked(true);
             d.cbLinVersion->setCurrentIndex(1);
             d.ChannelBox()->setValue(9);
         },
         {{"bit_rate", 19200}, {"frames", 0x3E}, {"errors", 0x7E}, {"lin2x", 1}, {"enhanced", 1}, {"channel", 9},
          {"b_channel", 9}}},
        {"300 bit/s at 100 MHz: the 19-bit counts split", 100000000,
         [](LIN_Trigger &d) { d.cbDataRate->setEditText("300"); },
         {{"spb", 333333}, {"spb_low", 0x1615}, {"spb_high", 5}, {"half", 166667}, {"half_low", 0x8B0B},
          {"half_high", 2}}},
        {"a data rate without a number: 0 in the four fields", 200000000,
         [](LIN_Trigger &d) { d.cbDataRate->setEditText("fast"); },
         {{"bit_rate", 0}, {"spb_low", 0}, {"spb_high", 0}, {"half_low", 0}, {"half_high", 0}}},
        {"conditions: ID 111100b parity 1Xb, LIN 2.x length 8 in the first state; an all-X one beside it", 200000000,
         [](LIN_Trigger &d) {
             d.cbLinVersion->setCurrentIndex(1);
             LIN_TrigObjWidget *e = Editor(d, 0);
             // Six identifier bits 0x3C and the parity bits 1X combine to 0xBC, with mask 0xBF
             // because the lower parity bit is left open.
             e->edID_Value->setText("111100b");
             e->edParity->setText("1Xb");
             // Length 8 is stored as 7 << 2, and the two low bits are added because identifier and
             // data both have bits to compare. The untouched condition 1 keeps length 4 and gives
             // 3 << 2 alone.
             e->spDataSize->setValue(8);
             e->edData[0]->setText("A5h");
             // One fixed digit and one open digit: value 0x50 with mask 0xF0.
             e->edData[7]->setText("5Xh");
         },
         {{"enables", 1}, {"c0_id", 0xBC}, {"c0_idmask", 0xBF}, {"c0_len", 8}, {"c0_flags", 7 << 2 | 3},
          {"c0_d0", 0xA5}, {"c0_m0", 0xFF}, {"c0_d7", 0x50}, {"c0_m7", 0xF0}, {"c0_m1", 0},
          {"c1_flags", 3 << 2}, {"c1_idmask", 0}, {"c1_m0", 0}, {"c1_m7", 0}, {"b_entries", 1}, {"b_program", 1}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ClauseTrigRecord caller = ZeroRecord(c.rate);
        {
            // The inner scope destroys the first dialog before the record is opened again, so what
            // follows can come only from the stored record.
            LIN_Trigger d(&caller, 0, 16);
            c.set(d);
            d.bnOK->click();
            EXPECT_EQ(d.result(), QDialog::Accepted);
        }
        LIN_Trigger again(&caller, 0, 16);
        ASSERT_EQ(again.GetFwBlockSize(), 297);
        const std::unique_ptr<uint8_t[]> block = again.BuildFwBlock();
        std::string error;
        const Fields got = Read(caller, block.get(), 297, error);
        ASSERT_FALSE(got.empty()) << error;
        for (const auto &[field, value] : c.expected) {
            // Checked first, because at() would throw on a field that the reader did not return.
            ASSERT_TRUE(got.count(field)) << field;
            EXPECT_EQ(got.at(field), value) << field;
        }
        // BuildFwBlock has filled usedChannels by now, so this has to come after the call above.
        EXPECT_EQ(again.usedChannels, (QList<int>{int(got.at("channel"))}));
        // Reopened and confirmed unchanged, the record is the same to the byte.
        const ClauseTrigRecord stored = caller;
        // Catches any setting that loading and storing do not carry through unchanged, including
        // fields that the case does not list.
        again.bnOK->click();
        std::string where;
        EXPECT_TRUE(SameBytes(stored, caller, where)) << where;
    }
}

// The same rate is handled in two ways: OK refuses it with one message and leaves the caller's
// record alone, while the default record limits the count to 524287, the largest 19-bit number.
TEST(LINTrigger, ARateTooSlowForNineteenBitsIsRefusedByOkAndBoundedByTheDefault)
{
    // Has to exist before OK is clicked, so that the message is recorded instead of waiting for a
    // user.
    ScriptedModalDialogs modal;
    ClauseTrigRecord caller = ZeroRecord(200000000);
    const ClauseTrigRecord before = caller;
    LIN_Trigger d(&caller, 0, 16);
    d.cbDataRate->setEditText("300");
    d.bnOK->click();
    EXPECT_NE(d.result(), QDialog::Accepted);
    ASSERT_EQ(modal.shown().size(), 1);
    std::string where;
    EXPECT_TRUE(SameBytes(before, caller, where)) << where;

    // A sample rate of 0 shows that the default's timing does not depend on the rate found in the
    // record.
    ClauseTrigRecord made = ZeroRecord(0);
    const int32_t channels[2] = {6, 7};
    // No parameter block is given, so LIN 2.x is expected below.
    LIN_Trigger::MakeDefaultRecord(&made, channels, 300, nullptr, 0);
    std::string error;
    const Fields got = Read(made, nullptr, 0, error);
    ASSERT_FALSE(got.empty()) << error;
    EXPECT_EQ(got.at("spb"), 524287);
    EXPECT_EQ(got.at("channel"), 6);
    EXPECT_EQ(got.at("bit_rate"), 300);
    EXPECT_EQ(got.at("frames"), 0x20);
    EXPECT_EQ(got.at("lin2x"), 1);
    EXPECT_EQ(got.at("timing_rate"), 200000000);

    // The LIN module's "LIN 1.3" leaves the LIN 2.x bit clear; 19200 bit/s times as at 200 MHz.
    uint8_t params[440] = {};
    // Sets the low byte of the 32-bit version number, which makes it 2 on a little-endian machine.
    params[416] = 2;
    LIN_Trigger::MakeDefaultRecord(&made, channels, 19200, params, 440);
    const Fields v13 = Read(made, nullptr, 0, error);
    EXPECT_EQ(v13.at("lin2x"), 0);
    EXPECT_EQ(v13.at("spb"), 10417);
    EXPECT_EQ(v13.at("half"), 5208);

    // The capture's re-timing follows its sample rate.
    made.sampleRate = 100000000;
    // The record still holds 19200 bit/s, so 100 MHz gives 5208.33 samples, stored as 5208.
    LIN_Trigger::UpdateTiming(&made);
    EXPECT_EQ(Read(made, nullptr, 0, error).at("spb"), 5208);
}

// In widget mode the channel byte of the block differs from the stored channel: channel 10 is
// expected as 6 and channel 2 as 255.
TEST(LINTrigger, WidgetModeRemapsTheChannel)
{
    for (const auto &[channel, expected] : {std::pair<int, int>{2, 255}, {10, 6}}) {
        ClauseTrigRecord caller = ZeroRecord();
        LIN_Trigger d(&caller, 0, 16);
        d.ChannelBox()->setValue(channel);
        d.bnOK->click();
        // A second dialog is used so that the block is built from the stored record and not from
        // the first dialog's state.
        LIN_Trigger again(&caller, 0, 16);
        again.SetWidgetMode(true);
        EXPECT_EQ(again.BuildFwBlock()[8], expected) << channel;
    }
}

TEST(LINTrigger, AFreshRecordOpensWithTheDefaultsTheEditorFollowsTheVersionAndCancelKeepsTheRecord)
{
    ClauseTrigRecord caller = ZeroRecord();
    // A nonzero byte in an otherwise zero record makes the last comparison notice if the dialog
    // clears the caller's record. The record still opens with the defaults.
    RecordBytes(caller)[600] = 0x5A;
    const ClauseTrigRecord before = caller;
    LIN_Trigger d(&caller, 0, 16);
    EXPECT_EQ(d.cbDataRate->currentText(), QStringLiteral("9600"));
    EXPECT_TRUE(d.raClassic->isChecked());
    EXPECT_EQ(d.ChannelBox()->value(), 0);
    EXPECT_FALSE(d.ckStartFrame->isChecked());
    EXPECT_EQ(d.cbLinVersion->currentText(), QStringLiteral("LIN 1.3"));
    LIN_TrigObjWidget *e = Editor(d, 0);
    EXPECT_EQ(e->edID_Value->text(), QStringLiteral("XXh"));
    EXPECT_EQ(e->edParity->text(), QStringLiteral("Xh"));
    EXPECT_FALSE(e->spDataSize->isEnabled());
    // In LIN 1.3 the length is locked, yet none of the data bytes is disabled by it.
    for (QLineEdit *edit : e->edData)
        EXPECT_TRUE(edit->isEnabled());

    d.cbLinVersion->setCurrentIndex(1);
    // Changing the value runs the editor's slot, so with length 2 the second byte stays enabled
    // and the third is disabled.
    e->spDataSize->setValue(2);
    EXPECT_TRUE(e->spDataSize->isEnabled());
    EXPECT_TRUE(e->edData[1]->isEnabled());
    EXPECT_FALSE(e->edData[2]->isEnabled());
    jxtest::SaveWidgetGrab(d, "lin_trigger");
    jxtest::SaveWidgetGrab(*e, "lin_condition");

    d.ckSyncError->setChecked(true);
    d.bnDefault->click();
    EXPECT_FALSE(d.ckSyncError->isChecked());
    // The default button clears the boxes but leaves the chosen LIN version as it was.
    EXPECT_EQ(d.cbLinVersion->currentIndex(), 1);
    d.bnCancel->click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    std::string where;
    EXPECT_TRUE(SameBytes(before, caller, where)) << where;
}
