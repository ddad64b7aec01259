// The serial-flash trigger under the offscreen platform: the dialog's timing triggers and
// channels through OK into the record and its 516-byte block (484 in the oscilloscope program's
// layout), the conditions' entries in both layouts with and without DTR, the older layout's
// conversion, the default record, every stored record reopened byte for byte, and the editor's
// form rules. A Python reader written from the byte tables reads what was written.
#include "core/triggers/protocol/sflash/SFlash_TrigObjWidget.h"
#include "core/triggers/protocol/sflash/SFlash_Trigger.h"
#include "core/triggers/protocol/kit/RecordView.h"
#include "testing/python/TriggerBlockReader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <string>

using namespace jx::triggers;
using namespace jx::triggers::sflash;

namespace sflashtest {

using Fields = std::map<std::string, long long>;

// The default rate of 200 MHz has a period of 5 ns, and many of the times expected below are
// multiples of it.
ClauseTrigRecord ZeroRecord(uint64_t rate = 200000000) { return jxtest::ZeroTriggerRecord(rate); }

// Returns the fields the script read, by name. Callers take an empty map as a failed read and
// report the error text. A null block with length 0 has the record read alone.
Fields Read(const ClauseTrigRecord &record, const uint8_t *block, int length, std::string &error)
{
    return jxtest::ReadTriggerBlock<long long>("core/triggers/protocol/sflash/tests/read_sflash_block.py", record,
                                               block, length, error);
}

using jxtest::SameBytes;
using jxtest::ReopenKeepsBytes;

void ExpectFields(const Fields &got, const Fields &expected, const char *name)
{
    // Just the listed keys are compared, so a case may name a few fields and ignore the rest the
    // reader returns.
    for (const auto &[key, value] : expected) {
        // A missing key is reported here, before at() could throw. The failed assertion leaves
        // this helper but not the calling test.
        ASSERT_TRUE(got.count(key)) << name << ": " << key;
        EXPECT_EQ(got.at(key), value) << name << ": " << key;
    }
}

// The input for one condition editor. The cases fill it by position, so a new member belongs at
// the end or every case must be changed.
struct ConditionSetting
{
    // These are combo box indexes: the cases use 1 for single, 3 for quad and 4 for octal lines,
    // and 0 for a missing address or data phase.
    int cmdMode = 1, addrMode = 0, dataMode = 0;
    int width = 24;
    bool dtr = false, mirror = false, dataIn = false, fixed = false;
    int offset = 0, dummy = 0;
    // An X digit stands for four bits that are not compared, so the default command and address
    // match any value.
    const char *cmdA = "XXh";
    const char *addr = "XXXXXXh";
    std::vector<const char *> data;
};

// Drives the editor through its widgets, so that its slots run as they do for a user. The line
// modes come first: without an address or data phase the buttons below are disabled, and click()
// on a disabled button does nothing.
void Fill(SFlash_TrigObjWidget *e, const ConditionSetting &s)
{
    e->cbCmdMode->setCurrentIndex(s.cmdMode);
    e->cbAddrMode->setCurrentIndex(s.addrMode);
    e->cbDataMode->setCurrentIndex(s.dataMode);
    QToolButton *widths[] = {e->tbAddr8, e->tbAddr16, e->tbAddr24, e->tbAddr32};
    // The width picks the button by its number of bytes: 32 / 8 - 1 is index 3, the 32-bit button.
    widths[s.width / 8 - 1]->click();
    e->cbDDRMode->setCurrentIndex(s.dtr ? 1 : 0);
    e->ckCompCmd->setChecked(s.mirror);
    if (s.dataIn)
        e->raDataIn->click();
    // click() is used because setChecked would not send the clicked signal that
    // on_ckDataOfs_clicked is written for.
    if (s.fixed)
        e->ckDataOfs->click();
    e->spDataOfs->setValue(s.offset);
    e->spDummyCycle->setValue(s.dummy);
    e->edCmdA->setText(QLatin1String(s.cmdA));
    e->edAddr->setText(QLatin1String(s.addr));
    // The editor has four data fields, so a case may list at most four bytes; fields not listed
    // keep their text.
    for (size_t j = 0; j < s.data.size(); ++j)
        e->edData[j]->setText(QLatin1String(s.data[j]));
}

} // namespace sflashtest

