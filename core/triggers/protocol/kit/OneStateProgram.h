#pragma once
// The one-state clause program a family's ResetRecordChannels writes when it makes a trigger
// without the dialog: state 0 is the start, holds object 0 and triggers on it, and value slot 0
// shows that state. The other bits of the bytes it touches keep their value.

#include "common/triggers/ClauseTrigRecord.h"

namespace jx::triggers::kit {

void WriteOneStateProgram(ClauseTrigRecord &record);

} // namespace jx::triggers::kit
