// The pulse-width trigger dialog under the offscreen platform: the records of both encoders and
// the settings block compared byte for byte with ones written out by hand, its fields driven by
// QTest, its refusals through the scripted modal-dialog seam, its preview read pixel by pixel.
#include "core/triggers/channel/ChannelTrigTexts.h"
#include "core/triggers/channel/LaTrigWidth.h"
#include "core/triggers/channel/TrigPreview.h"
#include "core/triggers/channel/tests/CaptureEngineDriver.h"
#include "core/triggers/channel/tests/DialogInput.h"
#include "core/triggers/channel/tests/FakeLaLabelSource.h"
#include "core/triggers/channel/tests/SaveGrab.h"
#include "core/triggers/channel/tests/TrigBytes.h"
#include "testing/ScriptedModalDialogs.h"
#include "ui_LaTrigWidth.h"

#include <gtest/gtest.h>

#include <memory>

using namespace jx::triggers;

namespace {

// Checks both encodings the pulse-width dialog can store: a counter form, with period counts in
// two timing words, and a chain of levels for short pulses at high rates. Tests open a dialog at a
// chosen sample rate, enter a label, value, condition and time, then compare the record and the
// settings block at 112. Stored settings are also encoded again without the dialog on screen, at
// the same rate and at another. Refused input must raise one box and leave the record alone. Value
// parsing and the preview are tested without a dialog.
class TrigWidthTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        labels.Add("CLK", 0, {3});
        labels.Add("BUS", 1, {0, 1, 2, 3, 4, 5, 6, 7});
        std::vector<int32_t> wide;
        // 70 channels run past the 64 bits of a value and into the upper half of the channel
        // masks.
        for (int c = 0; c < 70; ++c)
            wide.push_back(c);
        labels.Add("WIDE", 1, wide);
        std::vector<int32_t> forty;
        for (int c = 0; c < 40; ++c)
            forty.push_back(c);
        labels.Add("FORTY", 1, forty);
        driver.labels = &labels;
        std::memset(&trig, 0, sizeof trig);
        trig.size = 2288;
        // This rate belongs to the record and is separate from the driver's rate set in Open. A
        // later re-encoding goes by this one.
        trig.sampleRate = 200000000;
        ResetLaTrigRecord(*LaRecordOf(trig));
    }

    std::unique_ptr<LaTrigWidth> Open(int64_t rate = 200000000)
    {
        // The rate must be in the driver before the dialog is lent. The record's own rate stays at
        // 200 MHz whatever is passed here.
        driver.sampleRate = rate;
        auto dlg = std::make_unique<LaTrigWidth>(&trig);
        driver.Lend(*dlg, trig);
        // A failed show is recorded without leaving the function, since ASSERT can't be used where
        // a value is returned.
        EXPECT_TRUE(CaptureEngineDriver::Show(*dlg));
        return dlg;
    }
    static Ui::LaTrigWidth &Form(LaTrigWidth &d) { return *d.Form(); }
    static void Ok(LaTrigWidth &d) { QTest::mouseClick(Form(d).bnOK, Qt::LeftButton); }

    // The settings block at 112 as OK writes it.
    static void PutSetting(TrigBytes &b, int64_t value, int64_t t1, int64_t t2, int u1, int u2, int condition,
                           const char *label)
    {
        // Three 8-byte numbers, three 4-byte numbers and 32 bytes of label make 68. Clearing them
        // first leaves the rest of the name at zero.
        b.Fill(112, 68, 0);
        b.Put(112, uint64_t(value), 8);
        b.Put(120, uint64_t(t1), 8);
        b.Put(128, uint64_t(t2), 8);
        b.Put(136, uint32_t(u1), 4);
        b.Put(140, uint32_t(u2), 4);
        b.Put(144, uint32_t(condition), 4);
        for (int i = 0; label[i]; ++i)
            b.Put(148 + i, uint8_t(label[i]), 1);
    }

    FakeLaLabelSource labels;
    CaptureEngineDriver driver;
    ClauseTrigRecord trig;
    ScriptedModalDialogs boxes;
};

