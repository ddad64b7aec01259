/*
 * Ties trigger id 4114 to the ProfiBus_Trigger dialog class and hands back the registration
 * helper's result.
 */
#include "apps/scopeapp/triggers/ProfibusTriggerDialog.h"

#include "apps/scopeapp/triggers/FamilyTriggerDialog.h"
#include "core/triggers/protocol/profibus/ProfiBus_Trigger.h"

namespace {
constexpr int kProfibusTriggerId = 4114;
}

bool RegisterProfibusTriggerDialog()
{
    return scopeapp::triggers::RegisterFamilyTriggerDialog<ProfiBus_Trigger>(kProfibusTriggerId);
}
