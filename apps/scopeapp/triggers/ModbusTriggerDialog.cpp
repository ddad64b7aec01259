/*
 * Ties trigger id 4112 to the ModBus_Trigger dialog class and hands back the registration helper's
 * result.
 */
#include "apps/scopeapp/triggers/ModbusTriggerDialog.h"

#include "apps/scopeapp/triggers/FamilyTriggerDialog.h"
#include "core/triggers/protocol/modbus/ModBus_Trigger.h"

namespace {
constexpr int kModbusTriggerId = 4112;
}

bool RegisterModbusTriggerDialog()
{
    return scopeapp::triggers::RegisterFamilyTriggerDialog<ModBus_Trigger>(kModbusTriggerId);
}
