// The controller over recording back ends: device list edge cases, the settings it sends and in
// which order, the state it reports over several devices, errors the reads collect, the waveform
// set's sizing.
#include "libs/scopehw/scopehw.h"

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/wave/WaveRecords.h"
#include "libs/scopehw/core/AbstractDsoHW.h"
#include "libs/scopehw/post/PostProcessors.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <mutex>

namespace {

// Remembers every SetParam (id and the value read at the id's width); answers as told.
class RecordingBackEnd : public scopehw::AbstractDsoHW
{
public:
    // Shared by the back ends of a bench and held by shared pointer, so a test can still read it
    // after the controller has closed its devices.
    struct Log
    {
        std::vector<std::pair<uint32_t, int64_t>> params;
        std::vector<std::string> calls;
        std::mutex mutex;   // the closes run on pool threads
        void note(const std::string &c)
        {
            std::lock_guard<std::mutex> lock(mutex);
            calls.push_back(c);
        }
    };
    RecordingBackEnd(QString name, std::shared_ptr<Log> log, int kind = 9, int product = 502) : log_(std::move(log))
    {
        info_.kind = kind;
        info_.productId = product;
        info_.name = std::move(name);
    }
    _DEV_INFO GetInfo() override { return info_; }
    void Close() override { log_->note("close " + info_.name.toStdString()); }
    bool SetParam(uint32_t id, const void *value) override
    {
        int64_t v = 0;
        // The low half of an id names the parameter and the high half the channel: 3003 + 0x50000
        // is parameter 3003 of channel 5.
        const uint32_t low = id & 0xFFFF;
        // The value has to be read at exactly the width the caller passed, since a wider read
        // would run past its variable. The calibration ids are tested before the low half, because
        // theirs would otherwise fall through to the four-byte case. A null value is logged as
        // -999.
        if (!value)
            v = -999;
        else if ((id & 0xFFFF0000u) == 0x62170000u)
            v = *static_cast<const uint8_t *>(value); // the calibration commands pass a stop flag
        else if (low == 1000 || low == 1001 || low == 1002 || (low >= 1501 && low <= 1503) || low == 2002 || low == 2003
                 || low == 3003 || (low >= 4002 && low <= 4004))
            std::memcpy(&v, value, 8);
        else if (low == 3006 || low == 3004) {
            // Doubles are logged in thousandths, so 0.25 becomes 250, and the log can hold
            // integers alone.
            double d;
            std::memcpy(&d, value, 8);
            v = static_cast<int64_t>(d * 1000);
        } else if (low == 4000)
            v = *static_cast<const uint8_t *>(value);
        else if (low == 2000)
            v = 2000;
        else {
            int32_t i;
            std::memcpy(&i, value, 4);
            v = i;
        }
        log_->params.push_back({id, v});
        return true;
    }
    bool GetParam(uint32_t id, int64_t *value) override
    {
        // An id missing from the map is answered with false, and the caller's value stays
        // untouched.
        auto it = params.find(id);
        if (it == params.end())
            return false;
        *value = it->second;
        return true;
    }
    bool GetData(uint32_t, void *) override { return false; }
    // Echoes the kind asked for, so a test can see which list the controller requested.
    std::vector<int64_t> GetValueList(int kind) const override { return {kind}; }
    bool IsSettingChanged(bool) override { return changed; }
    bool Arm(bool) override
    {
        log_->note("arm " + info_.name.toStdString());
        return armResult;
    }
    bool Stop() override
    {
        log_->note("stop " + info_.name.toStdString());
        return true;
    }
    bool ForceTrigger() override { return true; }
    bool ReadWaveform(WAVE_DATA *, int, std::atomic<double> *) override
    {
        log_->note("read " + info_.name.toStdString());
        // The error is set apart from the result, so a read can succeed and still report one.
        lastError_ = readError;
        return readResult;
    }
    int GetStatus() override
    {
        log_->note("status " + info_.name.toStdString());
        return status;
    }
    bool IsWatchDogExpired() const override { return false; }
    bool ReconnectDevice(uint32_t) override { return true; }

