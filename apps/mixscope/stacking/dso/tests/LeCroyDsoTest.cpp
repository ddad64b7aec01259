// The LeCroy driver against the simulated scope in LeCroy's dialect on loopback behind our VISA
// transport: the capture sequence from the simulator's log, the polling counters, the waits on
// the scripted clock, the descriptor's scaling and hostile replies.
#include "apps/mixscope/stacking/dso/LeCroyDso2.h"

#include "apps/mixscope/stacking/dso/tests/VisaScopeTest.h"
#include "platform/visa/VisaApi.h"
#include "sim/scpi/SimScpiScope.h"
#include "testing/ScriptedClock.h"
#include "testing/ScriptedModalDialogs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using LeCroyLog = std::vector<std::string>;

const char kLeCroyResource[] = "TCPIP0::192.168.1.3::inst0::INSTR";

using LeCroyTimed = Timed<LeCroyDso2>;

class LeCroyDsoTest : public VisaScopeTest
{
protected:
    LeCroyDsoTest() : VisaScopeTest(kLeCroyResource) {}
    static sim::SimScpiScope::Config Model(const std::string &name, int channels = 2)
    {
        sim::SimScpiScope::Config c;
        c.dialect = sim::SimScpiScope::Dialect::LeCroy;
        c.model = name;
        c.channels = channels;
        c.points = 40;
        return c;
    }
    std::unique_ptr<LeCroyTimed> Connect(sim::SimScpiScope &scope) { return VisaScopeTest::Connect<LeCroyDso2>(scope); }
};

const char kInspect[] = ":INSPECT? \"WAVEDESC\"";

} // namespace

TEST_F(LeCroyDsoTest, CaptureSequenceAndTheSamplesBehindTheReplyHeader)
{
    sim::SimScpiScope::Config config = Model("WR62XI-A");
    config.displayMask = 0x1;
    config.delay = 3e-7;
    config.offset = 0.2;
    sim::SimScpiScope &scope = Scope(config);
    LeCroyDso2 dso;
    ASSERT_TRUE(dso.openIpAddress(0x0301A8C0, 1));
    EXPECT_EQ(scope.logAtLeast(1), LeCroyLog{"*idn?"});
    // A longer name is reached through the earlier row it contains.
    QString name;
    dso.modelName(&name);
    EXPECT_EQ(name, "WR62XI");
    EXPECT_EQ(dso.analogChannelCount(), 2);
    EXPECT_EQ(dso.sampleFormat(), 1);
    scope.clearLog();

    StackDsoArmRecord arm;
    ASSERT_TRUE(dso.armSingle(&arm));
    const qint64 before = clock.elapsedMs();
    EXPECT_EQ(dso.acquisitionStatus(), 4); // trigger ready
    EXPECT_EQ(clock.elapsedMs() - before, 2000);
    EXPECT_TRUE(dso.isAcquisitionDone()); // a new signal
    EXPECT_EQ(dso.readyCount(), 1);
    ASSERT_TRUE(dso.readWaveforms());
    const std::string i1 = std::string("C1") + kInspect, i2 = std::string("C2") + kInspect;
    const LeCroyLog want = {
        "CHDR OFF", "STOP", "TRIG_SELECT EDGE,SR,EX10,HT,OFF", "EX10:TRIG_SLOPE POS", "EX10:TRIG_COUPLING DC",
        "EX10:TRIG_LEVEL 1.4V", "TRIG_MODE NORM", "TRIG_MODE SINGLE",
        "INR?", "C1:TRACE?", i1, "C2:TRACE?", i2,
        "INR?",
        "CHDR OFF", "C1:TRACE?", i1, "C2:TRACE?", i2, "TRIG_DELAY?",
        "C1:TRACE?", "C1:Volt_DIV?", "C1:OFST?", "C1:ATTeNuation?", i1, "COMM_FORMAT OFF,BYTE,BIN", "C1:WF? DAT1",
        "C2:TRACE?", "*IDN?",
    };
    EXPECT_EQ(scope.logAtLeast(want.size()), want);
    EXPECT_EQ(dso.channelEnabled(-1), 1);
    EXPECT_EQ(dso.recordLength(1), 40);
    EXPECT_DOUBLE_EQ(dso.triggerPosition(), -3e-7);
    EXPECT_DOUBLE_EQ(dso.channelAuxValue(0), 0.2);
    EXPECT_DOUBLE_EQ(dso.samplePeriod(), 0.5e-9);
    EXPECT_NEAR(double(dso.sampleRate()), 2e9, 1.0);
    EXPECT_DOUBLE_EQ(dso.yMultiplier(0), 1000.0 * 0.5 * (0.5 / 0.004));
    EXPECT_DOUBLE_EQ(dso.yOffset(0), 32 * 0.1 / 0.5);
    // The reply's 16-byte header took the first places; they hold the first data byte.
    const std::vector<unsigned char> w = scope.channelWaveform(0);
    for (int k = 0; k < 40; ++k)
        EXPECT_EQ(dso.channelSamples(0)[k], uint8_t(w[size_t(k < 16 ? 0 : k - 16)] - 128)) << k;
    EXPECT_FALSE(dso.newSignalSeen());
    EXPECT_EQ(dso.readyCount(), 0);
    EXPECT_EQ(dso.pollCount(), 1);
}

