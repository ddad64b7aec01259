// The worker over the real controller and a simulated scope behind usbport: frames handed over,
// a forced trigger reaching the instrument, and the one stop of a stopped record.
#include "apps/scopeapp/acquisition/tests/AcqHost.h"
#include "apps/scopeapp/acquisition/tests/ScriptedHardware.h"
#include "libs/scopehw/scopehw.h"
#include "libs/usbport/tests/ScopeBench.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

int count(const std::vector<sim::SimScope::Command> &cs, uint32_t command)
{
    return int(std::count_if(cs.begin(), cs.end(), [command](const auto &c) { return c.command == command; }));
}

struct SimRig
{
    explicit SimRig(bool waitForTrigger)
    {
        sim::SimScope::Options o = ScopeBench::scope(502, "ZS-0100");
        o.controller.storeMode = 1;
        o.waitForTrigger = waitForTrigger;
        o.sample = [](int c, int64_t k) { return uint8_t(c * 60 + k % 50); };
        scope = bench.plug(o);
        found = reinterpret_cast<DsoHwOrdinal::DevList>(DsoHwCtrlOrdinal(DsoHwOrdinal::kScanDevices))(ctrl.get());
        opened = reinterpret_cast<DsoHwOrdinal::Open>(DsoHwCtrlOrdinal(DsoHwOrdinal::kOpenDevices))(
            ctrl.get(), {QStringLiteral("ZS-0100")});
        host.set([](CtrlPanelParam &p) {
            p.iChannelCount = 4;
            p.iGroupCount = 1;
            p.i64RecordLength = 10000;
            for (int k = 0; k < 4; ++k) {
                p.i64ChannelWord[k] = k < 2 ? 0 : CtrlPanelParam::kChannelOff;
                p.dbProbeFactor[k] = 1.0;
                p.i64VoltDiv[k] = 200000;
                p.dbPosition[k] = 0.0;
            }
        });
        host.attach(acq);
    }
    ~SimRig() { acq.Stop(true); }

    ScopeBench bench;
    std::shared_ptr<sim::SimScope> scope;
    std::unique_ptr<DsoHwCtrl> ctrl = std::make_unique<DsoHwCtrl>(QString());
    QList<_DEV_INFO> found;
    int opened = 0;
    AcqHost host;
    ScopeHwPort port{ctrl.get()};
    RecordingAnalysis analysis;
    DsoAcquisition acq{&port, nullptr, &analysis};
};

TEST(SimScopeLoop, FramesOfTheInstrumentAreHandedOverOneAtATime)
{
    SimRig r(false);
    ASSERT_EQ(r.opened, 1);
    r.acq.Start();
    ASSERT_TRUE(eventually([&] { return r.host.frames.load() == 1; }));
    const std::vector<WAVE_DATA *> seen = r.analysis.seen();
    ASSERT_EQ(seen.size(), 1u);
    // The controller's own record, holding the instrument's samples.
    WAVE_DATA *w = seen[0];
    ASSERT_TRUE(w->dataPresent);
    ASSERT_GT(w->bufferSizes.value(0), 0);
    EXPECT_EQ(w->buffers[0]->data()[1], uint8_t(60));
    EXPECT_EQ(r.scope->blocksSent(), 1);
    EXPECT_EQ(r.acq.Status() & 0xFF00u, DsoAcquisition::kAnalysed);
    // The library advanced the worker's progress word piece by piece to one whole device.
    EXPECT_NEAR(r.acq.readProgress(), 1.0, 1e-9);
    r.host.consume(r.acq);
    ASSERT_TRUE(eventually([&] { return r.host.frames.load() == 2; }));
    EXPECT_EQ(r.scope->blocksSent(), 2);

    // Stopped: the instrument gets one stop, and the loop idles.
    r.host.set([](CtrlPanelParam &p) { p.iRunState = 0; });
    r.host.consume(r.acq);
    ASSERT_TRUE(eventually([&] { return r.acq.Status() == DsoAcquisition::kIdle; }));
    const qint64 t0 = r.host.clock.elapsedMs();
    ASSERT_TRUE(eventually([&] { return r.host.clock.elapsedMs() > t0 + 1000; }));
    EXPECT_EQ(count(r.scope->commands(), 8), 1);
}

