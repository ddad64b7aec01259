#pragma once
// The measurement worker: computes an array of measurement requests over one capture on its own
// thread and hands the array back with Done. Digital measurements walk the transition-compressed
// capture lists with a sample walker; analog ones go to the analog engine.
//
// A worker serves one run: the requester sets the inputs, connects Done (queued), finished() to
// deleteLater() and its stop signal to onForceStop, and starts it.

#include "core/measure/JxAnalogMeas.h"
#include "core/measure/LA_RUNTIME_MEAS_VAR.h"
#include "core/measure/LaMeasTypes.h"

#include <QThread>

#include <atomic>
#include <cstdint>
#include <vector>

class CaptureLists;

class LaMeasThread : public QThread
{
    Q_OBJECT

public:
    LaMeasThread();
    ~LaMeasThread() override;

    // Inputs, set before the start. The records belong to the run until Done.
    void SetRecords(LA_RUNTIME_MEAS_VAR *records, int count);
    LA_RUNTIME_MEAS_VAR *Records() const { return m_pRecords; }
    void SetCaptureLists(const CaptureLists *lists) { m_pLists = lists; }
    void SetAnalogData(const AnalogChannelData *records, int count, int64_t timeOffset);
    void SetTriggerTimestamp(int64_t ps) { m_i64TriggerTimestamp = ps; }
    // The time a level must hold for an edge-timing edge to count (ps, default 1000).
    void SetMinLevelTime(int64_t ps) { m_i64MinLevelTime = ps; }

    const LaMeasAnalogInput &AnalogInput() const { return m_analog; }
    JxAnalogMeas &Engine() { return m_engine; }
    bool IsStopRequested() const { return m_fStop.load(std::memory_order_relaxed); }

    // Computes one record by the type table, on the calling thread (run calls it per record).
    void Compute(LA_RUNTIME_MEAS_VAR &r);
    // Prepares the walker buffers and the engine's time origin for Compute (run calls it first).
    void BeginRun();
    // The whole run, Done included, on the calling thread: for a requester that is itself a
    // worker (the oscilloscope library's tests analyse on their acquisition thread).
    void RunInCallingThread() { run(); }

signals:
    void Done(LA_RUNTIME_MEAS_VAR *pResult, int iMeasCount);

public slots:
    void onForceStop() { m_fStop.store(true, std::memory_order_relaxed); }

protected:
    void run() override;

private:
    struct DispatchRow;
    static const DispatchRow kDispatch[];

    // Sample walker.
    uint64_t SearchTime(uint64_t t) const;
    void SetRange(uint64_t start, uint64_t end);
    uint64_t SeekTime(uint64_t t, std::vector<uint8_t> &buffer);
    bool FindNextChange(uint64_t &time, std::vector<uint8_t> &buffer);
    bool LoadPreviousSample(std::vector<uint8_t> &buffer);
    int LevelIn(const std::vector<uint8_t> &buffer, int32_t c) const;
    void ClearMask();
    void SetMaskChannel(int32_t c);
    void CopySample(uint64_t i, std::vector<uint8_t> &buffer) const;
    // Starts a digital measurement: the walker at the range, the mask on A (and B).
    void BeginDigital(LA_RUNTIME_MEAS_VAR &r, bool twoChannels);

    // Digital measurements.
    void MeasurePeriod(LA_RUNTIME_MEAS_VAR &r);
    void CountEdgeChanges(LA_RUNTIME_MEAS_VAR &r);
    void CountCycles(LA_RUNTIME_MEAS_VAR &r);
    void CountPulses(LA_RUNTIME_MEAS_VAR &r);
    void MeasureDutyCycle(LA_RUNTIME_MEAS_VAR &r);
    void MeasurePulseWidth(LA_RUNTIME_MEAS_VAR &r);
    void MeasureChannelDelay(LA_RUNTIME_MEAS_VAR &r);
    // Edge timing of the timing check.
    bool QualifyingEdge(int32_t channel, int level, int32_t ordinal, uint64_t &time);
    void MeasureEdgeToEdge(LA_RUNTIME_MEAS_VAR &r);
    void MeasureEdgeToOther(LA_RUNTIME_MEAS_VAR &r);
    void MeasureEdgeTiming(LA_RUNTIME_MEAS_VAR &r);
    void MeasureLevelTotal(LA_RUNTIME_MEAS_VAR &r);
    void CountLevelEdges(LA_RUNTIME_MEAS_VAR &r);
    void MeasureLevelAtEvent(LA_RUNTIME_MEAS_VAR &r);

    LA_RUNTIME_MEAS_VAR *m_pRecords = nullptr;
    int m_iCount = 0;
    const CaptureLists *m_pLists = nullptr;
    LaMeasAnalogInput m_analog;
    int64_t m_i64TriggerTimestamp = 0;
    int64_t m_i64MinLevelTime = 1000;
    JxAnalogMeas m_engine;
    std::atomic<bool> m_fStop{false};

    // Walker state: the current entry, its time and the walker's limit; the buffers are sized
    // to the capture's sample bytes at the start of every run.
    uint64_t m_u64Index = 0;
    uint64_t m_u64Time = 0;
    uint64_t m_u64Limit = 0;
    uint64_t m_u64StartIndex = 0; // where SetRange put the walker
    std::vector<uint8_t> m_mask, m_compare1, m_compare2, m_current;
    // The mask's non-zero bytes, so that a step compares only those.
    std::vector<std::pair<uint32_t, uint8_t>> m_maskBytes;
};
