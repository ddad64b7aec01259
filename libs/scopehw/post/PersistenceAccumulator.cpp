/*
 * Gathers hit-count maps per channel so that earlier acquisitions stay visible for a set time or
 * without limit. Add cuts the incoming counts into one map per enabled channel: in timed mode each
 * becomes an entry stamped with the clock, in infinite mode it is summed into an entry of stamp
 * -1. SetPersistence picks the mode, and expireLocked drops timed entries and expects the mutex to
 * be held. That mutex guards the entries and the mode.
 */
#include "libs/scopehw/post/PersistenceAccumulator.h"

#include <QDateTime>
#include <QMutexLocker>

#include <map>

namespace scopehw {

PersistenceAccumulator::PersistenceAccumulator(Clock clock)
    : clock_(clock ? std::move(clock) : Clock([] { return QDateTime::currentMSecsSinceEpoch(); }))
{
}

bool PersistenceAccumulator::Add(int device, int channelsPerDevice, const uint16_t *counts, size_t values,
                                 uint32_t channelMask)
{
    // The limit of 32 keeps the mask shifts defined. Refusals come before the lock, so rejected
    // input changes nothing.
    if (!counts || channelsPerDevice < 1 || channelsPerDevice > 32 || device < 0)
        return false;
    size_t needed = 0;
    // The maps are packed, with no gap for disabled channels: mask 0b101 with 4 channels needs 2 *
    // kMapSize values. Mask bits beyond the channel count are ignored.
    for (int i = 0; i < channelsPerDevice; ++i)
        if ((channelMask >> i) & 1u)
            needed += kMapSize;
    if (values < needed)
        return false;
    QMutexLocker lock(&mutex_);
    if (infinite_) {
        // The timed entries of each key become one entry that never expires.
        std::map<int32_t, Entry> merged;
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (it->stamp == -1) {
                ++it;
                continue;
            }
            Entry &m = merged[it->key];
            if (m.counts.empty()) {
                m.key = it->key;
                m.counts.assign(kMapSize, 0);
            }
            for (size_t k = 0; k < kMapSize; ++k)
                m.counts[k] += it->counts[k];
            it = entries_.erase(it);
        }
        for (auto &m : merged)
            entries_.push_back(std::move(m.second));
    } else {
        // Timed maps expire as they come, not only when the time is set again.
        expireLocked(persistenceMs_);
    }
    const int64_t now = clock_();
    const uint16_t *p = counts;
    for (int i = 0; i < channelsPerDevice; ++i) {
        if (!((channelMask >> i) & 1u))
            continue;
        // Channel 2 of device 1 with 4 channels each gets key 6; keys stay distinct only while
        // channelsPerDevice is the same for all devices.
        const int32_t key = i + device * channelsPerDevice;
        Entry *target = nullptr;
        if (infinite_)
            for (Entry &e : entries_)
                if (e.key == key && e.stamp == -1)
                    target = &e;
        if (target) {
            for (size_t k = 0; k < kMapSize; ++k)
                target->counts[k] += p[k];
        } else {
            Entry e;
            e.stamp = infinite_ ? -1 : now;
            e.key = key;
            e.counts.assign(p, p + kMapSize);
            entries_.push_back(std::move(e));
        }
        p += kMapSize;
    }
    return true;
}

void PersistenceAccumulator::SetPersistence(int64_t ms)
{
    QMutexLocker lock(&mutex_);
    infinite_ = ms == -1;
    persistenceMs_ = ms < 0 ? 0 : ms;
    expireLocked(ms);
}

void PersistenceAccumulator::Expire(int64_t ms)
{
    QMutexLocker lock(&mutex_);
    expireLocked(ms);
}

void PersistenceAccumulator::expireLocked(int64_t ms)
{
    const int64_t now = clock_();
    // With now 10000 and ms 3000, stamp 6999 goes and 7000 stays. The test for -1 is needed
    // because that stamp would otherwise count as very old.
    for (auto it = entries_.begin(); it != entries_.end();)
        it = it->stamp != -1 && it->stamp < now - ms ? entries_.erase(it) : std::next(it);
}

void PersistenceAccumulator::Clear()
{
    QMutexLocker lock(&mutex_);
    entries_.clear();
}

std::vector<PersistenceAccumulator::Entry> PersistenceAccumulator::entries() const
{
    QMutexLocker lock(&mutex_);
    // Returns a copy, which stays valid after the lock is released.
    return {entries_.begin(), entries_.end()};
}

bool PersistenceAccumulator::infinite() const
{
    QMutexLocker lock(&mutex_);
    return infinite_;
}

} // namespace scopehw
