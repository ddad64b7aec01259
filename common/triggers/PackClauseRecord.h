// The firmware form of a clause program: the same state machine regrouped by kind (condition
// words, one bit byte per flag with a bit per state, nibble arrays of state numbers). The only
// road by which a ClauseProgram reaches the instrument.
#pragma once

#include "common/triggers/ClauseTrigRecord.h"

namespace jx::triggers {

constexpr int kPackedClauseProgramSize = 89;

// Writes all 89 bytes of the packed program into out (reserved ones as zero) and returns 89.
// Reads only the 88 program bytes. Counters keep their low 15 bits, timers their low 48.
int PackClauseRecord(const ClauseProgram *program, uint8_t *out);

} // namespace jx::triggers
