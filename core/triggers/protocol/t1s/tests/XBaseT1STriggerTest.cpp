// The 10BASE-T1S trigger family under the offscreen platform: the record and its firmware block
// read back by a Python reader for several dialog states, the condition editor's stored bytes,
// the dialog's defaults, conversions and Cancel, the single-condition dialog of the protocol
// analyser's settings page and the oscilloscope program's variant.
#include "core/triggers/protocol/dali/tests/ConditionFamilyTests.h"
#include "core/triggers/protocol/t1s/XBaseT1S_ClauseStruct.h"
#include "core/triggers/protocol/t1s/XBaseT1S_SingleTrigDlg.h"
#include "core/triggers/protocol/t1s/XBaseT1S_TrigObj.h"
#include "core/triggers/protocol/t1s/XBaseT1S_TrigObjWidget.h"
#include "core/triggers/protocol/t1s/XBaseT1S_Trigger.h"
#include "core/triggers/channel/tests/SaveGrab.h"
#include "core/triggers/clause/dialog/cClauseObjBtn.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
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
using namespace jx::triggers::t1s;

namespace t1stest {

using Fields = std::map<std::string, unsigned long long>;

using conditionfamilytest::ZeroRecord;
// Runs the named script over a record and an optional firmware block and returns what it parsed as
// named numbers. An empty map means the script failed, in which case the error string tells why.
const conditionfamilytest::BlockReader<unsigned long long> ReadWithPython{"core/triggers/protocol/t1s/tests/read_t1s_block.py"};

// Shown first, so that the grab has its layout.
void GrabShown(QWidget &widget, const QString &name)
{
    // Grabs are opt-in: with JX_WIDGET_GRABS unset or empty nothing is shown or saved, so an
    // ordinary run has no side effects here.
    if (qEnvironmentVariableIsEmpty("JX_WIDGET_GRABS"))
        return;
    widget.show();
    // Delivers the pending layout and paint events, without which the grab could catch the widget
    // before its children have their places.
    QCoreApplication::processEvents();
    SaveGrab(widget.grab(), name);
}

// Sends the clause box a made-up Enter event, since the offscreen platform has no pointer to hover
// with. The dialog answers it by bringing up that box's condition editor.
void ShowCondition(XBaseT1S_Trigger &dialog, int box)
{
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(dialog.Box(box), &enter);
}

// Condition n's entry as the editor stores it, read back from a fresh structure's record.
XBaseT1S_TrigObj &Stored(XBaseT1S_ClauseStruct &family, int n)
{
    // The returned reference is the structure's own condition, not a copy, so a later call for the
    // same n changes what an earlier result shows.
    XBaseT1S_TrigObj &c = *family.Condition(n);
    c.m_fValueSet = true;
    // Encodes into the structure's own m_Record. The tests therefore look for the bytes there and
    // not in the record the structure was built from.
    c.Encode(true, &family.m_Record);
    return c;
}

} // namespace t1stest

using namespace t1stest;

