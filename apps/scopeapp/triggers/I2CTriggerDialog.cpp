/*
 * Registers two separate dialog classes, I2C_Trigger under 4104 and HIDoverI2C_Trigger under 4103.
 * Each call sets the picker factory of its own class, so neither depends on the other.
 */
#include "apps/scopeapp/triggers/I2CTriggerDialog.h"

#include "apps/scopeapp/triggers/FamilyTriggerDialog.h"
#include "core/triggers/protocol/hidi2c/HIDoverI2C_Trigger.h"
#include "core/triggers/protocol/i2c/I2C_Trigger.h"

namespace {
constexpr int kHidOverI2CTriggerId = 4103;
constexpr int kI2CTriggerId = 4104;
} // namespace

bool RegisterI2CTriggerDialog()
{
    return scopeapp::triggers::RegisterFamilyTriggerDialog<I2C_Trigger>(kI2CTriggerId);
}

bool RegisterHIDoverI2CTriggerDialog()
{
    return scopeapp::triggers::RegisterFamilyTriggerDialog<HIDoverI2C_Trigger>(kHidOverI2CTriggerId);
}
