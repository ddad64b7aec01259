#pragma once
// The PCM decoder object: a bit clock SCK, a frame start pulse CS and serial data SD. At every
// latch edge of the clock it takes one data bit; frames of one to eight channel slots (or an
// unlimited number) begin at the start pulse, as mode A (data from the edge after the pulse),
// mode B (data from the pulse's own edge) or the multiple mode (the pulse's level marks the
// frame). Each slot's value is assembled from the data bits; a slot cut short is padded with
// zero bits and marked invalid. Afterwards the frame rate is matched to the standard rates and
// the samples go to a WAVE file and the sound player when the settings ask for it.
//
// Records (code store; the position store holds the same position for a record's every word):
//   0x10000000                      start and end marks (range first, range last)
//   0x10000001, 0                   a blank: the gap after a frame, a restart
//   I << 27 | slot << 24 | 1, v     a sample of 1..8 channels (I: padded), then its value
//   I << 27 | slot << 4 | 1, v      the same with unlimited channels (slot in bits 4-26)

#include "plugins/framework/audio/WaveImage.h"
#include "plugins/framework/export/PluginDecoder.h"

#include <cstdint>

struct GraphicsList;
class ReportWriter;
class SampleCursor;

class VoPCM : public PluginDecoder
{
public:
    static constexpr uint32_t kMark = 0x10000000;
    static constexpr uint32_t kBlank = 0x10000001;
    static constexpr uint32_t kInvalid = 0x08000000;
    static constexpr int kRateCount = 11;
    static const int32_t kStandardRates[kRateCount];

    // The framing of one run.
    struct PcmSlotState {
        bool inFrame = false;
        bool needStart = false;
        int32_t slot = 0;
        bool startLow = false; // the start pulse is active low
        int32_t channels = 2;  // 1..8, or more for unlimited
        int32_t bits = 16;
        int32_t bitCount = 0;
        uint32_t code = 0;
        uint32_t value = 0;
    };

    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;
    // Analysis answers the position entries less one: the end mark is not counted.
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override
    {
        (void)decoded;
        PublishStores(cfg);
        return Positions().Count() - 1;
    }

    // The standard rate a measured one is matched to; above the table the previous one stays.
    static int32_t MatchStandardRate(int64_t measured, int32_t previous);
    uint32_t ReverseBits(uint32_t value) const;
    static uint32_t MakeCode(const PcmSlotState &s, bool invalid, uint32_t count, uint32_t type);

    // What the report, the drawing, the WAVE export and the tests read of the last decode.
    int32_t Rate() const { return m_rate; }
    int32_t PlayCount() const { return m_playCount; }
    double Scale(int channel) const { return m_scale[channel & 7]; }
    uint32_t Maximum(int channel) const { return m_maximum[channel & 7]; }
    uint32_t Minimum(int channel) const { return m_minimum[channel & 7]; }
    int32_t DataBits() const { return m_dataBits; }
    int32_t ChannelCount() const { return m_channels; }
    uint32_t EdgeHistory() const { return m_history; }
    const WaveImage &FileImage() const { return m_fileImage; }
    const WaveImage &PlayImage() const { return m_playImage; }

    // The row drawing (DrawItQ, DrawIt): one lane per channel with grid, extremes and scale.
    void DrawWaveform(const _PLUGINCFG *cfg, const uint32_t *codes, const int64_t *positions, int64_t count,
                      GraphicsList *list, int32_t left, int32_t top, int32_t right, int32_t bottom, int64_t first,
                      int64_t last);
    int32_t SampleToY(uint32_t value, int bits) const;
    int32_t LaneHeight() const { return m_laneHeight; }

private:
    void decodeStream(SampleCursor &cursor);
    void latchEdge(PcmSlotState &s, bool cs, bool sd, int64_t position);
    void stepModeA(PcmSlotState &s, bool cs, bool sd);
    void stepModeB(PcmSlotState &s, bool cs, bool sd);
    void stepModeMultiple(PcmSlotState &s, bool cs, bool sd);
    void frameStart(PcmSlotState &s);
    void assembleBit(PcmSlotState &s, bool sd);
    void writeBlank();
    void emitSample(PcmSlotState &s);
    void padSample(PcmSlotState &s);
    void closeSample(PcmSlotState &s, bool invalid);
    void trackMinMax(const PcmSlotState &s);
    void finishRun();
    void writeWav();
    void buildRows(ReportWriter &w);
    void buildRowsUnlimited(ReportWriter &w);

    _PLUGINCFG *m_cfg = nullptr;
    int64_t m_position = 0;           // the current clock edge
    bool m_fullScale = false;
    int32_t m_sck = 0, m_cs = 1, m_sd = 2;
    WaveImage m_fileImage, m_playImage;
    int32_t m_rate = 0;               // the standard rate of the last measured run (Hz)
    int32_t m_playCount = 0;          // frames of the play image; -1 the whole file image
    double m_scale[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    uint32_t m_maximum[8] = {}, m_minimum[8] = {};
    int32_t m_laneHeight = 0;
    bool m_playback = false, m_save = false;
    int32_t m_mode = 0;
    int32_t m_channels = 2;
    bool m_lsbFirst = false;
    int64_t m_firstStart = 0, m_secondStart = 0;
    bool m_firstSeen = false, m_secondSeen = false;
    uint32_t m_history = 0;           // start-pulse level at the last three latch edges, newest bit 0
    int64_t m_sampleStart = 0;
    int32_t m_dataBits = 16;
    int64_t m_first = 0, m_last = 0;  // the decode range
};
