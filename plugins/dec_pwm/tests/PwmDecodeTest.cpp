// The duty pass and its labels through the loaded plug-in: the period cases as one table (the
// records expected are worked out in the test from the periods), the constant lines, the
// no-value rounding, the end record and the label texts and colours.
#include "plugins/dec_pwm/tests/PwmHostFixture.h"

#include "plugins/framework/dialog/ColorPicker.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace PwmGen;

namespace {

// Must equal VoPWM::kNoValue. Only bit 31 is set, and the first duty code ends at bit 30, so no
// measured value can look like it.
constexpr uint32_t kNoValue = 0x80000000u;

class PwmDecodeTest : public PwmHostFixture
{
};

// One line of equal periods: length and high are in samples, rate in samples per second. In word5,
// bit 31 starts the periods at rising edges and bit 30 measures the high time; with bit 30 clear
// the duty is that of the low time.
struct DutyCase {
    const char *name;
    uint64_t rate;
    int64_t length, high;
    uint32_t word5;
    uint32_t first, second; // expected codes of every period
};

} // namespace

TEST_F(PwmDecodeTest, PeriodsGiveTheirDutyAndFrequency)
{
    // Each expected code follows from the period. For 2.5 MHz, 100,000,000 / 40 gives 2,500,000
    // Hz, which is stored as 2500 with bit 30. Exactly 1,000,000 Hz already takes the kHz form,
    // while 999,999 Hz stays in Hz. The two codes round differently: 99.6 % is 100 in the first
    // and 99600 in the second.
    const DutyCase cases[] = {
        {"1 kHz 50 %", 100000000, 100000, 50000, 0xC0000000u, 50 | 1000u << 8, 50000},
        {"2.5 MHz", 100000000, 40, 20, 0xC0000000u, 50 | 2500u << 8 | 1u << 30, 50000},
        {"exactly 1 MHz in kHz", 100000000, 100, 50, 0xC0000000u, 50 | 1000u << 8 | 1u << 30, 50000},
        {"999,999 Hz in Hz", 99999900, 100, 50, 0xC0000000u, 50 | 999999u << 8, 50000},
        {"duty of the low time", 100000000, 100000, 25000, 0x80000000u, 75 | 1000u << 8, 75000},
        {"one third, truncated thousandths", 100000000, 3000, 1000, 0xC0000000u, 33 | 33333u << 8, 33333},
        {"99.6 % rounds to 100", 100000000, 1000, 996, 0xC0000000u, 100 | 100000u << 8, 99600},
    };
    for (const DutyCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Resets the settings words left by the previous case, so it has to come before word 5 is
        // set.
        ASSERT_TRUE(host.DefaultSettings());
        Word(5) = c.word5;
        const Line line = Square(c.length, c.high, 6);
        // Six periods need a seventh rising edge to close the last one. The extra length of
        // samples after that edge is an open period, which gives no record while show-full is off.
        const int64_t end = line.start + 7 * c.length;
        const PwmRecords r = All(Build({line}, end), c.rate);
        const std::vector<int64_t> rises = Rises(line);
        // Start records, six periods, the end record (one position, two codes).
        ASSERT_EQ(r.answer, 2 + 12 + 1);
        EXPECT_EQ(r.codes[0], kNoValue);
        EXPECT_EQ(r.codes[1], kNoValue);
        // Two start entries come first, so period k owns entries 2 + 2k and 3 + 2k, both at its
        // rising edge.
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(r.positions[size_t(2 + 2 * k)], rises[size_t(k)]);
            EXPECT_EQ(r.positions[size_t(3 + 2 * k)], rises[size_t(k)]);
            EXPECT_EQ(r.codes[size_t(2 + 2 * k)], c.first) << k;
            EXPECT_EQ(r.codes[size_t(3 + 2 * k)], c.second) << k;
        }
        EXPECT_EQ(r.positions.back(), end - 2);
        // The answer counts 15 positions, but the end record adds two codes to one position, hence
        // 16. The assertion also protects the two index accesses below.
        ASSERT_EQ(r.codes.size(), 16u);
        EXPECT_EQ(r.codes[14], kNoValue);
        EXPECT_EQ(r.codes[15], kNoValue);
    }
}