using namespace sflashtest;

// Each case opens a blank record, changes some widgets, presses OK and checks the record and block
// through the reader. For the untouched dialog at 200 MHz, tCLQV is 7 steps of 1.25 ns, or 8750
// ps, and the glitch width is 2 periods of 5 ns, or 10000 ps.
TEST(SFlashTrigger, DialogTimingsAndChannelsThroughOkIntoRecordAndBlock)
{
    const struct
    {
        const char *name;
        uint64_t rate;
        std::function<void(SFlash_Trigger &)> set;
        Fields expected;
    } cases[] = {
        {"fresh record at 200 MHz: the defaults", 200000000, [](SFlash_Trigger &) {},
         {{"length", 516}, {"revision", 101}, {"settings", 1}, {"tclqv", 8750}, {"clqv_code", 7}, {"tshsl", 5000},
          {"shsl_code", 1}, {"glitch_width", 10000}, {"glitch_code", 2}, {"glitch_polarity", 0}, {"code_top_zero", 1},
          {"ch0", 1}, {"ch1", 0}, {"ch2", 2}, {"ch10", 10}, {"ch11", 11}, {"c0_cmd_mode", 1}, {"c0_cycles", 8},
          {"c0_end", 8}, {"c0_count", 0}, {"rate_copy_match", 1}}},
        {"fresh record at 250 MHz: a 1 ns step, slider at 7", 250000000, [](SFlash_Trigger &d) {
             // The default at a 1 ns step is (8.75 - 1) / 1 = 7.75, cut to 7; that position is
             // stored as 8000 ps.
             EXPECT_EQ(d.sltCLQV->value(), 7);
         },
         {{"tclqv", 8000}, {"clqv_code", 8}, {"tshsl", 4000}, {"shsl_code", 1}, {"glitch_width", 8000}, {"glitch_code", 2}}},
        {"slider extremes and an Either glitch", 200000000, [](SFlash_Trigger &d) {
             // The last positions stand for 15, 32 and 127 steps: 15 * 1.25 ns is 18750 ps and 32
             // * 5 ns is 160000 ps. The tSHSL code is expected as 0 there, as 32 does not fit in
             // five bits.
             d.sltCLQV->setValue(14);
             d.sltSHSL->setValue(31);
             d.slGlitchTrigTime->setValue(126);
             // Index 3 is "Either", whose item data, also 3, is what gets stored as the polarity.
             d.cbGlitchTrig->setCurrentIndex(3);
             d.spChannel[5]->setValue(12);
         },
         {{"clqv_code", 15}, {"tclqv", 18750}, {"tshsl", 160000}, {"shsl_code", 0}, {"glitch_code", 127},
          {"glitch_polarity", 3}, {"ch5", 12}}},
        {"High glitch", 200000000, [](SFlash_Trigger &d) { d.cbGlitchTrig->setCurrentIndex(2); },
         {{"glitch_polarity", 2}}},
    };
    for (const auto &c : cases) {
        ClauseTrigRecord record = ZeroRecord(c.rate);
        {
            SFlash_Trigger d(&record, 0, 16);
            c.set(d);
            QTest::mouseClick(d.bnOK, Qt::LeftButton);
            EXPECT_EQ(d.result(), QDialog::Accepted) << c.name;
            ASSERT_EQ(d.GetFwBlockSize(), 516);
            // BuildFwBlock also fills usedChannels in this layout, so the channel check below has
            // to come after it.
            auto block = d.BuildFwBlock();
            QList<int> channels;
            for (int i = 0; i < kSignalCount; ++i)
                channels.append(d.spChannel[i]->value());
            // All twelve signals are expected in signal order, the hidden AUX signal among them.
            EXPECT_EQ(d.usedChannels, channels) << c.name;
            std::string error;
            const Fields f = Read(record, block.get(), 516, error);
            ASSERT_FALSE(f.empty()) << c.name << ": " << error;
            ExpectFields(f, c.expected, c.name);
            EXPECT_EQ(f.at("header_zero"), 1) << c.name;
            EXPECT_EQ(f.at("header_match"), 1) << c.name;
            EXPECT_EQ(f.at("codes_match"), 1) << c.name;
            EXPECT_EQ(f.at("entries_match"), 1) << c.name;
        }
        std::string where;
        // The first dialog is already gone here, so the reopened one has just the stored bytes to
        // work from.
        EXPECT_TRUE(ReopenKeepsBytes(
            record, [](ClauseTrigRecord *r) { return std::make_unique<SFlash_Trigger>(r, 0, 16); }, where))
            << c.name << ": " << where;
    }
}

