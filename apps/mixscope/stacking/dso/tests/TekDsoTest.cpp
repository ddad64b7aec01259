// The Tektronix driver against the simulated scope in Tektronix's dialect on loopback behind our
// VISA transport: the command sequences of every family group from the simulator's log, the
// serial resources tried when the USB search finds nothing, the sample formats, the trigger
// input note and hostile replies.
#include "apps/mixscope/stacking/dso/TekDso.h"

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
const char kTekRun[] = "ACQUIRE:STOPAFTER SEQUENCE;STATE STOP;STATE RUN";
const char kTekCurveBlock[] = "DATA:ENCDG RIBINARY;WIDTH 1;CURVE BLOCK";
const char kTekAux[] = "TRIGGER:A:EDGE:SOURCE AUXiliary;SLOPE RISE;COUPLING DC";
const char kTekTtl[] = "TRIGGER:A:LEVEL TTL;MODE NORMAL";
const char kTekExt[] = "TRIGGER:A:EDGE:SOURCE EXT;SLOPE RISE;COUPLING DC";
const char kTekCh4[] = "TRIGGER:A:EDGE:SOURCE CH4;SLOPE RISE;COUPLING DC";

class TekTimed : public TekDso
{
public:
    void shortTimeout(uint32_t ms) { m_visa->viSetAttribute(m_instrSession, jxvisa::kAttrTimeoutValue, ms); }
};

class TekDsoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clock.setAutoAdvance(true);
        oldHook = jxvisa::SetVisaConnectHook([this](const std::string &host, int) {
            hosts.push_back(host);
            return host == "127.0.0.1";
        });
    }
    void TearDown() override
    {
        jxvisa::SetVisaConnectHook(oldHook);
        for (const std::string &r : jxvisa::RegisteredVisaResources())
            jxvisa::UnregisterVisaResource(r);
        for (const std::string &h : hosts)
            EXPECT_EQ(h, "127.0.0.1");
    }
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
    sim::SimScpiScope &Scope(const sim::SimScpiScope::Config &config, const char *resource = kTekResource)
    {
        scopes.push_back(std::make_unique<sim::SimScpiScope>(config));
        jxvisa::RegisterVisaResource(resource, scopes.back()->port());
        return *scopes.back();
    }
    std::unique_ptr<TekTimed> Connect(sim::SimScpiScope &scope)
    {
        auto dso = std::make_unique<TekTimed>();
        EXPECT_TRUE(dso->openIpAddress(0x0301A8C0, 1));
        scope.logAtLeast(1);
        scope.clearLog();
        return dso;
    }

    ScriptedClock clock;
    ScriptedModalDialogs dialogs;
    std::vector<std::string> hosts;
    jxvisa::VisaConnectHook oldHook;
    std::vector<std::unique_ptr<sim::SimScpiScope>> scopes;
};

// The channel states asked before every read: channel 1 is on and its offset is asked.
TekLog TekOffsets(int channels)
{
    TekLog log;
    for (int n = 1; n <= channels; ++n) {
        log.push_back("SELect:CH" + std::to_string(n) + "?");
        if (n == 1)
            log.push_back("CH1:OFFSet?");
    }
    return log;
}

TekLog TekSelects(const char *query, int channels, int times = 1)
{
    TekLog log;
    for (int n = 1; n <= channels; ++n)
        for (int t = 0; t < times; ++t)
            log.push_back(std::string(query) + std::to_string(n) + "?");
    return log;
}

