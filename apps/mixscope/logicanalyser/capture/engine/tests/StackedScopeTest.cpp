// The stacked oscilloscope on the controller: the scripted stacking dialog, arming and waiting
// before a run, the read of the simulated scope's channels, the release of the logic data after
// a stop, and the one program-wide driver dropped while two controllers share it.
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"
#include "apps/mixscope/logicanalyser/capture/engine/tests/CaptureRecorder.h"
#include "apps/mixscope/logicanalyser/capture/engine/tests/StandInCapture.h"
#include "apps/mixscope/stacking/dso/AgiDso.h"
#include "apps/mixscope/stacking/dso/GwDso.h"
#include "apps/mixscope/stacking/dso/HAMEGDso.h"
#include "apps/mixscope/stacking/dso/JxDso.h"
#include "apps/mixscope/stacking/dso/LeCroyDso2.h"
#include "apps/mixscope/stacking/dso/RSDso.h"
#include "apps/mixscope/stacking/dso/StackDsoDialogDoor.h"
#include "apps/mixscope/stacking/dso/TekDso.h"
#include "platform/serial/SerialLink.h"
#include "platform/visa/VisaApi.h"
#include "sim/scpi/SimScpiScope.h"
#include "sim/scpi/SimSerialScope.h"
#include "testing/jxvisa/ScriptedRemoteServer.h"
#include "testing/stackdso/SimStackDso.h"

#include <QDialog>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <atomic>
#include <cstring>

namespace {

// Fixture for a controller with a stacked oscilloscope. The stacking dialog is replaced by a
// scripted runner that answers from brand and accept, and the driver lives in one program-wide
// slot that the controllers share. A test first puts a driver in that slot, then lets Linked run
// the dialog so that the new controller picks the driver up; BeginCapture, CheckDsoReady and
// on_CheckDataReady then take it through arming, waiting and reading.
class StackedScope : public StandInCapture<::testing::Test>
{
protected:
    void SetUp() override
    {
        StandInCapture::SetUp();
        // The runner captures this and reads accept and brand when the dialog runs, not when it is
        // installed, so a test may change both between two calls of on_ConnectDSO. The replaced
        // runner is kept for TearDown.
        previous = SetStackDsoDialogRunner([this](StackDsoSettings *s, QWidget *) {
            ++dialogRuns;
            // A rejected dialog still counts in dialogRuns but leaves the settings untouched.
            if (!accept)
                return int(QDialog::Rejected);
            s->brand = brand;
            // With kStackBrandNone the dialog itself returns Accepted while accepted and connected
            // are false; this is how a test switches stacking off, as distinct from cancelling the
            // dialog.
            s->accepted = brand != kStackBrandNone;
            s->connected = s->accepted;
            s->modelName = QStringLiteral("SIM-DSO4");
            return int(QDialog::Accepted);
        });
    }
    void TearDown() override
    {
        // The scripted runner points into this fixture and must not outlive it. The driver is
        // deleted here too, because the program-wide slot would otherwise carry it, and its share
        // of SimStackDso::alive, into the next test.
        SetStackDsoDialogRunner(previous);
        DeleteCurrentStackDso();
        StandInCapture::TearDown();
    }

    // A driver made current as the stacking dialog's connection test leaves it.
    SimStackDso *Plug(const SimStackDso::Config &config)
    {
        // Ownership moves to the program-wide slot. The returned pointer only observes, and is
        // valid until that driver is deleted or replaced.
        auto driver = std::make_unique<SimStackDso>(config);
        SimStackDso *raw = driver.get();
        SetCurrentStackDso(std::move(driver));
        return raw;
    }

    // Sets brand before on_ConnectDSO, since the runner reads it during that call. The driver has
    // to be in the slot by then, or the controller has nothing to link to.
    std::unique_ptr<ZUV_LaCapture> Linked(int32_t withBrand)
    {
        auto c = std::make_unique<ZUV_LaCapture>(&window);
        brand = withBrand;
        c->on_ConnectDSO();
        return c;
    }