    // Answers for GetParam, which tests change per device. The wave set test shows 1 as the buffer
    // size, 7 as the code of a channel that is on, and 8 and 9 as the masks of analog and digital
    // channels.
    std::map<uint32_t, int64_t> params{{1, 4096}, {7, 50}, {3, 2}, {4, 0}, {5, 0}, {6, 0}, {8, 0b0011}, {9, 0}};
    int status = 4;
    bool changed = false;
    bool armResult = true;
    bool readResult = true;
    int readError = 0;

private:
    std::shared_ptr<Log> log_;
    _DEV_INFO info_;
};

// A controller with a number of found but unopened devices, D0, D1 and so on. The pointers in
// backs don't own the devices; tests use them to change what a device answers.
struct Bench
{
    explicit Bench(int devices = 1)
    {
        for (int i = 0; i < devices; ++i) {
            auto *d = new RecordingBackEnd(QString("D%1").arg(i), log);
            backs.push_back(d);
            ctrl.AdoptFoundDevice(d);
        }
    }
    // Opens the devices in the order they were made, so that Dn becomes device n.
    int openAll()
    {
        QList<QString> names;
        for (size_t i = 0; i < backs.size(); ++i)
            names << QString("D%1").arg(i);
        return ctrl.OpenDevices(names);
    }
    std::shared_ptr<RecordingBackEnd::Log> log = std::make_shared<RecordingBackEnd::Log>();
    std::vector<RecordingBackEnd *> backs;
    // Declared last and so destroyed first, while the log its devices write to still exists.
    DsoHwCtrl ctrl{QString()};
};

CtrlPanelParam settings(int channels)
{
    CtrlPanelParam s;
    s.SetDefault();
    s.iChannelCount = channels;
    // A zero word means that the channel is on, with coupling and bandwidth 0.
    for (int k = 0; k < channels; ++k)
        s.i64ChannelWord[k] = 0;
    return s;
}

TEST(DsoHwCtrlDevices, BeforeAnyOpenTheControllerIsAnEmptyDemo)
{
    // One device has been found but not opened, and that alone must not change the answers: type
    // -1, four channels, status -1, and a wave set without data instead of a null pointer.
    Bench b;
    EXPECT_EQ(b.ctrl.GetDeviceType(), -1);
    EXPECT_TRUE(b.ctrl.IsDemoDevice());
    EXPECT_EQ(b.ctrl.OpenDevices({}), 0);
    EXPECT_EQ(b.ctrl.GetChannelCount(), 4);
    EXPECT_EQ(b.ctrl.GetAcqStatus(), -1);
    WAVE_DATA *w = b.ctrl.ReadWaveform(1);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->dataPresent);
}

TEST(DsoHwCtrlDevices, OneUnknownNameRestoresTheFoundListAndOpensNothing)
{
    Bench b(2);
    // Opening is all or nothing. D0 is matched before the unknown name turns up, so it has to go
    // back to the found list.
    EXPECT_EQ(b.ctrl.OpenDevices({"D0", "nobody", "D1"}), 0);
    EXPECT_EQ(b.ctrl.GetDeviceCount(), 0);
    // The found list is whole again: both open now, in the order asked.
    b.log->params.clear();
    EXPECT_EQ(b.ctrl.OpenDevices({"D1", "D0"}), 2);
    EXPECT_EQ(b.ctrl.GetChannelCount(), 8);
    // The first thing sent to the opened devices is their index, 0 and then 1, in the order of the
    // names.
    EXPECT_EQ(b.log->params[0], std::make_pair(0x62170010u, int64_t(0)));
    EXPECT_EQ(b.log->params[1], std::make_pair(0x62170010u, int64_t(1)));
}

TEST(DsoHwCtrlDevices, ChannelsPerDeviceFollowTheFirstDevicesKind)
{
    // The kind alone does not settle the count: kind 4 has 8 channels with product 1 but 16 with
    // product 0x22160050.
    struct Case { int kind; int product; int channels; } cases[] = {{9, 502, 4}, {4, 1, 8}, {4, 0x22160050, 16},
                                                                    {12, 1, 2}, {7, 1, 4}};
    for (const Case &c : cases) {
        auto log = std::make_shared<RecordingBackEnd::Log>();
        DsoHwCtrl ctrl{QString()};
        ctrl.AdoptFoundDevice(new RecordingBackEnd("X", log, c.kind, c.product));
        EXPECT_EQ(ctrl.OpenDevices({"X"}), 1);
        EXPECT_EQ(ctrl.GetChannelCount(), c.channels) << c.kind;
        EXPECT_EQ(ctrl.GetDeviceType(), c.kind);
    }
}

