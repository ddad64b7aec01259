// The GW Instek driver against the simulated scope on a pseudo-terminal serial line, the
// program's serial-port list replaced by the simulators' ends: the command sequences of the
// four families from the simulator's log, the time-base steps, the record lengths and blocks it
// reads or drains, the timing of the acquisition on the program's clock, and hostile replies.
#include "apps/mixscope/stacking/dso/GwDso.h"

#include "platform/serial/SerialLink.h"
#include "sim/scpi/SimSerialScope.h"
#include "testing/ScriptedClock.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>
#include <string>
#include <vector>

namespace {

using GwLog = std::vector<std::string>;

// The edge-trigger commands shared by families 2 and 3. The block stops before the acquisition
// starts: each case appends its own ending, ":SING" alone or the record-length commands followed
// by ":SING".
const GwLog kGwEdgeBlock = {":TIM:SCAL?",         ":TRIG:MOD NORM", ":TRIG:SOUR EXT", ":TRIG:TYP EDGE",
                            ":TRIG:EDG:SLOP RIS", ":TRIG:COUP DC",  ":TRIG:LEV 1.4"};

// Keeps the order of the parts and adds no separators. An empty part, such as GwChannelReads(0,
// false), contributes nothing.
GwLog GwJoin(std::initializer_list<GwLog> parts)
{
    GwLog all;
    for (const GwLog &p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The queries of each channel from 1 to n: the scale, the record length when asked, the block.
GwLog GwChannelReads(int n, bool record)
{
    // With n = 2 and record set this gives :CHAN1:SCAL?, :ACQ:RECO?, :ACQ1:MEM?, then the same
    // three for channel 2. With n = 0 the log is empty.
    GwLog log;
    for (int i = 1; i <= n; ++i) {
        log.push_back(":CHAN" + std::to_string(i) + ":SCAL?");
        if (record)
            log.push_back(":ACQ:RECO?");
        log.push_back(":ACQ" + std::to_string(i) + ":MEM?");
    }
    return log;
}

// Builds a reply with a counted binary block: '#', the number of digits in the byte count, the
// count, the data, then a newline. The codes {1, 2, 3} take 6 bytes, so the block starts "#16"; 60
// codes take 120 bytes and start "#3120". The text in before goes ahead of the '#', as the headers
// of families 2 and 3 do.
std::string GwBlock(const std::vector<uint16_t> &codes, const std::string &before = {})
{
    std::string bytes;
    for (uint16_t c : codes) {
        // High byte first, whatever the byte order of the machine running the test: 0x1234 goes
        // out as 0x12, 0x34.
        bytes.push_back(char(c >> 8));
        bytes.push_back(char(c & 0xFF));
    }
    const std::string count = std::to_string(bytes.size());
    return before + "#" + std::to_string(count.size()) + count + bytes + "\n";
}

class GwDsoTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The drivers go before the simulators they talk to. The port list is then unset because
        // it points at the ports member, which dies with the fixture.
        dsos.clear();
        jxserial::SetSerialPortLocations(nullptr);
    }
    static sim::SimSerialScope::Config Model(const std::string &name, int family, int channels)
    {
        sim::SimSerialScope::Config c;
        c.model = name;
        c.family = family;
        c.channels = channels;
        // One display bit per channel from bit 0 up, so 3 channels give 0x7 and every channel is
        // shown unless a test changes the mask.
        c.displayMask = (1u << channels) - 1;
        c.points = family == 1 ? 4000 : 40;
        return c;
    }
    // The simulators become the program's serial ports, in the order made.
    sim::SimSerialScope &Scope(const sim::SimSerialScope::Config &config)
    {
        // The simulator lives on the heap, so the returned reference stays valid when the vector
        // grows. Simulators and drivers made by earlier rounds of a loop stay alive until
        // TearDown, and their ports stay in the list.
        scopes.push_back(std::make_unique<sim::SimSerialScope>(config));
        ports << QString::fromStdString(scopes.back()->location());
        jxserial::SetSerialPortLocations(&ports);
        return *scopes.back();
    }
    // Call it after Scope and after any setRawReply the test needs. Opening sends *IDN?, so the
    // log is cleared once that query is in it, and later comparisons hold only what the test
    // itself caused. The open is checked with EXPECT because the ASSERT macros cannot be used in a
    // function that returns a value.
    GwDso &Connect(sim::SimSerialScope &scope)
    {
        dsos.push_back(std::make_unique<GwDso>());
        EXPECT_TRUE(dsos.back()->openIpAddress(0xFFFFFFFFu, 0));
        scope.logEndingWith("*IDN?");
        scope.clearLog();
        return *dsos.back();
    }
    static void ExpectChannel(GwDso &dso, int channel, const std::vector<uint16_t> &codes)
    {
        // The driver hands out signed 16-bit samples, while the simulator's codes are unsigned;
        // both sides are compared as uint16_t so that codes from 0x8000 up do not differ by sign.
        // A failed ASSERT leaves only this helper, and the calling test goes on.
        const auto *p = reinterpret_cast<const int16_t *>(dso.channelSamples(channel));
        ASSERT_NE(p, nullptr);
        // Guards the loop below against indexing past the channel's samples. codes may be shorter
        // than the record, and then only its start is compared.
        ASSERT_GE(size_t(dso.recordLength(1)), codes.size());
        for (size_t k = 0; k < codes.size(); ++k)
            ASSERT_EQ(uint16_t(p[k]), codes[k]) << "channel " << channel << " sample " << k;
    }

    // Members are destroyed in reverse order, so the clock, declared first, outlives the
    // simulators and the drivers.
    ScriptedClock clock;
    QStringList ports;
    std::vector<std::unique_ptr<sim::SimSerialScope>> scopes;
    std::vector<std::unique_ptr<GwDso>> dsos;
};

} // namespace

