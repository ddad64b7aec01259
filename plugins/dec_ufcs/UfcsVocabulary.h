#pragma once
// The UFCS vocabulary: header fields, message types, addresses, control commands, data messages
// and the field layout of each data message's object, as the texts the report shows.

#include <cstdint>
#include <string>

namespace Ufcs {

enum class MessageKind : uint8_t { kNone, kControl, kData, kVendor };

const char *ControlName(uint32_t command);   // low four bits
const char *DataMessageName(uint32_t command); // "Reserved" outside 0x01..0x0B
const char *MessageTypeName(uint32_t type);   // 0..7

struct DataObjectLayout {
    int bytes = 0;   // per object
    int fields = 0;  // per object
    int objects = 0; // described per message
};
DataObjectLayout LayoutOf(uint32_t command);

// Bits hi..lo of the n-byte big-endian number in `bytes` (one byte a word); 0 when lo > hi.
uint64_t ExtractBits(int n, const uint32_t *bytes, int hi, int lo);

// Header field 0..3 of the two header bytes; false (nothing) for any other field.
bool HeaderFieldText(int field, const uint32_t header[2], std::string *out);
// The command cell of description line `line` for the message bytes after the header; false
// when the text means nothing (an empty text).
bool CommandText(MessageKind kind, int line, const uint32_t *bytes, std::string *out);
// Field `field` of a data object of `command` from its bytes; raises `lineCount` to the field
// count, takes the object's bytes from `unconsumed` after its last field. False when nothing was
// written.
bool DataObjectText(int *lineCount, uint32_t command, int field, const uint32_t *object, int *unconsumed,
                    std::string *out);

} // namespace Ufcs
