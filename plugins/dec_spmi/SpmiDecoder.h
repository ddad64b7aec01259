#pragma once
// The MIPI SPMI bus decoder: walks SCLK and SDATA through the framework's cursor and writes one
// record per element (common/scope/ev/SpmiRecords.h) at the position where it starts: the bus
// arbitration (connect, A-bit and SR-bit, master priority and slave address arbitration), the
// SSC, the command frame and the fields each command carries. A clock is an SCLK falling edge;
// a bit is SDATA there.

#include "common/scope/ev/SpmiRecords.h"
#include "plugins/framework/export/PluginDecoder.h"

#include <cstdint>

namespace spmi {

class SpmiDecoder : public PluginDecoder
{
public:
    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;

private:
    void onEvent(int64_t now, bool sclk, bool sdata);
    void onClock(int64_t now, int bit);
    void fieldClock(int64_t now, int bit);
    void nextField();
    void startFields();
    void append(uint32_t type, int64_t at, uint32_t value = 0) { AddRecord(Code(type, value), at); }
    int idleState() const { return m_arbitration ? 0 : 14; }

    // Settings.
    int m_sclkCh = 0, m_sdataCh = 1;
    bool m_arbitration = true;
    uint32_t m_version = 1;
    int64_t m_psPerSample = 1;
    int64_t m_first = 0, m_last = 0;

    // Walk.
    bool m_sclk = false, m_sdata = false;
    int m_prevSdataChange = 0; // +1 rose, -1 fell, 0 none in the previous event
    int m_state = 0;
    int64_t m_start = -1;
    int64_t m_period = 5;       // L: samples between the last two SCLK falling edges
    int64_t m_lastFall = -1;
    int m_n = 0;                // clocks of the element so far
    uint32_t m_value = 0;
    int m_ones = 0;
    int64_t m_clock1 = 0, m_clock3 = 0;
    uint32_t m_command = 0;
    int m_row = 0;
    const uint32_t *m_fields = nullptr;
    int m_field = 0, m_repeats = 0;
    bool m_heldZero = false;
    int64_t m_heldAt = 0;
    bool m_secondPhase = false;
    int m_phaseClock = 0;
    uint32_t m_phaseBits = 0;
};

} // namespace spmi