    StackDsoDialogRunner previous;
    int dialogRuns = 0;
    bool accept = true;
    int32_t brand = kStackBrandMirel;
};

// Keeps only the second value of each recorded progress pair, in order of arrival, so that a test
// can compare the whole sequence at once.
std::vector<int> Flags(const CaptureRecorder &rec)
{
    std::vector<int> flags;
    for (const auto &p : rec.progress)
        flags.push_back(p.second);
    return flags;
}

} // namespace

TEST_F(StackedScope, UnarmedScopeIsPolledEveryTickUntilArmedThenTheRunStarts)
{
    SimStackDso::Config config;
    // The first two status polls answer unarmed and the third answers armed. The controller acts
    // on that answer one tick later: calls 1 to 3 of CheckDsoReady each ask for the status, call 4
    // starts the run without asking again, so the status count stays at 3.
    config.armAfterPolls = 3;
    SimStackDso *scope = Plug(config);
    auto c = Linked(kStackBrandMirel);
    ASSERT_TRUE(c->DsoEnabled());
    EXPECT_EQ(c->DsoChannelCount(), 4);
    CaptureRecorder rec(*c);
    c->BeginCapture();
    EXPECT_EQ(c->DsoHalfCount(), 2);
    // BeginCapture clears the old data before it arms and does not ask for the status; the first
    // question comes with the first tick. The exact list also pins the order of the two calls.
    EXPECT_EQ(scope->calls, (std::vector<std::string>{"clearDataValid", "armSingle"}));
    for (int tick = 0; tick < 3; ++tick) {
        ASSERT_TRUE(c->IsWaitingForDso());
        EXPECT_FALSE(c->IsPolling());
        c->CheckDsoReady();
    }
    EXPECT_EQ(Flags(rec), (std::vector<int>{3, 3, 3}));
    EXPECT_TRUE(c->IsWaitingForDso());
    c->CheckDsoReady(); // the third status said armed
    EXPECT_FALSE(c->IsWaitingForDso());
    EXPECT_TRUE(c->IsPolling());
    EXPECT_EQ(std::count(scope->calls.begin(), scope->calls.end(), "status"), 3);
    EXPECT_EQ(std::count(scope->calls.begin(), scope->calls.end(), "armSingle"), 1);
    // The logic data are ready at the first poll; the scope has its acquisition too and is read.
    rec.progress.clear();
    // The progress was cleared just before, so the single flag expected below comes from this call
    // and not from the waiting ticks.
    c->on_CheckDataReady();
    EXPECT_EQ(Flags(rec), (std::vector<int>{3}));
    EXPECT_EQ(std::count(scope->calls.begin(), scope->calls.end(), "readWaveforms"), 1);
    int n = 0;
    EXPECT_NE(c->GetDsoChannelData(&n), nullptr);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(c->GetDsoChannelData(&n)[3].sampleCount, 16);
}

TEST_F(StackedScope, ExternalTriggerTypeStartsAtOnce)
{
    SimStackDso *scope = Plug({});
    auto c = Linked(kStackBrandMirel);
    // With this trigger type the scope is not armed by the controller: clearDataValid is the only
    // call it gets, and the first CheckDsoReady starts the run without a status poll.
    c->CurrentTrigger().trigType = 7;
    c->BeginCapture();
    c->CheckDsoReady();
    EXPECT_TRUE(c->IsPolling());
    EXPECT_EQ(scope->calls, (std::vector<std::string>{"clearDataValid"}));
}

