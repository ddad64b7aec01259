/*
 * Ties SFlash_Trigger to id 4118 through the shared family registration and returns that call's
 * result.
 */
#include "apps/scopeapp/triggers/SFlashTriggerDialog.h"

#include "apps/scopeapp/triggers/FamilyTriggerDialog.h"
#include "core/triggers/protocol/sflash/SFlash_Trigger.h"

namespace {
constexpr int kSFlashTriggerId = 4118;
}

bool RegisterSFlashTriggerDialog()
{
    return scopeapp::triggers::RegisterFamilyTriggerDialog<SFlash_Trigger>(kSFlashTriggerId);
}
