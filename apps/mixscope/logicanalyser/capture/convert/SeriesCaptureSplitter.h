#pragma once
// The LP4W series' mixed-signal stream: 32-bit words in which logic words and oscilloscope
// (DSO) words alternate in a fixed pattern. The splitter turns it into the window's transition
// lists, one analog record per channel slot (4 per instrument) and the trigger time, either for
// one instrument whose ring is held in memory (SplitMemory) or for one or more instruments read
// from the controller through temporary files and merged (SplitFiles).
//
// LA word: LA samples per word samples, the first in the lowest bits. DSO word: successive bytes
// from the lowest, each enabled lane of the instrument taking the next byte for each of its
// samples. Instrument trailer (SplitFiles): the last 16 bytes, words W0-W3, valid with
// W3 = 0x55AA00FF; with E the data length without it, the valid data ends at E - (W0 + 1) x 4,
// the trigger lies at E - (W1 + 1) x 4, and bit 24 of W2 marks a stream whose valid data ends
// early.

#include "core/data/AnalogChannelData.h"

#include <cstdint>
#include <vector>

class CaptureLists;
class LaConversionSource;

// Calibration of one series analog channel slot, as the controller derives it.
struct SeriesSlotCal
{
    double gain = 0.0;   // c0: volts per code
    double zero = 0.0;   // c1: code at 0 V
    double offset = 0.0; // c2: the channel's offset in volts
    double probe = 0.0;  // c3: probe factor
    uint8_t flags = 0;   // c4: low byte of the channel's probe-type entry
};

class SeriesCaptureSplitter
{
public:
    static constexpr uint32_t kTrailerMark = 0x55AA00FFu;
    static constexpr int64_t kWordRate = 250000000; // samples of one lane per word and second

    SeriesCaptureSplitter() = default;
    ~SeriesCaptureSplitter();
    SeriesCaptureSplitter(const SeriesCaptureSplitter &) = delete;
    SeriesCaptureSplitter &operator=(const SeriesCaptureSplitter &) = delete;

    // calibration: one entry per analog channel slot (4 per instrument), not owned.
    void Setup(uint16_t laMask, uint32_t analogMask, int64_t laRate, int64_t dsoRate, const SeriesSlotCal *calibration,
               int instruments);
    void SplitMemory(const uint8_t *raw, uint64_t size, CaptureLists &lists, uint64_t ringStart, uint64_t ringEnd,
                     uint64_t triggerOffset, uint64_t ringSize);
    void SplitFiles(int instruments, LaConversionSource &source, CaptureLists &lists, char *work, uint64_t workSize);

    // One period of the interleaved stream: 0 an LA word, 1 a DSO word.
    static std::vector<int32_t> WordPattern(uint16_t laMask, uint32_t analogMask, int64_t laRate, int64_t dsoRate);
    static int SamplesPerWord(int64_t rate);
    // (1 << (32 / samples per word)) - 1, kept to 16 bits.
    static uint16_t LaSampleMask(int laSamplesPerWord);

    const std::vector<int32_t> &Pattern() const { return m_Pattern; }
    int LaSamplesPerWord() const { return m_iLaPerWord; }
    int DsoSamplesPerWord() const { return m_iDsoPerWord; }
    uint16_t LaMask() const { return m_u16LaSampleMask; }
    bool TriggerFound() const { return m_fTrigFound; }
    uint64_t TriggerTime() const { return m_u64TrigTime; }
    int AnalogChannelCount() const { return m_iAnalogCount; }
    AnalogChannelData *Records() const { return m_pRecords; }
    // Hands the records over (the caller deletes them with delete[]).
    AnalogChannelData *TakeRecords();

private:
    void FillCalibration(AnalogChannelData &record, int slot, bool flipped) const;

    int64_t m_i64LaRate = 1;
    int64_t m_i64DsoRate = 1;
    uint16_t m_u16LaSampleMask = 0xFFFF;
    int m_iLaPerWord = 1;
    int m_iDsoPerWord = 1;
    std::vector<int32_t> m_AnalogList;
    uint16_t m_u16LaChannelMask = 0;
    uint32_t m_u32AnalogMask = 0;
    std::vector<int32_t> m_Pattern;
    int m_iAnalogCount = 0;
    AnalogChannelData *m_pRecords = nullptr;
    const SeriesSlotCal *m_pCalibration = nullptr;
    uint64_t m_u64TrigTime = 0;
    bool m_fTrigFound = false;
};
