// The I2S trigger dialog under the offscreen platform: form states through OK into the record
// and its 78-byte block, read back by a Python reader written from their byte tables; every
// stored record reopened and confirmed again byte for byte; the defaults of a fresh record, the
// preset times a reopened preset record shows, the form's visibility rules and Cancel.
#include "core/triggers/protocol/i2s/I2S_Trigger.h"
#include "testing/python/TriggerBlockReader.h"

#include <QComboBox>
#include <QGroupBox>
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
using namespace jx::triggers::i2s;

namespace i2stest {

using Fields = std::map<std::string, long long>;

// At 200 MHz one sample period is 5 ns, and the timing counts expected below rest on that: a time
// of t ns becomes t / 5 - 1.
ClauseTrigRecord ZeroRecord() { return jxtest::ZeroTriggerRecord(200000000); }

// Hands the record and the block to the Python reader together, so one map can hold a setting as
// stored in the record and as sent in the block. An empty map means that the read failed, with the
// reason in error.
Fields Read(const ClauseTrigRecord &record, const uint8_t *block, int length, std::string &error)
{
    return jxtest::ReadTriggerBlock<long long>("core/triggers/protocol/i2s/tests/read_i2s_block.py", record, block,
                                               length, error);
}

// Looks a widget up by its object name, so the names in these tests must match those the form
// gives its children. A miss is reported with the name, but null is still returned to the caller.
template <typename W>
W *Child(QWidget &d, const char *name)
{
    W *w = d.findChild<W *>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

void Choose(QWidget &d, const char *list, const QString &text)
{
    QComboBox *box = Child<QComboBox>(d, list);
    // The text must match a list entry exactly: findText gives -1 for an unknown text, and that
    // index would leave the box with no selection.
    box->setCurrentIndex(box->findText(text));
}

// setText also works on an edit that is disabled or hidden, so a case can fill a field that the
// chosen comparison does not use.
void Type(QWidget &d, const char *edit, const QString &text) { Child<QLineEdit>(d, edit)->setText(text); }

// click() runs the same slots as a user's click but does nothing on a disabled button, so a case
// must first bring the form into a state that enables the button.
void Click(QWidget &d, const char *button) { Child<QAbstractButton>(d, button)->click(); }

using jxtest::SameBytes;

// One form state and what the reader must find after OK. The expected map may be partial: fields
// it leaves out are not compared.
struct EncodingCase
{
    const char *name;
    // Runs on a newly opened dialog over a zero record, so it sets only what differs from the
    // defaults.
    std::function<void(I2S_Trigger &)> fill;
    Fields expected;
};

// Kept as a positive 64-bit number because the masks are expected unsigned, while the values of
// the Mute and Clip cases are expected signed.
constexpr long long kTop8 = 0xFF000000LL;   // nine positions of "00h", the leading one shifted out

} // namespace i2stest

using namespace i2stest;

// Each case goes through two dialogs: the first writes the record through OK, the second opens
// that record, builds the block and is confirmed again. This checks encoding and decoding against
// each other as well as against the expected fields.
TEST(I2STrigger, FormStatesEncodeAsTheirByteTablesAndReopenByteForByte)
{
    // For a preset the shown_ fields hold the same counts as the block, for example 71 for the 360
    // ns minimum period (360 / 5 - 1) and 87 for 440 ns. A custom setting keeps the times in
    // nanoseconds there instead.
    const EncodingCase cases[] = {
        {"fresh record, OK: the Master preset and a data match on 00h",
         [](I2S_Trigger &) {},
         {{"length", 78},       {"written", 1},       {"method", 0},        {"compare", 0},        {"preset", 0},
          {"unit", 0},          {"full_scale", 2000}, {"kind", 0x80},       {"data_bits_less_one", 7},
          {"shown_period_min", 71}, {"shown_period_max", 87}, {"shown_low_min", 31}, {"shown_high_min", 31},
          {"shown_setup", 255}, {"shown_hold", 19},   {"hold", 19},         {"setup", 255},        {"period_max", 87},
          {"period_min", 71},   {"high_min", 31},     {"low_min", 31},      {"audio", 2},          {"duration", 0},
          {"code", 0},          {"value_a", 0},       {"mask_a", kTop8},    {"value_b", 0},        {"mask_b", kTop8},
          {"sck", 0},           {"ws", 1},            {"sd", 2},            {"block_sck", 0},      {"block_ws", 1},
          {"block_sd", 2},      {"params_match", 1},  {"header_zero", 1},   {"reserved_zero", 1},  {"rate", 200000000}}},
        {"Slave preset on a timing-violation check",
         [](I2S_Trigger &d) {
             Choose(d, "cbMethod", "Timing Violation");
             // The Slave preset swaps the roles of setup and hold: 60 ns setup gives 60 / 5 - 1 =
             // 11, and 0 ns hold gives 255.
             Click(d, "raSlave");
         },
         {{"method", 6},         {"kind", 0x20},       {"preset", 1},        {"shown_period_min", 71},
          {"shown_period_max", 87}, {"shown_low_min", 31}, {"shown_high_min", 31}, {"shown_setup", 11},
          {"shown_hold", 255},   {"hold", 255},        {"setup", 11},        {"period_max", 87},    {"period_min", 71},
          {"high_min", 31},      {"low_min", 31},      {"params_match", 1}}},
        {"Custom times: 100 ns hold gives 19, 0 ns setup 255",
         [](I2S_Trigger &d) {
             Choose(d, "cbMethod", "Timing Violation");
             Click(d, "raCustom");
             // 200 ns gives 200 / 5 - 1 = 39 and 250 ns gives 49, while the shown fields keep 200
             // and 250 as typed.
             Type(d, "edPeriodMin", "200");
             Type(d, "edPeriodMax", "250");
             // Despite the names of the two edits, edDutyMin supplies the minimum high time (160
             // ns, count 31) and edDutyMax the minimum low time (150 ns, count 29).
             Type(d, "edDutyMin", "160");
             Type(d, "edDutyMax", "150");
             // A time of 0 would give the count -1, which is 255 in an unsigned byte.
             Type(d, "edSetupTime", "0");
             Type(d, "edHoldTime", "100");
         },
         {{"preset", 2},          {"kind", 0x20},       {"shown_period_min", 200}, {"shown_period_max", 250},
          {"shown_high_min", 160}, {"shown_low_min", 150}, {"shown_setup", 0}, {"shown_hold", 100},
          {"period_min", 39},     {"period_max", 49},   {"high_min", 31},     {"low_min", 29},      {"setup", 255},
          {"hold", 19}}},
        {"Mute on the value 80h at 8 bits: -127 and +127, five frames",
         [](I2S_Trigger &d) {
             Choose(d, "cbMethod", "Mute");
             // As a signed byte 80h is -128, which has no positive counterpart, so the symmetric
             // limits are -127 and +127, each placed in the top byte of a 32-bit word.
             Type(d, "edPatternA", "80h");
             // The duration is stored as one less than the number of frames, so 5 becomes 4 and
             // the default 1 becomes 0.
             Type(d, "edDuration", "5");
             Click(d, "raChLeft");
         },
         {{"method", 4},         {"kind", 0x80},        {"code", 4},          {"pattern_a", 0x80},
          {"value_a", -127LL * (1 << 24)}, {"value_b", 127LL * (1 << 24)}, {"mask_a", kTop8}, {"duration", 4},
          {"audio", 0},          {"level_method", 0}}},
        {"Clip at 1000 mV of 2000 at 16 bits: the level's code either side",
         [](I2S_Trigger &d) {
             Choose(d, "cbDataBit", "16");
             Choose(d, "cbMethod", "Clip");
             Click(d, "raPUVoltage");
             // 1000 mV is half of full scale, and half of the 16-bit maximum 32767 is 16383 once
             // the fraction is dropped. The limits are minus and plus that code, shifted up by 16
             // bits.
             Type(d, "edFSVoltage", "2000");
             Type(d, "edPatternA", "1000");
             // This duration is expected as 0, the same count as for a single frame, and not as
             // 69999.
             Type(d, "edDuration", "70000");
         },
         {{"unit", 1},           {"code", 5},           {"data_bits_less_one", 15}, {"number_a_milli", 1000000},
          {"value_a", -16383LL * 65536}, {"value_b", 16383LL * 65536}, {"mask_a", 0xFFFF}, {"mask_b", 0xFFFF},
          {"duration", 0}}},
        {"In Range 20h to 10h: the firmware pair comes out ordered",
         [](I2S_Trigger &d) {
             Choose(d, "cbCompare", "In Range");
             // Only value_a and value_b are put in order. pattern_a and pattern_b keep 20h and 10h
             // as typed, so that the reopened form shows what the user entered.
             Type(d, "edPatternA", "20h");
             Type(d, "edPatternB", "10h");
         },
         {{"compare", 4},        {"code", 4},           {"pattern_a", 0x20},  {"pattern_b", 0x10},
          {"value_a", 0x10LL << 24}, {"value_b", 0x20LL << 24}, {"mask_a", kTop8}, {"mask_b", kTop8}}},
        {">= on 7Xh: code 3, B copies A",
         [](I2S_Trigger &d) {
             Choose(d, "cbCompare", ">=");
             // The X digit is not compared: its four mask bits are 0 and its value bits are 0,
             // which leaves value 70h under mask F0h.
             Type(d, "edPatternA", "7Xh");
             // This comparison takes one value, so 55h must not reach the block; B carries A's
             // value and mask instead.
             Type(d, "edPatternB", "55h");
         },
         {{"compare", 2},        {"code", 3},           {"value_a", 0x70LL << 24}, {"mask_a", 0xF0LL << 24},
          {"value_b", 0x70LL << 24}, {"mask_b", 0xF0LL << 24}}},
        {"Rising edge of 20 dB at 32 bits, right channel, channels 5 6 7",
         [](I2S_Trigger &d) {
             Choose(d, "cbDataBit", "32");
             Choose(d, "cbMethod", "Rising Edge");
             // The method has to be chosen first, because a new dialog opens on Data Match, where
             // the dB button is disabled.
             Click(d, "raPUdB");
             // 20 dB below full scale is a factor of 0.1, and a tenth of the 32-bit maximum
             // 2147483647 is 214748364.
             Type(d, "edPatternA", "20");
             Click(d, "raChRight");
             // Three different numbers, none of them a default, so that swapped or ignored
             // channels show up in the record, the block and the channel list.
             d.m_pSCK->setValue(5);
             d.m_pWS->setValue(6);
             d.m_pSD->setValue(7);
         },
         {{"unit", 2},           {"level_method", 1},   {"kind", 0x80},       {"value_a", 214748364},
          {"value_b", 214748364}, {"mask_a", 0},        {"mask_b", 0},        {"audio", 3},         {"sck", 5},
          {"ws", 6},             {"sd", 7},             {"block_sck", 5},     {"block_ws", 6},      {"block_sd", 7},
          {"data_bits_less_one", 31}}},
    };
    for (const EncodingCase &c : cases) {
        SCOPED_TRACE(c.name);
        ClauseTrigRecord caller = ZeroRecord();
        {
            // The inner scope destroys this dialog before the next one opens, so what the second
            // one shows can come only from the caller's record.
            I2S_Trigger d(&caller, 0, 16);
            c.fill(d);
            Click(d, "pbOK");
            EXPECT_EQ(d.result(), QDialog::Accepted);
        }
        I2S_Trigger again(&caller, 0, 16);
        // The block is built without pressing OK, so it reflects what the dialog took from the
        // record when it opened.
        const std::unique_ptr<uint8_t[]> block = again.BuildFwBlock();
        ASSERT_EQ(again.GetFwBlockSize(), 78);
        std::string error;
        const Fields got = Read(caller, block.get(), 78, error);
        ASSERT_FALSE(got.empty()) << error;
        for (const auto &[field, value] : c.expected) {
            // Stops before at(), which would throw for a field the reader does not return.
            ASSERT_TRUE(got.count(field)) << field;
            EXPECT_EQ(got.at(field), value) << field;
        }
        EXPECT_EQ(again.TriggerChannelList, (QList<int>{int(got.at("sck")), int(got.at("ws")), int(got.at("sd"))}));
        // Reopened and confirmed unchanged, the record is the same to the byte.
        const ClauseTrigRecord stored = caller;
        Click(again, "pbOK");
        std::string where;
        EXPECT_TRUE(SameBytes(stored, caller, where)) << where;
    }
}

// A record made without the dialog must still open as a written one and give a block with the
// right channels.
TEST(I2STrigger, TheDefaultRecordCarriesChannelsAndItsMarkOnly)
{
    ClauseTrigRecord record = ZeroRecord();
    const uint16_t channels[3] = {3, 4, 9};
    // ZeroRecord meets the precondition of this call: the record is cleared and its rate is set.
    I2S_Trigger::MakeDefaultRecord(&record, channels);
    I2S_Trigger d(&record, 0, 16);
    const std::unique_ptr<uint8_t[]> block = d.BuildFwBlock();
    std::string error;
    const Fields got = Read(record, block.get(), 78, error);
    ASSERT_FALSE(got.empty()) << error;
    // The default record has a kind of its own, neither the 0x80 of the data triggers nor the 0x20
    // of a timing check.
    EXPECT_EQ(got.at("kind"), 0x40);
    EXPECT_EQ(got.at("nonzero_params"), 1);
    EXPECT_EQ(got.at("written"), 1);
    EXPECT_EQ(got.at("block_sck"), 3);
    EXPECT_EQ(got.at("block_ws"), 4);
    EXPECT_EQ(got.at("block_sd"), 9);
    EXPECT_EQ(d.TriggerChannelList, (QList<int>{3, 4, 9}));
    // A written record opens with its own values rather than the defaults.
    EXPECT_EQ(d.m_pSCK->value(), 3);
}

TEST(I2STrigger, AFreshRecordOpensWithTheDefaultsAndCancelKeepsTheCallersRecord)
{
    ClauseTrigRecord caller = ZeroRecord();
    // A nonzero byte in an otherwise zero record reveals whether Cancel clears or rewrites it. The
    // defaults are still expected, so this byte does not make the record count as written.
    RecordBytes(caller)[500] = 0x5A;
    const ClauseTrigRecord before = caller;
    I2S_Trigger d(&caller, 0, 16);
    EXPECT_EQ(Child<QComboBox>(d, "cbMethod")->currentText(), QStringLiteral("Data Match"));
    EXPECT_EQ(Child<QComboBox>(d, "cbDataBit")->currentText(), QStringLiteral("8"));
    EXPECT_EQ(Child<QComboBox>(d, "cbCompare")->currentText(), QStringLiteral("="));
    EXPECT_EQ(Child<QLineEdit>(d, "edDuration")->text(), QStringLiteral("1"));
    EXPECT_EQ(Child<QLineEdit>(d, "edFSVoltage")->text(), QStringLiteral("2000"));
    EXPECT_EQ(Child<QLineEdit>(d, "edPatternA")->text(), QStringLiteral("00h"));
    EXPECT_EQ(Child<QLineEdit>(d, "edPeriodMin")->text(), QStringLiteral("360"));
    EXPECT_EQ(Child<QLineEdit>(d, "edHoldTime")->text(), QStringLiteral("100"));
    EXPECT_TRUE(Child<QRadioButton>(d, "raChBoth")->isChecked());
    EXPECT_TRUE(Child<QRadioButton>(d, "raPUValue")->isChecked());
    EXPECT_TRUE(Child<QRadioButton>(d, "raMaster")->isChecked());
    EXPECT_EQ(d.m_pWS->value(), 1);
    EXPECT_EQ(d.m_pSD->value(), 2);
    // Taken before the edits below, so the picture shows the default form.
    jxtest::SaveWidgetGrab(d, "i2s_trigger");
    // Changes the form so that Cancel has something to discard.
    Choose(d, "cbMethod", "Clip");
    Type(d, "edPatternA", "1Fh");
    Click(d, "pbCancel");
    EXPECT_EQ(d.result(), QDialog::Rejected);
    std::string where;
    EXPECT_TRUE(SameBytes(before, caller, where)) << where;
}

TEST(I2STrigger, AReopenedPresetRecordShowsThePresetsTimesNotItsCounts)
{
    ClauseTrigRecord caller = ZeroRecord();
    {
        I2S_Trigger d(&caller, 0, 16);
        Choose(d, "cbMethod", "Timing Violation");
        Click(d, "raSlave");
        Click(d, "pbOK");
    }
    I2S_Trigger d(&caller, 0, 16);
    EXPECT_TRUE(Child<QRadioButton>(d, "raSlave")->isChecked());
    // The record holds the count 71 in the shown byte of this time, so the 360 must come from the
    // preset and not from that byte.
    EXPECT_EQ(Child<QLineEdit>(d, "edPeriodMin")->text(), QStringLiteral("360"));
    EXPECT_EQ(Child<QLineEdit>(d, "edPeriodMax")->text(), QStringLiteral("440"));
    EXPECT_EQ(Child<QLineEdit>(d, "edSetupTime")->text(), QStringLiteral("60"));
    EXPECT_EQ(Child<QLineEdit>(d, "edHoldTime")->text(), QStringLiteral("0"));
    // Custom from there writes the times, bounded to what a display byte holds.
    Click(d, "raCustom");
    EXPECT_TRUE(Child<QLineEdit>(d, "edSetupTime")->isEnabled());
    Type(d, "edSetupTime", "60");
    Click(d, "pbOK");
    EXPECT_EQ(RecordBytes(caller)[off::kTimingShown + kSetupTime], 60);
    EXPECT_EQ(RecordBytes(caller)[off::kSetupCount], 11);
    // 360 ns does not fit in a byte and is limited to 255. The count follows the limited time, 255
    // / 5 - 1 = 50, and not the 71 that the preset gives.
    EXPECT_EQ(RecordBytes(caller)[off::kTimingShown + kPeriodMin], 255);
    EXPECT_EQ(RecordBytes(caller)[off::kPeriodMinCount], 50);
}

// One dialog is taken through all the steps, so each check depends on the choices made before it.
TEST(I2STrigger, TheFormShowsWhatTheMethodAndUnitUse)
{
    ClauseTrigRecord caller = ZeroRecord();
    I2S_Trigger d(&caller, 0, 16);
    // The dialog is never shown, so isVisible() would be false for every child. isHidden() tells
    // whether the form itself has hidden the widget.
    auto shown = [&](const char *name) { return !Child<QWidget>(d, name)->isHidden(); };
    Choose(d, "cbMethod", "Timing Violation");
    EXPECT_FALSE(shown("gbDataTrigger"));
    EXPECT_TRUE(shown("gbTimeViolation"));
    // Under a preset the times are for display only; Custom unlocks them.
    EXPECT_FALSE(Child<QLineEdit>(d, "edPeriodMin")->isEnabled());
    Click(d, "raCustom");
    EXPECT_TRUE(Child<QLineEdit>(d, "edPeriodMin")->isEnabled());

    Choose(d, "cbMethod", "Data Match");
    Click(d, "raPUVoltage");
    EXPECT_TRUE(shown("edFSVoltage"));
    EXPECT_EQ(Child<QLabel>(d, "lbPtnAUnit")->text(), QStringLiteral("mV"));
    // With the = comparison only one value is used, so the second unit label stays hidden until a
    // range is chosen.
    EXPECT_FALSE(shown("lbPtnBUnit"));
    Choose(d, "cbCompare", "Not In Range");
    EXPECT_TRUE(shown("lbPtnBUnit"));
    EXPECT_EQ(Child<QLabel>(d, "lbPatternA")->text(), QStringLiteral(" Value > "));
    EXPECT_EQ(Child<QLabel>(d, "lbPatternB")->text(), QStringLiteral(" OR Value < "));
    EXPECT_TRUE(shown("edPatternB"));

    Choose(d, "cbMethod", "Mute");
    Click(d, "raPUdB");
    EXPECT_EQ(Child<QLabel>(d, "lbPtnAUnit")->text(), QStringLiteral("dB"));
    EXPECT_EQ(Child<QLabel>(d, "lbValueTitle")->text(), QStringLiteral("Noise Floor"));
    EXPECT_TRUE(shown("lbPtnEqual"));
    EXPECT_FALSE(shown("cbCompare"));
    // Data Match does not offer dB, so going back must also drop the dB choice made under Mute,
    // which the empty unit label shows.
    Choose(d, "cbMethod", "Data Match");
    EXPECT_FALSE(Child<QRadioButton>(d, "raPUdB")->isEnabled());
    EXPECT_TRUE(Child<QLabel>(d, "lbPtnAUnit")->text().isEmpty());
}
