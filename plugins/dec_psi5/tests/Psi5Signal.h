#pragma once
// A PSI5 sensor line written from the PSI5 definition: Manchester bits, each a half period at
// one level and a half at the other, a 0 starting at the idle level and a 1 at the other (so
// the frame's first edge, of start bit 0, lies at mid-bit); the idle line low, or high for the
// inverted current; frames of two start bits, the data bits least significant first and the
// check bits. On an idle-low line a 1 falls at mid-bit (Normal), on an idle-high line it rises.

#include "testing/decodehost/PulseTrain.h"

#include <cstdint>
#include <utility>
#include <vector>

struct Psi5Line {
    uint64_t rate = 100000000;
    double bitNs = 8000.0;   // 125 kbit/s; 189 kbit/s: 1e9 / 189000
    bool idleHigh = false;
};

class Psi5Signal
{
public:
    explicit Psi5Signal(const Psi5Line &line);

    Psi5Signal &Idle(double ns);
    // Sends the bits in line order, one period each.
    Psi5Signal &Bits(const std::vector<int> &bits);
    // Start bits 00, l data bits of `data`, then `check` (its bits, first sent first).
    Psi5Signal &Frame(uint32_t data, int l, const std::vector<int> &check, uint32_t startBits = 0);

    // The first sample of each frame's first mid-bit edge, in order.
    const std::vector<int64_t> &FrameEdges() const { return m_edges; }
    Capture ToCapture(int32_t channel = 0) const { return m_train.ToCapture(channel); }
    const PulseTrain &Train() const { return m_train; }

private:
    // One level for ns nanoseconds (true: the line's active level under the idle sense).
    void level(bool high, double ns);

    Psi5Line m_line;
    PulseTrain m_train;
    double m_ns = 0.0;   // nanoseconds written so far (exact), to keep rounding from piling up
    uint64_t m_sent = 0; // nanoseconds handed to the train
    std::vector<int64_t> m_edges;
};

// The check bits a frame carries: parity (even or odd) or the CRC-3 as three bits, first sent
// first, from the CRC value c (bit 2 first).
std::vector<int> ParityBits(uint32_t data, int l, bool odd);
std::vector<int> Crc3Bits(uint32_t crc);
