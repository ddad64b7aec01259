/*
 * Registers eSPI_Trigger under id 4102 through the family template and returns what the
 * registration returns.
 */
#include "apps/scopeapp/triggers/ESPITriggerDialog.h"

#include "apps/scopeapp/triggers/FamilyTriggerDialog.h"
#include "core/triggers/protocol/espi/eSPI_Trigger.h"

namespace {
constexpr int kESpiTriggerId = 4102;
}

bool RegisterESPITriggerDialog()
{
    return scopeapp::triggers::RegisterFamilyTriggerDialog<eSPI_Trigger>(kESpiTriggerId);
}
