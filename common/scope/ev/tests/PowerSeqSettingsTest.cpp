// A power-sequence settings list written into a settings record: what each section sets, and
// every refusal with its section's kind as the code and the record left as it was.
#include "common/scope/CtrlPanelParam.h"
#include "common/scope/TrigParamStandard.h"
#include "common/scope/ev/PowerSeqSettings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

namespace {

// Applies hand-built section lists to a small four-channel record and looks at the fields that
// result. Good() is a list that Device() accepts, and the refusal cases each spoil one of its
// sections by index, so reordering Good() means renumbering those edits. The edge trigger is
// passed in as a shared object, which lets a test inspect it directly, apart from the record. The
// unit formatter is tested on its own at the end.
PowerSeqSetting Section(int32_t kind, int32_t columns, QList<QVariant> values)
{
    PowerSeqSetting s;
    s.firstCode = kind;
    s.secondCode = columns;
    s.values = std::move(values);
    return s;
}

// Without an edge object the trigger lists stay as a new record has them.
CtrlPanelParam Device(std::shared_ptr<TrigParam_Edge> edge = nullptr)
{
    CtrlPanelParam p;
    ResolutionInfo r;
    r.i64MaxRate = 1000000000;
    r.i64MaxRateEx = 2000000000;
    r.iAdcBits = 8;
    r.sMaxChannels = 4;
    p.listResolution = {r};
    // The longest length is 10 MiB of samples, so the section value 2 fits and 11 is refused.
    p.listRecordLength = {1000, 10000, 1048576, 10485760};
    p.SetChannelLayout(1, 4);
    if (edge) {
        p.listTrigType = {0};
        p.listTrigParam = {edge};
    }
    return p;
}

// The trigger finds its channel by label: RESET# is given to id 8194, which is channel 2 (8194 -
// 8192).
QList<PowerSeqSetting> Good()
{
    return {Section(kPsSampleRate, 1, {qlonglong(1000000)}),
            Section(kPsRecordLength, 1, {2}),
            Section(kPsChannel, 2, {8192, QStringLiteral("VCC1")}),
            Section(kPsAnalogChannel, 7, {8194, QStringLiteral("RESET#"), 200, 1.5, 10, 2, 1}),
            Section(kPsTrigger, 4, {QStringLiteral("RESET#"), 7, 0, qlonglong(900000)}),
            Section(kPsTriggerPosition, 1, {0.25}),
            // Read by the power-sequence test only: nothing of the record.
            Section(kPsHwStrap, 9, {QStringLiteral("S0"), 0, 1, 2, 3, 4, 5, 6, 7}),
            Section(kPsTimingCheck, 11, {QStringLiteral("a"), QString(), QStringLiteral("VCC1"), QString(), 4,
                                         QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()})};
}

TEST(PowerSeqSettings, EachSectionSetsItsPartOfTheRecord)
{
    auto edge = std::make_shared<TrigParam_Edge>();
    CtrlPanelParam p = Device(edge);
    PowerSeqSettingStatus status;
    // A stale code, so that the 0 below proves success writes it.
    status.code = 99;
    ASSERT_TRUE(ApplyPowerSeqSettings(status, Good(), p));
    EXPECT_EQ(status.code, 0);
    EXPECT_EQ(p.i64SampleRate, 1000000);
    EXPECT_EQ(p.i64RecordLength, 2 * 1048576);
    // Picoseconds per division: 2097152 samples of 1000000 ps each over ten divisions give
    // 209715200000.
    EXPECT_EQ(p.i64TimeDiv, 2 * 1048576 * int64_t(1000000) / 10);
    // The offset from the middle of the record: a quarter is 25 - 50 = -25 percent, here
    // -524288000000 ps. A fraction of 0.5 would give 0.
    EXPECT_EQ(p.i64HorzPos, (25 - 50) * int64_t(1000000) * 2 * 1048576 / 100);
    EXPECT_EQ(p.iValidationMode, 1);
    EXPECT_STREQ(p.szChannelName[0], "VCC1");
    // A plain channel row carries only id and label, so position and scale come from the import; a
    // new record has 1.0 here.
    EXPECT_DOUBLE_EQ(p.dbPosition[0], -3.0);
    EXPECT_EQ(p.i64VoltDiv[0], 1000000);
    EXPECT_STREQ(p.szChannelName[2], "RESET#");
    // The section gives millivolts, the record holds microvolts: 200 becomes 200000.
    EXPECT_EQ(p.i64VoltDiv[2], 200000);
    EXPECT_DOUBLE_EQ(p.dbPosition[2], 1.5);
    EXPECT_DOUBLE_EQ(p.dbProbeFactor[2], 10);
    // Bandwidth 2 (20 MHz) in the low bits, coupling 1 (AC) as 0x10.
    EXPECT_EQ(p.i64ChannelWord[2] & 0xFF, 0x12);
    EXPECT_TRUE(p.IsChannelOn(0));
    // Channels that no section names end up switched off.
    EXPECT_FALSE(p.IsChannelOn(1));
    EXPECT_TRUE(p.IsChannelOn(2));
    EXPECT_FALSE(p.IsChannelOn(3));
    EXPECT_EQ(edge->iSource, 2);
    // Slope 7, falling, is stored as 1.
    EXPECT_EQ(edge->iSlope, 1);
    EXPECT_EQ(edge->i64Level, 900000);
}

TEST(PowerSeqSettings, ARefusedSectionLeavesTheRecordAsItWas)
{
    using Edit = std::function<void(QList<PowerSeqSetting> &)>;
    const struct
    {
        const char *what;
        Edit edit;
        // The sample-rate section's kind is 0, the same as the success code, so only the returned
        // bool tells that failure from success.
        int code;
    } rows[] = {
        {"a rate the instrument lacks", [](QList<PowerSeqSetting> &l) { l[0].values = {qlonglong(3000000)}; }, 0},
        {"a rate that is no number", [](QList<PowerSeqSetting> &l) { l[0].values = {QStringLiteral("fast")}; }, 0},
        {"more samples than the longest record", [](QList<PowerSeqSetting> &l) { l[1].values = {11}; }, 2},
        {"a label too long for the name",
         [](QList<PowerSeqSetting> &l) { l[2].values[1] = QString(64, QLatin1Char('x')); }, 4},
        {"a channel the record lacks", [](QList<PowerSeqSetting> &l) { l[2].values[0] = 8192 + 4; }, 4},
        {"an analog channel the record lacks", [](QList<PowerSeqSetting> &l) { l[3].values[0] = 8192 + 9; }, 17},
        {"an analog channel below the first", [](QList<PowerSeqSetting> &l) { l[3].values[0] = 3; }, 17},
        {"a trigger on no labelled channel",
         [](QList<PowerSeqSetting> &l) { l[4].values[0] = QStringLiteral("CLK"); }, 5},
        {"a slope that is neither rising nor falling", [](QList<PowerSeqSetting> &l) { l[4].values[1] = 2; }, 5},
        {"a trigger position past the record", [](QList<PowerSeqSetting> &l) { l[5].values = {1.5}; }, 11},
        {"fewer values than a row", [](QList<PowerSeqSetting> &l) { l[7].values.removeLast(); }, 6},
        {"an empty section of one that has rows", [](QList<PowerSeqSetting> &l) { l[6].values.clear(); }, 8},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        QList<PowerSeqSetting> list = Good();
        row.edit(list);
        auto edge = std::make_shared<TrigParam_Edge>();
        CtrlPanelParam p = Device(edge);
        // Comparing the saved bytes covers the stored fields at once, without listing them.
        const QByteArray before = CtrlPanelParam::Save(p);
        PowerSeqSettingStatus status;
        EXPECT_FALSE(ApplyPowerSeqSettings(status, list, p));
        EXPECT_EQ(status.code, row.code);
        EXPECT_EQ(CtrlPanelParam::Save(p), before);
        // Copying a record shares its trigger object, so a write made too early would show here
        // even though the record was never assigned back. The cases that fail in sections after
        // the trigger are the ones that would reveal it.
        EXPECT_EQ(edge->iSource, 0);
        EXPECT_EQ(edge->i64Level, TrigParam_Edge().i64Level);
    }
}

TEST(PowerSeqSettings, WithoutATriggerSectionTheTriggerStays)
{
    auto edge = std::make_shared<TrigParam_Edge>();
    CtrlPanelParam p = Device(edge);
    QList<PowerSeqSetting> list = Good();
    // The higher index goes first, so that 4 still names the trigger section.
    list.removeAt(5);
    list.removeAt(4);
    PowerSeqSettingStatus status;
    ASSERT_TRUE(ApplyPowerSeqSettings(status, list, p));
    EXPECT_EQ(p.i64HorzPos, 0); // the trigger in the middle
    EXPECT_EQ(edge->iSource, 0);
}

// A value equal to a divisor takes that unit (1000 is 1.000 ns), a negative one is judged by
// magnitude, and one past the last divisor stays in the last unit.
TEST(FormatUnitScaled, PicksTheLastDivisorNotAboveTheMagnitude)
{
    const char *const units[] = {"ps", "ns", "us", "ms"};
    const double divisors[] = {1, 1e3, 1e6, 1e9};
    const struct
    {
        double value;
        const char *text;
    } rows[] = {{0.5, "0.500 ps"},     {999, "999.000 ps"},  {1000, "1.000 ns"},     {-2500000, "-2.500 us"},
                {2e9, "2.000 ms"},      {7e15, "7000000.000 ms"}, {0, "0.000 ps"}};
    for (const auto &r : rows)
        EXPECT_EQ(FormatUnitScaled(r.value, units, divisors, 4), QString::fromLatin1(r.text)) << r.value;
}

} // namespace
