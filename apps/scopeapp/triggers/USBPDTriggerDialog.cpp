/*
 * Ties USBPD_Trigger to id 4127 through the shared family registration and returns that call's
 * result.
 */
#include "apps/scopeapp/triggers/USBPDTriggerDialog.h"

#include "apps/scopeapp/triggers/FamilyTriggerDialog.h"
#include "core/triggers/protocol/usbpd/USBPD_Trigger.h"

namespace {
constexpr int kUsbPdTriggerId = 4127;
}

bool RegisterUSBPDTriggerDialog()
{
    return scopeapp::triggers::RegisterFamilyTriggerDialog<USBPD_Trigger>(kUsbPdTriggerId);
}
