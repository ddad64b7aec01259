// The Tektronix driver against the simulated scope in Tektronix's dialect on loopback behind our
// VISA transport: the command sequences of every family group from the simulator's log, the
// serial resources tried when the USB search finds nothing, the sample formats, the trigger
// input note and hostile replies.
#include "apps/mixscope/stacking/dso/TekDso.h"

#include "apps/mixscope/stacking/dso/tests/VisaScopeTest.h"
#include "platform/serial/SerialLink.h"
#include "platform/visa/VisaApi.h"
#include "sim/scpi/SimScpiScope.h"
#include "testing/ScriptedClock.h"
#include "testing/ScriptedModalDialogs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using TekLog = std::vector<std::string>;

const char kTekResource[] = "TCPIP::192.168.1.3::inst0::INSTR";
// Stops and restarts the acquisition for a single sequence in one message. Expected arms that stop
// with STATE OFF instead spell the command out, because the logs are compared as exact text.
const char kTekRun[] = "ACQUIRE:STOPAFTER SEQUENCE;STATE STOP;STATE RUN";
const char kTekCurveBlock[] = "DATA:ENCDG RIBINARY;WIDTH 1;CURVE BLOCK";
const char kTekAux[] = "TRIGGER:A:EDGE:SOURCE AUXiliary;SLOPE RISE;COUPLING DC";
const char kTekTtl[] = "TRIGGER:A:LEVEL TTL;MODE NORMAL";
const char kTekExt[] = "TRIGGER:A:EDGE:SOURCE EXT;SLOPE RISE;COUPLING DC";
const char kTekCh4[] = "TRIGGER:A:EDGE:SOURCE CH4;SLOPE RISE;COUPLING DC";

using TekTimed = Timed<TekDso>;

// Fixture for the Tektronix tests. It replaces the serial port list for the length of a test and
// supplies a base configuration whose numbers the scaling checks rely on.
class TekDsoTest : public VisaScopeTest
{
protected:
    TekDsoTest() : VisaScopeTest(kTekResource) {}
    // The port list is set before the base fixture starts, so nothing that runs later in the test
    // can search the machine's own ports. The list is empty unless a test fills it.
    void SetUp() override
    {
        // The serial resources are the test's own lines only, never a real port.
        jxserial::SetSerialPortLocations(&ports);
        VisaScopeTest::SetUp();
    }
    // The list is a member of the fixture, so the setting is withdrawn with a null pointer while
    // the list still exists, and only then does the base fixture shut down.
    void TearDown() override
    {
        jxserial::SetSerialPortLocations(nullptr);
        VisaScopeTest::TearDown();
    }
    // Base configuration: 40 points with only channel 1 displayed. The increment 0.004 becomes the
    // expected multiplier 0.004 * 1,000,000 = 4000, and the origin 5 becomes the expected offset
    // 5.0. Changing a value here means changing those expectations, the DATA:STOP 40 in kTekData
    // and the channel lists.
    static sim::SimScpiScope::Config Model(const std::string &name, int channels)
    {
        sim::SimScpiScope::Config c;
        c.dialect = sim::SimScpiScope::Dialect::Tektronix;
        c.model = name;
        c.channels = channels;
        c.points = 40;
        c.displayMask = 0x1;
        c.yOrigin = 5;
        c.yIncrement = 0.004;
        return c;
    }
    std::unique_ptr<TekTimed> Connect(sim::SimScpiScope &scope) { return VisaScopeTest::Connect<TekDso>(scope); }

    QStringList ports;
};

// The channel states asked before every read: channel 1 is on and its offset is asked.
TekLog TekOffsets(int channels)
{
    TekLog log;
    for (int n = 1; n <= channels; ++n) {
        log.push_back("SELect:CH" + std::to_string(n) + "?");
        // Only a channel that answers as on is asked for its offset, so this list fits display
        // mask 0x1 and no other. For two channels it gives SELect:CH1?, CH1:OFFSet?, SELect:CH2?.
        if (n == 1)
            log.push_back("CH1:OFFSet?");
    }
    return log;
}

// The query prefix is a parameter because families differ in its letter case and the log
// comparison sees that. Repeats stay together by channel: two channels asked twice give CH1?,
// CH1?, CH2?, CH2?.
TekLog TekSelects(const char *query, int channels, int times = 1)
{
    TekLog log;
    for (int n = 1; n <= channels; ++n)
        for (int t = 0; t < times; ++t)
            log.push_back(std::string(query) + std::to_string(n) + "?");
    return log;
}

