// The USB Power Delivery trigger family under the offscreen platform: dialog states through OK
// into the record and its 320-byte block, read back by a Python reader written from their byte
// tables; decode and encode again byte for byte; the SOP table; the data-object and extended
// data layouts; the bit timing; the reset and default records; and the dialog's defaults, rate
// texts, editor layout and Cancel.
#include "core/triggers/clause/RecordField.h"
#include "core/triggers/protocol/usbpd/USBPD_ClauseStruct.h"
#include "core/triggers/protocol/usbpd/USBPD_TrigObj.h"
#include "core/triggers/protocol/usbpd/USBPD_TrigObjWidget.h"
#include "core/triggers/protocol/usbpd/USBPD_Trigger.h"
#include "core/triggers/protocol/profibus/tests/TimedEntryTestParts.h"
#include "testing/python/TriggerBlockReader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>

using namespace jx::triggers;
using namespace jx::triggers::usbpd;

namespace usbpdtest {

using namespace timedentrytest;

// Read gives the fields of a record, and of its block when one is passed, by name. The tests below
// pass a null block and length 0 where only the record matters. An empty map means the read failed
// and the reason is in the error string, so they assert on that before looking up any field.
const BlockReader Read{"core/triggers/protocol/usbpd/tests/read_usbpd_block.py"};
const RoundTrip<USBPD_ClauseStruct> RoundTrips{};

} // namespace usbpdtest

using namespace usbpdtest;