TekLog TekJoin(std::initializer_list<TekLog> parts)
{
    TekLog all;
    for (const TekLog &p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

const TekLog kTekData = {"DATA:START 1", "DATA:STOP 40", "CURVE?"};

} // namespace

TEST_F(TekDsoTest, CommandSequencesOfEveryFamilyGroup)
{
    struct Case {
        const char *model;
        int channels;
        TekLog arm;     // after "HEADER OFF", before the arm wait
        int armWaitMs;  // the waits of the arm on the program clock
        TekLog read;    // after the channel offsets
        bool postOffset;
    };
    const TekLog later = {"TRIGGER:A:EDGE:SOURCE AUXiliary;SLOPE RISE;COUPLING DC", kTekTtl, kTekRun};
    const TekLog g2 = {kTekExt, kTekTtl, kTekRun};
    auto g2read = [](int ch) {
        return TekJoin({{"HORIZONTAL:MAIN:SAMPLERATE?", "HORIZONTAL:DELAY:STATE?", "HOR:TRIG:POS?", "HOR:SCA?"},
                        TekSelects("SELECT:CH", ch), {"DATA:SOURCE CH1", "WFMPRE:YOFF?", "WFMPRE:YMULT?", kTekCurveBlock},
                        kTekData});
    };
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
    const TekLog g6arm = {"HORIZONTAL:RECORDLENGTH?", "TRIGGER:A:EDGE:SOURCE AUX;SLOPE RISE;COUPLING DC", kTekTtl,
                          "AUXIN:PROBE:GAIN 1", "ACQUIRE:STOPAFTER SEQUENCE;STATE OFF;STATE RUN"};
    auto g6read = [](int ch) {
        return TekJoin({{"HORIZONTAL:DELAY:MODE?", "HOR:TRIG:POS?", "HOR:SCA?"}, TekSelects("SELECT:CH", ch),
                        {"DATA:SOURCE CH1", "WFMPRE:XINCR?", "WFMPRE:YOFF?", "WFMPRE:YMULT?", kTekCurveBlock}, kTekData});
    };
    auto newerRead = [](int ch, const TekLog &channel) {
        return TekJoin({{"HORIZONTAL:SAMPLERATE?", "HORIZONTAL:DELAY:MODE?", "HORIZONTAL:POSITION?", "HOR:SCA?"},
                        TekSelects("SELECT:CH", ch), {"DATA:SOURCE CH1"}, channel, kTekData});
    };
    const TekLog plainScaling = {"WFMPRE:YOFF?", "WFMPRE:YMULT?", kTekCurveBlock};
    const TekLog postScaling = {"WFMOutpre:XINcr?", "CH1:OFFS?", "CH1:POSition?", "WFMOutpre:YMULT?",
                                "CH1:PROBEFunc:EXTAtten?", "CH1:SCAL?", "DATA:ENCDG RIBINARY;WIDTH 1"};
    const TekLog mdoScaling = {"WFMOutpre:XINcr?", "WFMOUTPRE:YOFF?", "WFMOutpre:YMULT?", "CH1:POSition?", kTekCurveBlock};
    auto lateArm = [&](TekLog first, const char *level) {
        first.push_back(kTekRun);
        return TekJoin({first, {kTekAux, level, kTekRun}});
    };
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
        config.position = 0.5;
        config.channelScale = 0.2;
        sim::SimScpiScope &scope = Scope(config);
        auto dso = Connect(scope);
        QString name;
        ASSERT_TRUE(dso->modelName(&name));
        EXPECT_TRUE(name.startsWith(QLatin1String(c.model)));
        EXPECT_EQ(dso->analogChannelCount(), c.channels);

        StackDsoArmRecord arm;
        const qint64 before = clock.elapsedMs();
        ASSERT_TRUE(dso->armSingle(&arm));
        EXPECT_EQ(clock.elapsedMs() - before, c.armWaitMs);
        EXPECT_EQ(dso->acquisitionStatus(), 4);
        EXPECT_TRUE(dso->isAcquisitionDone());
        ASSERT_TRUE(dso->readWaveforms());
        const bool f19 = std::string(c.model) == "ZUV44B";
        const TekLog want = TekJoin({{"HEADER OFF"}, c.arm, {"TRIGGER:STATE?"},
                                     f19 ? TekLog{"TRIGGER:STATE?"} : TekLog{"BUSY?", "TRIGGER:STATE?"},
                                     {"ACQUIRE:STATE?", "HEADER OFF", "HORIZONTAL:RECORDLENGTH?"},
                                     TekOffsets(c.channels), c.read});
        EXPECT_EQ(scope.logAtLeast(want.size()), want);

        EXPECT_EQ(dso->recordLength(1), 40);
        EXPECT_EQ(dso->channelEnabled(-1), 1);
        const std::vector<unsigned char> w = scope.channelWaveform(0);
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
