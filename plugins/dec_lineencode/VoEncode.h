#pragma once
// The line encoder: the channel read as plain data bits (its level during each bit period, the
// bit unit measured or entered as for the line decoder) and written out as the line levels of
// one of fourteen line codes, a record at every change of level. The two-level codes use 0 and
// 1, the three-level ones (AMI and its substituting forms, Pseudoternary, MLT-3) 0, 1 (positive)
// and 2 (negative). Most encoders stop at 256,000 records, periods or pulses.

#include "plugins/framework/engines/linecode/LineCode.h"
#include "plugins/framework/export/PluginDecoder.h"

#include <cstdint>

namespace LineEncode {

class VoEncode : public PluginDecoder
{
public:
    static constexpr int64_t kLimit = 256000;

    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *) override {}
    // The host is told the positions less the end mark.
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;
    bool WantsReport(const _PLUGINCFG *, int64_t) const override { return false; }

private:
    void Encode(uint32_t code);

    _PLUGINCFG *m_cfg = nullptr;
    LineCode::Line m_line;
    int64_t m_first = 0, m_last = 0;
    int64_t m_unit = 0;
};

} // namespace LineEncode
