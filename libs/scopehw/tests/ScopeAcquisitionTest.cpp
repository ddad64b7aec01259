// The controller over usbport and simulated scopes (libscopehw.so as a host binds it): the arm,
// poll and read cycle, blocks whose trailer disagrees with the settings, stacked instruments,
// and a scope that is unplugged and plugged in again.
#include "libs/scopehw/scopehw.h"

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/wave/FrameHeaderFields.h"
#include "common/scope/wave/WaveRecords.h"
#include "common/scope/wave/WaveSegmentStore.h"
#include "libs/scopehw/tests/ScopeTestSettings.h"
#include "libs/usbport/tests/ScopeBench.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

using namespace DsoHwOrdinal;

// Looks up an export by its ordinal and casts it to F. The cast checks nothing, so F must match
// the signature behind that ordinal.
template <typename F> F ord(int n)
{
    return reinterpret_cast<F>(DsoHwCtrlOrdinal(n));
}

// Channel c's sample k reads c * 60 + k % 50. The channels' value ranges don't overlap (0-49,
// 60-109 and so on up to 229), so a byte shows which channel it came from.
sim::SimScope::Options scope(const char *serial)
{
    sim::SimScope::Options o = ScopeBench::scope(502, serial);
    o.controller.storeMode = 1;
    o.sample = [](int c, int64_t k) { return uint8_t(c * 60 + k % 50); };
    return o;
}

// Plugs in one simulated scope per serial, then creates the controller and scans. Opening,
// applying settings and running are left to the tests, in that order. With `wait` set, the scopes
// hold their capture until `trigger()` is called.
struct Rig
{
    explicit Rig(std::vector<const char *> serials, bool wait = false)
    {
        for (const char *s : serials) {
            sim::SimScope::Options o = scope(s);
            o.waitForTrigger = wait;
            scopes.push_back(bench.plug(o));
            names << s;
        }
        // The scopes are plugged in before the scan, which is what fills `found`.
        ctrl = new DsoHwCtrl(QString());
        found = ord<DevList>(kScanDevices)(ctrl);
    }
    // The destructor body runs before the members are destroyed, so the controller goes while the
    // bench and its scopes still exist.
    ~Rig() { delete ctrl; }
    ScopeBench bench;
    std::vector<std::shared_ptr<sim::SimScope>> scopes;
    QList<QString> names;
    DsoHwCtrl *ctrl = nullptr;
    QList<_DEV_INFO> found;
};

