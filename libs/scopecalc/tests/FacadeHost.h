// A host of the analysis facade: its fourteen plain callbacks answer from one record the test
// fills and count what the facade tells it; worker loops run on threads of the test's own
// under a scripted clock (joined after each test).
#pragma once

#include "libs/scopecalc/scopecalc.h"

#include "sim/scope/SignalModel.h"
#include "testing/ScriptedClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

struct FacadeHost
{
    std::mutex mutex;
    CtrlPanelParam settings;              // what getCtrlParam answers
    WAVE_DATA wave;                       // what getWaveData answers
    QList<MEAS_SETTINGS> measChanged;     // every measSettingsChanged
    QList<_MATH_SETTINGS> mathChanged;
    QList<_FFT_SETTINGS> fftChanged;
    QList<int> kinds;                     // every resultReady
    std::atomic<int> passStarts{0};
    std::function<void()> onPassStarting; // runs inside passStarting
    std::function<void(int)> onResult;    // runs inside resultReady
};

inline FacadeHost *g_facadeHost = nullptr;

namespace facadehost {
inline int Flags() { return 0; }
inline bool LockWave(bool) { return true; }
inline WAVE_DATA Wave()
{
    std::lock_guard<std::mutex> lock(g_facadeHost->mutex);
    return g_facadeHost->wave;
}
inline CtrlPanelParam Settings()
{
    std::lock_guard<std::mutex> lock(g_facadeHost->mutex);
    return g_facadeHost->settings;
}
inline bool PassStarting()
{
    ++g_facadeHost->passStarts;
    if (g_facadeHost->onPassStarting)
        g_facadeHost->onPassStarting();
    return true;
}
inline MEAS_SETTINGS Meas() { return {}; }
inline _FFT_SETTINGS Fft() { return {}; }
inline _MATH_SETTINGS Math() { return {}; }
inline int Result(int kind)
{
    {
        std::lock_guard<std::mutex> lock(g_facadeHost->mutex);
        g_facadeHost->kinds << kind;
    }
    if (g_facadeHost->onResult)
        g_facadeHost->onResult(kind);
    return 0;
}
inline void MeasChanged(const MEAS_SETTINGS &s)
{
    std::lock_guard<std::mutex> lock(g_facadeHost->mutex);
    g_facadeHost->measChanged << s;
}
inline void MathChanged(const _MATH_SETTINGS &s)
{
    std::lock_guard<std::mutex> lock(g_facadeHost->mutex);
    g_facadeHost->mathChanged << s;
}
inline void FftChanged(const _FFT_SETTINGS &s)
{
    std::lock_guard<std::mutex> lock(g_facadeHost->mutex);
    g_facadeHost->fftChanged << s;
}
inline QVariant Env(int) { return QVariant(); }
inline QByteArray Bytes() { return {}; }

inline std::mutex g_threadsLock;
inline std::vector<std::thread> g_threads;
inline void LaunchOnThread(VirtualAnalysisTh *worker)
{
    std::lock_guard<std::mutex> lock(g_threadsLock);
    g_threads.emplace_back([worker] { worker->run(); });
}
inline void JoinThreads()
{
    std::lock_guard<std::mutex> lock(g_threadsLock);
    for (std::thread &t : g_threads)
        t.join();
    g_threads.clear();
}
} // namespace facadehost

inline std::unique_ptr<DsoAnalysis> MakeFacade()
{
    using namespace facadehost;
    return std::make_unique<DsoAnalysis>(Flags, LockWave, Wave, Settings, PassStarting, Meas, Fft, Math, Result,
                                         MeasChanged, MathChanged, FftChanged, Env, Bytes);
}

inline MathItem MathEntry(int op, int source1, int source2, bool on = true)
{
    MathItem m;
    m.iOperation = op;
    m.iSource1 = source1;
    m.iSource2 = source2;
    m.bOn = on;
    return m;
}

inline CtrlPanelSubItem FftEntry(int source, int window, int unit)
{
    CtrlPanelSubItem f;
    f.iSource = source;
    f.iWindow = window;
    f.iVertUnit = unit;
    f.bOn = true;
    return f;
}

// Asks a worker whose loop runs for one pass and waits until it has ended.
inline void OnePass(VirtualAnalysisTh &worker)
{
    worker.SetStartCal();
    while (!worker.IsIdle())
        std::this_thread::yield();
}

// The settings of a screen at timeDiv ps a division with the first `channels` channels on.
inline CtrlPanelParam FacadeSettings(int64_t timeDiv, int channels = 4)
{
    CtrlPanelParam p;
    p.i64TimeDiv = timeDiv;
    p.iChannelCount = channels;
    for (int c = 0; c < CtrlPanelParam::kChannels; ++c) {
        p.i64ChannelWord[c] = c < channels ? 0 : int64_t(CtrlPanelParam::kChannelOff);
        p.iProbeType[c] = 0;
    }
    return p;
}

// Four channels of the simulated scope's model at 1 GSa/s.
inline WAVE_DATA FacadeAcquisition(const sim::SignalModel &model, int64_t samples, uint64_t serial = 1)
{
    WAVE_DATA w;
    sim::WaveFill fill;
    fill.mask = 0xF;
    fill.samples = samples;
    sim::FillWaveData(w, model, fill);
    w.i64Item31 = int64_t(serial);
    return w;
}

class FacadeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_facadeHost = &host;
        clock.setAutoAdvance(true);
        ScopecalcSetClock(&clock);
        VirtualAnalysisTh::SetLauncher(facadehost::LaunchOnThread);
    }
    void TearDown() override
    {
        facade.reset();
        facadehost::JoinThreads();
        VirtualAnalysisTh::SetLauncher(nullptr);
        ScopecalcSetClock(nullptr);
        g_facadeHost = nullptr;
    }

    FacadeHost host;
    ScriptedClock clock;
    std::unique_ptr<DsoAnalysis> facade;
};
