#pragma once
// A SENT (SAE J2716) line written from the standard: every nibble, sync and pause pulse a
// falling edge, 5 ticks low (half of a shorter one) and the rest of its ticks high (the line idles high; an idle-low
// receiver sees it inverted); frames of a 56-tick sync pulse, a status nibble and data nibbles
// of 12 + value ticks, a CRC nibble and an optional pause pulse. The falling edge of each
// segment is kept, so that the tests can name the records the decoder is to give.

#include "testing/decodehost/PulseTrain.h"

#include <cstdint>
#include <vector>

struct SentLine {
    uint64_t rate = 10000000;
    double tickUs = 3.0;
    bool idleHigh = true;
};

class SentSignal
{
public:
    explicit SentSignal(const SentLine &line);

    // The line high (idle) for `ticks`.
    SentSignal &Idle(double ticks);
    // One pulse of `ticks`: a falling edge, 5 ticks low, the rest high.
    SentSignal &Pulse(double ticks);
    // A whole frame: sync, status, the data nibbles, the CRC nibble when crc >= 0 and a pause
    // pulse when pauseTicks > 0, values in ticks above 12. The frame ends at the falling edge of
    // the next pulse.
    SentSignal &Frame(uint32_t status, const std::vector<uint32_t> &data, int crc, double pauseTicks = 0,
                      double syncTicks = 56, double tickScale = 1.0);

    // The sample of each falling edge so far, in order.
    const std::vector<int64_t> &Falls() const { return m_falls; }
    int64_t NextFall() const;
    Capture ToCapture(int32_t channel = 0, int64_t tail = 1000) const { return m_train.ToCapture(channel, tail); }
    const PulseTrain &Train() const { return m_train; }
    double Samples(double ticks) const { return ticks * m_line.tickUs * 1e-6 * double(m_line.rate); }

private:
    void level(bool low, double ns);

    SentLine m_line;
    PulseTrain m_train;
    double m_ns = 0;
    uint64_t m_sent = 0;
    std::vector<int64_t> m_falls;
};

// The SENT CRC-4 of nibbles (legacy or recommended) and the CRC-6 of 6-bit groups, from the
// tests' Python model of the standard; empty when the model could not run.
std::vector<uint32_t> PythonSentCrc(const std::vector<std::vector<uint32_t>> &values, bool crc6, bool recommended);
