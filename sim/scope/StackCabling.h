#pragma once
// The MCX cables between simulated scopes for the stacking link check. While a scope runs the
// check (its link-check image loaded and its enable register set) it sends the two codes written
// to its registers 1 and 2 on its REF and TRIG outputs; a scope reads back, in status words 1-3,
// whether its own check runs and the codes arriving on its REF-IN and TRIG-IN from the scopes
// cabled to them. Shared by the scopes of one bench; thread-safe.

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace sim {

class StackCabling
{
public:
    // Which scopes' outputs feed a scope's inputs (by serial; empty: nothing connected).
    void connect(const std::string &serial, const std::string &refFrom, const std::string &trigFrom);
    void disconnectAll();

    // The scopes' side: what a scope in the check sends, or that it left the check.
    void setSending(const std::string &serial, uint32_t ref, uint32_t trig);
    void stopSending(const std::string &serial);
    // The eight words a scope reads back at register 0.
    std::vector<uint32_t> statusOf(const std::string &serial) const;

    // The link-check values each scope was given in turn: v for a start (its REF code less the
    // base), -1 for an end.
    void recordValue(const std::string &serial, int64_t value);
    std::vector<int64_t> values(const std::string &serial) const;

private:
    struct Cables
    {
        std::string ref, trig;
    };
    struct Sending
    {
        uint32_t ref = 0, trig = 0;
    };
    mutable std::mutex m_mutex;
    std::map<std::string, Cables> m_cables;
    std::map<std::string, Sending> m_sending;
    std::map<std::string, std::vector<int64_t>> m_values;
};

} // namespace sim
