/*
 * Ties SENT_Trigger to id 4117 through the shared family registration and returns that call's
 * result.
 */
#include "apps/scopeapp/triggers/SENTTriggerDialog.h"

#include "apps/scopeapp/triggers/FamilyTriggerDialog.h"
#include "core/triggers/protocol/sent/SENT_Trigger.h"

namespace {
constexpr int kSentTriggerId = 4117;
}

bool RegisterSENTTriggerDialog()
{
    return scopeapp::triggers::RegisterFamilyTriggerDialog<SENT_Trigger>(kSentTriggerId);
}
