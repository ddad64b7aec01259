#pragma once
// RFFE command sequences written as the capture words of the instrument's RFFE engine, for the
// module tests, the end-to-end window test, the fuzz seeds and the benchmark: a start word with
// the slave address, one word per further frame byte, interrupt response slots, and the bus
// park word that ends the sequence.

#include "apps/mixscope/protocol/modules/common/testing/CaptureStreamWriter.h"

#include <cstdint>
#include <vector>

namespace rffetest {

struct BusWords
{
    patest::CaptureStreamWriter stream;

    // SA (or MID) then the frame bytes (command first); end = false leaves it open; trigger
    // marks the command word.
    BusWords &Sequence(uint8_t sa, const std::vector<uint8_t> &bytes, bool end = true, bool trigger = false);
    BusWords &Word(uint32_t data, bool trigger = false);

    const uint8_t *Data() const { return stream.Data(); }
    int64_t Length() const { return stream.Length(); }
};

// A demonstration capture: a register write and read, an extended read, a masked write and an
// interrupt summary, then a parity error.
BusWords DemoCapture();

} // namespace rffetest
