/*
 * Ties SMBus_Trigger to id 4119 through the shared family registration and returns that call's
 * result.
 */
#include "apps/scopeapp/triggers/SMBusTriggerDialog.h"

#include "apps/scopeapp/triggers/FamilyTriggerDialog.h"
#include "core/triggers/protocol/smbus/SMBus_Trigger.h"

namespace {
constexpr int kSmbusTriggerId = 4119;
}

bool RegisterSMBusTriggerDialog()
{
    return scopeapp::triggers::RegisterFamilyTriggerDialog<SMBus_Trigger>(kSmbusTriggerId);
}
