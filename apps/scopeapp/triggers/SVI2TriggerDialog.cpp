/*
 * Ties SVI2_Trigger to id 4123 through the shared family registration and returns that call's
 * result.
 */
#include "apps/scopeapp/triggers/SVI2TriggerDialog.h"

#include "apps/scopeapp/triggers/FamilyTriggerDialog.h"
#include "core/triggers/protocol/svi2/SVI2_Trigger.h"

namespace {
constexpr int kSvi2TriggerId = 4123;
}

bool RegisterSVI2TriggerDialog()
{
    return scopeapp::triggers::RegisterFamilyTriggerDialog<SVI2_Trigger>(kSvi2TriggerId);
}
