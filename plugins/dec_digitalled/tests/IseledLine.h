#pragma once
// A generated ISELED data line: bursts of bits of one bit period each, as plain levels, and idle
// gaps, turned into the level changes of one capture channel. Runs may also be given in samples,
// to place a change exactly.

#include "testing/decodehost/Capture.h"

#include <QByteArray>

#include <cstdint>
#include <string>
#include <vector>

class IseledLine
{
public:
    // rate: samples per second; the bit period is rate x 500 ns (whole samples).
    explicit IseledLine(uint64_t rate, int32_t channel = 0);

    int64_t BitSamples() const { return m_p; }
    int64_t Now() const { return m_now; }
    // The line held at `level` for `samples` samples.
    IseledLine &Run(bool level, int64_t samples);
    // Bits (a string of '0' and '1'), one bit period each.
    IseledLine &Bits(const std::string &bits);
    // The line low for `bits` bit periods.
    IseledLine &Gap(int bits) { return Run(false, bits * m_p); }

    struct Edge {
        int64_t sample;
        bool level;
    };
    const std::vector<Edge> &Edges() const { return m_edges; }
    // The capture, `tail` samples after the last run.
    Capture ToCapture(int64_t tail = 100) const;
    // "position level" lines of every change, then "end N" and "rate R": the Python model's input.
    QByteArray EdgeText(int64_t tail = 100) const;

private:
    uint64_t m_rate;
    int32_t m_channel;
    int64_t m_p;
    int64_t m_now = 0;
    bool m_level = false;
    std::vector<Edge> m_edges;
};

// A packet's bits in the order sent, from its fields (each least significant bit first), with a
// 15-bit sync of alternating levels and a frequency sync of "10101". The gaps are low, so a packet
// whose last bits are 0 loses them to the gap after it: the tests give their last field a top 1.
std::string UpstreamBits(uint32_t address, uint32_t data, int crcBits = 0, uint32_t crc = 0);
std::string DownstreamBits(uint32_t instruction, uint32_t address, uint32_t data, int crcBits = 0, uint32_t crc = 0);
