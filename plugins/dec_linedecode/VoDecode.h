#pragma once
// The line decoder: one channel's level changes (the shared line-coding engine) turned back into
// the bits of the line code the settings name, one record per bit (bit mode) or per byte (bus
// mode, with a report). NRZI, Biphase Mark and NRZ-Space read the bits off the intervals
// directly; both Manchesters, Differential Manchester, Miller and Modified Miller first find the
// phase of the bit cells (VoDecodePhase.cpp).

#include "plugins/framework/engines/linecode/LineCode.h"
#include "plugins/framework/export/PluginDecoder.h"

#include <cstdint>

class ReportWriter;

namespace LineDecode {

class VoDecode : public PluginDecoder
{
public:
    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;
    // The host is told the number of codes (NRZ-Space publishes one position more).
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;
    // A report in bus mode only.
    bool WantsReport(const _PLUGINCFG *cfg, int64_t records) const override;

private:
    // The decoders, over m_line with its unit.
    void Nrzi(bool transitionBit);
    void BiphaseMark();
    void NrzSpace();
    void ManchesterBits(uint32_t polarity);
    void ManchesterBytes(bool invert);
    void DifferentialPass();
    void MillerBits();
    void MillerBytes();
    void ModifiedMillerBits();
    void ModifiedMillerBytes();
    // The run search of Modified Miller from change b: the run's first interval's start index and
    // the phase; false when the changes run out.
    bool ModifiedMillerRun(int64_t b, int64_t *start, int *phase);

    void put(uint32_t code, int64_t position) { LineCode::PutInOrder(*this, code, position); }
    bool lastIsUnknown() { return Codes().Count() != 0 && Codes().Last() == LineCode::kUnknown; }
    void tail() { LineCode::CloseWithTail(*this, m_cfg, m_last); }
    // The host asked to stop: each decoder's loop ends there and closes its list as at its end.
    bool halted() const { return m_stop.Requested(); }
    void writeLines(ReportWriter &w, _PLUGINCFG *cfg);

    _PLUGINCFG *m_cfg = nullptr;
    LineCode::Line m_line;
    LineCode::StopPoll m_stop;
    int32_t m_channel = 0;
    int64_t m_first = 0, m_last = 0;
    int64_t m_unit = 0;
    bool m_bus = false;
    uint32_t m_code = 0;
};

} // namespace LineDecode