// Each case fills condition 0, presses OK and checks its entry. The end count adds up the phases:
// the first case has 8 command cycles, 32 / 4 = 8 address cycles, 4 dummy cycles and two bytes of
// 2 cycles each, 24 in all.
TEST(SFlashTrigger, ConditionsEncodeTheirEntriesInBothLayouts)
{
    const struct
    {
        const char *name;
        ClauseDialogLayout layout;
        // The values follow the member order of ConditionSetting: three line modes, address width,
        // four flags, offset, dummy cycles, command, address and data bytes.
        ConditionSetting setting;
        // Data bytes fill the word from the top, the last byte highest: A5h, 5Ah gives 0x5AA50000.
        // The count reaches to the last compared byte, so masks in bytes 0 and 2 give 3. With DTR
        // the bytes alternate between two streams: offset 0, 2 dummy cycles and 3 address bytes
        // add up to 5, which is odd, so the first data byte goes to stream B.
        Fields expected;
    } cases[] = {
        {"byte 9 and the end count: quad address 32 bits, 4 dummy, two data bytes on quad lines",
         ClauseDialogLayout::Analyser,
         {1, 3, 3, 32, false, false, false, false, 0, 4, "EBh", "12345678h", {"A5h", "5Ah"}},
         {{"c0_cmd_mode", 1}, {"c0_addr_mode", 3}, {"c0_data_mode", 3}, {"c0_cmd_a", 0xEB}, {"c0_cmd_a_mask", 0xFF},
          {"c0_cmd_b", 0xEB}, {"c0_cmd_b_mask", 0xFF}, {"c0_cycles", 16}, {"c0_addr", 0x12345678},
          {"c0_addr_mask", 0xFFFFFFFF}, {"c0_end", 8 + 8 + 4 + 4}, {"c0_data", 0x5AA50000}, {"c0_data_mask", 0xFFFF0000},
          {"c0_count", 2}, {"c0_width", 32}, {"c0_dummy", 4}, {"c0_first_in_b", 0}, {"c0_data_out", 1}}},
        {"masks only in bytes 0 and 2: three bytes, byte 1 all don't care",
         ClauseDialogLayout::Analyser,
         {1, 0, 1, 24, false, false, true, true, 3, 0, "03h", "XXXXXXh", {"11h", "XXh", "33h"}},
         {{"c0_count", 3}, {"c0_data", 0x33001100}, {"c0_data_mask", 0xFF00FF00}, {"c0_end", 8 * 3 + 8 + 24},
          {"c0_fixed", 1}, {"c0_offset", 3}, {"c0_data_out", 0}}},
        {"no data masks: nothing compared",
         ClauseDialogLayout::Analyser,
         {1, 1, 1, 24, false, false, false, false, 0, 0, "9Fh", "XXXXXXh", {}},
         {{"c0_count", 0}, {"c0_data_mask", 0}, {"c0_end", 8 + 24}}},
        {"octal command with its mirror byte counts twice without DTR",
         ClauseDialogLayout::Analyser,
         {4, 4, 4, 32, false, true, false, false, 0, 0, "EEh", "XXXXXXXXh", {"01h"}},
         {{"c0_cycles", 2 + 4}, {"c0_mirror", 1}, {"c0_octal_out", 1}, {"c0_fixed", 1}, {"c0_end", 1}}},
        {"DTR with O + D + A odd: data byte 0 in stream B",
         ClauseDialogLayout::Analyser,
         {4, 4, 4, 24, true, true, true, false, 0, 2, "EEh", "123456h", {"A1h", "B2h", "C3h"}},
         {{"c0_dtr", 1}, {"c0_cycles", 1 + 2}, {"c0_dtr_cycles", 2}, {"c0_addr", 0x1256}, {"c0_addr_hi", 0x34},
          {"c0_addr_mask", 0xFFFF}, {"c0_addr_mask_hi", 0xFF}, {"c0_first_in_b", 1}, {"c0_mirror", 1},
          {"c0_data", 0xB2000000}, {"c0_stream_b", 0xC3A10000}, {"c0_end", (1 + 3 + 2 + 3 + 2) / 2},
          {"c0_end2", (1 + 3 + 2 + 3 + 1) / 2}, {"c0_count", 3}}},
        {"DTR with O + D + A even: data byte 0 in stream A",
         ClauseDialogLayout::Analyser,
         {4, 4, 4, 16, true, false, true, false, 0, 0, "EEh", "XXXXh", {"A1h", "B2h"}},
         {{"c0_first_in_b", 0}, {"c0_data", 0xA1000000}, {"c0_stream_b", 0xB2000000}, {"c0_mirror", 0}}},
        {"the oscilloscope program's 43-byte entry",
         ClauseDialogLayout::Scope,
         {1, 1, 1, 24, false, false, false, true, 2, 2, "0Bh", "00FF00h", {"12h"}},
         {{"length", 484}, {"c0_cmd_a", 0x0B}, {"c0_cycles", 32}, {"c0_addr", 0x00FF00}, {"c0_end", 8 * 2 + 8 + 24 + 2 + 8},
          {"c0_data", 0x12000000}, {"c0_offset", 2}, {"c0_count", 1}}},
    };
    for (const auto &c : cases) {
        ClauseTrigRecord record = ZeroRecord();
        {
            SFlash_Trigger d(&record, 0, 16, nullptr, c.layout);
            // Condition 0 is the one edited because its fields are what the c0_ names in the
            // expected values refer to.
            Fill(d.ClauseStruct()->Condition(0)->EditorWidget(), c.setting);
            // OK stores the editors into the record; the block built next is read from that
            // record, not from the editors.
            QTest::mouseClick(d.bnOK, Qt::LeftButton);
            auto block = d.BuildFwBlock();
            std::string error;
            const Fields f = Read(record, block.get(), d.GetFwBlockSize(), error);
            ASSERT_FALSE(f.empty()) << c.name << ": " << error;
            ExpectFields(f, c.expected, c.name);
            EXPECT_EQ(f.at("entries_match"), 1) << c.name;
        }
        std::string where;
        // The record is reopened in the layout it was written with, since the two layouts store
        // their condition entries differently.
        EXPECT_TRUE(ReopenKeepsBytes(
            record, [&c](ClauseTrigRecord *r) { return std::make_unique<SFlash_Trigger>(r, 0, 16, nullptr, c.layout); }, where))
            << c.name << ": " << where;
    }
}

