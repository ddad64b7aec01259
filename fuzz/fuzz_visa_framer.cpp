// An instrument's reply bytes (bytes from whatever answers on the instrument's address) through
// the response framer, cut into scans of sizes the input's end chooses. Besides not crashing:
// every scan consumes within its bytes, and the message ends found are the same whether the
// bytes come in one scan, in the chosen pieces or one at a time; a definite-length block's
// count is only counted down, so a block header claiming 10^9 bytes allocates nothing.
#include "platform/visa/VisaResponseFramer.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <vector>

namespace {

std::vector<size_t> VisaFramerEnds(const uint8_t *p, size_t n, const std::vector<size_t> &pieces)
{
    jxvisa::VisaResponseFramer framer;
    std::vector<size_t> ends;
    size_t at = 0, piece = 0;
    while (at < n) {
        size_t len = pieces.empty() ? n - at : pieces[piece++ % pieces.size()];
        len = len > n - at ? n - at : len;
        size_t done = 0;
        while (done < len) {
            bool ended = false;
            const size_t used = framer.scan(p + at + done, len - done, &ended);
            if (used > len - done || (!ended && used != len - done))
                std::abort();
            done += used;
            if (ended)
                ends.push_back(at + done);
            if (used == 0)
                std::abort();
        }
        at += len;
    }
    return ends;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider provider(data, size);
    std::vector<size_t> pieces;
    const int count = provider.ConsumeIntegralInRange<int>(0, 8);
    for (int i = 0; i < count; ++i)
        pieces.push_back(provider.ConsumeIntegralInRange<size_t>(1, 64));
    const std::vector<uint8_t> bytes = provider.ConsumeRemainingBytes<uint8_t>();
    const uint8_t *p = bytes.data();
    const std::vector<size_t> whole = VisaFramerEnds(p, bytes.size(), {});
    if (VisaFramerEnds(p, bytes.size(), pieces) != whole || VisaFramerEnds(p, bytes.size(), {1}) != whole)
        std::abort();
    return 0;
}
