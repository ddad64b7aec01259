#pragma once
// The record codes of the MIPI SPMI decoder plug-in: the record type in bits 16-31, the value in
// bits 0-15. The oscilloscope's SPMI validation test reads the types through these names.

#include <cstdint>

namespace spmi {

enum RecordType : uint32_t {
    kArbitrationStart = 0, kConnectBit = 1, kArbitrationBit = 2, kSecondaryRequestBit = 3,
    kSsc = 5, kCommand = 6, kData = 8, kNoResponse = 9, kParity = 10, kBusPark = 11, kAcknowledge = 12,
    kError = 13, kMasterPriority = 16, kMasterSecondary = 17, kArbitrationSlave = 18, kMasterId = 19,
    kSlaveAddress = 20, kRegisterAddress = 21, kIdle = 23, kUndefined = 24, kBusHandover = 25,
    kTransferLevel = 26, kTransferMasterId = 27, kConnectMasterId = 28, kSecondarySlave = 29,
};

inline constexpr uint32_t Code(uint32_t type, uint32_t value) { return type << 16 | (value & 0xFFFF); }
inline constexpr uint32_t TypeOf(uint32_t code) { return code >> 16; }
inline constexpr uint32_t ValueOf(uint32_t code) { return code & 0xFFFF; }

// The types the validation test treats as the start of a packet (SSC, bus park, bus handover).
inline constexpr bool IsPacketBoundary(uint32_t type)
{
    return type == kSsc || type == kBusPark || type == kBusHandover;
}

} // namespace spmi