// Writes two older 25-byte entries by hand and converts them. The old entry holds no byte count
// that the test sets; the expected counts follow from the cycles.
TEST(SFlashTrigger, ARevision100RecordKeepsEveryConditionAndConvertsOnce)
{
    ClauseTrigRecord old = ZeroRecord();
    old.version = 100;
    uint8_t *b = RecordBytes(old);
    b[231] = 0x03;   // conditions 0 and 1 enabled
    // Condition 0: single command 03h, single address, single data, end count of 8 + 24 + 16.
    uint8_t *e0 = b + 380;
    e0[0] = 1 << 4;    // address mode single (bit 4)
    // Command and data modes are stored as one set bit: 2 is bit 1, single, and the 8 used for
    // condition 1 is bit 3, quad.
    e0[1] = 2;         // command single
    e0[2] = 2;         // data single
    e0[3] = 0x03;
    e0[4] = 0xFF;
    e0[5] = 0x03;
    e0[6] = 0xFF;
    e0[7] = 8 + 24;    // command and address cycles
    e0[8] = 0x56;
    e0[12] = 0xFF;
    // With 32 cycles taken by command and address, 16 remain; at 8 cycles a byte on a single line
    // the expected count is 2.
    e0[16] = 8 + 24 + 16;
    e0[17] = 0xAA;
    e0[21] = 0xFF;
    b[132] = 24;
    // Condition 1: a quad data phase, end count giving 4 bytes (clamped from more).
    uint8_t *e1 = b + 380 + 25;
    e1[1] = 2;
    e1[2] = 8;
    // On quad lines a byte takes 2 cycles, so 250 cycles would be 125 bytes, far more than the
    // four an entry holds.
    e1[16] = 250;
    // The first call converts and moves the version to 101; the second finds that version and must
    // report that it did nothing.
    ASSERT_TRUE(ConvertOldConditions(old));
    EXPECT_EQ(old.version, 101);
    EXPECT_FALSE(ConvertOldConditions(old));
    std::string error;
    // No block has been built, so the reader gets the converted record alone.
    const Fields f = Read(old, nullptr, 0, error);
    ASSERT_FALSE(f.empty()) << error;
    ExpectFields(f, {{"c0_addr_mode", 1}, {"c0_cmd_mode", 1}, {"c0_data_mode", 1}, {"c0_cmd_a", 3}, {"c0_cycles", 32},
                     {"c0_addr", 0x56}, {"c0_addr_mask", 0xFF}, {"c0_end", 48}, {"c0_count", 2}, {"enabled", 3},
                     {"c1_data_mode", 3}, {"c1_count", 4}},
                 "converted");
    // The dialog opens the converted record with condition 0 as stored.
    SFlash_Trigger d(&old, 0, 16);
    SFlash_TrigObj *c0 = d.ClauseStruct()->Condition(0);
    EXPECT_EQ(c0->m_u8CmdAValue, 3);
    EXPECT_TRUE(c0->m_fValueSet);
    // This condition had no command or data values set, so its line mode shows that the second
    // entry was converted and read from its own place.
    EXPECT_EQ(d.ClauseStruct()->Condition(1)->m_u8DataMode, kQuad);
}

