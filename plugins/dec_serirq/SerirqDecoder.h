#pragma once
// The serialized IRQ decoder object, on CLOCK and IRQSER sampled at CLOCK's falling edges: the
// start frame (4 or more low samples), the three-sample IRQ/data frames in slot order and the
// stop frame (two low samples: quiet mode, three: continuous). Every record is a pair of codes
// at one position: an identifier (SerirqId) and a value word whose bits 0-2 are the frame's
// samples (the first in bit 2) and bit 8 the stop mode when it was written. A broken cycle is
// erased back to the last Stop or Idle. One unpaired Idle ends the stores at the range end.

#include "plugins/framework/export/PluginDecoder.h"

#include <cstdint>

class ReportWriter;

enum SerirqId : uint32_t { kSerirqStart = 0, kSerirqStop = 33, kSerirqIdle = 34 };

class SerirqDecoder : public PluginDecoder
{
public:
    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;
    // Nothing is published when the decode failed or left either store empty.
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;

    // High Active of the last decode: the labels tell asserted frames by it.
    bool HighActive() const { return m_highActive; }
    // A frame pattern is asserted when "all high" is what High Active asks for.
    static bool Asserted(uint32_t pattern, bool highActive) { return ((pattern & 7) == 7) == highActive; }

private:
    // Frame numbers: 0 waiting for a start frame, 1..32 the next IRQ/data frame, 33 a frame
    // after the 32nd, kAfterStop after a stop frame.
    static constexpr int kAfterStop = 34;

    void appendPair(int64_t position, uint32_t id, uint32_t value);
    int64_t dropLastPair();
    int64_t backtrack();
    void startFrameStep(int64_t p, bool sample);
    void frameStep(int64_t p, bool sample);
    void afterStopStep(int64_t p, bool sample);
    void reportPass(ReportWriter &w, _PLUGINCFG *cfg);

    _PLUGINCFG *m_cfg = nullptr;
    bool m_highActive = false;
    uint8_t m_stopMode = 0;     // 1 after a continuous-mode stop frame; kept between decodes
    bool m_afterStop = false;   // one high sample seen after the stop frame
    uint32_t m_bits = 0;        // the frame's samples so far, the oldest highest
    int m_index = 0;            // sample of the frame; while waiting, the low samples counted
    int m_frame = 0;
    int m_highest = 0;          // highest frame number reached in this decode
    int64_t m_frameStart = 0;   // first sample of the frame being collected; 0 none
    bool m_lastIsIdle = false;  // the last pair in the stores is an Idle
};
