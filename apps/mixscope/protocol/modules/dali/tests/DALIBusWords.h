#pragma once
// DALI frames written as the capture words of the instrument's DALI engine (one word per received
// byte, the last with the end mark), for the module tests, the end-to-end window test, the fuzz
// seeds and the benchmark; and the same frames as a Manchester-coded DALI line for an
// independent decoder.

#include "apps/mixscope/protocol/modules/common/testing/CaptureStreamWriter.h"

#include <cstdint>
#include <vector>

namespace dalitest {

struct BusWords
{
    patest::CaptureStreamWriter stream;
    uint64_t gap = 2000;   // sample periods before each frame
    std::vector<std::vector<uint8_t>> frames;   // the frames added with Frame

    // A frame of bytes (the last word with the end mark); errors[i] is byte i's error code.
    BusWords &Frame(const std::vector<uint8_t> &bytes, const std::vector<int> &errors = {});
    BusWords &Word(uint32_t data, uint64_t delta = 1);
    // The frames added with Frame as a Manchester-coded DALI line, one byte per sample (bit 0 the
    // line): idle high, a start bit, the bytes MSB first, a 1 as a low then a high half bit, a 0
    // the other way round; halfBit samples per half bit, and idle time after each frame.
    std::vector<uint8_t> Line(int halfBit) const;
    const uint8_t *Data() const { return stream.Data(); }
    int64_t Length() const { return stream.Length(); }
};

// A demonstration capture: a query to a short address and its answer, a group command, a
// broadcast, a special command and a 24-bit frame.
BusWords DemoCapture();

} // namespace dalitest