TEST(SFlashTrigger, DefaultRecordAndDecodingBounds)
{
    ClauseTrigRecord made = ZeroRecord();
    const uint16_t channels[12] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    // The two public ways to a default record take 16-bit and int channels but share one writer,
    // so the same channels must give the same bytes.
    SFlash_Trigger::MakeDefaultRecordWith(&made, channels);
    ClauseTrigRecord reset = ZeroRecord();
    const int wide[12] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    {
        SFlash_Trigger d(&reset, 0, 16);
        // The target is the record the dialog was opened on; it is cleared and written whole, so
        // nothing the dialog left there affects the comparison.
        d.ResetRecordChannels(&reset, wide, 12);
    }
    std::string where;
    EXPECT_TRUE(SameBytes(made, reset, where)) << where;
    std::string error;
    Fields f = Read(made, nullptr, 0, error);
    ExpectFields(f, {{"size_mark", 2288}, {"revision", 101}, {"settings", 0}, {"tclqv", 1250}, {"tshsl", 5000},
                     {"slot0", 0x80000001LL}, {"ch0", 3}, {"ch11", 14}, {"c0_cmd_mode", 1}},
                 "default record");
    // Without the settings mark the dialog opens with its defaults.
    SFlash_Trigger d(&made, 0, 16);
    // The record holds channel 4 for signal 1 and 3 for signal 0, so reading 0 and 1 here shows
    // that the defaults were used instead of the stored channels.
    EXPECT_EQ(d.spChannel[1]->value(), 0);
    EXPECT_EQ(d.spChannel[0]->value(), 1);
    EXPECT_TRUE(d.gbtSHSL->isChecked());
    // Position 6 is 8.75 ns; the 1250 ps in the record would have given position 0.
    EXPECT_EQ(d.sltCLQV->value(), 6);
    EXPECT_EQ(d.slGlitchTrigTime->value(), 1);

    // A damaged count of data bytes is cut at the four an entry holds.
    ClauseTrigRecord damaged = ZeroRecord();
    damaged.captureFlags = 1;
    RecordBytes(damaged)[380 + 4] = 2;   // single data lines
    // The count byte is set far above the four data bytes an entry has room for, and decoding must
    // still finish with the mode intact.
    RecordBytes(damaged)[156] = 200;
    // The clause structure is used without a dialog, so this checks decoding apart from any widget
    // limits.
    SFlash_ClauseStruct family(&damaged, false);
    family.EncodeProtocol(false);
    EXPECT_EQ(family.Condition(0)->m_u8DataMode, kSingle);

    // Channel count 0: every channel box fixed at 0.
    ClauseTrigRecord zero = ZeroRecord();
    SFlash_Trigger none(&zero, 0, 0);
    // The defaults set this box to channel 3, and its maximum of 0 holds it at 0.
    EXPECT_EQ(none.spChannel[3]->maximum(), 0);
    // The dialog is not shown in this test, so isVisible would be false for every box; isHidden
    // tells which one was hidden on purpose.
    EXPECT_TRUE(none.spChannel[11]->isHidden());
}

