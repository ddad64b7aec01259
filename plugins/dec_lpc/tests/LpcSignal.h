#pragma once
// Writes LPC 1.1 bus cycles on LCLK (channel 0), LFRAME# (1) and LAD[0..3] (2..5), clock by
// clock: LFRAME# and LAD change at the falling edge, half a period before the rising edge at
// which the bus samples them. Between cycles the bus idles with LFRAME# high and LAD 1111.
//
// Field order of each cycle as the LPC 1.1 definition gives it: START, CYCTYPE+DIR, ADDR (I/O: 4
// nibbles, memory: 8, most significant first), TAR (2 clocks), SYNC (wait nibbles, then 0000),
// DATA (low nibble first), TAR; writes carry DATA before the first TAR. DMA: CHANNEL and SIZE
// after CYCTYPE+DIR. Bus master: START 0010/0011, two turnaround clocks, then CYCTYPE+DIR, ADDR,
// SIZE. Firmware memory: START 1101 (read) / 1110 (write), IDSEL, MADDR (7 nibbles), MSIZE.

#include "testing/decodehost/Capture.h"

#include <cstdint>
#include <vector>

class LpcSignal
{
public:
    explicit LpcSignal(int halfPeriod = 4) : m_half(halfPeriod)
    {
        // The bus idles high before the first clock: LCLK, LFRAME# and LAD start at 1.
        for (int channel = 0; channel < 6; ++channel)
            m_levels.Set(0, channel, true);
    }

    // One clock: LFRAME# low when `frameLow`, LAD = nibble; returns the rising edge's sample.
    int64_t Clock(bool frameLow, uint32_t nibble);
    void Idle(int clocks);
    // SYNC: `waits` clocks of waitNibble (0101 short, 0110 long), then 0000.
    void Sync(int waits = 0, uint32_t waitNibble = 0x5);
    void Tar(int clocks = 2) { for (int i = 0; i < clocks; ++i) Clock(false, 0xF); }
    void Nibbles(uint64_t value, int count); // most significant first
    void DataBytes(const std::vector<uint8_t> &bytes); // each byte low nibble first

    // start: the START nibble (0000; 0001 and 0100..1100 are taken like it).
    void IoRead(uint16_t address, uint8_t data, int waits = 0, uint32_t start = 0);
    void IoWrite(uint16_t address, uint8_t data, int waits = 0);
    void MemoryRead(uint32_t address, uint8_t data, int waits = 0);
    void MemoryWrite(uint32_t address, uint8_t data, int waits = 0, uint32_t waitNibble = 0x5);
    // size: the SIZE nibble (0 8 bits, 1 16 bits, 3 32 bits); one data byte per 8 bits.
    void DmaRead(uint32_t channel, uint32_t size, const std::vector<uint8_t> &data);
    void DmaWrite(uint32_t channel, uint32_t size, const std::vector<uint8_t> &data);
    // A bus-master cycle after START `start` (2 or 3); kind 0 I/O read, 1 I/O write, 2 memory
    // read, 3 memory write.
    void BusMaster(uint32_t start, int kind, uint32_t address, uint32_t size, const std::vector<uint8_t> &data);
    void FirmwareRead(uint32_t idsel, uint32_t address, uint32_t msize, const std::vector<uint8_t> &data);
    void FirmwareWrite(uint32_t idsel, uint32_t address, uint32_t msize, const std::vector<uint8_t> &data);
    // LFRAME# low with LAD 1111 for `clocks` clocks.
    void Abort(int clocks = 4);
    // A START clock of `start` held for `clocks` clocks.
    void Start(uint32_t start, int clocks = 1);

    int64_t Now() const { return m_time; }
    // Rising edge of clock i.
    int64_t Rising(size_t clock) const { return m_rising[clock]; }
    size_t Clocks() const { return m_rising.size(); }
    int64_t LastRising() const { return m_rising.back(); }
    Capture ToCapture() const;

private:
    int m_half;
    int64_t m_time = 8;
    bool m_frame = true;
    uint32_t m_lad = 0xF;
    OrderedLevels m_levels; // every change comes at or after the last one
    std::vector<int64_t> m_rising;
};
