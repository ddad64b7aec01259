#pragma once
// The record codes of the MIPI RFFE decoder plug-in, as the oscilloscope's RFFE validation test
// reads them straight from the decode: one kind bit per record, value bits and flags below it.
// The decoder writes them and the validation test reads them through these names only.

#include <cstdint>

namespace rffe {

// Kind bits.
constexpr uint32_t kIdle = 0x80000000u;          // with kFrameEnd: end of a frame; alone: end of the capture
constexpr uint32_t kSsc = 0x40000000u;           // sequence start condition: a packet begins
constexpr uint32_t kCommandParity = 0x20000000u;
constexpr uint32_t kAddressParity = 0x10000000u;
constexpr uint32_t kDataParity = 0x08000000u;
constexpr uint32_t kSlaveAddress = 0x04000000u;  // bits 0-3 the SA; kMasterId: a MID
constexpr uint32_t kCommand = 0x02000000u;       // bits 0-11 the command kind
constexpr uint32_t kByteCount = 0x01000000u;
constexpr uint32_t kAddress = 0x00800000u;
constexpr uint32_t kUpperAddress = 0x00400000u;
constexpr uint32_t kLowerAddress = 0x00200000u;
constexpr uint32_t kData = 0x00100000u;
constexpr uint32_t kBusParkLow = 0x00040000u;
constexpr uint32_t kBusParkHigh = 0x00020000u;   // SDATA high in the bus park: an error
constexpr uint32_t kUnknown = 0x00010000u;       // bit 0: bus park loss
constexpr uint32_t kMask = 0x00000800u;          // mask byte of a masked write

// Flags.
constexpr uint32_t kParityError = 0x00080000u;
constexpr uint32_t kBusParkByteCountError = 0x00008000u;
constexpr uint32_t kByteCountError = 0x00004000u;
constexpr uint32_t kFrameEnd = 0x00002000u;
constexpr uint32_t kInterruptSlot = 0x00001000u;
constexpr uint32_t kMasterId = 0x00000400u;      // on SA: the field is a MID; on data: handover data
constexpr uint32_t kSlowRead = 0x00000200u;      // data read at a slow clock

constexpr uint32_t kCommandKindMask = 0x0FFFu;
constexpr uint32_t kFrameEndCode = kIdle | kFrameEnd;
constexpr uint32_t kBusParkLoss = kUnknown | 1u;

// Command kinds (bits 0-11 of a command record).
enum CommandKind : uint32_t {
    kExtWrite = 1, kExtRead = 2, kExtWriteLong = 4, kExtReadLong = 8, kRegWrite = 16, kRegRead = 32,
    kReg0Write = 64, kUnknownCommand = 128, kInterruptSummary = 256, kMaskedWrite = 257,
    kOwnershipHandover = 258, kMasterWrite = 259, kMasterRead = 260, kContextWrite = 261, kContextRead = 262,
};

// The kinds whose data the slave sends (the validation test's read kinds).
constexpr bool IsReadKind(uint32_t kind)
{
    return kind == kExtRead || kind == kExtReadLong || kind == kRegRead || kind == kInterruptSummary ||
           kind == kOwnershipHandover || kind == kMasterRead || kind == kContextRead;
}

} // namespace rffe
