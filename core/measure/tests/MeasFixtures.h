#pragma once
// Small builders for the measurement tests: analog records from code arrays, digital captures
// from (time, value) changes, and one worker that computes single requests on the test thread.

#include "core/data/CaptureLists.h"
#include "core/measure/LaMeasThread.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace meastest {

// Codes with the capture engine's usual conversion: 2048 is 0 V, -1 mV per code.
inline AnalogChannelData AnalogRecord(std::vector<int16_t> codes, int64_t periodPs = 1000)
{
    AnalogChannelData rec;
    rec.zeroLevel = 2048;
    rec.scale = -0.001;
    rec.probeFactor = 1;
    rec.samplePeriodPs = periodPs;
    rec.sampleCount = int64_t(codes.size());
    rec.samples = std::move(codes);
    return rec;
}

// A capture of 8 channels from its changes: (time in ps, sample byte), times increasing.
inline std::unique_ptr<CaptureLists> DigitalCapture(const std::vector<std::pair<uint64_t, uint8_t>> &changes)
{
    auto lists = std::make_unique<CaptureLists>();
    lists->UseRamLists();
    lists->SetChannelBits(8);
    for (const auto &c : changes)
        lists->AppendEntry(c.first, &c.second);
    lists->PrepareForRead();
    return lists;
}

// A worker whose requests are computed one by one on the calling thread.
struct Worker
{
    LaMeasThread thread;
    std::vector<AnalogChannelData> analog;
    std::unique_ptr<CaptureLists> lists;

    void SetAnalog(std::vector<AnalogChannelData> records)
    {
        analog = std::move(records);
        thread.SetAnalogData(analog.data(), int(analog.size()), 0);
        thread.BeginRun();
    }
    void SetDigital(std::unique_ptr<CaptureLists> l)
    {
        lists = std::move(l);
        thread.SetCaptureLists(lists.get());
        thread.BeginRun();
    }
    LA_RUNTIME_MEAS_VAR Compute(LA_RUNTIME_MEAS_VAR r)
    {
        thread.Compute(r);
        return r;
    }
};

// A request of type over [start, end] on channels a and b.
inline LA_RUNTIME_MEAS_VAR Request(int32_t type, int32_t a, int32_t b, uint64_t start, uint64_t end)
{
    LA_RUNTIME_MEAS_VAR r;
    r.type = type;
    r.chA = a;
    r.chB = b;
    r.start = start;
    r.end = end;
    return r;
}

constexpr int32_t A0 = kMeasAnalogChannelBase, A1 = kMeasAnalogChannelBase + 1;

} // namespace meastest
