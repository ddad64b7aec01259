#pragma once
// The S/PDIF decoder object: one biphase-mark line (IEC 60958) on one channel, read with one
// fixed unit interval (half a bit cell), measured from the line or derived from the set bit
// rate. Each subframe is found by its preamble (B, M or W) and gives nine records:
//
//   position              code
//   preamble start        type << 16            preamble, kind 0 (type 0 B, 1 M, 2 W)
//   preamble start        frame number          plain 32 bits (0xFFFFFFFF while unknown)
//   preamble end          aux << 16 | 1         auxiliary bits
//   audio field start     2                     audio marker
//   audio field start     value                 plain 32 bits, after word-length scaling
//   V, U, C cell starts   bit << 16 | 3, 4, 5   validity, user, channel-status bits
//   P cell start          (err << 1 | P) << 16 | 6
//
// with a marker record 7 at position 0 before the first subframe and one at the range end after
// the last. The per-subframe arrays stay after a run for the report, the drawing and playback.

#include "plugins/framework/audio/WaveImage.h"
#include "plugins/framework/export/PluginDecoder.h"

#include <cstdint>
#include <vector>

struct GraphicsList;
class ReportWriter;
class SampleCursor;

// The biphase-mark reader of one run. The data line's changes are fetched from the cursor in
// batches and kept from the current subframe on, so the look-backs of the preamble search are
// index steps, not seeks.
class SpdifBitReader
{
public:
    // Binds the cursor to the block's range and the data channel and copies the options.
    void Setup(_PLUGINCFG *cfg, SampleCursor *cursor, int64_t first, int64_t last);
    // The unit interval and the frame rate; false when no usable interval was found.
    bool DetermineUnitInterval();
    // From F up to L: the end of the next preamble (its start in PreambleStart), or -1.
    int64_t FindPreamble(int64_t from, int64_t limit);
    int64_t FindLongPulse(int64_t from);
    uint32_t ReadPattern(int64_t from);
    uint32_t ReadBits(int64_t from, int count, bool msbFirst);
    uint32_t ScaleAudio(uint32_t field) const { return m_wordLength < 20 ? field >> (20 - m_wordLength) : field; }
    int ParityError() const;
    void ClearParity() { m_parity = 0; }
    // Forgets the changes before this position (the walk never looks back past a subframe).
    void Forget(int64_t before);

    double UnitInterval() const { return m_unit; }
    int32_t FrameRate() const { return m_frameRate; }
    int PreambleType() const { return m_preamble; }
    int64_t PreambleStart() const { return m_preambleStart; }
    int64_t LastEnd() const { return m_lastEnd; }
    bool Error() const { return m_error; }
    int Channels() const { return m_channels; }
    void SetStereo() { m_channels = 2; }
    int WordLength() const { return m_wordLength; }
    int FramesPerBlock() const { return m_framesPerBlock; }
    bool AuxMsbFirst() const { return m_auxMsb; }
    bool AudioMsbFirst() const { return m_audioMsb; }
    bool Playback() const { return m_playback; }

private:
    // The unit interval in fractional samples from the line's pulse widths; 0 without two pulses.
    double MeasureUnitInterval();
    // The change at absolute index i (fetched as needed); false past the range.
    bool edge(int64_t i, int64_t *position);
    // The absolute index of the first change after the position.
    int64_t edgeAfter(int64_t position);
    bool levelAfter(int64_t index) const { return m_startLevel ^ ((index + 1) & 1); }

    _PLUGINCFG *m_cfg = nullptr;
    SampleCursor *m_cursor = nullptr;
    int64_t m_first = 0, m_last = 0;
    double m_unit = 0;           // UnitInterval in samples
    double m_third = 0;          // a third of it: the tolerance of every timing test
    int32_t m_frameRate = 0;     // audio frames per second
    int m_preamble = 0;          // type of the last preamble found
    int64_t m_preambleStart = 0;
    int64_t m_lastEnd = 0;       // the change that ended the last read
    uint32_t m_parity = 0;
    bool m_error = false;
    int m_channels = 1;
    bool m_startLevel = false;   // the line's level at the range start
    std::vector<int64_t> m_edges; // changes m_base.. of the range
    int64_t m_base = 0;
    bool m_ended = false;        // the cursor has no more changes
    // Option copies.
    int m_framesPerBlock = 192;
    bool m_auxMsb = false, m_audioMsb = false;
    int m_wordLength = 16;
    int m_parityMode = 0;        // -1 none, 0 even, 1 odd
    bool m_measure = false, m_playback = false;
    uint64_t m_bitRate = 0;      // bit/s
};

class SpdifDecoder : public PluginDecoder
{
public:
    static constexpr uint32_t kMarker = 7;

    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;
    // The report pass runs whenever a report is named, and the progress always ends at 1000.
    bool WantsReport(const _PLUGINCFG *cfg, int64_t) const override { return cfg->szReportName[0] != 0; }
    bool CompletesProgress(const _PLUGINCFG *, int64_t, bool) const override { return true; }

    // The label of a record or a record group; the kind 0..6, or 7 for no label.
    int LabelText(_PLUGINCFG *cfg, uint64_t argument, char *text, int32_t size);

    // The row drawing (DrawItQ, DrawIt).
    void DrawWaveform(_PLUGINCFG *cfg, const uint32_t *codes, const int64_t *positions, int64_t count,
                      GraphicsList *list, int32_t left, int32_t top, int32_t right, int32_t bottom, int64_t first,
                      int64_t last);
    int32_t ValueToY(int64_t sample) const;
    int32_t LaneHeight() const { return m_laneHeight; }

    // What the tests and the drawing read of the last run.
    const SpdifBitReader &Reader() const { return m_reader; }
    const WaveImage &Image() const { return m_image; }
    int32_t MaxA() const { return m_maxA; }
    int32_t MinA() const { return m_minA; }
    int32_t MaxB() const { return m_maxB; }
    int32_t MinB() const { return m_minB; }

private:
    bool decode(_PLUGINCFG *cfg);
    int64_t decodeSubframe(int64_t p);
    void renumberFirstBlock();
    void playAudio();
    void buildReport(ReportWriter &w);
    void writeBlockBits(ReportWriter &w, int64_t clock, size_t k);
    void writeBitLines(ReportWriter &w, int64_t clock, size_t first, const char *name, uint8_t mask);
    // The signed sample of subframe k as the report, the drawing and playback read it.
    int32_t sampleOf(uint32_t value, uint32_t aux) const;

    _PLUGINCFG *m_cfg = nullptr;
    SpdifBitReader m_reader;
    int64_t m_first = 0, m_last = 0;
    int32_t m_frame = -1;         // frame counter inside the block
    int m_wordLength = 16;        // of the last run, for the report and the drawing
    // Per subframe, in decode order.
    std::vector<uint8_t> m_types, m_aux, m_flags;
    std::vector<uint32_t> m_audio, m_frames, m_frameRecords;
    size_t m_audioRead = 0;       // subframes whose audio field was read whole
    int32_t m_maxA = 0, m_minA = 0, m_maxB = 0, m_minB = 0;
    int32_t m_laneHeight = 0;
    int m_infoColumn = 9;         // the report's Information column
    WaveImage m_image;
};
