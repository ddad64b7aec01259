// The CODEC SSI report: one line per transfer, stamped with its read/write bit, "RD" or "WR",
// the address in three hexadecimal digits and the data byte in two.
#include "plugins/dec_codec_ssi/CodecSsiSettings.h"
#include "plugins/dec_codec_ssi/VoCODEC_SSI.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/report/ReportWriter.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <cstdio>

void VoCODEC_SSI::WriteReport(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    if (!cfg || (cfg->dwFlags & kCfgNoReport))
        return;
    // An outside host's report runs on a fresh object: the range comes from the block.
    setRange(cfg);
    CloseReport();
    ReportWriter w;
    if (w.Open(cfg, Positions().Count(), false))
        buildReport(w);
    KeepReport(w.Finish());
}

void VoCODEC_SSI::buildReport(ReportWriter &w)
{
    _PLUGINCFG *cfg = m_cfg;
    for (int slot = 0; slot < 6; ++slot) {
        const int index = CodecSsi::ColourOf(cfg, slot);
        w.SetColorPair(slot, CColorPicker::GetTextColor(index), CColorPicker::GetColor(index));
    }
    w.SetColorPair(6, CColorPicker::GetTextColor(7), CColorPicker::GetColor(7));
    w.SetColorPair(7, CColorPicker::GetTextColor(14), CColorPicker::GetColor(14));
    w.SetColumnName(0, "Rd/Wr");
    w.SetColumnName(1, "Address");
    w.SetColumnName(2, "Data");
    w.WriteHeader();
    for (int c = 0; c < 3; ++c)
        w.SetColumnColor(c, 6);
    if (Codes().Count() == 0 && cfg->u64Continue == 0)
        return;
    bool stopped = false;
    ReportWalk::ForEachRecord(
        cfg, 0, [&] { return Codes().Count(); },
        [&](int64_t i) {
            const int64_t pos = Positions().Get(i);
            if (!UpdateProgress(cfg, m_first, m_last, pos, 1)) {
                stopped = true;
                return false;
            }
            const uint32_t code = Codes().Get(i);
            char t[16];
            switch (code >> 28) {
            case CodecSsi::kData:
                std::snprintf(t, sizeof t, "%02X", code & 0x1FF);
                w.SetColumnText(2, t);
                w.SetColumnColor(2, CodecSsi::kDataColour);
                w.FlushLine();
                break;
            case CodecSsi::kAddress:
                std::snprintf(t, sizeof t, "%03X", code & 0x1FF);
                w.SetColumnText(1, t);
                w.SetColumnColor(1, CodecSsi::kAddrColour);
                break;
            case CodecSsi::kWrite:
                w.SetClock(pos);
                w.SetColumnText(0, "WR");
                w.SetColumnColor(0, CodecSsi::kWrColour);
                break;
            case CodecSsi::kRead:
                w.SetClock(pos);
                w.SetColumnText(0, "RD");
                w.SetColumnColor(0, CodecSsi::kRdColour);
                break;
            default: break;
            }
            return true;
        });
    // A stop seen by the progress leaves the pending line unwritten.
    if (!stopped)
        w.FlushLine();
}
