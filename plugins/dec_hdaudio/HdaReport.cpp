// The HD Audio report: one line per frame (and per further 16 sample bytes of it), stamped with
// the frame sync, with the frame's fields in eight columns for the decoded direction.
#include "plugins/dec_hdaudio/HdaSettings.h"
#include "plugins/dec_hdaudio/cHDA_Decoder.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/report/ReportWriter.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <string>

namespace {

// The report column of each code in either direction (-1: none).
constexpr int kSdoColumn[Hda::kCodes] = {0, -1, 6, -1, -1, -1, -1, 1, 2, 3, 4, 4, 5, -1, -1, 7};
constexpr int kSdiColumn[Hda::kCodes] = {0, -1, 5, 1, 2, 3, 4, -1, -1, -1, -1, -1, -1, 5, 6, 7};
constexpr int kSdoSlot[8] = {5, 0, 1, 2, 3, 4, 6, 7};
constexpr int kSdiSlot[8] = {5, 9, 10, 11, 12, 6, 8, 7};

} // namespace

void cHDA_Decoder::WriteReport(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    CloseReport();
    ReportWriter w;
    if (w.Open(cfg, Positions().Count(), true)) {
        buildReport(w);
        KeepReport(w.Finish());
    }
}

void cHDA_Decoder::buildReport(ReportWriter &w)
{
    _PLUGINCFG *cfg = m_cfg;
    const bool sdo = Hda::Sdo(cfg);
    const std::vector<std::string> titles = Hda::ColumnTitles(cfg);
    for (int i = 0; i < 8; ++i) {
        w.SetColumnName(i, titles[size_t(i)].c_str());
        const int index = Hda::ColourOf(cfg, (sdo ? kSdoSlot : kSdiSlot)[i]);
        w.SetColorPair(i, CColorPicker::GetTextColor(index), CColorPicker::GetColor(index));
    }
    w.WriteHeader();
    const int64_t n = Positions().Count();
    if (n == 0)
        return;
    for (int i = 0; i < 8; ++i)
        w.SetColumnColor(i, i);
    const int *column = sdo ? kSdoColumn : kSdiColumn;
    auto format = [cfg](uint32_t value, int width, char *text, size_t size) {
        FormatValueDefault(cfg->dwFlags, value, cfg->dwRadix, width, text, size);
    };
    ProgressGate progress = ProgressGate::Records(cfg, n, 750, 1000);
    int k = 0; // sample bytes since the frame sync
    std::string samples;
    char t[64];
    for (int64_t j = 0; j < n; ++j) {
        if (!progress.Step(j))
            break;
        const uint32_t word = Codes().Get(j);
        const uint32_t code = word & 0xFFFF, value = word >> 16;
        switch (code) {
        case Hda::kFrameSync:
            w.FlushLine();
            w.SetClock(Positions().Get(j));
            w.SetColumnText(0, "FF");
            k = 0;
            samples.clear();
            break;
        case Hda::kPreamble: break;
        case Hda::kResponse:
            // The raw word after it carries all 32 bits and gives no column of its own.
            if (j + 1 < n) {
                ++j;
                format(Codes().Get(j), 32, t, sizeof t);
            } else {
                format(value, 32, t, sizeof t);
            }
            if (column[code] >= 0)
                w.SetColumnText(column[code], t);
            break;
        case Hda::kVid12:
            if (column[code] >= 0) {
                const char *name = Hda::VerbName(value);
                if (!name) {
                    format(value, 12, t, sizeof t);
                    name = t;
                }
                w.SetColumnText(column[code], name);
            }
            break;
        case Hda::kSample: {
            if (column[code] < 0)
                break;
            if (k != 0 && k % 16 == 0) {
                w.SetClock(Positions().Get(j));
                samples.clear();
            }
            format(value, 8, t, sizeof t);
            // Two characters and a blank; a one-character text stays as it is.
            if (t[0] && t[1]) {
                t[2] = ' ';
                t[3] = 0;
            }
            samples += t;
            ++k;
            w.SetColumnText(column[code], samples.c_str());
            if (k % 16 == 0)
                w.FlushLine();
            break;
        }
        default:
            if (code < uint32_t(Hda::kCodes) && column[code] >= 0) {
                format(value, Hda::ShownWidth(code, value), t, sizeof t);
                w.SetColumnText(column[code], t);
            }
            break;
        }
    }
    w.FlushLine();
}