TEST_F(GwDsoTest, CommandSequencesOfTheFourFamilies)
{
    struct Case {
        const char *model;
        int family;
        int channels;
        double timeScale;
        // The simulator's record length at the start. It matters in the family 3 rows, whose
        // sequences ask for it; the others leave it at 0.
        long long record;
        GwLog arm;
        GwLog read;
        double multiplier;        // per volt of channel scale
        double period;            // after the read
        double triggerPosition;
    };
    const GwLog run2 = {":TIM:SCAL?", ":TRIG:MOD 3", ":TRIG:SOUR 4", ":TRIG:TYP 0", ":RUN", ":ACQ:LENG 1",
                        ":STOP",      ":TRIG:SLOP 0", ":TRIG:COUP 1", ":TRIG:LEV 1.4", ":RUN"};
    // The longer sequence also sets up CHAN4, with a scale of 1, an offset of -3 and its display
    // off. The GDS-2104 row accordingly expects 3 analog channels and a read that never queries
    // CHAN4.
    const GwLog run3 = {":TIM:SCAL?",   ":TRIG:MOD 3",   ":TRIG:SOUR 3",  ":TRIG:TYP 0",   ":RUN",
                        ":ACQ:LENG 1",  ":STOP",         ":CHAN4:SCAL 1", ":CHAN4:OFFS -3", ":CHAN4:INV 0",
                        ":CHAN4:PROB 0", ":CHAN4:BWL 0", ":CHAN4:COUP 1", ":CHAN4:DISP 0",  ":TRIG:SLOP 0",
                        ":TRIG:COUP 1", ":TRIG:LEV 1.4", ":RUN"};
    // Starts with a reset, so the displays are switched on again before anything else. The rows
    // add the ending, because a fast time base needs one more command before ":SING".
    const GwLog family1 = {"*rst",        ":CHAN1:DISP 1", ":CHAN2:DISP 1", ":TIM:SCAL?", ":TRIG:MOD 1",
                           ":TRIG:SOUR 2", ":TRIG:TYP 0",  ":TRIG:SLOP 0",  ":TRIG:LEV 1.4"};
    // The two constants are not interchangeable: rounding 4e-9 to a 32-bit float moves it by far
    // more than the 4 units in the last place that EXPECT_DOUBLE_EQ allows.
    const double fromSim = double(4e-9f); // the period word of a block
    const double fromText = 4e-9;         // the period printed in a text header
    // All rows run with the same delay and trigger address, but only some families use them.
    // Family 0 expects position 0, family 1 the negated delay, and families 2 and 3 (12000 -
    // 12499) * 4 ns = -1.996 us. Family 1 raises a 1 ns time scale to 50 ns, which gives 500 MHz
    // instead of the 250 MHz at 1 us. Family 3 lowers a record of 10000000 to 1000000 but leaves
    // one of 20000 as it is.
    const Case cases[] = {
        {"GDS-2102", 0, 2, 1e-6, 0, run2,
         {":ACQ:LENG?", ":CHAN1:DISP?", ":CHAN2:DISP?", ":CHAN1:SCAL?", ":ACQ1:MEM?", ":CHAN2:SCAL?", ":ACQ2:MEM?"},
         43000.0, fromSim, 0.0},
        {"GDS-2104", 0, 3, 1e-6, 0, run3,
         GwJoin({{":ACQ:LENG?", ":CHAN1:DISP?", ":CHAN2:DISP?", ":CHAN3:DISP?"}, GwChannelReads(0, false),
                 {":CHAN1:SCAL?", ":ACQ1:MEM?", ":CHAN2:SCAL?", ":ACQ2:MEM?", ":CHAN3:SCAL?", ":ACQ3:MEM?"}}),
         43000.0, fromSim, 0.0},
        {"GDS-1062A", 1, 2, 1e-6, 0, GwJoin({family1, {":SING"}}),
         GwJoin({{":TIM:SCAL?", ":TIM:DEL?"}, GwChannelReads(2, false)}), 38000.0, 1.0 / 250000000, -2e-6},
        {"GDS-1152A", 1, 2, 1e-9, 0, GwJoin({family1, {":TIM:SCAL 5.000E-08", ":SING"}}),
         GwJoin({{":TIM:SCAL?", ":TIM:DEL?"}, GwChannelReads(2, false)}), 38000.0, 1.0 / 500000000, -2e-6},
        {"GDS-3154", 2, 4, 1e-6, 0, GwJoin({kGwEdgeBlock, {":SING"}}), GwChannelReads(4, false), 39000.0, fromText,
         (12000 - 12499) * fromText},
        {"GDS-2104E", 3, 4, 1e-6, 10000000, GwJoin({kGwEdgeBlock, {":ACQ:RECO?", ":ACQ:RECO 1000000", ":SING"}}),
         GwChannelReads(4, true), 39000.0, fromText, (12000 - 12499) * fromText},
        {"GDS-2072E", 3, 2, 1e-6, 20000, GwJoin({kGwEdgeBlock, {":ACQ:RECO?", ":SING"}}), GwChannelReads(2, true),
         39000.0, fromText, (12000 - 12499) * fromText},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.model);
        sim::SimSerialScope::Config config = Model(k.model, k.family, k.channels);
        config.timeScale = k.timeScale;
        config.record = k.record;
        config.delay = 2e-6;
        config.triggerAddress = 12000;
        sim::SimSerialScope &scope = Scope(config);
        GwDso &dso = Connect(scope);
        EXPECT_EQ(dso.analogChannelCount(), k.channels);
        QString name;
        EXPECT_TRUE(dso.modelName(&name));
        EXPECT_EQ(name.toStdString(), k.model);
        StackDsoArmRecord arm;
        EXPECT_TRUE(dso.armSingle(&arm));
        // The last arming command is not a query, so no reply shows that the simulator has taken
        // it; the log is therefore asked for by its expected ending. The read below ends with a
        // query that is answered, so its log can be taken directly.
        EXPECT_EQ(scope.logEndingWith(k.arm.back()), k.arm);
        scope.clearLog();
        EXPECT_TRUE(dso.readWaveforms());
        EXPECT_EQ(scope.log(), k.read);
        EXPECT_EQ(dso.dataValid(), 1);
        // Must agree with the points that Model gives each family.
        const int points = k.family == 1 ? 4000 : 40;
        EXPECT_EQ(dso.recordLength(1), points);
        for (int c = 0; c < k.channels; ++c) {
            ExpectChannel(dso, c, scope.channelWaveform(c));
            // The channel scale is 0.5, so a factor of 43000 is expected as 21500 and one of 39000
            // as 19500.
            EXPECT_DOUBLE_EQ(dso.yMultiplier(c), 0.5 * k.multiplier);
        }
        EXPECT_DOUBLE_EQ(dso.samplePeriod(), k.period);
        // The driver's rate is ten times the samples per second: a period of 4 ns is 250 million
        // samples per second and a rate of about 2500000000. The cast truncates, so the expected
        // value uses the same division.
        EXPECT_EQ(dso.sampleRate(), int64_t(10.0 / k.period));
        EXPECT_NEAR(dso.triggerPosition(), k.triggerPosition, 1e-15);
        // Arming changes the instrument itself, not just the driver's idea of it, so the
        // simulator's own settings are checked as well.
        if (k.family == 1 && k.timeScale < 5e-8) {
            EXPECT_DOUBLE_EQ(scope.timeScale(), 5e-8);
        }
        if (k.family == 3 && k.record == 10000000) {
            EXPECT_EQ(scope.record(), 1000000);
        }
    }
}

