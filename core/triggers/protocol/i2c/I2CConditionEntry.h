#pragma once
// One match condition of the I2C-family trigger records (I2C, HID over I2C, SMBus, PMBus) as the
// protocol firmware reads it: 18 bytes, eight of them from record byte 363, the same bytes the
// firmware block carries from byte 163 and the I2C protocol module puts into its own block.
//
// Data bytes are right-aligned: with c significant data bytes (1-3) value and mask sit in the
// last c bytes of their fields and the acknowledge nibbles are shifted right by 4 - c.

#include "common/triggers/I2CFamilyRecord.h"

#include <cstddef>
#include <cstdint>

namespace jx::triggers {

#pragma pack(push, 1)
struct I2CConditionEntry
{
    // bits 0-1 address byte count; bit 2 address must differ; bit 3 data must differ; bit 4
    // kept; bits 5-6 always 0; bit 7 data at a fixed offset
    uint8_t flags;
    uint8_t addressValue[3];  // as sent on the bus, byte 0 first
    uint8_t addressMask[3];   // 1 bits are compared
    uint8_t addressAck;       // bits 0-2 address NACK; bits 4-6 address acknowledge checked
    uint8_t offsetEnd;        // offset + significant data bytes
    uint8_t dataValue[4];     // right-aligned
    uint8_t dataMask[4];      // right-aligned
    uint8_t dataAck;          // bits 0-3 data NACK nibble, bits 4-7 data ACK-check nibble
};
#pragma pack(pop)

namespace i2centry {
constexpr uint8_t kByteCountMask = 0x03;
constexpr uint8_t kAddressDiffers = 0x04;
constexpr uint8_t kDataDiffers = 0x08;
constexpr uint8_t kClearedBits = 0x60;
constexpr uint8_t kFixedOffset = 0x80;
} // namespace i2centry

// Entry n (0-7) of a record: record byte 363 + 18 n.
inline I2CConditionEntry *ConditionEntryOf(ClauseTrigRecord &record, int n)
{
    return reinterpret_cast<I2CConditionEntry *>(RecordBytes(record) + kI2CFamilyConditionOffset
                                                 + kI2CFamilyConditionSize * n);
}
inline const I2CConditionEntry *ConditionEntryOf(const ClauseTrigRecord &record, int n)
{
    return reinterpret_cast<const I2CConditionEntry *>(RecordBytes(record) + kI2CFamilyConditionOffset
                                                       + kI2CFamilyConditionSize * n);
}

} // namespace jx::triggers

static_assert(sizeof(jx::triggers::I2CConditionEntry) == jx::triggers::kI2CFamilyConditionSize);
static_assert(offsetof(jx::triggers::I2CConditionEntry, addressAck) == 7);
static_assert(offsetof(jx::triggers::I2CConditionEntry, offsetEnd) == 8);
static_assert(offsetof(jx::triggers::I2CConditionEntry, dataValue) == 9);
static_assert(offsetof(jx::triggers::I2CConditionEntry, dataMask) == 13);
static_assert(offsetof(jx::triggers::I2CConditionEntry, dataAck) == 17);