TEST_F(StackedScope, FetchedRecordsHoldTheScopesValues)
{
    // One row per record layout. Mirel and GW Instek both store 8 codes in 16 bytes, but the Mirel
    // count is in bytes (16) and the GW Instek count in codes (8); the other two have one byte per
    // code. The trigger position differs as well: 50.0 gives sample 4 of 8 for Mirel, while for
    // Agilent 100 ns at 1000 ps a sample is 100 samples past the middle, 500 + 100 = 600.
    struct Case {
        int32_t brand;
        int length;
        double trigger;
        int64_t wantCount, wantBytes;
        int32_t wantTrigSample;
    };
    for (const Case &k : {Case{kStackBrandMirel, 8, 50.0, 16, 16, 4}, Case{kStackBrandGwInstek, 8, 0.0, 8, 16, 4},
                          Case{kStackBrandTektronix, 1000, 0.0, 1000, 1000, 500},
                          Case{kStackBrandAgilent, 1000, 100e-9, 1000, 1000, 600}}) {
        SCOPED_TRACE(k.brand);
        SimStackDso::Config config;
        config.brand = k.brand;
        config.recordLength = k.length;
        config.triggerPosition = k.trigger;
        // A probe word with the top bit set is expected as 1000 divided by its low part, here 1000
        // / 5 = 200; without that bit the value is the factor itself, 10. The third channel gets
        // no entry here and is expected at factor 1.
        config.probe = {0x80000005u, 10u};
        config.coupling = {0, 1};
        config.bwLimit = {0, 1};
        Plug(config);
        auto c = Linked(k.brand);
        c->BeginCapture();
        // The read is called directly, without the waiting ticks, since only the conversion of the
        // records is of interest here.
        c->FetchDsoData();
        int n = 0;
        const AnalogChannelData *r = c->GetDsoChannelData(&n);
        ASSERT_EQ(n, 4);
        EXPECT_EQ(r[0].probeFactor, 200);
        EXPECT_EQ(r[0].channelByte, 1);
        EXPECT_EQ(r[1].probeFactor, 10);
        EXPECT_EQ(r[1].channelByte, 0);
        EXPECT_EQ(r[2].probeFactor, 1);
        EXPECT_EQ(r[0].inputFlags, 2);
        EXPECT_EQ(r[1].inputFlags, (1 << 2) | 1);
        EXPECT_EQ(r[1].zeroLevel, 11.0);
        EXPECT_EQ(r[1].scale, 4.0);
        EXPECT_EQ(r[1].offset, -0.5);
        EXPECT_EQ(r[0].reserved, 0.0);
        EXPECT_EQ(r[1].sampleCount, k.wantCount);
        EXPECT_EQ(r[1].triggerSample, k.wantTrigSample);
        EXPECT_EQ(r[1].samplePeriodPs, 1000);
        EXPECT_EQ(r[1].sourceValue, k.brand);
        EXPECT_EQ(r[1].flags, 0);
        // The samples are kept in 16-bit units, so the byte count is rounded up to an even number
        // before the comparison.
        ASSERT_EQ(int64_t(r[1].samples.size()) * 2, (k.wantBytes + 1) / 2 * 2);
        // The last byte shows that the whole record arrived. Channel 1 counts up from 16 and wraps
        // at 256: byte 15 is 31, and byte 999 is 1015 modulo 256, which is 247.
        EXPECT_EQ(reinterpret_cast<const uint8_t *>(r[1].samples.data())[k.wantBytes - 1], uint8_t(16 + k.wantBytes - 1));
    }
}