TEST_F(TrigWidthTest, AnAllZeroBlockStartsFromTheReset)
{
    auto dlg = Open();
    EXPECT_EQ(Form(*dlg).cbCondition->currentText(), "Time =");
    EXPECT_EQ(Form(*dlg).edTimeValue->text(), "10.000");
    EXPECT_EQ(Form(*dlg).pbTimeUnit->text(), "us");
    // The second time matters for the range conditions alone, so its row is hidden under "Time =".
    EXPECT_FALSE(Form(*dlg).edTimeValue_2->isVisible());
    EXPECT_FALSE(Form(*dlg).lbTime1->isVisible());
    EXPECT_EQ(Form(*dlg).spPassCount->value(), 0);
    EXPECT_EQ(dlg->Value(), 0);
    SaveGrab(dlg->grab(), "la_trig_width_channel");
}

TEST_F(TrigWidthTest, OkWritesTheCounterFormAndTheSettings)
{
    auto dlg = Open();
    // The label comes before the value, because its channel count decides which value field is
    // shown.
    ChooseItem(Form(*dlg).cbChLabelSel, "BUS");
    TypeInto(Form(*dlg).edChValue, "A5h");
    Form(*dlg).cbCondition->setCurrentIndex(2);   // Time >
    Form(*dlg).spPassCount->setValue(6);
    SaveGrab(dlg->grab(), "la_trig_width_bus");
    Ok(*dlg);
    ASSERT_EQ(dlg->result(), QDialog::Accepted);
    CaptureEngineDriver::TakeBack(*dlg, trig);

    // 10 us at 200 MHz: periods of 5000 ps, N1 = N2 = 2000, TimingMode 1.
    TrigBytes expected;
    expected.Put(0, 2288, 2);
    expected.Put(24, 6, 4);
    expected.Put(32, 200000000, 8);
    // The second time keeps its default of 20000 ns although "Time >" doesn't use it, so that a
    // later switch to a range finds it.
    PutSetting(expected, 0xA5, 10000, 20000, 2, 2, 2, "BUS");
    // The low bits of the first word hold the count and the top three the timing mode: 1 << 61 is
    // mode 1.
    expected.Put(240 + 32, 2000 | (uint64_t(1) << 61), 8);
    expected.Put(240 + 40, 2000, 8);
    expected.Put(240 + 48, 1, 2);
    expected.Fill(240 + 80, 64, 0xFF);
    // The sequence starts at position 0 as in the single-level trigger, but no completion bit is
    // set at 150.
    expected.Put(240 + 146, 1, 2);
    // BUS covers channels 0 to 7 in order, so the value A5h goes into the mask unshifted, with all
    // eight care bits set.
    expected.Put(240 + 156, 0xA5, 8);
    expected.Put(240 + 412, 0xFF, 8);
    EXPECT_TRUE(expected.Matches(trig)) << "first difference at " << expected.FirstDifference(trig);
    EXPECT_EQ(dlg->TrigChannelList, (QList<int32_t>{0, 1, 2, 3, 4, 5, 6, 7}));

    // Without the dialog on screen the stored trigger re-encodes to the same record.
    ClauseTrigRecord again = trig;
    {
        LaTrigWidth silent(&again);
        driver.Lend(silent, again);
        // Does the work of OK from the stored settings alone, with no field edited.
        silent.ReencodeRecord();
        CaptureEngineDriver::TakeBack(silent, again);
    }
    EXPECT_TRUE(expected.Matches(again)) << "first difference at " << expected.FirstDifference(again);
    // At another rate only the counts change: 10 us at 100 MHz is 1000 periods.
    again.sampleRate = 100000000;
    {
        LaTrigWidth silent(&again);
        // The driver still holds 200 MHz here. The counts below halve, which shows that
        // re-encoding follows the record's rate.
        driver.Lend(silent, again);
        silent.ReencodeRecord();
        CaptureEngineDriver::TakeBack(silent, again);
    }
    TrigBytes slower = expected;
    slower.Put(32, 100000000, 8);
    // 10 us is 1000 periods of 10 ns. The time in the settings block is unchanged, as it is stored
    // in ns and not in periods.
    slower.Put(240 + 32, 1000 | (uint64_t(1) << 61), 8);
    slower.Put(240 + 40, 1000, 8);
    EXPECT_TRUE(slower.Matches(again)) << "first difference at " << slower.FirstDifference(again);
}

