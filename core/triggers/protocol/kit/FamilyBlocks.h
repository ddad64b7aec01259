#pragma once
// The block layouts of the bus families whose trigger dialogs share one firmware form: the
// UART family (UART, Modbus: 416 bytes, Tx and Rx, the line settings and four condition
// entries) and the I2C family (I2C, SMBus, PMBus, I3C: 307 bytes, SCL and SDA, the parameter
// record and eight entries). Their copies are those of PackUartFamilyRecord and
// PackI2CFamilyRecord.

#include "core/triggers/protocol/kit/FamilyDescriptor.h"

namespace jx::triggers::kit {

constexpr int kUartFamilyBlockSize = 416;
constexpr int kI2CFamilyBlockSize = 307;

const FamilyDescriptor &UartFamilyDescriptor();
const FamilyDescriptor &I2CFamilyDescriptor();

} // namespace jx::triggers::kit
