#pragma once
// The closed-caption line decoder (line-21 data sliced into one channel): the pulses of the
// channel measured, the clock run-in (seven cycles) matched, then the following pulses sliced
// into bits at the nominal 1.986 us: the start, two characters of seven bits least significant
// first, each with its odd parity checked. One code and one position per record.

#include "plugins/framework/export/PluginDecoder.h"

#include <cstdint>

class ReportWriter;
class SampleCursor;

namespace Cc {

// Record kinds (bits 0-15); the value in bits 16-31.
enum Kind : uint32_t { kRunIn = 0, kStart = 1, kData = 2, kParity = 3, kIdle = 4 };

class VoCC : public PluginDecoder
{
public:
    bool RunDecode(_PLUGINCFG *cfg) override { return Decode(cfg); }
    void BuildReport(_PLUGINCFG *cfg) override { WriteReport(cfg); }
    // Nothing is published after a refused or empty decode.
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;
    bool CompletesProgress(const _PLUGINCFG *, int64_t records, bool) const override { return records != 0; }

    bool Decode(_PLUGINCFG *cfg);
    void WriteReport(_PLUGINCFG *cfg);

private:
    enum State { kStateRunIn = 0, kStateStart = 1, kStateData = 2, kStateParity = 3, kStateIdle = 4 };

    void Emit(uint32_t code, int64_t position);
    void pulseMachine(SampleCursor &cursor);
    void SliceBits(int64_t start, int64_t length, bool level);
    void writeLines(ReportWriter &w, _PLUGINCFG *cfg);

    _PLUGINCFG *m_cfg = nullptr;
    int32_t m_channel = 0;
    int64_t m_first = 0, m_last = 0;
    int64_t m_charStart = 0;
    uint8_t m_charValue = 0;
    int32_t m_startPulses = 0;
    int64_t m_startPosition = 0;
    int32_t m_bitIndex = 0;
    uint8_t m_parity = 0;
    int64_t m_unitSamples = 0;      // samples of the estimated shortest pulse
    int32_t m_state = kStateIdle;
    int32_t m_bitSamples = 0;       // the bit period, rounded
    double m_bitSamplesExact = 0;   // the bit period in samples
    int32_t m_characters = 0;       // characters completed since the start bits
    int m_patternIndex = 0;
    int64_t m_runInStart = 0;
    bool m_lastIdle = false;        // the last record is an idle one
};

} // namespace Cc
