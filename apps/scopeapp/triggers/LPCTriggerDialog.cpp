/*
 * Registers LPC_Trigger under id 4108, with picker and layout supplied by the family template.
 */
#include "apps/scopeapp/triggers/LPCTriggerDialog.h"

#include "apps/scopeapp/triggers/FamilyTriggerDialog.h"
#include "core/triggers/protocol/lpc/LPC_Trigger.h"

namespace {
constexpr int kLpcTriggerId = 4108;
}

bool RegisterLPCTriggerDialog()
{
    return scopeapp::triggers::RegisterFamilyTriggerDialog<LPC_Trigger>(kLpcTriggerId);
}
