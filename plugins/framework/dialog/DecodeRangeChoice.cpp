/*
 * Turns two range choices into a start and an end sample. The overloads taking a packed word or
 * settings fields only extract the choices; the last overload resolves each one, through the rule
 * for 0 and through SampleInfoWord otherwise, and then puts the pair in order.
 */
#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "plugins/framework/samples/CaptureMarks.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr size_t kSampleInfoOffset = 96;

} // namespace

int64_t SampleInfoWord(const _PLUGINCFG *cfg, uint32_t k)
{
    int64_t value = 0;
    // The mask keeps the read within sixteen words, and k = 3 reads the eight bytes at 96 + 24 =
    // 120. memcpy makes no demand on the alignment of that address.
    std::memcpy(&value, reinterpret_cast<const uint8_t *>(cfg) + kSampleInfoOffset + 8 * (k & 15), 8);
    return std::clamp<int64_t>(value, 0, CaptureEnd(cfg));
}

SampleRange ResolveDecodeRange(const _PLUGINCFG *cfg, uint32_t word, int startShift, int endShift,
                               const DecodeRangeRule &rule)
{
    return ResolveDecodeRange(cfg, SettingsField("start", 0, uint8_t(startShift), 4, 0).From(word),
                              SettingsField("end", 0, uint8_t(endShift), 4, 0).From(word), rule);
}

SampleRange ResolveDecodeRange(const _PLUGINCFG *cfg, const SettingsField &start, const SettingsField &end,
                               const DecodeRangeRule &rule)
{
    return ResolveDecodeRange(cfg, start.Get(cfg), end.Get(cfg), rule);
}

SampleRange ResolveDecodeRange(const _PLUGINCFG *cfg, uint32_t from, uint32_t to, const DecodeRangeRule &rule)
{
    SampleRange r;
    if (from == 0)
        r.start = rule.start0 == DecodeRangeRule::Start0::kSample1 ? 1 : 0;
    else
        r.start = SampleInfoWord(cfg, from);
    if (to == 0)
        r.end = CaptureEnd(cfg) - (rule.end0 == DecodeRangeRule::End0::kCaptureEndLess1 ? 1 : 0);
    else
        r.end = SampleInfoWord(cfg, to);
    // Cursors may be placed in either order: a start of 500 and an end of 200 become 200 to 500.
    const bool swap = rule.swap == DecodeRangeRule::Swap::kWhenLess ? r.end < r.start : r.end <= r.start;
    if (swap)
        std::swap(r.start, r.end);
    return r;
}
