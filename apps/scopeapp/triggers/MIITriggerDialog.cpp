/*
 * Registers MII_Trigger under id 4110, with picker and layout supplied by the family template.
 */
#include "apps/scopeapp/triggers/MIITriggerDialog.h"

#include "apps/scopeapp/triggers/FamilyTriggerDialog.h"
#include "core/triggers/protocol/mii/MII_Trigger.h"

namespace {
constexpr int kMiiTriggerId = 4110;
}

bool RegisterMIITriggerDialog()
{
    return scopeapp::triggers::RegisterFamilyTriggerDialog<MII_Trigger>(kMiiTriggerId);
}