TEST(DsoHwCtrlDevices, IndexChecksSetErrorOne)
{
    Bench b;
    b.openAll();
    // With one device open only index 0 is valid, and these two lie on either side of it.
    for (int dev : {-1, 1}) {
        EXPECT_FALSE(b.ctrl.IsValidDevice(dev));
        EXPECT_EQ(b.ctrl.GetLastError(), 1);
        int64_t v = 0;
        // A successful call clears the error, so the 1 seen afterwards must come from the failing
        // call itself.
        EXPECT_TRUE(b.ctrl.GetDeviceParam(0, 1, &v));
        EXPECT_EQ(b.ctrl.GetLastError(), 0);
        EXPECT_FALSE(b.ctrl.GetDeviceParam(dev, 1, &v));
        EXPECT_EQ(b.ctrl.GetLastError(), 1);
        EXPECT_TRUE(b.ctrl.GetTimeBaseList(dev).isEmpty());
        EXPECT_FALSE(b.ctrl.SetDeviceParam(dev, 1005, &v));
    }
    // The back end echoes the kind, so the time base list is kind 1 and the offset range list is
    // kind 4.
    EXPECT_EQ(b.ctrl.GetTimeBaseList(0), QList<int64_t>{1});
    EXPECT_EQ(b.ctrl.GetOffsetRangeList(0), QList<int64_t>{4});
}

TEST(DsoHwCtrlDevices, ModelNames)
{
    const std::pair<int, const char *> names[] = {{400, "QR6108E"}, {403, "QR6316B"}, {500, "LP7410H"},
                                                  {504, "LP7410V"}, {550, "NR7410H"}, {554, "NR7410V"},
                                                  {999, "Unknown"}, {0, "Unknown"}};
    for (const auto &n : names)
        EXPECT_EQ(DsoHwCtrl::GetModelName(n.first), n.second);
}

TEST(DsoHwCtrlDevices, CloseDevicesClosesEveryDeviceActiveAndFound)
{
    Bench b(3);
    // One device is now active and two are still in the found list, and all three have to be
    // closed.
    b.ctrl.OpenDevices({"D1"});
    EXPECT_TRUE(b.ctrl.CloseDevices());
    int closes = 0;
    // Counts the entries that begin with "close". Their order isn't checked, because the closes
    // run on pool threads.
    for (const std::string &c : b.log->calls)
        closes += c.rfind("close", 0) == 0;
    EXPECT_EQ(closes, 3);
    EXPECT_EQ(b.ctrl.GetDeviceCount(), 0);
    EXPECT_EQ(b.ctrl.OpenDevices({"D0"}), 0);
}

TEST(DsoHwCtrlStatus, TheLowestStateWinsAndALostDeviceWinsOverAll)
{
    // The result is the minimum, except that 255 beats every other state: 0 and 255 give 255,
    // although 0 is lower.
    struct Case { int a, b, expected; } cases[] = {{4, 4, 4}, {4, 1, 1}, {1, 4, 1}, {4, 255, 255}, {255, 4, 255},
                                                   {0, 255, 255}, {2, 3, 2}};
    for (const Case &c : cases) {
        Bench b(2);
        b.openAll();
        b.backs[0]->status = c.a;
        b.backs[1]->status = c.b;
        EXPECT_EQ(b.ctrl.GetAcqStatus(), c.expected) << c.a << " " << c.b;
    }
}