TEST(ScopeAcquisition, ArmPollReadGivesTheInstrumentsSamplesAndScales)
{
    Rig r({"ZS-0100"});
    ASSERT_EQ(r.found.size(), 1);
    ASSERT_EQ(ord<Open>(kOpenDevices)(r.ctrl, r.names), 1);
    ASSERT_TRUE(ord<Apply>(kApplySettings)(r.ctrl, scopetest::ChannelSettings(4, {0, 1})));
    // Counted after Apply, so that the growth checked further down belongs to the run and the
    // read.
    const size_t writes = r.scopes[0]->registerWrites().size();
    ASSERT_TRUE(ord<RunFn>(kRun)(r.ctrl, 1));
    EXPECT_EQ(scopetest::CommandCount(r.scopes[0]->commands(), 4), 1);
    // Status 4 means a block is ready to read; other tests here see 1 while waiting for the
    // trigger, 0 with nothing waiting and 255 for a lost scope.
    EXPECT_EQ(ord<Count>(kGetAcqStatus)(r.ctrl), 4);
    WAVE_DATA *w = ord<Read>(kReadWaveform)(r.ctrl, 1);
    ASSERT_TRUE(w->dataPresent);
    EXPECT_EQ(ord<Count>(kGetLastError)(r.ctrl), 0);
    ASSERT_EQ(w->buffers.size(), 1);
    const int64_t bytes = w->bufferSizes[0];
    ASSERT_GT(bytes, 0);
    const uint8_t *b = w->buffers[0]->data();
    // Two enabled channels alternate byte by byte: byte i is sample i / 2 of channel i % 2, so
    // byte 5 is channel 1's sample 2, 62.
    for (int64_t i = 0; i < std::min<int64_t>(bytes, 4000); ++i)
        ASSERT_EQ(b[i], uint8_t((i % 2) * 60 + (i / 2) % 50)) << i;
    // The code list keeps an entry for channels that are off, with code 0.
    EXPECT_EQ(w->analogCodes.mid(2, 2), (QList<int32_t>{0, 0}));
    EXPECT_NE(w->analogCodes[0], 0);
    const WaveScaleRecord &s = w->scaleRecords[0];
    // No record in the instrument: the computed default, two-channel gain 0.0415 divisions per
    // code, sloped for the board's 30 degrees.
    EXPECT_DOUBLE_EQ(s.zeroCode, 128.0);
    // Multiplying by the probe factor takes the probe out of the comparison. The gain is widened
    // from float because its float rounding could exceed the 1e-12 tolerance; the product is about
    // 0.0084577 volts per code.
    EXPECT_NEAR(s.voltsPerCode * s.probeFactor, 0.2 * double(0.0415f) * (1 + (49 - 30) * 0.001), 1e-12);
    EXPECT_EQ(r.scopes[0]->blocksSent(), 1);

    // ReadWaveform(0) hands back the held record with no traffic; an unchanged arm writes nothing
    // and sends no second start while armed.
    EXPECT_EQ(ord<Read>(kReadWaveform)(r.ctrl, 0), w);
    EXPECT_EQ(r.scopes[0]->blocksSent(), 1);
    const size_t afterFirst = r.scopes[0]->registerWrites().size();
    EXPECT_GT(afterFirst, writes);
    ASSERT_TRUE(ord<RunFn>(kRun)(r.ctrl, 0));
    EXPECT_EQ(r.scopes[0]->registerWrites().size(), afterFirst);
    EXPECT_EQ(scopetest::CommandCount(r.scopes[0]->commands(), 4), 1);

    // Stop drains the ready block.
    ASSERT_TRUE(ord<Flag>(kStop)(r.ctrl));
    // Command 8 is the stop. The second block sent is the one that was ready and that nobody had
    // read.
    EXPECT_EQ(scopetest::CommandCount(r.scopes[0]->commands(), 8), 1);
    EXPECT_EQ(r.scopes[0]->blocksSent(), 2);
}

TEST(ScopeAcquisition, ABlockThatDisagreesWithTheSettingsIsDroppedAndFiveRewriteTheImage)
{
    Rig r({"ZS-0101"});
    ASSERT_EQ(ord<Open>(kOpenDevices)(r.ctrl, r.names), 1);
    ASSERT_TRUE(ord<Apply>(kApplySettings)(r.ctrl, scopetest::ChannelSettings(4, {0, 1})));
    ASSERT_TRUE(ord<RunFn>(kRun)(r.ctrl, 1));
    r.scopes[0]->setTrailerFlip(1u << 25);   // channel 0 missing, though it is on
    // A dropped block is not a failed read: the record stays present, but with a size of zero and
    // error 1005.
    for (int i = 0; i < 5; ++i) {
        WAVE_DATA *w = ord<Read>(kReadWaveform)(r.ctrl, 1);
        EXPECT_TRUE(w->dataPresent) << i;
        EXPECT_EQ(w->bufferSizes[0], 0) << i;
        EXPECT_EQ(ord<Count>(kGetLastError)(r.ctrl), 1005) << i;
    }
    r.scopes[0]->setTrailerFlip(0);
    // Run with unchanged settings normally writes no registers, so growth after this point shows
    // that the five dropped blocks forced the rewrite.
    const size_t writes = r.scopes[0]->registerWrites().size();
    ASSERT_TRUE(ord<RunFn>(kRun)(r.ctrl, 0));
    EXPECT_GT(r.scopes[0]->registerWrites().size(), writes);
    WAVE_DATA *w = ord<Read>(kReadWaveform)(r.ctrl, 1);
    EXPECT_GT(w->bufferSizes[0], 0);
    // One good read clears the error left by the dropped blocks.
    EXPECT_EQ(ord<Count>(kGetLastError)(r.ctrl), 0);
}

