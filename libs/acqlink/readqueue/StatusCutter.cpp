#include "libs/acqlink/readqueue/StatusCutter.h"

#include "libs/acqlink/acqlink.h"

#include <algorithm>
#include <cstring>

namespace acqlink {

namespace {
uint32_t u32At(const uint8_t *p, int32_t at)
{
    uint32_t v;
    std::memcpy(&v, p + at, 4);
    return v;
}
} // namespace

int32_t StatusCutter::cut(uint8_t *data, int32_t length, const Found &found)
{
    if (!data || length <= 0)
        return 0;
    int32_t in = 0;    // next byte to look at
    int32_t out = 0;   // next byte of kept data
    if (!partial_.empty()) {
        // The rest of a block that began in the previous read.
        const int32_t need = kBlock - static_cast<int32_t>(partial_.size());
        const int32_t take = std::min(need, length);
        partial_.insert(partial_.end(), data, data + take);
        in = take;
        if (static_cast<int32_t>(partial_.size()) == kBlock) {
            found(partial_.data());
            partial_.clear();
        }
    }
    while (in < length) {
        int32_t at = in;
        // Status blocks start on 4-byte steps from the read's start.
        at = (at + 3) / 4 * 4;
        int32_t k = -1;
        for (; at + 4 <= length; at += 4) {
            if (u32At(data, at) != ACQLINK_STATUS_TAG)
                continue;
            // A marker in the read's last word starts a block whose second marker is in the next.
            if (at + 4 == length || u32At(data, at + 4) == ACQLINK_STATUS_TAG) {
                k = at;
                break;
            }
        }
        const int32_t end = k < 0 ? length : k;
        if (end > in) {
            std::memmove(data + out, data + in, static_cast<size_t>(end - in));
            out += end - in;
        }
        if (k < 0)
            break;
        if (k + kBlock <= length) {
            found(data + k);
            in = k + kBlock;
        } else {
            partial_.assign(data + k, data + length);
            in = length;
        }
    }
    if (out < length)
        std::memset(data + out, 0, static_cast<size_t>(length - out));
    return out;
}

} // namespace acqlink
