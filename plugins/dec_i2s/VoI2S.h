#pragma once
// The I2S decoder object: a bit clock SCK, a word select WS and serial data SD, most significant
// bit first, in three framings: I2S (the word starts one clock after the WS change),
// left-justified (the word starts at the WS change) and right-justified (it ends there). One word
// per WS phase; afterwards the audio rate is estimated and the words go to a WAVE file and the
// sound player when the settings ask for it.
//
// Record codes:
//   0x40000000            idle (a phase without clock; the first record of a run, at sample 0)
//   0x02000000 | R | w    a word of up to 16 data bits (R = 0x10000: right channel)
//   0x06000000 | R        the header of a wider word, followed at the same position by
//   w                     the whole 32-bit word as assembled

#include "plugins/framework/audio/WaveImage.h"
#include "plugins/framework/export/PluginDecoder.h"

#include <cstdint>

struct GraphicsList;
class ReportWriter;
class SampleCursor;

class VoI2S : public PluginDecoder
{
public:
    static constexpr uint32_t kIdle = 0x40000000;
    static constexpr uint32_t kWord = 0x02000000;
    static constexpr uint32_t kWideHeader = 0x06000000;
    static constexpr uint32_t kRight = 0x00010000;

    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;

    // What the drawing and the tests read of the last decode.
    int32_t AudioRate() const { return m_audioRate; }
    int32_t ClockPeriod() const { return m_clockPeriod; }
    int32_t Mode() const { return m_mode; }
    const WaveImage &Wav() const { return m_wav; }

    // The drawing of the row (DrawItQ, DrawIt): both channel boxes, grid, scale, extremes.
    void DrawWaveform(const uint32_t *codes, const int64_t *positions, int64_t count, int dataBits,
                      GraphicsList *list, int32_t left, int32_t top, int32_t right, int32_t bottom, int64_t first,
                      int64_t last);
    // The vertical offset of a value inside a box of the last drawn height.
    int32_t SampleToY(uint32_t value, int dataBits) const;
    int32_t BoxHeight() const { return m_boxHeight; }

private:
    bool decodeStream(SampleCursor &cursor);
    void appendWideWord(uint32_t header, uint32_t value, int64_t position);
    void emitWord(uint32_t word, bool right, int64_t position);
    void estimateRate(SampleCursor &cursor);
    bool writeWav();
    uint32_t convertSample(uint32_t value) const;
    void buildReport(ReportWriter &w);

    _PLUGINCFG *m_cfg = nullptr;
    int32_t m_sck = 0, m_ws = 1, m_sd = 2; // capture channels
    int32_t m_dataBits = 16;               // 1..32
    int32_t m_mode = 0;                    // 0 I2S, 1 left-, 2 right-justified
    bool m_fullScale = false;              // WAV samples shifted up to fill their bytes
    bool m_playback = false, m_save = false;
    int64_t m_first = 0, m_last = 0;       // the decode range
    int64_t m_headers = 0;                 // wide-word headers among the records
    int32_t m_clockPeriod = 0;             // SCK pulse width in samples; 0: no clock found
    int32_t m_audioRate = 0;               // frames per second
    int32_t m_boxHeight = 0;               // of one waveform box, from the last drawing
    uint32_t m_signBit = 0, m_signMask = 0;
    WaveImage m_wav;
};
