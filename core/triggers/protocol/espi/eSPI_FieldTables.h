#pragma once
// The eSPI packets a trigger condition can match: the command op-code types and response types,
// the cycle types a packet may carry and the fields of each packet in wire order. The tables
// are generated from eSPIFieldTables.json; this header gives the lookups, the texts and the
// walk that cuts a field list into the byte pieces the condition editor shows.

#include <QString>

#include <cstdint>
#include <vector>

namespace jx::triggers::espi {

enum FieldKind : int
{
    kKindCycleType = 0, // chosen in the side's cycle-type combo box
    kKindHeader = 1,
    kKindData = 2,
    kKindShown = 3,     // CRC, any op-code, any response: shown, never compared
    kKindStatus = 4,
    kKindOpCode = 5,
    kKindTag = 6,
    kKindLength = 7,
    kKindResponse = 8,
};
constexpr int kFieldRepeat = 0x10;

struct FieldDesc
{
    const char *name;   // null ends a list
    int width;          // bits; -1 is 64 (eight data bytes)
    int flags;          // bits 0-3 kind, bit 4 repeat
    int Kind() const { return flags & 0x0F; }
    bool Repeats() const { return (flags & kFieldRepeat) != 0; }
    int Bits() const { return width < 0 ? 64 : width; }
};

struct CycleEntry
{
    const char *name;   // null ends a list
    uint8_t value;
    uint8_t mask;
    const FieldDesc *fields;
};

enum DataDirection : int
{
    kDirNone = 0,
    kDirCommand = 1,
    kDirResponse = 2,
};

struct PacketType
{
    const char *name;
    uint8_t value;
    uint8_t mask;
    bool plainText;            // its texts carry no hexadecimal suffix
    const FieldDesc *fields;   // the packet's fields, or
    const CycleEntry *cycles;  // the cycle list whose entry names them
    int direction;             // DataDirection of the data bytes
};

extern const PacketType *const kOpCodeTypeTable;
extern const int kOpCodeTypeCount;     // 34
extern const PacketType *const kResponseTypeTable;
extern const int kResponseTypeCount;   // 12
extern const int kFieldListCount;      // 31
extern const int kCycleListCount;      // 3

// The op-code type without a response phase: the editor disables the response and data
// controls for it.
constexpr int kOpCodeTypeReset = 32;

// Rows outside the tables read as row 0.
const PacketType &OpCodeType(int index);
const PacketType &ResponseType(int index);
int CycleCount(const PacketType &row);
// Null outside the row's cycle list.
const CycleEntry *CycleAt(const PacketType &row, int index);
// The row's own field list, else that of its cycle entry at cycleIndex, else null.
const FieldDesc *FieldListOf(const PacketType &row, int cycleIndex);

QString PacketTypeText(const PacketType &row);
QString CommandCycleText(const PacketType &opCodeRow, const CycleEntry &entry);
QString ResponseCycleText(const PacketType &responseRow, const CycleEntry &entry);

// The fields of a list in walk order: a data field with the repeat flag sends the walk back
// one descriptor while the side's 64-bit data budget (8 bits per data field) lasts.
std::vector<const FieldDesc *> WalkFields(const FieldDesc *list);

// One byte piece of a field: never crosses a byte boundary.
struct FieldPiece
{
    const FieldDesc *field;
    int byte;     // wire byte of the side the piece sits in (0 first)
    int bits;     // width of the piece
    int shift;    // position of its lowest bit within the byte
};
std::vector<FieldPiece> PiecesOf(const FieldDesc *list);

} // namespace jx::triggers::espi

// The text of op-code type `index` as the protocol analyser's eSPI page shows it.
QString eSPI_OpCodeTypeText(int index);
