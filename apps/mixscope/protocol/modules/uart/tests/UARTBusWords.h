#pragma once
// Two-line UART traffic written two ways from one description: as the capture words of the
// instrument's serial receivers (one word when a character's last stop bit ends, idle events as
// words of their own) and as Tx (bit 0) and Rx (bit 1) samples, ten a bit, for the module
// tests, the window test and the benchmark.

#include "apps/mixscope/protocol/modules/common/testing/CaptureStreamWriter.h"

#include <cstdint>
#include <vector>

namespace uarttest {

struct Char
{
    int line = 0;          // 0 Tx, 1 Rx
    uint32_t value = 0;
    int error = 0;         // 1 the parity bit is wrong, 2 the stop bit is low, 3 reported alone
    uint64_t at = 0;       // start bit, in bit times from the start of the capture
};

struct Traffic
{
    int dataBits = 8;
    int parity = 0;        // 0 None, 1 Odd, 2 Even, 3 Mark, 4 Space
    int stopBits = 1;      // 1 or 2
    int samplesPerBit = 10;
    std::vector<Char> chars;
    std::vector<std::pair<int, uint64_t>> idles;   // (line, bit time) idle events

    int FrameBits() const { return 1 + dataBits + (parity ? 1 : 0) + stopBits; }
    // Characters of a line back to back (gapBits idle bits between them), from bit time `at`.
    Traffic &Add(int line, std::vector<uint32_t> values, uint64_t at, uint64_t gapBits = 0);
    Traffic &Error(size_t index, int error)
    {
        chars[index].error = error;
        return *this;
    }

    // The receivers' words at samplesPerBit samples a bit.
    patest::CaptureStreamWriter Words() const;
    // One byte a sample.
    std::vector<uint8_t> Lines() const;
};

} // namespace uarttest
