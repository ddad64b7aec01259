#pragma once
// A trigger cable between simulated instruments that run in two programs: a file both name. The
// output end (an analyser's trigger output) adds a byte to it for each trigger; the input end (an
// oscilloscope's external trigger input) counts the bytes, so that an instrument armed on that
// input captures once an edge arrives after its arm. An empty path is no cable.

#include <cstdint>
#include <string>

namespace sim {

class TriggerCable
{
public:
    TriggerCable() = default;
    explicit TriggerCable(std::string path) : m_path(std::move(path)) {}

    bool connected() const { return !m_path.empty(); }
    // One trigger edge on the output end.
    void pulse() const;
    // The edges sent through the cable so far (0 without a cable or before the first).
    uint64_t edges() const;

private:
    std::string m_path;
};

} // namespace sim