// Each case sets up a dialog on a record of the given rate, and the script's reading of the record
// and block is compared with the expected numbers. The default positions of 20 and 60 ns run
// through the cases: at 200 MHz a sample is 5 ns, which gives 4 and 12 samples, and 100 ns gives
// 20.
TEST(XBaseT1STrigger, RecordAndBlockReadBackInPythonForSeveralDialogStates)
{
    const struct
    {
        const char *name;
        uint64_t rate;
        std::function<void(XBaseT1S_Trigger &)> set;
        // With a widget mode the block carries a translated channel: the cases expect 5 to become
        // 1 and 2 to become 255, while without one channel 5 stays 5.
        bool widgetMode;
        Fields expected;
    } cases[] = {
        {"200 MHz, channel 5, line events, preamble 9 / 3 and a frame condition",
         200000000,
         [](XBaseT1S_Trigger &d) {
             d.DataPicker()->setValue(5);
             d.ckStart->setChecked(true);
             d.ckBeacon->setChecked(true);
             d.ckESDOK->setChecked(true);
             d.ckESDJAB->setChecked(true);
             d.ckSymbolError->setChecked(true);
             d.ckPreambleError->setChecked(true);
             d.spPreambleUpper->setValue(9);
             d.spPreambleLower->setValue(3);
             XBaseT1S_TrigObjWidget &w = *d.ClauseStruct()->Condition(0)->EditorWidget();
             // The first destination byte is the most significant of the 48-bit number the script
             // returns, so A5h here and 1010XXXXb in the last byte read as 0xA500000000A0 with
             // mask 0xFF00000000F0.
             w.in_DA[0]->setText("A5h");
             w.in_DA[5]->setText("1010XXXXb");
             w.in_ET1->setText("08h");
             w.in_ET2->setText("00h");
             // Only the second data byte is filled. The count is still 1, because it counts the
             // bytes with a non-zero mask and not the position of the last one.
             w.Input_D[1]->setText("5Ah");
         },
         false,
         {{"pos1", 4}, {"pos2", 12}, {"samples_100ns", 20}, {"pos2_plus1", 13}, {"block_data", 5},
          {"data_channel", 5}, {"start_of_frame", 1}, {"end_of_frame", 0}, {"beacon", 1}, {"esd_ok", 1},
          {"esd_jab", 1}, {"esd_err", 0}, {"symbol_error", 1}, {"preamble_error", 1}, {"fcs_error", 0},
          {"preamble_max", 9}, {"preamble_min", 3}, {"port", 0}, {"flags", 1}, {"version", 100},
          {"timing_rate", 200000000}, {"enables", 1}, {"c0_da", 0xA500000000A0}, {"c0_da_mask", 0xFF00000000F0},
          {"block_c0_da", 0xA500000000A0}, {"block_c0_da_mask", 0xFF00000000F0}, {"c0_et", 0x0800},
          {"c0_et_mask", 0xFFFF}, {"c0_count", 1}, {"c0_data", 0x005A000000000000},
          {"c0_data_mask", 0x00FF000000000000}, {"block_c0_head_zero", 1}, {"c0_type", 0}}},
        {"100 MHz, channel 5 with a widget mode, 25 ns stored as 2 samples",
         100000000,
         [](XBaseT1S_Trigger &d) {
             d.DataPicker()->setValue(5);
             // At 100 MHz a sample is 10 ns, so 25 ns is 2.5 samples and the fraction is dropped.
             d.sp1stPos->setValue(25);
         },
         true, {{"pos1", 2}, {"pos2", 6}, {"samples_100ns", 10}, {"pos2_plus1", 7}, {"block_data", 1}}},
        {"channel 2 with a widget mode is none; 250 MHz and above convert at 4000 ps",
         333000000, [](XBaseT1S_Trigger &d) { d.DataPicker()->setValue(2); }, true,
         {{"pos1", 5}, {"pos2", 15}, {"samples_100ns", 25}, {"block_data", 255}, {"timing_rate", 333000000}}},
        {"a rate of 0 converts as 200 MHz and stays 0", 0, [](XBaseT1S_Trigger &) {}, false,
         {{"pos1", 4}, {"pos2", 12}, {"samples_100ns", 20}, {"rate", 0}, {"timing_rate", 0}}},
        {"the 10BASE-T1S port", 200000000, [](XBaseT1S_Trigger &d) { d.raAuxPort->setChecked(true); }, false,
         {{"port", 1}}},
    };
    conditionfamilytest::RunStateCases<XBaseT1S_Trigger>(
        cases, ReadWithPython,
        {64,
         {},
         564,
         {"header_zero", "program_packed", "options_copied", "entries_copied", "options_reserved_zero", "c0_head_zero",
          "c7_head_zero"}},
        [](const auto &c) { return c.rate; },
        [](XBaseT1S_Trigger &dialog, const Fields &fields, const char *name) {
            // In the analyser layout, building the block also leaves the DATA channel as the sole
            // entry of usedChannels; the scope test below expects the opposite.
            EXPECT_EQ(dialog.usedChannels, QList<int>{dialog.DataPicker()->value()}) << name;
            EXPECT_EQ(dialog.IsPortMapping(), fields.at("port") == 1) << name;
            EXPECT_EQ(dialog.GetChMapBegin(), 15);
            EXPECT_TRUE(dialog.GetMappingNames().isEmpty());
        });
}

