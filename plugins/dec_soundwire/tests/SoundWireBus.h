#pragma once
// Writes SoundWire bus traffic as a capture: a clock on channel 0 and the NRZI data line on
// channel 1, which changes a set number of samples after each clock edge. Frames of rows x
// columns bits, bit 0 of every frame on a falling edge, the 48-bit control word in column 0 of
// rows 0-47, every other bit from the frame's payload function. The writer keeps the edge of
// every bit it wrote, so tests can name where each record must sit.

#include "testing/decodehost/Capture.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace SoundWireBus {

constexpr int kClock = 0;
constexpr int kData = 1;

// The 4-bit value at each position of the 15-step dynamic sync sequence.
uint32_t DynamicValue(int position);

struct ControlWord {
    uint32_t opcode = 0; // 0 Ping, 2 Read, 3 Write, others reserved
    uint32_t preq = 0;
    // Ping
    uint32_t reservedBit = 0, ssp = 0, breq = 0, brel = 0;
    uint32_t status[12] = {}; // by device 0..11
    // Read and Write
    uint32_t devAddr = 0, regAddr = 0, regData = 0;
    // reserved opcodes: the 20 bits of rows 4-23 and the 8 bits of rows 33-40
    uint32_t reserved20 = 0, reserved8 = 0;
    uint32_t staticSync = 0xB1;
    uint32_t phy = 0;
    int dynamicPosition = -1; // -1: the next step of the sequence
    int par = -1;             // -1: the parity the frame's levels give
    uint32_t nak = 0, ack = 1;
};

// The column-0 bit of row r (0-47) of a control word.
int ControlBit(const ControlWord &cw, int row, uint32_t dynamicValue, int par);

struct FrameInfo {
    int rows = 0, columns = 0;
    int64_t firstBit = 0; // index of bit 0 in Writer::Edges()
    uint32_t dynamicValue = 0;
    int par = 0;          // the PAR bit sent
    int parity = 0;       // the parity of the levels the decoder adds up for this frame
};

class Writer
{
public:
    // halfPeriod: samples between clock edges; dataLag: samples from an edge to the data change
    // (at most the decoder's delay for the bit to be taken at that edge).
    Writer(int halfPeriod, int dataLag, int64_t idle = 20);

    // One frame; payload(row, column) gives the bits outside the control word.
    void Frame(int rows, int columns, const ControlWord &cw,
               const std::function<int(int row, int column)> &payload = nullptr);
    // A frame that carries only its static sync word (all other bits 0), to lock the decoder.
    void SyncFrame(int rows, int columns);
    Capture Finish(int64_t tail = 40);

    const std::vector<int64_t> &Edges() const { return m_edges; } // edge of every bit
    const std::vector<FrameInfo> &Frames() const { return m_frames; }
    int64_t BitEdge(size_t frame, int row, int column) const
    {
        const FrameInfo &f = m_frames[frame];
        return m_edges[size_t(f.firstBit + row * f.columns + column)];
    }
    int64_t End() const { return m_end; }

private:
    void bit(int value);

    int m_half, m_lag;
    int64_t m_at;
    bool m_clock = false, m_level = false;
    std::vector<LevelChange> m_changes;
    std::vector<int64_t> m_edges;
    std::vector<int> m_levels; // the level after each bit
    std::vector<FrameInfo> m_frames;
    int m_dynamic = 0;
    int64_t m_end = 0;
};

} // namespace SoundWireBus