TEST_F(GwDsoTest, TheFamilyOneTimeBaseSteps)
{
    struct Case {
        double scale;
        int step;
        int64_t rate;
    };
    // The scales run 1-2-5, three steps per decade: 1e-9 is step 0, 1e-8 step 3, 1e-6 step 9, and
    // 0.5 is step 26. The listed rates give 250 samples per time scale at 1e-6 and 0.5, but only
    // 20 or 25 at the fastest four.
    const Case cases[] = {{1e-9, 0, 25000000000}, {2e-9, 1, 10000000000}, {5e-9, 2, 5000000000},
                          {1e-8, 3, 2500000000},  {1e-6, 9, 250000000},   {0.5, 26, 500}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.scale);
        EXPECT_EQ(GwDso::TimebaseStep(k.scale), k.step);
        EXPECT_EQ(GwTimebaseRates[k.step], k.rate);
    }
    // Zero, negative, too small and too large scales all give -1, which must be checked before it
    // is used as an index into GwTimebaseRates.
    for (double outside : {0.0, -1e-6, 1e-10, 50.0})
        EXPECT_EQ(GwDso::TimebaseStep(outside), -1) << outside;
    // Read through: the sample period and the rate of the step.
    for (const Case &k : {cases[0], cases[1], cases[2], cases[3]}) {
        SCOPED_TRACE(k.scale);
        sim::SimSerialScope::Config config = Model("GDS-1062A", 1, 2);
        config.timeScale = k.scale;
        sim::SimSerialScope &scope = Scope(config);
        // Nothing is armed here, so the time scale is not raised to 50 ns first and the fastest
        // steps reach the read as they are.
        GwDso &dso = Connect(scope);
        EXPECT_TRUE(dso.readWaveforms());
        EXPECT_DOUBLE_EQ(dso.samplePeriod(), 1.0 / double(k.rate));
        // At step 0 this is 250000000000, which needs the 64-bit type.
        EXPECT_EQ(dso.sampleRate(), 10 * k.rate);
    }
    // A time scale outside the table fails the read before any channel is asked.
    sim::SimSerialScope::Config config = Model("GDS-1062A", 1, 2);
    config.timeScale = 100.0;
    sim::SimSerialScope &scope = Scope(config);
    GwDso &dso = Connect(scope);
    EXPECT_FALSE(dso.readWaveforms());
    // The log ends after the first query, so not even :TIM:DEL? is sent once the step is unknown.
    EXPECT_EQ(scope.log(), GwLog{":TIM:SCAL?"});
}

