/*
 * Ties SPMI_Trigger to id 4122 through the shared family registration and returns that call's
 * result.
 */
#include "apps/scopeapp/triggers/SPMITriggerDialog.h"

#include "apps/scopeapp/triggers/FamilyTriggerDialog.h"
#include "core/triggers/protocol/spmi/SPMI_Trigger.h"

namespace {
constexpr int kSpmiTriggerId = 4122;
}

bool RegisterSPMITriggerDialog()
{
    return scopeapp::triggers::RegisterFamilyTriggerDialog<SPMI_Trigger>(kSpmiTriggerId);
}
