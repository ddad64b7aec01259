/*
 * Ties USB11_Trigger to id 4128 through the shared family registration and returns that call's
 * result.
 */
#include "apps/scopeapp/triggers/USB11TriggerDialog.h"

#include "apps/scopeapp/triggers/FamilyTriggerDialog.h"
#include "core/triggers/protocol/usb11/USB11_Trigger.h"

namespace {
constexpr int kUsb11TriggerId = 4128;
}

bool RegisterUSB11TriggerDialog()
{
    return scopeapp::triggers::RegisterFamilyTriggerDialog<USB11_Trigger>(kUsb11TriggerId);
}
