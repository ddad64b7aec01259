// The protocol reader's search for status blocks in the data it reads: a status block (two
// marker words, 1024 bytes) may begin in one read and end in the next (a marker in a read's last
// word is taken as such a start); every complete block found is handed out and cut from the
// data, which moves up over it.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace acqlink {

class StatusCutter
{
public:
    static constexpr int32_t kBlock = 1024;

    using Found = std::function<void(const uint8_t *block1024)>;

    // Searches `length` bytes of `data`, hands each complete status block to `found`, cuts the
    // blocks (and the start of one that runs on into the next read) out of the data and zeroes
    // the freed end. The data bytes left.
    int32_t cut(uint8_t *data, int32_t length, const Found &found);

    // Bytes of a status block held back for the next read.
    int32_t held() const { return static_cast<int32_t>(partial_.size()); }
    void reset() { partial_.clear(); }

private:
    std::vector<uint8_t> partial_;
};

} // namespace acqlink