TEST_F(GwDsoTest, FamilyZeroRecordLengthsAndBlocksReadOrDrained)
{
    {
        SCOPED_TRACE("a length of 30000 reads nothing");
        sim::SimSerialScope::Config config = Model("GDS-2062", 0, 2);
        config.points = 30000;
        sim::SimSerialScope &scope = Scope(config);
        GwDso &dso = Connect(scope);
        EXPECT_FALSE(dso.readWaveforms());
        EXPECT_EQ(scope.log(), GwLog{":ACQ:LENG?"});
        // The length is refused before a buffer is made, so the capacity is still 0.
        EXPECT_EQ(dso.capacity(), 0);
    }
    {
        SCOPED_TRACE("8008-byte blocks are read, another count is drained and zeroed");
        sim::SimSerialScope::Config config = Model("GDS-2202", 0, 2);
        config.points = 4000;
        sim::SimSerialScope &scope = Scope(config);
        // 3996 codes are 7992 bytes, so the block is well formed and starts "#47992", but its
        // count is not the 8008 that goes with a length of 4000.
        std::vector<uint16_t> other(3996, 0x1234);
        std::string bytes = GwBlock(other);
        scope.setRawReply(":ACQ2:MEM?", bytes);
        GwDso &dso = Connect(scope);
        EXPECT_TRUE(dso.readWaveforms());
        EXPECT_EQ(dso.recordLength(1), 4000);
        ExpectChannel(dso, 0, scope.channelWaveform(0));
        // The refused channel still has its full share of 4000 samples, all zero, and the read as
        // a whole succeeds on the strength of channel 1's good block.
        ExpectChannel(dso, 1, std::vector<uint16_t>(4000, 0));
        // The drained bytes do not reach the next reply.
        EXPECT_TRUE(dso.identify());
    }
    {
        SCOPED_TRACE("channel states and an empty scale reply");
        sim::SimSerialScope::Config config = Model("GDS-2204", 0, 3);
        // Bit 2 alone: only the third channel is displayed, and channelEnabled(-1) returns this
        // whole mask.
        config.displayMask = 0x4;
        sim::SimSerialScope &scope = Scope(config);
        scope.setRawReply(":CHAN3:SCAL?", "\n");
        GwDso &dso = Connect(scope);
        EXPECT_TRUE(dso.readWaveforms());
        EXPECT_EQ(dso.channelEnabled(-1), 0x4);
        // An empty scale reply counts as a scale of 1, so the multiplier is the bare factor 43000,
        // and the channel's block is still read.
        EXPECT_DOUBLE_EQ(dso.yMultiplier(2), 43000.0);
        ExpectChannel(dso, 2, scope.channelWaveform(2));
        EXPECT_EQ(scope.log().back(), ":ACQ3:MEM?");
    }
}

