/*
 * Ties RFFE_Trigger to id 4115 through the shared family registration and returns that call's
 * result.
 */
#include "apps/scopeapp/triggers/RFFETriggerDialog.h"

#include "apps/scopeapp/triggers/FamilyTriggerDialog.h"
#include "core/triggers/protocol/rffe/RFFE_Trigger.h"

namespace {
constexpr int kRffeTriggerId = 4115;
}

bool RegisterRFFETriggerDialog()
{
    return scopeapp::triggers::RegisterFamilyTriggerDialog<RFFE_Trigger>(kRffeTriggerId);
}
