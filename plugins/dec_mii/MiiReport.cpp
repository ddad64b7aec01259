// The MII decoder's report: a table of plain values, or one line per Ethernet frame with its
// addresses, type, data and FCS.
#include "plugins/dec_mii/MiiLabels.h"
#include "plugins/dec_mii/VoMII.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/report/ReportWriter.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace Mii;

namespace {

// Two upper-case digits a byte, with the separator only between bytes, so no bytes give an empty
// string.
std::string hexBytes(const std::vector<uint8_t> &bytes, const char *separator)
{
    std::string out;
    char t[4];
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i)
            out += separator;
        std::snprintf(t, sizeof t, "%02X", bytes[i]);
        out += t;
    }
    return out;
}

enum Pair { kPairData, kPairPreamble, kPairLine, kPairLine2, kPairCarrier, kPairErrors, kPairFcsBad, kPairFcsGood };

} // namespace

// Goes through the stored records once and builds lines from the top four bits of each code. The
// plain table takes kind 8 only; the frame view takes kinds 3 to 7 and relies on their order
// within a frame: destination, source, type, data, FCS.
void VoMII::BuildReport(_PLUGINCFG *cfg)
{
    CloseReport();
    ReportWriter w;
    // Finish is called even when Open fails, so KeepReport gets a result on both paths.
    if (!w.Open(cfg, std::max<int64_t>(Positions().Count() - 1, 0), false)) {
        KeepReport(w.Finish());
        return;
    }
    // A report of an outside host's records knows its range from the settings alone.
    DecodeRangeRule rule;
    // RunDecode resolves its range with the same rule, so report and decode agree on the ends.
    rule.end0 = DecodeRangeRule::End0::kCaptureEndLess1;
    const SampleRange range = ResolveDecodeRange(cfg, kRangeFrom, kRangeTo, rule);
    const int64_t first = range.start, last = range.end;
    ProgressGate progress = ProgressGate::Pass(cfg, first, last, 1);
    if (last <= first && PluginLoadProgress(cfg) < 500)
        PluginStoreProgress(cfg, 500);

    auto pair = [&](int p, int textIndex, int fillIndex) {
        w.SetColorPair(p, CColorPicker::GetTextColor(textIndex), CColorPicker::GetColor(fillIndex));
    };
    const bool frames = EthernetReport(cfg);
    const int perLine = SixteenPerLine(cfg) ? 16 : 8;
    const std::vector<std::string> titles = ColumnTitles(cfg);
    for (size_t c = 0; c < titles.size(); ++c)
        w.SetColumnName(int(c), titles[c].c_str());
    const int data = ColourIndex(cfg, kDataColour);
    pair(kPairData, data, data);
    if (frames) {
        const int preamble = ColourIndex(cfg, kPreambleColour), carrier = ColourIndex(cfg, kCarrierColour),
                  errors = ColourIndex(cfg, kErrorColour);
        pair(kPairPreamble, preamble, preamble);
        for (int p : {kPairLine, kPairLine2})
            w.SetColorPair(p, CColorPicker::GetColor(15), CColorPicker::GetColor(7));
        pair(kPairCarrier, carrier, carrier);
        pair(kPairErrors, errors, errors);
        pair(kPairFcsBad, 14, 14);
        pair(kPairFcsGood, 3, 3);
    }
    w.WriteHeader();

    auto cell = [&](int column, int p, const std::string &text) {
        w.SetColumnColor(column, p);
        w.SetColumnText(column, text.c_str());
    };
    int values = 0;                 // plain: values on the line
    std::vector<uint8_t> address;   // frames: the address being gathered
    std::vector<uint8_t> gathered;  // frames: data bytes of the line
    uint32_t fcs = 0;
    // Moves the gathered bytes to the data column. With none gathered the cell is left alone, so a
    // second call changes nothing.
    auto dataCell = [&] {
        if (!gathered.empty())
            cell(3, kPairData, hexBytes(gathered, " "));
        gathered.clear();
    };
    ReportWalk::ForEachRecord(cfg, 1, [&] { return Positions().Count(); }, [&](int64_t i) {
        const uint32_t code = Codes().Get(i);
        const int64_t at = Positions().Get(i);
        progress.At(at);
        const uint32_t kind = code >> 28;
        if (!frames) {
            if (kind != 8)
                return true;
            // The line takes the time of its first value.
            if (values == 0)
                w.SetClock(at);
            char t[4];
            std::snprintf(t, sizeof t, "%02X", code & 0xFF);
            cell(values, kPairData, t);
            if (++values == perLine) {
                w.FlushLine();
                values = 0;
            }
            return true;
        }
        switch (kind) {
        case 3:
        case 4:
            if (code & kFirst) {
                if (kind == 3) {
                    // a frame too short for an FCS leaves its data: its own line
                    if (!gathered.empty()) {
                        dataCell();
                        w.FlushLine();
                    }
                    w.SetClock(at);
                }
                // One buffer serves both addresses, so the first byte of each must empty it.
                address.clear();
            }
            // The cast keeps the low byte and drops the kind and flag bits.
            address.push_back(uint8_t(code));
            if (code & kLast)
                cell(kind == 3 ? 0 : 1, kPairData, hexBytes(address, "-"));
            break;
        case 5: {
            char t[8];
            std::snprintf(t, sizeof t, "%04X", code & 0xFFFF);
            std::string text = t;
            // A type without a name shows its four digits alone.
            if (const char *name = EtherTypeName(code & 0xFFFF))
                text += std::string(" (") + name + ")";
            cell(2, kPairData, text);
            break;
        }
        case 6:
            // The check comes before the byte is added, so a full line is written only when
            // another byte follows. With 8 per line, 46 data bytes give five lines of 8, and the
            // last 6 stay gathered to share a line with the FCS.
            if (int(gathered.size()) >= perLine) {
                dataCell();
                w.SetColumnColor(4, kPairLine);
                w.FlushLine();
                w.SetClock(at);
            }
            gathered.push_back(uint8_t(code));
            break;
        case 7:
            if (code & kFirst) {
                // The first FCS byte shows that the data is over, so what is still gathered goes
                // on this line.
                dataCell();
                fcs = 0;
            }
            // The first byte ends up highest: 12, 34, 56, 78 in hex show as 12345678.
            fcs = fcs << 8 | (code & 0xFF);
            if (code & kLast) {
                char t[12];
                std::snprintf(t, sizeof t, "%08X", fcs);
                // The verdict is read from the last FCS byte's record only.
                cell(4, code & kFcsWrong ? kPairFcsBad : kPairFcsGood, t);
                w.FlushLine();
            }
            break;
        default: break;
        }
        return true;
    });
    // Records that stop before an FCS leave bytes gathered; they are put in the cell before
    // Finish.
    if (frames)
        dataCell();
    KeepReport(w.Finish());
}