TEST_F(GwDsoTest, TheAcquisitionCountsAsWaitingForItsTriggerAfterTheTimeScaleAndTwoSeconds)
{
    sim::SimSerialScope::Config config = Model("GDS-2102", 0, 2);
    // Half a second, so by the driver's clock the acquisition is done after more than 500 ms and
    // counts as waiting for its trigger after more than 2500 ms.
    config.timeScale = 0.5;
    sim::SimSerialScope &scope = Scope(config);
    GwDso &dso = Connect(scope);
    StackDsoArmRecord arm;
    ASSERT_TRUE(dso.armSingle(&arm));
    EXPECT_DOUBLE_EQ(dso.timeScale(), 0.5);
    EXPECT_FALSE(dso.isAcquisitionDone());
    // Both limits are strict: at exactly 500 ms it is not yet done, at 501 ms it is.
    clock.advance(500);
    EXPECT_FALSE(dso.isAcquisitionDone());
    clock.advance(1);
    EXPECT_TRUE(dso.isAcquisitionDone());
    // The total is now 2500 ms, still status 0; one more millisecond makes it 4.
    clock.advance(1999);
    EXPECT_EQ(dso.acquisitionStatus(), 0);
    clock.advance(1);
    // Asking has a side effect: the call that answers 4 also restarts the timing, so the same
    // question asked again at once gets 0, and the next 4 needs another 2501 ms.
    EXPECT_EQ(dso.acquisitionStatus(), 4);
    // The timing started again.
    EXPECT_EQ(dso.acquisitionStatus(), 0);
    EXPECT_FALSE(dso.isAcquisitionDone());
    clock.advance(2501);
    EXPECT_EQ(dso.acquisitionStatus(), 4);
}