TEST(USBPDTrigger, DialogStatesThroughOkIntoRecordAndBlock)
{
    // Each case gives a name, the sample rate, the edits made to the dialog, the widget-mode flag
    // and only the fields it cares about. Timing counts are in samples: 200 MHz at 300 kbit/s is
    // 666.67 samples a bit, so half is 333 and quarter 167, both rounded. The 25 us count is 5000
    // samples over the rounded quarter, cut down: 5000 / 167 gives 29, and 5000 / 33 gives 151 at
    // 1500 kbit/s. Half and quarter keep ten bits, so at 1 kbit/s a half of 100000 is stored as
    // 672.
    const std::vector<jxtest::DialogStateCase<USBPD_Trigger>> cases = {
        {"defaults: 300 kbit/s at 200 MHz", 200000000, [](USBPD_Trigger &) {}, false,
         {{"kbps", 300}, {"half", 333}, {"quarter", 167}, {"quarters_25us", 29}, {"channel", 0}, {"frame", 0},
          {"error", 0}, {"version", 100}, {"flags", 1}, {"c0_sop", 0}, {"c0_sop_mask", 0},
          {"timing_rate", 200000000}}},
        {"1500 kbit/s", 200000000, [](USBPD_Trigger &d) { d.leDatRate->setText("1500"); }, false,
         {{"kbps", 1500}, {"half", 67}, {"quarter", 33}, {"quarters_25us", 151}}},
        {"text 1.5 stores 1", 200000000, [](USBPD_Trigger &d) { d.leDatRate->setText("1.5"); }, false,
         {{"kbps", 1}, {"half", 100000 & 0x3FF}, {"quarter", 50000 & 0x3FF}}},
        {"text abc stores 0: no timing", 200000000, [](USBPD_Trigger &d) { d.leDatRate->setText("abc"); }, false,
         {{"kbps", 0}, {"half", 0}, {"quarter", 0}, {"quarters_25us", 0}}},
        {"every trigger", 200000000,
         [](USBPD_Trigger &d) {
             // findChildren searches the whole widget tree, so check boxes sitting directly in the
             // first condition's editor have to be passed over. The two frame triggers together
             // give 0x60 and the four error triggers 0x0F.
             for (QCheckBox *c : d.findChildren<QCheckBox *>())
                 if (c->parent() != d.ClauseStruct()->Condition(0)->Editor())
                     c->setChecked(true);
         },
         false, {{"frame", 0x60}, {"error", 0x0F}}},
        {"the SOP table", 200000000,
         [](USBPD_Trigger &d) {
             // Condition n takes row n of the table, so one run covers all eight SOP types.
             for (int n = 0; n < 8; ++n)
                 Editor(d, n)->cbSOPType->setCurrentIndex(n);
         },
         false,
         {{"c0_sop", 0x0000}, {"c0_sop_mask", 0}, {"c1_sop", 0x0001}, {"c2_sop", 0x0022}, {"c3_sop", 0x0202},
          {"c4_sop", 0x0442}, {"c5_sop", 0x0421}, {"c6_sop", 0x3334}, {"c7_sop", 0x3032}, {"c7_sop_mask", 0xFFFF},
          {"c7_sop_index", 7}}},
        {"extended data bytes 12 34 56 78 at fixed offset 5", 200000000,
         [](USBPD_Trigger &d) {
             USBPD_TrigObjWidget *e = Editor(d, 0);
             // The leading 8 sets bit 15 of the header, which makes the message extended. Each X
             // digit clears its four mask bits, hence value 0x8000 with mask 0xF000.
             e->leMsgHeader->setText("8XXXh");
             // Gives 12h, 34h, 56h and 78h. The first box lands in the top byte of the data word,
             // so the expected value reads 0x12345678.
             for (int i = 0; i < 4; ++i)
                 e->edData[i]->setText(QStringLiteral("%1h").arg(0x12 + 0x22 * i, 2, 16, QLatin1Char('0')));
             // The offset counts only while this box is checked; a case below sets an offset
             // without it and expects 0.
             e->ckFixOfs->setChecked(true);
             e->spOffset->setValue(5);
         },
         false,
         {{"c0_word0", 5 | 0x1000}, {"c0_data", 0x12345678}, {"c0_data_mask", 0xFFFFFFFF}, {"c0_hdr", 0x8000},
          {"c0_hdr_mask", 0xF000}, {"c0_fixed", 1}, {"c0_fixed_offset", 5}, {"frame", 0x80}}},
        {"data object 3: 1234ABCDh", 200000000,
         [](USBPD_Trigger &d) {
             USBPD_TrigObjWidget *e = Editor(d, 2);
             // Objects are four bytes each, so object 3 is stored as byte offset 12. The expected
             // frame value 0x82 carries this condition's index 2 in its low bits, where the case
             // on condition 0 has 0x80.
             e->spDatObjOfs->setValue(3);
             e->leDatObj->setText("1234ABCDh");
         },
         false,
         {{"c2_word0", 12 | 0x4000}, {"c2_data", 0x1234ABCD}, {"c2_data_mask", 0xFFFFFFFF}, {"c2_datobj", 3},
          {"frame", 0x82}}},
        {"data object 7 is 28 bytes", 200000000, [](USBPD_Trigger &d) { Editor(d, 1)->spDatObjOfs->setValue(7); },
         false, {{"c1_word0", 28 | 0x4000}, {"c1_datobj", 7}, {"frame", 0}}},
        {"extended, position not fixed: offset 0", 200000000,
         [](USBPD_Trigger &d) {
             USBPD_TrigObjWidget *e = Editor(d, 3);
             e->leMsgHeader->setText("8XXXh");
             // With the fixed-position box left unchecked this 10 must not reach the record: both
             // the offset in word 0 and the stored fixed offset are expected to be 0.
             e->spOffset->setValue(10);
             e->edData[0]->setText("AAh");
         },
         false, {{"c3_word0", 0x1000}, {"c3_fixed", 0}, {"c3_fixed_offset", 0}, {"c3_data", 0xAA000000}}},
        {"widget mode: channel 9 moves down by four", 200000000,
         [](USBPD_Trigger &d) { d.ChannelBox()->setValue(9); }, true, {{"channel", 9}, {"b_channel", 5}}},
    };
    jxtest::RunDialogStateCases<USBPD_ClauseStruct>(
        cases, {"core/triggers/protocol/usbpd/tests/read_usbpd_block.py",
                320, {"header_zero", "program_packed", "options_copied", "entries_copied"}, false, {"channel"}, true});
}

