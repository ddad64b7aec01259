// The exchanges a simulated instrument keeps for tests to look at: the latest ones within a
// count and a byte bound, so that a program running on simulated instruments for hours does not
// keep every byte it ever moved.
#pragma once

#include "sim/controller/SimTransfer.h"

#include <cstddef>
#include <deque>
#include <vector>

namespace sim {

class SimTransferLog
{
public:
    static constexpr size_t kMaxTransfers = size_t(1) << 16;
    static constexpr size_t kMaxBytes = size_t(64) << 20;

    void push_back(SimTransfer t)
    {
        bytes_ += t.data.size();
        log_.push_back(std::move(t));
        while (log_.size() > 1 && (log_.size() > kMaxTransfers || bytes_ > kMaxBytes)) {
            bytes_ -= log_.front().data.size();
            log_.pop_front();
        }
    }
    void clear()
    {
        log_.clear();
        bytes_ = 0;
    }
    size_t size() const { return log_.size(); }
    auto begin() const { return log_.begin(); }
    auto end() const { return log_.end(); }
    operator std::vector<SimTransfer>() const { return {log_.begin(), log_.end()}; }

private:
    std::deque<SimTransfer> log_;
    size_t bytes_ = 0;
};

} // namespace sim
