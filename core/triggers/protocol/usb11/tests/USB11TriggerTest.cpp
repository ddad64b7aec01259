// The USB 1.1 trigger family under the offscreen platform: dialog states through OK into the
// record and its 297-byte block, read back by a Python reader written from their byte tables;
// decode and encode again byte for byte; the PID table; the address comparisons; the 8-bit
// timing at several sample rates; the reset and default records; and the dialog's defaults,
// editor layout and Cancel.
#include "core/triggers/clause/RecordField.h"
#include "core/triggers/protocol/usb11/USB11_ClauseStruct.h"
#include "core/triggers/protocol/usb11/USB11_TrigObj.h"
#include "core/triggers/protocol/usb11/USB11_TrigObjWidget.h"
#include "core/triggers/protocol/usb11/USB11_Trigger.h"
#include "core/triggers/protocol/profibus/tests/TimedEntryTestParts.h"
#include "testing/python/TriggerBlockReader.h"

#include <QCheckBox>
#include <QComboBox>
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
using namespace jx::triggers::usb11;

namespace usb11test {

using namespace timedentrytest;

const BlockReader Read{"core/triggers/protocol/usb11/tests/read_usb11_block.py"};
const RoundTrip<USB11_ClauseStruct> RoundTrips{};

} // namespace usb11test

using namespace usb11test;

// Each case gives a name, a sample rate, the edits to make, whether widget mode is on and the
// fields expected afterwards. The prefix b_ marks channels read from the block, and c0_ to c3_ the
// values of one condition.
TEST(USB11Trigger, DialogStatesThroughOkIntoRecordAndBlock)
{
    const std::vector<jxtest::DialogStateCase<USB11_Trigger>> cases = {
        {"defaults at 2e8", 200000000, [](USB11_Trigger &) {}, false,
         {{"spb", 133}, {"half", 67}, {"speed", 2}, {"events", 0}, {"errors", 0}, {"dp", 0}, {"dn", 1},
          {"b_dp", 0}, {"b_dn", 1}, {"version", 100}, {"flags", 1}, {"timing_rate", 200000000},
          {"c0_pid", 0}, {"c0_frame_mask", 0}, {"c0_addr2", 0}, {"c0_length", 0}}},
        {"at 4e8: 267 samples kept as 11", 400000000, [](USB11_Trigger &) {}, false, {{"spb", 11}, {"half", 133}}},
        {"every event, low speed", 200000000,
         [](USB11_Trigger &d) {
             // All ten boxes end up in two record bytes: the five simple triggers as 0x5E, bits 1,
             // 2, 3, 4 and 6, and the five errors as 0x1F. Bit 7 stays clear because no condition
             // compares data.
             for (QCheckBox *c : d.findChildren<QCheckBox *>())
                 c->setChecked(true);
             d.cbSpeed->setCurrentIndex(1);
         },
         false, {{"speed", 1}, {"events", 0x5E}, {"errors", 0x1F}}},
        {"address 1Xh, frame 7FFh, PID NACK", 200000000,
         [](USB11_Trigger &d) {
             USB11_TrigObjWidget *e = Editor(d, 0);
             // The X digit is not compared, so the value is 0x10 and the mask 0x70, the upper
             // three bits of seven.
             e->edAddress_1->setText("1Xh");
             e->edFrameNum->setText("7FFh");
             // Selection 8 is NACK with code 10, which the entry holds as 0xF0 | 10 = 0xFA.
             e->cbPIDSel->setCurrentIndex(8);
         },
         false,
         {{"c0_addr", 0x10}, {"c0_addr2", 0x70}, {"c0_invert", 0}, {"c0_frame", 0x7FF}, {"c0_frame_mask", 0x7FF},
          {"c0_pid", 0xFA}, {"c0_pidsel", 8}, {"c0_compare", 0}}},
        {"!=, <= and >= keep value, mask and invert bit", 200000000,
         [](USB11_Trigger &d) {
             const int compares[3] = {1, 2, 3};
             for (int n = 0; n < 3; ++n) {
                 // "!=" and "<=" set the invert bit and ">=" does not; only the stored comparison
                 // separates "!=" from "<=", as their address bytes are equal.
                 Editor(d, n)->cbAddrRange->setCurrentIndex(compares[n]);
                 Editor(d, n)->edAddress_1->setText("45h");
             }
         },
         false,
         {{"c0_addr", 0x45}, {"c0_invert", 1}, {"c0_addr2", 0x7F}, {"c0_compare", 1},
          {"c1_addr", 0x45}, {"c1_invert", 0}, {"c1_addr2", 0x7F}, {"c1_compare", 2},
          {"c2_addr", 0x45}, {"c2_invert", 1}, {"c2_addr2", 0x7F}, {"c2_compare", 3}}},
        {"ranges", 200000000,
         [](USB11_Trigger &d) {
             Editor(d, 0)->cbAddrRange->setCurrentIndex(4);
             // Digits without an h are decimal: the "20" below is stored as 20, not 0x20.
             Editor(d, 0)->edAddress_1->setText("5");
             Editor(d, 0)->edAddress_2->setText("20");
             Editor(d, 1)->cbAddrRange->setCurrentIndex(5);
             Editor(d, 1)->edAddress_1->setText("5");
             Editor(d, 1)->edAddress_2->setText("7Fh");
         },
         false,
         {{"c0_addr", 5}, {"c0_invert", 0}, {"c0_addr2", 20}, {"c1_addr", 5}, {"c1_invert", 1}, {"c1_addr2", 0x7F}}},
        {"condition 3 compares its second data byte at fixed offset 5", 200000000,
         [](USB11_Trigger &d) {
             USB11_TrigObjWidget *e = Editor(d, 3);
             // Setting only the second byte gives length 2 with mask 0 for the first, and sets bit
             // 7 of the event byte, hence 0x80.
             e->edData[1]->setText("A5h");
             // Unchecks raAnyPos as well, which is the button StoreCondition looks at.
             e->raFixPos->setChecked(true);
             e->spOffset->setValue(5);
         },
         false,
         {{"c3_length", 2}, {"c3_dv1", 0xA5}, {"c3_dm1", 0xFF}, {"c3_dm0", 0}, {"c3_fixed", 1}, {"c3_offset", 5},
          {"events", 0x80}}},
        {"any offset stores offset 0", 200000000,
         [](USB11_Trigger &d) {
             // raAnyPos is still checked, so the 9 must not reach the record.
             Editor(d, 2)->spOffset->setValue(9);
             Editor(d, 2)->edData[0]->setText("");
         },
         false, {{"c2_offset", 0}, {"c2_fixed", 0}, {"c2_length", 0}, {"c2_dm0", 0}}},
        {"widget mode remaps D+ 2 and D- 7", 200000000,
         [](USB11_Trigger &d) {
             // The record keeps the channels as picked, 2 and 7, while the block holds the
             // remapped ones, 255 and 3.
             d.DpBox()->setValue(2);
             d.DnBox()->setValue(7);
         },
         true, {{"dp", 2}, {"dn", 7}, {"b_dp", 255}, {"b_dn", 3}}},
    };
    jxtest::RunDialogStateCases<USB11_ClauseStruct>(
        cases, {"core/triggers/protocol/usb11/tests/read_usb11_block.py",
                297, {"header_zero", "program_packed", "options_copied", "entries_copied"}, false, {"dp", "dn"}, true});
}