TEST(USBPDTrigger, ResetDefaultTimingAndCarriedBits)
{
    ClauseTrigRecord scratch = ZeroRecord();
    USBPD_Trigger dialog(&scratch, 0, 16);
    EXPECT_EQ(dialog.GetChMapBegin(), -1);
    EXPECT_TRUE(dialog.GetMappingNames().isEmpty());
    EXPECT_FALSE(dialog.IsPortMapping());
    // The dialog has a single signal box, index 0, so index 1 has no channel and answers -1.
    EXPECT_EQ(dialog.ClauseStruct()->GetSignalChannel(1), -1);

    ClauseTrigRecord reset = ZeroRecord(200000000);
    dialog.ResetRecord(&reset, false);
    std::string error;
    Fields f = Read(reset, nullptr, 0, error);
    ASSERT_FALSE(f.empty()) << error;
    // Half and quarter are those of 300 kbit/s at 200 MHz although the bit rate field itself is 0.
    // The 25 us count is 14 here, against 29 in the default record below.
    const Fields resetExpected = {{"mark_size", 2288}, {"version", 101}, {"rate", 0}, {"error", 0x40},
                                  {"frame", 0x42},     {"half", 333},    {"quarter", 167},
                                  {"quarters_25us", 14}, {"kbps", 0},   {"channel", 0}};
    // at() throws on a name the reader did not return, so a missing field fails the test instead
    // of passing as 0.
    for (const auto &[key, value] : resetExpected)
        EXPECT_EQ(f.at(key), value) << "reset " << key;

    // The option bit without a control survives a decode and encode.
    reset.sampleRate = 200000000;
    USBPD_ClauseStruct family(&reset, false);
    // Two encodings in a row, one for each value of the flag, must both keep the bit.
    family.EncodeProtocol(false);
    family.EncodeProtocol(true);
    EXPECT_EQ(RecordBytes(family.m_Record)[kErrorOffset] & 0x40, 0x40);

    ClauseTrigRecord made;
    // A non-zero fill shows up in any checked field that MakeDefaultRecord fails to write.
    std::memset(&made, 0x5A, sizeof made);
    made.sampleRate = 200000000;
    // Bits above the channel number are set on purpose: 0x10003 must be stored as channel 3.
    const int32_t channels[1] = {0x10003};
    USBPD_Trigger::MakeDefaultRecord(&made, channels);
    f = Read(made, nullptr, 0, error);
    ASSERT_FALSE(f.empty()) << error;
    const Fields madeExpected = {{"mark_size", 2288}, {"rate", 0},     {"timing_rate", 10000000}, {"frame", 0x40},
                                 {"error", 0},        {"channel", 3},  {"half", 333},            {"quarter", 167},
                                 {"quarters_25us", 29}, {"kbps", 0},   {"flags", 0}};
    for (const auto &[key, value] : madeExpected)
        EXPECT_EQ(f.at(key), value) << "default " << key;

    // Before a capture: a bit rate of 0 times as 1 kbit/s, the 25 us count stays.
    made.sampleRate = 200000000;
    // Sets the six bits above the ten-bit half count and clears the count. UpdateTiming must
    // replace only the low ten: 200000 samples a bit, half 100000, low bits 672, so the word
    // becomes 0xFEA0.
    WriteAt<uint16_t>(made, kHalfOffset, 0xFC00);
    USBPD_Trigger::UpdateTiming(&made);
    EXPECT_EQ(ReadAt<uint16_t>(made, kHalfOffset), 0xFC00 | (100000 & 0x3FF));
    EXPECT_EQ(RecordBytes(made)[kQuarterCountOffset], 29);
}

