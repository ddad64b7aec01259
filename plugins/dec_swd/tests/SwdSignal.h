#pragma once
// Writes SWCLK (channel 0) and SWDIO (channel 1) of an ADIv5 Serial Wire Debug port, cycle by
// cycle: the host drives SWDIO after a falling edge for the target to sample at the rising edge;
// the target drives it after a rising edge for the host to sample at the falling edge. The clock
// idles high; each cycle is a falling edge followed, half a period later, by a rising edge.
//
// Transactions: an 8-bit request, one turnaround cycle, three acknowledge bits (wire order: OK
// 1 0 0, WAIT 0 1 0, FAULT 0 0 1), then for an OK read 32 data bits and parity (least significant
// first) and a turnaround, for an OK write a turnaround, the 32 bits and parity from the host, and
// after every transaction two idle cycles of 0.

#include "testing/decodehost/Capture.h"

#include <cstdint>
#include <string>
#include <vector>

struct SwdTransaction {
    bool ap = false;
    bool read = true;
    uint32_t address = 0;  // 0x0, 0x4, 0x8, 0xC
    uint32_t ack = 4;      // as the decoder reads it: 4 OK, 2 WAIT, 1 FAULT, anything else in 0..7
    uint32_t data = 0;
    bool badParity = false;     // the data parity bit is wrong
    bool badRequestParity = false;
};

class SwdSignal
{
public:
    explicit SwdSignal(int halfPeriod = 4) : m_half(halfPeriod) {}

    // Bits the host drives / the target drives, one cycle each ('0', '1').
    void Host(const std::string &bits);
    void Target(const std::string &bits);
    // A cycle in which nobody changes the line.
    void Turnaround();
    void Idle(int cycles) { Host(std::string(size_t(cycles), '0')); }
    void LineReset(int ones = 56) { Host(std::string(size_t(ones), '1')); }
    // A 16-bit select sequence, least significant bit first (0xE79E JTAG to SWD, 0xE73C SWD to JTAG).
    void Sequence(uint16_t value);
    // A one-sample pulse of a channel (0 SWCLK, 1 SWDIO) to `level` at sample `at`, the line
    // back at `at` + 1; only where the line is at the other level then.
    void Spike(int64_t at, int channel, bool level)
    {
        m_changes.push_back({at, channel, level});
        m_changes.push_back({at + 1, channel, !level});
    }
    // The clock stays high this many samples longer before the next cycle.
    void Pause(int64_t samples) { m_time += samples; }
    // The request's 8 bits; A[2] and A[3] in wire order from the address (least significant first).
    void Request(const SwdTransaction &t);
    void Transaction(const SwdTransaction &t);
    // Wire bits of a word, least significant first, and its parity bit.
    static std::string WordBits(uint32_t value, bool badParity);

    // Sample of the falling and rising edge of cycle i.
    int64_t Falling(size_t cycle) const { return m_falling[cycle]; }
    int64_t Rising(size_t cycle) const { return m_falling[cycle] + m_half; }
    size_t Cycles() const { return m_falling.size(); }
    int HalfPeriod() const { return m_half; }
    // The sample where the next cycle begins.
    int64_t Now() const { return m_time; }

    // The capture, ending a few cycles after the last one.
    Capture ToCapture() const;

private:
    void cycle(int hostBit, int targetBit);

    int m_half;
    int64_t m_time = 8;
    bool m_level = false;
    std::vector<LevelChange> m_changes;
    std::vector<int64_t> m_falling;
};
