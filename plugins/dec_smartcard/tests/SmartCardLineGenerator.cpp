/*
 * Turns characters, pauses and resets into timed level changes and then into a capture. Calls
 * advance a running time held in fractional clock cycles; each change is rounded to a sample only
 * when it is recorded, so rounding does not add up. Build leaves that list untouched, sorts a copy
 * and merges the clock's edges into it, so it can be called again after more characters.
 */
#include "plugins/dec_smartcard/tests/SmartCardLineGenerator.h"

#include <algorithm>
#include <cmath>

SmartCardLineGenerator::SmartCardLineGenerator(const SmartCardFormat &format, double leadEtu)
    : m_format(format), m_time(leadEtu * format.clocksPerEtu)
{
    // RST released and I/O idle (high) from the start.
    m_changes.push_back({0, m_format.io, true});
    m_changes.push_back({0, m_format.rst, true});
}

int64_t SmartCardLineGenerator::Sample(double cycles) const
{
    return int64_t(std::llround(cycles * double(m_format.sampleRate) / double(m_format.clockHz)));
}

int64_t SmartCardLineGenerator::CyclesAt(int64_t startSample) const
{
    return int64_t(std::llround(double(startSample) * double(m_format.clockHz) / double(m_format.sampleRate)));
}

void SmartCardLineGenerator::io(bool high, double cycles)
{
    // Equal neighbouring bits merge into one longer level: only a real change is recorded, but the
    // time advances in either case.
    if (high != m_io) {
        m_changes.push_back({Sample(m_time), m_format.io, high});
        m_io = high;
    }
    m_time += cycles;
}

void SmartCardLineGenerator::Add(const SmartCardByte &b)
{
    const double etu = Etu();
    io(true, b.gapEtu * etu);
    m_starts.push_back(Sample(m_time));
    m_startCycles.push_back(m_time);
    io(false, etu);
    int ones = 0;
    for (int i = 0; i < 8; ++i) {
        const int bit = m_format.inverse ? 7 - i : i;
        const bool one = (b.value >> bit) & 1;
        ones += one;
        io(m_format.inverse ? !one : one, etu);
    }
    // For 0x3B the eight data bits hold five ones, so the parity bit is a one and makes six.
    bool parity = ones % 2 == 1;
    if (b.badParity)
        parity = !parity;
    io(m_format.inverse ? !parity : parity, etu);
    if (b.errorSignal) {
        // Start, data and parity take 10 etu, so the pull-down lasts from 10.5 to 11.5 etu, and
        // the full guard time follows it.
        io(true, 0.5 * etu);
        io(false, etu);
        io(true, m_format.guardEtu * etu);
    } else {
        io(true, m_format.guardEtu * etu);
    }
}

void SmartCardLineGenerator::AddBytes(const std::vector<uint8_t> &bytes, double gapEtu)
{
    for (uint8_t v : bytes) {
        SmartCardByte b;
        b.value = v;
        b.gapEtu = gapEtu;
        Add(b);
    }
}

void SmartCardLineGenerator::PauseClocks(int64_t cycles)
{
    io(true, double(cycles));
}

void SmartCardLineGenerator::Reset(double lowEtu, double afterEtu)
{
    m_changes.push_back({Sample(m_time), m_format.rst, false});
    m_time += lowEtu * Etu();
    const int64_t edge = Sample(m_time);
    m_changes.push_back({edge, m_format.rst, true});
    m_resetEdges.push_back(edge);
    m_time += afterEtu * Etu();
}

void SmartCardLineGenerator::ResetDuringLast(double etuAfterStart)
{
    // Needs an earlier Add, as back() on an empty list is undefined. RST falls one etu before the
    // edge and m_time stays put, so these changes land behind ones already recorded.
    const double at = m_startCycles.back() + etuAfterStart * Etu();
    m_changes.push_back({Sample(at - Etu()), m_format.rst, false});
    const int64_t edge = Sample(at);
    m_changes.push_back({edge, m_format.rst, true});
    m_resetEdges.push_back(edge);
}

Capture SmartCardLineGenerator::Build(double tailEtu) const
{
    std::vector<LevelChange> changes = m_changes;
    // ResetDuringLast records out of time order. The sort must be stable so that, of two changes
    // of a line on one sample, the later recorded one wins.
    std::stable_sort(changes.begin(), changes.end(),
                     [](const LevelChange &a, const LevelChange &b) { return a.index < b.index; });
    const double endCycles = m_time + tailEtu * Etu();
    const int64_t end = Sample(endCycles);
    // The clock's edges are merged in as the walk goes: a long pause has millions of them.
    Capture capture;
    uint8_t word[16] = {};
    size_t next = 0;
    int64_t cycle = 0;
    bool clockHigh = false;
    auto apply = [&](const LevelChange &c) {
        const uint8_t bit = uint8_t(1u << (c.channel & 7));
        word[c.channel >> 3] = uint8_t(c.level ? word[c.channel >> 3] | bit : word[c.channel >> 3] & ~bit);
    };
    for (;;) {
        // The next clock edge: rising at whole cycles, falling at half cycles.
        const int64_t clockAt = m_format.withClock ? Sample(double(cycle) + (clockHigh ? 0.5 : 0.0)) : INT64_MAX;
        // INT64_MAX stands for no more changes, which lies past any end and lets the loop stop.
        const int64_t changeAt = next < changes.size() ? changes[next].index : INT64_MAX;
        const int64_t at = std::min(clockAt, changeAt);
        if (at > end)
            break;
        // Everything due on this sample goes into the word before it is appended.
        while (next < changes.size() && changes[next].index == at)
            apply(changes[next++]);
        if (clockAt == at) {
            apply({at, m_format.clk, !clockHigh});
            if (clockHigh)
                ++cycle;
            clockHigh = !clockHigh;
        }
        capture.Append(at, word);
    }
    capture.Finish(end);
    return capture;
}

QByteArray SmartCardLineGenerator::RawBytes(double tailEtu) const
{
    return Build(tailEtu).ToRaw(1);
}