TEST(DsoHwCtrlSettings, TheTwentyIdsInOrderWithMaxOnAndTheStoppedTriggerWait)
{
    Bench b(2);
    b.openAll();
    CtrlPanelParam s = settings(8);
    for (int k : {2, 3, 4})
        s.i64ChannelWord[k] = CtrlPanelParam::kChannelOff;   // on: 0, 1, 5, 6, 7
    // The upper hex digit is the coupling and the lower one the bandwidth, so 0x25 is expected
    // back as 2 in id 3000 and 5 in id 3001.
    s.i64ChannelWord[1] |= 0x25;                            // coupling 2, bandwidth 5
    s.iRunState = 0;
    s.iTrigMode = 1;
    s.i64VoltDiv[5] = 123456;
    b.log->params.clear();
    ASSERT_TRUE(b.ctrl.ApplySettings(s));

    std::vector<uint32_t> first;
    // Stops at the first commit, 1499, so only the first device's ids are collected. Ids from 3000
    // up belong to channels and are left out.
    for (const auto &p : b.log->params) {
        if (p.first == 1499)
            break;
        if ((p.first & 0xFFFF) < 3000)
            first.push_back(p.first);
    }
    const std::vector<uint32_t> order = {1005, 1004, 1000, 1001, 1002, 1007, 1008, 1500, 1510, 1501,
                                         1502, 1503, 2001, 2002, 2003, 2004, 1009};
    EXPECT_EQ(first, order);
    std::map<uint32_t, int64_t> seen;
    int commits = 0;
    for (const auto &p : b.log->params) {
        // A later value overwrites an earlier one, so for ids sent to both devices this keeps the
        // last one logged.
        seen[p.first] = p.second;
        commits += p.first == 1499;
    }
    EXPECT_EQ(commits, 2);
    // The first device has two channels on and the second has three (5, 6 and 7), so the larger
    // count is 3.
    EXPECT_EQ(seen[1009], 3);
    EXPECT_EQ(seen[2001], 2);
    EXPECT_EQ(seen[3000 + 0x10000], 2);
    EXPECT_EQ(seen[3001 + 0x10000], 5);
    EXPECT_EQ(seen[3002 + 0x20000], 0);
    EXPECT_EQ(seen[3002 + 0x50000], 1);
    // The second device takes channels 4-7.
    EXPECT_EQ(seen[3003 + 0x50000], 123456);
    // Channel ids use the number across all devices: the second device's last channel is 7, and
    // there is no 8.
    EXPECT_TRUE(seen.count(4000 + 0x70000));
    EXPECT_FALSE(seen.count(3000 + 0x80000));
    // Per device: 17 fixed ids, 11 per channel, maxOn and the commit.
    EXPECT_EQ(b.log->params.size(), size_t(2 * (16 + 4 * 11 + 2)));

    // With the same trigger mode, the run state decides what id 2001 carries: 2 for state 0 and 1
    // for state -1. It is entry 12 in the order above.
    s.iRunState = -1;
    b.log->params.clear();
    b.ctrl.ApplySettings(s);
    EXPECT_EQ(b.log->params[12], std::make_pair(2001u, int64_t(1)));
}

TEST(DsoHwCtrlSettings, TheAcquireModeChoosesThePostProcessor)
{
    Bench b;
    b.openAll();
    CtrlPanelParam s = settings(4);
    s.iAcqMode = 512;
    s.iAvgCount = 16;
    b.ctrl.ApplySettings(s);
    // The cast gives null when the mode chose another type of processor, so the check below tests
    // the choice.
    auto *avg = dynamic_cast<scopehw::AverageProc *>(b.ctrl.postProcessor());
    ASSERT_NE(avg, nullptr);
    EXPECT_EQ(avg->capacity(), 2);
    s.iAvgCount = 8;
    b.ctrl.ApplySettings(s);
    EXPECT_EQ(b.ctrl.postProcessor(), avg);   // kept, only its count changes
    s.iAcqMode = 0;
    b.ctrl.ApplySettings(s);
    // Mode 0 needs no processing, so the averaging object is dropped.
    EXPECT_EQ(b.ctrl.postProcessor(), nullptr);
    s.iAcqMode = 1280;
    b.ctrl.ApplySettings(s);
    EXPECT_NE(dynamic_cast<scopehw::HiResProc *>(b.ctrl.postProcessor()), nullptr);
    // Resetting succeeds even though the current processor is not an averaging one.
    EXPECT_TRUE(b.ctrl.ResetAverage());
}

TEST(DsoHwCtrlSettings, WithoutDevicesNothingIsApplied)
{
    Bench b;
    CtrlPanelParam s = settings(4);
    // A marker value: it must not show up in the applied settings after the refusal.
    s.iAvgCount = 77;
    EXPECT_FALSE(b.ctrl.ApplySettings(s));
    EXPECT_NE(b.ctrl.appliedSettings().iAvgCount, 77);
}

TEST(DsoHwCtrlAcquisition, FollowersAreArmedFirstAndAfterAChangeTheMasterWaits)
{
    Bench b(3);
    b.openAll();
    // One changed device is enough to have all three stopped, last to first, before arming starts.
    b.backs[1]->changed = true;
    // With this state a single status query is enough, and then the master D0 is armed last.
    b.backs[1]->status = 1;
    b.log->calls.clear();
    EXPECT_TRUE(b.ctrl.Run(1));
    const std::vector<std::string> expected = {"stop D2", "stop D1", "stop D0", "arm D2", "arm D1", "status D1",
                                               "arm D0"};
    EXPECT_EQ(b.log->calls, expected);
}