TEST_F(LeCroyDsoTest, EdgeCasesOfThePollsAndTheDescriptor)
{
    // "ON" on channel 2 sets bit 1; "OFF" on channel 1 leaves bit 0 and the read goes on.
    {
        sim::SimScpiScope::Config config = Model("WR62XI");
        config.displayMask = 0x2;
        sim::SimScpiScope &scope = Scope(config);
        auto dso = Connect(scope);
        ASSERT_TRUE(dso->readWaveforms());
        EXPECT_EQ(dso->channelEnabled(-1), 0x2);
    }
    // "INR?" 1 answers done and counts one ready poll; 0 on the third poll still answers done.
    {
        sim::SimScpiScope &scope = Scope(Model("WR62XI"));
        auto dso = Connect(scope);
        StackDsoArmRecord arm;
        dso->armSingle(&arm);
        scope.setRawReply("INR?", "1\n");
        EXPECT_TRUE(dso->isAcquisitionDone());
        EXPECT_EQ(dso->readyCount(), 1);
        EXPECT_TRUE(dso->newSignalSeen());
        scope.setRawReply("INR?", "0\n");
        EXPECT_FALSE(dso->isAcquisitionDone());
        EXPECT_TRUE(dso->isAcquisitionDone());
        EXPECT_EQ(dso->pollCount(), 3);
    }
    // 4 channels of 10,000,000 points at 5 GS/s: the quotient is 0 and the wait 2 s.
    {
        sim::SimScpiScope::Config config = Model("WR44XI", 4);
        config.points = 10000000;
        sim::SimScpiScope &scope = Scope(config);
        auto dso = Connect(scope);
        const qint64 before = clock.elapsedMs();
        dso->acquisitionStatus();
        EXPECT_EQ(clock.elapsedMs() - before, 2000);
    }
    // 8192 answers 4 unless a new signal was seen; two polls without it count as ready.
    {
        sim::SimScpiScope &scope = Scope(Model("WR62XI"));
        auto dso = Connect(scope);
        StackDsoArmRecord arm;
        dso->armSingle(&arm);
        scope.setRawReply("INR?", "8192\n");
        EXPECT_EQ(dso->acquisitionStatus(), 4);
        scope.setRawReply("INR?", "1\n");
        EXPECT_TRUE(dso->isAcquisitionDone());
        scope.setRawReply("INR?", "8192\n");
        EXPECT_EQ(dso->acquisitionStatus(), 0);
        dso->armSingle(&arm);
        scope.setRawReply("INR?", "0\n");
        EXPECT_EQ(dso->acquisitionStatus(), 0);
        EXPECT_EQ(dso->acquisitionStatus(), 0);
        scope.setRawReply("INR?", "8192\n");
        EXPECT_EQ(dso->acquisitionStatus(), 0); // two ready polls already
    }
    // VERTICAL_GAIN 0.004 at 1 V per division: 250,000; VERTICAL_OFFSET 0.5: 16.
    {
        sim::SimScpiScope::Config config = Model("WR62XI");
        config.displayMask = 0x1;
        config.channelScale = 1.0;
        config.yOrigin = 0.5;
        sim::SimScpiScope &scope = Scope(config);
        auto dso = Connect(scope);
        ASSERT_TRUE(dso->readWaveforms());
        EXPECT_DOUBLE_EQ(dso->yMultiplier(0), 250000.0);
        EXPECT_DOUBLE_EQ(dso->yOffset(0), 16.0);
    }
    // A gain of almost nothing: the converted extremes saturate instead of overflowing.
    {
        sim::SimScpiScope::Config config = Model("WR62XI");
        config.displayMask = 0x1;
        config.descriptor = "\"PNTS_PER_SCREEN : 40\rVERTICAL_GAIN : 1e-300\rHORIZ_INTERVAL : 1e-9\r\"";
        sim::SimScpiScope &scope = Scope(config);
        auto dso = Connect(scope);
        ASSERT_TRUE(dso->readWaveforms());
        dso->computeChannelExtremes();
        int hi = 0, lo = 0;
        dso->channelExtremes(0, &hi, &lo);
        EXPECT_EQ(hi, INT32_MAX);
        EXPECT_EQ(lo, 0); // the header bytes hold the first code, 128: no step from the offset
    }
    EXPECT_EQ(LeCroyDso2::StateValue("INR 8193\n"), 8193);
    EXPECT_DOUBLE_EQ(LeCroyDso2::DescriptorValue("A : 1\rVERTICAL_GAIN     : 2.5e-3\r", "VERTICAL_GAIN"), 2.5e-3);
    EXPECT_DOUBLE_EQ(LeCroyDso2::DescriptorValue("A : 1\r", "HORIZ_INTERVAL"), 0.0);
}

