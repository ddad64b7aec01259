// A new record's values, what a reset changes and keeps, copies and the queries.
#include "common/scope/CtrlPanelParam.h"
#include "common/scope/TrigParamProtocol.h"
#include "common/scope/TrigParamStandard.h"
#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <thread>

namespace {

// Checks a freshly built settings record against a table of expressions and expected numbers, then
// changes records to see what a reset, a copy or an assignment does to them. The query tests set
// just the fields a query depends on and compare its answer, often from a small table of cases.
// Plain fields and lists belong to each record, but trigger objects are shared between copies, so
// the copy tests also follow their lifetime. The pixel and time conversions are checked against
// the same arithmetic run in Python.
struct DefaultRow
{
    const char *field;
    // One return type serves integers, flags and floating values, which lets a single loop compare
    // them.
    std::function<long double(const CtrlPanelParam &)> value;
    long double expected;
};

// The expression is both compiled against p and kept as text, so a failing row prints the field it
// read. The expected value must be a constant, because brace initialisation refuses a narrowing
// conversion of anything else.
#define ROW(expr, expected) DefaultRow{#expr, [](const CtrlPanelParam &p) { return (long double)(p.expr); }, expected}

// Array fields are sampled at the first and last entries, so a fill loop that stops early is
// caught. Channel masks 0-255 start with all bits set, while the two entries after them start at
// 1.
const DefaultRow kDefaults[] = {
    ROW(iChannelCount, 0), ROW(iGroupCount, 0), ROW(i64MemorySize, 0),
    ROW(listResolution.size(), 0), ROW(listTimeDiv.size(), 0), ROW(listRecordLength.size(), 0),
    ROW(listSampleRate.size(), 0), ROW(listSampleRateEx.size(), 0),
    ROW(i64MaxRateEx, 2000000000), ROW(i64HorzPosMin, 0), ROW(i64HorzPosMax, 0),
    ROW(iDisplayLayout, 0), ROW(iPanelCount, 1), ROW(iParam1017, 0), ROW(iCurChannel, 0), ROW(iHorzMode, 1),
    ROW(iParam1020, 0), ROW(iCurMathIdx, 0), ROW(iZoomView, 1), ROW(iRunState, -1), ROW(uModeFlags, 0),
    ROW(iValidationMode, 0), ROW(i64SampleRate, 10000000), ROW(i64TimeDiv, 100000000),
    ROW(i64RecordLength, 10000), ROW(i64HorzPos, 0), ROW(iAcqMode, 256), ROW(iAvgCount, 2), ROW(iHiResBits, 1),
    ROW(iAdcBits, 8), ROW(i64EffectiveRate, 10000000),
    ROW(bProtocolTrig, 0), ROW(iTrigType, 0), ROW(listTrigType.size(), 0), ROW(listTrigParam.size(), 0),
    ROW(iTrigMode, 0), ROW(i64TrigHoldoff, 0), ROW(iTrigCoupling, 0),
    ROW(i64VoltDiv[0], 1000000), ROW(i64VoltDiv[255], 1000000),
    ROW(dbPosition[0], 1.0), ROW(dbPosition[6], 0.0), ROW(dbPosition[7], -4.0), ROW(dbPosition[9], -1.5),
    ROW(dbPosition[255], -3.5),
    ROW(i64ChannelWord[0], 0x1000), ROW(i64ChannelWord[255], 0x1000), ROW(iProbeType[3], 0),
    ROW(dbProbeFactor[0], 10.0), ROW(dbProbeFactor[255], 10.0), ROW(iPanelMask[0], -1), ROW(iPanelMask[255], -1),
    ROW(iPanelMask[256], 1), ROW(iPanelMask[257], 1),
    ROW(bDemo, 0), ROW(listDemoSignal.size(), 256), ROW(listDemoSignal[255].iOn, 1),
    ROW(listDemoSignal[255].iKind, 0), ROW(listDemoSignal[255].i64Frequency, 1000),
    ROW(listDemoSignal[255].i64Amplitude, 1000000), ROW(listDemoSignal[255].i64Offset, 0),
    ROW(bCursorVersion, 0), ROW(wCursorFlags[3], 0), ROW(bCursorByteA[3], 0), ROW(bCursorByteB[0], 0),
    ROW(fHBar1[0], -0.5), ROW(fHBar2[3], 0.5), ROW(i64VBar1[2], -50000000), ROW(i64VBar2[1], 50000000),
    ROW(cCursorSource[0], -1), ROW(cCursorSource[3], -1),
    ROW(bDigitalOn, 0), ROW(bDigitalMode, 0), ROW(i64DigitalLevel1, 1600000), ROW(i64DigitalLevel2, 1600000),
    ROW(listDigitalLine.size(), 8), ROW(bDigitalPanel, 0), ROW(dbDigitalHeight, 0.25), ROW(dbDigitalPos, 2.0),
    ROW(bBusPanel, 0), ROW(dbBusHeight, 0.25), ROW(dbBusPos, -2.0), ROW(listBus.size(), 0),
    ROW(iPersistLevel, 0), ROW(bPersistReserved[11], 0),
    ROW(listMeasState.size(), 0), ROW(listMeasItem.size(), 0), ROW(uMeasItemVersion, 0), ROW(bMeasStatistics, 0),
    ROW(i64MeasParam1, 1), ROW(i64MeasParam2, 0),
    ROW(listMathItem.size(), 1), ROW(listMathItem[0].iSource1, -1), ROW(listMathItem[0].iSource2, -1),
    ROW(listMathItem[0].iOperation, 0), ROW(listMathItem[0].bOn, 0), ROW(listMathItem[0].iDisplay, 1),
    ROW(listMathItem[0].i64VoltDiv, 1000000), ROW(listMathItem[0].dbPosition, 0.0),
    ROW(listMathItem[0].i64Display1, -1), ROW(listMathItem[0].i64Display2, -1), ROW(uMathItemVersion, 0),
    ROW(listFftItem.size(), 1), ROW(listFftItem[0].iSource, -1), ROW(listFftItem[0].iWindow, 0),
    ROW(listFftItem[0].iVertUnit, 0), ROW(listFftItem[0].bOn, 0), ROW(listFftItem[0].i64Display1, -1),
    ROW(listFftItem[0].i64RefLevel[0], 1500000), ROW(listFftItem[0].i64RefLevel[3], 180),
    ROW(listFftItem[0].i64Scale[0], 250000), ROW(listFftItem[0].i64Scale[3], 45),
    ROW(listFftItem[0].i64StartFreq, 0), ROW(listFftItem[0].i64EndFreq, 500000000),
    ROW(listFftItem[0].i64CenterFreq, -1), ROW(listFftItem[0].i64SpanPerDiv, 50000000),
    ROW(listFftItem[0].bPeakOn, 0), ROW(listFftItem[0].iPeakCount, 5), ROW(listFftItem[0].iPeakUnit, 2),
    ROW(uFftItemVersion, 0), ROW(aExtra.size(), 0),
    ROW(bPersistSaved, 0), ROW(i64SavedRate, 10000000), ROW(i64SavedLength, 10000), ROW(iSavedTrigType, 0),
    ROW(iSavedAdcBits, 8), ROW(bSavedDigitalOn, 0), ROW(iSavedFlags, 0), ROW(i64SavedHorzPos, 0),
};

#undef ROW

} // namespace

