#pragma once
// An SMI line writer for the tests and the benchmarks, from the bus description: Clk on channel
// 0, Data on channel 1. Data idles high. A transfer opens with the attention pulse (Data falls,
// rises and falls again while Clk stands still); every bit is set on Data while Clk stands still
// and taken at the next Clk transition, rising and falling edges alike; the select bit (0 select),
// the read/write bit (1 write), eight address bits and the data bits follow, first bit most
// significant. A read carries one turnaround clock before its data. The attention deselect pulse
// (Data rises and falls while Clk stands still) closes the transfer.

#include "testing/decodehost/Capture.h"

#include <cstdint>
#include <vector>

namespace SmiBus {

struct Transfer {
    bool deselect = false;        // the select bit is 1
    bool write = true;
    uint8_t address = 0;
    std::vector<uint8_t> data;    // whole bytes
    int tailBits = 0;             // 0..7 bits of `tail` after the bytes, most significant first
    uint8_t tail = 0;
    bool attention = true;        // false: chained to the read before it, no attention pulse
    bool endPulse = true;         // false: cut off (nothing after the last bit)
};

class Writer
{
public:
    // period: samples from one bit's Data change to the next.
    explicit Writer(int64_t period = 20);
    void Idle(int periods);
    void Attention();
    void Bit(int b);
    void EndPulse();
    // One transfer; returns where its attention began (or its select bit, when chained).
    int64_t Write(const Transfer &t);
    // Clk toggling without an attention pulse.
    void ClockBurst(int transitions);
    Capture Finish(int idlePeriods = 10);

    int64_t Now() const { return m_t; }
    // The Clk transition of every bit written, in order.
    const std::vector<int64_t> &Clocks() const { return m_clocks; }
    // The Data changes of the last end pulse (the ending event is the last).
    const std::vector<int64_t> &EndEvents() const { return m_end; }

private:
    void data(bool level);
    void clk(bool level);

    int64_t m_period;
    int64_t m_t = 1;
    bool m_clk = false, m_data = false;
    std::vector<LevelChange> m_changes;
    std::vector<int64_t> m_clocks, m_end;
};

} // namespace SmiBus