TEST(ScopeAcquisition, ABlockWithoutItsBufferIsDrainedAndLeavesTheRecordInvalid)
{
    Rig r({"ZS-0102"});
    ASSERT_EQ(ord<Open>(kOpenDevices)(r.ctrl, r.names), 1);
    ASSERT_TRUE(ord<Apply>(kApplySettings)(r.ctrl, scopetest::ChannelSettings(4, {0, 1})));
    ASSERT_TRUE(ord<RunFn>(kRun)(r.ctrl, 1));
    WAVE_DATA *w = ord<Read>(kReadWaveform)(r.ctrl, 1);
    ASSERT_TRUE(w->dataPresent);
    // As after an allocation that failed: the device has no buffer in the record.
    w->buffers[0].reset();
    // The block is still taken from the scope although there is nowhere to put it, which is why
    // the sent count reaches 2. Left unread, it would be mistaken for the answer to the next read.
    w = ord<Read>(kReadWaveform)(r.ctrl, 1);
    EXPECT_FALSE(w->dataPresent);
    EXPECT_EQ(w->bufferSizes[0], 0);
    EXPECT_EQ(r.scopes[0]->blocksSent(), 2);
    // The next run allocates again and reads in step with the instrument.
    ASSERT_TRUE(ord<RunFn>(kRun)(r.ctrl, 0));
    w = ord<Read>(kReadWaveform)(r.ctrl, 1);
    ASSERT_TRUE(w->dataPresent);
    // Keeps the loop below within the buffer.
    ASSERT_GT(w->bufferSizes[0], 100);
    for (int64_t i = 0; i < 100; ++i)
        ASSERT_EQ(w->buffers[0]->at(size_t(i)), uint8_t((i % 2) * 60 + (i / 2) % 50)) << i;
}

TEST(ScopeAcquisition, StackedInstrumentsFollowTheMaster)
{
    // The scopes wait for a trigger, so the test can fire them one at a time and watch the
    // combined status.
    Rig r({"ZS-0200", "ZS-0201"}, true);
    ASSERT_EQ(r.found.size(), 2);
    ASSERT_EQ(ord<Open>(kOpenDevices)(r.ctrl, r.names), 2);
    EXPECT_EQ(ord<Count>(kGetChannelCount)(r.ctrl), 8);
    // Channels are numbered across the stack, four per scope: 0 belongs to the master, 4 and 5 are
    // the follower's own channels 0 and 1.
    ASSERT_TRUE(ord<Apply>(kApplySettings)(r.ctrl, scopetest::ChannelSettings(8, {0, 4, 5})));
    ASSERT_TRUE(ord<RunFn>(kRun)(r.ctrl, 1));
    // The two scopes get different values in register 0: bit 4 is clear on the master, while the
    // follower has bits 4 and 15 set. The top four bits hold the channel mask.
    const uint32_t master = r.scopes[0]->registerValue(0), follower = r.scopes[1]->registerValue(0);
    EXPECT_FALSE(master & (1u << 4));
    EXPECT_TRUE((follower & (1u << 4)) && (follower & (1u << 15)));
    EXPECT_EQ(follower >> 28, 0x3u);   // the follower's channels 4 and 5
    EXPECT_EQ(scopetest::CommandCount(r.scopes[0]->commands(), 4), 1);
    EXPECT_EQ(scopetest::CommandCount(r.scopes[1]->commands(), 4), 1);
    EXPECT_EQ(ord<Count>(kGetAcqStatus)(r.ctrl), 1);   // both wait for the trigger
    r.scopes[0]->trigger();
    // One triggered scope isn't enough; the status moves to 4 when both have their block.
    EXPECT_EQ(ord<Count>(kGetAcqStatus)(r.ctrl), 1);
    r.scopes[1]->trigger();
    EXPECT_EQ(ord<Count>(kGetAcqStatus)(r.ctrl), 4);
    WAVE_DATA *w = ord<Read>(kReadWaveform)(r.ctrl, 1);
    ASSERT_TRUE(w->dataPresent);
    ASSERT_EQ(w->buffers.size(), 2);
    // The simulator counts channels per scope, so channel 5 delivers the values of local channel
    // 1, which start at 60.
    EXPECT_EQ(w->buffers[1]->at(1), 60);   // the follower's second channel (5) after its first (4)
}

