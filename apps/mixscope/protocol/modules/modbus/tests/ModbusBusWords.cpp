/*
 * Builds Modbus frames and places them on a picosecond time line for tests. RtuFrame and
 * AsciiFrame add the check characters, and Exchange collects the timed characters through Add and
 * AddAt. Words and Lines then render that same list, as capture words or as sampled line levels,
 * without changing it.
 */
#include "apps/mixscope/protocol/modules/modbus/tests/ModbusBusWords.h"

#include "apps/mixscope/protocol/modules/modbus/cPAMODBUS_FWData.h"

#include <algorithm>

namespace modbustest {

namespace {

uint16_t crcOf(const std::vector<uint8_t> &bytes)
{
    // Bit by bit, so that the module's table form is checked against another construction.
    uint16_t crc = 0xFFFF;
    for (uint8_t b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k)
            crc = (crc & 1) ? uint16_t((crc >> 1) ^ 0xA001) : uint16_t(crc >> 1);
    }
    return crc;
}

// The mask lets callers pass a whole byte to get its low digit.
uint32_t hexChar(int nibble) { return uint32_t("0123456789ABCDEF"[nibble & 15]); }

} // namespace

std::vector<uint32_t> RtuFrame(const std::vector<uint8_t> &bytes)
{
    std::vector<uint32_t> out(bytes.begin(), bytes.end());
    const uint16_t crc = crcOf(bytes);
    out.push_back(crc & 0xFF);
    out.push_back(crc >> 8);
    return out;
}

uint8_t Lrc(const std::vector<uint8_t> &bytes)
{
    uint8_t sum = 0;
    for (uint8_t b : bytes)
        sum = uint8_t(sum + b);
    return uint8_t(0 - sum);
}

// The bytes 11h 03h sum to 14h, so the LRC is ECh and the frame is ":1103EC" with CR LF, 9
// characters.
std::vector<uint32_t> AsciiFrame(const std::vector<uint8_t> &bytes)
{
    std::vector<uint32_t> out{':'};
    for (uint8_t b : bytes) {
        out.push_back(hexChar(b >> 4));
        out.push_back(hexChar(b));
    }
    const uint8_t lrc = Lrc(bytes);
    out.push_back(hexChar(lrc >> 4));
    out.push_back(hexChar(lrc));
    out.push_back(0x0D);
    out.push_back(0x0A);
    return out;
}

uint64_t Exchange::BitPs() const { return m_serial.baud > 0 ? 1000000000000ull / uint64_t(m_serial.baud) : 0; }

// Must agree with the decoder's character time, or its gap limits no longer fit the exchange. 8N1
// gives 0 + 4 + 0 + 6 = 10 bits.
uint64_t Exchange::CharPs() const
{
    const int stopCode = m_serial.stopBits >= 2 ? 2 : 0;
    return uint64_t(stopCode + (m_serial.dataBits - 4) + (m_serial.parity ? 1 : 0) + 6) * BitPs();
}

Exchange &Exchange::Add(const Frame &frame) { return AddAt(m_endPs + frame.gapBeforePs, frame); }

Exchange &Exchange::AddAt(uint64_t startPs, const Frame &frame)
{
    uint64_t t = startPs;
    for (size_t i = 0; i < frame.chars.size(); ++i) {
        // The starts are then 3 character times apart: above the decoder's 1.5 limit, so a timing
        // error, but below the 4.5 that would cut the frame.
        if (int(i) == frame.stretchAt)
            t += 2 * CharPs();
        const bool parityError =
            std::find(frame.parityErrorAt.begin(), frame.parityErrorAt.end(), int(i)) != frame.parityErrorAt.end();
        m_chars.push_back({t, frame.chars[i], frame.line, parityError ? 1 : 0});
        t += CharPs();
    }
    // A frame placed earlier by AddAt does not pull the end back, so Add continues after the
    // latest character on either line.
    m_endPs = std::max(m_endPs, t);
    return *this;
}

patest::CaptureStreamWriter Exchange::Words() const
{
    std::vector<Char> chars = m_chars;
    // AddAt may add characters out of time order, while the words carry differences from the one
    // before. Equal starts keep the order in which they were added.
    std::stable_sort(chars.begin(), chars.end(), [](const Char &a, const Char &b) { return a.startPs < b.startPs; });
    patest::CaptureStreamWriter w;
    const uint64_t period = m_serial.samplePeriodPs ? m_serial.samplePeriodPs : 1;
    uint64_t at = 0;   // periods written so far
    for (const Char &c : chars) {
        // The word is stamped at the end of the character, rounded up to the capture clock.
        const uint64_t end = (c.startPs + CharPs() + period - 1) / period;
        // Measured from the periods already written, so rounding does not build up. At 200000 ps
        // per period, an end at 1041666660 ps falls on period 5209.
        const uint64_t delta = end > at ? end - at : 0;
        w.AddWide(delta, false, MODBUSWord::Char(c.value, c.line, c.error));
        at += delta;
    }
    return w;
}

// Needs a positive baud rate, as the bit time is a divisor. Only start, data and parity bits are
// drawn; stop bits are the idle high level already in the buffer. The error mark of a character is
// not rendered.
std::vector<uint8_t> Exchange::Lines(int samplesPerBit) const
{
    const uint64_t bit = BitPs();
    const auto sampleOf = [&](uint64_t ps) { return size_t(ps * uint64_t(samplesPerBit) / bit); };
    const size_t lead = size_t(20 * samplesPerBit);
    std::vector<uint8_t> s(lead + sampleOf(m_endPs) + size_t(40 * samplesPerBit), 0x03);
    for (const Char &c : m_chars) {
        std::vector<int> bits{0};
        int ones = 0;
        for (int k = 0; k < m_serial.dataBits; ++k) {
            bits.push_back(int((c.value >> k) & 1));
            ones += bits.back();
        }
        // Even parity makes the number of ones even: 03h has two, so its bit is 0, and odd parity
        // gives 1.
        if (m_serial.parity)
            bits.push_back(m_serial.parity == 2 ? (ones & 1) : !(ones & 1));
        const size_t from = lead + sampleOf(c.startPs);
        const uint8_t mask = uint8_t(1u << (c.line & 1));
        for (size_t k = 0; k < bits.size(); ++k)
            for (int j = 0; j < samplesPerBit; ++j) {
                uint8_t &x = s[from + k * size_t(samplesPerBit) + size_t(j)];
                // Only this line's bit changes, so characters on Tx and Rx may overlap in time.
                x = bits[k] ? uint8_t(x | mask) : uint8_t(x & ~mask);
            }
    }
    return s;
}

} // namespace modbustest
