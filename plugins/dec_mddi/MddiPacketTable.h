#pragma once
// The MDDI packet table: for every known packet type its name, whether it ends the link or has a
// reverse part, and its fields after the packet type (length, flags, name). Names are indexes
// into one name table that the records carry and the labels and the report read back.

#include <cstdint>

namespace Mddi {

// Field flags.
constexpr uint32_t kFieldCrc = 0x10;      // a CRC over the bytes collected since the last CRC
constexpr uint32_t kFieldReverse = 0x4;   // the first such field ends a packet's forward part
constexpr uint32_t kFieldNoRecord = 0xC00; // no fixed length: no record
constexpr uint32_t kFieldBytes = 0x1000;  // written byte by byte
constexpr uint32_t kFieldHalf = 0x2000;   // half of the length (two such fields share the rest)

// Packet flags.
constexpr uint32_t kPacketEndsLink = 0x1;    // after it the link waits for a wake-up
constexpr uint32_t kPacketReversePart = 0x2; // the client drives part of the packet

struct FieldRow {
    int32_t length; // > 0: bytes; <= 0: the packet length plus it
    uint32_t flags;
    int32_t name;   // index into the name table; 0 ends a list
};

struct PacketRow {
    int32_t type;
    int32_t name;
    const FieldRow *fields; // ended by a row with name 0
    uint32_t flags;
};

// The 50 packet types the table knows.
constexpr int kPacketRows = 50;
const PacketRow &PacketRowAt(int row);
// The row of a packet type, or the default row ("Reserved" with one field "Unfinished" of the
// whole packet length) for a type not in the table.
const PacketRow &PacketRowOf(int type);

// The name table: index 0 is the empty name; an index outside the table names nothing ("").
const char *NameOf(int index);
int NameCount();
// The index of a name, 0 when the table has no such name.
int NameIndex(const char *name);

// Indexes the decoder and the report name directly.
int PacketLengthName();
int WakeUpName();
int FillerPacketName();

} // namespace Mddi
