#pragma once
// Builds AVSBus captures for the tests from the frame definitions: a clock (channel 0), MData
// (1) and SData (2). Each bit is one clock period: the data lines take their levels as the clock
// rises, and the bit is taken at the falling edge `half` samples later. Frames are bit lists in
// the order clocked; the frame builders put the fields and the CRC-3 (x^3 + x + 1) in place.

#include "testing/decodehost/Capture.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

using AvsBits = std::vector<uint8_t>;

class AvsBusGenerator
{
public:
    explicit AvsBusGenerator(int64_t half = 5, int64_t lead = 100);

    // One clock with these data levels.
    void Bit(bool mdata, bool sdata);
    // The two lines' bits side by side (the shorter padded with ones).
    void Frames(const AvsBits &mdata, const AvsBits &sdata);
    // `n` clocks with both lines high.
    void Idle(int n) { Frames(AvsBits(size_t(n), 1), AvsBits(size_t(n), 1)); }
    // The clock stops (low) for `samples` samples more, the lines keep their levels.
    void Pause(int64_t samples) { m_now += samples; }

    int64_t Now() const { return m_now; }
    int64_t Half() const { return m_half; }
    // The falling edges written so far, in order.
    const std::vector<int64_t> &Falls() const { return m_falls; }
    Capture Build(int64_t tail = 100) const;

    // The CRC-3 of the bits followed by three zeros.
    static uint32_t Crc3(const AvsBits &bits);
    static void Put(AvsBits &bits, uint32_t value, int width);

    // 32-bit frames (1.x); `crcFlip` XORs the check bits.
    static AvsBits Master32(uint32_t start, uint32_t command, uint32_t group, uint32_t type, uint32_t select,
                            uint32_t data, uint32_t crcFlip = 0);
    static AvsBits SlaveRead32(uint32_t ack, uint32_t status, uint32_t data, uint32_t r5 = 0x1F, uint32_t crcFlip = 0);
    static AvsBits SlaveOther32(uint32_t ack, uint32_t status, uint32_t r21 = 0x1FFFFF, uint32_t crcFlip = 0);

    // 48-bit frames (2.0): markers are given as five bits, first to last.
    static AvsBits Master48(uint32_t target, uint32_t command, uint32_t group, uint32_t type, uint32_t select,
                            uint32_t data, uint32_t markers = 0x1F, uint32_t r1 = 1, uint32_t crcFlip = 0);
    // A slave frame of 48 bits: the read layout carries data and R11, another R27.
    static AvsBits Slave48(uint32_t ack, uint32_t r5, uint32_t status, bool read, uint32_t data,
                           uint32_t markers = 0x01, uint32_t reserved = 0xFFFFFFF, uint32_t crcFlip = 0);

private:
    void set(int32_t channel, bool level, int64_t at);

    int64_t m_half, m_now;
    bool m_m = true, m_s = true;
    std::vector<LevelChange> m_changes;
    std::vector<int64_t> m_falls;
};
