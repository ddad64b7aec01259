#pragma once
// The two data lines of a Wiegand card reader for the tests and the benchmark: both rest high,
// each bit a low pulse on Data 0 (a 0) or Data 1 (a 1), on capture channels 0 and 1. Times in
// nanoseconds become samples at the given rate (floor, in 128 bits), so a capture at 2 GS/s holds
// the same frames as one at 100 kS/s.

#include "testing/decodehost/Capture.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace WiegandLines {

class Lines
{
public:
    explicit Lines(uint64_t rate) : m_rate(rate) {}

    // Both lines high for ns nanoseconds.
    Lines &Idle(uint64_t ns);
    // One bit: a low pulse of pulseNs on its line, then both high for gapNs.
    Lines &Bit(int bit, uint64_t pulseNs = 100000, uint64_t gapNs = 1000000);
    // A frame of bits ('0'/'1'), each pulse pulseNs long and gapNs apart from the next; the last
    // bit's gap is left out (the caller's Idle follows it).
    Lines &Frame(const QString &bits, uint64_t pulseNs = 100000, uint64_t gapNs = 1000000);
    // Both lines low for ns nanoseconds.
    Lines &BothLow(uint64_t ns);

    // The first sample of bit k's pulse (in the order they were sent), and the sample where it ends.
    int64_t PulseStart(size_t k) const { return m_pulses[k].first; }
    int64_t PulseEnd(size_t k) const { return m_pulses[k].second; }
    size_t Pulses() const { return m_pulses.size(); }
    // The sample at the current end of the lines.
    int64_t Now() const { return sampleAt(m_ns); }
    uint64_t Rate() const { return m_rate; }

    // The capture, ending `tailNs` after the last segment (its last sample is the range end).
    Capture ToCapture(uint64_t tailNs = 0) const;
    QByteArray ToRaw(uint64_t tailNs = 0) const;

    // A frame of the 26-bit format: even parity over bits 0-12, the facility code (8 bits) and the
    // card number (16 bits), odd parity over bits 13-25.
    static QString Frame26(uint8_t facility, uint16_t card);
    // Data bits with a leading even and a trailing odd parity bit over the two halves.
    static QString WithParity(const QString &data);

private:
    int64_t sampleAt(uint64_t ns) const;

    uint64_t m_rate;
    uint64_t m_ns = 0;
    std::vector<LevelChange> m_changes;
    std::vector<std::pair<int64_t, int64_t>> m_pulses;
};

} // namespace WiegandLines
