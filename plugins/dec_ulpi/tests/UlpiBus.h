#pragma once
// ULPI bus cycles written from the public interface definition, for the decoder's generated
// captures: a 60 MHz clock (CLK on channel 0) with DIR, STP, NXT on channels 1-3 and the data
// bus D0-D7 on channels 4-11. Every line changes at the clock's falling edge and is read at the
// rising edge, so each cycle's levels hold around its rising edge. The writer keeps the sample
// of every cycle's rising edge and the byte on the bus there, so a test can say what a decoder
// should find.

#include "testing/decodehost/Capture.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace UlpiBus {

struct Cycle {
    bool dir = false, stp = false, nxt = false;
    uint8_t data = 0;
};

class Writer
{
public:
    // samplesPerHalf: samples of each clock phase (2 at 240 MS/s gives 60 MHz).
    explicit Writer(int samplesPerHalf = 2, int64_t leadSamples = 8);

    Writer &Put(const Cycle &c);
    Writer &Put(bool dir, bool stp, bool nxt, uint8_t data) { return Put(Cycle{dir, stp, nxt, data}); }
    // Link idle: DIR, STP, NXT low, data 00h.
    Writer &Idle(int cycles);
    // The clock held low for `samples` samples (lines unchanged).
    Writer &StopClock(int64_t samples);

    // A TX CMD the PHY accepts after `waits` cycles (a PHY accepts one a cycle after it appears
    // at the soonest; 0 leaves the cycle before as it was), then the data bytes (each accepted at
    // once, the first after `syncCycles` with NXT low while the PHY sends the SYNC), then STP
    // with 00h.
    Writer &Transmit(uint8_t command, const std::vector<uint8_t> &bytes, int waits = 0, int syncCycles = 0);
    // Register write: the command (80h | address, or 2Fh with the extended address byte) accepted
    // after `waits` cycles, its data byte on the next cycle with NXT low, STP.
    Writer &RegisterWrite(uint8_t command, uint8_t value, int waits = 1);
    // Register read: the command on the bus a cycle before the PHY accepts it, turnaround to the
    // PHY, its byte, turnaround back.
    Writer &RegisterRead(uint8_t command, uint8_t value);
    // The PHY's RX CMD: DIR up (turnaround), the byte with NXT low, turnaround back.
    Writer &RxCmd(uint8_t value);
    // A received packet: DIR and NXT up together (turnaround), the bytes with NXT high, an RX CMD
    // with NXT low, turnaround back.
    Writer &Receive(const std::vector<uint8_t> &bytes, uint8_t rxCmd = 0x00);

    int64_t Now() const { return m_now; }
    // The sample of each cycle's rising edge and the byte on the bus there.
    const std::vector<int64_t> &Edges() const { return m_edges; }
    const std::vector<Cycle> &Cycles() const { return m_cycles; }

    Capture ToCapture(int64_t tail = 100) const;
    // Two bytes a sample (channels 0-15), the same samples as ToCapture.
    QByteArray ToRaw(int64_t tail = 100) const;

private:
    void set(int channel, bool level);

    int m_half;
    int64_t m_now;
    uint16_t m_lines = 0; // the current levels of channels 0-11
    OrderedLevels m_levels; // every change comes at or after the last one
    std::vector<int64_t> m_edges;
    std::vector<Cycle> m_cycles;
};

} // namespace UlpiBus