TEST_F(GwDsoTest, PortsModelsAndTheSettersOfTheDriver)
{
    {
        SCOPED_TRACE("port n is the n-th entry of the list; an unknown model's port is passed over");
        // The list holds a port that cannot be opened, then one with an unknown model, then a
        // known one. openDefault has to get past the first two to reach the third.
        ports << QStringLiteral("/nonexistent/serial-port");
        sim::SimSerialScope &unknown = Scope(Model("GDS-9999", 0, 2));
        sim::SimSerialScope &known = Scope(Model("GDS-2204E", 3, 4));
        GwDso dso;
        EXPECT_TRUE(dso.openDefault());
        // A port with an unknown model is sent the identification query and nothing else.
        EXPECT_EQ(unknown.log(), GwLog{"*IDN?"});
        EXPECT_EQ(known.logEndingWith("*IDN?"), GwLog{"*IDN?"});
        // "GDS-2204E" names its own row, not the GDS-2204 of another family.
        EXPECT_EQ(dso.modelRow(), 20);
        // Both record lengths are available before any waveform has been read.
        EXPECT_EQ(dso.recordLength(0), 10000000);
        EXPECT_EQ(dso.recordLength(1), 10000000);
        EXPECT_TRUE(dso.identify());
        DsoModelInfo row{};
        EXPECT_TRUE(dso.modelRecord(&row));
        EXPECT_EQ(row.family, 3);
        EXPECT_EQ(row.reserved60, 10000);
        EXPECT_EQ(row.dataFormat, 2);
        EXPECT_EQ(row.brand, 4);
        int number = -1;
        EXPECT_TRUE(dso.modelNumber(&number));
        EXPECT_EQ(number, 0);
        // Identification asks the instrument again each time, so it fails once the simulator has
        // stopped, although the driver is still open.
        known.stop();
        EXPECT_FALSE(dso.identify());
    }
    {
        SCOPED_TRACE("no port answers");
        ports.clear();
        jxserial::SetSerialPortLocations(&ports);
        GwDso dso;
        EXPECT_FALSE(dso.openDefault());
        // A search that finds nothing returns false but leaves the connect error at 0, so callers
        // must go by the return value.
        EXPECT_EQ(dso.connectError(), 0);
        EXPECT_FALSE(dso.identify());
    }
    struct Row {
        const char *reply;
        int row;
    };
    // The model name must match as a whole: GDS-2102 and GDS-2102E give rows 2 and 16, while
    // GDS-2102EX gives -1. The maker's text before it may vary or be absent, as in the bare
    // "GDS-3354".
    for (const Row &r : {Row{"GW,GDS-2102,P1,V1", 2}, Row{"GW,GDS-2102E,P1,V1", 16}, Row{"GW INSTEK,GDS-1062A,X", 6},
                         Row{"GW,GDS-2102EX,P1", -1}, Row{"GDS-3354", 14}, Row{"", -1}})
        EXPECT_EQ(GwDso::ModelRowOf(r.reply), r.row) << r.reply;

    // This driver is never opened: the settings below are kept in the object and need no
    // instrument.
    GwDso dso;
    EXPECT_EQ(dso.setSampleRate(2000000), 2000000);
    // The rate is in tenths of a sample per second here too: 2000000 means 200000 samples per
    // second, a period of 5 us. A rate of 0 is ignored and the current one returned.
    EXPECT_DOUBLE_EQ(dso.samplePeriod(), 5e-6);
    EXPECT_EQ(dso.setSampleRate(0), 2000000);
    EXPECT_EQ(dso.sampleFormat(), 2);
    EXPECT_TRUE(dso.setSampleFormat(2));
    EXPECT_FALSE(dso.setSampleFormat(1));
    EXPECT_EQ(dso.bytesPerSample(), 1);
    EXPECT_TRUE(dso.setCoupling(1, 1));
    EXPECT_EQ(dso.coupling(1), 1);
    EXPECT_TRUE(dso.setBandwidthLimit(2, 1));
    EXPECT_EQ(dso.bandwidthLimit(2), 1);
    EXPECT_DOUBLE_EQ(dso.yMultiplier(0), 43000.0);
    EXPECT_TRUE(dso.setChannelAuxValue(0, 3.0));
    EXPECT_DOUBLE_EQ(dso.channelAuxValue(0), 0.0);
    double position = 1e-6;
    EXPECT_TRUE(dso.setTriggerPosition(&position));
    EXPECT_DOUBLE_EQ(dso.triggerPosition(), 1e-6);
    EXPECT_EQ(dso.readBufferBytes() >= GwDso::kReadBufferBytes, true);
}

