// The UART trigger family under the offscreen platform: dialog states through OK into the record
// and its 416-byte block, read back by a Python reader written from their byte tables; decode
// and encode again byte for byte; the bit timing of the reset, default and capture-time
// records; the editor's hexadecimal and ASCII values; the dialog's defaults, baud texts and
// Cancel; and a baud rate too slow for the record's 21 bits.
#include "core/triggers/clause/RecordField.h"
#include "core/triggers/protocol/uart/UART_ClauseStruct.h"
#include "core/triggers/protocol/uart/UART_TrigObj.h"
#include "core/triggers/protocol/uart/UART_TrigObjWidget.h"
#include "core/triggers/protocol/uart/UART_Trigger.h"
#include "testing/python/TriggerBlockReader.h"

#include <QCheckBox>
#include <QComboBox>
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
using namespace jx::triggers::uart;

namespace uarttest {

using Fields = std::map<std::string, unsigned long long>;

// The expected sample counts below divide this rate by the baud rate, unless a case names another
// one.
ClauseTrigRecord ZeroRecord(uint64_t rate = 200000000) { return jxtest::ZeroTriggerRecord(rate); }

// Gives an empty map and fills error when the reader fails, so callers assert on that before using
// at(), which would throw. A null block with length 0 reads the record alone.
Fields Read(const ClauseTrigRecord &record, const uint8_t *block, int length, std::string &error)
{
    return jxtest::ReadTriggerBlock<unsigned long long>("core/triggers/protocol/uart/tests/read_uart_block.py",
                                                        record, block, length, error);
}

// Conditions are counted from 0. The editor belongs to its condition, so the pointer is good only
// while the dialog lives.
UART_TrigObjWidget *Editor(UART_Trigger &d, int n)
{
    return d.ClauseStruct()->Condition(n)->EditorWidget();
}

bool RoundTrips(const ClauseTrigRecord &record, std::string &where)
{
    return jxtest::FamilyRoundTrips<UART_ClauseStruct>(record, where);
}

} // namespace uarttest

using namespace uarttest;