TEST_F(TrigWidthTest, AShortPulseAtAHighRateIsAChainOfLevels)
{
    // At 2 GHz a sample lasts 500 ps, so 5 ns is ten samples.
    auto dlg = Open(2000000000);
    ChooseItem(Form(*dlg).cbChLabelSel, "CLK");
    Form(*dlg).cbChValue->setCurrentIndex(1);
    Press(Form(*dlg).pbTimeUnit, 3);   // us -> ms -> s -> ns
    TypeInto(Form(*dlg).edTimeValue, "5");
    Ok(*dlg);
    ASSERT_EQ(dlg->result(), QDialog::Accepted);
    CaptureEngineDriver::TakeBack(*dlg, trig);

    // 5 ns at 2 GHz: ten samples held, one closing level: 12 levels.
    TrigBytes expected;
    expected.Put(0, 2288, 2);
    // The levels were computed for the driver's 2 GHz, yet the rate in the record stays at 200
    // MHz.
    expected.Put(32, 200000000, 8);
    PutSetting(expected, 1, 5, 20000, 1, 2, 0, "CLK");
    // Mode 4 in the three top bits is 4 << 61, which equals 1 << 63. The chain needs no count, so
    // the other bits are zero.
    expected.Put(240 + 32, uint64_t(1) << 63, 8);
    expected.Fill(240 + 80, 64, 0xFF);
    expected.Put(240 + 146, 1, 2);
    // Bit 11 marks the last of the 12 positions, so the sequence completes there.
    expected.Put(240 + 150, 0x0800, 2);
    // Bits 0 and 11 are the first and the last level of the chain.
    expected.Put(240 + 152, 0x0801, 2);
    for (int i = 0; i < 12; ++i) {
        // Position i uses level i, one bit per 2-byte entry.
        expected.Put(240 + 48 + 2 * i, uint64_t(1) << i, 2);
        // Each level takes 16 bytes, 8 for the low and 8 for the high channels. CLK is channel 3,
        // so its bit is 0x8 in all twelve.
        expected.Put(240 + 156 + 16 * i, 0x8, 8);
        expected.Put(240 + 412 + 16 * i, 0x8, 8);
    }
    EXPECT_TRUE(expected.Matches(trig)) << "first difference at " << expected.FirstDifference(trig);
    EXPECT_EQ(dlg->TrigChannelList, (QList<int32_t>{3}));
}

// One rate and time with the encoder they should lead to. The count is compared for the counter
// form alone, so it is just a filler when sequence is true.
struct EncoderCase {
    const char *name;
    int64_t rate;
    const char *t1;   // in ns
    int condition;
    bool sequence;
    uint64_t mode;    // TimingMode: 4 for the sequence form
    uint64_t n1;      // counter form: count 1
};

class TrigWidthEncoders : public TrigWidthTest, public ::testing::WithParamInterface<EncoderCase> {};

TEST_P(TrigWidthEncoders, TheRateAndTimeChooseTheEncoder)
{
    const EncoderCase &c = GetParam();
    auto dlg = Open(c.rate);
    ChooseItem(Form(*dlg).cbChLabelSel, "CLK");
    // Three presses reach ns, the unit in which the cases give their times.
    Press(Form(*dlg).pbTimeUnit, 3);
    TypeInto(Form(*dlg).edTimeValue, c.t1);
    Form(*dlg).cbCondition->setCurrentIndex(c.condition);
    Ok(*dlg);
    ASSERT_EQ(dlg->result(), QDialog::Accepted);
    CaptureEngineDriver::TakeBack(*dlg, trig);
    // One word tells the two forms apart: its top three bits are the mode, and the mask below
    // strips them to leave the count.
    const uint64_t word1 = LaRecordOf(trig)->timingWord1;
    EXPECT_EQ(word1 >> 61, c.mode);
    if (!c.sequence) {
        EXPECT_EQ(word1 & kTimingCountMask, c.n1);
    }
}

