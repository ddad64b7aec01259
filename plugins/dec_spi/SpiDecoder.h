#pragma once
// The SPI decoder object: frames words by chip select or by a gap on the clock, collects their
// bits with one of the bit collectors and appends the records; it also writes the text report.
//
// Records, one position each, all at the word's first bit:
//   status (1 plain word; 2 write, 3 latency, 4 read in the write/latency/read cycle),
//   first value low 32 bits (SDA or SDI) [, high 32 bits when the word exceeds 32 bits],
//   second value low 32 bits (SDO, 0 with one data line) [, high 32 bits].
//   Marks: 0 idle, 5 partial word.

#include "plugins/dec_spi/SpiDataMode.h"
#include "plugins/framework/report/ReportWriter.h"
#include "plugins/framework/samples/SampleCursor.h"
#include "plugins/framework/export/PluginDecoder.h"

#include <cstdint>
#include <memory>

class ProgressGate;

class SpiDecoder : public PluginDecoder
{
public:
    enum Code : uint32_t { kIdle = 0, kWord = 1, kWrite = 2, kLatency = 3, kRead = 4, kPartial = 5 };
    enum State { kActive = 0, kInactive = 1, kBecameActive = 2, kBecameInactive = 3, kUndetermined = 4 };

    SpiDecoder() = default;
    ~SpiDecoder() override;

    // One decode pass into the stores; true when they hold records, as many codes as positions.
    bool Decode(_PLUGINCFG *cfg);
    int32_t Run(SampleCursor *cursor);
    bool FinishFrame(int64_t *lastWordPos, bool *inFrame);
    void SetInputIndexes(int mode);

    bool RunDecode(_PLUGINCFG *cfg) override { return Decode(cfg); }
    // The text report (or, for an SDK host, the record walk) after a decode; written whenever a
    // report is named, records or not.
    void BuildReport(_PLUGINCFG *cfg) override;
    bool WantsReport(const _PLUGINCFG *cfg, int64_t) const override { return cfg->szReportName[0] != 0; }
    // Every Analysis ends at 1000, a refused capture too.
    bool CompletesProgress(const _PLUGINCFG *, int64_t, bool) const override { return true; }
    void WriteReport(ReportWriter *writer);


    void Remember(_PLUGINCFG *cfg) { m_cfg = cfg; }
    _PLUGINCFG *Cfg() const { return m_cfg; }
    int64_t RangeStartOf() const { return m_rangeStart; }
    int64_t RangeEndOf() const { return m_rangeEnd; }

    // The analysed range of a block (start sample 1 for "Buffer Head").
    static void AnalysedRange(const _PLUGINCFG *cfg, int64_t *start, int64_t *end);

private:
    // The pass with the collector's calls made on its own type C.
    template <class C>
    int32_t run(SampleCursor *cursor, C &collector);
    template <class C>
    void processChange(C &collector, int64_t *lastWordPos, bool *inFrame, int64_t pos);
    int32_t frameState(int64_t pos);
    // The pass over batches for framing by chip select or by a gap on the clock, with the data
    // taken on the clock edge (one data line without the cycle, or two), its state in locals;
    // the same records as run().
    int32_t framedPass(SampleCursor *cursor, ProgressGate &gate, int64_t end, bool twoLines, bool chipSelect);
    enum PassLines { kOneLine, kBothOnOneEdge, kBothOnTheirEdges };
    template <bool kChipSelect>
    int32_t framedPassOf(SampleCursor *cursor, ProgressGate &gate, int64_t end, int lines, bool high);
    template <bool kChipSelect, int kLines, bool kHigh>
    int32_t framedPass(SampleCursor *cursor, ProgressGate &gate, int64_t end);
    // The chip select's level differs from the last accepted one: the cursor's tracker decides.
    int32_t chipSelectAt(SampleCursor *cursor, const CursorChange &c, bool lastLevel, int32_t state,
                         int32_t cursorState);
    // The records of a batch's words (built as addWordRecords builds a word's), to the stores.
    void appendWords(const uint32_t *codes, const int64_t *positions, int count);
    // A frame's closing records: a partial-word mark (partialStart >= 0) and an idle mark.
    void closeFrameRecords(int64_t partialStart, int64_t idleAt);
    void appendWord();
    // The records of a finished word: its status, then each value's low (and high) half.
    void addWordRecords(uint32_t status, int64_t at, uint64_t first, uint64_t second);
    void sdkRecordWalk();
    bool clockBit() const { return m_clockBit.In(m_word); }
    int32_t channelOf(int input) const;

    _PLUGINCFG *m_cfg = nullptr;       // settings block of the current call
    int32_t m_csInput = -1;            // input index of the chip select, -1 none
    int32_t m_dataInput = -1;          // input index of SDI or SDA
    int32_t m_sdoInput = -1;           // input index of SDO
    int32_t m_sdaInput = -1;           // SDA while the indexes are set up
    int32_t m_clockInput = -1;         // input index of the clock
    int64_t m_rangeStart = 0;          // first analysed sample
    int64_t m_rangeEnd = 0;            // last analysed sample
    bool m_externalClock = false;      // one sample per clock edge
    int64_t m_guardSamples = 0;        // frame gap without chip select, 0 none
    int32_t m_clockChannel = -1;       // capture channel of the clock
    ChannelBit m_clockBit;             // its bit in a sample word
    std::unique_ptr<SPIDataMode> m_collector; // bit collector of the current pass
    int32_t m_columns = 8;             // report data columns
    bool m_reduced = false;            // reduced report
    SampleCursor *m_cursor = nullptr;  // cursor of the current pass
    uint8_t m_word[16] = {};           // current sample word
    uint8_t m_previous[16] = {};       // previous sample word (guard framing)
    int64_t m_position = 0;            // current position
    int32_t m_state = kBecameInactive; // frame state
    int64_t m_lastClockChange = 0;     // position of the last clock change
    int32_t m_savedWordSize = 8;       // word size of the pass
    int32_t m_delay = 0;               // data valid 0..3 samples after the edge
    bool m_frameOpen = false;          // a frame started and is not finished yet
    bool m_chipSelect = false;         // frames by chip select (else by a gap on the clock)
};