TEST(SettingsRecordDefaults, NewRecordHoldsTheDefaultTable)
{
    const CtrlPanelParam p;
    // Exact equality works without a tolerance because the fractional defaults, such as 0.25 and
    // -1.5, are exact in binary.
    for (const DefaultRow &row : kDefaults)
        EXPECT_EQ(row.value(p), row.expected) << row.field;
    EXPECT_EQ(p.szChannelName[0][0], 0);
    EXPECT_EQ(p.szChannelName[255][63], 0);
}

TEST(SettingsRecordDefaults, HorizontalInvariantHoldsExactly)
{
    const CtrlPanelParam p;
    // At 10000000 samples per second one sample is 100000 ps; 10000 samples make 1000000000 ps, a
    // tenth of which is the default 100000000. A change to one of the three defaults needs the
    // others to follow.
    EXPECT_EQ(p.i64TimeDiv, int64_t(1e12 / double(p.i64SampleRate) * double(p.i64RecordLength)) / 10);
}

TEST(SettingsRecordDefaults, DigitalRowsAreD0ToD7OnTheirChannels)
{
    const CtrlPanelParam p;
    ASSERT_EQ(p.listDigitalLine.size(), 8);
    for (int n = 0; n < 8; ++n) {
        const LA_CH_SETTING &line = p.listDigitalLine[n];
        EXPECT_STREQ(line.name, ("D" + std::to_string(n)).c_str());
        // The row is read as raw bytes, so this also fixes the layout: 32 bytes of name, then
        // these five.
        const uint8_t *bytes = reinterpret_cast<const uint8_t *>(&line);
        const uint8_t five[5] = {0, 0xFF, 0, 0, 1};
        EXPECT_EQ(std::memcmp(bytes + 32, five, 5), 0) << n;
        EXPECT_EQ(line.channels[0], n);
        for (int k = 1; k < 32; ++k)
            EXPECT_EQ(line.channels[k], 0);
    }
}

