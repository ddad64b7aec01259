/*
 * Registers DP_AUX_Trigger under id 4100 through the family template, which sets its picker
 * factory before registering the creator.
 */
#include "apps/scopeapp/triggers/DPAUXTriggerDialog.h"

#include "apps/scopeapp/triggers/FamilyTriggerDialog.h"
#include "core/triggers/protocol/dpaux/DP_AUX_Trigger.h"

namespace {
constexpr int kDPAUXTriggerId = 4100;
}

bool RegisterDPAUXTriggerDialog()
{
    return scopeapp::triggers::RegisterFamilyTriggerDialog<DP_AUX_Trigger>(kDPAUXTriggerId);
}
