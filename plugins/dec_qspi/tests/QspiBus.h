#pragma once
// QSPI traffic for the tests: chip select, clock and 1, 2, 4 or 8 data lines on capture channels
// of the caller's choice (by default CS 0, CLK 1, D0..D7 2..9, the plug-in's default map).
//
// Each transfer puts its bits on the data lines, then moves the clock: a rising edge and a
// falling edge a half period later (the data stay while both are seen), or with Ddr only one
// edge, so that every edge carries its own transfer.

#include "testing/decodehost/Capture.h"

#include <cstdint>
#include <vector>

struct QspiLines {
    int32_t cs = 0;  // -1: no chip select
    int32_t clk = 1;
    int32_t d[8] = {2, 3, 4, 5, 6, 7, 8, 9};
};

class QspiBus
{
public:
    using Lines = QspiLines;

    explicit QspiBus(Lines lines = Lines(), int64_t halfPeriod = 5, bool csHigh = false);

    // Chip select active / inactive (with a gap of a few periods around it).
    void Select();
    void Release();
    // One transfer of the low `width` bits of `bits` on D0..D(width-1) (bit k on Dk).
    void Transfer(uint32_t bits, int width);
    // A byte on D0 alone, one bit a transfer, most significant first (or least).
    void Serial(uint8_t byte, bool lsbFirst = false);
    // A byte on `width` lines, 8 / width transfers, the first group the most significant; with
    // d0Highest line D0 carries the group's most significant bit, else its least.
    void Group(uint8_t byte, int width, bool d0Highest = true);
    // Clock edges with no chip select (between transactions).
    void FreeClock(int edges);
    // One edge per transfer from here on (both-edge latching).
    void SetDdr(bool on) { m_ddr = on; }
    // Idle time.
    void Wait(int64_t samples) { m_t += samples; }

    int64_t Now() const { return m_t; }
    // Where the next transfer's data change (a byte's first transfer: its start).
    const std::vector<int64_t> &TransferStarts() const { return m_starts; }
    Capture Finish(int64_t tail = 50);

private:
    void set(int32_t channel, bool level);

    Lines m_lines;
    int64_t m_half;
    bool m_csHigh;
    bool m_ddr = false;
    bool m_clock = false;
    int64_t m_t = 10;
    uint8_t m_initial[16] = {};
    std::vector<LevelChange> m_changes;
    std::vector<int64_t> m_starts;
};