TEST(USB11Trigger, ThePidTable)
{
    const uint8_t codes[11] = {0, 5, 13, 9, 1, 3, 11, 2, 10, 14, 12};
    const char *names[11] = {"Any", "SOF", "SETUP", "IN", "OUT", "DATA0", "DATA1", "ACK", "NACK", "STALL", "PRE"};
    // Eleven selections do not fit into eight conditions, so the first pass covers 0 to 7 and the
    // second 8 to 10 in conditions 0 to 2.
    for (int first : {0, 8}) {
        ClauseTrigRecord record = ZeroRecord();
        USB11_Trigger d(&record, 0, 16);
        for (int n = 0; n < 8 && first + n < 11; ++n)
            Editor(d, n)->cbPIDSel->setCurrentIndex(first + n);
        QTest::mouseClick(d.bnOK, Qt::LeftButton);
        std::string error;
        const Fields f = Read(record, nullptr, 0, error);
        ASSERT_FALSE(f.empty()) << error;
        for (int n = 0; n < 8 && first + n < 11; ++n) {
            const int sel = first + n;
            EXPECT_EQ(Editor(d, n)->cbPIDSel->itemText(sel).toStdString(), names[sel]);
            const std::string key = "c" + std::to_string(n) + "_pid";
            // SOF, code 5, is expected as 0xF5; "Any" must stay 0 rather than become 0xF0.
            EXPECT_EQ(f.at(key), codes[sel] ? 0xF0u | codes[sel] : 0u) << names[sel];
        }
    }
    // A stored selection outside the table opens as "Any".
    ClauseTrigRecord odd = ZeroRecord();
    // Both bytes of condition 1 lie past their tables, which have 11 PID selections and 6
    // comparisons.
    RecordBytes(odd)[kPidOffset + 1] = 40;
    RecordBytes(odd)[kAddrCompareOffset + 1] = 9;
    USB11_Trigger d(&odd, 0, 16);
    EXPECT_EQ(Editor(d, 1)->cbPIDSel->currentIndex(), 0);
    EXPECT_EQ(Editor(d, 1)->cbAddrRange->currentIndex(), 0);
}

