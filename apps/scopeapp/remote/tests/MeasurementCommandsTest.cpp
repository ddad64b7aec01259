// Measurement items and quick queries over the scripted main window, with the analysis library's
// real item builder and single-measurement lists.
#include "CommandGroupsFixture.h"

#include "libs/scopecalc/scopecalc.h"

using namespace scopeapp;
using namespace scopeapp::testing;

namespace {

// Drives the measurement commands and compares the items they build, the statistics they return
// and the single measurements they start. Type commands edit the host's item list, value queries
// read statistics for those items, and quick queries measure the interpreter's data source through
// a separate list. Channels are numbered from 1 in command texts but from 0 in the items and in
// the data source. The final test calls the library's single-measurement builder directly, without
// the interpreter.
class MeasurementCommands : public CommandGroupsFixture
{
protected:
    // Refers to the live list rather than a copy, so read it again after each command; the index
    // must exist.
    const MeasItem &item(int i) const { return host.meas.listMeasItem.at(i); }
};

// Comparing plain arrays with EXPECT_EQ would compare addresses. As vectors they are compared, and
// printed on failure, element by element.
std::vector<double> levels(const double (&l)[3]) { return {l[0], l[1], l[2]}; }
std::vector<int> kinds(const int32_t (&k)[3]) { return {k[0], k[1], k[2]}; }

} // namespace

TEST_F(MeasurementCommands, TypeAppendsAnItemOnTheDataSource)
{
    interpreter.iDataSource = 2;
    // On an empty list MEAS1 is one past the end and appends an item. It takes data source 2 and,
    // as its second source, the next channel, 3.
    run({{"MEASUREMENT:MEAS1:TYPE VPP", 0, 0}});
    ASSERT_EQ(host.meas.listMeasItem.size(), 1);
    EXPECT_EQ(item(0).type, 6);
    EXPECT_EQ(item(0).source1, 2);
    EXPECT_EQ(item(0).source2, 3);
    EXPECT_FALSE(item(0).twoSources);
    EXPECT_EQ(item(0).name, "");  // no pair: no name
    // Without pairs the edge, direction, pass count and range fields stay at -1.
    EXPECT_EQ(item(0).edge1, -1);
    EXPECT_EQ(item(0).direction, -1);
    EXPECT_EQ(item(0).edgePassCount, -1);
    EXPECT_EQ(item(0).rangeStart, -1);
    // With one item stored, numbers 1 and 2 are usable: 1 replaces and 2 appends, while 0 and 3
    // answer 1014. The refused rows must not add an item, or MEAS2 would no longer be the next
    // one.
    run({
        {"MEASUREMENT:MEAS3:TYPE VPP", 2, 1014},
        {"MEASUREMENT:MEAS0:TYPE VPP", 2, 1014},
        {"MEASUREMENT:MEAS1:TYPE", 2, 1015},
        {"MEASUREMENT:MEAS1:TYPE COLOUR", 2, 1015},
        {"MEASUREMENT:MEAS1:TYPE NONE", 2, 1015},
        {"MEASUREMENT:MEAS2:TYPE FREQ -SrcA CH2 -Name Peak", 0, 0},
        {"MEASUREMENT:MEAS2:TYPE?", 1, 0, "FREQUENCY"},
        {"MEASUREMENT:MEAS1:TYPE?", 1, 0, "VPP"},
        {"MEASUREMENT:MEAS3:TYPE?", 2, 1014},
    });
    ASSERT_EQ(host.meas.listMeasItem.size(), 2);
    EXPECT_EQ(item(1).source1, 1);
    EXPECT_EQ(item(1).name, "Peak");
    // A running window measures on its own; a stopped one is measured again at once.
    EXPECT_EQ(host.remeasured.size(), 0u);
    host.settings.iRunState = 0;
    // MEAS1 exists by now, so it is replaced in place. A bare 4 means the same as CH4 and is
    // stored as 3.
    run({{"MEASUREMENT:MEAS1:TYPE VMAX -SrcA 4", 0, 0}});
    ASSERT_EQ(host.remeasured.size(), 1u);
    EXPECT_EQ(host.remeasured.back().listMeasItem.at(0).type, 2);
    EXPECT_EQ(host.remeasured.back().listMeasItem.at(0).source1, 3);
    // This command had a pair but no -Name, so the name comes from the library's table at the
    // type's index.
    EXPECT_EQ(item(0).name, JxMeasurement::pMeasureName[2]);
}

TEST_F(MeasurementCommands, DefaultSecondSourceAfterTheLastChannelIsTheFirst)
{
    // Channel 3 is the last of four, so the next one wraps round to 0.
    interpreter.iDataSource = 3;
    run({{"MEASUREMENT:MEAS1:TYPE RISEDELAY", 0, 0}, {"MEASUREMENT:MEAS2:TYPE PHASEDELAY", 0, 0}});
    EXPECT_EQ(item(0).type, 21);
    EXPECT_TRUE(item(0).twoSources);
    EXPECT_EQ(item(0).source1, 3);
    EXPECT_EQ(item(0).source2, 0);
    EXPECT_TRUE(item(1).twoSources);
    EXPECT_EQ(item(1).source2, 0);
}

