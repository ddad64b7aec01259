/*
 * Groups bytes into little-endian words across calls, so where the pieces are cut does not change
 * the checksum.
 */
#include "sim/stream/SimStreamPlan.h"

namespace sim {

void StreamChecksum::add(const uint8_t *data, uint64_t length)
{
    uint64_t i = 0;
    while (pending_ && i < length) {
        partial_ |= static_cast<uint32_t>(data[i++]) << (8 * pending_);
        if (++pending_ == 4) {
            addWord(partial_);
            partial_ = 0;
            pending_ = 0;
        }
    }
    // If a word is still partial here, the input has run out and neither loop runs.
    for (; i + 4 <= length; i += 4)
        addWord(static_cast<uint32_t>(data[i]) | static_cast<uint32_t>(data[i + 1]) << 8
                | static_cast<uint32_t>(data[i + 2]) << 16 | static_cast<uint32_t>(data[i + 3]) << 24);
    // value() leaves out these last bytes, at most three, until later calls complete their word.
    for (; i < length; ++i)
        partial_ |= static_cast<uint32_t>(data[i]) << (8 * pending_++);
}

} // namespace sim