TEST(ScopeAcquisition, AnUnpluggedScopeReadsLostAndCannotBeReconnectedWhileGone)
{
    Rig r({"ZS-0300"});
    ASSERT_EQ(ord<Open>(kOpenDevices)(r.ctrl, r.names), 1);
    ASSERT_TRUE(ord<Apply>(kApplySettings)(r.ctrl, scopetest::ChannelSettings(4, {0})));
    ASSERT_TRUE(ord<RunFn>(kRun)(r.ctrl, 1));
    EXPECT_EQ(ord<Count>(kGetAcqStatus)(r.ctrl), 4);
    // The fault breaks the connection already open, and the registry call removes the port, so a
    // reconnect has no scope to find.
    r.scopes[0]->setFault(sim::SimController::Fault::Unplug);
    r.bench.registry.unplug("sim:01");
    EXPECT_EQ(ord<Count>(kGetAcqStatus)(r.ctrl), 255);
    EXPECT_FALSE(r.ctrl->ReconnectDevice());
    EXPECT_FALSE(ord<Read>(kReadWaveform)(r.ctrl, 1)->dataPresent);
}

TEST(ScopeAcquisition, ReconnectingALostScopeLeavesTheWorkingOneAlone)
{
    Rig r({"ZS-0400", "ZS-0401"});
    ASSERT_EQ(ord<Open>(kOpenDevices)(r.ctrl, r.names), 2);
    ASSERT_TRUE(ord<Apply>(kApplySettings)(r.ctrl, scopetest::ChannelSettings(8, {0, 4})));
    ASSERT_TRUE(ord<RunFn>(kRun)(r.ctrl, 1));
    EXPECT_EQ(ord<Count>(kGetAcqStatus)(r.ctrl), 4);
    // Just the second scope fails, and it stays in the registry; the reconnect reports failure
    // because this one can't be brought back.
    r.scopes[1]->setFault(sim::SimController::Fault::Unplug);
    EXPECT_FALSE(r.ctrl->ReconnectDevice());
    // The master's index carried another serial, but one of ours: it was not disconnected.
    int64_t bytes = 0;
    // Only the success of the query matters, as a sign that device 0 is still open; the value
    // isn't used.
    ASSERT_TRUE(ord<DevParam>(kGetDeviceParam)(r.ctrl, 0, 1, &bytes));
    const size_t before = r.scopes[0]->blocksSent();
    WAVE_DATA *w = ord<Read>(kReadWaveform)(r.ctrl, 1);
    // Exactly one more block from the master shows that it still answers reads although its
    // partner is lost.
    EXPECT_EQ(r.scopes[0]->blocksSent(), int(before) + 1);
    EXPECT_GT(w->bufferSizes[0], 0);
}

TEST(ScopeAcquisition, AScopeUnpluggedInARunTripsTheWatchdogAndComesBackWhenReplugged)
{
    Rig r({"ZS-0500"});
    ASSERT_EQ(ord<Open>(kOpenDevices)(r.ctrl, r.names), 1);
    ASSERT_TRUE(ord<Apply>(kApplySettings)(r.ctrl, scopetest::ChannelSettings(4, {0})));
    ASSERT_TRUE(ord<RunFn>(kRun)(r.ctrl, 1));
    EXPECT_EQ(ord<Count>(kGetAcqStatus)(r.ctrl), 4);
    EXPECT_TRUE(ord<Read>(kReadWaveform)(r.ctrl, 1)->dataPresent);
    // The bench's clock is virtual: this moves the watchdog's time on by 1.5 s without a real
    // wait.
    r.bench.clock.sleepMs(1500);
    EXPECT_TRUE(r.ctrl->IsWatchDogExpired()) << "silent for 1.5 s while running";
    // A poll that reaches the scope restarts the watchdog, so the expiry seen just before is gone.
    EXPECT_EQ(ord<Count>(kGetAcqStatus)(r.ctrl), 4);
    EXPECT_FALSE(r.ctrl->IsWatchDogExpired());

    r.scopes[0]->setFault(sim::SimController::Fault::Unplug);
    r.bench.registry.unplug("sim:01");
    EXPECT_EQ(ord<Count>(kGetAcqStatus)(r.ctrl), 255);
    r.bench.clock.sleepMs(1500);
    EXPECT_TRUE(r.ctrl->IsWatchDogExpired());

    // The same instrument on another port.
    auto back = r.bench.plug(scope("ZS-0500"));
    // Reconnecting finds the scope by its serial, whatever port it is on. `back` is a new
    // simulated scope, so the checks below use it and not `r.scopes[0]`, which stays faulted.
    ASSERT_TRUE(r.ctrl->ReconnectDevice());
    // The replugged scope starts without an image, so reconnecting has to load one before the run.
    EXPECT_FALSE(back->loadedImageName().empty());
    ASSERT_TRUE(ord<RunFn>(kRun)(r.ctrl, 1));
    EXPECT_EQ(scopetest::CommandCount(back->commands(), 4), 1);
    EXPECT_EQ(ord<Count>(kGetAcqStatus)(r.ctrl), 4);
    WAVE_DATA *w = ord<Read>(kReadWaveform)(r.ctrl, 1);
    ASSERT_TRUE(w->dataPresent);
    EXPECT_GT(w->bufferSizes[0], 0);
    EXPECT_EQ(back->blocksSent(), 1);
    EXPECT_FALSE(r.ctrl->IsWatchDogExpired());

    // Stopped, the silence is no loss.
    ASSERT_TRUE(ord<Flag>(kStop)(r.ctrl));
    // More than three times the silence that tripped the watchdog during the run.
    r.bench.clock.sleepMs(5000);
    EXPECT_FALSE(r.ctrl->IsWatchDogExpired());
}