TEST(USBPDTrigger, DialogDefaultsEditorLayoutAndCancel)
{
    ClauseTrigRecord record = ZeroRecord();
    USBPD_Trigger d(&record, 0, 16);
    EXPECT_EQ(d.ChannelBox()->value(), 0);
    EXPECT_EQ(d.leDatRate->text(), "300");
    for (QCheckBox *c : {d.ckSOP, d.ckEOP, d.ckSOPError, d.ckEOPError, d.ckChunkError, d.ckCRC32Error})
        EXPECT_FALSE(c->isChecked());
    // isHidden reports an explicit hide. isVisible would also be false for a widget whose dialog
    // is simply not on screen, so it could not tell the two apart.
    EXPECT_TRUE(d.spCCCH->isHidden());

    USBPD_TrigObjWidget *e = Editor(d, 0);
    EXPECT_EQ(e->cbSOPType->count(), 8);
    EXPECT_EQ(e->cbSOPType->itemText(5), "SOP''_Debug");
    EXPECT_EQ(e->leMsgHeader->text(), "XXXXh");
    EXPECT_EQ(e->leDatObj->text(), "XXXXXXXXh");
    EXPECT_FALSE(e->gbDatObj->isHidden());
    EXPECT_TRUE(e->gbData->isHidden());
    // Bit 15 of the header picks the form: set, the extended header and data bytes show; 0 or X,
    // the data object shows.
    e->leMsgHeader->setText("8XXXh");
    EXPECT_TRUE(e->gbDatObj->isHidden());
    EXPECT_FALSE(e->gbData->isHidden());
    EXPECT_FALSE(e->leExtMsgHeader->isHidden());
    e->leMsgHeader->setText("0XXXh");
    EXPECT_FALSE(e->gbDatObj->isHidden());
    e->leMsgHeader->setText("8XXXh");
    QTest::mouseClick(e->ckFixOfs, Qt::LeftButton);
    e->spOffset->setValue(10);
    // The labels number the four data bytes from the offset, 10 to 13.
    EXPECT_EQ(e->lbD[0]->text(), "10");
    EXPECT_EQ(e->lbD[3]->text(), "13");
    EXPECT_FALSE(e->lbD[0]->isHidden());
    d.ClauseStruct()->Condition(0)->Reset();
    // The box reads checked after a reset while the header is back to XXXXh, so the next click
    // unchecks it, which hides the byte positions and disables the offset.
    EXPECT_TRUE(e->ckFixOfs->isChecked());
    EXPECT_EQ(e->leMsgHeader->text(), "XXXXh");
    QTest::mouseClick(e->ckFixOfs, Qt::LeftButton);
    EXPECT_TRUE(e->lbD[0]->isHidden());
    EXPECT_FALSE(e->spOffset->isEnabled());

    // Rates of 1000 kbit/s and more show as plain numbers and read back as themselves.
    EXPECT_EQ(USBPD_Trigger::BitRateText(300), "300");
    // The rate box reads "1.5" as 1, so a rate shown in Mbit/s would come back as 1 kbit/s.
    EXPECT_EQ(USBPD_Trigger::BitRateText(1500), "1500");
    ClauseTrigRecord fast = ZeroRecord();
    {
        // The inner scope destroys this dialog before the next one opens on the same record, so
        // what the second shows can only have come through the record.
        USBPD_Trigger w(&fast, 0, 16);
        w.leDatRate->setText("1500");
        w.ckEOP->setChecked(true);
        Editor(w, 1)->leMsgHeader->setText("8XXXh");
        Editor(w, 1)->ckFixOfs->setChecked(true);
        Editor(w, 1)->spOffset->setValue(5);
        Editor(w, 1)->edData[1]->setText("3Ch");
        QTest::mouseClick(w.bnOK, Qt::LeftButton);
    }
    USBPD_Trigger reopened(&fast, 0, 16);
    EXPECT_EQ(reopened.leDatRate->text(), "1500");
    EXPECT_TRUE(reopened.ckEOP->isChecked());
    USBPD_TrigObjWidget *r = Editor(reopened, 1);
    EXPECT_EQ(r->leMsgHeader->text(), "8XXXh");
    EXPECT_TRUE(r->ckFixOfs->isChecked());
    EXPECT_EQ(r->spOffset->value(), 5);
    // Offset 5 belongs to the extended layout, so it must come back in the offset box and leave
    // the data object number at 0.
    EXPECT_EQ(r->spDatObjOfs->value(), 0);
    EXPECT_EQ(r->edData[1]->text(), "3Ch");
    EXPECT_FALSE(r->gbData->isHidden());

    // Cancel is tried after a plain edit and again after Default. The record still holds 1500
    // kbit/s from above, so neither 600 nor the default 300 may show up in it.
    for (bool pressDefault : {false, true}) {
        const ClauseTrigRecord before = fast;
        USBPD_Trigger c(&fast, 0, 16);
        c.leDatRate->setText("600");
        if (pressDefault) {
            QTest::mouseClick(c.bnDefault, Qt::LeftButton);
            EXPECT_EQ(c.leDatRate->text(), "300");
        }
        QTest::mouseClick(c.bnCancel, Qt::LeftButton);
        EXPECT_EQ(c.result(), QDialog::Rejected);
        EXPECT_EQ(std::memcmp(&fast, &before, sizeof fast), 0) << pressDefault;
    }
    jxtest::SaveWidgetGrab(d, "usbpd_trigger");
    // The editor comes from d, which must still be alive while the editor is shown and pictured by
    // itself.
    e->show();
    jxtest::SaveWidgetGrab(*e, "usbpd_trigobjwidget");
}
