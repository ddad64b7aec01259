/*
 * Registers MDIO_Trigger under id 4109, with picker and layout supplied by the family template.
 */
#include "apps/scopeapp/triggers/MDIOTriggerDialog.h"

#include "apps/scopeapp/triggers/FamilyTriggerDialog.h"
#include "core/triggers/protocol/mdio/MDIO_Trigger.h"

namespace {
constexpr int kMdioTriggerId = 4109;
}

bool RegisterMDIOTriggerDialog()
{
    return scopeapp::triggers::RegisterFamilyTriggerDialog<MDIO_Trigger>(kMdioTriggerId);
}
