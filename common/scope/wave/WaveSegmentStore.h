// The segments a record gathers in history capture: per block, the instrument's header words
// with the stack position, channels per device and channel mask they came with. Bounded by its
// capacity and by the segment count the settings ask for; the oldest go first.
#pragma once

#include <QMutex>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <vector>

class WaveSegmentStore
{
public:
    static constexpr int kCapacity = 262144;
    static constexpr int kMaxHeaderWords = 65536;

    struct Segment
    {
        int32_t position = 0;
        int32_t channelsPerDevice = 0;
        std::vector<uint16_t> header;
        uint32_t mask = 0;
    };

    explicit WaveSegmentStore(int capacity = kCapacity) : capacity_(capacity < 1 ? 1 : capacity) {}
    // -1: as many as the capacity holds.
    void SetCount(int n);
    void Clear();
    // False (nothing kept) for a header longer than kMaxHeaderWords or a negative length.
    bool Accept(int position, int channelsPerDevice, const uint16_t *header, int headerWords, uint32_t mask);
    int size() const;
    Segment at(int index) const;

private:
    int limit() const { return count_ < 0 ? capacity_ : std::min(count_, capacity_); }
    mutable QMutex mutex_;
    std::deque<Segment> segments_;
    int capacity_;
    int count_ = -1;
};