TEST_F(StackedScope, LogicDataWaitForTheScopeUntilTwoSecondsAfterAStop)
{
    SimStackDso::Config config;
    config.acquireAfterPolls = 1000000; // never
    SimStackDso *scope = Plug(config);
    auto c = Linked(kStackBrandMirel);
    int vm[8] = {1};
    c->setVMIndex(vm, 1);
    LaCaptureConfig ram = DeviceRamConfig(0xFF, 0);
    c->ApplyCaptureConfig(ram);
    // The scope is armed before the run and never reports an acquisition, so IsDsoDone can turn
    // true only through the time limit after the stop.
    c->ArmDso();
    ASSERT_TRUE(c->RunCapture());
    EXPECT_FALSE(c->IsDsoDone());
    c->StopCapture();
    quint64 stop = 0, trigger = 0;
    c->GetCaptureTimes(&stop, &trigger);
    const qint64 now = clock.currentDateTime().toMSecsSinceEpoch();
    // The clock can only be moved forward to the limit if it has not passed it yet, so this must
    // hold before the advance below.
    ASSERT_LE(now, qint64(stop) + 2000);
    // Moves the clock to exactly 2000 ms after the stop, where the data are still held back. One
    // millisecond more releases them, so the limit is exclusive.
    clock.advance(qint64(stop) + 2000 - now);
    EXPECT_FALSE(c->IsDsoDone());
    clock.advance(1);
    EXPECT_TRUE(c->IsDsoDone());
    // The wait was given up, not fulfilled: no waveform may have been read from the scope.
    EXPECT_EQ(std::count(scope->calls.begin(), scope->calls.end(), "readWaveforms"), 0);
}

TEST_F(StackedScope, FailedArmLeavesTheScopeOut)
{
    SimStackDso::Config config;
    config.armSucceeds = false;
    Plug(config);
    auto c = Linked(kStackBrandMirel);
    // The failed arm drops the scope inside BeginCapture, so the next CheckDsoReady goes straight
    // to polling the logic analyser.
    c->BeginCapture();
    EXPECT_FALSE(c->DsoEnabled());
    c->CheckDsoReady();
    EXPECT_TRUE(c->IsPolling());
}

TEST_F(StackedScope, StackingSwitchedOffDeletesTheDriverForEveryController)
{
    Plug({});
    auto first = Linked(kStackBrandMirel);
    auto second = Linked(kStackBrandMirel);
    // Both controllers hold the same driver object, which is why a switch-off made through one of
    // them must also clear the link of the other.
    ASSERT_EQ(first->Dso(), second->Dso());
    ASSERT_EQ(SimStackDso::alive, 1);
    QSignalSpy info(second.get(), &ZUV_LaCapture::sig_UpdateDsoInfo);
    brand = kStackBrandNone;
    second->on_ConnectDSO();
    EXPECT_EQ(SimStackDso::alive, 0);
    EXPECT_EQ(CurrentStackDso(), nullptr);
    EXPECT_EQ(first->Dso(), nullptr);
    EXPECT_EQ(second->Dso(), nullptr);
    ASSERT_EQ(info.count(), 1);
    EXPECT_EQ(info[0][0].toString(), QString());
    EXPECT_EQ(info[0][1].toInt(), 0);
    // Neither waits for a scope any more.
    for (ZUV_LaCapture *c : {first.get(), second.get()}) {
        // Empty flags mean that no waiting progress was reported: with the driver gone, one
        // CheckDsoReady is enough to start polling.
        CaptureRecorder rec(*c);
        c->BeginCapture();
        c->CheckDsoReady();
        EXPECT_TRUE(c->IsPolling());
        EXPECT_TRUE(Flags(rec).empty());
    }
    // A driver connected later is not the one the first controller was linked to.
    Plug({});
    EXPECT_EQ(first->Dso(), nullptr);
}

TEST_F(StackedScope, RejectedDialogWithoutDriverClearsTheInformation)
{
    accept = false;
    ZUV_LaCapture c(&window);
    QSignalSpy info(&c, &ZUV_LaCapture::sig_UpdateDsoInfo);
    c.on_ConnectDSO();
    EXPECT_EQ(dialogRuns, 1);
    EXPECT_FALSE(c.DsoEnabled());
    // The signal may come more than once, so only its last emission is checked for the empty name.
    ASSERT_GE(info.count(), 1);
    EXPECT_EQ(info.last()[0].toString(), QString());
}

