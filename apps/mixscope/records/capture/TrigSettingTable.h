#pragma once
// For every trigger type, the trigger record last confirmed while that type was selected, so
// that choosing a type again brings back its settings. The capture engine keeps one table and
// each waveform view one more (read with a window section); the table is stored inside the
// capture-settings block as a count and the records' raw bytes.

#include "common/triggers/ClauseTrigRecord.h"

#include <cstdint>
#include <memory>

class QDataStream;
class jXDataStream;

class TrigSettingTable
{
public:
    static constexpr int32_t kEntryCount = 53;   // trigger types 0 .. 52
    // The stored form: a 32-bit count, then count records.
    static constexpr int64_t kSavedBytes = 4 + int64_t(kEntryCount) * jx::triggers::kClauseTrigRecordSize;

    TrigSettingTable();
    ~TrigSettingTable();
    TrigSettingTable(const TrigSettingTable &) = delete;
    TrigSettingTable &operator=(const TrigSettingTable &) = delete;

    // Both copy nothing for a type outside 0 .. 52 (a loaded file may carry any type).
    void SetRecord(int iTrigType, const jx::triggers::ClauseTrigRecord *pRec);
    // Copies the entry over pRec but keeps pRec's sample rate and flag bits 1-3: settings of
    // the capture as a whole, not of one trigger type.
    void GetRecord(int iTrigType, jx::triggers::ClauseTrigRecord *pRec) const;

    void Save(QDataStream &s) const;
    // Entries not read stay zero; the stream is left after the stored records, also when the
    // file holds more than 53, and at its end when it is cut short.
    void Load(jXDataStream &s);
    void Load(QDataStream &s);
    void CopyFrom(const TrigSettingTable &other);

    const jx::triggers::ClauseTrigRecord &Entry(int iTrigType) const { return m_pRecords[iTrigType]; }

private:
    template <class Stream>
    void LoadFrom(Stream &s);

    std::unique_ptr<jx::triggers::ClauseTrigRecord[]> m_pRecords;
    int32_t m_iCount = kEntryCount;
};
