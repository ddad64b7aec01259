#pragma once
// Modbus exchanges rendered two ways from one description: as the capture words of the
// instrument's serial receivers (one word per character, stamped at the character's end, on the
// Tx or Rx line), and as the Tx and Rx UART lines themselves (one byte per sample, Tx in bit 0
// and Rx in bit 1) for sigrok's UART and Modbus decoders. For the module tests, the window
// test, the fuzz seeds and the benchmark.

#include "apps/mixscope/protocol/modules/common/testing/CaptureStreamWriter.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace modbustest {

struct Serial
{
    int baud = 9600;
    int dataBits = 8;
    int parity = 0;                  // 0 none, 1 odd, 2 even
    int stopBits = 1;
    uint64_t samplePeriodPs = 200000;   // the capture clock (5 MHz)
};

struct Frame
{
    Frame(int line_, std::vector<uint32_t> chars_, uint64_t gapBeforePs_ = 0, std::vector<int> parityErrorAt_ = {})
        : line(line_), chars(std::move(chars_)), gapBeforePs(gapBeforePs_), parityErrorAt(std::move(parityErrorAt_))
    {
    }

    int line = 0;                    // 0 Tx, 1 Rx
    std::vector<uint32_t> chars;     // characters as sent (RTU bytes or ASCII characters)
    uint64_t gapBeforePs = 0;        // silence before the first character (after the last one)
    std::vector<int> parityErrorAt;  // characters the receiver marks with a parity error
    int stretchAt = -1;              // a pause of 2 character times before this character
};

// RTU: the bytes with their CRC (low-order byte first).
std::vector<uint32_t> RtuFrame(const std::vector<uint8_t> &bytes);
// ASCII: ":", the bytes as upper-case hex characters, the LRC's two characters, CR, LF.
std::vector<uint32_t> AsciiFrame(const std::vector<uint8_t> &bytes);
// The LRC of the bytes (two's complement of their 8-bit sum).
uint8_t Lrc(const std::vector<uint8_t> &bytes);

class Exchange
{
public:
    explicit Exchange(const Serial &serial = Serial{}) : m_serial(serial) {}

    // Bit and character times as the decoder computes them (whole ps per bit).
    uint64_t BitPs() const;
    uint64_t CharPs() const;

    // Appends a frame after the previous one on either line (gapBeforePs after its end).
    Exchange &Add(const Frame &frame);
    // The same at a fixed start (ps from the capture start).
    Exchange &AddAt(uint64_t startPs, const Frame &frame);

    // The capture words, in time order.
    patest::CaptureStreamWriter Words() const;
    // The UART lines at samplesPerBit per bit (idle high), with idle time before and after.
    std::vector<uint8_t> Lines(int samplesPerBit) const;

    struct Char
    {
        uint64_t startPs;
        uint32_t value;
        int line;
        int error;
    };
    const std::vector<Char> &Chars() const { return m_chars; }
    uint64_t EndPs() const { return m_endPs; }

private:
    Serial m_serial;
    std::vector<Char> m_chars;
    uint64_t m_endPs = 0;
};

} // namespace modbustest
