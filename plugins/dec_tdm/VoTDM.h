#pragma once
// The TDM decoder object: a bit clock SCK, a frame signal FS and serial data SD. One bit is
// latched on every chosen clock edge; the frame signal cuts the bits into frames of C slots of
// S bits (seven framings: slot-wide and one-bit frame pulses, three I2S layouts) and each slot
// gives its A-bit audio word. Afterwards the words go to a WAVE file, the sound player and one
// CSV file per channel when the settings ask for it.
//
// Record codes (a header, then as many value words as it says):
//   bits 0-7 width S, 8-15 slot index, 16-26 value count, 27 incomplete frame, 28-31 kind
//   kind 0   data: the slot values
//   kind 1   bits that fill no slot when the capture ends inside a frame (no value)
//   kind 15  marker: 0xF0000000 alone at the range ends; with a width, one value follows
//            (skipped or dropped bits); 0xF0010000 | width, one value: a frame with surplus bits

#include "plugins/framework/export/PluginDecoder.h"
#include "plugins/framework/samples/SampleStore.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct GraphicsList;
class ReportWriter;
class SampleCursor;

class VoTDM : public PluginDecoder
{
public:
    static constexpr uint32_t kMarker = 0xF0000000;
    static constexpr uint32_t kOverflow = 0xF0010000;
    static constexpr uint32_t kTrailing = 0x10000000;
    static constexpr uint32_t kIncomplete = 1u << 27;

    ~VoTDM() override;

    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;
    int32_t DecodeRoutine(_PLUGINCFG *cfg) override;
    void ReportRoutine(_PLUGINCFG *cfg) override;
    void BindHostStreams(const HostStreams *streams);

    // The audio frame rate of the capture (frames per second); 0 when the decode is refused.
    int32_t EstimateFrameRate(_PLUGINCFG *cfg);
    // The whole decode into the stores, at the given frame rate.
    bool DecodeTdm(_PLUGINCFG *cfg, int32_t frameRate);

    // The samples of the two WAVE images from an audio list of (header, value) pairs: every
    // complete frame into file, the first `budget` frames of them into play (a frame that did
    // not reach its last channel is closed with C - 1 zero samples when the next one begins).
    static void WaveSamples(const std::vector<uint32_t> &audio, int channels, int64_t budget,
                            std::vector<uint32_t> *file, std::vector<uint32_t> *play);

    // The words after a record's header (its value count; one for a marker with a width).
    static int ValueCount(uint32_t header);

    // What the drawing, the report and the tests read of the last decode.
    int32_t FrameRate() const { return m_frameRate; }
    const std::vector<uint32_t> &AudioList() const { return m_audio; }
    // The full-scale factor of channel j < 8 (1 without full scale).
    double ScaleFactor(int j) const { return j >= 0 && j < 8 ? m_factor[j] : 1.0; }
    bool FullScale() const { return m_fullScale; }

    // The waveform rows (DrawItQ, DrawIt) for the audio width a and the channel count c.
    void DrawTdmWaveform(const _PLUGINCFG *cfg, const uint32_t *codes, const int64_t *positions, int64_t count,
                         GraphicsList *list, int32_t left, int32_t top, int32_t right, int32_t bottom, int64_t first,
                         int64_t last);
    // The vertical offset of a value inside a row of the last drawn height.
    int32_t TdmValueToY(int64_t value, int audioBits) const;
    int32_t RowHeight() const { return m_rowHeight; }

private:
    struct Bit {
        uint8_t level;
        int64_t position;
    };
    using Bits = std::vector<Bit>;

    bool runBitLoop(SampleCursor &cursor);
    void keep(Bits &bits, int level, int64_t position) const;
    void latch(int bit, bool atStart, bool startEdge, int64_t position);
    void collectOneBit(int bit, bool start, int64_t position);
    void collectMiddle(int bit, bool start, int64_t position);
    void collectTwoPart(int bit, bool atStart, int64_t position);
    void flushAtEnd();
    void emitOneBitFrame(const Bits &bits);
    // The frame of bits[from..] that the capture's end cuts.
    void emitCutFrame(const Bits &bits, size_t from);
    void emitTwoPartFrame(const Bits &first, const Bits &second);
    // Cuts bits into the slots firstSlot..lastSlot; fillers for the slots no bits reached.
    void walkPart(const Bits &bits, size_t from, int firstSlot, int lastSlot, uint32_t width, uint32_t overflow,
                  bool partialSlotWritten, int64_t fallback);
    void marker(uint32_t header, uint32_t value, int64_t position);
    void emitTdmRecord(uint32_t header, uint32_t value, int slot, int64_t position);
    void trailing(int64_t position);
    void computeScaleFactors();

    void openCsvFiles();
    void closeCsvFiles();
    void csvLine(int slot, uint32_t value);
    void exportWav();
    void buildReport(ReportWriter &w);

    _PLUGINCFG *m_cfg = nullptr;
    int32_t m_sck = 0, m_fs = 1, m_sd = 2;
    int m_slotBits = 16, m_audioBits = 16, m_mode = 0, m_channels = 2, m_offset = 0;
    bool m_rising = false, m_startHigh = true, m_lsbFirst = false, m_fullScale = false, m_saveCsv = false;
    bool m_playback = false, m_saveWav = false;
    int64_t m_first = 0, m_last = 0;
    int32_t m_frameRate = 0;
    bool m_stopped = false;

    // Frame collector state.
    Bits m_queue, m_part1, m_part2, m_prev1, m_prev2;
    bool m_started = false, m_havePrev = false, m_prevAtStart = false, m_haveFsPrev = false, m_fsPrev = false;
    int m_starts = 0;

    std::vector<uint32_t> m_audio; // (header, value) pairs of the decoded slots
    uint32_t m_min[8] = {}, m_max[8] = {};
    double m_factor[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    FILE *m_csv[16] = {};
    SampleStore<int64_t> m_rateStream; // the frame rate for an outside host's report
    bool m_outside = false;
    int32_t m_rowHeight = 0;
};