// Every field is moved off its default first; otherwise a kept value and a restored one would look
// alike.
TEST(SettingsRecordDefaults, ResetRestoresSettingsButKeepsLabelsCursorSourcesAndItems)
{
    CtrlPanelParam p;
    std::strcpy(p.szChannelName[4], "VCC");
    p.cCursorSource[2] = 7;
    p.iChannelCount = 4;
    p.bDemo = 1;
    p.listDemoSignal[3].i64Frequency = 55;
    for (int i = 0; i < 3; ++i) {
        p.listMeasItem.append(MeasItem());
        // The states start as 0, 1, 2, so the 2, 2, 2 expected below shows the reset rewrote each
        // one while keeping the list's length.
        p.listMeasState.append(i);
    }
    p.i64TimeDiv = 5;
    p.dbPosition[9] = 3.25;
    p.wCursorFlags[1] = 3;
    // An emptied list must be rebuilt to eight rows, and the math list grown by the next line must
    // shrink back to one.
    p.listDigitalLine.clear();
    p.listMathItem.append(MathItem());

    EXPECT_EQ(p.SetDefault(), 0xFFFFFFFFu);
    EXPECT_STREQ(p.szChannelName[4], "VCC");
    EXPECT_EQ(p.cCursorSource[2], 7);
    EXPECT_EQ(p.iChannelCount, 4);
    EXPECT_EQ(p.bDemo, 1);
    EXPECT_EQ(p.listDemoSignal[3].i64Frequency, 55);
    ASSERT_EQ(p.listMeasItem.size(), 3);
    EXPECT_EQ(p.listMeasState, (QList<int32_t>{2, 2, 2}));
    EXPECT_EQ(p.i64TimeDiv, 100000000);
    EXPECT_EQ(p.dbPosition[9], -1.5);
    EXPECT_EQ(p.wCursorFlags[1], 0);
    EXPECT_EQ(p.listDigitalLine.size(), 8);
    EXPECT_EQ(p.listMathItem.size(), 1);
}

