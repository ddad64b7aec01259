/*
 * Describes where the UART and I2C families keep their channels and which record ranges go into
 * the firmware block. The copies are written one after another behind the clause program, so their
 * order is part of the layout. Each description is built on first use and then shared by all
 * callers.
 */
#include "core/triggers/protocol/kit/FamilyBlocks.h"

#include "common/triggers/I2CFamilyRecord.h"
#include "common/triggers/UartFamilyRecord.h"

namespace jx::triggers::kit {

namespace {
constexpr int kBusSignal0Offset = 329;   // Tx / SCL
constexpr int kBusSignal1Offset = 333;   // Rx / SDA
} // namespace

const FamilyDescriptor &UartFamilyDescriptor()
{
    static const FamilyDescriptor family{
        kUartFamilyBlockSize,
        {kBusSignal0Offset, kBusSignal1Offset},
        {0, 1},
        {{kUartFamilySettingsOffset, kUartFamilySettingsSize},
         {kUartFamilyConditionOffset, kUartFamilyConditionSize * kUartFamilyBlockConditions}},
    };
    return family;
}

const FamilyDescriptor &I2CFamilyDescriptor()
{
    static const FamilyDescriptor family{
        kI2CFamilyBlockSize,
        {kBusSignal0Offset, kBusSignal1Offset},
        {0, 1},
        {{kI2CFamilyParamOffset, kI2CFamilyParamSize},
         {kI2CFamilyConditionOffset, kI2CFamilyConditionSize * kI2CFamilyConditionCount}},
    };
    return family;
}

} // namespace jx::triggers::kit
