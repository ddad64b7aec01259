/*
 * Builds an eSPI waveform as a list of level changes. Frame splits bytes into bit groups, places
 * them around the clock edges and logs a Span; Pulse moves a single line; ToCapture turns the list
 * into a Capture. m_time is the cursor where the next activity starts, and m_level holds each
 * line's latest level, so set records real changes only.
 */
#include "plugins/dec_espi/tests/EspiBus.h"

#include "common/crc/Crc8.h"

#include <algorithm>

EspiBus::EspiBus(int halfPeriod, int slaveDelay) : m_half(halfPeriod), m_slaveDelay(slaveDelay)
{
    // Idle: CS# deasserted, SCK low, every other line pulled up.
    for (int ch = 0; ch < 8; ++ch)
        set(ch, ch != kSck, 0);
    m_time = 4 * halfPeriod;
}

void EspiBus::set(int channel, bool level, int64_t at)
{
    if (m_level[channel] == level)
        return;
    m_level[channel] = level;
    // A later level at the same sample replaces the earlier one.
    for (size_t back = 0; back < 16 && back < m_changes.size(); ++back) {
        const auto it = m_changes.end() - 1 - std::ptrdiff_t(back);
        if (it->index == at && it->channel == channel) {
            // With two levels, a second change at one sample undoes the first, so both vanish. A
            // first frame with fromSampleZero thus removes the constructor's CS# high at sample 0.
            m_changes.erase(it);
            return;
        }
    }
    m_changes.push_back({at, channel, level});
}

uint8_t EspiBus::Crc(const std::vector<uint8_t> &bytes)
{
    return Crc8::Espi(bytes.data(), bytes.size());
}

std::vector<uint32_t> EspiBus::groups(const std::vector<uint8_t> &bytes) const
{
    std::vector<uint32_t> out;
    // The width must divide 8, or low bits are lost. At width 2, 0x25 becomes 0, 2, 1, 1.
    const uint32_t mask = (1u << m_width) - 1;
    for (uint8_t b : bytes)
        for (int shift = 8 - m_width; shift >= 0; shift -= m_width)
            out.push_back((b >> shift) & mask);
    return out;
}

void EspiBus::drive(uint32_t bits, bool response, int64_t at)
{
    if (m_width == 1) {
        set(response ? kIo1 : kIo0, bits & 1, at);
        return;
    }
    for (int i = 0; i < m_width; ++i)
        set(kIo0 + i, (bits >> i) & 1, at);
}

void EspiBus::Frame(const EspiFrame &f)
{
    std::vector<uint8_t> command = f.command;
    if (!f.raw)
        command.push_back(uint8_t(Crc(f.command) ^ (f.badCommandCrc ? 0xFF : 0)));
    std::vector<uint8_t> response;
    for (int i = 0; i < f.waitStates; ++i)
        response.push_back(0x0F);
    if (!f.raw && !f.response.empty()) {
        response.insert(response.end(), f.response.begin(), f.response.end());
        response.push_back(Crc(f.response));
    }
    const std::vector<uint32_t> out = groups(command), in = groups(response);
    const size_t n = out.size();
    // The 2 is the turn-around. On single I/O, a one-byte command and a three-byte response, each
    // plus CRC, take 16 + 2 + 32 = 50 cycles.
    size_t cycles = f.raw ? n : n + 2 + in.size();
    if (f.cutAfterCycles >= 0)
        cycles = std::min(cycles, size_t(f.cutAfterCycles));

    const int64_t t0 = f.fromSampleZero ? 0 : m_time;
    set(kCs, false, t0);
    m_frameStart = t0 + 2 * m_half;
    for (size_t j = 0; j < cycles; ++j) {
        const int64_t start = t0 + int64_t(j) * 2 * m_half + m_half; // clock low half
        if (j < n)
            drive(out[j], false, start + 1);
        else if (j == n)
            for (int ch = kIo0; ch <= kIo3; ++ch)
                set(ch, true, start + 1);
        // The pulse ends 15 samples into the low half, so it stays clear of the rising edge only
        // if m_half exceeds 15.
        if (int(j) == f.csGlitchCycle) {
            set(kCs, true, start + 5);
            set(kCs, false, start + 15);
        }
        set(kSck, true, start + m_half);
        set(kSck, false, start + 2 * m_half);
        // The slave's group k follows the falling edge that ends cycle n + 1 + k.
        if (j >= n + 1 && j - (n + 1) < in.size()) {
            if (j == n + 1)
                m_responseEdge = start + 2 * m_half;
            // The master takes this group at the next rising edge, m_half after the fall, so
            // m_slaveDelay must be shorter than m_half.
            drive(in[j - (n + 1)], true, start + 2 * m_half + m_slaveDelay);
        }
    }
    const int64_t end = t0 + int64_t(cycles) * 2 * m_half + m_half;
    // Deselected two clock periods after the last edge, the lines released.
    set(kCs, true, end + 3 * m_half);
    Span span{t0, end + 3 * m_half, std::min(n, cycles), {}};
    if (!f.raw) {
        // Packets are logged whole, even when the frame is cut short or its command CRC is
        // inverted.
        span.packets.push_back(f.command);
        if (!f.response.empty())
            span.packets.push_back(f.response);
    }
    m_frames.push_back(span);
    for (int ch = kIo0; ch <= kIo3; ++ch)
        set(ch, true, end + 3 * m_half + 1);
    m_time = end + 3 * m_half + 8 * m_half;
}

void EspiBus::Pulse(int channel, int64_t samples)
{
    set(channel, false, m_time);
    set(channel, true, m_time + samples);
    m_time += samples + 4 * m_half;
}

Capture EspiBus::ToCapture() const
{
    // The tail of idle samples is added to the capture only; m_time stays put, so more traffic can
    // follow.
    return Capture::FromLevels(m_changes, m_time + 4 * m_half);
}