// With bit 31 of word 5 clear, a period runs from one falling edge to the next, so its high time
// lies at its end and not at its start.
TEST_F(PwmDecodeTest, StartLowOpensAtTheFirstFallingEdge)
{
    Word(5) = 0x40000000u; // periods from falling edges, duty of the high time
    // High from sample 0: falling at 300, rising at 1000 ... a 25 % high, 75 % low line.
    std::vector<LevelChange> changes = {{0, 0, true}, {300, 0, false}};
    int64_t t = 1000;
    for (int k = 0; k < 5; ++k, t += 1000) {
        changes.push_back({t, 0, true});
        changes.push_back({t + 250, 0, false});
    }
    const PwmRecords r = All(Capture::FromLevels(changes, t + 500));
    ASSERT_GE(r.answer, 4);
    // The first period runs from the falling edge at 300 to the one at 1250.
    EXPECT_EQ(r.positions[2], 300);
    // The line falls at 300, rises at 1000 and falls at 1250: 250 high samples out of 950 are 26.3
    // %, rounded to 26.
    EXPECT_EQ(r.codes[2] & 0xFF, uint32_t(std::lround(250.0 * 100 / 950)));
    EXPECT_EQ(r.positions[4], 1250);
    // From here on the periods are regular: 1000 samples at 100 MHz are 100,000 Hz, and 250 high
    // samples are 25 %.
    EXPECT_EQ(r.codes[4], 25u | 100000u << 8);
    EXPECT_EQ(r.codes[5], 25000u);
}

TEST_F(PwmDecodeTest, ConstantLinesWithAndWithoutShowFull)
{
    // A line without any edge has no period to measure, so the result depends on its level, the
    // show-full bit and whether the pass begins at sample 0.
    struct Case {
        bool level, showFull;
        bool afterZero;
        std::vector<uint32_t> codes; // all codes, end record included
    };
    // With show-full the level itself becomes the opening pair, 100 and 100000 for high or 0 and 0
    // for low, with frequency 0. Without it the pair carries no value. A pass that begins later
    // than sample 0 leaves no codes at all, not even an end record.
    const Case cases[] = {
        {true, true, false, {100, 100000, kNoValue, kNoValue}},
        {true, false, false, {kNoValue, kNoValue, kNoValue, kNoValue}},
        {false, true, false, {0, 0, kNoValue, kNoValue}},
        {true, true, true, {}},
        {false, false, true, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << c.showFull << c.afterZero);
        ASSERT_TRUE(host.DefaultSettings());
        if (c.showFull)
            Word(0) |= 1u << 12;
        std::vector<LevelChange> changes;
        if (c.level)
            changes.push_back({0, 0, true});
        Capture capture = Capture::FromLevels(changes, 10000);
        if (c.afterZero) {
            // The low four bits hold the start of the range. They are 0 after the defaults, so
            // OR-ing in 2 selects exactly cursor A.
            Word(0) |= 2; // from cursor A
            host.Cfg().i64Marks[2] = 500;
        }
        const PwmRecords r = All(capture);
        EXPECT_EQ(r.codes, c.codes);
        // An empty result has no first or last position, and front() or back() on an empty vector
        // is undefined.
        if (!c.codes.empty()) {
            EXPECT_EQ(r.positions.front(), 0);
            EXPECT_EQ(r.positions.back(), 10000 - 2);
        }
    }
}