TEST_F(StackedScope, AnAgilentScopeOnLoopbackIsArmedWaitedForAndRead)
{
    // The simulated scope behind the VISA resource table at the dialog's default address; the
    // transport may reach the loopback address only.
    std::vector<std::string> hosts;
    // The hook notes each host and lets only the loopback address through; the notes are checked
    // at the end of the test. It captures hosts by reference, so it must not stay installed after
    // the test body.
    const auto oldHook = jxvisa::SetVisaConnectHook([&](const std::string &host, int) {
        hosts.push_back(host);
        return host == "127.0.0.1";
    });
    sim::SimScpiScope::Config config;
    config.model = "DSO5012A";
    config.channels = 2;
    config.displayMask = 0x3;
    config.points = 8;
    auto scope = std::make_unique<sim::SimScpiScope>(config);
    // Maps the resource name of the default address to the simulator's local port. This has to
    // happen before the driver opens the address.
    jxvisa::RegisterVisaResource("TCPIP::192.168.1.3::inst0::INSTR", scope->port());
    auto driver = std::make_unique<AgiDso>();
    ASSERT_TRUE(driver->openIpAddress(0x0301A8C0, 1));
    SetCurrentStackDso(std::move(driver));
    auto c = Linked(kStackBrandAgilent);
    ASSERT_TRUE(c->DsoEnabled());
    EXPECT_EQ(c->DsoChannelCount(), 2);
    c->BeginCapture();
    ASSERT_TRUE(c->IsWaitingForDso());
    c->CheckDsoReady(); // the status poll: :AER? answers 1, armed
    ASSERT_TRUE(c->IsWaitingForDso());
    c->CheckDsoReady(); // the armed status starts the logic analyser
    EXPECT_FALSE(c->IsWaitingForDso());
    c->on_CheckDataReady();
    const std::vector<std::string> log = scope->logEndingWith(":TIMebase:RANGe +1.000000E-03");
    EXPECT_NE(std::find(log.begin(), log.end(), ":AER?"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), ":WAVeform:DATA?"), log.end());
    int n = 0;
    const AnalogChannelData *r = c->GetDsoChannelData(&n);
    ASSERT_EQ(n, 2);
    for (int ch = 0; ch < 2; ++ch) {
        SCOPED_TRACE(ch);
        EXPECT_EQ(r[ch].sampleCount, 8);
        EXPECT_EQ(r[ch].scale, 0.004 * 1e6 / 1000); // the Y increment in mV per code
        // -24 / 0.5 is -48 codes, times 0.1 gives -4.8. EXPECT_EQ compares doubles exactly, so the
        // expected expression must round to the same value as the driver's.
        EXPECT_EQ(r[ch].zeroLevel, 0.1 * (-24 / 0.5));
        EXPECT_EQ(r[ch].samplePeriodPs, 500);
        EXPECT_EQ(r[ch].triggerSample, 4);
        const std::vector<unsigned char> want = scope->channelWaveform(ch);
        const auto *bytes = reinterpret_cast<const uint8_t *>(r[ch].samples.data());
        EXPECT_EQ(std::vector<unsigned char>(bytes, bytes + 8), want);
    }
    // With the simulator stopped the arm fails and the capture runs without the scope.
    scope->stop();
    c->BeginCapture();
    EXPECT_FALSE(c->DsoEnabled());
    c->CheckDsoReady();
    EXPECT_FALSE(c->IsWaitingForDso());
    jxvisa::UnregisterVisaResource("TCPIP::192.168.1.3::inst0::INSTR");
    jxvisa::SetVisaConnectHook(oldHook);
    for (const std::string &h : hosts)
        EXPECT_EQ(h, "127.0.0.1");
}