TEST(USB11Trigger, ResetDefaultAndTimingRecords)
{
    ClauseTrigRecord scratch = ZeroRecord();
    USB11_Trigger dialog(&scratch, 0, 16);
    EXPECT_EQ(dialog.GetChMapBegin(), -1);
    EXPECT_TRUE(dialog.GetMappingNames().isEmpty());
    EXPECT_FALSE(dialog.IsPortMapping());
    // D+ and D- are signals 0 and 1, so signal 2 has no channel.
    EXPECT_EQ(dialog.ClauseStruct()->GetSignalChannel(2), -1);

    ClauseTrigRecord reset = ZeroRecord(100000000);
    dialog.ResetRecord(&reset, false);
    USB11_Trigger onReset(&reset, 0, 16);
    // Widget mode changes only the block: channels 0 and 1 both turn into 255 there, while the
    // record fields must read the same in both passes.
    for (bool remap : {false, true}) {
        onReset.SetWidgetMode(remap);
        const auto block = onReset.BuildFwBlock();
        std::string error;
        const Fields f = Read(reset, block.get(), 297, error);
        ASSERT_FALSE(f.empty()) << error;
        // 100 MHz over 1.5 Mbit/s is 66.7 samples, rounded to 67, and half a bit is 33.3, rounded
        // to 33. The rate reads 0 because the reset clears it.
        const Fields expected = {{"spb", 67}, {"half", 33}, {"speed", 2}, {"events", 0x40}, {"dp", 0}, {"dn", 1},
                                 {"rate", 0}, {"version", 101}, {"mark_size", 2288}};
        for (const auto &[key, value] : expected)
            EXPECT_EQ(f.at(key), value) << "reset " << key;
        EXPECT_EQ(f.at("b_dp"), remap ? 255u : 0u);
        EXPECT_EQ(f.at("b_dn"), remap ? 255u : 1u);
    }
    // A reset record (flags clear) opens on the defaults: no event checked.
    EXPECT_FALSE(onReset.ckStartFrame->isChecked());

    // Before a capture: the timing of the record's own rate.
    reset.sampleRate = 400000000;
    USB11_Trigger::UpdateTiming(&reset);
    // 400 MHz gives 266.7 samples, rounded to 267, and 267 - 256 = 11; the half bit, 133, fits as
    // it is.
    EXPECT_EQ(RecordBytes(reset)[kSpbOffset], 11);
    EXPECT_EQ(RecordBytes(reset)[kHalfOffset], 133);

    ClauseTrigRecord made;
    // Filled with a nonzero pattern so that a field the default fails to clear shows up, such as
    // flags, expected as 0.
    std::memset(&made, 0x5A, sizeof made);
    // 0x10004 has a bit above the low 16, which must be dropped to give channel 4.
    const int32_t channels[2] = {0x10004, 5};
    // 1500000 sits exactly on the limit and must give low speed, speed 1.
    for (int32_t bitRate : {12000000, 1500000}) {
        // The default's timing is that of the record's rate, which it then leaves 0.
        made.sampleRate = 200000000;
        USB11_Trigger::MakeDefaultRecord(&made, channels, bitRate);
        std::string error;
        const Fields m = Read(made, nullptr, 0, error);
        ASSERT_FALSE(m.empty()) << error;
        const Fields expected = {{"dp", 4}, {"dn", 5}, {"spb", 133}, {"half", 67}, {"events", 0x40},
                                 {"speed", bitRate > 1500000 ? 2u : 1u}, {"timing_rate", 200000000},
                                 {"rate", 0}, {"flags", 0}, {"mark_size", 2288}, {"version", 101}};
        for (const auto &[key, value] : expected)
            EXPECT_EQ(m.at(key), value) << bitRate << " " << key;
    }
}

