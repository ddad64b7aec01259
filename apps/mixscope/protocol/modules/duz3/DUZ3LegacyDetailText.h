#pragma once
// The descriptions of records stored in the earlier DUZ3 record layout: no detail blob, but a
// code word (the formatter's key, the regulator type flag and three packet bytes) and the raw
// packet bytes, explained in labelled lines with coloured values and the register names and
// field texts of the earlier register table.

#include "apps/mixscope/protocol/modules/duz3/DUZ3LegacyRegisterText.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <cstdint>

// What the earlier layout's descriptions keep between records: the current scale byte (bits
// 7..6 the input-voltage scale, bits 5..3 the output-current scale; -1 none), set by a telemetry
// record that carries it and cleared when a capture starts on the decode thread, and the
// register table's context (used on the GUI thread only).
struct DUZ3LegacyState
{
    std::atomic<int> scaleByte{-1};
    DUZ3RegisterTextContext registers;
};

// The description (before wrapping) of an earlier-layout record: code word, payload (the raw
// bytes after the first six; its last byte is the error code), the session's parameter block
// (may be null) and the record's regulator address (-1 when the record names none). Bytes a
// formatter would read beyond a short payload leave out the lines that need them.
QString DUZ3LegacyDescription(uint32_t code, const QByteArray &payload, const uint8_t *block, DUZ3LegacyState &state,
                              int address);

// The value text of one legacy telemetry word (index 0 to 7, 10-bit value) of the regulator at
// address (0 to 63) with type flag t.
QString DUZ3LegacyTelemetryValue(int t, int address, int index, unsigned value, const uint8_t *block, int scaleByte);