TEST_F(StackedScope, HamegRohdeSchwarzLeCroyAndTektronixScopesOnLoopbackAreArmedWaitedForAndRead)
{
    std::vector<std::string> hosts;
    const auto oldHook = jxvisa::SetVisaConnectHook([&](const std::string &host, int) {
        hosts.push_back(host);
        return host == "127.0.0.1";
    });
    struct Case {
        int32_t brand;
        sim::SimScpiScope::Dialect dialect;
        const char *model;
        const char *resource;
        std::function<std::unique_ptr<StackDso>()> make;
        // The raw byte is shifted by 128 and wraps in eight bits. Hameg adds 25 first, so a raw
        // 100 becomes -3, stored as 253. LeCroy records start 16 samples late: samples 0 to 15
        // repeat raw sample 0, and sample 39 is raw sample 23.
        std::function<uint8_t(const std::vector<unsigned char> &, int)> code; // the driver's code of sample k
    };
    const Case cases[] = {
        {kStackBrandHameg, sim::SimScpiScope::Dialect::Hameg, "HMO3032", "TCPIP::192.168.1.3::INSTR",
         [] { return std::make_unique<HAMEGDso>(); },
         [](const std::vector<unsigned char> &w, int k) { return uint8_t(w[size_t(k)] + 25 - 128); }},
        {kStackBrandRohdeSchwarz, sim::SimScpiScope::Dialect::RohdeSchwarz, "1000k02", "TCPIP::192.168.1.3::INSTR",
         [] { return std::make_unique<RSDso>(); },
         [](const std::vector<unsigned char> &w, int k) { return uint8_t(w[size_t(k)] - 128); }},
        {kStackBrandLeCroy, sim::SimScpiScope::Dialect::LeCroy, "WR62XI", "TCPIP0::192.168.1.3::inst0::INSTR",
         [] { return std::make_unique<LeCroyDso2>(); },
         [](const std::vector<unsigned char> &w, int k) { return uint8_t(w[size_t(k < 16 ? 0 : k - 16)] - 128); }},
        {kStackBrandTektronix, sim::SimScpiScope::Dialect::Tektronix, "ZUV3052", "TCPIP::192.168.1.3::inst0::INSTR",
         [] { return std::make_unique<TekDso>(); },
         [](const std::vector<unsigned char> &w, int k) { return uint8_t(w[size_t(k)] - 128); }},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.model);
        sim::SimScpiScope::Config config;
        config.dialect = k.dialect;
        config.model = k.model;
        config.channels = 2;
        config.displayMask = 0x3;
        config.points = 40;
        auto scope = std::make_unique<sim::SimScpiScope>(config);
        jxvisa::RegisterVisaResource(k.resource, scope->port());
        std::unique_ptr<StackDso> driver = k.make();
        ASSERT_TRUE(driver->openIpAddress(0x0301A8C0, 1));
        SetCurrentStackDso(std::move(driver));
        auto c = Linked(k.brand);
        ASSERT_TRUE(c->DsoEnabled());
        EXPECT_EQ(c->DsoChannelCount(), 2);
        c->BeginCapture();
        // The drivers may need different numbers of polls before they report armed. The bound of
        // four turns a scope that never arms into a failed expectation instead of an endless loop.
        for (int poll = 0; poll < 4 && c->IsWaitingForDso(); ++poll)
            c->CheckDsoReady();
        EXPECT_FALSE(c->IsWaitingForDso());
        c->on_CheckDataReady();
        int n = 0;
        const AnalogChannelData *r = c->GetDsoChannelData(&n);
        ASSERT_EQ(n, 2);
        for (int ch = 0; ch < 2; ++ch) {
            SCOPED_TRACE(ch);
            EXPECT_EQ(r[ch].sampleCount, 40);
            EXPECT_EQ(r[ch].sourceValue, k.brand);
            const std::vector<unsigned char> w = scope->channelWaveform(ch);
            const auto *bytes = reinterpret_cast<const uint8_t *>(r[ch].samples.data());
            for (int i = 0; i < 40; ++i)
                EXPECT_EQ(bytes[i], k.code(w, i)) << i;
        }
        // The driver is deleted while its simulator still runs. Two of the cases use the same
        // resource name, so each pass removes its entry before the next one registers another port
        // under it.
        DeleteCurrentStackDso();
        jxvisa::UnregisterVisaResource(k.resource);
    }
    jxvisa::SetVisaConnectHook(oldHook);
    for (const std::string &h : hosts)
        EXPECT_EQ(h, "127.0.0.1");
}

