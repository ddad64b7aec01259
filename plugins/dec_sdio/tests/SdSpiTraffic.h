#pragma once
// An SD card driven in SPI mode for the tests, as a host and a card drive the lines: chip select
// on channel 0, the clock on 1, the card's input (MOSI) on 2 and its output (MISO) on 3, mode 0
// (both lines change while the clock is low, sampled on its rising edge), byte by byte.

#include "testing/decodehost/Capture.h"

#include <cstdint>
#include <vector>

namespace sdiotest {

constexpr int kSpiCs = 0, kSpiClk = 1, kSpiMosi = 2, kSpiMiso = 3;

class SdSpiTraffic
{
public:
    // `period` samples a clock (even).
    explicit SdSpiTraffic(int64_t period, int64_t lead = 100);

    int64_t Period() const { return m_period; }
    int64_t Now() const { return m_t; }

    void Select(bool low);
    // Chip select high for `samples` and low again (a glitch when short).
    void CsPulse(int64_t samples);
    // One byte each way; returns the rising clock edge of its first bit.
    int64_t Byte(uint8_t mosi, uint8_t miso);
    void Idle(int bytes) { for (int i = 0; i < bytes; ++i) Byte(0xFF, 0xFF); }
    // A command with its CRC7 (or a wrong one); returns the first bit's clock edge.
    int64_t Command(int index, uint32_t argument, bool badCrc = false);
    // Card bytes on MISO while MOSI idles.
    int64_t Answer(const std::vector<uint8_t> &bytes);
    // Host bytes on MOSI while MISO idles.
    int64_t Send(const std::vector<uint8_t> &bytes);
    // MISO held low for `bytes` bytes.
    void Busy(int bytes);

    static std::vector<uint8_t> CommandBytes(int index, uint32_t argument);

    Capture Finish(int64_t tail = 200);

private:
    void set(int channel, bool level, int64_t at);
    int64_t m_period, m_t;
    bool m_level[4] = {true, false, true, true};
    std::vector<LevelChange> m_changes;
};

// A data block with its CRC16 (CRC-16-CCITT, MSB first).
std::vector<uint8_t> WithCrc16(const std::vector<uint8_t> &data);

} // namespace sdiotest