TEST(SettingsRecordCopies, SelfAssignmentKeepsEveryList)
{
    CtrlPanelParam p;
    p.listTimeDiv = {1000, 2000};
    p.listFftItem.append(CtrlPanelSubItem());
    p.listBus.append(_BUS_DECODE_CFG{});
    p.listMeasItem.append(MeasItem());
    p.listMeasState.append(1);
    p.aExtra = "carried";
    // Assigning through a reference avoids the compiler's self-assignment warning. An assignment
    // that emptied its lists before reading the source would lose them here.
    CtrlPanelParam &alias = p;
    p = alias;
    EXPECT_EQ(p.listTimeDiv.size(), 2);
    EXPECT_EQ(p.listFftItem.size(), 2);
    EXPECT_EQ(p.listBus.size(), 1);
    EXPECT_EQ(p.listMeasItem.size(), 1);
    EXPECT_EQ(p.listMathItem.size(), 1);
    EXPECT_EQ(p.listDigitalLine.size(), 8);
    EXPECT_EQ(p.listDemoSignal.size(), 256);
    EXPECT_EQ(p.aExtra, QByteArray("carried"));
    // The measurement part is assigned from a pointer, so it needs its own check against a source
    // that is the target itself.
    p.MeasSettings() = &p.MeasSettings();
    EXPECT_EQ(p.listMeasItem.size(), 1);
}

TEST(SettingsRecordCopies, MeasurementAssignmentFromNothingResets)
{
    MEAS_SETTINGS m;
    m.listMeasItem.append(MeasItem());
    m.i64MeasParam1 = 9;
    MEAS_SETTINGS copy;
    copy = &m;
    EXPECT_EQ(copy.listMeasItem.size(), 1);
    EXPECT_EQ(copy.i64MeasParam1, 9);
    // The cast selects assignment from a pointer. Null means back to defaults: no items, and
    // i64MeasParam1 at 1 again, not 9.
    copy = static_cast<const MEAS_SETTINGS *>(nullptr);
    EXPECT_TRUE(copy.listMeasItem.isEmpty());
    EXPECT_EQ(copy.i64MeasParam1, 1);
}

// Copies share the trigger objects, and an object outlives the record that made it as long as
// a copy on another thread still holds it.
TEST(SettingsRecordCopies, TriggerObjectsAreSharedAndOutliveTheirCreator)
{
    auto edge = std::make_shared<TrigParam_Edge>();
    // A weak pointer watches the object without keeping it alive.
    std::weak_ptr<TrigParam> watch = edge;
    CtrlPanelParam copy;
    {
        CtrlPanelParam owner({0}, {edge});
        // The test gives up its own hold, leaving the records as the only owners.
        edge.reset();
        copy = owner;
        ASSERT_EQ(copy.GetTrigParam(), owner.GetTrigParam());
        // A level set through one copy shows in the other, so code that wants to edit a trigger
        // for one record alone must give that record its own object first.
        copy.GetTrigParam()->SetLevel(0, 123);
        EXPECT_EQ(owner.GetTrigParam()->GetLevel(0), 123);
    }
    // The lambda takes its own copy of the record, which holds the object while the thread runs.
    std::thread reader([copy] { EXPECT_EQ(copy.GetTrigParam()->GetLevel(0), 123); });
    reader.join();
    EXPECT_FALSE(watch.expired());
    // Assigning a blank record lets go of the last reference, and only now is the object
    // destroyed.
    copy = CtrlPanelParam();
    EXPECT_TRUE(watch.expired());
}

// The current channel answers if it is on; otherwise the first channel that is on within the
// count, and failing that the current value itself, even one out of range.
TEST(SettingsRecordQueries, ActiveChannel)
{
    struct Case
    {
        const char *what;
        int current;
        QList<int> on;
        int expected;
    } cases[] = {
        {"current on", 2, {0, 2}, 2},
        {"current off: first on", 2, {1, 3}, 1},
        {"current off, none on: current", 2, {}, 2},
        {"current above 255", 300, {}, 300},
        {"current negative", -5, {1}, -5},
        {"a channel beyond the count does not answer", 2, {5}, 2},
    };
    for (const Case &c : cases) {
        CtrlPanelParam p;
        p.iChannelCount = 4;
        // Bit 0x100 marks a channel as off. All 256 are turned off, including those past the
        // count, and the case's own list is then turned on.
        for (int ch = 0; ch < 256; ++ch)
            p.i64ChannelWord[ch] = 0x1100;
        for (int ch : c.on)
            p.i64ChannelWord[ch] = 0x1000;
        p.iCurChannel = c.current;
        EXPECT_EQ(p.ActiveChannel(), c.expected) << c.what;
        // Both names of the query must agree.
        EXPECT_EQ(p.GetActiveChannel(), c.expected) << c.what;
    }
}

