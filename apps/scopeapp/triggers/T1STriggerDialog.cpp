/*
 * Ties XBaseT1S_Trigger to id 4130 through the shared family registration and returns that call's
 * result.
 */
#include "apps/scopeapp/triggers/T1STriggerDialog.h"

#include "apps/scopeapp/triggers/FamilyTriggerDialog.h"
#include "core/triggers/protocol/t1s/XBaseT1S_Trigger.h"

namespace {
constexpr int kT1STriggerId = 4130;
}

bool RegisterT1STriggerDialog()
{
    return scopeapp::triggers::RegisterFamilyTriggerDialog<XBaseT1S_Trigger>(kT1STriggerId);
}
