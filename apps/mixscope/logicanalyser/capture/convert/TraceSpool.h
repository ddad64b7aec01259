#pragma once
// One instrument of a stacked transitional-storage capture: its trace words (a value with the
// sample periods since the previous word) read from the controller, decoded into records of
// (time, value) that hold only the changes, kept in a temporary file and handed back one by one
// for the trace converter's merge.
//
// Record in the file, 12 bytes, little-endian, packed: time (int64, sample periods from the start
// of the instrument's data), value (uint32, the 24 data bits).

#include "apps/mixscope/logicanalyser/capture/convert/ConvertCommon.h"

#include <QString>

#include <cstdint>
#include <vector>

class LaConversionSource;

class TraceSpool
{
public:
    static constexpr int kRecordBytes = 12;
    static constexpr int64_t kWriteBatch = 3145728; // 262,144 records

    TraceSpool() = default;

    // A folder holding "KVB_Stack<index>.bin", raw trace words played back in place of the
    // instrument's own; empty (the default) for none.
    void SetReplacementFolder(const QString &folder) { m_strReplacementFolder = folder; }

    // Reads and decodes instrument `index`'s whole capture through the chunk buffer; false when
    // the record file cannot be written or read back.
    bool Fill(LaConversionSource &source, int index, char *buffer, uint64_t bufferSize);
    bool TriggerFound() const { return m_fTrigFound; }
    int64_t TriggerTime() const { return m_i64TrigTime; }
    bool Ready() const { return m_fReady; }
    int64_t FileSize() const { return m_i64FileSize; }
    QString FileName() const { return m_File.fileName(); }

    // Loads up to n records; true when at least one came.
    bool BeginRead(int64_t records);
    // The next record; false at the end of the records.
    bool NextRecord(int64_t &time, uint32_t &value);

private:
    // The next bytes of the replacement file into the chunk (its length becomes what was read);
    // false when there is no replacement file.
    bool ReplaceChunk(int index, char *buffer, uint64_t &length);

    SpoolFile m_File;
    bool m_fTrigFound = false;
    bool m_fReady = false;
    int64_t m_i64TrigTime = 0;
    int64_t m_i64FileSize = 0;
    int64_t m_i64ReadFill = 0;
    int64_t m_i64ReadPos = 0;
    std::vector<char> m_ReadBuffer;
    QString m_strReplacementFolder;
    int64_t m_i64ReplacementPos = 0;
};