// Resets two records that hold leftover bytes and reads them back, then opens a dialog on each to
// show how the capture flag decides between stored values and defaults.
TEST(XBaseT1STrigger, ResetRecordsReadBackInPython)
{
    ClauseTrigRecord record = ZeroRecord(200000000);
    XBaseT1S_Trigger dialog(&record, 0, 16);
    // The reset takes its positions from the dialog as it stands, so this 30 ns must turn up in
    // both records.
    dialog.sp1stPos->setValue(30);

    // The target has a rate of its own, and that rate does the conversion: 30 ns gives 3 samples
    // at 100 MHz, although the dialog's record runs at 200 MHz.
    ClauseTrigRecord reset = ZeroRecord(100000000);
    // Leftover bytes over the settings region, so that a field the reset fails to write reads back
    // as garbage instead of passing as zero.
    std::memset(RecordBytes(reset) + 100, 0x5A, 900);
    dialog.ResetRecord(&reset, true);
    ClauseTrigRecord channels = ZeroRecord(200000000);
    std::memset(RecordBytes(channels) + 300, 0xA5, 900);
    // The first channel of the list becomes the DATA channel, hence the 9 expected below; the
    // second has no effect on that field.
    const int list[2] = {9, 3};
    dialog.ResetRecordChannels(&channels, list, 2);

    const struct
    {
        const char *name;
        const ClauseTrigRecord &record;
        Fields expected;
    } cases[] = {
        {"reset at 100 MHz on the port", reset,
         {{"pos1", 3}, {"pos2", 6}, {"samples_100ns", 10}, {"pos2_plus1", 7}, {"port", 1}, {"flags", 0},
          {"data_channel", 0}}},
        {"reset with the channels at 200 MHz", channels,
         {{"pos1", 6}, {"pos2", 12}, {"samples_100ns", 20}, {"pos2_plus1", 13}, {"port", 0}, {"flags", 1},
          {"data_channel", 9}}},
    };
    for (const auto &c : cases) {
        std::string error;
        const Fields f = ReadWithPython(c.record, nullptr, 0, error);
        // Stops here when the script gave nothing, since the at() calls below would throw on an
        // empty map.
        ASSERT_FALSE(f.empty()) << error;
        // Values that both kinds of reset leave alike, whatever the target's rate, port or channel
        // list was.
        const Fields common = {{"mark_size", 2288}, {"version", 101},    {"rate", 0},          {"timing_rate", 0},
                               {"preamble_max", 6}, {"preamble_min", 1}, {"slot0", 0x80000001}, {"slots_off", 1},
                               {"program_start", 1}, {"enables", 0},     {"beacon", 0},        {"c4_data_mask", 0}};
        for (const auto &[key, value] : common)
            EXPECT_EQ(f.at(key), value) << c.name << ": " << key;
        for (const auto &[key, value] : c.expected)
            EXPECT_EQ(f.at(key), value) << c.name << ": " << key;
    }

    // Both open without a fault and show the defaults where the reset record holds no trigger.
    XBaseT1S_Trigger reopened(&reset, 0, 16);
    // The record says port 1 and 3 samples, but its flags are 0, so the dialog ignores both and
    // shows the LA port and 20 ns.
    EXPECT_TRUE(reopened.raLAPort->isChecked());
    EXPECT_EQ(reopened.sp1stPos->value(), 20);
    XBaseT1S_Trigger fromChannels(&channels, 0, 16);
    // Here the flag is set, so the stored values count: channel 9, and 12 samples of 5 ns as 60
    // ns.
    EXPECT_EQ(fromChannels.DataPicker()->value(), 9);
    EXPECT_EQ(fromChannels.sp2ndPos->value(), 60);
}