TEST_F(LeCroyDsoTest, MissingScalingAndScreensBeyondTheMemoryFailTheRead)
{
    struct Case { const char *name; std::string descriptor; double perDivision; };
    const Case cases[] = {
        {"no HORIZ_INTERVAL", "\"PNTS_PER_SCREEN : 40\rVERTICAL_GAIN : 0.004\r\"", 0.5},
        {"no VERTICAL_GAIN", "\"PNTS_PER_SCREEN : 40\rHORIZ_INTERVAL : 1e-9\r\"", 0.5},
        {"0 V per division", "", 0.0},
        {"beyond the memory", "\"PNTS_PER_SCREEN : 99000000\rVERTICAL_GAIN : 0.004\rHORIZ_INTERVAL : 1e-9\r\"", 0.5},
        {"negative screen", "\"PNTS_PER_SCREEN : -5\rVERTICAL_GAIN : 0.004\rHORIZ_INTERVAL : 1e-9\r\"", 0.5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        sim::SimScpiScope::Config config = Model("WR62XI");
        config.displayMask = 0x1;
        config.descriptor = c.descriptor;
        config.channelScale = c.perDivision;
        sim::SimScpiScope &scope = Scope(config);
        auto dso = Connect(scope);
        EXPECT_FALSE(dso->readWaveforms());
        EXPECT_EQ(dso->dataValid(), 0);
        EXPECT_LE(dso->recordLength(1), 40);
    }
}

TEST_F(LeCroyDsoTest, HostileWaveformRepliesStayInTheChannelsShare)
{
    // A reply that never ends leaves the link out of step: that read ends at the time-out.
    struct Case { const char *name; std::string reply; bool inStep; };
    const Case cases[] = {
        {"short", "DAT1,#9000000004abcd\n", true},
        {"longer than the screen", "DAT1,#9000000100" + std::string(100, 'z') + "\n", true},
        {"never ends", std::string(300, 'q'), false},
        {"random bytes", std::string("\x01\x97#\xff\x00\x23\x0a", 7), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        sim::SimScpiScope::Config config = Model("WR62XI");
        config.displayMask = 0x3;
        sim::SimScpiScope &scope = Scope(config);
        scope.setRawReply("C1:WF? DAT1", c.reply);
        auto dso = Connect(scope);
        dso->shortTimeout(50);
        // The failed transfer ends that channel's share; the next channel reads its own reply.
        EXPECT_EQ(dso->readWaveforms(), c.inStep);
        EXPECT_EQ(dso->recordLength(1), 40);
        EXPECT_EQ(dso->channelSamples(1) - dso->channelSamples(0), 40);
        if (!c.inStep)
            continue;
        const std::vector<unsigned char> w = scope.channelWaveform(1);
        for (int k = 0; k < 40; ++k)
            EXPECT_EQ(dso->channelSamples(1)[k], uint8_t(w[size_t(k < 16 ? 0 : k - 16)] - 128)) << k;
        EXPECT_EQ(scope.logEndingWith("*IDN?").back(), "*IDN?");
    }
}
