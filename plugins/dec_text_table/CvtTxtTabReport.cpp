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
#include <cstring>
#include <vector>

namespace {

struct KeptCells {
    ReportWriter::LineCell value, text;
    bool made = false;
    bool valueKept = false; // false: the text is set as a line's text (long, or needs escaping)
    bool textKept = false;
};

} // namespace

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
            // A value's two cells as a line shows them, made the first time the value is reported:
            // its radix text and its table text are the same for every line of it in a report.
            std::vector<KeptCells> kept(size_t(1) << std::min(bitsWide, 16));
            for (int64_t i = 0; i + 1 < count; ++i) {
                if (PluginStopRequested(cfg))
                    break;
                const int64_t position = Positions().Get(i);
                progress.At(position);
                const uint32_t value = Codes().Get(i) & 0xFFFF;
                const BusValueText &v = group.Value(value);
                KeptCells *k = value < kept.size() ? &kept[value] : nullptr;
                char text[96];
                if (!k || !k->made) {
                    FormatValueDefault(cfg->dwFlags, value, cfg->dwRadix, bitsWide, text, sizeof text);
                    if (k) {
                        k->made = true;
                        k->valueKept = k->value.Make(text, int(std::strlen(text)));
                        k->textKept = k->text.Make(v.text.c_str(), int(std::strlen(v.text.c_str())));
                    }
                }
                const int pair = BusText::SlotColour(cfg, v.colour);
                w.SetClock(position);
                // The kept cells stay as they are until the line is written.
                const ReportWriter::LineCell *cells[2] = {k ? &k->value : nullptr, k ? &k->text : nullptr};
                if (k && k->valueKept && k->textKept) {
                    w.SetColumnsLineCells(0, 2, cells);
                } else {
                    if (k && k->valueKept) {
                        w.SetColumnsLineCells(0, 1, cells);
                    } else {
                        if (k)
                            FormatValueDefault(cfg->dwFlags, value, cfg->dwRadix, bitsWide, text, sizeof text);
                        w.SetColumnText(0, text);
                    }
                    if (k && k->textKept)
                        w.SetColumnsLineCells(1, 1, cells + 1);
                    else
                        w.SetColumnText(1, v.text.c_str());
                }
                w.SetColumnColor(0, pair);
                w.SetColumnColor(1, pair);
                w.FlushLine();
            }
        }
    }
    KeepReport(w.Finish());
}