TEST(ScopeAcquisition, HistoryCaptureGathersItsSegmentsInTheRecordsStore)
{
    Rig r({"ZS-0600"});
    ASSERT_EQ(ord<Open>(kOpenDevices)(r.ctrl, r.names), 1);
    CtrlPanelParam s = scopetest::ChannelSettings(4, {0, 1});
    // Bit 10 of the mode flags selects history capture.
    s.uModeFlags |= 1u << 10;
    ASSERT_TRUE(ord<Apply>(kApplySettings)(r.ctrl, s));
    ASSERT_TRUE(ord<RunFn>(kRun)(r.ctrl, 1));
    EXPECT_EQ(r.scopes[0]->loadedImageName(), "NR7Z8_HUR4");
    // History capture at this rate takes all four converters.
    const uint32_t mask = r.scopes[0]->registerValue(0) >> 28;
    EXPECT_EQ(mask, 0xFu);
    // Number of converters in the block, 4 for mask 0xF; the sizes below scale with it.
    const size_t n = size_t(__builtin_popcount(mask));
    // One run serves all three rounds: each poll and read adds a segment to the store without
    // another start.
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        ASSERT_EQ(ord<Count>(kGetAcqStatus)(r.ctrl), 4);
        // Copied before the read, which takes the block from the scope.
        const std::vector<uint8_t> block = r.scopes[0]->pendingBlock();
        // Per converter, 1024 header bytes and 524288 data bytes: 2101248 in all for four. The
        // headers come first, then the data.
        ASSERT_EQ(block.size(), n * (524288 + 1024));
        WAVE_DATA *w = ord<Read>(kReadWaveform)(r.ctrl, 1);
        ASSERT_TRUE(w->dataPresent);
        ASSERT_TRUE(w->segmentStore);
        ASSERT_EQ(w->segmentStore->size(), k);
        const WaveSegmentStore::Segment seg = w->segmentStore->at(k - 1);
        // The header is kept as 16-bit words, low byte first: 4096 bytes become 2048 words, the
        // last made of bytes 4094 and 4095.
        ASSERT_EQ(seg.header.size(), n * 512);
        EXPECT_EQ(seg.header[0], uint16_t(block[0] | block[1] << 8));
        EXPECT_EQ(seg.header.back(), uint16_t(block[n * 1024 - 2] | block[n * 1024 - 1] << 8));
        EXPECT_EQ(seg.mask, mask);
        EXPECT_EQ(seg.position, 0);
        EXPECT_EQ(w->recordLength, 1024);
        EXPECT_EQ(w->i64Item4, 1024);
        EXPECT_EQ(frame_header::TriggerIndex(*w, 0), 510);
        EXPECT_EQ(frame_header::TriggerOffset(*w, 0), 10);
        // The header is split off into the segment, so the record's buffer holds the data alone
        // and is compared from byte 4096 of the block.
        ASSERT_EQ(w->bufferSizes[0], int64_t(n) * 524288);
        EXPECT_EQ(std::memcmp(w->buffers[0]->data(), block.data() + n * 1024, n * 524288), 0);
    }
    // Other vertical settings: the segments taken so far no longer belong.
    s.i64VoltDiv[0] = 500000;
    // Apply itself empties the store. The read with 0 that follows just hands back the held
    // record, so it can't be what removed the segments.
    ASSERT_TRUE(ord<Apply>(kApplySettings)(r.ctrl, s));
    EXPECT_EQ(ord<Read>(kReadWaveform)(r.ctrl, 0)->segmentStore->size(), 0);
}