TEST(SettingsRecordQueries, ShownChannelsAndChannelsPerGroup)
{
    CtrlPanelParam p;
    // Two groups of four: channels 0-3 and 4-7.
    p.SetChannelLayout(2, 8);
    for (int ch : {1, 4, 6})
        p.i64ChannelWord[ch] |= 0x100;
    // Channel 3 stays on but is in no panel. It therefore drops out of the shown list, yet still
    // counts in its group below.
    p.iPanelMask[3] = 0;
    EXPECT_EQ(p.GetShownChannels(), (QList<int>{0, 2, 5, 7}));
    EXPECT_EQ(p.MaxChannelsPerGroup(), 3); // channels 0, 2, 3 of group 0
    // With no groups there is nothing to divide by, and the answer is 0.
    p.iGroupCount = 0;
    EXPECT_EQ(p.MaxChannelsPerGroup(), 0);
    // Fewer channels than groups: each group is one channel.
    p.iChannelCount = 3;
    p.iGroupCount = 4;
    // 3 / 4 is 0 in integer division, so the group size has to be raised to at least one channel.
    EXPECT_EQ(p.MaxChannelsPerGroup(), 1);
}

// Bits above the low thirteen are ignored: 0x2005 is looked up as 5 and 0x3005 as 0x1005. A type
// that is not listed gives null, so callers must check.
TEST(SettingsRecordQueries, GetTrigParamByTheLowThirteenBits)
{
    auto edge = std::make_shared<TrigParam_Edge>();
    auto state = std::make_shared<TrigParam_State>();
    auto i2c = std::make_shared<TrigParam_Protocol>(0x1005);
    CtrlPanelParam p({0, 5, 0x1005}, {edge, state, i2c});
    struct Case
    {
        int type;
        TrigParam *expected;
    } cases[] = {{0, edge.get()}, {5, state.get()}, {0x2005, state.get()}, {0x3005, i2c.get()}, {7, nullptr}};
    for (const Case &c : cases) {
        p.iTrigType = c.type;
        EXPECT_EQ(p.GetTrigParam(), c.expected) << c.type;
    }
    // An object list shorter than the types answers nothing past its end.
    p.listTrigParam.removeLast();
    // The type is still third in its list, but only two objects remain.
    p.iTrigType = 0x1005;
    EXPECT_EQ(p.GetTrigParam(), nullptr);
    // A type list in another order than the objects still finds the object of the type.
    p.listTrigType = {5, 0};
    // Type 0 is now second in the type list, where the state object sits among the objects.
    // Getting the edge back shows that the object's own type counts, not just the matching index.
    p.iTrigType = 0;
    EXPECT_EQ(p.GetTrigParam(), edge.get());
    // Both lists must be given for the constructor to take them.
    EXPECT_TRUE(CtrlPanelParam({0}, {}).listTrigType.isEmpty());
}

TEST(SettingsRecordQueries, CursorSetShownInPanel)
{
    CtrlPanelParam p;
    p.iCurChannel = 3;
    // Bit n of a mask stands for panel n, so channel 3 is in panel 2 alone and channel 5 in panel
    // 0 alone.
    p.iPanelMask[3] = 0x4;
    p.iPanelMask[5] = 0x1;
    p.cCursorSource[1] = 5;
    // Cursor set 0 has source -1 and follows the current channel, 3; set 1 names channel 5.
    EXPECT_TRUE(p.IsShownInPanel(2, 0));
    EXPECT_FALSE(p.IsShownInPanel(0, 0));
    EXPECT_TRUE(p.IsGroupInWindow(0, 1));
    // 32 wraps to panel 0. Shifting a 32-bit mask by 32 would be undefined.
    EXPECT_TRUE(p.IsShownInPanel(32, 1)); // panel modulo 32
    // Set 4 lies past the last cursor set and is answered with false.
    EXPECT_FALSE(p.IsShownInPanel(0, 4));
    // A current channel with no mask entry must give false and not read past the array.
    p.iCurChannel = 999;
    EXPECT_FALSE(p.IsShownInPanel(2, 0));
}

