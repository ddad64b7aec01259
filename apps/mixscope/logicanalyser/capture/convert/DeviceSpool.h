#pragma once
// One instrument of a mixed-signal device-memory (or logger) capture: its chunks read from the
// controller into a temporary file, without their 16-byte trailers, with the trigger position
// and start address the trailers give.
//
// Chunk trailer (the last 16 bytes of every chunk): bytes 0-3 the low 32 bits of the start
// address; byte 8 flags (bit 1 the chunk holds the trigger, bit 3 the last chunk); byte 11 the
// start address bits 32-39; bytes 12-15 the trigger word (bits 0-12 and 16-18 used).

#include "apps/mixscope/logicanalyser/capture/convert/ConvertCommon.h"

#include <cstdint>

class LaConversionSource;

class DeviceSpool
{
public:
    static constexpr int kTrailerBytes = 16;

    // Spools instrument `index`'s chunks (each at most bufferSize bytes); false when the file
    // cannot be written or read back.
    bool Fill(LaConversionSource &source, int index, char *buffer, uint64_t bufferSize);

    bool TriggerFound() const { return m_fTrigFound; }
    // In nibbles of the spooled data; may be negative for a trigger word at a chunk's very start.
    int64_t TriggerPosition() const { return m_i64TrigPos; }
    int64_t StartAddress() const { return m_i64StartAddress; }
    int64_t SpooledBytes() const { return m_i64Spooled; }
    bool Ready() const { return m_fReady; }
    QFile &File() { return m_File.file(); }

private:
    SpoolFile m_File;
    bool m_fTrigFound = false;
    int64_t m_i64TrigPos = 0;
    int64_t m_i64StartAddress = 0;
    int64_t m_i64Spooled = 0;
    bool m_fReady = false;
};