TEST_F(PwmDecodeTest, AnOpenHighPeriodAtTheEndIsAFullDutyRecordWithShowFull)
{
    Word(0) |= 1u << 12;
    Line line = Square(1000, 500, 3);
    std::vector<LevelChange> changes = Changes(line); // ends with a rising edge that stays high
    const PwmRecords r = All(Capture::FromLevels(changes, 10000));
    // Two start entries, three periods of two, two for the period that never closes, and one end
    // position.
    ASSERT_EQ(r.answer, 2 + 6 + 2 + 1);
    EXPECT_EQ(r.positions[8], line.start + 3000);
    // The frequency bits stay 0, since no closing edge gives the period a length.
    EXPECT_EQ(r.codes[8], 100u);
    EXPECT_EQ(r.codes[9], 100000u);
}

TEST_F(PwmDecodeTest, AHighTimeRoundingToZeroIsNoValueUnlessShown)
{
    // One high sample in 200,000 is 0.0005 %, which is half a thousandth: it rounds to 0 in the
    // first code and truncates to 0 in the second.
    const Line line = Square(200000, 1, 3);
    PwmRecords r = All(Build({line}, 900000));
    ASSERT_EQ(r.answer, 2 + 6 + 1);
    // The whole pair loses its value, including the frequency, which could have been measured.
    EXPECT_EQ(r.codes[2], kNoValue);
    EXPECT_EQ(r.codes[3], kNoValue);
    Word(0) |= 1u << 12;
    r = All(Build({line}, 900000));
    ASSERT_EQ(r.answer, 2 + 6 + 2 + 1); // the line stays high after its last rising edge: a 100 % pair
    // With show-full the same period keeps its 500 Hz (100,000,000 / 200,000) beside a duty of 0.
    EXPECT_EQ(r.codes[2], 500u << 8);
    EXPECT_EQ(r.codes[3], 0u);
}

TEST_F(PwmDecodeTest, ARefusingDataCheckAndAStopLeaveTheirResults)
{
    const Line line = Square(1000, 500, 50);
    // A nonzero return refuses the data, and the decode then answers 0.
    host.Cfg().pfnDataCheck = [](void *, void *, intptr_t) -> uint32_t { return 1; };
    EXPECT_EQ(All(Build({line}, 60000)).answer, 0);
    host.Cfg().pfnDataCheck = nullptr;
    // The complete run is the measure for the stopped one, so the data check has to be removed
    // first.
    const int whole = All(Build({line}, 60000)).answer;
    host.StopAfterSamples(3);
    const PwmRecords r = All(Build({line}, 60000));
    host.StopAfterSamples(0);
    EXPECT_LT(r.answer, whole);
    // A stop may come before anything is recorded, so an empty result is accepted as well.
    if (!r.positions.empty())
        EXPECT_NE(r.positions.back(), 60000 - 2) << "a stopped pass writes no end record";
}

