/*
 * Registers LIN_Trigger under id 4107, with picker and layout supplied by the family template.
 */
#include "apps/scopeapp/triggers/LINTriggerDialog.h"

#include "apps/scopeapp/triggers/FamilyTriggerDialog.h"
#include "core/triggers/protocol/lin/LIN_Trigger.h"

namespace {
constexpr int kLinTriggerId = 4107;
}

bool RegisterLINTriggerDialog()
{
    return scopeapp::triggers::RegisterFamilyTriggerDialog<LIN_Trigger>(kLinTriggerId);
}
