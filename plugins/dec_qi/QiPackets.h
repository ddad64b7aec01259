#pragma once
// The Qi record layout, the record type names with their colour slots, the packet table (header
// byte -> name, message length, field table) and the message field tables of advanced decode.

#include <cstdint>
#include <string>
#include <vector>

namespace Qi {

// Record types: each record is two code entries (type, value) at one position.
enum RecordType : uint32_t { kPreamble, kHeader, kMessage, kCheckSum, kCheckSumError, kStart, kParity, kStop,
                             kIdle, kUnknown };

// "Preamble", "Header ", ... by type 0..9 (types past 9 are "Unknown"), and the colour slot.
const char *TypeName(uint32_t type);
int TypeSlot(uint32_t type);

// The message length the header byte announces.
int MessageLength(uint32_t header);

enum class Fields { kNone, kEndPowerTransfer, kConfiguration, kIdentification, kExtendedIdentification };
struct Packet {
    const char *name;
    int bytes;
    Fields fields;
};
// The first row of the packet table whose header matches; "Reserved" with one byte for others.
const Packet &PacketOf(uint32_t header);

// The rows advanced decode shows for a packet's message bytes (empty without a field table).
std::vector<std::string> FieldRows(Fields fields, const uint8_t *bytes, int count);

} // namespace Qi
