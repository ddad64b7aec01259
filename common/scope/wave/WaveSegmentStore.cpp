/*
 * Keeps a bounded queue of segments: Accept appends at the back and drops from the front, and
 * SetCount trims the same way when the limit shrinks. One mutex covers every access to the queue;
 * limit() takes no lock itself, so its callers must hold it.
 */
#include "common/scope/wave/WaveSegmentStore.h"

#include <QMutexLocker>

#include <algorithm>

void WaveSegmentStore::SetCount(int n)
{
    QMutexLocker lock(&mutex_);
    count_ = n < 0 ? -1 : n;
    while (int(segments_.size()) > limit())
        segments_.pop_front();
}

void WaveSegmentStore::Clear()
{
    QMutexLocker lock(&mutex_);
    segments_.clear();
}

bool WaveSegmentStore::Accept(int position, int channelsPerDevice, const uint16_t *header, int headerWords, uint32_t mask)
{
    if (headerWords < 0 || headerWords > kMaxHeaderWords || (headerWords > 0 && !header))
        return false;
    QMutexLocker lock(&mutex_);
    // With a count of 0 a valid header is still accepted, though nothing is kept.
    if (limit() == 0)
        return true;
    Segment s;
    s.position = position;
    s.channelsPerDevice = channelsPerDevice;
    s.header.assign(header, header + headerWords);
    s.mask = mask;
    segments_.push_back(std::move(s));
    while (int(segments_.size()) > limit())
        segments_.pop_front();
    return true;
}

int WaveSegmentStore::size() const
{
    QMutexLocker lock(&mutex_);
    return int(segments_.size());
}

WaveSegmentStore::Segment WaveSegmentStore::at(int index) const
{
    QMutexLocker lock(&mutex_);
    // Returns a copy, which outlives the segment's removal. An index that has become too large
    // since size() was called gives an empty Segment.
    return index >= 0 && index < int(segments_.size()) ? segments_[size_t(index)] : Segment();
}
