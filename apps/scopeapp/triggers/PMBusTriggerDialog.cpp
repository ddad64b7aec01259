/*
 * Ties trigger id 4113 to the PMBus_Trigger dialog class and hands back the registration helper's
 * result.
 */
#include "apps/scopeapp/triggers/PMBusTriggerDialog.h"

#include "apps/scopeapp/triggers/FamilyTriggerDialog.h"
#include "core/triggers/protocol/pmbus/PMBus_Trigger.h"

namespace {
constexpr int kPMBusTriggerId = 4113;
}

bool RegisterPMBusTriggerDialog()
{
    return scopeapp::triggers::RegisterFamilyTriggerDialog<PMBus_Trigger>(kPMBusTriggerId);
}
