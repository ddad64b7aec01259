/*
 * Ties SVID_Trigger to id 4125 through the shared family registration and returns that call's
 * result.
 */
#include "apps/scopeapp/triggers/SVIDTriggerDialog.h"

#include "apps/scopeapp/triggers/FamilyTriggerDialog.h"
#include "core/triggers/protocol/svid/SVID_Trigger.h"

namespace {
constexpr int kSvidTriggerId = 4125;
}

bool RegisterSVIDTriggerDialog()
{
    return scopeapp::triggers::RegisterFamilyTriggerDialog<SVID_Trigger>(kSvidTriggerId);
}
