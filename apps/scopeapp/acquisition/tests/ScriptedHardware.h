#pragma once
// A scripted hardware controller for what a simulator should not do: a status read that fails
// (0xFF), a refused settings push, blocks of any size in roll mode, a statistics unit whose
// readings follow a signal model. Every call is counted; the worker calls it from its pool thread.

#include "apps/scopeapp/acquisition/AcqPorts.h"
#include "apps/scopeapp/acquisition/MeasBlock.h"
#include "common/scope/CtrlPanelParam.h"
#include "common/scope/wave/WaveRecords.h"
#include "testing/TimeFactor.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

class ScriptedHardware final : public AcqHardware
{
public:
    ScriptedHardware()
    {
        wave.dataPresent = true;
        wave.buffers = {MakeWaveBuffer(16)};
        wave.bufferSizes = {16};
    }

    // Status answers: taken in turn, the last repeats.
    void scriptStatus(std::vector<int> s)
    {
        std::lock_guard<std::mutex> l(m);
        statuses.assign(s.begin(), s.end());
    }
    // Roll blocks: each ReadWaveform hands out the next size (filled with its index byte pattern).
    void queueBlocks(std::vector<int64_t> sizes)
    {
        std::lock_guard<std::mutex> l(m);
        blocks.insert(blocks.end(), sizes.begin(), sizes.end());
    }
    CtrlPanelParam lastApplied() const
    {
        std::lock_guard<std::mutex> l(m);
        return applied;
    }
    std::vector<bool> runFresh() const
    {
        std::lock_guard<std::mutex> l(m);
        return fresh;
    }

    std::atomic<int> applies{0}, runs{0}, stops{0}, forces{0}, reads{0}, statusReads{0}, adcGain{0}, signalPath{0};
    std::atomic<bool> refuseApply{false}, headerFlag{false}, waveValid{true}, watchDogExpired{false};
    std::atomic<int> lastError{0};
    std::atomic<int64_t> frameBits{32};
    std::atomic<bool> calibrationResult{true};
    // Set: the signal-path compensation runs until its stop byte is raised, read as the library
    // reads it (an atomic load of a plain byte); inCalibration tells the test it is polling.
    std::atomic<bool> calibrateUntilStopped{false}, inCalibration{false};
    // Statistics of channel k at the applied settings: filled by the test's signal model.
    std::function<MeasBlock(const CtrlPanelParam &, int group, int channel)> measure;
    std::vector<int> measReads;
    // Called as a status read (false) or a waveform read (true) begins: tests look at the worker then.
    std::function<void(bool read)> spy;   // group * 4 + channel of every statistics read, -1 clears
    int64_t blockByte(int64_t block, int64_t i) const { return uint8_t(block * 31 + i); }

    int GetDeviceCount() override { return 1; }
    int GetChannelCount() override { return 4; }
    bool ApplySettings(const CtrlPanelParam &p) override
    {
        ++applies;
        if (refuseApply)
            return false;
        std::lock_guard<std::mutex> l(m);
        applied = p;
        return true;
    }
    bool Run(bool f) override
    {
        ++runs;
        std::lock_guard<std::mutex> l(m);
        fresh.push_back(f);
        return true;
    }
    int GetAcqStatus() override
    {
        if (spy)
            spy(false);
        ++statusReads;
        std::lock_guard<std::mutex> l(m);
        if (statuses.empty())
            return 4;
        const int s = statuses.front();
        if (statuses.size() > 1)
            statuses.pop_front();
        return s;
    }
    bool ForceTrigger() override
    {
        ++forces;
        return true;
    }
    bool Stop() override
    {
        ++stops;
        return true;
    }
    WAVE_DATA *ReadWaveform(bool) override
    {
        if (spy)
            spy(true);
        ++reads;
        std::lock_guard<std::mutex> l(m);
        wave.flag33 = headerFlag ? 1 : 0;
        wave.dataPresent = waveValid;
        if (!blocks.empty()) {
            const int64_t size = blocks.front();
            blocks.pop_front();
            wave.buffers = {MakeWaveBuffer(size)};
            wave.bufferSizes = {size};
            uint8_t *d = wave.buffers[0]->data();
            for (int64_t i = 0; i < size; ++i)
                d[i] = uint8_t(blockByte(blockCount, i));
            ++blockCount;
        }
        return &wave;
    }
    int GetLastError() override { return lastError; }
    void SetReadProgress(std::atomic<double> *) override {}
    bool GetDeviceParam(int, uint32_t id, int64_t *out) override
    {
        if (id != 11)
            return false;
        *out = frameBits;
        return true;
    }
    bool SetDeviceData(int, uint32_t, void *) override { return true; }
    bool GetDeviceData(int dev, uint32_t id, void *out) override
    {
        if (id != 4352)
            return id == 4097;
        MeasBlock *b = static_cast<MeasBlock *>(out);
        std::lock_guard<std::mutex> l(m);
        measReads.push_back(b->channel < 0 ? -1 : dev * 4 + b->channel);
        if (b->channel >= 0 && measure)
            *b = measure(applied, dev, b->channel);
        return true;
    }
    void AllocWaveBuffers(WAVE_DATA *w, bool) override
    {
        // As the controller does: buffers sized for the hardware's block, not the roll frame.
        w->buffers = {MakeWaveBuffer(64)};
        w->bufferSizes = {0};
    }
    bool CompensateAdcGain(bool *) override
    {
        ++adcGain;
        return calibrationResult;
    }
    bool CompensateSignalPath(bool *stop) override
    {
        ++signalPath;
        if (calibrateUntilStopped) {
            inCalibration = true;
            const auto end = std::chrono::steady_clock::now() + jx::test::HangGuard();
            while (!__atomic_load_n(stop, __ATOMIC_RELAXED) && std::chrono::steady_clock::now() < end)
                std::this_thread::yield();
            inCalibration = false;
        }
        return calibrationResult;
    }
    bool IsWatchDogExpired() override { return watchDogExpired; }

    WAVE_DATA wave;

private:
    mutable std::mutex m;
    std::deque<int> statuses;
    std::deque<int64_t> blocks;
    int64_t blockCount = 0;
    CtrlPanelParam applied;
    std::vector<bool> fresh;
};

// The analysis engine's recording double.
class RecordingAnalysis final : public AcqAnalysis
{
public:
    void Run_Single(const CtrlPanelParam &, WAVE_DATA *w, bool, QByteArray, bool) override
    {
        std::lock_guard<std::mutex> l(m);
        waves.push_back(w);
        if (w && !w->bufferSizes.isEmpty())
            sizes.push_back(w->bufferSizes[0]);
    }
    void StopAllThreads(bool wait) override
    {
        if (wait)
            ++stopAll;
    }
    std::vector<WAVE_DATA *> seen() const
    {
        std::lock_guard<std::mutex> l(m);
        return waves;
    }
    std::vector<int64_t> seenSizes() const
    {
        std::lock_guard<std::mutex> l(m);
        return sizes;
    }
    std::atomic<int> stopAll{0};

private:
    mutable std::mutex m;
    std::vector<WAVE_DATA *> waves;
    std::vector<int64_t> sizes;
};