// Types each text into a source address byte and a data byte of one condition and checks the
// resulting pair, both in the condition and in the record.
TEST(XBaseT1STrigger, EditorStoresEachTextAsValueAndMask)
{
    // The mask marks the bits that are compared and the value holds 0 wherever the mask does. X5h
    // thus gives 0x05 with mask 0x0F, a plain 165 is decimal and gives 0xA5, and an empty text
    // compares nothing.
    const struct
    {
        const char *text;
        uint8_t value, mask;
    } cases[] = {
        {"a5h", 0xA5, 0xFF}, {"A5H", 0xA5, 0xFF}, {"  ,a5h", 0xA5, 0xFF}, {"1010XXXXb", 0xA0, 0xF0},
        {"X5h", 0x05, 0x0F}, {"165", 0xA5, 0xFF}, {"", 0x00, 0x00},
        // The reader's own rule: a decimal token ends at the first character that is none, and
        // what follows is ignored; a token it rejects leaves the byte don't care.
        {"5Q", 0x05, 0xFF}, {"12G", 0x0C, 0xFF}, {"XX", 0x00, 0x00}, {"2b", 0x00, 0x00}, {"5Xq", 0x00, 0x00},
    };
    ClauseTrigRecord record = ZeroRecord(200000000);
    XBaseT1S_ClauseStruct family(&record);
    XBaseT1S_TrigObjWidget &w = *family.Condition(3)->EditorWidget();
    for (const auto &c : cases) {
        w.in_SA[2]->setText("77h");   // whatever came before, the new text decides
        w.in_SA[2]->setText(c.text);
        w.Input_D[4]->setText(c.text);
        const XBaseT1S_TrigObj &stored = Stored(family, 3);
        EXPECT_EQ(stored.m_SourceValue[2], c.value) << c.text;
        EXPECT_EQ(stored.m_SourceMask[2], c.mask) << c.text;
        EXPECT_EQ(stored.m_DataValue[4], c.value) << c.text;
        EXPECT_EQ(stored.m_DataMask[4], c.mask) << c.text;
        // Entries lie one after another, kEntrySize apart, so condition 3 starts three entries
        // after the first.
        const uint8_t *entry = RecordBytes(family.m_Record) + kEntryOffset + 3 * kEntrySize;
        EXPECT_EQ(entry[entry::kSourceValue + 2], c.value) << c.text;
        EXPECT_EQ(entry[entry::kSourceMask + 2], c.mask) << c.text;
    }
}

