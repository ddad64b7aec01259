// The hit-count maps of the persistence display: one 262,144-counter map per channel and
// acquisition, kept for a persistence time or, in infinite mode, summed per channel for good.
#pragma once

#include <QMutex>

#include <cstdint>
#include <functional>
#include <list>
#include <vector>

namespace scopehw {

class PersistenceAccumulator
{
public:
    static constexpr size_t kMapSize = 0x40000;
    // Milliseconds since the epoch; a test hands in its own clock.
    using Clock = std::function<int64_t()>;
    explicit PersistenceAccumulator(Clock clock = Clock());

    struct Entry
    {
        int64_t stamp = -1;   // ms since the epoch; -1 never expires
        int32_t key = 0;      // channel + device x channels per device
        std::vector<uint32_t> counts;
    };

    // `counts` holds kMapSize values for each channel of the device whose mask bit is set, in
    // channel order; false (and nothing added) when fewer values than that arrive.
    bool Add(int device, int channelsPerDevice, const uint16_t *counts, size_t values, uint32_t channelMask);
    // -1: infinite; otherwise entries older than `ms` go, now and at every later Add.
    void SetPersistence(int64_t ms);
    void Expire(int64_t ms);
    void Clear();
    std::vector<Entry> entries() const;
    bool infinite() const;

private:
    void expireLocked(int64_t ms);
    mutable QMutex mutex_;
    Clock clock_;
    std::list<Entry> entries_;
    bool infinite_ = false;
    int64_t persistenceMs_ = 0;
};

} // namespace scopehw