// Ten samples still fit a chain, but 6 ns makes 12 and switches to the counter. At 300 MHz a
// period is about 3.33 ns, so 5 ns is 1.5 periods and is stored as 1. "Not equal" uses the counter
// even for the time that would otherwise become a chain.
INSTANTIATE_TEST_SUITE_P(Cases, TrigWidthEncoders,
                         ::testing::Values(EncoderCase{"five_ns_at_2_GHz", 2000000000, "5", 0, true, 4, 0},
                                           EncoderCase{"six_ns_at_2_GHz", 2000000000, "6", 0, false, 2, 12},
                                           EncoderCase{"five_ns_at_300_MHz", 300000000, "5", 0, false, 2, 1},
                                           EncoderCase{"not_equal_always_counts", 2000000000, "5", 1, false, 3, 10},
                                           EncoderCase{"ten_us_at_200_MHz", 200000000, "10000", 2, false, 1, 2000}),
                         [](const auto &info) { return std::string(info.param.name); });

// The time is in ns, as in the encoder cases, and the condition stays at "Time =".
struct RefusedWidth {
    const char *name;
    int64_t rate;
    const char *t1;
};

class TrigWidthRefusals : public TrigWidthTest, public ::testing::WithParamInterface<RefusedWidth> {};

TEST_P(TrigWidthRefusals, OkWarnsAndChangesNothing)
{
    const RefusedWidth &c = GetParam();
    // Taken before the dialog exists, so a write at any stage up to the refusal shows as a
    // difference.
    const TrigBytes before = TrigBytes::Of(trig);
    auto dlg = Open(c.rate);
    ChooseItem(Form(*dlg).cbChLabelSel, "CLK");
    Press(Form(*dlg).pbTimeUnit, 3);
    TypeInto(Form(*dlg).edTimeValue, c.t1);
    Ok(*dlg);
    // A refused OK leaves the dialog open. The result of 0 alone would not show this, as it is
    // also the value of Rejected.
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), 0);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(before.Matches(trig)) << "first difference at " << before.FirstDifference(trig);
}