// Takes one condition through IPv4 data, reopening, raw data with an offset and a reset, checking
// its record entry after each encode.
TEST(XBaseT1STrigger, EditorDataTypesOffsetsAndReopening)
{
    ClauseTrigRecord record = ZeroRecord(200000000);
    XBaseT1S_ClauseStruct family(&record);
    XBaseT1S_TrigObj &condition = *family.Condition(1);
    XBaseT1S_TrigObjWidget &w = *condition.EditorWidget();
    // Puts the editor into its default state, in which raw bytes are don't care but the IP entries
    // are a definite 0.
    condition.Reset();
    EXPECT_EQ(w.in_DA[0]->text(), "XXh");
    EXPECT_EQ(w.Input_D_IP[7]->text(), "0");
    EXPECT_FALSE(w.cbOffset->isChecked());

    // "IPv4 ": offset 12 enabled whatever the offset box shows; the IP entries are the data.
    w.cbOffset->setChecked(false);
    w.spOfs->setValue(40);
    w.cbDataType->setCurrentIndex(1);
    // isHidden tells whether this group itself was hidden. isVisible would be false for both
    // groups, because the editor is not on screen.
    EXPECT_TRUE(w.gbRaw->isHidden());
    EXPECT_FALSE(w.gbIPv4->isHidden());
    EXPECT_FALSE(w.cbOffset->isEnabled());
    const char *ip[8] = {"192", "168", "1", "1010XXXXb", "10", "0", "0", "7"};
    for (int k = 0; k < 8; ++k)
        w.Input_D_IP[k]->setText(ip[k]);
    // A raw byte typed while IPv4 is selected must not reach the entry; its first data byte stays
    // 192.
    w.Input_D[0]->setText("11h");
    Stored(family, 1);
    // Points into the structure's record and so shows the result of each later encode of this
    // condition as well.
    const uint8_t *entry = RecordBytes(family.m_Record) + kEntryOffset + kEntrySize;
    EXPECT_EQ(entry[entry::kOffsetLow], 12);
    // Bit 7 of the high byte enables the offset and the low bits carry its upper part, which is 0
    // for an offset of 12.
    EXPECT_EQ(entry[entry::kOffsetHigh], 0x80);
    // All eight IP bytes count, the zeros included, because a typed 0 is a value to match and has
    // a non-zero mask.
    EXPECT_EQ(entry[entry::kCount] & 0x0F, 8);
    EXPECT_EQ(entry[entry::kDataValue], 192);
    EXPECT_EQ(entry[entry::kDataValue + 3], 0xA0);
    EXPECT_EQ(entry[entry::kDataMask + 3], 0xF0);
    // The data type is kept outside the entry, in a byte per condition, so this is the one for
    // condition 1.
    EXPECT_EQ(RecordBytes(family.m_Record)[kDataTypeOffset + 1], 1);

    // Reopened: whole IP bytes in decimal, a partial one as its pattern in both entries.
    XBaseT1S_ClauseStruct loaded(&family.m_Record);
    loaded.EncodeProtocol(false);
    XBaseT1S_TrigObjWidget &r = *loaded.Condition(1)->EditorWidget();
    EXPECT_EQ(r.cbDataType->currentIndex(), 1);
    EXPECT_EQ(r.Input_D_IP[0]->text(), "192");
    // The low four bits are all don't care, so the byte can be written as one hex digit and an X.
    // A pattern like this has no decimal form.
    EXPECT_EQ(r.Input_D_IP[3]->text().toStdString(), "AXh");
    EXPECT_EQ(r.Input_D[3]->text().toStdString(), "AXh");
    // The raw entries are filled from the same bytes as the IP entries, in hex: 192 is C0h.
    EXPECT_EQ(r.Input_D[0]->text().toStdString(), "C0h");
    EXPECT_TRUE(r.cbOffset->isChecked());
    EXPECT_EQ(r.spOfs->value(), 12);

    // Raw data at offset 1499; masks on bytes 2 and 7 only count 2; the reserved bytes go out as 0.
    w.cbDataType->setCurrentIndex(0);
    EXPECT_TRUE(w.cbOffset->isEnabled());
    w.cbOffset->setChecked(true);
    w.spOfs->setValue(1499);
    for (int k = 0; k < 8; ++k)
        w.Input_D[k]->setText(k == 1 || k == 6 ? "3Ch" : "XXh");
    // Stale reserved bytes are planted both in the condition and in the record, as either could
    // leak into the encoded entry.
    condition.m_Reserved[0] = 0x12;
    RecordBytes(family.m_Record)[kEntryOffset + kEntrySize + entry::kReserved] = 0x34;
    // The count uses only the low four bits of its byte. The upper four belong to something else
    // and must survive, so 0xA0 becomes 0xA2.
    RecordBytes(family.m_Record)[kEntryOffset + kEntrySize + entry::kCount] = 0xA0;
    Stored(family, 1);
    // 1499 is 0x5DB: 0xDB goes into the low byte and 5 into the high one, which reads 0x85 in the
    // record once the enable bit is added.
    EXPECT_EQ(condition.m_u8OffsetLow, 0xDB);
    EXPECT_EQ(condition.m_u8OffsetHigh, 5);
    EXPECT_EQ(entry[entry::kReserved], 0);
    EXPECT_EQ(entry[entry::kReserved + 1], 0);
    EXPECT_EQ(entry[entry::kCount], 0xA2);
    EXPECT_EQ(entry[entry::kOffsetHigh], 0x85);
    XBaseT1S_ClauseStruct again(&family.m_Record);
    again.EncodeProtocol(false);
    EXPECT_EQ(again.Condition(1)->EditorWidget()->spOfs->value(), 1499);
    EXPECT_EQ(again.Condition(1)->EditorWidget()->cbDataType->currentIndex(), 0);

    // Every mask zero counts 0; after a reset the IP entries store 0 with mask 0xFF.
    condition.Reset();
    Stored(family, 1);
    // The low four bits alone are compared, as the upper four keep what the record already had.
    EXPECT_EQ(entry[entry::kCount] & 0x0F, 0);
    w.cbDataType->setCurrentIndex(1);
    Stored(family, 1);
    EXPECT_EQ(condition.m_DataMask[5], 0xFF);
    EXPECT_EQ(condition.m_DataValue[5], 0);

    // The offset relabels the raw bytes.
    w.cbDataType->setCurrentIndex(0);
    w.cbOffset->setChecked(true);
    // setChecked does not emit clicked, so the slot has to be called by hand to get the effect of
    // a user's click.
    w.on_cbOffset_clicked(true);
    w.spOfs->setValue(100);
    // Labels count from 1 while the offset counts from 0, so at offset 100 the first raw byte is
    // byte 101 and the eighth byte 108.
    EXPECT_EQ(w.label_Dn[0]->text(), "Byte 101");
    EXPECT_EQ(w.label_Dn[7]->text(), "Byte 108");
    w.on_cbOffset_clicked(false);
    EXPECT_EQ(w.label_Dn[0]->text(), "Byte 1");
    EXPECT_FALSE(w.spOfs->isEnabled());
}

