#pragma once
// DUZ3 frames written as the capture words of the instrument's DUZ3 engine, for the end-to-end
// window test, the fuzz seeds and the benchmark: SVD frames of up to three bytes with a CRC, and
// SVT frames of acknowledgements, header packets and telemetry.

#include "apps/mixscope/protocol/modules/common/testing/CaptureStreamWriter.h"

#include <cstdint>
#include <vector>

namespace duz3test {

struct BusWords
{
    patest::CaptureStreamWriter stream;

    // One SVD frame: start, the bytes, the CRC (when 0 to 7), end.
    BusWords &Svd(const std::vector<uint8_t> &bytes, int crc = -1, bool trigger = false);
    // One SVT frame: start, the bytes, end.
    BusWords &Svt(const std::vector<uint8_t> &bytes);
    BusWords &Word(uint32_t data, bool trigger = false, uint64_t delta = 1);

    const uint8_t *Data() const { return stream.Data(); }
    int64_t Length() const { return stream.Length(); }
};

// A demonstration capture: a VID packet of address 1, a complete acknowledgement, a register
// write, a telemetry stream of addresses 1 and 0, and a global command.
BusWords DemoCapture();

} // namespace duz3test