// Joins the lists in the order given, which is the order the simulator must have logged. Each part
// is a list, so a single command needs braces of its own.
TekLog TekJoin(std::initializer_list<TekLog> parts)
{
    TekLog all;
    for (const TekLog &p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The closing commands of a channel read over a network resource. The stop point equals the 40
// points of Model; the serial test needs its own list because one point more is asked there.
const TekLog kTekData = {"DATA:START 1", "DATA:STOP 40", "CURVE?"};

} // namespace

// Takes each model through connect, arm, poll and read, then compares the log with one list put
// together from the row. The list has no identification query, so it counts on Connect handing
// over the simulator with a cleared log.
TEST_F(TekDsoTest, CommandSequencesOfEveryFamilyGroup)
{
    // One model's expected commands, split at the points where families differ. The parts that are
    // nearly the same for all of them, such as the polls and the channel offsets, are added in the
    // loop below.
    struct Case {
        const char *model;
        int channels;
        TekLog arm;     // after "HEADER OFF", before the arm wait
        int armWaitMs;  // the waits of the arm on the program clock
        TekLog read;    // after the channel offsets
        // True for the rows read with postScaling: there the vertical shift is expected in
        // yPostOffset and yOffset must be 0. In the other rows yOffset carries the origin and
        // yPostOffset stays 0.
        bool postOffset;
    };
    // The second arming of two of the four-channel rows. Those rows send the CH4 source once more
    // after the first run command, which lateArm does not do, so they are written out with this
    // list.
    const TekLog later = {"TRIGGER:A:EDGE:SOURCE AUXiliary;SLOPE RISE;COUPLING DC", kTekTtl, kTekRun};
    const TekLog g2 = {kTekExt, kTekTtl, kTekRun};
    // No increment is asked for here; the time base comes from the sample rate query at the front.
    // All channel states are asked before the first data source is chosen.
    auto g2read = [](int ch) {
        return TekJoin({{"HORIZONTAL:MAIN:SAMPLERATE?", "HORIZONTAL:DELAY:STATE?", "HOR:TRIG:POS?", "HOR:SCA?"},
                        TekSelects("SELECT:CH", ch), {"DATA:SOURCE CH1", "WFMPRE:YOFF?", "WFMPRE:YMULT?", kTekCurveBlock},
                        kTekData});
    };
    // The record length is asked before the trigger is set. The probe gain of the auxiliary input
    // is sent only for the rows passing true, and roll mode goes off before the acquisition
    // starts.
    auto g3arm = [](bool probeGain) {
        TekLog a = {"HORIZONTAL:RECORDLENGTH?", kTekAux, kTekTtl};
        if (probeGain)
            a.push_back("AUXIN:PROBE:GAIN 1");
        a.push_back("HORizontal:ROLL OFF");
        a.push_back(kTekRun);
        return a;
    };
    auto g3read = [](int ch) {
        return TekJoin({{"HORIZONTAL:MAIN:SAMPLERATE?", "HORIZONTAL:DELAY:MODE?", "HORIZONTAL:POSITION?", "HORIZONTAL:SCALE?"},
                        TekSelects("SELect:CH", ch),
                        {"DATA:SOUrCe CH1", "WFMOUTPRE:YOFF?", "WFMOutpre:YMULT?", kTekCurveBlock}, kTekData});
    };
    // Differs from g3arm in the short source name AUX, the missing roll command and STATE OFF in
    // the run message, so the shared constants cannot be used for those two lines.
    const TekLog g6arm = {"HORIZONTAL:RECORDLENGTH?", "TRIGGER:A:EDGE:SOURCE AUX;SLOPE RISE;COUPLING DC", kTekTtl,
                          "AUXIN:PROBE:GAIN 1", "ACQUIRE:STOPAFTER SEQUENCE;STATE OFF;STATE RUN"};
    // The mirror of g2read: no sample rate query, but WFMPRE:XINCR? once the channel is selected
    // as the data source.
    auto g6read = [](int ch) {
        return TekJoin({{"HORIZONTAL:DELAY:MODE?", "HOR:TRIG:POS?", "HOR:SCA?"}, TekSelects("SELECT:CH", ch),
                        {"DATA:SOURCE CH1", "WFMPRE:XINCR?", "WFMPRE:YOFF?", "WFMPRE:YMULT?", kTekCurveBlock}, kTekData});
    };
    // The scaling queries are passed in because models with the same time base queries still
    // differ in how they describe the vertical axis.
    auto newerRead = [](int ch, const TekLog &channel) {
        return TekJoin({{"HORIZONTAL:SAMPLERATE?", "HORIZONTAL:DELAY:MODE?", "HORIZONTAL:POSITION?", "HOR:SCA?"},
                        TekSelects("SELECT:CH", ch), {"DATA:SOURCE CH1"}, channel, kTekData});
    };
    const TekLog plainScaling = {"WFMPRE:YOFF?", "WFMPRE:YMULT?", kTekCurveBlock};
    // These models are not asked for YOFF?. The shift is worked out from the channel's own offset,
    // position and scale, and the encoding is set without the CURVE BLOCK part that the other
    // lists send.
    const TekLog postScaling = {"WFMOutpre:XINcr?", "CH1:OFFS?", "CH1:POSition?", "WFMOutpre:YMULT?",
                                "CH1:PROBEFunc:EXTAtten?", "CH1:SCAL?", "DATA:ENCDG RIBINARY;WIDTH 1"};
    // The channel position is asked here as well, yet the rows using this list expect yPostOffset
    // 0 and the origin in yOffset.
    const TekLog mdoScaling = {"WFMOutpre:XINcr?", "WFMOUTPRE:YOFF?", "WFMOutpre:YMULT?", "CH1:POSition?", kTekCurveBlock};
    // Builds an arm that starts twice: first on the channel or input in the given list, then on
    // the auxiliary input at the given level. The list is taken by value, so adding the first run
    // command leaves the caller's copy alone. Rows that arm twice expect 1500 ms to pass.
    auto lateArm = [&](TekLog first, const char *level) {
        first.push_back(kTekRun);
        return TekJoin({first, {kTekAux, level, kTekRun}});
    };
    // The first row reads channel by channel, so SELECT:CH2? comes after the CURVE? of channel 1;
    // the other rows ask all states first. Where a channel serves as trigger input it is the
    // model's last one: CH2, CH4, CH6 or CH8 by channel count.
    const Case cases[] = {
        {"TDS2012B", 2,
         {"HORIZONTAL:VIEW MAIN", "DATA:SOURCE CH1", "WFMPRE:XINCR?", "TRIGGER:MAIN:EDGE:SOURCE EXT;SLOPE RISE;COUPLING DC",
          "TRIGGER:MAIN:LEVEL 1.4;MODE NORMAL", kTekRun},
         0,
         TekJoin({{"HORIZONTAL:POSITION?", "SELECT:CH1?", "DATA:SOURCE CH1", "WFMPRE:XINCR?", "WFMPRE:YOFF?",
                   "WFMPRE:YMULT?", kTekCurveBlock},
                  kTekData, {"SELECT:CH2?"}}),
         false},
        {"TDS3012B", 2, g2, 0,
         TekJoin({{"HORIZONTAL:DELAY:STATE?", "HOR:TRIG:POS?", "HOR:SCA?"}, TekSelects("SELECT:CH", 2, 2),
                  {"DATA:SOURCE CH1", "WFMPRE:XINCR?", "WFMPRE:YOFF?", "WFMPRE:YMULT?", kTekCurveBlock}, kTekData}),
         false},
        {"ZUV3052", 2, g2, 0, g2read(2), false},
        {"ZUV4032", 2, g2, 0, g2read(2), false},
        {"DPO3012", 2, g2, 0, g2read(2), false},
        {"TDS5052B", 2, g3arm(true), 0, g3read(2), false},
        {"DPO5034", 4, g3arm(true), 0, g3read(4), false},
        {"DPO70404", 4, g3arm(true), 0, g3read(4), false},
        {"TDS7054", 4, g3arm(false), 0, g3read(4), false},
        {"DPO2012B", 2, g6arm, 0, g6read(2), false},
        {"ZUV2012", 2, g6arm, 0, g6read(2), false},
        {"MDO4054-3", 4, {kTekCh4, kTekTtl, kTekRun}, 0, newerRead(4, plainScaling), false},
        {"MDO3014", 4, {kTekCh4, kTekTtl, kTekRun}, 0, newerRead(4, plainScaling), false},
        {"MDO3012", 2, {"TRIGGER:A:EDGE:SOURCE CH2;SLOPE RISE;COUPLING DC", kTekTtl, kTekRun}, 0,
         newerRead(2, plainScaling), false},
        {"MDO32", 2,
         lateArm({"TRIGGER:A:EDGE:SOURCE CH2;SLOPE RISE;COUPLING DC", "TRIGGER:A:LEVEL:CH2 1.4;MODE NORMAL", kTekTtl},
                 kTekTtl),
         1500, newerRead(2, mdoScaling), false},
        {"ZUV54", 4,
         TekJoin({{kTekCh4, "TRIGGER:A:LEVEL:CH4 1.4;MODE NORMAL", kTekTtl, kTekRun, kTekCh4}, later}), 1500,
         newerRead(4, postScaling), true},
        {"MDO34", 4,
         TekJoin({{kTekCh4, "TRIGGER:A:LEVEL:CH4 1.4;MODE NORMAL", kTekTtl, kTekRun, kTekCh4}, later}), 1500,
         newerRead(4, mdoScaling), false},
        {"ZUV56", 6,
         lateArm({"TRIGGER:A:EDGE:SOURCE CH6;SLOPE RISE;COUPLING DC", "TRIGGER:A:LEVEL:CH6 1.4;MODE NORMAL", kTekTtl},
                 kTekTtl),
         1500, newerRead(6, postScaling), true},
        {"ZUV58", 8,
         lateArm({"TRIGGER:A:EDGE:SOURCE CH8;SLOPE RISE;COUPLING DC", "TRIGGER:A:LEVEL:CH8 1.4;MODE NORMAL", kTekTtl},
                 kTekTtl),
         1500, newerRead(8, postScaling), true},
        {"ZUV44B", 4, lateArm({kTekAux, "TRIGger:AUXLevel TTL;MODE NORMAL"}, "TRIGger:AUXLevel TTL;MODE NORMAL"), 1500,
         newerRead(4, postScaling), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.model);
        sim::SimScpiScope::Config config = Model(c.model, c.channels);
        // Position and scale give the expected post offset: 0.5 divisions times 0.2 V is 0.1 V,
        // times 1,000,000 is 100,000, with the sign reversed. Both are set for every model, so the
        // rows without a post offset also show that they leave them out.
        config.position = 0.5;
        config.channelScale = 0.2;
        sim::SimScpiScope &scope = Scope(config);
        auto dso = Connect(scope);
        QString name;
        ASSERT_TRUE(dso->modelName(&name));
        // Only the start is compared, because models triggered through a channel add a note about
        // that input to their name.
        EXPECT_TRUE(name.startsWith(QLatin1String(c.model)));
        EXPECT_EQ(dso->analogChannelCount(), c.channels);

        StackDsoArmRecord arm;
        // Measured on the scripted clock, so the 1500 ms are exact and rows without a wait must
        // show 0.
        const qint64 before = clock.elapsedMs();
        ASSERT_TRUE(dso->armSingle(&arm));
        EXPECT_EQ(clock.elapsedMs() - before, c.armWaitMs);
        EXPECT_EQ(dso->acquisitionStatus(), 4);
        EXPECT_TRUE(dso->isAcquisitionDone());
        ASSERT_TRUE(dso->readWaveforms());
        // This model is polled without BUSY?: TRIGGER:STATE? follows TRIGGER:STATE? directly.
        const bool f19 = std::string(c.model) == "ZUV44B";
        // The order of the calls above fixes this list. The second HEADER OFF opens readWaveforms,
        // which sends it again although the arm already did.
        const TekLog want = TekJoin({{"HEADER OFF"}, c.arm, {"TRIGGER:STATE?"},
                                     f19 ? TekLog{"TRIGGER:STATE?"} : TekLog{"BUSY?", "TRIGGER:STATE?"},
                                     {"ACQUIRE:STATE?", "HEADER OFF", "HORIZONTAL:RECORDLENGTH?"},
                                     TekOffsets(c.channels), c.read});
        EXPECT_EQ(scope.logAtLeast(want.size()), want);

        EXPECT_EQ(dso->recordLength(1), 40);
        EXPECT_EQ(dso->channelEnabled(-1), 1);
        const std::vector<unsigned char> w = scope.channelWaveform(0);
        // Samples are stored as signed codes in unsigned bytes: 130 becomes 2 and 100 becomes 228.
        // The block header must be gone, so the first place holds the first data byte.
        for (int k = 0; k < 40; ++k)
            EXPECT_EQ(dso->channelSamples(0)[k], uint8_t(w[size_t(k)] - 128)) << k;
        EXPECT_DOUBLE_EQ(dso->yMultiplier(0), 4000.0);
        EXPECT_DOUBLE_EQ(dso->yOffset(0), c.postOffset ? 0.0 : 5.0);
        EXPECT_DOUBLE_EQ(dso->yPostOffset(0), c.postOffset ? -100000.0 : 0.0);
        // Closing leaves the instrument's status queue clean.
        dso.reset();
        EXPECT_EQ(scope.logEndingWith("*CLS").back(), "*CLS");
    }
}

// Each block builds its own simulator and driver, so no state of one case reaches the next.
TEST_F(TekDsoTest, EdgeCasesOfTheChannelsTheTriggerAndTheSampleFormats)
{
    {
        SCOPED_TRACE("channels 1 and 3 on");
        sim::SimScpiScope::Config config = Model("DPO4054B", 4);
        // Bits 0 and 2 turn on channels 1 and 3, leaving a gap. A driver that packed the active
        // channels together would put channel 3's samples in the second share.
        config.displayMask = 0x5;
        sim::SimScpiScope &scope = Scope(config);
        auto dso = Connect(scope);
        // Room for all four channels is laid out first, so the shares of channels 2 and 4 can be
        // checked for zeros as well.
        ASSERT_TRUE(dso->allocateSamples(4, 40));
        ASSERT_TRUE(dso->readWaveforms());
        EXPECT_EQ(dso->channelEnabled(-1), 5);
        for (int ch = 0; ch < 4; ++ch) {
            SCOPED_TRACE(ch);
            const std::vector<unsigned char> w = scope.channelWaveform(ch);
            for (int k = 0; k < 40; ++k)
                EXPECT_EQ(dso->channelSamples(ch)[k], ch % 2 ? 0 : uint8_t(w[size_t(k)] - 128)) << k;
            // A channel that is off gets the neutral scaling: an increment of 1 times 1,000,000,
            // and no offset.
            EXPECT_DOUBLE_EQ(dso->yMultiplier(ch), ch % 2 ? 1000000.0 : 4000.0);
            EXPECT_DOUBLE_EQ(dso->yOffset(ch), ch % 2 ? 0.0 : 5.0);
        }
    }
    {
        SCOPED_TRACE("the trigger input note");
        // The note names the highest channel when that channel is the trigger input. Models armed
        // on an external or auxiliary input keep the plain name.
        const struct { const char *model; int channels; const char *name; } notes[] = {
            {"ZUV56", 6, "ZUV56,TrigIn @ CH6"}, {"ZUV58", 8, "ZUV58,TrigIn @ CH8"}, {"MDO3012", 2, "MDO3012,TrigIn @ CH2"},
            {"MDO4054-3", 4, "MDO4054-3,TrigIn @ CH4"}, {"TDS2012B", 2, "TDS2012B"}, {"ZUV44B", 4, "ZUV44B"},
        };
        for (const auto &n : notes) {
            sim::SimScpiScope &scope = Scope(Model(n.model, n.channels));
            auto dso = Connect(scope);
            QString name;
            ASSERT_TRUE(dso->modelName(&name));
            EXPECT_EQ(name, QLatin1String(n.name));
        }
    }
    {
        SCOPED_TRACE("a trigger position of 0");
        sim::SimScpiScope &scope = Scope(Model("TDS2012B", 2));
        auto dso = Connect(scope);
        // The value is expected both before the first read and after a read in which the simulator
        // reports 0, so a reported 0 does not come out as 0.
        EXPECT_DOUBLE_EQ(dso->triggerPosition(), -7.4e-8);
        ASSERT_TRUE(dso->readWaveforms());
        EXPECT_DOUBLE_EQ(dso->triggerPosition(), -7.4e-8);
        EXPECT_DOUBLE_EQ(dso->samplePeriod(), 1.0 / 2e9);
        EXPECT_NEAR(double(dso->sampleRate()), 2e9, 1.0);
    }
    {
        SCOPED_TRACE("a longer name reached through an earlier row");
        // The name has one letter more than the row it is matched to, and modelName gives back the
        // row's name, not the instrument's.
        sim::SimScpiScope &scope = Scope(Model("TDS5054BE", 4));
        auto dso = Connect(scope);
        QString name;
        dso->modelName(&name);
        EXPECT_EQ(name, "TDS5054B");
        char record[StackDso::kModelRecordBytes] = {};
        ASSERT_TRUE(dso->modelRecord(record));
        EXPECT_EQ(reinterpret_cast<const DsoModelInfo *>(record)->reserved60, 10000);
        EXPECT_EQ(reinterpret_cast<const DsoModelInfo *>(record)->brand, 2);
    }
    {
        SCOPED_TRACE("a name written with a blank after its third character");
        sim::SimScpiScope::Config config = Model("TDS2012B", 2);
        // The blank is inside the model field of the reply, so a plain search for the row's name
        // would miss it.
        config.identification = "TEKTRONIX,TDS 2012B,C000001,CF:91.1CT FV:v22.11";
        sim::SimScpiScope &scope = Scope(config);
        auto dso = Connect(scope);
        QString name;
        dso->modelName(&name);
        EXPECT_EQ(name, "TDS2012B");
    }
    {
        SCOPED_TRACE("sample formats");
        sim::SimScpiScope &scope = Scope(Model("TDS2012B", 2));
        auto dso = Connect(scope);
        // A refused format must leave the current one in force, which the next two checks confirm.
        EXPECT_FALSE(dso->setSampleFormat(2));
        EXPECT_EQ(dso->sampleFormat(), 1);
        EXPECT_EQ(dso->bytesPerSample(), 1);
        ASSERT_TRUE(dso->readWaveforms());
        ASSERT_TRUE(dso->setSampleFormat(0));
        EXPECT_EQ(dso->bytesPerSample(), 8);
        ASSERT_TRUE(dso->allocateSamples(2, 40));
        // The distance between channels is counted in bytes: 40 samples of 8 bytes are 320.
        EXPECT_EQ(dso->channelSamples(1) - dso->channelSamples(0), 8 * 40);
        // Back in format 1 the distance is 40 bytes again without another allocateSamples call, so
        // pointers taken under the former format must not be kept.
        EXPECT_TRUE(dso->setSampleFormat(1));
        EXPECT_EQ(dso->channelSamples(1) - dso->channelSamples(0), 40);
    }
}

// Channel arguments count from 0 while the commands count from 1: index 0 asks CH1 and index 1
// writes CH2.
TEST_F(TekDsoTest, TriggerPositionsProbesAndLabelsByFamily)
{
    struct Case { const char *model; int channels; double position; TekLog position_log; TekLog probe_log; double attenuation; TekLog label_log; };
    // The whole-number families drop the fraction, 20.7 going out as 20, while the last row keeps
    // 12.5. The first row asks for the scale before it sends its position. An attenuation of 10 is
    // sent as it is there and as a gain of 1/10 = 0.1 elsewhere. An empty label list means that no
    // label query is sent.
    const Case cases[] = {
        {"TDS2012B", 2, 20, {"HORIZONTAL:MAIN:SCALE?", "HORizontal:POSition 3.000000e-04"}, {"CH1:PRObe?", "CH2:PRObe 10"}, 10, {}},
        {"TDS5052B", 2, 20.7, {"HORIZONTAL:DELAY:STATE OFF", "HORIZONTAL:TRIGGER:POSITION 20"},
         {"CH1:PROBE:GAIN?", "CH2:PRObe:GAIN 0.100000"}, 10, {"CH2:LABel:NAMe?"}},
        {"DPO2012B", 2, 30, {"HORizontal:DELay:MODe OFF", "HORIZONTAL:TRIGGER:POSITION 30"},
         {"CH1:PROBE:GAIN?", "CH2:PRObe:GAIN 0.100000"}, 10, {"CH2:LABel?"}},
        {"MDO3014", 4, 12.5, {"HORizontal:DELay:MODe OFF", "HORizontal:POSition 12.500000"},
         {"CH1:PROBE:GAIN?", "CH2:PRObe:GAIN 0.100000"}, 10, {"CH2:LABel?"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.model);
        sim::SimScpiScope &scope = Scope(Model(c.model, c.channels));
        auto dso = Connect(scope);
        // The setter takes a pointer to a modifiable value, so the constant row is copied first.
        double p = c.position;
        ASSERT_TRUE(dso->setTriggerPosition(&p));
        EXPECT_EQ(scope.logAtLeast(2), c.position_log);
        scope.clearLog();
        EXPECT_DOUBLE_EQ(dso->probeAttenuation(0), c.attenuation);
        EXPECT_TRUE(dso->setProbeAttenuation(1, 10));
        EXPECT_EQ(scope.logAtLeast(2), c.probe_log);
        scope.clearLog();
        // Succeeds for the model without a label query too; only the log shows the difference.
        EXPECT_TRUE(dso->queryChannelLabel(1));
        EXPECT_TRUE(dso->setCoupling(1, 1));
        EXPECT_TRUE(dso->setBandwidthLimit(1, 0));
        // The channel count is the first index past the end. The call must fail and send nothing,
        // which the list below confirms by holding only the two accepted settings after the label
        // query.
        EXPECT_FALSE(dso->setCoupling(c.channels, 1));
        EXPECT_EQ(scope.logAtLeast(c.label_log.size() + 2), TekJoin({c.label_log, {"CH2:COUP AC", "CH2:BAN FUL"}}));
        EXPECT_EQ(dso->coupling(1), 1);
        EXPECT_EQ(dso->probeFactor(0, true), 1);
    }
}

TEST_F(TekDsoTest, SerialResourcesAreTriedWhenTheUsbSearchFindsNothing)
{
    sim::SimScpiScope::Config config = Model("TDS2024B", 4);
    config.points = 2500;
    config.serialLink = true;
    // An instrument that answers but is no known model sits on the earlier resource, so the search
    // has to pass over it and go on.
    sim::SimScpiScope &other = Scope(Model("NOT-A-SCOPE", 1), "ASRL2::INSTR");
    sim::SimScpiScope &scope = Scope(config, "ASRL7::INSTR");
    {
        // The driver lives in a block of its own, so it is gone before its resource is
        // unregistered below.
        TekDso dso;
        ASSERT_TRUE(dso.open(QString(), 0));
        EXPECT_TRUE(dso.serialLink());
        EXPECT_EQ(other.logAtLeast(1), TekLog{"*idn?"});
        EXPECT_EQ(scope.logAtLeast(1), TekLog{"*idn?"});
        // The list below starts at HEADER OFF, so it also proves that setTriggerPosition sent
        // nothing.
        scope.clearLog();
        double p = 10;
        EXPECT_TRUE(dso.setTriggerPosition(&p)); // nothing sent over a serial link
        ASSERT_TRUE(dso.readWaveforms());
        // One point more than the record length is read over a serial link: 2500 + 1.
        EXPECT_EQ(dso.recordLength(1), 2501);
        // Over the serial link the SELect and OFFSet queries that come before a network read are
        // missing, and DATA:STOP follows the longer length.
        const TekLog want = {"HEADER OFF", "HORIZONTAL:RECORDLENGTH?", "HORIZONTAL:POSITION?", "SELECT:CH1?", "DATA:SOURCE CH1",
                             "WFMPRE:XINCR?", "WFMPRE:YOFF?", "WFMPRE:YMULT?", kTekCurveBlock, "DATA:START 1",
                             "DATA:STOP 2501", "CURVE?", "SELECT:CH2?", "SELECT:CH3?", "SELECT:CH4?"};
        EXPECT_EQ(scope.logAtLeast(want.size()), want);
        const std::vector<unsigned char> w = scope.channelWaveform(0);
        // The last point lies past the end of channelWaveform, so its value is worked out: 2500 *
        // 3 = 7500 is 76 as a byte, and 76 - 128 wraps to 204.
        for (int k = 0; k < 2501; ++k)
            ASSERT_EQ(dso.channelSamples(0)[k], uint8_t((k < 2500 ? w[size_t(k)] : uint8_t(2500 * 3)) - 128)) << k;
    }
    // Only the failed USB search is reported when no serial resource answers as a model.
    jxvisa::UnregisterVisaResource("ASRL7::INSTR");
    TekDso none;
    EXPECT_FALSE(none.open(QString(), 0));
    EXPECT_FALSE(none.serialLink());
    EXPECT_EQ(none.connectError(), 1);
}

// Runs the same search through the program's port list, with both simulators on pseudo-terminal
// lines instead of registered resource names.
TEST_F(TekDsoTest, SerialResourcesAreThePortsOfTheProgramsSerialPortList)
{
    sim::SimScpiScope::Config other = Model("NOT-A-SCOPE", 1);
    other.ptyLine = true;
    sim::SimScpiScope::Config config = Model("TDS2012B", 2);
    config.points = 40;
    config.serialLink = true;
    config.ptyLine = true;
    scopes.push_back(std::make_unique<sim::SimScpiScope>(other));
    // The vector holds pointers, so this reference stays valid when the next simulator is added
    // and the vector grows.
    sim::SimScpiScope &first = *scopes.back();
    scopes.push_back(std::make_unique<sim::SimScpiScope>(config));
    sim::SimScpiScope &scope = *scopes.back();
    // ASRL1 is a port that is not there, ASRL2 another instrument, ASRL3 the scope.
    ports = QStringList{QStringLiteral("/nonexistent/serial-port"), QString::fromStdString(first.location()),
             QString::fromStdString(scope.location())};
    // SetUp passed the list while it was empty, so it is passed again now that it is filled.
    jxserial::SetSerialPortLocations(&ports);
    TekDso dso;
    // The first port cannot be opened and the second answers as another instrument; neither may
    // end the search.
    ASSERT_TRUE(dso.open(QString(), 0));
    EXPECT_TRUE(dso.serialLink());
    EXPECT_EQ(first.logAtLeast(1), TekLog{"*idn?"});
    EXPECT_EQ(scope.logAtLeast(1), TekLog{"*idn?"});
    QString name;
    dso.modelName(&name);
    EXPECT_EQ(name, "TDS2012B");
    scope.clearLog();
    ASSERT_TRUE(dso.readWaveforms());
    EXPECT_EQ(dso.recordLength(1), 41);
    const std::vector<unsigned char> w = scope.channelWaveform(0);
    // The record length is 41, but only the 40 points known from the simulator are compared.
    for (int k = 0; k < 40; ++k)
        ASSERT_EQ(dso.channelSamples(0)[k], uint8_t(w[size_t(k)] - 128)) << k;
}

// Puts one bad reply at a time into an otherwise normal read and checks the result, the memory
// layout and whether the link can still be used.
TEST_F(TekDsoTest, HostileRepliesStayInTheModelsDepthAndTheChannelsShare)
{
    // A block that announces more than it sends never ends: that read ends at the time-out and
    // leaves the link out of step.
    struct Case { const char *name; const char *query; std::string reply; bool ok; bool inStep; };
    // A block header is #, a digit count and a length. #3100 announces 100 bytes for a share of
    // 40, and the surplus is dropped. #14 announces and sends 4, which is accepted as a short
    // read. #3040 announces 40 but sends 4, so the driver waits until the time-out. The random
    // bytes carry an explicit length of 7, since the zero among them would otherwise end the
    // string.
    const Case cases[] = {
        {"record length 0", "HORIZONTAL:RECORDLENGTH?", "0\n", false, true},
        {"record length negative", "HORIZONTAL:RECORDLENGTH?", "-40\n", false, true},
        {"record length beyond the depth", "HORIZONTAL:RECORDLENGTH?", "99000000\n", false, true},
        {"header longer than the share", "CURVE?", "#3100" + std::string(100, 'z') + "\n", true, true},
        {"short block", "CURVE?", "#14abcd\n", true, true},
        {"block shorter than its header", "CURVE?", "#3040abcd\n", false, false},
        {"header not a block", "CURVE?", "xx12\n", false, true},
        {"header digits not digits", "CURVE?", "#3a0b\n", false, true},
        {"random bytes", "CURVE?", std::string("\x01\x97#\xff\x00\x23\x0a", 7), false, true},
        {"period 0", "WFMOutpre:XINcr?", "0\n", false, true},
        {"rate 0", "HORIZONTAL:SAMPLERATE?", "0\n", false, true},
    };
    for (const char *model : {"TDS2012B", "ZUV54"}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(model) + " " + c.name);
            sim::SimScpiScope::Config config = Model(model, std::string(model) == "ZUV54" ? 4 : 2);
            // Two channels are on, so damage from the first channel's reply would show in the
            // place of the second one.
            config.displayMask = 0x3;
            sim::SimScpiScope &scope = Scope(config);
            scope.setRawReply(c.query, c.reply);
            auto dso = Connect(scope);
            // Keeps the row that waits for missing bytes short.
            dso->shortTimeout(50);
            // The first model sends neither of these two queries, so the bad reply is never
            // fetched and its read must succeed.
            const bool touched = std::string(model) == "ZUV54" || (std::string(c.query) != "WFMOutpre:XINcr?"
                                                                   && std::string(c.query) != "HORIZONTAL:SAMPLERATE?");
            EXPECT_EQ(dso->readWaveforms(), touched ? c.ok : true);
            // Holds after failed reads too: a reported length of 99,000,000 must not be taken over
            // as the record length.
            EXPECT_LE(dso->recordLength(1), 40);
            // A failed read may leave no usable length or no second share, so the distance is
            // checked only when both are there.
            if (dso->recordLength(1) == 40 && dso->channelSamples(1)) {
                EXPECT_EQ(dso->channelSamples(1) - dso->channelSamples(0), 40);
            }
            if (std::string(c.name) == "header longer than the share") {
                // The first channel's share holds its first 40 bytes; the second channel is its own.
                for (int k = 0; k < 40; ++k)
                    EXPECT_EQ(dso->channelSamples(0)[k], uint8_t('z' - 128));
            }
            // The link stays in step: the next query reads its own reply.
            if (c.inStep) {
                EXPECT_TRUE(dso->identify());
            }
        }
    }
}
