#pragma once
// The measurement worker's input from an oscilloscope acquisition: the acquisition's 16 logic
// inputs as a transition-compressed capture (bit n of each sample = logic channel n, one entry at
// time 0 and one per change, closed at n x P), and each analog channel as an analog record whose
// codes run opposite to the voltage as the worker's analog engine expects (the view's inverted
// level; 16-bit codes are reduced to the engine's 12 bits) and whose conversion is the
// acquisition's own calibration, so that the worker reads the acquisition the way it reads an
// analyser capture. Analog channel n is measured as 8192 + n, logic channel n as n.

#include "core/data/AnalogChannelData.h"
#include "core/data/CaptureLists.h"

#include <cstdint>
#include <memory>
#include <vector>

struct WAVE_DATA;
class LaMeasThread;

class LaMeasScopeInput
{
public:
    // Replaces what an earlier call built. An acquisition without logic data gives no capture
    // (logic requests then give no result); one without analog channels gives no records.
    void Build(const WAVE_DATA &wave);
    // Hands both forms to the worker; they must outlive its run.
    void BindTo(LaMeasThread &worker) const;

    const CaptureLists *Lists() const { return m_lists.get(); }
    const std::vector<AnalogChannelData> &Analog() const { return m_analog; }
    // Picoseconds per logic sample (0 without logic data).
    uint64_t LogicPeriodPs() const { return m_logicPeriod; }

private:
    void BuildLogic(const WAVE_DATA &wave);
    void BuildAnalog(const WAVE_DATA &wave);

    std::unique_ptr<CaptureLists> m_lists;
    std::vector<AnalogChannelData> m_analog;
    uint64_t m_logicPeriod = 0;
};