TEST_F(MeasurementCommands, ThresholdsAsFractionsOrMillivolts)
{
    struct Case
    {
        const char *pairs;
        std::vector<double> a, b;
        std::vector<int> kindsA, kindsB;
    };
    // Levels are low, middle, high, and the middle is the mean of the outer two: (100 + 900) / 2 =
    // 500 mV. Kind 0 is a fraction, kind 2 millivolts. An outer level that is not given stays 0
    // and still counts, so 1V alone gives 1000, 500, 0.
    const Case cases[] = {
        {"-ThresA1 10% -ThresA2 90%", {0.1, 0.5, 0.9}, {0, 0, 0}, {0, 0, 0}, {2, 2, 2}},
        {"-ThresA1 100mV -ThresA2 900mV", {100, 500, 900}, {0, 0, 0}, {2, 2, 2}, {2, 2, 2}},
        {"-ThresB1 20% -ThresB2 80%", {0, 0, 0}, {0.2, 0.5, 0.8}, {2, 2, 2}, {0, 0, 0}},
        {"-ThresA1 1V -ThresB2 -0.5V", {1000, 500, 0}, {0, -250, -500}, {2, 2, 2}, {2, 2, 2}},
    };
    for (const Case &c : cases) {
        // Starting from an empty list makes MEAS1 append a fresh item, so no level of the case
        // before can remain.
        host.meas = MEAS_SETTINGS();
        const Reply r = send(QStringLiteral("MEASUREMENT:MEAS1:TYPE RISINGTIME %1").arg(c.pairs));
        ASSERT_EQ(r.result, 0u) << c.pairs << ": " << r;
        // The doubles are compared exactly, without a tolerance, so a new case needs values whose
        // mean comes out exact.
        EXPECT_EQ(levels(item(0).levels1), c.a) << c.pairs;
        EXPECT_EQ(levels(item(0).levels2), c.b) << c.pairs;
        EXPECT_EQ(kinds(item(0).levelModes1), c.kindsA) << c.pairs;
        EXPECT_EQ(kinds(item(0).levelModes2), c.kindsB) << c.pairs;
        EXPECT_EQ(item(0).name, JxMeasurement::pMeasureName[15]) << c.pairs;
    }
}

TEST_F(MeasurementCommands, KeywordPairs)
{
    // Keywords are read in either case. Edges are stored as 1 for fall and 0 for both, and the
    // direction previous as 1.
    run({{"MEASUREMENT:MEAS1:TYPE FALLDELAY -SrcA CH1 -SrcB ch3 -EdgeTypeA fall -EdgeTypeB BOTH "
          "-EdgeDirection previous -EdgePassCount 4",
          0, 0}});
    EXPECT_EQ(item(0).source1, 0);
    EXPECT_EQ(item(0).source2, 2);
    EXPECT_EQ(item(0).edge1, 1);
    EXPECT_EQ(item(0).edge2, 0);
    EXPECT_EQ(item(0).direction, 1);
    EXPECT_EQ(item(0).edgePassCount, 4);
    const MEAS_SETTINGS before = host.meas;
    // The sources run from 1 to 4, a pass count must be whole, and an unknown pair refuses the
    // whole command, unlike in HORIZONTAL:ADJUST.
    const char *refused[] = {
        "MEASUREMENT:MEAS1:TYPE VPP -Name",
        "MEASUREMENT:MEAS1:TYPE VPP -Name 123456789012345678901234567890",
        "MEASUREMENT:MEAS1:TYPE VPP -SrcA X",
        "MEASUREMENT:MEAS1:TYPE VPP -SrcA CH5",
        "MEASUREMENT:MEAS1:TYPE VPP -SrcB 0",
        "MEASUREMENT:MEAS1:TYPE VPP -ThresA1 high",
        "MEASUREMENT:MEAS1:TYPE VPP -EdgeTypeA UP",
        "MEASUREMENT:MEAS1:TYPE VPP -EdgeDirection Back",
        "MEASUREMENT:MEAS1:TYPE VPP -EdgePassCount 2.5",
        "MEASUREMENT:MEAS1:TYPE VPP -Colour red",
    };
    for (const char *text : refused) {
        EXPECT_EQ(send(text).status, 1015u) << text;
        EXPECT_EQ(host.meas.listMeasItem.size(), 1) << text;
        // The refused texts name VPP while the stored item is a FALLDELAY, so a command applied in
        // part would show in the type.
        EXPECT_EQ(host.meas.listMeasItem.at(0).type, before.listMeasItem.at(0).type) << text;
    }
    // 29 characters is the longest name accepted; the refused one above has 30.
    run({{"MEASUREMENT:MEAS1:TYPE VPP -Name 12345678901234567890123456789", 0, 0}});
    EXPECT_EQ(item(0).name, "12345678901234567890123456789");
}

