#pragma once
// A CXPI line written from the CXPI definition: bytes of a start bit (0), eight data bits least
// significant first and a stop bit (1); NRZ (a bit period at its level) or PWM (every bit begins
// with a falling edge, a 1 low for a quarter bit, a 0 for three quarters); the line idles high
// (recessive), or inverted; wake-up pulses as long low phases; the spaces between bytes (IBS)
// and frames (IFS) in bit periods.

#include "testing/decodehost/Capture.h"

#include <cstdint>
#include <vector>

struct CxpiLine {
    uint64_t sampleRate = 10000000;
    double bitRate = 20000;
    bool pwm = true;
    bool idleLow = false;
};

class CxpiSignal
{
public:
    explicit CxpiSignal(const CxpiLine &line, double leadBits = 30);

    CxpiSignal &Idle(double bits);
    CxpiSignal &Byte(uint8_t value, bool stop = true);
    // Bytes one after the other with `spaceBits` of idle line between them.
    CxpiSignal &Bytes(const std::vector<uint8_t> &values, double spaceBits = 0);
    CxpiSignal &WakeUp(double bits);

    // The first sample of each byte's start bit, in order.
    const std::vector<int64_t> &Starts() const { return m_starts; }
    Capture ToCapture(int32_t channel = 0, double tailBits = 40) const;
    // One byte a sample, bit 0 the line as sent (sigrok-cli's input).
    QByteArray ToRaw(double tailBits = 40) const;

private:
    void level(bool high, double bits);
    int64_t sample(double bits) const;

    CxpiLine m_line;
    double m_bits = 0;
    std::vector<LevelChange> m_changes;
    bool m_level = true;
    std::vector<int64_t> m_starts;
};

// The identifier byte of a 7-bit identifier: bit 7 makes the number of ones odd.
uint8_t CxpiIdByte(uint8_t id);