TEST(ScopeAcquisition, AStreamingCaptureArrivesInOrderAndEnds)
{
    Rig r({"ZS-0700"});
    ASSERT_EQ(ord<Open>(kOpenDevices)(r.ctrl, r.names), 1);
    CtrlPanelParam s = scopetest::ChannelSettings(4, {0});
    s.uModeFlags |= ModeFlag::kRoll;
    // At this rate the 100 ms wait covers 100000 samples, well above the 16384 the test asks for
    // at the end.
    s.i64SampleRate = 1000000;
    ASSERT_TRUE(ord<Apply>(kApplySettings)(r.ctrl, s));
    ASSERT_TRUE(ord<RunFn>(kRun)(r.ctrl, 1));
    // Nothing yet: the poll waits 100 ms (virtual), by then the whole record is there.
    int status = ord<Count>(kGetAcqStatus)(r.ctrl);
    // The low 16 bits of a streaming status are nonzero once there is data to read; bit 17
    // (0x20000) marks the end of the stream. One more poll is allowed for the first data to
    // arrive.
    if ((status & 0xFFFF) == 0)
        status = ord<Count>(kGetAcqStatus)(r.ctrl);
    ASSERT_GT(status & 0xFFFF, 0);
    std::vector<uint8_t> got;
    // Each pass appends one chunk and polls again; the limit of four keeps a stream that never
    // reports its end from hanging the test.
    for (int i = 0; i < 4 && !(status & 0x20000); ++i) {
        WAVE_DATA *w = ord<Read>(kReadWaveform)(r.ctrl, 1);
        ASSERT_TRUE(w->dataPresent);
        got.insert(got.end(), w->buffers[0]->data(), w->buffers[0]->data() + w->bufferSizes[0]);
        status = ord<Count>(kGetAcqStatus)(r.ctrl);
    }
    EXPECT_TRUE(status & 0x20000) << "the stream ended";
    ASSERT_GE(got.size(), 16384u);
    // With one channel on, the bytes are consecutive samples, so the pattern must run on across
    // chunk borders: byte 16384 has to be 34.
    for (size_t k = 0; k < got.size(); ++k)
        ASSERT_EQ(got[k], uint8_t(k % 50)) << k;
}

TEST(ScopeAcquisition, SegmentedCaptureReadsTheSegmentsWaiting)
{
    Rig r({"ZS-0800"});
    ASSERT_EQ(ord<Open>(kOpenDevices)(r.ctrl, r.names), 1);
    CtrlPanelParam s = scopetest::ChannelSettings(4, {0, 1});
    s.uModeFlags |= 0x102;
    ASSERT_TRUE(ord<Apply>(kApplySettings)(r.ctrl, s));
    ASSERT_TRUE(ord<RunFn>(kRun)(r.ctrl, 1));
    EXPECT_EQ(ord<Count>(kGetAcqStatus)(r.ctrl), 4);
    int64_t segment = 0;
    // Parameter 10 gives the bytes of one segment, which the test needs to find where each segment
    // starts.
    ASSERT_TRUE(ord<DevParam>(kGetDeviceParam)(r.ctrl, 0, 10, &segment));
    WAVE_DATA *w = ord<Read>(kReadWaveform)(r.ctrl, 1);
    ASSERT_TRUE(w->dataPresent);
    // The four segments the start captured, one after the other.
    EXPECT_EQ(w->bufferSizes[0], 4 * segment);
    const uint8_t *b = w->buffers[0]->data();
    // Every segment starts again at sample 0, with the two channels alternating, so its byte 3 is
    // channel 1's sample 1: 60 + 1.
    for (int64_t k = 0; k < 4; ++k)
        EXPECT_EQ(b[k * segment + 3], uint8_t(60 + 1)) << k;   // channel 1's second sample
    EXPECT_EQ(r.scopes[0]->statusBlock()[7], 0u);
    // The single read took all four segments, so the next poll finds nothing waiting.
    EXPECT_EQ(ord<Count>(kGetAcqStatus)(r.ctrl), 0);
}

