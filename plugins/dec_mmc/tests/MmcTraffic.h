#pragma once
// eMMC bus traffic for the tests, written the way a host and a device drive the lines: the
// clock on channel 0, CMD on 1, DAT0-DAT7 on 2-9 and DS on 10. Tokens on CMD and blocks on DAT
// are launched on the falling clock edge before the rising edge that samples them (DDR bits a
// quarter period before their edge), so a decoder sampling on the rising edges reads them back.
// A line may be shifted to change exactly on the edge before its own sampling edge (one sample
// too early for a decoder without its phase search).

#include "testing/decodehost/Capture.h"

#include <cstdint>
#include <vector>

namespace mmctest {

constexpr int kClk = 0, kCmd = 1, kDat0 = 2, kDs = 10;

struct BlockShape {
    int width = 1;
    bool ddr = false;
    uint32_t lateLines = 0; // bit i: DAT i changes on the previous sampling edge
    bool crcError = false;  // the CRC16 of DAT0 off by one bit
    int64_t dat0Lag = 0;    // clocks DAT0's block comes after the other lines' (a line held back)
};

class MmcTraffic
{
public:
    // `period` samples a clock (a multiple of 4 keeps the DDR quarter points exact).
    explicit MmcTraffic(int64_t period, int64_t lead = 200);

    int64_t Period() const { return m_period; }
    // The sample of rising edge k of the clock.
    int64_t Rise(int64_t k) const { return m_origin + k * m_period; }
    // The clock edge the next bit will be sampled on.
    int64_t Clock() const { return m_clock; }

    void Idle(int clocks) { m_clock += clocks; }
    // Moves the next bit's clock (to lay a command over a block already driven on DAT).
    void SetClock(int64_t k) { m_clock = k; }
    // A 48-bit command; returns the position of its start bit.
    int64_t Command(int index, uint32_t argument, bool badCrc = false);
    // A response of raw bytes (6 or 17) as given; the helpers make the usual ones. With
    // lateSamples the bits after the start bit change that many samples later and the start bit
    // one sample less late.
    int64_t Token(const std::vector<uint8_t> &bytes, int lateSamples = 0);
    int64_t R1(int index, uint32_t status);
    int64_t R2(const uint8_t reg[16]);
    int64_t R3(uint32_t ocr);
    // A data block of `bytes` (512, or fewer for short tuning blocks) on the shape's lines; the
    // start bit's clock is returned.
    int64_t Block(const std::vector<uint8_t> &bytes, const BlockShape &shape);
    // The CRC status token (status bits 3) on DAT0 two clocks after the last block, then BUSY
    // (DAT0 low) for `busyClocks`.
    void CrcStatus(int status, int busyClocks);
    // DAT0 low for `clocks` (a BUSY after a command).
    void Busy(int clocks);
    // The boot acknowledge 010 on DAT0.
    void BootAck();
    // The device's data strobe on DS for `clocks` clocks from clock `from`: low before, rising
    // `delay` samples after each rising clock edge, falling half a period later, low after.
    void Strobe(int64_t from, int64_t clocks, int64_t delay);

    // The capture up to `tail` clocks after the last event.
    Capture Finish(int tailClocks = 20);

    static std::vector<uint8_t> CommandBytes(int index, uint32_t argument);
    static std::vector<uint8_t> ResponseBytes(int index, uint32_t status);

    // The sample where a bit of a line must hold for the given sampling edge position.
    struct Bit {
        int64_t at;
        bool level;
    };

private:
    void drive(int channel, const std::vector<Bit> &bits);

    int64_t m_period, m_origin;
    int64_t m_clock = 0;
    std::vector<LevelChange> m_changes;
    bool m_level[16] = {};
};

} // namespace mmctest
