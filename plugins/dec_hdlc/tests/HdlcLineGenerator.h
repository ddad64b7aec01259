#pragma once
// Builds captures of HDLC frames on one channel in each of the five line codings, the way a
// transmitter sends them: bytes least significant bit first, zero insertion after five ones
// (where the coding uses it), flags, FCS-16 (X.25) or FCS-32.

#include "testing/decodehost/Capture.h"

#include <cstdint>
#include <vector>

class HdlcLineGenerator
{
public:
    enum Coding { kNrzi0 = 0, kNrzi1 = 1, kUart = 2, kNrzSpace = 3, kManchester = 4 };

    // samplesPerBit: the bit period in samples (fractions allowed).
    HdlcLineGenerator(Coding coding, double samplesPerBit, int32_t channel = 0);

    // Address, control and information with the FCS appended (low byte first).
    static std::vector<uint8_t> WithFcs(const std::vector<uint8_t> &body, bool fcs32);
    static uint16_t Fcs16(const std::vector<uint8_t> &bytes);
    static uint32_t Fcs32(const std::vector<uint8_t> &bytes);

    // Idle line for `bits` bit periods.
    void Idle(double bits);
    // One frame: `openingFlags` flags, the bytes (FCS included), one closing flag, idle after.
    void Frame(const std::vector<uint8_t> &bytes, int openingFlags = 1, uint8_t closing = 0x7E);
    // UART only: one character with a low stop bit.
    void BrokenCharacter(uint8_t value);
    // Raw bytes, as the coding sends them (no flags, no zero insertion).
    void RawBytes(const std::vector<uint8_t> &bytes);

    // inverted: the line as an inverting driver sends it.
    Capture Build(double tailBits = 40, bool inverted = false);
    int64_t Now() const { return int64_t(m_time); }

private:
    void levelFor(bool level, double bits);
    void sendBits(const std::vector<int> &bits);
    static void pushByte(std::vector<int> &bits, uint8_t value);

    Coding m_coding;
    double m_period;
    int32_t m_channel;
    double m_time = 0;
    bool m_level = false;
    int m_run = 0; // NRZI-1: bits since the last transition
    std::vector<LevelChange> m_changes;
};