TEST_F(GwDsoTest, BlocksOfTheTextHeaderFamiliesAreSizedByTheFirstAndCutAtEachShare)
{
    {
        SCOPED_TRACE("a record length of 0 before any block: the first block sizes the channels");
        sim::SimSerialScope::Config config = Model("GDS-2204E", 3, 2);
        // With no usable record length the driver cannot size its buffer in advance, so the 40
        // samples of the first block decide each channel's share.
        config.record = 0;
        config.channels = 2;
        sim::SimSerialScope &scope = Scope(config);
        GwDso &dso = Connect(scope);
        EXPECT_TRUE(dso.readWaveforms());
        EXPECT_EQ(dso.recordLength(1), 40);
        ExpectChannel(dso, 0, scope.channelWaveform(0));
        ExpectChannel(dso, 1, scope.channelWaveform(1));
    }
    {
        SCOPED_TRACE("a later block longer than the first is cut at its share; all-ones codes read 0");
        sim::SimSerialScope::Config config = Model("GDS-3254", 2, 4);
        sim::SimSerialScope &scope = Scope(config);
        std::vector<uint16_t> longer(60);
        // Each code differs from its neighbours, so a shifted or wrongly cut copy would show. The
        // driver stores 0 in place of the 0xFFFF put at index 3.
        for (size_t k = 0; k < longer.size(); ++k)
            longer[k] = uint16_t(0x7000 + k);
        longer[3] = 0xFFFF;
        scope.setRawReply(":ACQ2:MEM?", GwBlock(longer, "Memory Length,60;Waveform Data;\n"));
        GwDso &dso = Connect(scope);
        EXPECT_TRUE(dso.readWaveforms());
        EXPECT_EQ(dso.recordLength(1), 40);
        // The first channel's 40 samples set the share, so codes 40 to 59 are dropped. If they
        // were written on, they would land in the third channel's samples, which are checked below
        // for that reason.
        std::vector<uint16_t> cut(longer.begin(), longer.begin() + 40);
        cut[3] = 0;
        ExpectChannel(dso, 0, scope.channelWaveform(0));
        ExpectChannel(dso, 1, cut);
        ExpectChannel(dso, 2, scope.channelWaveform(2));
        ExpectChannel(dso, 3, scope.channelWaveform(3));
    }
    {
        SCOPED_TRACE("a record longer than the model's memory is not read");
        sim::SimSerialScope::Config config = Model("GDS-2072E", 3, 2);
        config.record = 20000000;
        sim::SimSerialScope &scope = Scope(config);
        GwDso &dso = Connect(scope);
        EXPECT_FALSE(dso.readWaveforms());
        // The length is asked for again with each channel and no :ACQn:MEM? follows. The first
        // refusal does not stop the loop: channel 2 is asked too before the read fails.
        EXPECT_EQ(scope.log(), (GwLog{":CHAN1:SCAL?", ":ACQ:RECO?", ":CHAN2:SCAL?", ":ACQ:RECO?"}));
    }
}

