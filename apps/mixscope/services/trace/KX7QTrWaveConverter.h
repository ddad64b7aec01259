#pragma once
// Turns the analysers' trace words into waveform lists. Each trace word carries the channel
// states and the sample periods since the previous word, so long stretches without change cost
// one word; the lists hold a time stamp (ps) and the value valid from it, one entry per change.
//
// Trace words (little-endian):
//   layout A, data word (bit 31 clear): bit 30 trigger mark, bit 29 strobe / event, bits 24-28
//     periods since the previous word, bits 0-23 channel data; in wide mode a second 32-bit half
//     follows with the low 32 data bits (56 data bits in all);
//   layout B, data word: a 29-bit payload below bit 29 (61 wide) whose top t bits are the periods
//     and which as a whole is the channel value;
//   gap word (bit 31 set): periods in bits 0-23 (layout B: 0-28); with bit 30 it ends the data
//     once a data word has been converted.
// At sample rates above the base clock a word carries k samples side by side, the first in the
// highest bits, each a sub-period (10^12 / (base rate x k) ps, rounded down) after the other.
//
// Also: record iteration for the protocol-analyser side, block conversion, and the merge of the
// record streams of several stacked devices (16 channels each) into one waveform.

#include "core/data/CaptureLists.h"
#include "apps/mixscope/services/trace/LaCaptureSource.h"

#include <cstddef>
#include <cstdint>

class CaptureAppender;

class KX7QTrWaveConverter
{
public:
    // Bytes the conversion reads from the capture at a time (never more than its buffer).
    static constexpr uint64_t kReadChunk = 20971520;
    // Records a stacked device's reader loads at a time.
    static constexpr uint64_t kMergePortion = 1048576;

    KX7QTrWaveConverter();
    virtual ~KX7QTrWaveConverter();

    // k samples per word, channel offset c, output lists (or null), base rate in Hz, time-field
    // width t (-1 = none), wide mode. With t given and c = 0: layout B; c above 24: layout B for
    // record iteration only; else layout A with 24 - c (56 - c wide) data bits. Clears the lists.
    bool setup(int samplesPerWord, int channelOffset, CaptureLists *lists, uint64_t baseRate, int timeFieldWidth,
               bool wide);

    // Converts the whole capture into the lists, reading it through the word buffer. strobe:
    // only data words with bit 29 count as samples (layout A). False without a usable buffer.
    bool convert(uint8_t *buffer, uint64_t bufferSize, LaCaptureSource &capture, CaptureLists &lists, bool strobe);

    // Merges n stacked devices (16 channels each) into the lists; only in layout A with one
    // sample per word and two devices or more.
    bool mergeDevices(int deviceCount, uint8_t *buffer, uint64_t bufferSize, LaCaptureSource &capture,
                      CaptureLists &lists);

    // The trigger time (ps; sample periods after a merge); false when no mark was found.
    bool triggerTime(uint64_t &time) const;

    // Record iteration over a buffer of trace words.
    virtual void setInput(const uint8_t *buffer, uint64_t size);
    // The next word: its increment (with flags: 0x10000000 for the trigger mark, an event word's
    // bits 12-15 in bits 24-27) and its data. False when less than a word remains.
    virtual bool nextRecord(uint32_t &increment, uint64_t &data);
    // A closing point at the running total, when the lists hold any point.
    virtual bool finish(CaptureLists &lists);
    // Converts one block of 32-bit layout-A words, its times counted from its first value.
    virtual bool convertBlock(const uint8_t *buffer, uint64_t bytes, CaptureLists &lists);

    // Whether the word nextRecord read last was a gap word (its data is 0 like that of a data
    // word whose channels are all low).
    bool lastWasGap() const { return m_fLastGap; }
    uint64_t period() const { return m_u64Period; }
    uint32_t dataWidth() const { return m_uDataWidth; }
    bool isLayoutB() const { return m_fLayoutB; }

private:
    struct Walk;
    template <bool Wide, bool LayoutB>
    bool convertWords(const uint8_t *words, size_t count, Walk &walk, CaptureAppender &out, bool strobe);
    void appendPoint(CaptureLists &lists, uint64_t time, uint32_t value);

    bool m_fWide = false;
    bool m_fLastGap = false;
    uint32_t m_uSamplesPerWord = 1;
    uint64_t m_u64BaseRate = 250000000;
    CaptureLists *m_pLists = nullptr;
    uint64_t m_u64Period = 4000;          // ps per sample period
    uint32_t m_uChannelOffset = 0;        // right shift of the data field when iterating
    uint32_t m_uDataWidth = 24;
    uint32_t m_uDataMask = 0xFFFFFF;      // all bits from 32 data bits up
    bool m_fTriggerFound = false;
    uint64_t m_u64TriggerTime = 0;
    bool m_fLayoutB = false;
    uint32_t m_uBTimeShift = 0;
    uint32_t m_uBTimeMask = 0;
    uint32_t m_uBDataMask = 0;
    uint64_t m_u64LastValue = ~0ull;      // -1 = none
    const uint8_t *m_pInput = nullptr;
    uint64_t m_u64InputSize = 0;
    uint64_t m_u64ReadPos = 0;
    uint64_t m_u64RunningTotal = 0;       // sample periods
    bool m_fTimeFieldGiven = false;       // layout B applies to whole conversions too
};
