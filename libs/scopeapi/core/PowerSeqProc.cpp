/*
 * Gives the abstract power-sequence interface its out-of-line virtual destructor.
 */
#include "libs/scopeapi/core/PowerSeqProc.h"

PowerSeqProc::~PowerSeqProc() = default;
