// A host double for the renderer: the fourteen callbacks over one shared state, recording
// what the renderer asks in order. One host at a time (the callbacks are plain functions).
#pragma once

#include "libs/scopedraw/scopedraw.h"

#include <QList>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

class TestHost
{
public:
    TestHost();
    ~TestHost();

    // Binds the callbacks through the ordinal entry.
    void Bind(DsoDisplay &display);

    std::atomic<int> status{0};
    std::atomic<bool> lockWaveAnswer{true};

    // State read by the callbacks (set before the loop runs, or under `mutex`).
    WAVE_DATA wave;
    PAINT_SETTING paint;
    QList<WAVE_CAL_DATA> fft;
    QList<WAVE_CAL_DATA> math;
    bool scales = false;   // the host asks for the vertical and time scales (keys 2 and 3)
    int evBusType = 0;     // the validation bus the host's EV settings name
    std::function<QList<dso::LaDecodeHandler *>()> decoders; // the host's decode handlers (none when empty)

    // A closed gate holds lockWave(true) until it opens.
    void CloseGate();
    void OpenGate();

    void Record(const std::string &event);
    std::vector<std::string> Events();
    void ClearEvents();
    int Count(const std::string &event);
    int StatusCalls() const { return statusCalls.load(); }
    // Host locks taken on another thread while a pass held the wave lock.
    int Overlaps() const { return overlaps.load(); }
    size_t StatusThreads();
    // Waits (bounded) until `done` holds; the host's events wake the wait.
    bool WaitFor(const std::function<bool()> &done, std::chrono::milliseconds bound = std::chrono::seconds(10));

    // Callback bodies.
    int OnStatus();
    bool OnLockWave(bool lock);

    std::mutex mutex;

private:
    std::condition_variable changed;
    std::vector<std::string> events;
    std::set<std::thread::id> statusThreads;
    std::atomic<int> statusCalls{0};
    bool gateClosed = false;
    bool inPass = false;
    std::thread::id passThread;
    std::atomic<int> overlaps{0};

public:
    // Notes a host lock taken outside the pass's thread while a pass runs.
    void CheckOverlap();
};

extern TestHost *g_testHost;
