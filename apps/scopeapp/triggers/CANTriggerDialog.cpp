/*
 * Registers CAN_Trigger under id 4098, with JxSpinBox pickers and the Scope layout supplied by the
 * family template.
 */
#include "apps/scopeapp/triggers/CANTriggerDialog.h"

#include "apps/scopeapp/triggers/FamilyTriggerDialog.h"
#include "core/triggers/protocol/can/CAN_Trigger.h"

namespace {
constexpr int kCanTriggerId = 4098;
}

bool RegisterCANTriggerDialog()
{
    return scopeapp::triggers::RegisterFamilyTriggerDialog<CAN_Trigger>(kCanTriggerId);
}