// The record carries stray port, event and preamble bytes but no capture flag, so none of them may
// show in the dialog.
TEST(XBaseT1STrigger, AFreshDialogOnAnUnsetRecordShowsTheDefaults)
{
    ClauseTrigRecord record = ZeroRecord(200000000);
    RecordBytes(record)[kPortOffset] = 1;
    RecordBytes(record)[kEventsOffset] = 0x1F;
    RecordBytes(record)[kPreambleOffset] = 0x32;
    XBaseT1S_Trigger dialog(&record, 0, 16);
    EXPECT_EQ(dialog.objectName(), "XBaseT1S_Trigger");
    EXPECT_TRUE(dialog.raLAPort->isChecked());
    const QList<QCheckBox *> simple = dialog.gbSimpleTrig->findChildren<QCheckBox *>();
    // This count guards the loop below, which would pass without checking anything if the boxes
    // were not found.
    EXPECT_EQ(simple.size(), 14);
    for (QCheckBox *box : simple)
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_EQ(dialog.spPreambleUpper->value(), 6);
    EXPECT_EQ(dialog.spPreambleLower->value(), 1);
    // The lower limit cannot exceed the upper one, so its maximum follows the upper box's value of
    // 6.
    EXPECT_EQ(dialog.spPreambleLower->maximum(), 6);
    EXPECT_EQ(dialog.sp1stPos->value(), 20);
    EXPECT_EQ(dialog.sp2ndPos->value(), 60);
    EXPECT_EQ(dialog.sp1stPos->suffix(), " ns");
    // Sixteen channels are numbered from 0, which makes 15 the highest.
    EXPECT_EQ(dialog.DataPicker()->maximum(), 15);
    EXPECT_TRUE(dialog.spData->isHidden());
    EXPECT_TRUE(dialog.raAuxPort->isHidden());
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);
    EXPECT_EQ(dialog.boxCount, 1);   // one clause state
    ShowCondition(dialog, 0);
    EXPECT_TRUE(dialog.ClauseStruct()->Condition(0)->EditorWidget()->isVisibleTo(&dialog));
    GrabShown(dialog, "t1s_trigger_defaults");
}

// Positions are stored as whole samples, so a reopened dialog can show less than was entered. At
// 500 MHz this layout still counts in 4 ns steps: 21 ns is stored as 5 samples and returns as 20,
// 55 ns as 13 and returns as 52.
TEST(XBaseT1STrigger, PositionsConvertBothWaysAndThePreambleLimits)
{
    const struct
    {
        uint64_t rate;
        int first, second;
        int reopenFirst, reopenSecond;
    } cases[] = {
        {200000000, 20, 60, 20, 60},
        {100000000, 25, 60, 20, 60},
        {250000000, 20, 60, 20, 60},
        {500000000, 21, 55, 20, 52},
    };
    for (const auto &c : cases) {
        ClauseTrigRecord record = ZeroRecord(c.rate);
        {
            XBaseT1S_Trigger dialog(&record, 0, 16);
            dialog.sp1stPos->setValue(c.first);
            dialog.sp2ndPos->setValue(c.second);
            // OK is what writes the record. The second dialog is then built from those stored
            // samples alone.
            QTest::mouseClick(dialog.bnOK, Qt::LeftButton);
        }
        XBaseT1S_Trigger reopened(&record, 0, 16);
        EXPECT_EQ(reopened.sp1stPos->value(), c.reopenFirst) << c.rate;
        EXPECT_EQ(reopened.sp2ndPos->value(), c.reopenSecond) << c.rate;
    }

    ClauseTrigRecord record = ZeroRecord(200000000);
    XBaseT1S_Trigger dialog(&record, 0, 16);
    // Widened first, so that any limit seen below was set by the upper box and is not left from
    // the start.
    dialog.spPreambleLower->setRange(1, 15);
    dialog.spPreambleUpper->setValue(8);
    dialog.spPreambleLower->setValue(5);
    // Lowering the upper box to 3 cuts the lower box's maximum to 3, and that pulls its value down
    // from 5.
    dialog.spPreambleUpper->setValue(3);
    EXPECT_EQ(dialog.spPreambleLower->value(), 3);
    EXPECT_EQ(dialog.spPreambleLower->minimum(), 1);
    EXPECT_EQ(dialog.spPreambleLower->maximum(), 3);
}