// Records past the 10 MS of four channels fill more than 64 MiB of the instrument's memory: the
// block of each comes whole, every lane up to its last frame.
TEST(SimScopeLoop, LongRecordsOfFourChannelsArriveWhole)
{
    struct Row
    {
        int64_t length;
        int64_t blockBytes;   // the memory the record takes: four lanes, rounded up to a power of two
    };
    for (const Row &row : {Row{10000000, int64_t(64) << 20}, Row{32000000, int64_t(128) << 20}}) {
        SCOPED_TRACE(row.length);
        SimRig r(false);
        ASSERT_EQ(r.opened, 1);
        r.host.set([&](CtrlPanelParam &p) {
            p.i64RecordLength = row.length;
            for (int k = 0; k < 4; ++k)
                p.i64ChannelWord[k] = 0;
        });
        r.acq.Start();
        ASSERT_TRUE(eventually([&] { return r.host.frames.load() == 1; }));
        WAVE_DATA *w = r.analysis.seen().at(0);
        ASSERT_TRUE(w->dataPresent);
        EXPECT_EQ(w->recordLength, row.length);
        ASSERT_EQ(w->bufferSizes.value(0), row.blockBytes - 16);   // without the trailer
        EXPECT_GE(w->i64Item4, row.length);
        const int64_t frames = (row.blockBytes - 16) / 4;
        // Lane c holds c * 60 + k % 50 from the block's first sample on, to the end.
        const uint8_t *b = w->buffers[0]->data();
        const int first = b[0];
        for (int64_t f : {int64_t(0), frames / 2, frames - 1})
            for (int c = 0; c < 4; ++c)
                ASSERT_EQ(b[f * 4 + c], uint8_t(c * 60 + (first + f) % 50)) << "frame " << f << " lane " << c;
    }
}

TEST(SimScopeLoop, AForcedTriggerReachesTheWaitingInstrument)
{
    SimRig r(true);
    ASSERT_EQ(r.opened, 1);
    r.acq.Start();
    ASSERT_TRUE(eventually([&] { return count(r.scope->commands(), 4) == 1; }));
    EXPECT_EQ(r.host.frames.load(), 0);
    r.acq.ForceTrigger();
    ASSERT_TRUE(eventually([&] { return r.host.frames.load() == 1; }));
    EXPECT_EQ(count(r.scope->commands(), 16), 1);
}

TEST(SimScopeLoop, RollModeRollsTheStreamedBlocksIntoTheFrame)
{
    SimRig r(false);
    ASSERT_EQ(r.opened, 1);
    r.host.set([](CtrlPanelParam &p) {
        p.uModeFlags |= ModeFlag::kRoll;
        p.i64SampleRate = 1000000;
        for (int k = 1; k < 4; ++k)
            p.i64ChannelWord[k] = CtrlPanelParam::kChannelOff;
    });
    r.acq.Start();
    ASSERT_TRUE(eventually([&] { return r.host.frames.load() >= 1; }));
    EXPECT_TRUE(r.acq.rollActive());
    const WAVE_DATA *w = r.acq.rollBuffer();
    ASSERT_GT(w->bufferSizes[0], 0);
    EXPECT_EQ(w->flags, kWaveRollFlag);
    // The instrument's own samples, in order from the stream's start.
    const uint8_t *b = w->buffers[0]->data();
    for (int64_t k = 0; k < std::min<int64_t>(w->bufferSizes[0], 4096); ++k)
        ASSERT_EQ(b[k], uint8_t(k % 50)) << k;
    int64_t bits = 0;
    ASSERT_TRUE(r.port.GetDeviceParam(0, 11, &bits));
    EXPECT_EQ(r.acq.rollFrameSize(), DsoAcquisition::RollFrameBytes(bits));
    EXPECT_EQ(r.acq.Status(), DsoAcquisition::kRolling);
}

} // namespace