// A stored record's times and rate as a settings file may hold them after damage (a rate whose
// period is below a picosecond counts times in whole picoseconds): the sliders take their
// nearest ends.
TEST(SFlashTrigger, StoredTimesFarOutsideTheSlidersOpenAtTheirEnds)
{
    // At 200 MHz a step is 5000 ps; at the second rate the period is a quarter of a picosecond.
    // There the smallest time, less one, falls below the int range, which is the case SliderSteps
    // clamps.
    for (const uint64_t rate : {uint64_t(200000000), uint64_t(4000000000000)})
    for (const int32_t time : {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
        ClauseTrigRecord record = ZeroRecord(rate);
        {
            SFlash_Trigger d(&record, 0, 16);
            // OK is pressed first so that the record carries the settings mark; without it the
            // second dialog would open with its defaults and ignore the times written below.
            QTest::mouseClick(d.bnOK, Qt::LeftButton);
        }
        kit::RecordView(record).SetI32(kShslOffset, time);
        kit::RecordView(record).SetI32(kGlitchWidthOffset, time);
        SFlash_Trigger d(&record, 0, 16);
        const bool low = time < 0;
        // A negative time must end at the lowest position and a huge one at the highest, with no
        // wrap to the opposite end.
        EXPECT_EQ(d.sltSHSL->value(), low ? d.sltSHSL->minimum() : d.sltSHSL->maximum()) << rate << " " << time;
        EXPECT_EQ(d.slGlitchTrigTime->value(), low ? d.slGlitchTrigTime->minimum() : d.slGlitchTrigTime->maximum())
            << rate << " " << time;
    }
}

// Walks one editor through its modes, checking labels and enabled states, then saves to the
// condition object and cancels the dialog. The steps build on each other, so their order matters.
TEST(SFlashTrigger, EditorFormRulesAndCancel)
{
    ClauseTrigRecord record = ZeroRecord();
    // Copied before the dialog opens, so the last check also covers anything the constructor might
    // change in the record.
    const ClauseTrigRecord before = record;
    SFlash_Trigger d(&record, 0, 16);
    SFlash_TrigObjWidget *e = d.ClauseStruct()->Condition(0)->EditorWidget();
    EXPECT_EQ(e->lbCmdMode->text(), QStringLiteral("Single Mode"));
    EXPECT_EQ(e->lbCmdCycle->text(), QStringLiteral("8 cycles"));
    EXPECT_FALSE(e->wdAddress->isEnabled());
    EXPECT_FALSE(e->tbAddr8->isEnabled());
    EXPECT_FALSE(e->wdData->isEnabled());
    EXPECT_FALSE(e->raDataIn->isEnabled());
    EXPECT_TRUE(e->lbAddrMode->text().isEmpty());
    EXPECT_TRUE(e->lbDataCycle->text().isEmpty());
    EXPECT_TRUE(e->tbAddr24->isChecked());
    EXPECT_TRUE(e->raDataOut->isChecked());
    EXPECT_EQ(e->lbData->palette().color(QPalette::Window), QColor(204, 255, 204));
    // isHidden is checked rather than isVisible, because the dialog itself is not shown here.
    EXPECT_TRUE(e->cbDDRMode->isHidden());
    EXPECT_TRUE(e->ckCompCmd->isHidden());
    e->cbCmdMode->setCurrentIndex(4);
    EXPECT_FALSE(e->cbDDRMode->isHidden());
    EXPECT_EQ(e->lbCmdCycle->text(), QStringLiteral("1 cycles"));
    e->cbAddrMode->setCurrentIndex(3);
    e->tbAddr32->click();
    // 32 address bits on four lines take 32 / 4 = 8 cycles; the 24 bits on eight lines below take
    // 3.
    EXPECT_EQ(e->lbAddrCycle->text(), QStringLiteral("8 cycles"));
    e->cbAddrMode->setCurrentIndex(4);
    e->tbAddr24->click();
    EXPECT_EQ(e->lbAddrCycle->text(), QStringLiteral("3 cycles"));
    e->cbDataMode->setCurrentIndex(4);
    e->spDataOfs->setValue(7);
    // Octal data forces the fixed offset on, so the box is checked and locked without a click.
    EXPECT_TRUE(e->ckDataOfs->isChecked());
    EXPECT_FALSE(e->ckDataOfs->isEnabled());
    // The labels number the bytes from the offset: the fourth field is byte 7 + 3 = 10.
    EXPECT_EQ(e->lbDataN[3]->text(), QStringLiteral("10"));
    EXPECT_EQ(e->lbDataCycle->text(), QStringLiteral("8 I/O Data"));
    e->raDataIn->click();
    EXPECT_EQ(e->lbData->palette().color(QPalette::Window), QColor(255, 255, 153));
    // Mirror and DTR are kept only with an octal command.
    e->ckCompCmd->setChecked(true);
    // Both options are switched on while the command is octal and then hidden by the return to
    // single; the save below must store them as 0 although the widgets still hold them.
    e->cbDDRMode->setCurrentIndex(1);
    e->cbCmdMode->setCurrentIndex(1);
    EXPECT_TRUE(e->cbDDRMode->isHidden());
    // Command B follows A unless the command must differ.
    EXPECT_FALSE(e->edCmdB->isEnabled());
    // One digit is typed for two: the missing high digit counts as 0 and is compared, the X is
    // not, which gives mask 0xF0 and value 0.
    e->edCmdA->setText(QStringLiteral("Xh"));
    e->SaveToObject();
    SFlash_TrigObj *o = d.ClauseStruct()->Condition(0);
    EXPECT_EQ(o->m_u8MirrorByte, 0);
    EXPECT_EQ(o->m_u8DTR, 0);
    EXPECT_EQ(o->m_u8CmdAMask, 0xF0);
    EXPECT_EQ(o->m_u8CmdAValue, 0);
    // Command B was not typed, yet it has the mask of A, because in the equal state it follows A.
    EXPECT_EQ(o->m_u8CmdBMask, 0xF0);
    // The click turns the condition into "not equal", which makes the second command byte a value
    // of its own.
    e->tbCmdEqual->click();
    EXPECT_TRUE(e->edCmdB->isEnabled());
    e->edCmdB->setText(QStringLiteral("05h"));
    e->SaveToObject();
    EXPECT_EQ(o->m_u8CmdBValue, 5);
    EXPECT_EQ(o->m_u8CmdNotEqual, 1);
    // The glitch width's label and slider follow the polarity.
    d.cbGlitchTrig->setCurrentIndex(0);
    // The slider can be set from code while disabled, and the label still follows: (3 + 1) * 5 ns
    // is 20 ns.
    d.slGlitchTrigTime->setValue(3);
    EXPECT_FALSE(d.slGlitchTrigTime->isEnabled());
    EXPECT_EQ(d.lbGlitchTrigTime->text(), QStringLiteral("Width < 20ns"));
    d.cbGlitchTrig->setCurrentIndex(1);
    EXPECT_TRUE(d.slGlitchTrigTime->isEnabled());
    // The untouched tCLQV slider is at its default position 6, and 7 steps of 1.25 ns make 8.75
    // ns.
    EXPECT_EQ(d.gbtCLQV->title(), QStringLiteral("tCLQV >= 8.750ns"));
    jxtest::SaveWidgetGrab(d, "sflash_trigger");
    jxtest::SaveWidgetGrab(*e, "sflash_trigobjwidget");
    QTest::mouseClick(d.bnCancel, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    std::string where;
    // The saves above went into the condition object, so after Cancel the caller's record must
    // still equal the copy byte for byte.
    EXPECT_TRUE(SameBytes(before, record, where)) << where;
}
