/*
 * Turns bytes into timed level changes on one channel. Frame, RawBytes and BrokenCharacter lay out
 * a list of logical bits, sendBits translates each bit into levels for the chosen coding, and
 * levelFor records the changes and moves the clock forward. The current level, the clock and the
 * change list carry over between calls, so the order of calls is the order on the line. Build adds
 * the tail and hands the list to a Capture.
 */
#include "plugins/dec_hdlc/tests/HdlcLineGenerator.h"

#include <cmath>

HdlcLineGenerator::HdlcLineGenerator(Coding coding, double samplesPerBit, int32_t channel)
    : m_coding(coding), m_period(samplesPerBit), m_channel(channel)
{
    // UART and NRZ-Space idle high; the others idle low.
    m_level = coding == kUart || coding == kNrzSpace;
    m_changes.push_back({0, m_channel, m_level});
}

// Shifts right because the line sends the least significant bit first. For the single byte FF the
// XOR leaves FF00, eight shifts without the polynomial give 00FF, and the complement returns FF00.
// Empty input returns 0.
uint16_t HdlcLineGenerator::Fcs16(const std::vector<uint8_t> &bytes)
{
    uint16_t crc = 0xFFFF;
    for (uint8_t b : bytes) {
        crc ^= b;
        for (int i = 0; i < 8; ++i)
            crc = (crc & 1) ? uint16_t((crc >> 1) ^ 0x8408) : uint16_t(crc >> 1);
    }
    return uint16_t(~crc);
}

uint32_t HdlcLineGenerator::Fcs32(const std::vector<uint8_t> &bytes)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (uint8_t b : bytes) {
        crc ^= b;
        for (int i = 0; i < 8; ++i)
            crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
}

std::vector<uint8_t> HdlcLineGenerator::WithFcs(const std::vector<uint8_t> &body, bool fcs32)
{
    std::vector<uint8_t> out = body;
    const uint32_t fcs = fcs32 ? Fcs32(body) : Fcs16(body);
    for (int i = 0; i < (fcs32 ? 4 : 2); ++i)
        out.push_back(uint8_t(fcs >> (8 * i)));
    return out;
}

// Only the recorded position is rounded; m_time keeps its fraction, so a period of 104.5 samples
// puts changes at 105, 209 and 314 without drifting. Holding the same level adds time but no
// entry.
void HdlcLineGenerator::levelFor(bool level, double bits)
{
    if (level != m_level) {
        m_changes.push_back({int64_t(std::llround(m_time)), m_channel, level});
        m_level = level;
    }
    m_time += bits * m_period;
}

void HdlcLineGenerator::Idle(double bits)
{
    switch (m_coding) {
    case kUart:
    case kNrzSpace:
        levelFor(true, bits);
        break;
    default:
        levelFor(m_level, bits);
        break;
    }
}

void HdlcLineGenerator::pushByte(std::vector<int> &bits, uint8_t value)
{
    for (int i = 0; i < 8; ++i)
        bits.push_back((value >> i) & 1);
}

void HdlcLineGenerator::sendBits(const std::vector<int> &bits)
{
    for (int bit : bits) {
        switch (m_coding) {
        case kNrzi0:
            levelFor(bit ? m_level : !m_level, 1);
            break;
        case kNrzi1:
            if (bit) {
                // A run of exactly six bits makes the receiver drop the next bit: send a spare
                // transition for it.
                if (m_run == 6)
                    levelFor(!m_level, 1);
                levelFor(!m_level, 1);
                // A 1 restarts the run at 1 and each 0 adds one, so a 1 followed by five 0s
                // reaches the six that calls for the spare transition.
                m_run = 1;
            } else {
                levelFor(m_level, 1);
                ++m_run;
            }
            break;
        case kNrzSpace:
            levelFor(bit != 0, 1);
            break;
        case kManchester:
            // IEEE 802.3: a 1 rises at mid-bit, a 0 falls.
            levelFor(bit == 0, 0.5);
            levelFor(bit != 0, 0.5);
            break;
        case kUart:
            levelFor(bit != 0, 1);
            break;
        }
    }
}

void HdlcLineGenerator::RawBytes(const std::vector<uint8_t> &bytes)
{
    std::vector<int> bits;
    for (uint8_t b : bytes) {
        if (m_coding == kUart)
            bits.push_back(0);
        pushByte(bits, b);
        if (m_coding == kUart)
            bits.push_back(1);
    }
    sendBits(bits);
}

void HdlcLineGenerator::Frame(const std::vector<uint8_t> &bytes, int openingFlags, uint8_t closing)
{
    if (m_coding == kUart) {
        std::vector<uint8_t> all(size_t(openingFlags), 0x7E);
        all.insert(all.end(), bytes.begin(), bytes.end());
        all.push_back(closing);
        RawBytes(all);
        Idle(12);
        return;
    }
    std::vector<int> bits;
    if (m_coding == kManchester) {
        // Preamble of alternating bits ending in two ones.
        for (int i = 0; i < 8; ++i)
            bits.push_back(i % 2 == 0);
        bits.push_back(1);
        bits.push_back(1);
    }
    if (m_coding == kNrzi1)
        m_run = 0;
    for (int f = 0; f < openingFlags; ++f)
        pushByte(bits, 0x7E);
    const bool insertZeros = m_coding != kNrzi1;
    // The count runs across byte boundaries: FF goes out as 111110111, and its last three ones
    // count towards the run in the next byte.
    int ones = 0;
    for (uint8_t b : bytes)
        for (int i = 0; i < 8; ++i) {
            const int bit = (b >> i) & 1;
            bits.push_back(bit);
            ones = bit ? ones + 1 : 0;
            if (insertZeros && ones == 5) {
                bits.push_back(0);
                ones = 0;
            }
        }
    // The closing byte skips zero insertion, as the opening flags do, so 7E keeps its six ones in
    // a row.
    pushByte(bits, closing);
    sendBits(bits);
    switch (m_coding) {
    case kNrzi0:
    case kNrzi1:
        // The idle after the frame is a low level, so that its end is a rising change.
        if (m_level)
            levelFor(false, 1);
        levelFor(false, 30);
        break;
    case kNrzSpace:
        levelFor(true, 40);
        break;
    case kManchester:
        levelFor(false, 6);
        break;
    case kUart:
        break;
    }
}

void HdlcLineGenerator::BrokenCharacter(uint8_t value)
{
    std::vector<int> bits{0};
    pushByte(bits, value);
    bits.push_back(0);
    sendBits(bits);
    // The low stop bit leaves the line low; returning it high gives the next start bit a falling
    // change.
    levelFor(true, 1);
}

Capture HdlcLineGenerator::Build(double tailBits, bool inverted)
{
    // This moves the generator's clock, so a second Build returns a longer tail. The inversion
    // below works on a copy and leaves the recorded changes as they are.
    Idle(tailBits);
    std::vector<LevelChange> changes = m_changes;
    if (inverted)
        for (LevelChange &c : changes)
            c.level = !c.level;
    return Capture::FromLevels(changes, int64_t(std::llround(m_time)));
}