TEST_F(StackedScope, AGwInstekScopeOnASerialLineIsArmedWaitedForByTimeAndReadAsSixteenBitCodes)
{
    sim::SimSerialScope::Config config;
    config.model = "GDS-2102";
    config.family = 0;
    config.channels = 2;
    config.points = 40;
    config.timeScale = 1e-3;
    sim::SimSerialScope scope(config);
    // The simulator must exist first, because its location is what goes into the list of ports.
    const QStringList ports = {QString::fromStdString(scope.location())};
    jxserial::SetSerialPortLocations(&ports);
    auto driver = std::make_unique<GwDso>();
    // No network address is involved here: all bits set and a second argument of 0 take the place
    // of the packed address and the 1 that the network scopes are opened with.
    ASSERT_TRUE(driver->openIpAddress(0xFFFFFFFFu, 0));
    SetCurrentStackDso(std::move(driver));
    auto c = Linked(kStackBrandGwInstek);
    ASSERT_TRUE(c->DsoEnabled());
    EXPECT_EQ(c->DsoChannelCount(), 2);
    c->BeginCapture();
    // The scope counts as waiting for its trigger once the time scale and two seconds passed.
    for (int poll = 0; poll < 4 && c->IsWaitingForDso(); ++poll) {
        // The time scale of 1 ms and the two seconds make 2001 ms: the first poll at 1100 ms is
        // too early, the second at 2200 ms is past the limit. Four polls leave room for the tick
        // that then starts the run.
        clock.advance(1100);
        c->CheckDsoReady();
    }
    EXPECT_FALSE(c->IsWaitingForDso());
    clock.advance(2);
    c->on_CheckDataReady();
    int n = 0;
    const AnalogChannelData *r = c->GetDsoChannelData(&n);
    ASSERT_EQ(n, 2);
    for (int ch = 0; ch < 2; ++ch) {
        SCOPED_TRACE(ch);
        EXPECT_EQ(r[ch].sampleCount, 40);
        EXPECT_EQ(r[ch].sourceValue, kStackBrandGwInstek);
        // 0.5 * 43000 / 1000 gives 21.5 per code.
        EXPECT_DOUBLE_EQ(r[ch].scale, 0.5 * 43000.0 / 1000.0);
        const std::vector<uint16_t> w = scope.channelWaveform(ch);
        const auto *codes = reinterpret_cast<const int16_t *>(r[ch].samples.data());
        // Both sides are compared as unsigned 16-bit patterns, so a code with its top bit set does
        // not differ merely by its sign.
        for (int i = 0; i < 40; ++i)
            EXPECT_EQ(uint16_t(codes[i]), w[size_t(i)]) << i;
    }
    DeleteCurrentStackDso();
    jxserial::SetSerialPortLocations(nullptr);
}

