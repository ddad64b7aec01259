#pragma once
// The decode range a decoder takes from its two 4-bit range choices (the items of the dialogs'
// range boxes, DecodeRange.h). Choice 0 is the buffer's end: sample 0 (or 1) as a start, the
// capture end (or one less) as an end. Choice k is the eight-byte word k of the block's
// sample-information words at offset 96 (1 the trigger cursor, 2..6 cursors A..E, the later
// words as the host keeps them), read inside the capture: a host may leave any value there.

#include "common/plugin/PluginContract.h"
#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>

struct DecodeRangeRule {
    enum class Start0 : uint8_t { kSample0, kSample1 };            // what start choice 0 means
    enum class End0 : uint8_t { kCaptureEnd, kCaptureEndLess1 };   // what end choice 0 means
    enum class Swap : uint8_t { kWhenLess, kWhenNotGreater };      // end < start, or end <= start
    Start0 start0 = Start0::kSample0;
    End0 end0 = End0::kCaptureEnd;
    Swap swap = Swap::kWhenLess;
};

struct SampleRange {
    int64_t start = 0;
    int64_t end = 0;
};

// The sample-information word k (0..15) inside [0, capture end]; word 0 is the capture end.
int64_t SampleInfoWord(const _PLUGINCFG *cfg, uint32_t k);

// The range of the choices in `word` at bit `startShift` and `endShift` (4 bits each).
SampleRange ResolveDecodeRange(const _PLUGINCFG *cfg, uint32_t word, int startShift, int endShift,
                               const DecodeRangeRule &rule);
// The range of two choices (0..15).
SampleRange ResolveDecodeRange(const _PLUGINCFG *cfg, uint32_t from, uint32_t to, const DecodeRangeRule &rule);
// The same for range choices kept as two settings fields.
SampleRange ResolveDecodeRange(const _PLUGINCFG *cfg, const SettingsField &start, const SettingsField &end,
                               const DecodeRangeRule &rule);
