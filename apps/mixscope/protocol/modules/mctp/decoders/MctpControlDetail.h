#pragma once
// MCTP control messages (message type 0): the detail rows of one message body and the names
// of its commands and completion codes, which the record table uses as well.

#include "apps/mixscope/protocol/modules/mctp/decoders/MctpDetailLayout.h"

#include <cstdint>

// d: the bytes after the message-type byte (no PEC), L of them; a: the offset of d[0].
void AddMctpControlDetail(MctpDetailLayout &layout, const uint8_t *d, int L, int a);

const char *MctpControlCommandName(int32_t command);       // empty for a negative code
const char *MctpCompletionCodeName(int32_t code);          // empty for a negative code
const char *MctpCommandCompletionCodeName(int32_t command, int32_t code);
