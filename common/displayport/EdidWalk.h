#pragma once
// The walk of the EDID description tables: the decoder state the formatters work on, the field
// and label look-ups, the field-list walk and the walk of one 128-byte EDID block, which yield
// title/value rows. The AUX and DDC/EDID decoders call this core for the bytes of their
// transfers; gathering those bytes from the bus stays with them.

#include "common/displayport/EdidRecords.h"

#include <cstdint>
#include <string>
#include <vector>

namespace jx::edid {

struct EdidRow
{
    std::string title;
    std::string value;
    int offset = -1; // block offset of the entry the row was read from (-1: none)
};

// What a walk keeps between the records and entries of one transfer.
struct EdidDecoderState
{
    const EdidBlockEntry *table = nullptr; // the selected block table
    int entryIndex = 0;
    int callCount = 0;        // formatter calls in the current walk
    uint64_t accumulator = 0;
    uint32_t remembered = 0;  // kept across the entries of one transfer
    uint32_t selector = 0;
    uint32_t blockSum = 0;    // running byte sum of the current block
    int segment = 0;
    int offset = 0;
    int descriptorKind = 0;   // recorded by FmtDescriptor18's probe
    int failure = 0;          // kWalk* bits of the walks since the caller cleared it
};

// Why a walk ended early (bits of EdidDecoderState::failure). The DDC interpreter tells the user
// of both.
inline constexpr int kWalkJumpNotFound = 1;   // a jump named a label the list does not hold
inline constexpr int kWalkFormatterFailed = 2; // a formatter refused its bytes

// A formatter: writes its text into text (128 bytes) from the gathered value bytes and their
// total width; a negative result stops the walk.
int CallEdidFormatter(EdidFormatter formatter, EdidDecoderState &state, char *text, const uint8_t *bytes,
                      int byteCount, int widthBits);

// The value of a field in the entry's bytes (count bytes); false when the record or the data is
// missing or the field lies beyond the bytes.
bool ExtractEdidField(const EdidFieldDesc *field, const uint8_t *data, int count, uint8_t *value);

// Names of a null-terminated list; 0 for none.
int CountValueNames(const char *const *names);

// The index of the record before the one labelled key in the entry's list, searching up to the
// end of the list; -1 for key 0 or when no record carries it.
int FindEdidLabel(const EdidFieldDesc *fields, int32_t key);

// Walks a field list over the entry's bytes, appending rows; the last formatter result (0 when
// none), or the formatter's negative result (failure kWalkFormatterFailed). A jump to a label the
// list does not hold ends the walk with 0 and failure kWalkJumpNotFound.
int WalkEdidFieldList(EdidDecoderState &state, std::vector<EdidRow> &rows, const EdidBlockEntry &entry,
                      const uint8_t *data, int count);

// Walks an HDCP register entry over its bytes: the field-list walk without jumps, a formatter
// taking all of the entry's bytes.
int WalkHdcpFieldList(EdidDecoderState &state, std::vector<EdidRow> &rows, const HdcpRegisterEntry &entry,
                      const uint8_t *data, int count);

// The entry of an HDCP table starting at a register offset, or -1.
int FindHdcpEntry(const HdcpRegisterEntry *table, uint32_t offset);

// The entry whose key is the block offset, up to the end entry; -1 when none (keys 0xFF are
// never found).
int FindEdidBlockEntry(const EdidBlockEntry *table, uint32_t key);

// The table of a block: EdidVtbExtTable for an extension tag 0x10, EdidLsExtTable for 0x50,
// EdidBaseBlockTable for block 0; null for other extensions, which have no table.
const EdidBlockEntry *SelectEdidBlockTable(int blockIndex, uint8_t tag);

// Walks one 128-byte block by its table (entry advance by entryFlags, selector gating, repeats,
// skips, running checksum); an extension block without a table as its tag and its bytes, 16 to
// a row. Fewer than 128 bytes: false, no rows. A formatter's refusal ends the block's walk
// (failure kWalkFormatterFailed); a missing jump target ends only its entry's walk (failure
// kWalkJumpNotFound, kept for the caller).
bool WalkEdidBlock(EdidDecoderState &state, std::vector<EdidRow> &rows, const uint8_t *block, int count,
                   int blockIndex);

} // namespace jx::edid
