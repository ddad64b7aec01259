#pragma once
// An SFF-8485 serial GPIO bus for the tests and the benchmark: SClock on channel 0, SLoad on 1,
// SDataOut on 2, SDataIn on 3. Each bit cycle sets SLoad and the data lines, raises SClock one
// sample later and lowers it `half` samples after that, so the lines are steady at both edges.

#include "testing/decodehost/Capture.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace SgpioBus {

class Bus
{
public:
    explicit Bus(int64_t half = 5) : m_half(half) {}

    // One clock cycle with these levels.
    Bus &Bit(bool load, bool out, bool in);
    // Drives (3 bits each on both lines: bit k of out/in the drive's k-th bit) framed as a
    // stream: SLoad carries `vendor` bits L0-L3 on bits 0-3 and is high on the bits at the
    // indexes of `loadHigh` (from 4 on; the last of them the end marker); the bits past the
    // drives' end up to the last of them are 0.
    Bus &Stream(const std::vector<std::pair<uint8_t, uint8_t>> &drives, uint8_t vendor, std::vector<int> loadHigh);
    // The clock stopped for `samples` samples, the lines as they are.
    Bus &Pause(int64_t samples)
    {
        m_t += samples;
        return *this;
    }
    // SLoad's level on the cycles of Quiet.
    Bus &IdleLoad(bool level)
    {
        m_idleLoad = level;
        return *this;
    }
    // `n` clock cycles with SLoad low and the data lines low.
    Bus &Quiet(int n);
    // A user-defined packet: each word most significant bit first on both lines, SLoad at the
    // start level on the first bit's cycle (latched on the rising edge, the data on the falling
    // one, that cycle carries the packet's first bit) and at the other level after it.
    Bus &Packet(bool startLevel, const std::vector<uint32_t> &out, const std::vector<uint32_t> &in, int bits);

    // The sample of the falling SClock edge of cycle k, and of its rising edge.
    int64_t Falling(size_t k) const { return m_falling[k]; }
    int64_t Rising(size_t k) const { return m_falling[k] - m_half; }
    size_t Cycles() const { return m_falling.size(); }

    Capture ToCapture(int64_t tail = 20) const;
    QByteArray ToRaw(int64_t tail = 20) const;

private:
    int64_t m_half;
    int64_t m_t = 10;
    bool m_load = false, m_out = false, m_in = false;
    std::vector<LevelChange> m_changes;
    std::vector<int64_t> m_falling;
    bool m_idleLoad = false; // SLoad between packets
};

} // namespace SgpioBus
