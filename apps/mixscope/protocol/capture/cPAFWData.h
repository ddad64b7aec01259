#pragma once
// Base of every protocol module's reader of the capture stream. It walks a captured block record
// by record, keeps time in picoseconds, consumes the kinds common to all protocols (information,
// two voltage readings, a difference of two byte values), carries trigger marks to the data
// records, splits data words into the module's fields, and appends finished records to the
// window's record lists under their locks. A module supplies ParseWord and EmitRecord.
//
// Two deliveries: converted mode (default), where the trace converter yields each record's header
// word and 64-bit data value; record mode (SetRecordCursor), where the block is an array of
// fixed-size records, each starting with its header word, read through the module's cursor.

#include "apps/mixscope/protocol/capture/CaptureWordField.h"
#include "apps/mixscope/protocol/records/PARecordStore.h"

#include <QList>
#include <QMutex>

#include <cstdint>
#include <memory>
#include <vector>

class CaptureLists;
class KX7QTrWaveConverter;
class PAProtocolSession;
class PAWaveSink;
class QFile;

class cPAFWData
{
public:
    static constexpr int kScratchEntryBytes = 272;

    explicit cPAFWData(PAProtocolSession *session);
    virtual ~cPAFWData();
    cPAFWData(const cPAFWData &) = delete;
    cPAFWData &operator=(const cPAFWData &) = delete;

    // Consumes the current data record; false when a frame is dropped.
    virtual bool ParseWord() = 0;
    // Turns the finished frame into a record.
    virtual void EmitRecord() = 0;

    // ---- Set-up (module and window) ------------------------------------------------------
    // Compiles a layout ended by a null target; null or empty leaves none.
    void SetWordLayout(const CaptureWordField *list);
    // Record mode: the module's current-record pointer, the record size (a multiple of 4 bytes,
    // at least 4) and its processed-byte counter. False (converted mode kept) for a bad size.
    bool SetRecordCursor(const uint8_t **current, int recordSize, uint64_t *processed);
    void SetOutputs(void *a, void *b, PAWaveSink *sink, void *d);
    void SetRecordLists(QMutex *lock1, QMutex *lock2, PARecordStore *list1, PARecordStore *list2);

    // ---- Per capture ---------------------------------------------------------------------
    // At capture start: period from the parameter block's rate, scratch array for blocks of
    // blockBytes, a new converter, marks and counters cleared.
    void Prepare(int64_t blockBytes, bool rawMode, int channelCount, bool flag);
    void Prepare(int64_t blockBytes, bool rawMode, int channelCount) { Prepare(blockBytes, rawMode, channelCount, true); }
    void ResetState();
    void ClearBlockState();
    bool SetSource(const uint8_t *block, int64_t length);
    // PACaptureWord::kEnd, kCommon, kData or kEmptyData.
    uint32_t NextWord();
    void Flush();
    // Whether the word NextWord read last was a gap in the stream rather than a data word; a
    // kEmptyData of a data word is a sample whose data bits are all 0.
    bool LastWordWasGap() const;

    // ---- Output --------------------------------------------------------------------------
    void AddRecord(PAReportRecord &record);
    void AddRecord2(PAReportRecord &record);
    uint64_t RecordCount() const;
    uint64_t RecordCount2() const;
    void AddTriggerMark(uint32_t record);
    // The trigger marks collected so far: their number, and the record of mark k (0 outside).
    int TriggerMarkCount() const;
    uint32_t TriggerMarkAt(int k) const;
    // out: copies both mark lists into marks; else replaces them by marks'.
    void ExchangeMarks(QList<uint32_t> (&marks)[2], bool out);
    // The wave hook: in raw mode the sink is advanced to the accumulated time with the current
    // sample value; otherwise nothing.
    void WaveHook();

    // ---- State the modules read ----------------------------------------------------------
    uint64_t Data() const { return m_u64Data; }
    uint32_t Kind() const { return m_uKind; }
    uint64_t SamplePeriod() const { return m_u64Period; }
    uint64_t RecordDelta() const { return m_u64Delta; }
    uint64_t Time() const { return m_u64Time; }
    bool Trigger() const { return m_u8Trigger != 0; }
    int16_t Info1() const { return m_i16Info[0]; }
    int16_t Info2() const { return m_i16Info[1]; }
    uint16_t Voltage(int i) const { return m_u16Voltage[i & 1]; }
    bool VoltageValid(int i) const { return m_u8VoltageValid[i & 1] != 0; }
    uint32_t Difference() const { return m_uDifference; }
    uint32_t &SampleValue() { return m_uSampleValue; }
    uint32_t &Counter() { return m_uRecordCounter; }
    uint8_t *Scratch(int64_t i);
    int64_t ScratchCapacity() const { return m_i64ScratchCapacity; }
    uint8_t *BlockState() { return m_u8BlockState; }
    bool RawMode() const { return m_u8Raw != 0; }
    void *Output(int i) const { return i >= 0 && i < 4 ? m_pOutputs[i] : nullptr; }
    PAProtocolSession *Session() const { return m_pSession; }

    // A module that produces a trace keeps it in a temporary file, removed with the reader.
    void SetTraceFile(const QString &path);

protected:
    // The converter of a capture; tests give scripted ones.
    virtual std::unique_ptr<KX7QTrWaveConverter> NewConverter();

private:
    void takeCommon(uint32_t kind, uint64_t value, bool recordMode);
    uint8_t *paramBlock() const;

    std::vector<CaptureWordField> m_layout;
    const uint8_t **m_ppCursor = nullptr;
    int m_iRecordSize = 0;
    uint64_t *m_pProcessed = nullptr;
    void *m_pOutputs[4] = {};
    std::vector<uint8_t> m_traceBuffer;
    std::unique_ptr<QFile> m_pTraceFile;
    uint64_t m_u64SampleRate = 0;
    uint8_t m_u8Raw = 0;
    int32_t m_iChannelCount = 0;
    QMutex *m_pLocks[2] = {};
    PARecordStore *m_pLists[2] = {};
    PAProtocolSession *m_pSession;
    const uint8_t *m_pSource = nullptr;
    int64_t m_i64Position = 0;
    int64_t m_i64Count = 0;
    uint64_t m_u64Data = 0;
    uint64_t m_u64Period = 0;
    uint64_t m_u64Delta = 0;
    uint64_t m_u64Time = 0;
    uint64_t m_u64Time2 = 0;
    uint32_t m_uKind = 0;
    int16_t m_i16Info[2] = {-1, -1};
    uint8_t m_u8Pending = 1;
    uint8_t m_u8Trigger = 0;
    QList<uint32_t> m_marks[2];
    mutable QMutex m_markLock;
    uint16_t m_u16Voltage[2] = {};
    uint8_t m_u8VoltageValid[2] = {};
    uint16_t m_u16DiffA = 0;
    uint16_t m_u16DiffB = 0;
    uint32_t m_uDifference = 0;
    uint32_t m_uSampleValue = 0;
    std::vector<uint8_t> m_scratch;
    int64_t m_i64ScratchCapacity = 0;
    uint32_t m_uRecordCounter = 0;
    std::unique_ptr<KX7QTrWaveConverter> m_pConverter;
    CaptureLists *m_pWaveLists = nullptr;   // the sink's lists the converter fills (raw mode)
    uint8_t m_u8BlockState[3] = {};
};
