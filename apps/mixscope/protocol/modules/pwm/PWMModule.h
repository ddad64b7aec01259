#pragma once
// The PWM protocol module (id 2370): its row of the protocol table. The module draws chart
// points instead of records, so it has no column list, statistics or filtering.

#include "apps/mixscope/protocol/session/PAProtocolEntry.h"

// The row's operations (tests register them under their own control).
PAProtocolOps PWMModuleOps();
bool RegisterPWMModule();