// Stores a port trigger with OK, then reopens it, edits it and presses Default, after which Cancel
// must leave the stored record as it was.
TEST(XBaseT1STrigger, PortDefaultAndCancel)
{
    ClauseTrigRecord record = ZeroRecord(100000000);
    {
        XBaseT1S_Trigger dialog(&record, 0, 16);
        dialog.raAuxPort->setChecked(true);
        dialog.ckCRCError->setChecked(true);
        dialog.DataPicker()->setValue(7);
        QTest::mouseClick(dialog.bnOK, Qt::LeftButton);
    }
    // A pattern in bytes 1500 to 2199, so that a cancelled dialog clearing or rewriting them would
    // show as a difference.
    std::memset(RecordBytes(record) + 1500, 0xA5, 700);
    conditionfamilytest::ExpectCancelKeepsRecord<XBaseT1S_Trigger>(record, [](XBaseT1S_Trigger &dialog) {
        EXPECT_TRUE(dialog.raAuxPort->isChecked());
        // The port brings its own signal, so the channel entry is disabled until the LA port is
        // chosen again.
        EXPECT_FALSE(dialog.spData->isEnabled());
        EXPECT_TRUE(dialog.IsPortMapping());
        EXPECT_TRUE(dialog.ckCRCError->isChecked());
        dialog.ckESDHB->setChecked(true);
        dialog.sp2ndPos->setValue(75);
        QTest::mouseClick(dialog.bnDefault, Qt::LeftButton);
        EXPECT_TRUE(dialog.raLAPort->isChecked());
        EXPECT_TRUE(dialog.spData->isEnabled());
        EXPECT_FALSE(dialog.ckCRCError->isChecked());
        EXPECT_EQ(dialog.DataPicker()->value(), 7);   // Default keeps the DATA channel
    });
}

TEST(XBaseT1STrigger, ScopeVariantNamesItsChannelAndConvertsWithThePlainPeriod)
{
    ClauseTrigRecord record = ZeroRecord(500000000);
    XBaseT1S_Trigger dialog(&record, 0, 16, nullptr, ClauseDialogLayout::Scope);
    dialog.DataPicker()->setValue(6);
    dialog.sp1stPos->setValue(21);
    conditionfamilytest::ExpectScopeBlockLeavesUsedList(dialog, {6});
    // 2000 ps: 21 ns is 10 samples and 60 ns 30, and they reopen as they were.
    EXPECT_EQ(RecordBytes(record)[kFirstPosOffset], 10);
    EXPECT_EQ(RecordBytes(record)[kSecondPosOffset], 30);
    // 100 ns is 50 samples at the plain 2 ns period; the analyser layout would store 25 here, as
    // it converts at 4 ns.
    EXPECT_EQ(RecordBytes(record)[kSamples100nsOffset], 50);
    XBaseT1S_Trigger reopened(&record, 0, 16, nullptr, ClauseDialogLayout::Scope);
    // Half a sample was lost on storing: 21 ns became 10 samples, which is 20 ns.
    EXPECT_EQ(reopened.sp1stPos->value(), 20);
    EXPECT_EQ(reopened.sp2ndPos->value(), 60);
    // An unusual rate that neither call may alter; the comparison is with a second record made the
    // same way.
    ClauseTrigRecord untouched = ZeroRecord(1234);
    const int channels[1] = {4};
    dialog.ResetRecordChannels(&untouched, channels, 1);
    dialog.MakeDefaultRecord(&untouched);
    const ClauseTrigRecord zero = ZeroRecord(1234);
    EXPECT_EQ(std::memcmp(&zero, &untouched, sizeof zero), 0);
    ShowCondition(dialog, 0);
    GrabShown(dialog, "t1s_trigger_scope");
}

TEST(XBaseT1STrigger, SignalChannelIndexes)
{
    ClauseTrigRecord record = ZeroRecord();
    // Built without editors, so the channel access and the decoding are tested on the record
    // alone.
    XBaseT1S_ClauseStruct family(&record, false);
    conditionfamilytest::ExpectOnlyLineChannel(family, kChannelOffset);
    family.EncodeProtocol(false);
    // Decoding takes validity from the record, and this one was not encoded, so the structure must
    // not count as valid.
    EXPECT_FALSE(family.m_fValid);
}