TEST(ScopeAcquisition, ALogicProbeIsIdentifiedAndTakesTheThresholds)
{
    // A probe's calibration block: two float offsets from byte 0, two float slopes from byte 16
    // and the marker 0xAA at byte 32.
    std::vector<uint8_t> block(64, 0);
    const float offsets[2] = {1000.0f, 2000.0f}, slopes[2] = {100.0f, 200.0f};
    std::memcpy(block.data(), offsets, 8);
    std::memcpy(block.data() + 16, slopes, 8);
    block[32] = 0xAA;
    // One probe: what it reports, the levels set in millivolts, and the type and threshold codes
    // expected. With the block above, 1500 mV gives 1.5 * 100 + 1000 = 1150 and -800 mV gives -0.8
    // * 200 + 2000 = 1840. An unknown identity has type -1 and uses the defaults.
    struct Row
    {
        const char *identity;
        std::vector<uint8_t> calibration;
        int64_t level1, level2;
        int64_t type;
        uint16_t code0, code1;
    };
    // Defaults: code = trunc(V x 0.7876 + 27453); a raw code has bit 31 set and bit 30 clear.
    const Row rows[] = {{"ZLP16-4G/16", {}, 1500, -800, 35, 27454, 27452},
                        {"ZLP16-1H", block, 1500, -800, 33, 1150, 1840},
                        {"ZLP16-E", {}, int64_t(0x80001234), 3000, 32, 0x1234, 27455},
                        {"other probe", {}, 0, 0, -1, 27453, 27453}};
    int serial = 0;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.identity);
        ScopeBench bench;
        // The temporary string lives until the end of this statement, long enough for `scope` to
        // copy the serial into the options.
        sim::SimScope::Options o = scope(("ZS-P" + std::to_string(++serial)).c_str());
        o.logicProbe = true;
        o.probeIdentity = row.identity;
        o.probeCalibration = row.calibration;
        auto sim = bench.plug(o);
        // Declared after the bench, so it is destroyed first, as in Rig.
        DsoHwCtrl ctrl{QString()};
        ord<DevList>(kScanDevices)(&ctrl);
        ASSERT_EQ(ord<Open>(kOpenDevices)(&ctrl, {QString::fromStdString(o.serial)}), 1);
        CtrlPanelParam s = scopetest::ChannelSettings(4, {0});
        s.bDigitalOn = 1;
        s.i64DigitalLevel1 = row.level1;
        s.i64DigitalLevel2 = row.level2;
        ASSERT_TRUE(ord<Apply>(kApplySettings)(&ctrl, s));
        // Applying the settings sends no thresholds; they go out with the run and the first poll.
        EXPECT_TRUE(sim->thresholdWrites().empty());
        ASSERT_TRUE(ord<RunFn>(kRun)(&ctrl, 1));
        ord<Count>(kGetAcqStatus)(&ctrl);
        const auto writes = sim->thresholdWrites();
        ASSERT_EQ(writes.size(), 2u);
        // Group 0x31 is written first and takes level 1; group 0x30 takes level 2.
        EXPECT_EQ(writes[0].group, 0x31);
        EXPECT_EQ(writes[0].code, row.code0);
        EXPECT_EQ(writes[1].group, 0x30);
        EXPECT_EQ(writes[1].code, row.code1);
        int64_t type = 0;
        // Parameter 0x3070 reports the probe type found.
        ASSERT_TRUE(ord<DevParam>(kGetDeviceParam)(&ctrl, 0, 0x3070, &type));
        EXPECT_EQ(type, row.type);
        // A second poll with the probe still there sends nothing more.
        ord<Count>(kGetAcqStatus)(&ctrl);
        EXPECT_EQ(sim->thresholdWrites().size(), 2u);
    }
}

} // namespace
