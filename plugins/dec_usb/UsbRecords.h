#pragma once
// The record codes of the USB 1.1 decoder: the kind in bits 16-19 (with a check flag above), the
// value in the low bits; the standard-request records of SETUP data carry their kind in bits
// 20-31.

#include <cstdint>

namespace UsbRec {

constexpr uint32_t kReset = uint32_t(-3);
constexpr uint32_t kIdle = uint32_t(-2);
constexpr uint32_t kUnknown = uint32_t(-1);

constexpr uint32_t kPid = 0x10000;        // + line pattern (UsbPid)
constexpr uint32_t kSync = 0x10054;
constexpr uint32_t kLpmSubPid = 0x10029;
constexpr uint32_t kFrame = 0x20000;      // + 11-bit frame number
constexpr uint32_t kAddress = 0x30000;    // + 7 bits
constexpr uint32_t kEndpoint = 0x40000;   // + 4 bits
constexpr uint32_t kCrc5 = 0x50000;       // + 5 bits as received
constexpr uint32_t kCrc5Good = 0x10050000;
constexpr uint32_t kCrc16 = 0x60000;      // + 16 bits as received
constexpr uint32_t kCrc16Good = 0x20060000;
constexpr uint32_t kData = 0x70000;       // + byte
constexpr uint32_t kLpmVariable = 0x80000; // + 11 bits
constexpr uint32_t kStuffError = 0x90000;
constexpr uint32_t kError = 0xA0000;
constexpr uint32_t kEop = 0xF0000;

// The field kind of a packet record (bits 16-19), 0 for the request records.
inline uint32_t KindOf(uint32_t code) { return code & 0xF0000; }
inline bool IsPacketRecord(uint32_t code) { return code < 0x100000 || (code & 0xFFF00000u) == 0x10000000u || (code & 0xFFF00000u) == 0x20000000u; }

} // namespace UsbRec
