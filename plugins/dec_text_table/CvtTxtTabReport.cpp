// The bus text report: one line per settled value, its value in the host's radix and its text,
// both in the colour its slot gives.
#include "plugins/dec_text_table/CvtBusTable.h"
#include "plugins/dec_text_table/CvtTxtTabSettings.h"
#include "plugins/dec_text_table/VoCvtTxtTab.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/report/ReportWriter.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <algorithm>

void VoCvtTxtTab::BuildReport(_PLUGINCFG *cfg)
{
    CloseReport();
    ReportWriter w;
    // A refused decode reports too (its stores are empty): a header and no lines.
    if (w.Open(cfg, std::max<int64_t>(Positions().Count() - 1, 0), false)) {
        w.SetColumnName(0, "Value");
        w.SetColumnName(1, "Decode");
        for (int k = 0; k < 16; ++k)
            w.SetColorPair(k, CColorPicker::GetTextColor(k), CColorPicker::GetColor(k));
        w.WriteHeader();
        const int64_t count = Codes().Count();
        if (count > 1) {
            const BusGroup &group = SharedBusTable().Group(BusText::Group(cfg));
            const int bitsWide = std::max(group.channelCount, 1);
            int64_t first = 0, last = 0;
            Range(cfg, &first, &last);
            ProgressGate progress = ProgressGate::Pass(cfg, first, last, 1);
            w.SetColumnColor(0, 7);
            w.SetColumnColor(1, 7);
            for (int64_t i = 0; i + 1 < count; ++i) {
                if (PluginStopRequested(cfg))
                    break;
                const int64_t position = Positions().Get(i);
                progress.At(position);
                const uint32_t value = Codes().Get(i) & 0xFFFF;
                const BusValueText &v = group.Value(value);
                char text[96];
                FormatValueDefault(cfg->dwFlags, value, cfg->dwRadix, bitsWide, text, sizeof text);
                const int pair = BusText::SlotColour(cfg, v.colour);
                w.SetClock(position);
                w.SetColumnText(0, text);
                w.SetColumnText(1, v.text.c_str());
                w.SetColumnColor(0, pair);
                w.SetColumnColor(1, pair);
                w.FlushLine();
            }
        }
    }
    KeepReport(w.Finish());
}