TEST_F(StackedScope, TheMakersOwnScopeIsArmedWaitedForByItsStatusAndReadAsSixteenBitCodes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = (dir.path() + "/jxvisa.sock").toStdString();
    // The socket path, the library folder and the listening server all have to be in place before
    // the driver is opened further down.
    qputenv("JX_VISA_SERVER", QByteArray::fromStdString(path));
    JxDso::SetLibraryFolder(QStringLiteral(JX_JXVISA_STANDIN_DIR "/full"));
    ScriptedRemoteServer server(path);
    // Atomic because the test body sets it while the server's script reads it; running and source
    // are touched by the script alone.
    std::atomic<bool> acquired{false};
    bool running = true;   // RUNSTOP toggles it; the arm stops the scope and starts it again
    int source = 1;
    // Forty codes of two bytes each: the first byte is k * 3 + channel, the second the channel, so
    // code 2 of channel 1 is the bytes 7 and 1. The largest value is 39 * 3 + 2 = 119, which fits
    // a signed char. The second byte reveals swapped channels.
    const auto wave = [](int channel) {
        std::string bytes;
        for (int k = 0; k < 40; ++k) {
            bytes.push_back(char(k * 3 + channel));
            bytes.push_back(char(channel));
        }
        return bytes;
    };
    // The questions are matched from top to bottom, so the general answer "1" for anything ending
    // in a question mark must stay below the specific ones. Other commands get an empty answer.
    server.setScript([&](const std::string &c) -> ScriptedRemoteServer::Answer {
        using A = ScriptedRemoteServer::Answer;
        if (c == "*NUMCHS?")
            return {A::Text, "2"};
        if (c == "*IDN?")
            return {A::Text, "Model: QR6108E, Serial No.: ZS-SIM01"};
        // A finished acquisition takes precedence over the run state; before it, the answer tells
        // a running scope (0) from a stopped one (4).
        if (c == "*STB?")
            return {A::Text, acquired ? "132" : running ? "0" : "4"};
        if (c == "RUNSTOP")
            running = !running;
        if (c == "TRIGGER:A:METHOD?")
            return {A::Text, "EDGE RISING"};
        if (c == "TRIGGER:A:MODE?")
            return {A::Text, "2"};
        if (c == "TRIGGER:A:SOURCE?")
            return {A::Text, "EXT"};
        if (c == "HORIZONTAL:RECORDLENGTH?")
            return {A::Text, "40"};
        // The prefix is 14 characters long, so the number starts at index 14. It is remembered
        // because WAVEFORM? names no channel itself and returns the one selected last.
        if (c.rfind("DATA:SOURCE:CH", 0) == 0)
            source = std::atoi(c.c_str() + 14);
        if (c == "WAVEFORM?")
            return {A::Data, wave(source)};
        if (c == "WFMPRE:YMUL?")
            return {A::Text, "40"};
        if (c.back() == '?')
            return {A::Text, "1"};
        return {};
    });
    auto driver = std::make_unique<JxDso>();
    ASSERT_TRUE(driver->openIpAddress(0xFFFFFFFFu, 0));
    SetCurrentStackDso(std::move(driver));
    auto c = Linked(kStackBrandMirel);
    ASSERT_TRUE(c->DsoEnabled());
    EXPECT_EQ(c->DsoChannelCount(), 2);
    c->BeginCapture();
    for (int poll = 0; poll < 4 && c->IsWaitingForDso(); ++poll)
        c->CheckDsoReady();
    EXPECT_FALSE(c->IsWaitingForDso());
    // Set only after the waiting is over, so the arming is judged on the running status alone and
    // the data check then finds the finished acquisition.
    acquired = true;
    c->on_CheckDataReady();
    int n = 0;
    const AnalogChannelData *r = c->GetDsoChannelData(&n);
    ASSERT_EQ(n, 2);
    for (int ch = 0; ch < 2; ++ch) {
        SCOPED_TRACE(ch);
        // The maker's records count bytes of 16-bit codes.
        EXPECT_EQ(r[ch].sampleCount, 80);
        EXPECT_EQ(r[ch].sourceValue, kStackBrandMirel);
        // The scope counts its channels from 1, the records from 0.
        const std::string w = wave(ch + 1);
        EXPECT_EQ(std::memcmp(r[ch].samples.data(), w.data(), w.size()), 0);
    }
    // The driver is closed first, while its server still runs and before its library folder and
    // the socket variable are reset. Both are process-wide and would otherwise reach later tests.
    DeleteCurrentStackDso();
    JxDso::SetLibraryFolder(QString());
    qunsetenv("JX_VISA_SERVER");
}
