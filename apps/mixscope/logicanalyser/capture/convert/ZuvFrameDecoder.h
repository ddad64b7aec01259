#pragma once
// The mixed-signal stream of the instruments outside the LP4W series: one period of 4-bit units
// (nibbles) holds logic words and 12-bit analog samples in the order of the slot list. The
// decoder lays the period out from the masks and rates and splits a PC-memory stream, or the
// device memories of one to eight instruments, into the window's transition lists, one analog
// record per channel and the trigger time.

#include "core/data/AnalogChannelData.h"

#include <cstdint>
#include <memory>
#include <vector>

class CaptureLists;
class LaConversionSource;

class ZuvFrameDecoder
{
public:
    ZuvFrameDecoder();
    ~ZuvFrameDecoder();
    ZuvFrameDecoder(const ZuvFrameDecoder &) = delete;
    ZuvFrameDecoder &operator=(const ZuvFrameDecoder &) = delete;

    // Lays out the period and allocates 16 zeroed records per instrument. The calibration
    // records (512 bytes per instrument) are kept for the calibration step, not owned.
    void Setup(uint32_t laMask, uint32_t dsoMask, int64_t laRate, int64_t dsoRate, const uint8_t *calibration,
               const uint8_t *correction, int instruments);
    std::vector<int32_t> SlotList() const { return m_SlotList; }
    // A packed logic word (its first nibble in bits 0-3) as a sample with each bit on its channel.
    uint16_t MapLogic(uint32_t packed) const { return m_BitMap ? m_BitMap[packed & 0xFFFF] : 0; }

    // One instrument's stream in the controller's ring (positions in bytes).
    void ConvertStream(const uint8_t *data, uint64_t bytes, CaptureLists &lists, uint64_t ringStart, uint64_t ringEnd,
                       uint64_t triggerOffset, uint64_t ringSize, uint32_t inputOptions);

    // One to eight instruments' device memories, read chunk by chunk (each at most
    // min(chunkSize, 32,768) bytes) into spools and merged: instrument d's logic at bits 16d,
    // its analog channel c in record 16d + c.
    void ConvertDevices(int instruments, LaConversionSource &source, CaptureLists &lists, uint32_t inputOptions,
                        char *chunk, uint64_t chunkSize);

    // The conversion values of every record from the calibration records: input options o select
    // the sensitive input (0x1000 records 0-7, 0x2000 the others); fSingle the one-channel scale.
    void LoadCalibration(uint32_t inputOptions, bool fSingle);

    bool TriggerFound() const { return m_fTrigFound; }
    uint64_t TriggerTime() const { return m_u64TrigTime; }
    int RecordCount() const { return m_iRecordCount; }
    AnalogChannelData *Records() const { return m_pRecords; }
    // Hands the records over (the caller deletes them with delete[]).
    AnalogChannelData *TakeRecords();

private:
    struct Counts;
    Counts CountSlots() const;
    bool SingleChannelGroups() const;

    int64_t m_i64LaRate = 1;
    int64_t m_i64DsoRate = 1;
    int32_t m_iLogicNibbles = 1;
    int32_t m_iAnalogNibbles = 0;
    int32_t m_iGroupDepth = 1;
    uint32_t m_uiLaMask = 0;
    uint32_t m_uiDsoMask = 0;
    std::unique_ptr<uint16_t[]> m_BitMap;
    std::vector<int32_t> m_SlotList;
    int m_iRecordCount = 0;
    AnalogChannelData *m_pRecords = nullptr;
    uint64_t m_u64TrigTime = 0;
    bool m_fTrigFound = false;
    const uint8_t *m_pCalibration = nullptr;
    const uint8_t *m_pCorrection = nullptr;
};
