// The persistence list an acquisition carries: the per-channel amplitude histograms (1024 time
// columns of 256 codes) the high-update-rate persistence display draws its density image from,
// under the list's own lock. Copies of a record share one list, so that clearing it through any
// copy (the waveform window's Persistence Clear) empties what the display draws from.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

struct DensityHistogram
{
    static constexpr int kColumns = 1024;
    static constexpr int kCodes = 256;
    int32_t header[3] = {}; // the third value is the channel number
    std::vector<int32_t> counts = std::vector<int32_t>(size_t(kColumns) * kCodes, 0); // column-major, code fastest
};

struct DensitySource
{
    mutable std::mutex lock;
    std::vector<DensityHistogram> records;   // under lock

    void Append(DensityHistogram histogram)
    {
        std::lock_guard<std::mutex> hold(lock);
        records.push_back(std::move(histogram));
    }
    // Deletes every entry; the list itself stays with the record.
    void Clear()
    {
        std::vector<DensityHistogram> gone;
        {
            std::lock_guard<std::mutex> hold(lock);
            gone.swap(records);
        }
    }
    size_t size() const
    {
        std::lock_guard<std::mutex> hold(lock);
        return records.size();
    }
};
