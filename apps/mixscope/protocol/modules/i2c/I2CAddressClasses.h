#pragma once
// What the I2C and HID over I2C modules share of the bus: the reserved-address classes of a
// frame's first byte, the clock-stretching event texts, and the capture word of the instrument's
// I2C protocol engine.

#include "apps/mixscope/protocol/capture/CaptureWordField.h"

#include <cstdint>

struct I2CAddressClass
{
    uint8_t value;   // A & mask must equal this (A = the byte's upper seven bits)
    uint8_t mask;
    int8_t rw;       // -1 any, else the R/W bit the row needs
    const char *text;
};
constexpr int kI2CAddressClassCount = 8;
constexpr int kI2CClass10Bit = 7;        // "10-bit slave addressing"
constexpr int kI2CClassHsMaster = 5;     // "Hs-mode master code"
constexpr int kI2CClassOrdinary = 8;     // no reserved class: " "
extern const I2CAddressClass I2CAddressClasses[kI2CAddressClassCount];

// The first matching row's index, 8 when none matches.
int ClassifyI2CAddressByte(uint32_t byte);
// The Information text of a class (" " for 8 and anything outside the table).
const char *I2CAddressClassText(int cls);

// The clock-stretching events of the capture word: 12, 13 and 14; null for other codes.
const char *I2CEventText(uint32_t code);

// The fields of one capture word (targets of the word layout).
struct I2CWordFields
{
    uint32_t ack = 0;        // bit 0: 0 ACK, 1 NACK
    uint32_t stop = 0;       // bit 9
    uint32_t restart = 0;    // bit 10
    uint32_t start = 0;      // bit 11
    uint32_t byteValid = 0;  // bit 12: bits 8..0 carry a byte
    uint32_t byte = 0;       // bits 8..1
    uint32_t event = 0;      // bits 16..13
    uint32_t field7 = 0;     // bits 23..17, not read
};

// The layout list over f, in the engine's order, ended by the empty entry.
void I2CWordLayout(I2CWordFields &f, CaptureWordField (&list)[9]);

// A data word of the engine (the inverse of the layout; for tests and simulations).
namespace I2CWord {
constexpr uint32_t kNack = 1u << 0;
constexpr uint32_t kStop = 1u << 9;
constexpr uint32_t kRestart = 1u << 10;
constexpr uint32_t kStart = 1u << 11;
constexpr uint32_t kByteValid = 1u << 12;
inline uint32_t Byte(uint8_t value, bool nack) { return kByteValid | uint32_t(value) << 1 | (nack ? kNack : 0); }
inline uint32_t Event(uint32_t code) { return (code & 0xF) << 13; }
} // namespace I2CWord