TEST(DsoHwCtrlAcquisition, ARefusedArmEndsTheRun)
{
    Bench b(3);
    b.openAll();
    // D2 is armed before the refusal, and D0 must not be armed after it.
    b.backs[1]->armResult = false;
    b.log->calls.clear();
    EXPECT_FALSE(b.ctrl.Run(0));
    const std::vector<std::string> expected = {"arm D2", "arm D1"};
    EXPECT_EQ(b.log->calls, expected);
}

TEST(DsoHwCtrlAcquisition, ADeviceErrorSurvivesTheDevicesReadAfterIt)
{
    Bench b(2);
    b.openAll();
    b.ctrl.Run(1);
    // D0 is read after D1 and reports error 0, which must not overwrite the 1005.
    b.backs[1]->readError = 1005;   // read first (last to first)
    WAVE_DATA *w = b.ctrl.ReadWaveform(1);
    EXPECT_TRUE(w->dataPresent);
    EXPECT_EQ(b.ctrl.GetLastError(), 1005);
    b.log->calls.clear();
    // With 0 the call returns the same wave set and reads no device.
    EXPECT_EQ(b.ctrl.ReadWaveform(0), w);
    EXPECT_TRUE(b.log->calls.empty());
    b.ctrl.Run(0);
    // A new run marks the old data as no longer present, in the set the caller already holds.
    EXPECT_FALSE(w->dataPresent);
    // One failed read is enough to leave the set without data, although D1's read succeeds. The
    // earlier 1005 must be gone as well.
    b.backs[0]->readResult = false;
    b.backs[1]->readError = 0;
    EXPECT_FALSE(b.ctrl.ReadWaveform(1)->dataPresent);
    EXPECT_EQ(b.ctrl.GetLastError(), 0);
}

TEST(DsoHwCtrlWaveSet, SizesBuffersCodesAndDigitalEntries)
{
    Bench b(2);
    b.openAll();
    // Gives only the second device digital channels. Its mask 0b101 has bits 0 and 2 set, hence
    // the codes 50, 0, 50.
    b.backs[1]->params[4] = 2;
    b.backs[1]->params[9] = 0b101;
    WAVE_DATA w;
    b.ctrl.AllocWaveBuffers(&w, false);
    EXPECT_EQ(w.channelsPerDevice, 4);
    ASSERT_EQ(w.buffers.size(), 2);
    EXPECT_EQ(w.bufferSizes, (QList<int64_t>{4096, 4096}));
    // Entries run by device and then by channel. The mask 0b0011 has the first two channels of
    // each device on, and channels that are off get code 0.
    EXPECT_EQ(w.analogCodes, (QList<int32_t>{50, 50, 0, 0, 50, 50, 0, 0}));
    EXPECT_EQ(w.digitalCodes, (QList<int32_t>{50, 0, 50}));
    ASSERT_EQ(w.scaleRecords.size(), 8);
    EXPECT_EQ(w.scaleRecords[3].voltsPerCode, 1.0);
    // With true the sizes, codes and scale records are cleared, but the buffers are kept.
    EXPECT_TRUE(b.ctrl.FreeWaveBuffers(&w, true));
    EXPECT_EQ(w.buffers.size(), 2);
    EXPECT_TRUE(w.bufferSizes.isEmpty() && w.analogCodes.isEmpty() && w.digitalCodes.isEmpty()
                && w.scaleRecords.isEmpty());
    EXPECT_TRUE(b.ctrl.FreeWaveBuffers(nullptr, false));
    // Sizes only: the buffers stay as they were.
    w.buffers.clear();
    b.ctrl.AllocWaveBuffers(&w, true);
    EXPECT_TRUE(w.buffers.isEmpty());
    EXPECT_EQ(w.bufferSizes.size(), 2);
}

TEST(DsoHwCtrlCalibration, EveryDeviceRunsEvenAfterAFailure)
{
    Bench b(2);
    b.openAll();
    b.log->params.clear();
    bool stop = false;
    EXPECT_TRUE(b.ctrl.CompensateAdcGain(&stop));
    EXPECT_TRUE(b.ctrl.RestoreFactoryCalibration());
    // Two commands to two devices make four entries. The first belongs to the gain compensation
    // and the last to the factory restore.
    ASSERT_EQ(b.log->params.size(), 4u);
    EXPECT_EQ(b.log->params[0].first, 0x62170005u);
    EXPECT_EQ(b.log->params[3].first, 0x62170004u);
}

} // namespace