TEST(SettingsRecordQueries, ModeQueries)
{
    CtrlPanelParam p;
    p.uModeFlags = 0x12345600 | 0x10 | 0x80 | 0x20;
    EXPECT_TRUE(p.IsValidationMode());
    EXPECT_TRUE(p.IsEVMode());
    EXPECT_TRUE(p.IsEVRunning());
    // The upper 24 bits pass through, while the low byte, 0xB0 in the flags, becomes 1.
    EXPECT_EQ(p.EVPauseState(), 0x12345601u);
    p.iValidationMode = 1;
    // The flags are unchanged, so a nonzero iValidationMode alone is enough to turn EV mode off.
    EXPECT_FALSE(p.IsEVMode());
    p.uModeFlags = 0x6;
    EXPECT_TRUE(p.IsRollMode());
    EXPECT_TRUE(p.IsStreamMode());
    EXPECT_EQ(p.EVPauseState(), 0u);
}

// Each field the persistence display compares, changed alone, makes the records differ; any
// other field does not.
TEST(SettingsRecordQueries, DisplayDiffers)
{
    using Change = std::function<void(CtrlPanelParam &)>;
    // Several changes touch the last element, such as mask 255, name byte 31 or channel 31, so a
    // comparison that stops short fails here.
    const std::pair<const char *, Change> compared[] = {
        {"row count", [](CtrlPanelParam &p) { p.listDigitalLine.removeLast(); }},
        {"position", [](CtrlPanelParam &p) { p.dbPosition[200] += 0.1; }},
        {"volt/div", [](CtrlPanelParam &p) { p.i64VoltDiv[17] = 5; }},
        {"panel mask", [](CtrlPanelParam &p) { p.iPanelMask[255] = 2; }},
        {"1063", [](CtrlPanelParam &p) { p.bDigitalMode = 1; }},
        {"1050", [](CtrlPanelParam &p) { p.bDigitalOn = 1; }},
        {"1046", [](CtrlPanelParam &p) { p.iPersistLevel = 3; }},
        {"1026", [](CtrlPanelParam &p) { p.i64HorzPos = 1; }},
        {"1024", [](CtrlPanelParam &p) { p.i64TimeDiv = 1; }},
        {"1018", [](CtrlPanelParam &p) { p.iCurChannel = 1; }},
        {"1017", [](CtrlPanelParam &p) { p.iParam1017 = 1; }},
        {"1016", [](CtrlPanelParam &p) { p.iPanelCount = 2; }},
        {"1015", [](CtrlPanelParam &p) { p.iDisplayLayout = 1; }},
        {"row name", [](CtrlPanelParam &p) { p.listDigitalLine[7].name[31] = 'x'; }},
        {"row byte", [](CtrlPanelParam &p) { p.listDigitalLine[3].flags = 1; }},
        {"row channels", [](CtrlPanelParam &p) { p.listDigitalLine[0].channels[31] = 9; }},
    };
    // Entry 256 sits just past the channel masks and must not take part in the comparison.
    const std::pair<const char *, Change> ignored[] = {
        {"rate", [](CtrlPanelParam &p) { p.i64SampleRate = 1; }},
        {"probe", [](CtrlPanelParam &p) { p.dbProbeFactor[0] = 1; }},
        {"channel word", [](CtrlPanelParam &p) { p.i64ChannelWord[0] = 0x1100; }},
        {"extra mask", [](CtrlPanelParam &p) { p.iPanelMask[256] = 7; }},
        {"label", [](CtrlPanelParam &p) { p.szChannelName[0][0] = 'A'; }},
        {"bus list", [](CtrlPanelParam &p) { p.listBus.append(_BUS_DECODE_CFG{}); }},
        {"cursor", [](CtrlPanelParam &p) { p.fHBar1[0] = 2; }},
        {"math", [](CtrlPanelParam &p) { p.listMathItem[0].dbPosition = 2; }},
    };
    const CtrlPanelParam base;
    EXPECT_FALSE(base.DisplayDiffers(base));
    for (const auto &[what, change] : compared) {
        // A new record for each change keeps that change the sole difference.
        CtrlPanelParam p;
        change(p);
        EXPECT_TRUE(p.DisplayDiffers(base)) << what;
        // Asked both ways, since with unequal row counts the shorter list may be on either side.
        EXPECT_TRUE(base.DisplayDiffers(p)) << what;
    }
    for (const auto &[what, change] : ignored) {
        CtrlPanelParam p;
        change(p);
        EXPECT_FALSE(p.DisplayDiffers(base)) << what;
    }
}

