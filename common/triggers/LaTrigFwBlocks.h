// The firmware blocks of the channel triggers, built from a LaTrigRecord (and re-timed for
// another sample rate just before a capture sends them).
#pragma once

#include "common/triggers/LaTrigRecord.h"

namespace jx::triggers {

// The 412-byte block of a level-layout record. The sample rate is not used.
void BuildLaTrigFwBlock(const LaTrigRecord &record, int64_t sampleRate, LaTrigFwBlock &out);

// Writes the timeout block: the care-mask channels listed (at most 40) with their value and
// care bits, and the time as a count of sample periods (rate already rounded; 0 counts as the
// trigger clock's 10000, the period is at least 1 ns). With keepChannelList only the counts and
// the any-value flag change. False, block untouched, for a count above 48 bits; false after
// listing 40 channels when the care mask has more.
bool BuildTimeoutFwBlock(LaTimeoutFwBlock &block, const ChannelMask128 &value, const ChannelMask128 &care,
                         uint64_t timeNs, int64_t sampleRate, bool anyValue, bool keepChannelList);

// Recomputes the 40 counts for another sample rate from the timeout setting's time (clamped to
// 48 bits). Nothing for a null block.
void RetimeTimeoutFwBlock(LaTimeoutFwBlock *block, int64_t sampleRate, const ClauseTrigRecord &trig);

// Re-encodes the width record inside trig (offset 240) for the sample rate from its width
// setting (offset 112), keeping its channel pattern, then builds the block from the record.
// False when the encoder refused the times: the block then reflects the record as it was.
bool RebuildWidthFwBlock(LaTrigFwBlock &block, int64_t sampleRate, ClauseTrigRecord &trig);

} // namespace jx::triggers