TEST(UARTTrigger, DialogStatesThroughOkIntoRecordAndBlock)
{
    // Each case gives a name, a sample rate, the steps on the dialog, the widget-mode flag and the
    // fields expected after OK. In the first, 200000000 / 9600 = 20833.3 is stored as 20833
    // (0x5161), and the half bit, 10416.7, as 10417 (0x28B1).
    const std::vector<jxtest::DialogStateCase<UART_Trigger>> cases = {
        {"defaults: 9600 at 2e8", 200000000, [](UART_Trigger &) {}, false,
         {{"baud", 9600}, {"spb_low", 0x5161}, {"spb_high", 0}, {"half_low", 0x28B1}, {"half_high", 0},
          {"tx", 0}, {"rx", 1}, {"data_bits", 4}, {"parity", 0}, {"stop_bits", 0}, {"frame_byte", 0},
          {"line_byte", 0}, {"version", 100}, {"flags", 1}, {"port", 0}, {"b_tx", 0}, {"b_rx", 1},
          {"timing_rate", 200000000}}},
        {"110 bit/s, 12 data bits, Even, 2 stop bits, idle low, all simple triggers", 200000000,
         [](UART_Trigger &d) {
             // A slow rate puts the count past 16 bits: 200000000 / 110 rounds to 1818182 =
             // 0x1BBE46, split into 0xBE46 in the low word and 0x1B in the high part.
             d.cbDataRate->setEditText("110");
             d.cbDataBit->setCurrentIndex(8);
             d.cbParity->setCurrentIndex(2);
             d.cbStopBit->setCurrentIndex(2);
             d.cbChInput->setCurrentIndex(1);
             for (QCheckBox *c : {d.ckStartFrame, d.ckEndFrame, d.ckBreakFrame, d.ckParityError, d.ckStopBitError})
                 c->setChecked(true);
         },
         false,
         {{"baud", 110}, {"spb", 1818182}, {"spb_low", 0xBE46}, {"spb_high", 0x1B}, {"half", 909091},
          {"data_bits", 8}, {"parity", 2}, {"stop_bits", 2}, {"frame_byte", 0x68}, {"line_byte", 0x8C}}},
        {"typed 115.2k, Rx data 41h 4Xh, skip 3 after a break", 200000000,
         [](UART_Trigger &d) {
             d.cbDataRate->setEditText("115.2k");
             UART_TrigObjWidget *e = Editor(d, 0);
             e->raRx->setChecked(true);
             // Index 1 stands for two values. In "4Xh" the X digit is free, so value 0x40 goes
             // with mask 0xF0, while "41h" compares all eight bits with mask 0xFF. The third
             // value, beyond the size, stays 0 with mask 0.
             e->cbDataSize->setCurrentIndex(1);
             e->edData[0]->setText("41h");
             e->edData[1]->setText("4Xh");
             e->cbByPass->setChecked(true);
             e->spBypass->setValue(3);
         },
         false,
         {{"baud", 115200}, {"spb", 1736}, {"c0_rx", 1}, {"c0_count", 2}, {"c0_v0", 0x41}, {"c0_m0", 0xFF},
          {"c0_v1", 0x40}, {"c0_m1", 0xF0}, {"c0_skip", 3}, {"c0_skip_on", 1}, {"c0_skip_kept", 3},
          {"c0_v2", 0}, {"c0_m2", 0}, {"ascii", 0}}},
        {"ASCII AB in condition 3, 1M", 200000000,
         [](UART_Trigger &d) {
             d.cbDataRate->setEditText("1M");
             UART_TrigObjWidget *e = Editor(d, 3);
             // The ascii field has one bit per condition, so condition 3 gives 1 << 3 = 8. The
             // skip box is left unticked: the typed 9 is remembered in c3_skip_kept while the
             // active c3_skip stays 0.
             e->raASCII->setChecked(true);
             e->edDataASCII->setText("AB");
             e->spBypass->setValue(9);
         },
         false,
         {{"baud", 1000000}, {"spb", 200}, {"half", 100}, {"c3_count", 2}, {"c3_v0", 0x41}, {"c3_v1", 0x42},
          {"c3_m0", 0xFF}, {"c3_m1", 0xFF}, {"ascii", 8}, {"c3_skip", 0}, {"c3_skip_kept", 9}}},
        {"a baud text without a number: 0 samples, written", 200000000,
         [](UART_Trigger &d) { d.cbDataRate->setEditText("fast"); }, false,
         {{"baud", 0}, {"spb", 0}, {"half", 0}}},
        {"sample rate 0 counts as 10 kHz; widget mode remaps Tx/Rx 14/15", 0,
         [](UART_Trigger &d) {
             // Rate 0 is timed as 10000 Hz: 10000 / 1200 = 8.3 samples become 8, and the half bit,
             // 4.17, becomes 4. The record keeps channels 14 and 15, and only the block carries
             // the remapped 10 and 11.
             d.TxBox()->setValue(14);
             d.RxBox()->setValue(15);
             d.cbDataRate->setEditText("1200");
         },
         true,
         {{"spb", 8}, {"half", 4}, {"tx", 14}, {"rx", 15}, {"b_tx", 10}, {"b_rx", 11}}},
        {"500 MHz counts as 250 MHz", 500000000, [](UART_Trigger &) {}, false, {{"spb", 26042}}},
    };
    jxtest::RunDialogStateCases<UART_ClauseStruct>(
        cases, {"core/triggers/protocol/uart/tests/read_uart_block.py",
                416, {"header_zero", "program_packed", "options_copied", "entries_copied"}, false, {"tx", "rx"}, false});
}

TEST(UARTTrigger, ConditionsBeyondTheFourthStayOutOfTheBlock)
{
    ClauseTrigRecord record = ZeroRecord();
    {
        // The scope ends the first dialog after OK, so the bytes set by hand below go into a
        // record that no other dialog is editing.
        UART_Trigger d(&record, 0, 16);
        QTest::mouseClick(d.bnOK, Qt::LeftButton);
    }
    // Entries 4-7 filled by hand: the record keeps them, the block does not carry them.
    for (int i = 348 + 4 * 67; i < 348 + 8 * 67; ++i)
        RecordBytes(record)[i] = 0x3C;
    UART_Trigger d(&record, 0, 16);
    const auto block = d.BuildFwBlock();
    // Block byte 148 matches record byte 348, where the conditions start. Four conditions of 67
    // bytes take 268 bytes and end exactly at block byte 416.
    for (int i = 148; i < 416; ++i)
        ASSERT_EQ(block[i], RecordBytes(record)[348 + (i - 148)]) << i;
    // Bytes 616 to 883 are conditions 4 to 7; all 268 must still be 0x3C after the second dialog
    // was built and its block made.
    EXPECT_EQ(std::count(RecordBytes(record) + 616, RecordBytes(record) + 884, 0x3C), 268);

    // Decoding: +113 bit 5 makes condition 5 ASCII, every other hexadecimal.
    ClauseTrigRecord ascii = ZeroRecord();
    // 0x20 is 1 << 5, the bit of condition 5.
    RecordBytes(ascii)[kAsciiOffset] = 0x20;
    UART_ClauseStruct family(&ascii, false);
    family.EncodeProtocol(false);
    for (int n = 0; n < 8; ++n)
        EXPECT_EQ(family.Condition(n)->m_fHexMode, n != 5) << n;
}