// This dialog takes a bare 52-byte entry and a 128-byte area instead of a trigger record, and
// leaves its results in m_Entry and m_Area.
TEST(XBaseT1STrigger, SingleConditionDialogEntryAndArea)
{
    uint8_t entry[52];
    std::memset(entry, 0, sizeof entry);
    // Stray values within bytes 0 to 4, which OK must clear while it keeps the rest of the entry.
    entry[0] = 0x11;
    entry[3] = 0x22;
    entry[entry::kDestValue] = 0x3C;
    entry[entry::kDestMask] = 0xFF;
    entry[entry::kOffsetLow] = 12;
    entry[entry::kOffsetHigh] = 0x80;
    uint8_t area[128];
    std::memset(area, 0, sizeof area);

    // Area byte 118 zero: the editor's defaults whatever the entry holds.
    {
        XBaseT1S_SingleTrigDlg dialog(entry, area);
        EXPECT_EQ(dialog.windowTitle(), "MII Trigger Settings");
        XBaseT1S_TrigObjWidget &w = *dialog.Condition()->EditorWidget();
        EXPECT_EQ(w.in_DA[0]->text(), "XXh");
        EXPECT_EQ(w.Input_D_IP[0]->text(), "0");
        EXPECT_EQ(w.cbDataType->currentIndex(), 0);
        EXPECT_FALSE(w.cbOffset->isChecked());
        // Showing defaults is a matter of the editor only: m_Entry still holds the bytes passed
        // in.
        EXPECT_EQ(std::memcmp(dialog.m_Entry, entry, 52), 0);
    }

    // Byte 118 set: the entry shows; "Raw Data" with the offset at 12; OK gives bytes 0-4 zero
    // and keeps the enable bit of area byte 119.
    area[118] = 0x01;
    area[119] = 0x01;
    // The data type comes from this byte. It is not inferred from the offset, so an enabled offset
    // of 12 still opens as raw data.
    area[17] = 0;
    {
        XBaseT1S_SingleTrigDlg dialog(entry, area);
        XBaseT1S_TrigObjWidget &w = *dialog.Condition()->EditorWidget();
        EXPECT_EQ(w.in_DA[0]->text().toStdString(), "3Ch");
        EXPECT_EQ(w.cbDataType->currentIndex(), 0);
        EXPECT_TRUE(w.cbOffset->isChecked());
        EXPECT_EQ(w.spOfs->value(), 12);
        w.in_SA[5]->setText("0Fh");
        QTest::mouseClick(dialog.bnOK, Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_FALSE(dialog.m_Entry[0] | dialog.m_Entry[1] | dialog.m_Entry[2] | dialog.m_Entry[3] |
                     dialog.m_Entry[4]);
        EXPECT_EQ(dialog.m_Entry[entry::kDestValue], 0x3C);
        EXPECT_EQ(dialog.m_Entry[entry::kSourceValue + 5], 0x0F);
        EXPECT_EQ(dialog.m_Entry[entry::kSourceMask + 5], 0xFF);
        EXPECT_EQ(dialog.m_Area[119] & 1, 1);
        EXPECT_EQ(dialog.m_Area[17], 0);
    }
    // The counterpart of the case above: an enable bit that is clear must stay clear after OK. The
    // data type chosen in the editor goes to byte 17.
    area[119] = 0x00;
    {
        XBaseT1S_SingleTrigDlg dialog(entry, area);
        dialog.Condition()->EditorWidget()->cbDataType->setCurrentIndex(1);
        QTest::mouseClick(dialog.bnOK, Qt::LeftButton);
        EXPECT_EQ(dialog.m_Area[119] & 1, 0);
        EXPECT_EQ(dialog.m_Area[17], 1);
    }

    // Default changes only the editor; Cancel leaves both results as they were.
    {
        XBaseT1S_SingleTrigDlg dialog(entry, area);
        QTest::mouseClick(dialog.bnDefault, Qt::LeftButton);
        EXPECT_EQ(dialog.Condition()->EditorWidget()->in_DA[0]->text(), "XXh");
        QTest::mouseClick(dialog.bnCancel, Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(std::memcmp(dialog.m_Entry, entry, 52), 0);
        // m_Area is still all zero although the area passed in has byte 118 set, so only OK fills
        // it. m_Entry, by contrast, starts out as the given entry.
        const uint8_t zero[128] = {};
        EXPECT_EQ(std::memcmp(dialog.m_Area, zero, 128), 0);
        GrabShown(dialog, "t1s_single_condition");
    }
}
