#pragma once
// The PDM decoder object: a clock and one data line; each clock edge that belongs to an audio
// channel latches one bit, and every channel's bits go through a third-order CIC decimator that
// gives one 16-bit sample per R bits. Mono latches on one edge; stereo shares the data line,
// left and right on opposite edges.
//
// Record codes, one per latched bit (position: the clock edge):
//   0x10000000 | s << 12 | 0x100 | d   left bit d; s (offset binary) and 0x100 on every R-th bit
//   0x20000000 | ...                   the same for the right channel
//   0xF0000000                         the start and end markers (position 0)

#include "plugins/framework/audio/Cic3.h"
#include "plugins/framework/audio/WaveImage.h"
#include "plugins/framework/export/PluginDecoder.h"

#include <cstdint>
#include <vector>

struct GraphicsList;
class ReportWriter;
class SampleCursor;

class VoPDM : public PluginDecoder
{
public:
    static constexpr uint32_t kLeft = 0x10000000;
    static constexpr uint32_t kRight = 0x20000000;
    static constexpr uint32_t kMarker = 0xF0000000;
    static constexpr uint32_t kSamplePresent = 0x100;
    // A pending list that grows this long without its group completing goes to the stores as it is.
    static constexpr size_t kPendingLimit = size_t(1) << 20;

    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;
    // Analysis answers the bit records plus the end marker: the start marker is not counted.
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override
    {
        (void)decoded;
        PublishStores(cfg);
        return Positions().Count() - 1;
    }

    // The signed sample of a record's 16-bit field, times the gain (rounded down, at most 32767)
    // when normalise is set.
    int32_t SampleValue(uint32_t field, bool normalise) const;
    static uint32_t Field(uint32_t code) { return (code >> 12) & 0xFFFF; }

    // What the report, the drawing and the tests read of the last decode.
    int32_t ClockRate() const { return m_clockKHz; }
    uint32_t AudioRate() const { return m_audioKHz; }
    int32_t Decimation() const { return m_decimation; }
    bool Stereo() const { return m_stereo; }
    double Gain() const { return m_gain; }
    int32_t Peak() const { return m_peak; }
    int32_t PlaybackCount() const { return m_playCount; }
    const WaveImage &FileImage() const { return m_fileImage; }
    const WaveImage &PlayImage() const { return m_playImage; }

    // The row drawing (DrawItQ, DrawIt): the waveform with its grid, extremes and value scale.
    void DrawWaveform(const _PLUGINCFG *cfg, const uint32_t *codes, const int64_t *positions, int64_t count,
                      GraphicsList *list, int32_t left, int32_t top, int32_t right, int32_t bottom, int64_t first,
                      int64_t last);
    int32_t SampleToY(int32_t value) const;
    int32_t DrawHeight() const { return m_drawHeight; }

private:
    struct Pending {
        std::vector<uint32_t> codes;
        std::vector<int64_t> positions;
        void Clear()
        {
            codes.clear();
            positions.clear();
        }
    };

    bool settingsDecodable(const _PLUGINCFG *cfg) const;
    void run(SampleCursor &cursor);
    void detectClock(SampleCursor &cursor);
    void latch(int channel, int bit, int64_t position);
    void appendPending(Pending &single);
    void appendInterleaved();
    bool exportWav();

    _PLUGINCFG *m_cfg = nullptr;
    int64_t m_first = 0, m_last = 0;
    int32_t m_clock = 0, m_data = 1;
    int32_t m_clockKHz = 0;
    uint32_t m_audioKHz = 0;
    int32_t m_decimation = 16;
    int32_t m_wavRate = 0;
    bool m_stereo = false;
    bool m_displayFullScale = false, m_wavFullScale = false;
    double m_gain = 1.0;
    int32_t m_largest = 0, m_smallest = 0, m_peak = 0;
    bool m_playback = false, m_save = false;
    int32_t m_playCount = 0;
    Cic3 m_cic[2];
    Pending m_pending[2];
    bool m_produced[2] = {false, false};
    WaveImage m_fileImage, m_playImage;
    int32_t m_drawHeight = 0;
};