// The decode rows' pixel and time conversions against the same formulas in Python.
TEST(SettingsRecordQueries, PixelAndTimeConversionsAgreeWithPython)
{
    struct Case
    {
        // In the first case a sample lasts 100000 ps and the left edge is sample -5000. A pixel is
        // 1000000 ps wide, so time 123456789 falls at about 623.46, and pixel 250 is time
        // -250000000.
        int64_t timeDiv, horzPos, rate, origin;
        int width;
        int64_t t;
        int x;
    } cases[] = {
        {100000000, 0, 10000000, 0, 1000, 123456789, 250},
        {100000000, -300000000, 3000000, 17, 1337, -987654321, 1},
        {2000, 7000, 1250000000, -4, 800, 4321, 799},
        {50000000000, 123456789012, 333, 100000, 1920, -250000000000, 960},
    };
    // first() returns the sample period cut to whole picoseconds (3000000 samples per second give
    // 333333) and the sample index at the left edge, five divisions before the centre.
    QString script = "import math\n"
                     "def first(tpd, hp, rate, origin):\n"
                     "    p = int(1e12 / rate)\n"
                     "    return p, int((-5 * tpd - hp) / p + origin)\n";
    for (const Case &c : cases) {
        script += QString("p, s = first(%1, %2, %3, %4)\n").arg(c.timeDiv).arg(c.horzPos).arg(c.rate).arg(c.origin);
        // repr prints enough digits to restore the same double, which permits the exact comparison
        // below. The order of operations matters too, since regrouping could change the last bit.
        script += QString("print(repr((%1 - s * p) / (10 * %2 / %3)), int((s + (10 * %2 / %3 * %4) / p) * p))\n")
                      .arg(c.t)
                      .arg(c.timeDiv)
                      .arg(c.width)
                      .arg(c.x);
    }
    // All cases go through one interpreter run, one output line each.
    const jxtest::PythonRun run = jxtest::RunPython({"-c", script});
    ASSERT_TRUE(run.ok()) << run;
    const QList<QByteArray> lines = run.out.trimmed().split('\n');
    // Asserted before the loop, which indexes the lines by case.
    ASSERT_EQ(lines.size(), int(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case &c = cases[i];
        CtrlPanelParam p;
        p.i64TimeDiv = c.timeDiv;
        p.i64HorzPos = c.horzPos;
        const QList<QByteArray> values = lines[int(i)].split(' ');
        EXPECT_EQ(p.TimeToPixel(c.width, c.t, c.rate, c.origin), values[0].toDouble()) << i;
        EXPECT_EQ(p.PixelToTime(c.width, c.x, c.rate, c.origin), values[1].toLongLong()) << i;
    }
    CtrlPanelParam p;
    // A zero width or a zero rate would end in a division by zero; both conversions answer 0
    // instead.
    EXPECT_EQ(p.TimeToPixel(0, 1, 1, 0), 0.0);
    EXPECT_EQ(p.PixelToTime(100, 1, 0, 0), 0);
}