TEST(UARTTrigger, ResetDefaultAndCaptureTimeRecords)
{
    ClauseTrigRecord scratch = ZeroRecord();
    UART_Trigger dialog(&scratch, 0, 16);
    EXPECT_EQ(dialog.GetChMapBegin(), 14);
    EXPECT_EQ(dialog.GetMappingNames(), (QStringList{"Tx", "Rx"}));
    EXPECT_FALSE(dialog.IsPortMapping());

    ClauseTrigRecord reset = ZeroRecord(200000000);
    dialog.ResetRecord(&reset, true);
    std::string error;
    Fields r = Read(reset, nullptr, 0, error);
    ASSERT_FALSE(r.empty()) << error;
    // The rate is expected as 0 because the reset clears it, yet spb is still 20833: the timing
    // was worked out from the 200 MHz the record held on entry.
    const Fields resetExpected = {{"mark_size", 2288}, {"version", 101}, {"rate", 0},     {"tx", 14},
                                  {"rx", 15},          {"port", 1},      {"reset_port", 1}, {"baud", 9600},
                                  {"spb", 20833},      {"half", 10417},  {"start", 1},    {"timing_rate", 50000000}};
    for (const auto &[key, value] : resetExpected)
        EXPECT_EQ(r.at(key), value) << "reset " << key;
    // The unmapped form must go back to channels 0 and 1, replacing the 14 and 15 of the first
    // reset.
    dialog.ResetRecord(&reset, false);
    EXPECT_EQ(ReadAt<int32_t>(reset, kTxOffset), 0);
    EXPECT_EQ(ReadAt<int32_t>(reset, kRxOffset), 1);
    // The reset record's rate was 0 by now: 10 kHz at 9600 bit/s is one sample per bit.
    EXPECT_EQ(ReadAt<uint16_t>(reset, kSpbOffset), 1);

    // The protocol analyser's default takes the UART module's line settings.
    uint8_t params[429] = {};
    params[416] = 12;   // 16 data bits
    params[420] = 1;    // Odd
    params[424] = 3;    // 2.5 stop bits
    params[428] = 1;    // idle low
    ClauseTrigRecord made;
    // A non-zero fill lets the comparison below notice a stray write, even one that clears a byte.
    std::memset(&made, 0x5A, sizeof made);
    const ClauseTrigRecord before = made;
    const int32_t channels[2] = {6, 7};
    // 428 bytes is one short of the last parameter, the idle level at index 428, so the call must
    // leave the record alone.
    UART_Trigger::MakeDefaultRecord(&made, channels, 19200, false, params, 428);
    EXPECT_EQ(std::memcmp(&made, &before, sizeof made), 0);
    UART_Trigger::MakeDefaultRecord(&made, channels, 19200, false, params, 429);
    Fields m = Read(made, nullptr, 0, error);
    ASSERT_FALSE(m.empty()) << error;
    // 200000000 / 19200 = 10416.7 rounds to 10417, and its half, 5208.3, to 5208. The half bit is
    // rounded from the exact quotient and not from the rounded count, which would give 5208.5.
    const Fields madeExpected = {{"rate", 200000000}, {"timing_rate", 200000000}, {"tx", 6}, {"rx", 7},
                                 {"baud", 19200},     {"spb", 10417},             {"half", 5208},
                                 {"data_bits", 12},   {"parity", 1},              {"stop_bits", 3},
                                 {"idle_low", 1},     {"start", 1},               {"flags", 0}};
    for (const auto &[key, value] : madeExpected)
        EXPECT_EQ(m.at(key), value) << "default " << key;

    // Before a capture: the record's own rate, a baud rate of 0 counting as 1.
    WriteAt<uint32_t>(made, kBaudOffset, 0);
    made.sampleRate = 1000000;
    UART_Trigger::UpdateTiming(&made);
    m = Read(made, nullptr, 0, error);
    EXPECT_EQ(m.at("spb"), 1000000u);
    EXPECT_EQ(m.at("half"), 500000u);
}

