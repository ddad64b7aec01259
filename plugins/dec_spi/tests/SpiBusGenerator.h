#pragma once
// Builds SPI bus captures for the tests: chip select, clock in any of the four clock modes
// (polarity and phase) and two data lines, word by word in either bit order.

#include "testing/decodehost/Capture.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

class SpiBusGenerator
{
public:
    struct Lines {
        int32_t cs = 0, clk = 1, mosi = 2, miso = 3; // -1: line not driven
    };
    // half: samples per clock half-period.
    SpiBusGenerator(Lines lines, int cpol, int cpha, int64_t half = 10, bool csActiveLow = true, int64_t lead = 50);

    void Select();    // chip select to its active level
    void Deselect();  // and back
    // One word of `bits` bits on both data lines.
    void Word(uint64_t mosi, uint64_t miso, int bits, bool msbFirst = true);
    // Only the first `count` bits of a word.
    void Bits(uint64_t mosi, uint64_t miso, int bits, int count, bool msbFirst = true);
    void Idle(int64_t samples) { m_now += samples; }

    int64_t Now() const { return m_now; }
    // Sample position of each sampling edge written so far.
    const std::vector<int64_t> &SampleEdges() const { return m_edges; }
    int64_t LastCsChange() const { return m_lastCs; }

    Capture Build(int64_t tail = 50) const;
    QByteArray Raw(int64_t tail = 50) const; // one byte per sample (bit n = channel n)
    int64_t End(int64_t tail = 50) const { return m_now + tail; }

private:
    void set(int32_t channel, bool level, int64_t at);
    void bit(bool mosi, bool miso);

    Lines m_lines;
    int m_cpol, m_cpha;
    int64_t m_half;
    bool m_csActiveLow;
    int64_t m_now;
    int64_t m_lastCs = -1;
    OrderedLevels m_levels; // every change comes at or after the last one
    std::vector<int64_t> m_edges;
};