TEST_F(GwDsoTest, HostileRepliesStayInsideTheModelsDepthAndEachChannelsShare)
{
    struct Case {
        const char *what;
        const char *model;
        int family;
        int channels;
        const char *query;
        std::string reply;
        bool read; // the read's answer
    };
    const std::string huge(3000, '7');
    // A bad block or channel scale costs at most that channel, so the read still answers true; an
    // unusable record length or time scale fails it. In the odd-count row, GwBlock gives "#16" and
    // the replacement makes it "#17", so the closing newline is counted as a seventh byte. In
    // "#9999999999" the first 9 is the number of digits, which leaves a count of 999999999.
    const Case cases[] = {
        {"family 0: a block announcing more than it sends", "GDS-2062", 0, 2, ":ACQ1:MEM?", "#288\x01\x02", true},
        {"family 0: no block at all", "GDS-2062", 0, 2, ":ACQ1:MEM?", "garbage\n", true},
        {"family 0: a length that is not a number", "GDS-2062", 0, 2, ":ACQ:LENG?", "abc\n", false},
        {"family 0: a negative length", "GDS-2062", 0, 2, ":ACQ:LENG?", "-40\n", false},
        {"family 0: an endless scale reply", "GDS-2062", 0, 2, ":CHAN1:SCAL?", huge, true},
        {"family 1: an unknown block count", "GDS-1062A", 1, 2, ":ACQ1:MEM?", "#41234\n", true},
        {"family 1: a scale reply of random bytes", "GDS-1062A", 1, 2, ":TIM:SCAL?", "\x9c\xff\x01\n", false},
        {"family 2: a count of nine digits", "GDS-3152", 2, 2, ":ACQ1:MEM?", "#9999999999\x01\x02\n", true},
        {"family 2: an odd count", "GDS-3152", 2, 2, ":ACQ1:MEM?", GwBlock({1, 2, 3}).replace(2, 1, "7"), true},
        {"family 2: a header without a block", "GDS-3152", 2, 2, ":ACQ1:MEM?", "Sampling Period,0;Trigger Address,x\n", true},
        {"family 3: a record length that lies", "GDS-2102E", 3, 2, ":ACQ:RECO?", "-5\n", false},
        {"family 3: a zero period", "GDS-2102E", 3, 2, ":ACQ1:MEM?", GwBlock({9, 9}, "Sampling Period,0.0;"), true},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        sim::SimSerialScope &scope = Scope(Model(k.model, k.family, k.channels));
        scope.setRawReply(k.query, k.reply);
        GwDso &dso = Connect(scope);
        StackDsoArmRecord arm;
        // Arming succeeds in every row, even where the bad reply is to a query that arming itself
        // sends, such as :TIM:SCAL? in family 1 or :ACQ:RECO? in family 3.
        EXPECT_TRUE(dso.armSingle(&arm));
        EXPECT_EQ(dso.readWaveforms(), k.read);
        // Whatever length a reply claims, the driver's record never exceeds the memory depth in
        // its model's row.
        EXPECT_LE(dso.recordLength(1), GwModelTable[dso.modelRow()].memoryDepth);
        // A share the buffer cannot hold is not handed out.
        if (dso.recordLength(1) > dso.capacity()) {
            for (int c = 0; c < k.channels; ++c)
                EXPECT_EQ(dso.channelSamples(c), nullptr) << c;
        }
        // Callers divide by these values, so a period of 0.0 in a header must not get through, nor
        // may a failed read leave them at zero.
        EXPECT_GT(dso.samplePeriod(), 0.0);
        EXPECT_GT(dso.sampleRate(), 0);
        // The last channel's share is whole and holds its own codes when it was read.
        if (k.read && dso.recordLength(1) == 40)
            ExpectChannel(dso, 1, scope.channelWaveform(1));
        // No result is checked: the call only has to get through whatever state the reply left,
        // including shares for which channelSamples gives null.
        dso.computeChannelExtremes();
    }
}
