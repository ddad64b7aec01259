#pragma once
// The PROFIBUS FDL frame types a frame condition can match, in the order the record's frame-type
// index counts them: each with its start-delimiter code and the bytes of the frame as the
// condition editor shows them (header bytes and data bytes editable, the rest shown only).

#include <cstdint>

namespace jx::triggers::profibus {

enum class FieldKind
{
    Header,    // one byte, stored at header position valueIndex
    Data,      // the eight data bytes, stored from data index 0
    Display,   // shown, not stored
};

struct FrameField
{
    const char *name;
    int bytes;
    FieldKind kind;
    int valueIndex;
    const char *fixedText;   // nullptr: none
};

struct FrameType
{
    const char *name;
    uint8_t code;
    const FrameField *fields;
    int fieldCount;
    int headerFields;
    bool hasData;
};

constexpr int kFrameTypeCount = 5;
constexpr int kHeaderBytes = 5;
constexpr int kDataBytes = 8;
constexpr int kMaxShownBytes = 18;   // SD2: 3 + 5 + 8 + 2

// Type `index`; an index outside the table gives type 0.
const FrameType &FrameTypeAt(int index);
// The index a stored index stands for: itself inside the table, else 0.
int ValidFrameType(int index);

} // namespace jx::triggers::profibus
