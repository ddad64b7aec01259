#pragma once
// What one I2C-family match condition holds between its editor and its record entry, and the
// conversions both condition kinds (typed data bytes, HID descriptor choices) share: the
// address text of the editor to address bytes and back, and the fields to the 18-byte entry.

#include "core/triggers/clause/PatternWord.h"
#include "core/triggers/protocol/i2c/I2CConditionEntry.h"

#include <QString>

#include <cstdint>

namespace jx::triggers {

enum I2CAddressMode : uint8_t
{
    kAddress7Bit = 0,
    kAddress8Bit = 1,  // R/W included
    kAddress10Bit = 2,
};

struct I2CConditionFields
{
    uint8_t addressBytes = 1;      // 1 for 7-bit and 8-bit addressing, 2 for 10-bit
    uint8_t addressValue[3] = {};  // as sent on the bus
    uint8_t addressMask[3] = {};   // 1 bits are compared
    uint8_t dataValue[4] = {};     // data byte 0 .. 3 in bus order
    uint8_t dataMask[4] = {};
    uint8_t fixedOffset = 0;       // data at a fixed byte offset
    uint8_t offset = 0;            // byte offset of data byte 0 when fixed, else 0
    uint8_t addressNack = 0;       // the address byte must be not acknowledged
    uint8_t addressAckCheck = 0;   // the address acknowledge is compared
    uint8_t dataNackNibble = 0;    // copy of dataNackBits
    uint8_t dataAckNibble = 0;     // copy of dataAckBits
    uint8_t dataEqual = 1;         // 0: the data must differ from the pattern
    uint8_t addressEqual = 1;      // 0: the address must differ from the pattern
    uint8_t addressMode = kAddress7Bit;
    uint8_t dataNackBits = 0;      // bit (3 - k): data byte k must be not acknowledged
    uint8_t dataAckBits = 0;       // bit (3 - k): the acknowledge of data byte k is compared
};

// Significant data bytes of a condition: 1 + the last data byte with a mask (and, when acks
// count, with its acknowledge checked); 0 when none.
int SignificantDataBytes(const I2CConditionFields &fields, bool acksCount);

// Fields into an entry. hid: the HID over I2C form (equal flags and acknowledges of the data
// play no part, the data nibbles are 0).
void StoreConditionEntry(const I2CConditionFields &fields, I2CConditionEntry &entry, bool hid);
// Entry into fields (offset, mode and the per-byte bit sets come from the record bytes
// outside the entry and are the caller's). Clears bits 5-6 of the entry's flag byte.
void LoadConditionEntry(I2CConditionEntry &entry, I2CConditionFields &fields, bool hid);
// The right-aligned data bytes of a loaded entry back to bus order, for the stored offset.
void UnalignData(const I2CConditionEntry &entry, I2CConditionFields &fields);

// The address part of an editor into the fields: the mode index, the text ("50h", "XXXh"), the
// R/W choice (0 "---", 1 "Read", 2 "Write") and the ACK choice (0 "---", 1 "ACK", 2 "NACK").
void StoreAddress(I2CConditionFields &fields, int mode, const QString &text, int rw, int ack);

struct I2CAddressView
{
    int mode = 0;
    QString text;   // hexadecimal pattern text, X for don't-care digits
    int rw = 0;
    int ack = 0;
};
// The fields' address as the editor shows it.
I2CAddressView LoadAddress(const I2CConditionFields &fields);


} // namespace jx::triggers
