// A scripted hardware controller behind the core's port: the acquisition states it reports come
// from a script (the last entry repeats) or a function, every call is counted, and the core's
// status is recorded as each state is read. Thread-safe: the acquisition thread calls it while
// the test reads it.
#pragma once

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/wave/WaveRecords.h"
#include "libs/scopeapi/core/DsoAPICore.h"
#include "libs/scopeapi/core/DsoHwPort.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// The core drives this object through the port while the test sets answers and reads counters.
// Flags and counters are atomics, the script and the recorded statuses sit behind one mutex, and
// the other plain fields, such as devices and wave, have no lock of their own.
class ScriptedHw final : public DsoHwPort
{
public:
    // Lets a test see when the owner destroys the controller. The bool pointed to must outlive
    // this object.
    ~ScriptedHw() override
    {
        if (deleted)
            *deleted = true;
    }

    // ---- The script.
    void script(std::vector<int> states)
    {
        // Starts again at the first entry and drops a function set earlier, which would otherwise
        // take precedence over the list.
        std::lock_guard<std::mutex> l(m);
        m_states = std::move(states);
        m_at = 0;
        m_fn = nullptr;
    }
    void scriptFn(std::function<int()> fn)
    {
        std::lock_guard<std::mutex> l(m);
        // The list and its position stay as they are but are not used while a function is set.
        m_fn = std::move(fn);
    }
    QList<_DEV_INFO> devices;
    std::atomic<bool> openOk{true}, applyOk{true}, stopOk{true}, runOk{true}, readNull{false};
    std::atomic<int> channels{4}, deviceCount{1};
    WAVE_DATA wave;
    bool *deleted = nullptr;

    // ---- What happened.
    std::atomic<int> polls{0}, applies{0}, stops{0}, runs{0}, forceTriggers{0}, reads{0}, closes{0};
    QList<QString> opened;
    std::vector<int> statusSeen()
    {
        // Returns a copy made under the lock, so the acquisition thread can go on appending.
        std::lock_guard<std::mutex> l(m);
        return m_seen;
    }
    // Waits (really, up to 20 s) until the state has been read `count` times.
    bool waitPolls(int count)
    {
        // The wait is bounded by a number of yields, not by a clock.
        for (int i = 0; i < 20000000 && polls.load() < count; ++i)
            std::this_thread::yield();
        // Reads the counter once more, so false means the count was still not reached at the end.
        return polls.load() >= count;
    }

    QList<_DEV_INFO> ScanDevices() override { return devices; }
    bool OpenDevices(const QList<QString> &names) override
    {
        std::lock_guard<std::mutex> l(m);
        opened = names;
        return openOk.load();
    }
    void CloseDevices() override { ++closes; }
    bool ApplySettings(const CtrlPanelParam &) override
    {
        ++applies;
        return applyOk.load();
    }
    bool Stop() override
    {
        ++stops;
        return stopOk.load();
    }
    bool Run(uint8_t) override
    {
        ++runs;
        return runOk.load();
    }
    // With a script of {1, 2} the answers are 1, 2, 2 and so on, as the index is held at the last
    // entry; an empty script answers 0.
    int GetAcqStatus() override
    {
        int state;
        {
            std::lock_guard<std::mutex> l(m);
            // Without a core nothing is recorded, but the poll still counts, so the list of
            // statuses can be shorter than polls.
            if (DsoAPICore *core = DsoAPICore::instance())
                m_seen.push_back(core->status());
            // Called with the mutex held: the function must not call script(), scriptFn() or
            // statusSeen(), or it would deadlock.
            if (m_fn)
                state = m_fn();
            else
                state = m_states.empty() ? 0 : m_states[std::min(m_at++, m_states.size() - 1)];
        }
        // Raised after the status has been stored, so once waitPolls(n) succeeds the records of
        // those n reads are in place.
        ++polls;
        return state;
    }
    void ForceTrigger() override { ++forceTriggers; }
    bool GetDeviceParam(int, uint32_t key, int64_t *out) override
    {
        *out = key == 4098 ? 123456789 : 0;
        return true;
    }
    QList<ResolutionInfo> GetResolutionList(int) override
    {
        // Two entries that differ just in their ADC bits, 8 and 12.
        ResolutionInfo r;
        r.i64MaxRate = 1000000000;
        r.i64MaxRateEx = 1000000000;
        r.iAdcBits = 8;
        r.sMaxChannels = 4;
        ResolutionInfo r12 = r;
        r12.iAdcBits = 12;
        return {r, r12};
    }
    QList<int64_t> GetTimeBaseList(int) override { return {1000, 10000, 100000, 1000000, 10000000, 100000000}; }
    QList<int64_t> GetRecordLengthList(int) override { return {1000, 10000, 100000}; }
    QList<int64_t> GetVoltDivList(int) override { return {1000000, 500000, 200000, 100000}; }
    QList<int64_t> GetOffsetRangeList(int) override
    {
        // Groups of four, one for each value of the volt-per-division list: that value, the
        // highest offset, the lowest offset and 1000.
        return {1000000, 5000000, -5000000, 1000, 500000, 2000000, -2000000, 1000,
                200000, 1000000, -1000000, 1000, 100000, 1000000, -1000000, 1000};
    }
    int GetChannelCount() override { return channels.load(); }
    int GetDeviceCount() override { return deviceCount.load(); }
    WAVE_DATA *ReadWaveform(bool newRead) override
    {
        // Counted even if the answer is then null. Reading again without newRead is not counted
        // and gives the same wave, which stays owned by this object.
        if (newRead)
            ++reads;
        return readNull.load() ? nullptr : &wave;
    }

private:
    std::mutex m;
    std::vector<int> m_states;
    size_t m_at = 0;
    std::function<int()> m_fn;
    std::vector<int> m_seen;
};

// Waits (really, up to 20 s) until the core's status is one of the resting ones.
inline int WaitForRest(DsoAPICore *core)
{
    // Bounded by the number of yields. When it runs out, the status returned may not be a resting
    // one, so callers have to check the value.
    for (int i = 0; i < 20000000; ++i) {
        const int s = core->status();
        if (ApiStatus::IsResting(s))
            return s;
        std::this_thread::yield();
    }
    return core->status();
}
