// The PDM report: a first row with the rates, then one row per sample (or, in the bit-stream
// view, per latched bit), the left channel in the first column and the right in the second.
#include "plugins/dec_pdm/PdmSettings.h"
#include "plugins/dec_pdm/VoPDM.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/report/ReportRun.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <cstdio>
#include <string>

void VoPDM::BuildReport(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    RunReport(*this, cfg, false, [&](ReportWriter &w) {
        if (cfg->u64Continue == 0)
            PublishStores(cfg);
        w.SetColumnName(0, "L");
        w.SetColumnName(1, "R");
        w.SetColumnName(2, "Information");
        const int palette[3] = {1, 3, 7};
        for (int p = 0; p < 3; ++p) {
            w.SetColorPair(p, CColorPicker::GetTextColor(palette[p]), CColorPicker::GetColor(palette[p]));
            w.SetColumnColor(p, p);
        }
        w.WriteHeader();
        const int64_t records = Positions().Count();
        if (records == 0)
            return;
        char info[128];
        std::snprintf(info, sizeof info, "Baseband Sampling Rate:%u KHz, Decimation Rate: %d, %s", m_audioKHz,
                      m_decimation, Pdm::ChannelMode(Pdm::Mode(cfg)) != 0 ? "Stereo" : "Mono");
        w.SetClock(0);
        w.SetColumnText(2, info);
        w.FlushLine();
        const bool bitStream = Pdm::Mode(cfg) & Pdm::kBitStream;
        // The progress runs over the block's range: the decode's own, or for the fresh decoder of
        // an outside host's report (which decoded nothing) the same range worked out again.
        DecodeRangeRule rule;
        rule.swap = DecodeRangeRule::Swap::kWhenNotGreater;
        const SampleRange range = ResolveDecodeRange(cfg, Pdm::kRangeFrom, Pdm::kRangeTo, rule);
        m_first = range.start;
        m_last = range.end;
        for (int64_t j = 0; j < records; ++j) {
            const int64_t position = Positions().Get(j);
            if (!UpdateProgress(cfg, m_first, m_last, position, 1) || PluginStopRequested(cfg))
                return;
            const uint32_t code = Codes().Get(j);
            const uint32_t tag = code >> 28;
            char text[16];
            if (bitStream) {
                if (tag == 1 || tag == 2) {
                    std::snprintf(text, sizeof text, "%d", int(code & 1));
                    w.SetColumnText(tag == 1 ? 0 : 1, text);
                }
            } else {
                if (!(code & kSamplePresent) || (tag != 1 && tag != 2))
                    continue;
                std::snprintf(text, sizeof text, "%d", SampleValue(Field(code), m_displayFullScale));
                w.SetColumnText(tag == 1 ? 0 : 1, text);
            }
            w.SetClock(position);
            w.FlushLine();
        }
    });
}
