#pragma once
// Captures for the decode host's tests and benchmarks, as a capture stores them: an entry for the
// first sample, one for every change of the sample word and one for the last sample.

#include "core/data/CaptureLists.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>
#include <memory>

inline std::unique_ptr<CaptureLists> NewCapture(uint16_t channelBits, bool mapped)
{
    auto c = std::make_unique<CaptureLists>();
    if (mapped)
        c->UseMappedLists();
    else
        c->UseRamLists();
    c->SetChannelBits(channelBits);
    return c;
}

// Raw samples of `unit` bytes each at `rate` samples per second.
inline std::unique_ptr<CaptureLists> CaptureFromRaw(const QByteArray &raw, int unit, uint64_t rate, bool mapped)
{
    auto c = NewCapture(uint16_t(std::max(8, unit * 8)), mapped);
    const uint64_t m = 1000000000000ull / rate;
    const char *data = raw.constData();
    const int64_t n = raw.size() / unit;
    for (int64_t i = 0; i < n; ++i)
        if (i == 0 || i == n - 1 || std::memcmp(data + i * unit, data + (i - 1) * unit, size_t(unit)) != 0)
            c->AppendEntry(uint64_t(i) * m, reinterpret_cast<const uint8_t *>(data + i * unit));
    c->PrepareForRead();
    return c;
}
