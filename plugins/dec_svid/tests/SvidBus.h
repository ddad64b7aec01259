#pragma once
// An SVID bus writer for the tests and the benchmarks, from the frame format: SClk idles low and
// SData high; every bit is one clock cycle whose data change in the low phase, so a master bit
// is stable at the falling edge (where the processor's bits are read) and a regulator bit at the
// rising edge (where the regulator's bits are read, after the turnaround). A frame is a preamble
// of high bits, start 010, address, command, payload, even parity, end 011 and turnaround from
// the master; acknowledge, payload, parity and turnaround from the regulator.
// Channels: 0 SClk, 1 SData, 2 Alert#.

#include "testing/decodehost/Capture.h"

#include <cstdint>
#include <vector>

namespace SvidBus {

struct Frame {
    uint32_t address = 0;
    uint32_t command = 1;
    uint32_t payload = 0;
    uint32_t ack = 2;
    uint32_t vrPayload = 0;
    uint32_t end = 3;             // the three end bits
    bool badMasterParity = false;
    bool badVrParity = false;
    int preamble = 8;             // high bits before the start
    // A pause of pauseNs after master/regulator bit pauseAfter (counted from the first start
    // bit; -1: none); with toggles the data line changes every 100 ns meanwhile, so the bus never
    // looks idle.
    int pauseAfter = -1;
    int64_t pauseNs = 0;
    bool pauseToggles = false;
};

class Writer
{
public:
    Writer(uint64_t rate, int64_t bitNs = 40);
    // Quiet bus (no change) for ns.
    void Gap(int64_t ns);
    // Clock cycles with SData high (no start).
    void Clocks(int cycles);
    void Write(const Frame &frame);
    void Alert(bool level);
    Capture Finish(int64_t tailNs = 1000);

    // The sample of each sampling edge of the last frame written, from the first start bit on.
    const std::vector<int64_t> &Edges() const { return m_edges; }
    int64_t Now() const { return sample(m_ps); }
    uint64_t Rate() const { return m_rate; }

private:
    int64_t sample(int64_t ps) const;
    void set(int channel, bool level);
    void cycle(int bit, bool vrSide);

    uint64_t m_rate;
    int64_t m_bitPs;
    int64_t m_ps = 0;
    bool m_level[3] = {false, true, true};
    std::vector<LevelChange> m_changes;
    std::vector<int64_t> m_edges;
};

} // namespace SvidBus
