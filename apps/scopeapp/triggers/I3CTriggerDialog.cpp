/*
 * Registers I3C_Trigger under id 4106, with picker and layout supplied by the family template.
 */
#include "apps/scopeapp/triggers/I3CTriggerDialog.h"

#include "apps/scopeapp/triggers/FamilyTriggerDialog.h"
#include "core/triggers/protocol/i3c/I3C_Trigger.h"

namespace {
constexpr int kI3cTriggerId = 4106;
}

bool RegisterI3CTriggerDialog()
{
    return scopeapp::triggers::RegisterFamilyTriggerDialog<I3C_Trigger>(kI3cTriggerId);
}
