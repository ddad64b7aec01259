// The stacking connectors of a simulated analyser: a clock output and a trigger output that
// carry the identity number the run time gave the device (registers 1 and 2), and a clock input
// and a trigger input whose status words (2 and 3) report the identity arriving from the device
// wired to them, 0 with no cable. Word 1 tells a valid report once the device has its own
// identity. A test wires one analyser's outputs to another's inputs.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

namespace sim {

class SimAnalyser;

class SimStackPort
{
public:
    // Called by the capture side with its device's lock held.
    void registerWritten(uint32_t reg, uint32_t value);
    void overlayStatus(uint32_t *words) const;   // words 0-3 of the status read

    std::atomic<uint32_t> clockOut{0};
    std::atomic<uint32_t> triggerOut{0};

private:
    friend void wireStackClock(SimAnalyser &, SimAnalyser &);
    friend void wireStackTrigger(SimAnalyser &, SimAnalyser &);
    friend void unplugStackInputs(SimAnalyser &);

    mutable std::mutex m_mutex;                  // guards the two inputs
    std::weak_ptr<const SimStackPort> m_clockFrom;
    std::weak_ptr<const SimStackPort> m_triggerFrom;
    std::atomic<bool> m_hasIdentity{false};
};

// A cable from `from`'s clock (trigger) output to `to`'s clock (trigger) input; replaces the
// input's earlier cable. Either device may be wired to several others.
void wireStackClock(SimAnalyser &from, SimAnalyser &to);
void wireStackTrigger(SimAnalyser &from, SimAnalyser &to);
// Pulls both cables out of the device's inputs.
void unplugStackInputs(SimAnalyser &device);

} // namespace sim
