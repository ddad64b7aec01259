// The setup/hold violation dialog under the offscreen platform: form states through OK into the
// record and its 116-byte block, read back by a Python reader written from their byte tables;
// every stored record reopened and confirmed again byte for byte; the defaults of a fresh record,
// the quick and manual channel choices (the sub-dialog answered through the modal-dialog seam),
// a reopening at another sample rate, the channels the block can express, and Cancel.
#include "core/triggers/protocol/setuphold/SetupHoldChManualSetup.h"
#include "core/triggers/protocol/setuphold/SetupHold_Trigger.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/python/TriggerBlockReader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>

using namespace jx::triggers;
using namespace jx::triggers::setuphold;

namespace setupholdtest {

using Fields = std::map<std::string, long long>;

// Zeroes apart from the sample rate, which the dialog takes for a fresh record and opens with its
// defaults. At 200 MHz one sample lasts 1000000000000 / 200000000 = 5000 ps, the factor behind
// most picosecond values expected below.
ClauseTrigRecord ZeroRecord(uint64_t rate = 200000000) { return jxtest::ZeroTriggerRecord(rate); }

// The reader gets the record as well as the block, so one map holds the fields of both. An empty
// map means the reader failed and error says why, so callers check for that before using any
// field. Values are long long because a mask with bit 31 set does not fit a signed 32-bit int.
Fields Read(const ClauseTrigRecord &record, const uint8_t *block, int length, std::string &error)
{
    return jxtest::ReadTriggerBlock<long long>("core/triggers/protocol/setuphold/tests/read_setuphold_block.py",
                                               record, block, length, error);
}

// Finds a widget by its object name and type, which makes both part of what the dialog has to
// keep. A renamed or retyped widget fails here under its name, before the caller uses the pointer.
template <typename W>
W *Child(QWidget &d, const char *name)
{
    W *w = d.findChild<W *>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Looking up QAbstractButton lets one helper press push buttons, tool buttons and radio buttons.
// click() runs the connected slots before it returns, but does nothing on a disabled button.
void Click(QWidget &d, const char *button) { Child<QAbstractButton>(d, button)->click(); }

using jxtest::SameBytes;

// Ticks exactly the given channels in the next channel sub-dialog and confirms it.
void TickNext(ScriptedModalDialogs &dialogs, std::vector<int> channels)
{
    // This only queues the answer; it runs later, when some click opens the sub-dialog. It must
    // therefore be called before that click, and the channel list is captured by value because
    // this function has returned by then.
    dialogs.actOnNextDialog([channels](QDialog &d) {
        auto &manual = dynamic_cast<SetupHoldChManualSetup &>(d);
        // The sub-dialog opens with the current mask already ticked, so without clearing first the
        // old channels would be added to the wanted ones.
        manual.findChild<QPushButton *>(QStringLiteral("bnClear"))->click();
        for (int c : channels)
            manual.Boxes()[c]->setChecked(true);
        manual.findChild<QPushButton *>(QStringLiteral("bnOK"))->click();
    });
}

// One form state: fill changes the freshly opened dialog before OK is pressed, and expected names
// only the fields worth checking. Whatever fill leaves alone keeps its default, such as a hold
// window of 5 samples.
struct EncodingCase
{
    const char *name;
    int channelCount;
    std::function<void(SetupHold_Trigger &, ScriptedModalDialogs &)> fill;
    Fields expected;
};

} // namespace setupholdtest

using namespace setupholdtest;

// Each case goes from the form to the record, then through a second dialog to the block, so the
// block can only be right if the record carried everything. Confirming that second dialog then
// checks that loading and storing undo each other.
TEST(SetupHoldTrigger, FormStatesEncodeAsTheirByteTablesAndReopenByteForByte)
{
    // In the expected flags, bits 2 and 3 hold the edge code that block_edge repeats: 0x09 >> 2 is
    // 2 for rising, 0x05 >> 2 is 1 for falling, 0x0D >> 2 is 3 for either. Bit 1 marks manual
    // mode, hence 0x0B. A window byte is 0x80 plus the sample count, so 5 samples give 0x85, and a
    // disabled window is plain 0.
    const EncodingCase cases[] = {
        {"fresh record at 200 MHz, OK: clock 0 rising, channels 1-8, 5 samples each",
         16,
         [](SetupHold_Trigger &, ScriptedModalDialogs &) {},
         {{"length", 116}, {"flags", 0x09}, {"clock", 0}, {"mask_lo", 0x1FE}, {"mask_hi", 0}, {"setup_ps", 25000},
          {"hold_ps", 25000}, {"clock_mask", 0x0001}, {"block_edge", 2}, {"edge_high_zero", 1}, {"gap_zero", 1},
          {"channels", 0x1FE}, {"setup_byte", 0x85}, {"hold_byte", 0x85}, {"setup_0", 0}, {"setup_1", 0x85},
          {"hold_8", 0x85}, {"setup_9", 0}, {"unused_area_zero", 1}, {"rate", 200000000}}},
        {"falling edge on clock 5, a reversed range 6 to 2, setup disabled, hold capped at 127",
         16,
         [](SetupHold_Trigger &d, ScriptedModalDialogs &) {
             // A range entered backwards covers the same channels as one entered forwards: 6 to 2
             // sets bits 2 to 6, which is 0x7C. Clock channel 5 lies inside the range and stays in
             // the data mask. The hold of 127 samples is stored as 127 * 5000 = 635000 ps.
             d.m_pClock->setValue(5);
             d.m_pStart->setValue(6);
             d.m_pEnd->setValue(2);
             Child<QComboBox>(d, "cbClkEdge")->setCurrentIndex(1);
             Child<QSpinBox>(d, "spSetupTime")->setValue(0);
             Child<QSpinBox>(d, "spHoldTime")->setValue(127);
         },
         {{"flags", 0x05}, {"clock", 5}, {"mask_lo", 0x7C}, {"setup_ps", 0}, {"hold_ps", 635000},
          {"clock_mask", 0x0020}, {"block_edge", 1}, {"channels", 0x7C}, {"setup_byte", 0}, {"hold_byte", 0xFF}}},
        {"either edge on the highest clock the mask holds, one channel",
         64,
         [](SetupHold_Trigger &d, ScriptedModalDialogs &) {
             // Equal start and end select a single channel. Channel 31 is the last bit of the
             // 32-bit data mask and clock 15 the last bit of the 16-bit clock mask, so this case
             // sits on both upper limits.
             d.m_pClock->setValue(15);
             d.m_pStart->setValue(31);
             d.m_pEnd->setValue(31);
             Child<QComboBox>(d, "cbClkEdge")->setCurrentIndex(2);
             Child<QSpinBox>(d, "spSetupTime")->setValue(1);
         },
         {{"flags", 0x0D}, {"clock", 15}, {"mask_lo", 1LL << 31}, {"setup_ps", 5000}, {"clock_mask", 0x8000},
          {"block_edge", 3}, {"channels", 1LL << 31}, {"setup_31", 0x81}, {"hold_31", 0x85}}},
        {"manual choice of channels 0, 9 and 31",
         32,
         [](SetupHold_Trigger &d, ScriptedModalDialogs &dialogs) {
             // The answer is queued first because clicking the manual radio button opens the
             // sub-dialog at once.
             TickNext(dialogs, {0, 9, 31});
             Click(d, "raManualSetup");
         },
         {{"flags", 0x0B}, {"manual", 1}, {"mask_lo", (1LL << 31) | (1 << 9) | 1}, {"channels", (1LL << 31) | (1 << 9) | 1},
          {"setup_0", 0x85}, {"hold_9", 0x85}, {"setup_1", 0}}},
        {"manual choice with no box ticked",
         16,
         [](SetupHold_Trigger &d, ScriptedModalDialogs &dialogs) {
             // An empty manual choice is a valid state: the manual flag must keep the reopened
             // record from falling back to the default channels 1 to 8.
             TickNext(dialogs, {});
             Click(d, "raManualSetup");
         },
         {{"flags", 0x0B}, {"mask_lo", 0}, {"channels", 0}, {"clock_mask", 1}, {"block_edge", 2}}},
    };
    for (const EncodingCase &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedModalDialogs dialogs;
        // Every case starts from its own zeroed record, so no case sees bytes stored by the one
        // before.
        ClauseTrigRecord caller = ZeroRecord();
        {
            SetupHold_Trigger d(&caller, c.channelCount, 0);
            c.fill(d, dialogs);
            Click(d, "bnOK");
            EXPECT_EQ(d.result(), QDialog::Accepted);
            ASSERT_TRUE(d.StoreRecord(caller));
        }
        // No widget of this second dialog is touched before the block is built, so the block rests
        // on the stored record alone.
        SetupHold_Trigger reopened(&caller, c.channelCount, 0);
        ASSERT_EQ(reopened.GetFwBlockSize(), kSetupHoldBlockSize);
        const std::unique_ptr<uint8_t[]> block = reopened.BuildFwBlock();
        EXPECT_TRUE(reopened.TriggerChannelList.isEmpty());
        std::string error;
        const Fields got = Read(caller, block.get(), kSetupHoldBlockSize, error);
        ASSERT_FALSE(got.empty()) << error;
        for (const auto &[key, value] : c.expected) {
            // at() throws for a missing key, so a field name the reader does not deliver is
            // reported here by name first.
            ASSERT_TRUE(got.count(key)) << key;
            EXPECT_EQ(got.at(key), value) << key;
        }
        // Confirmed again unchanged, the record keeps every byte.
        const ClauseTrigRecord first = caller;
        // Windows are shown as whole samples and stored in picoseconds. At an unchanged rate that
        // conversion is exact both ways, 635000 / 5000 = 127 and 127 * 5000 = 635000, so no byte
        // may drift.
        Click(reopened, "bnOK");
        reopened.StoreRecord(caller);
        std::string where;
        EXPECT_TRUE(SameBytes(first, caller, where)) << where;
    }
}

TEST(SetupHoldTrigger, AFreshRecordOpensWithTheDefaultsAndCancelLeavesItAlone)
{
    ClauseTrigRecord caller = ZeroRecord();
    // Fills bytes 146 to 239 with a recognisable value, so that clearing or rewriting the area on
    // OK would show.
    std::memset(RecordBytes(caller) + 146, 0x3C, 94);   // the unused rest of the area, as found
    const ClauseTrigRecord before = caller;
    SetupHold_Trigger d(&caller, 16, 0);
    EXPECT_EQ(d.m_pClock->value(), 0);
    EXPECT_EQ(d.m_pStart->value(), 1);
    EXPECT_EQ(d.m_pEnd->value(), 8);
    EXPECT_EQ(Child<QComboBox>(d, "cbClkEdge")->currentText(), QStringLiteral("Rising"));
    EXPECT_TRUE(Child<QRadioButton>(d, "raQuickSetup")->isChecked());
    EXPECT_EQ(Child<QLabel>(d, "lbSignal")->text(), QStringLiteral("[8 : 1]"));
    EXPECT_EQ(Child<QSpinBox>(d, "spSetupTime")->value(), 5);
    EXPECT_EQ(Child<QSpinBox>(d, "spHoldTime")->text(), QStringLiteral("5 sample(s)"));
    EXPECT_EQ(Child<QLabel>(d, "lbSetupTime")->text(), QStringLiteral("25ns"));
    EXPECT_FALSE(Child<QToolButton>(d, "bnManualSetup")->isEnabled());
    EXPECT_TRUE(d.m_pStart->isEnabled());
    // One decimal, a whole value without its point (the programs' time texts).
    // A window of 0 samples reads "Disabled" in its box and its label.
    Child<QSpinBox>(d, "spHoldTime")->setValue(0);
    EXPECT_EQ(Child<QSpinBox>(d, "spHoldTime")->text(), QStringLiteral("Disabled"));
    EXPECT_EQ(Child<QLabel>(d, "lbHoldTime")->text(), QStringLiteral("Disabled"));
    jxtest::SaveWidgetGrab(d, "setuphold_trigger");
    EXPECT_FALSE(Child<QLabel>(d, "lbPreview")->pixmap(Qt::ReturnByValue).isNull());
    // An edit made just before Cancel shows that changes stay in the dialog's own copy and do not
    // reach the caller's record.
    d.m_pClock->setValue(3);
    Click(d, "bnCancel");
    EXPECT_EQ(d.result(), QDialog::Rejected);
    std::string where;
    EXPECT_TRUE(SameBytes(before, caller, where)) << where;
    // OK keeps the bytes of the area this trigger does not use.
    SetupHold_Trigger again(&caller, 16, 0);
    Click(again, "bnOK");
    again.StoreRecord(caller);
    // The first and the last byte of the filled area, 146 and 146 + 94 - 1 = 239.
    EXPECT_EQ(RecordBytes(caller)[146], 0x3C);
    EXPECT_EQ(RecordBytes(caller)[239], 0x3C);
}

TEST(SetupHoldTrigger, QuickAndManualChoicesReopenAsTheyWereLeft)
{
    ScriptedModalDialogs dialogs;
    ClauseTrigRecord caller = ZeroRecord();
    {
        SetupHold_Trigger d(&caller, 16, 0);
        d.m_pClock->setValue(5);
        d.m_pStart->setValue(2);
        d.m_pEnd->setValue(6);
        Click(d, "bnOK");
        d.StoreRecord(caller);
    }
    {
        SetupHold_Trigger d(&caller, 16, 0);
        EXPECT_EQ(d.m_pClock->value(), 5);
        EXPECT_EQ(d.m_pStart->value(), 2);
        EXPECT_EQ(d.m_pEnd->value(), 6);
        EXPECT_EQ(Child<QLabel>(d, "lbSignal")->text(), QStringLiteral("[6 : 2]"));
        // Manual: the sub-dialog opens with the range ticked; nine channels take two lines.
        bool openedWithRange = false;
        dialogs.actOnNextDialog([&](QDialog &sub) {
            auto &manual = dynamic_cast<SetupHoldChManualSetup &>(sub);
            EXPECT_EQ(manual.Boxes().size(), 16);
            openedWithRange = manual.Boxes()[2]->isChecked() && manual.Boxes()[6]->isChecked() &&
                              !manual.Boxes()[7]->isChecked();
            manual.findChild<QPushButton *>(QStringLiteral("bnSetAll"))->click();
            manual.Boxes()[0]->setChecked(false);
            manual.Boxes()[15]->setChecked(false);
            manual.findChild<QPushButton *>(QStringLiteral("bnOK"))->click();
        });
        Click(d, "raManualSetup");
        EXPECT_TRUE(openedWithRange);
        EXPECT_EQ(dialogs.shownDialogs().last().title, QStringLiteral("Setup and Hold Violation Channel Setup"));
        // All sixteen boxes less 0 and 15 leave channels 1 to 14. The label breaks after the
        // eighth entry, keeping the comma before the line break.
        EXPECT_EQ(Child<QLabel>(d, "lbSignal")->text(),
                  QStringLiteral("1, 2, 3, 4, 5, 6, 7, 8,\r\n9, 10, 11, 12, 13, 14"));
        EXPECT_FALSE(d.m_pStart->isEnabled());
        EXPECT_TRUE(Child<QToolButton>(d, "bnManualSetup")->isEnabled());
        // A rejected sub-dialog keeps the mask.
        dialogs.rejectNextDialog();
        Click(d, "bnManualSetup");
        // Channels 1 to 14 as mask bytes, lowest channels first: bits 1 to 7 give 0xFE, and
        // channels 8 to 14 are bits 0 to 6 of the next byte, 0x7F.
        EXPECT_EQ(RecordBytes(d.RecordCopy())[off::kMask], 0xFE);
        EXPECT_EQ(RecordBytes(d.RecordCopy())[off::kMask + 1], 0x7F);
        Click(d, "bnOK");
        d.StoreRecord(caller);
    }
    {
        SetupHold_Trigger d(&caller, 16, 0);
        EXPECT_TRUE(Child<QRadioButton>(d, "raManualSetup")->isChecked());
        EXPECT_EQ(d.m_pClock->value(), 5);
        EXPECT_EQ(RecordBytes(d.RecordCopy())[off::kMask + 1], 0x7F);
        // Default returns to quick mode: radio, flag and mask agree.
        Click(d, "bnDefault");
        EXPECT_TRUE(Child<QRadioButton>(d, "raQuickSetup")->isChecked());
        EXPECT_EQ(RecordBytes(d.RecordCopy())[off::kFlags] & flag::kManual, 0);
        // The default range 1 to 8 is 0x1FE, stored as 0xFE followed by 0x01. The manual mask has
        // to be replaced along with the flag, otherwise quick mode would carry channels that its
        // range does not show.
        EXPECT_EQ(RecordBytes(d.RecordCopy())[off::kMask], 0xFE);
        EXPECT_EQ(RecordBytes(d.RecordCopy())[off::kMask + 1], 0x01);
        EXPECT_EQ(Child<QLabel>(d, "lbSignal")->text(), QStringLiteral("[8 : 1]"));
        // Quick from manual rebuilds the mask from the range.
        dialogs.rejectNextDialog();
        Click(d, "raManualSetup");
        d.m_pStart->setValue(4);   // disabled, but the range is what quick mode returns to
        Click(d, "raQuickSetup");
        // Start 4 with the default end 8 sets bits 4 to 8, 0x1F0, so the low byte is 0xF0 and the
        // next one 0x01.
        EXPECT_EQ(RecordBytes(d.RecordCopy())[off::kMask], 0xF0);
        EXPECT_EQ(RecordBytes(d.RecordCopy())[off::kMask + 1], 0x01);
    }
}

TEST(SetupHoldTrigger, AReopeningAtAnotherRateShowsTheTimesInItsSamples)
{
    ClauseTrigRecord caller = ZeroRecord(200000000);
    {
        SetupHold_Trigger d(&caller, 16, 0);
        Child<QSpinBox>(d, "spSetupTime")->setValue(7);   // 35000 ps
        Click(d, "bnOK");
        d.StoreRecord(caller);
    }
    // What the reopened form should show for the stored 35000 ps setup and 25000 ps hold. The
    // label follows the sample count in the box, not the stored time: at 10000 ps per sample 35000
    // becomes 3 samples and reads 30ns.
    struct RateCase
    {
        uint64_t rate;
        int setup, hold;
        const char *setupText;
    };
    const RateCase rates[] = {
        {100000000, 3, 2, "30ns"},     // 10000 ps: truncated
        {1000000000, 35, 25, "35ns"},
        {10000000000ULL, 127, 127, "12.7ns"},   // 100 ps: capped
        {0, 127, 127, "127ps"},        // no rate: a period of 1 ps
    };
    for (const RateCase &r : rates) {
        SCOPED_TRACE(r.rate);
        ClauseTrigRecord at = caller;
        // Only the rate changes on the copy; the stored picoseconds stay the same, so differing
        // counts come from the conversion alone.
        at.sampleRate = r.rate;
        SetupHold_Trigger d(&at, 16, 0);
        EXPECT_EQ(Child<QSpinBox>(d, "spSetupTime")->value(), r.setup);
        EXPECT_EQ(Child<QSpinBox>(d, "spHoldTime")->value(), r.hold);
        EXPECT_EQ(Child<QLabel>(d, "lbSetupTime")->text(), QLatin1String(r.setupText));
        // The block counts the stored picoseconds at the record's own rate.
        const std::unique_ptr<uint8_t[]> block = d.BuildFwBlock();
        // Byte 54 is the setup window of channel 2, which is in the default range. It truncates
        // and caps like the form: 35000 / 10000 gives 0x83, 35000 / 1000 gives 0xA3, and 350
        // samples at 100 ps are capped to 0xFF.
        EXPECT_EQ(block[52 + 2], 0x80 | std::min<uint64_t>(35000 / SetupHoldPeriod(r.rate), 127));
    }
    // Above 1 THz the integer division would yield 0, so the period is held at 1 ps and can still
    // be used as a divisor.
    EXPECT_EQ(SetupHoldPeriod(1000000000001ULL), 1u);
    EXPECT_EQ(SetupHoldPeriod(200000000), 5000u);
    // A window shorter than one sample truncates to 0 and must give the disabled byte 0, without
    // the 0x80 bit.
    EXPECT_EQ(SetupHoldWindowByte(4999, 5000), 0);
}

TEST(SetupHoldTrigger, OnlyChannelsTheBlockCanExpressAreOfferedOrWritten)
{
    ScriptedModalDialogs dialogs;
    ClauseTrigRecord caller = ZeroRecord();
    SetupHold_Trigger d(&caller, 64, 0);
    // Sixty-four channels exist, but the selectors stop where the block's fields end: 16 bits for
    // the clock and 32 for the data channels.
    EXPECT_EQ(d.m_pClock->maximum(), 15);
    EXPECT_EQ(d.m_pStart->maximum(), 31);
    EXPECT_EQ(d.m_pEnd->maximum(), 31);
    // Starts at a value no box count can have, so a sub-dialog that never opens fails the check
    // below.
    int offered = -1;
    dialogs.actOnNextDialog([&](QDialog &sub) { offered = int(dynamic_cast<SetupHoldChManualSetup &>(sub).Boxes().size()); });
    Click(d, "raManualSetup");
    EXPECT_EQ(offered, 32);

    // A record from elsewhere with a clock of 20 and channels above 31: the block keeps what
    // it can express and never shifts past its fields.
    ClauseTrigRecord stored = ZeroRecord();
    uint8_t *bytes = RecordBytes(stored);
    bytes[off::kFlags] = 0x0B;
    bytes[off::kClock] = 20;
    std::memset(bytes + off::kMask, 0xFF, kMaskBytes);
    WriteU64(stored, off::kSetupPs, 10000);
    WriteU64(stored, off::kHoldPs, 0);
    uint8_t block[kSetupHoldBlockSize];
    // Called directly, without the dialog, because the form's own limits would not let clock 20
    // through. It fits no bit of the 16-bit clock mask, which stays 0 while the 32 data channels
    // are still written. The setup of 10000 ps is 2 samples, hence 0x82.
    FillSetupHoldBlock(block, kSetupHoldBlockSize, stored, 128);
    std::string error;
    Fields got = Read(stored, block, kSetupHoldBlockSize, error);
    ASSERT_FALSE(got.empty()) << error;
    EXPECT_EQ(got["clock_mask"], 0);
    EXPECT_EQ(got["channels"], 0xFFFFFFFFLL);
    EXPECT_EQ(got["setup_byte"], 0x82);
    EXPECT_EQ(got["hold_byte"], 0);
    // With no channels the block holds only the clock mask and the edge.
    bytes[off::kClock] = 3;
    // The buffer still holds the previous fill with all 32 channels set, so reading no channels
    // now also shows that old contents are cleared.
    FillSetupHoldBlock(block, kSetupHoldBlockSize, stored, 0);
    got = Read(stored, block, kSetupHoldBlockSize, error);
    EXPECT_EQ(got["clock_mask"], 0x08);
    EXPECT_EQ(got["block_edge"], 2);
    EXPECT_EQ(got["channels"], 0);
    // A too-small buffer is left alone.
    std::memset(block, 0xAA, sizeof block);
    // A length of 8 is below the 116 bytes needed, and the function must return without writing
    // even a part of the block.
    FillSetupHoldBlock(block, 8, stored, 16);
    EXPECT_EQ(block[0], 0xAA);
}
