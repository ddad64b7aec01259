#pragma once
// Writes ISO 7816-3 exchanges as a logic analyser captures them: the card clock CLK, the reset
// line RST and the I/O line, whose characters are a start bit, 8 data bits, a parity bit making
// the ones even and the guard time, one etu a bit, an etu being a number of CLK cycles. Direct
// convention sends the byte least significant bit first with high = 1; inverse convention most
// significant bit first with low = 1. A receiver that saw a wrong parity pulls I/O low for an
// error signal from 10.5 etu on.

#include "testing/decodehost/Capture.h"

#include <cstdint>
#include <vector>

struct SmartCardFormat {
    uint64_t sampleRate = 4000000;
    uint64_t clockHz = 1000000;   // CLK frequency
    int clocksPerEtu = 372;
    bool inverse = false;         // inverse convention
    int32_t clk = 0, io = 1, rst = 2;
    bool withClock = true;        // CLK toggles (else it stays low)
    double guardEtu = 2;          // from the parity bit's end to the next possible start
};

struct SmartCardByte {
    uint8_t value = 0;
    double gapEtu = 0;        // I/O idle before the start bit, beyond the guard time
    bool badParity = false;
    bool errorSignal = false; // the receiver's error signal after this character
};

class SmartCardLineGenerator
{
public:
    explicit SmartCardLineGenerator(const SmartCardFormat &format, double leadEtu = 20);

    void Add(const SmartCardByte &b);
    void AddBytes(const std::vector<uint8_t> &bytes, double gapEtu = 0);
    // I/O stays idle for a number of CLK cycles (beyond the guard time of the last character).
    void PauseClocks(int64_t cycles);
    // RST low for `lowEtu`, then its rising edge (end of reset) and `afterEtu` before the next
    // character may start.
    void Reset(double lowEtu = 10, double afterEtu = 40);
    // RST rising edge `etuAfterStart` etu after the start edge of the last character.
    void ResetDuringLast(double etuAfterStart);

    int64_t StartOf(size_t i) const { return m_starts[i]; }
    size_t Count() const { return m_starts.size(); }
    int64_t ResetEdge(size_t i) const { return m_resetEdges[i]; }
    // Sample of a time in CLK cycles; samples of whole etus of a character.
    int64_t Sample(double cycles) const;
    double Etu() const { return double(m_format.clocksPerEtu); }
    int64_t CyclesAt(int64_t startSample) const;

    Capture Build(double tailEtu = 20) const;
    // One byte per sample (channel c = bit c), for sigrok-cli.
    QByteArray RawBytes(double tailEtu = 20) const;

private:
    void io(bool high, double cycles);

    SmartCardFormat m_format;
    double m_time;       // in CLK cycles
    bool m_io = true;
    std::vector<LevelChange> m_changes; // I/O and RST
    std::vector<int64_t> m_starts;
    std::vector<double> m_startCycles;
    std::vector<int64_t> m_resetEdges;
};
