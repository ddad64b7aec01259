#pragma once
// The sideband messages that a DisplayPort multi-stream source writes into the DPCD message box
// (01000h-01FFFh): the message header and, for the request types known here, the body fields,
// read from the bytes collected so far (at most 64). Each row is a field name and its value.

#include <QString>

#include <cstdint>

struct DpAuxSidebandField
{
    int16_t countRef;  // 1-254: repeated by that field's value (inside a group); 255: filler
    int16_t width;     // bits; 128 a 16-byte value
    int16_t groupRef;  // the run of fields carrying it repeats by that field's value
    const char *name;
};

struct DpAuxSidebandMessage
{
    int32_t id;
    const char *name;
    const DpAuxSidebandField *fields;  // ended by count reference and width -1
};

extern const DpAuxSidebandMessage DpAuxSidebandTable[15];

class DpAuxSidebandSink
{
public:
    virtual ~DpAuxSidebandSink() = default;
    virtual void Row(const QString &name, const QString &value) = 0;
};

constexpr int kDpAuxSidebandSlots = 64;

// The rows of the buffer's first count bytes (the buffer has 64 slots, zero past count).
void DpAuxSidebandRows(const uint8_t (&buffer)[kDpAuxSidebandSlots], int count, DpAuxSidebandSink &sink);