TEST_F(MeasurementCommands, ValueStatisticsInTheOrderAsked)
{
    // An empty list answers 1019, whatever the item number; once items exist, a number past the
    // end answers 1014.
    run({{"MEASUREMENT:MEAS1:TYPE?", 2, 1019}, {"MEASUREMENT:MEAS1:VALUE?", 2, 1019}});
    run({{"MEASUREMENT:MEAS1:TYPE VPP", 0, 0}, {"MEASUREMENT:MEAS2:TYPE VMAX", 0, 0}});
    // In the replies m is the item's index and s the statistic: 0 with no option, then 1 average,
    // 2 minimum, 3 maximum, 4 deviation. Options answer in the order given and may repeat, a -STD
    // after -ALL leaves just the deviation, and -valueonly adds the v.
    run({
        {"MEASUREMENT:MEAS1:VALUE?", 1, 0, "m0s0"},
        {"MEASUREMENT:MEAS2:VALUE? -MAX -MIN", 1, 0, "m1s3,m1s2"},
        {"MEASUREMENT:MEAS2:VALUE? -all", 1, 0, "m1s0,m1s1,m1s2,m1s3,m1s4"},
        {"MEASUREMENT:MEAS1:VALUE? -ALL -STD -valueonly", 1, 0, "m0s4v"},
        {"MEASUREMENT:MEAS1:VALUE? -AVERAGE -AVERAGE other", 1, 0, "m0s1,m0s1"},
        {"MEASUREMENT:MEAS3:VALUE?", 2, 1014},
    });
}

TEST_F(MeasurementCommands, QuickQueriesMeasureTheDataSourceUnderTheLock)
{
    struct Case
    {
        const char *text;
        int type;
        int edge;   // of a two-source item: 2 rising, 1 falling
    };
    const Case cases[] = {
        {"MEASUREMENT:FREQUENCY?", 0, 0}, {"MEASUREMENT:FREQ?", 0, 0},  {"MEASUREMENT:VPP?", 6, 0},
        {"MEASUREMENT:VMIDDLE?", 8, 0},   {"MEASUREMENT:RISINGTIME?", 15, 0},
        {"MEASUREMENT:RISEDELAY?", 21, 2}, {"MEASUREMENT:FALLDELAY?", 21, 1},
        {"MEASUREMENT:PHASEDELAY?", 24, 2}, {"MEASUREMENT:FALLPRESHOOT?", 23, 0},
    };
    interpreter.iDataSource = 3;
    for (const Case &c : cases) {
        // Cleared for each query, so the comparison below also proves that exactly one measurement
        // was made.
        host.calls.clear();
        const Reply r = send(c.text);
        EXPECT_EQ(r.result, 1u) << c.text;
        EXPECT_EQ(r.bytes, "1.000 kHz") << c.text;
        EXPECT_EQ(host.calls, QStringList({QStringLiteral("measure 3 %1").arg(c.type)})) << c.text;
        ASSERT_EQ(host.remoteMeas.listMeasItem.size(), 1) << c.text;
        const MeasItem &m = host.remoteMeas.listMeasItem.at(0);
        EXPECT_EQ(m.type, c.type) << c.text;
        EXPECT_EQ(m.source1, 3) << c.text;
        // The edge and second source are checked for the delay and phase types alone; with data
        // source 3 the second source wraps to 0.
        if (c.edge) {
            EXPECT_EQ(m.source2, 0) << c.text;
            EXPECT_EQ(m.edge1, c.edge) << c.text;
            EXPECT_EQ(m.edge2, c.edge) << c.text;
        }
    }
    EXPECT_TRUE(host.lockedDuringMeasurement);
    // The lock must be given back after the last query, not just held during the measurement.
    EXPECT_EQ(host.lockDepth, 0);
    host.engineAnswers = false;
    // When the engine gives no answer, VMAX? still replies R 1 with dashes, while FREQAVG? answers
    // R 0 without text.
    run({{"MEASUREMENT:VMAX?", 1, 0, "---"}, {"MEASUREMENT:FREQAVG?", 0, 0, ""}});
}

TEST(SingleMeasSettings, DelayAndPhaseTakeTheNextChannelOrTheFirst)
{
    struct Case
    {
        int channel, type, count;
        bool rising;
        int source2, edge;
    };
    // The second source is channel + 1, or 0 when that reaches the count: channel 2 of 4 gives 3,
    // channel 3 of 4 gives 0. With a single channel it is the channel itself. Both edges are 2 for
    // rising and 1 for falling.
    const Case cases[] = {
        {3, 21, 4, true, 0, 2}, {3, 24, 4, false, 0, 1}, {0, 21, 4, true, 1, 2},
        {2, 24, 4, true, 3, 2}, {0, 24, 1, true, 0, 2},
    };
    for (const Case &c : cases) {
        const MEAS_SETTINGS s = GetSingleMeasSettings(c.channel, c.type, c.count, c.rising);
        ASSERT_EQ(s.listMeasItem.size(), 1);
        EXPECT_EQ(s.listMeasItem[0].source1, c.channel);
        EXPECT_EQ(s.listMeasItem[0].source2, c.source2) << c.channel << " " << c.type;
        EXPECT_EQ(s.listMeasItem[0].edge1, c.edge);
        EXPECT_EQ(s.listMeasItem[0].edge2, c.edge);
    }
}
