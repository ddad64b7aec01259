// The pulse-width trigger's encoders: a width condition on one label's channel pattern written
// into a level-layout LaTrigRecord, either as two sample counts with a compare mode (the
// counter form) or, for pulses of a few samples at high rates, as a chain of one level per
// sample (the sequence form).
#pragma once

#include "common/triggers/LaTrigRecord.h"

namespace jx::triggers {

// Width conditions 0-5 (the dialog's list, in order); each names the time the counter form
// compares with and its TimingMode: 0 (T1, 2), 1 (T1, 3), 2 (T1, 1), 3 (T1, 0), 4 (T2, 2),
// 5 (T2, 3), any other (T2, 0).
struct WidthTiming
{
    int64_t secondNs;
    int32_t mode;
};
WidthTiming WidthTimingFor(int32_t condition, int64_t t1Ns, int64_t t2Ns);

// Counter form: counts N1 = T1 / P and N2 = T2 / P (P the sample period in whole ps, times read
// as unsigned), TimingMode `mode`, the pattern in level 0. With keep the record's own level-0
// pattern is used. False, the record untouched, for a count above 36 bits (every negative time
// among them) or a rate of 0 or below or above 10^12 (a period of 0 ps).
bool WidthEncodeCounter(LaTrigRecord &record, const ChannelMask128 &value, const ChannelMask128 &mask,
                        int64_t t1Ns, int64_t t2Ns, int64_t sampleRate, int32_t mode, bool keep);

// Sequence form: one level per sample (counts rounded to the nearest sample), the pattern in
// the levels the condition holds it for, boundary and final positions marked. False, the
// record untouched, when the chain needs more than 16 levels or the rate is refused as above.
bool WidthEncodeSequence(LaTrigRecord &record, const ChannelMask128 &value, const ChannelMask128 &mask,
                         int64_t t1Ns, int64_t t2Ns, int64_t sampleRate, int32_t condition, bool keep);

// The choice every width writer makes: the sequence form above 300 MHz for conditions other
// than 1 and 5 when T1 and the compared time are at most 5 ns (as unsigned: negative times
// never qualify), else the counter form. Returns the chosen encoder's result.
bool EncodeWidthTrigger(LaTrigRecord &record, const ChannelMask128 &value, const ChannelMask128 &mask,
                        int64_t t1Ns, int64_t t2Ns, int64_t sampleRate, int32_t condition, bool keep);

} // namespace jx::triggers