TEST(USB11Trigger, DialogDefaultsEditorLayoutAndCancel)
{
    ClauseTrigRecord record = ZeroRecord();
    USB11_Trigger d(&record, 0, 16);
    EXPECT_EQ(d.DpBox()->value(), 0);
    EXPECT_EQ(d.DnBox()->value(), 1);
    EXPECT_EQ(d.cbSpeed->currentText(), "Full Speed");
    for (QCheckBox *c : d.findChildren<QCheckBox *>())
        EXPECT_FALSE(c->isChecked()) << c->objectName().toStdString();

    USB11_TrigObjWidget *e = Editor(d, 0);
    EXPECT_EQ(e->edFrameNum->text(), "XXXh");
    EXPECT_EQ(e->lbAddrRange1->text(), "A =");
    // isHidden tells whether the control itself was hidden; isVisible would be false for every
    // control of an editor that is not shown.
    EXPECT_TRUE(e->edAddress_2->isHidden());
    e->cbAddrRange->setCurrentIndex(4);
    EXPECT_TRUE(e->lbAddrRange1->isHidden());
    EXPECT_EQ(e->lbAddrRange2->text(), "< A <");
    EXPECT_FALSE(e->edAddress_2->isHidden());
    e->cbAddrRange->setCurrentIndex(5);
    EXPECT_EQ(e->lbAddrRange1->text(), "A >");
    EXPECT_EQ(e->lbAddrRange2->text(), "OR  A <");
    // A click is needed here, because the layout slot is tied to clicked, which setChecked does
    // not emit.
    QTest::mouseClick(e->raFixPos, Qt::LeftButton);
    e->spOffset->setValue(5);
    // Each label gives the position of its data byte, so offset 5 numbers the four boxes 5 to 8.
    EXPECT_EQ(e->lbD[0]->text(), "5");
    EXPECT_EQ(e->lbD[3]->text(), "8");
    EXPECT_FALSE(e->lbD[0]->isHidden());
    EXPECT_TRUE(e->spOffset->isEnabled());
    QTest::mouseClick(e->raAnyPos, Qt::LeftButton);
    EXPECT_TRUE(e->lbD[0]->isHidden());
    EXPECT_FALSE(e->spOffset->isEnabled());

    // A saved range reopens as its two bounds; Reset then clears the condition.
    ClauseTrigRecord ranged = ZeroRecord();
    {
        USB11_Trigger w(&ranged, 0, 16);
        Editor(w, 0)->cbAddrRange->setCurrentIndex(4);
        Editor(w, 0)->edAddress_1->setText("5");
        Editor(w, 0)->edAddress_2->setText("20");
        Editor(w, 1)->edAddress_1->setText("1Xh");
        w.ckBusIdle->setChecked(true);
        // OK writes the working copy into ranged, which the dialogs below open again.
        QTest::mouseClick(w.bnOK, Qt::LeftButton);
    }
    USB11_Trigger reopened(&ranged, 0, 16);
    EXPECT_TRUE(reopened.ckBusIdle->isChecked());
    EXPECT_EQ(Editor(reopened, 0)->cbAddrRange->currentIndex(), 4);
    EXPECT_EQ(Editor(reopened, 0)->edAddress_1->text(), "05h");
    // 20 decimal comes back as 14h, since the editor shows the bounds in hex.
    EXPECT_EQ(Editor(reopened, 0)->edAddress_2->text(), "14h");
    EXPECT_EQ(Editor(reopened, 1)->edAddress_1->text(), "1Xh");
    // Resetting the condition reaches its editor too: the range returns to "=" and the bound to
    // don't care.
    reopened.ClauseStruct()->Condition(0)->Reset();
    EXPECT_EQ(Editor(reopened, 0)->cbAddrRange->currentIndex(), 0);
    EXPECT_EQ(Editor(reopened, 0)->edAddress_1->text(), "XXh");

    // The first pass cancels after a changed speed, the second after pressing Default as well;
    // ranged must keep all its bytes both times.
    for (bool pressDefault : {false, true}) {
        const ClauseTrigRecord before = ranged;
        USB11_Trigger c(&ranged, 0, 16);
        c.cbSpeed->setCurrentIndex(1);
        if (pressDefault) {
            QTest::mouseClick(c.bnDefault, Qt::LeftButton);
            // ranged was stored with Bus Idle checked, so Default has something to clear.
            EXPECT_FALSE(c.ckBusIdle->isChecked());
        }
        QTest::mouseClick(c.bnCancel, Qt::LeftButton);
        EXPECT_EQ(c.result(), QDialog::Rejected);
        EXPECT_EQ(std::memcmp(&ranged, &before, sizeof ranged), 0) << pressDefault;
    }
    jxtest::SaveWidgetGrab(d, "usb11_trigger");
    // Editors are created hidden, so this one is shown before its picture is taken.
    Editor(d, 0)->show();
    jxtest::SaveWidgetGrab(*Editor(d, 0), "usb11_trigobjwidget");
}