// At 4 GHz, 5 ns is 20 samples of 250 ps, more than the 16 levels between offsets 156 and 412. At
// 2 GHz the last time is 200000000002 periods, above 2^36 = 68719476736.
INSTANTIATE_TEST_SUITE_P(Cases, TrigWidthRefusals,
                         ::testing::Values(RefusedWidth{"twenty_levels_at_4_GHz", 4000000000, "5"},
                                           RefusedWidth{"negative", 200000000, "-5"},
                                           RefusedWidth{"count_beyond_36_bits", 2000000000, "100000000001"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TrigWidthTest, CancelLeavesTheLentRecordAsItWas)
{
    trig.passCount = 9;
    // A bit in a level this dialog wouldn't set makes a silent reset of the record visible.
    LaRecordOf(trig)->levelCare[2].high = 0x77;
    const TrigBytes before = TrigBytes::Of(trig);
    auto dlg = Open();
    ChooseItem(Form(*dlg).cbChLabelSel, "BUS");
    TypeInto(Form(*dlg).edChValue, "3h");
    Form(*dlg).cbCondition->setCurrentIndex(4);
    QTest::mouseClick(Form(*dlg).bnDefault, Qt::LeftButton);
    QTest::mouseClick(Form(*dlg).bnCancel, Qt::LeftButton);
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
    EXPECT_TRUE(before.Matches(trig)) << "first difference at " << before.FirstDifference(trig);
}

TEST_F(TrigWidthTest, TheRangeRowsGrowAndShrinkTheDialog)
{
    auto dlg = Open();
    // Measured with the range rows hidden, to check later that hiding them again gives back
    // exactly this height.
    const int height = dlg->height();
    Form(*dlg).cbCondition->setCurrentIndex(4);
    EXPECT_TRUE(Form(*dlg).edTimeValue_2->isVisible());
    EXPECT_TRUE(Form(*dlg).lbTime1->isVisible() && Form(*dlg).lbTime2->isVisible());
    EXPECT_GT(dlg->height(), height);
    // The size is still fixed after growing, so the dialog has to release and fix it again each
    // time the rows change.
    EXPECT_EQ(dlg->minimumSize(), dlg->maximumSize());
    SaveGrab(dlg->grab(), "la_trig_width_range");
    Form(*dlg).cbCondition->setCurrentIndex(2);
    EXPECT_FALSE(Form(*dlg).edTimeValue_2->isVisible());
    EXPECT_EQ(dlg->height(), height);
}

TEST_F(TrigWidthTest, ATooLargeValueTurnsRedAndStillCommits)
{
    auto dlg = Open();
    ChooseItem(Form(*dlg).cbChLabelSel, "BUS");
    // 1FFh needs nine bits and BUS has eight. The colour is a hint and doesn't stop OK.
    TypeInto(Form(*dlg).edChValue, "1FFh");
    EXPECT_EQ(Form(*dlg).edChValue->styleSheet(), "QLineEdit { background: rgb(255, 128, 128); }");
    Ok(*dlg);
    ASSERT_EQ(dlg->result(), QDialog::Accepted);
    CaptureEngineDriver::TakeBack(*dlg, trig);
    // The settings keep the value as typed, so that it can be shown again, while the trigger masks
    // take its low eight bits.
    EXPECT_EQ(int64_t(WidthSettingOf(trig)->value), 0x1FF);
    EXPECT_EQ(uint64_t(LaRecordOf(trig)->levelValue[0].low), 0xFFu);
}

TEST_F(TrigWidthTest, AFortyBitLabelNeverTurnsRed)
{
    auto dlg = Open();
    ChooseItem(Form(*dlg).cbChLabelSel, "FORTY");
    // Typed values are capped at 0x7FFFFFFF, which is 31 bits and so always fits 40 channels, even
    // for the longest text here.
    for (const char *text : {"FFFFFFFFFFh", "7FFFFFFFh", "123456789ABCDEFh"}) {
        TypeInto(Form(*dlg).edChValue, text);
        EXPECT_EQ(Form(*dlg).edChValue->styleSheet(), "") << text;
    }
    // The last text is far larger than 31 bits, so this is the cap and not the number typed.
    EXPECT_EQ(dlg->Value(), 0x7FFFFFFF);
}

TEST_F(TrigWidthTest, ChannelsPastTheValuesSixtyFourBitsHoldZero)
{
    auto dlg = Open();
    ChooseItem(Form(*dlg).cbChLabelSel, "WIDE");
    TypeInto(Form(*dlg).edChValue, "7FFFFFFFh");
    Ok(*dlg);
    ASSERT_EQ(dlg->result(), QDialog::Accepted);
    CaptureEngineDriver::TakeBack(*dlg, trig);
    const LaTrigRecord *r = LaRecordOf(trig);
    EXPECT_EQ(uint64_t(r->levelCare[0].low), ~uint64_t(0));
    // Channels 64 to 69 are the low six bits of the upper half: (1 << 6) - 1 = 0x3F.
    EXPECT_EQ(uint64_t(r->levelCare[0].high), 0x3Fu);   // channels 64-69
    EXPECT_EQ(uint64_t(r->levelValue[0].low), 0x7FFFFFFFu);
    // These channels have no bit in the value and are required to be low. A shift that wrapped at
    // 64 would copy the value's lowest bits here and give 0x3F.
    EXPECT_EQ(uint64_t(r->levelValue[0].high), 0u);
}

TEST_F(TrigWidthTest, FourUnitPressesReturnToTheStartUnit)
{
    auto dlg = Open();
    // The number stays and is read in the new unit; "10 s" is 10^10 ns, within the 100 s typing takes.
    const char *const units[] = {"ms", "s", "ns", "us"};
    // Each entry is the unchanged number 10 read in the unit at the same index, in ns.
    const int64_t t1[] = {10000000, 10000000000, 10, 10000};
    for (int i = 0; i < 4; ++i) {
        QTest::mouseClick(Form(*dlg).pbTimeUnit, Qt::LeftButton);
        EXPECT_EQ(Form(*dlg).pbTimeUnit->text(), units[i]);
        EXPECT_EQ(dlg->T1(), t1[i]) << i;
    }
    // Two presses go from us through ms to s, so the 101 typed next means 101 s.
    Press(Form(*dlg).pbTimeUnit, 2);
    EXPECT_EQ(dlg->T1(), 10000000000);
    TypeInto(Form(*dlg).edTimeValue, "101");   // above 100 s: the last accepted time stays
    // A time over the limit is ignored here, whereas the timeout dialog replaces it with its
    // maximum.
    EXPECT_EQ(dlg->T1(), 10000000000);
}

TEST(ValueTexts, HexTextsReadAsTheDialogsTakeThem)
{
    // Digits and the h suffix may be in either case, and the suffix may be missing. Empty,
    // negative and unreadable texts give 0, and 80000000h is capped at 0x7FFFFFFF.
    const std::pair<const char *, int64_t> cases[] = {
        {"abH", 0xAB}, {"ABh", 0xAB}, {"ab", 0xAB},        {"h", 0},          {"", 0},
        {"-5h", 0},    {"xyz", 0},    {"80000000h", 0x7FFFFFFF}, {"1FFh", 0x1FF}};
    for (auto [text, value] : cases)
        EXPECT_EQ(ReadHexValueText(QString::fromLatin1(text)), value) << text;
}

TEST(WidthPreview, DrawsThePulseAndItsDimension)
{
    const QSize size(400, 100);
    const auto yellow = [](const QImage &img, int x, int y) { return img.pixel(x, y) == qRgb(255, 255, 0); };
    // The arguments after the size are the channel count, the value, both times in ns and the
    // condition index.
    const QImage pulse = DrawWidthPreview(size, 1, 1, 10000, 20000, 2).toImage();
    // Value 1: the base at 0.5 H, the pulse up at 0.1 H between 0.1 W and 0.9 W.
    EXPECT_TRUE(yellow(pulse, 20, 50));
    EXPECT_TRUE(yellow(pulse, 40, 30) && yellow(pulse, 360, 30));
    EXPECT_TRUE(yellow(pulse, 200, 10));
    EXPECT_FALSE(yellow(pulse, 200, 50));
    // The line is back at the base level after the pulse ends.
    EXPECT_TRUE(yellow(pulse, 390, 50));
    EXPECT_TRUE(yellow(pulse, 40, 60) && yellow(pulse, 360, 84));   // ticks through 55-85
    const QImage low = DrawWidthPreview(size, 1, 0, 10000, 20000, 2).toImage();
    // Value 0 turns the picture over: the base is at the top and the pulse goes down.
    EXPECT_TRUE(yellow(low, 20, 10) && yellow(low, 200, 50) && !yellow(low, 200, 10));
    const QImage bus = DrawWidthPreview(size, 8, 0xA5, 10000, 20000, 4).toImage();
    EXPECT_TRUE(yellow(bus, 200, 10) && yellow(bus, 200, 50));
    EXPECT_TRUE(yellow(bus, 360, 30));   // the crossing at 0.9 W
    // The texts stay inside their rectangles between the ticks.
    int lit = 0, outside = 0;
    // Row 70 and columns 40 and 360 are left out because the dimension line and the ticks are lit
    // there. What remains is text, counted by whether it lies between the ticks.
    for (int y = 55; y < 85; ++y)
        for (int x = 0; x < 400; ++x)
            if (qGreen(bus.pixel(x, y)) > 60 && y != 70 && x != 40 && x != 360)
                (x > 40 && x < 360 ? lit : outside) += 1;
    // The minimum shows that a text was drawn at all; without it, an empty picture would pass the
    // check for stray pixels.
    EXPECT_GT(lit, 30);
    EXPECT_EQ(outside, 0);
    // Times come in as ns and are shown in a larger unit where one fits: 20000 becomes 20us and
    // 2000 becomes 2us, while 1 stays 1ns.
    EXPECT_EQ(WidthConditionText(4, 10000, 20000), "10us < Time < 20us");
    EXPECT_EQ(WidthConditionText(5, 1, 2000), "(Time < 1ns) OR (Time > 2us)");
}

} // namespace