TEST_F(PwmDecodeTest, LabelsTextsAndColours)
{
    // The ten decile colours are four-bit indexes: deciles 0 to 7 fill word 1 from its low end,
    // and 8 and 9 are the low two digits of word 2. With 0x1A23D5C4 in word 1, decile 0 is colour
    // 4 and decile 5 is colour 2.
    auto colourOf = [&](int k) {
        const uint32_t w = k < 8 ? Word(1) >> (4 * k) : Word(2) >> (4 * (k - 8));
        return CColorPicker::GetColor(int(w & 0xF));
    };
    struct Case {
        uint32_t word0Extra;
        std::vector<uint32_t> codes;
        const char *text;
        int decile; // colour c[decile]
    };
    // The decile comes from the thousandths: 9999 stays in decile 0 although its rounded duty is
    // 10. A duty of 100 % shares decile 9 with the nineties. Frequency and RPM labels take colour
    // 0 whatever the duty, and 1000 Hz reads as 1000 * 60 = 60000 RPM.
    const Case cases[] = {
        {0, {50 | 1000u << 8, 50000}, "Duty: 50.000%", 5},
        {0, {100 | 1000u << 8, 100000}, "Duty: 100.000%", 9},
        {0, {96 | 1000u << 8, 95500}, "Duty: 95.500%", 9},
        {0, {10 | 1000u << 8, 9999}, "Duty: 9.999%", 0},
        {(1u << 15) | (1u << 20), {50 | 2500u << 8 | 1u << 30, 50000}, "Freq.: 2.500 MHz", 0},
        {(1u << 15) | (1u << 20), {50 | 1500u << 8, 50000}, "Freq.: 1.500 KHz", 0},
        {(1u << 15) | (1u << 20), {50 | 999u << 8, 50000}, "Freq.: 999.000 Hz", 0},
        {(1u << 15) | (1u << 21), {50 | 1000u << 8, 50000}, "RPM: 60000", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(host.DefaultSettings());
        // Clears bits 15 to 21, the curve switch and the row kinds, because the defaults already
        // have the duty bit 19 set.
        Word(0) = (Word(0) & ~0x3F8000u) | c.word0Extra;
        const DecodeLabel l = ListLabel(c.codes);
        EXPECT_TRUE(l.has);
        EXPECT_EQ(l.text.toStdString(), c.text);
        EXPECT_EQ(l.fillColor, colourOf(c.decile));
        EXPECT_EQ(l.style, 24u);
    }
    ASSERT_TRUE(host.DefaultSettings());
    EXPECT_FALSE(ListLabel({kNoValue, kNoValue}).has);
    // A list label needs exactly one pair; a third code gives no label.
    EXPECT_FALSE(ListLabel({50, 50000, 7}).has);
    // One code without the list flag: a label with an empty text in colour 0.
    const DecodeLabel single = host.Label(50 | 1000u << 8);
    EXPECT_TRUE(single.has);
    EXPECT_TRUE(single.text.isEmpty());
    EXPECT_EQ(single.fillColor, CColorPicker::GetColor(0));
}

TEST_F(PwmDecodeTest, EncoderLabelsInRevolutionsPerMinute)
{
    Word(0) |= (1u << 15) | (1u << 20);
    // The defaults select the duty kind, so its bit has to go for frequency to be the only kind.
    Word(0) &= ~(1u << 19);
    Word(2) |= 1u << 10;
    Word(4) = 360;
    // 1200 pulses a second * 60 / 360 lines per turn are 200 revolutions a minute, shown without a
    // prefix or unit.
    EXPECT_EQ(ListLabel({50 | 1200u << 8, 50000}).text.toStdString(), "200.000");
}

TEST_F(PwmDecodeTest, NamesAndColumns)
{
    EXPECT_EQ(host.ChannelName(0).toStdString(), "0 PWM");
    EXPECT_EQ(host.ReportColumns().toStdString(), "Clock,Frequency,Duty Cycle,Period,RPM");
    // Bit 9 turns on the speed curve, whose inputs are pulse and direction in turn, so input 3 is
    // the direction of curve 2. The number in the name comes from the channel map.
    Word(2) |= 1u << 9;
    host.Cfg().iChannelMap[3] = 9;
    EXPECT_EQ(host.ChannelName(3).toStdString(), "9 Direction2");
    EXPECT_EQ(host.ReportColumns().toStdString(), "Clock,Frequency,Duty Cycle,Period,RPM");
    const _JXPLUGIN info = host.Info(true);
    EXPECT_EQ(info.dwFlags, 0x4000009Cu);
    EXPECT_EQ(info.dwInputs, 1u);
    EXPECT_EQ(info.iSecondary, 64);
    EXPECT_STREQ(info.szName, "PWM");
    // Word 2 is not compared here, since bit 9 was set in it above.
    const _PLUGINCFG &cfg = host.Cfg();
    EXPECT_EQ(cfg.dwSettings[0], 0xBE080000u);
    EXPECT_EQ(cfg.dwSettings[1], 0x1A23D5C4u);
    EXPECT_EQ(cfg.dwSettings[3], 0x000C0B1Au);
    EXPECT_EQ(cfg.dwSettings[4], 255u);
    EXPECT_EQ(cfg.dwSettings[5], 0xC0000000u);
    EXPECT_EQ(cfg.dwInputCount, 1u);
}