TEST(UARTTrigger, DialogDefaultsEditorsAndCancel)
{
    ClauseTrigRecord record = ZeroRecord();
    UART_Trigger d(&record, 0, 16);
    EXPECT_EQ(d.TxBox()->value(), 0);
    EXPECT_EQ(d.RxBox()->value(), 1);
    EXPECT_EQ(d.cbDataRate->currentText(), "9600");
    EXPECT_EQ(d.cbDataBit->currentText(), "8 bits");
    EXPECT_EQ(d.cbParity->currentText(), "None");
    EXPECT_EQ(d.cbStopBit->currentText(), "1");
    EXPECT_TRUE(d.raLaPort_3->isChecked());
    EXPECT_FALSE(d.raUART_Port->isEnabled());
    EXPECT_EQ(Editor(d, 0)->DataWidth(), 8);
    // Eight bits make two hexadecimal digits, both free in a new condition.
    EXPECT_EQ(Editor(d, 0)->edData[0]->text(), "XXh");

    // Data size 5 enables five boxes and reads exactly five values.
    UART_TrigObjWidget *e = Editor(d, 0);
    // Index 4 is size 5.
    e->cbDataSize->setCurrentIndex(4);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(e->edData[i]->isEnabled(), i < 5) << i;
    // click() is needed here: setChecked() would not emit clicked, and the slot that swaps the two
    // groups would not run. isHidden() is the right test because the editor is never shown, which
    // makes isVisible() false for both groups.
    e->raASCII->click();
    EXPECT_TRUE(e->gbDataHex->isHidden());
    EXPECT_FALSE(e->gbDataAscii->isHidden());

    // The parity choice narrows the width kept for the editors without telling them.
    d.cbParity->setCurrentIndex(1);
    EXPECT_EQ(d.DataWidth(), 7);
    EXPECT_EQ(e->DataWidth(), 8);
    d.cbParity->setCurrentIndex(0);
    EXPECT_EQ(d.DataWidth(), 8);

    // 12 data bits: a saved condition value ABCh shows as "ABCh" when reopened.
    ClauseTrigRecord wide = ZeroRecord();
    {
        UART_Trigger w(&wide, 0, 16);
        w.cbDataBit->setCurrentIndex(8);
        Editor(w, 1)->edData[0]->setText("ABCh");
        Editor(w, 2)->raASCII->setChecked(true);
        Editor(w, 2)->edDataASCII->setText("AB");
        QTest::mouseClick(w.bnOK, Qt::LeftButton);
    }
    UART_Trigger reopened(&wide, 0, 16);
    EXPECT_EQ(Editor(reopened, 1)->DataWidth(), 12);
    // Twelve bits need three digits, so the full text comes back only if the editors get the width
    // before the values.
    EXPECT_EQ(Editor(reopened, 1)->edData[0]->text(), "ABCh");
    EXPECT_EQ(Editor(reopened, 2)->edDataASCII->text(), "AB");
    EXPECT_TRUE(Editor(reopened, 2)->raASCII->isChecked());
    // The data size follows the ASCII text, which has two characters.
    EXPECT_EQ(Editor(reopened, 2)->cbDataSize->currentText(), "2");

    // Cancel is tried after a plain edit and after Default as well; in both runs the caller's
    // record must match its copy byte for byte.
    for (bool pressDefault : {false, true}) {
        const ClauseTrigRecord before = wide;
        UART_Trigger c(&wide, 0, 16);
        c.cbDataRate->setEditText("300");
        if (pressDefault)
            QTest::mouseClick(c.bnDefault, Qt::LeftButton);
        QTest::mouseClick(c.bnCancel, Qt::LeftButton);
        EXPECT_EQ(c.result(), QDialog::Rejected);
        EXPECT_EQ(std::memcmp(&wide, &before, sizeof wide), 0) << pressDefault;
    }
}

TEST(UARTTrigger, ABaudRateTooSlowForTheRecordHoldsOk)
{
    ClauseTrigRecord record = ZeroRecord();
    UART_Trigger d(&record, 0, 16);
    // The limit at 200 MHz lies near 95.4 bit/s, so 100 and 50 fall on either side of it.
    d.cbDataRate->setEditText("100");   // 2000000 samples: fits 21 bits
    EXPECT_FALSE(d.BaudTooSlow());
    EXPECT_TRUE(d.bnOK->isEnabled());
    d.cbDataRate->setEditText("50");    // 4000000 does not
    EXPECT_TRUE(d.BaudTooSlow());
    EXPECT_FALSE(d.bnOK->isEnabled());
    // What the record would keep: the low 21 bits of the count.
    ClauseTrigRecord wrapped = ZeroRecord();
    // WriteBitTiming makes no range check of its own: 4000000 - 2097152 leaves 1902848 in the
    // record. That is why the dialog holds OK back.
    WriteBitTiming(wrapped, 2e8, 50);
    EXPECT_EQ(ReadAt<uint16_t>(wrapped, kSpbOffset) | (RecordBytes(wrapped)[kSpbHighOffset] << 16),
              int(4000000 & 0x1FFFFF));
    // A baud rate that fits must release OK again without reopening the dialog.
    d.cbDataRate->setEditText("9600");
    EXPECT_TRUE(d.bnOK->isEnabled());
    jxtest::SaveWidgetGrab(d, "uart_trigger");
    Editor(d, 0)->show();
    jxtest::SaveWidgetGrab(*Editor(d, 0), "uart_trigobjwidget");
}
