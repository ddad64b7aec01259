// The M-Bus report: a line per telegram (its format, L, C, A and CI fields, up to eight user-data
// bytes and the check sum), further lines for the rest of its user data, eight bytes a line, and
// with the advanced report the information text of each byte that completes one, on a line of
// its own after the bytes so far. Every line of a telegram carries the clock of its start; a
// byte outside a telegram gets a line of its own.
#include "plugins/dec_mbus/MBusSettings.h"
#include "plugins/dec_mbus/MBusTexts.h"
#include "plugins/dec_mbus/VoMBus.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/report/ReportRun.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <string>

using namespace MBus;

namespace {

enum Column { kFormat, kLColumn, kCColumn, kAColumn, kCiColumn, kUserDataColumn, kCheckSumColumn, kInformation };
constexpr int kColumns = 8;

const char *startName(uint32_t kind)
{
    switch (kind) {
    case kSingle: return "Single Character";
    case kShortStart: return "Short Frame";
    case kControlStart: return "Control Frame";
    default: return "Long Frame";
    }
}

} // namespace

void VoMBus::BuildReport(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    fillColours(cfg);
    RunReport(*this, cfg, false, [&](ReportWriter &w) { writeReport(w, cfg); });
}

void VoMBus::writeReport(ReportWriter &w, _PLUGINCFG *cfg)
{
    if (Codes().Count() == 0 && cfg->u64Continue == 0)
        return;
    for (int p = 0; p < kColourEntries; ++p)
        w.SetColorPair(p, CColorPicker::GetTextColor(m_colours[p]), CColorPicker::GetColor(m_colours[p]));
    const std::vector<std::string> titles = ColumnTitles(cfg);
    for (int c = 0; c < kColumns; ++c)
        w.SetColumnName(c, titles[size_t(c)].c_str());
    w.WriteHeader();
    for (int c = 0; c < kColumns; ++c)
        w.SetColumnColor(c, c);

    // The bytes in hexadecimal, made once.
    std::string hex[256];
    for (int v = 0; v < 256; ++v) {
        char text[16];
        FormatValueDefault(cfg->dwFlags, uint32_t(v), kRadixHex, 8, text, sizeof text);
        hex[v] = text;
    }
    m_interpreter.Reset();
    const bool advanced = AdvancedReport(cfg);
    ProgressGate progress = ProgressGate::Records(cfg, Codes().Count(), 750, 1000, 1000);
    int c = 0, g = 0; // records of the line, user-data bytes of the group
    std::string group;
    const auto line = [&] { w.FlushLine(); };
    // The bytes gathered so far go out with the line that is written, wherever it ends.
    const auto putGroup = [&] {
        if (g > 0)
            w.SetColumnText(kUserDataColumn, group.c_str());
        g = 0;
        group.clear();
    };
    ReportWalk::ForEachRecord(cfg, 0, [&] { return Codes().Count(); }, [&](int64_t i) {
        if (!progress.Step(i))
            return false;
        const uint32_t code = Codes().Get(i);
        const int64_t position = Positions().Get(i);
        const uint8_t b = uint8_t(code);
        const uint32_t kind = code == kGapMarker ? kOutside : KindOf(code);
        switch (kind) {
        case kSingle:
        case kShortStart:
        case kControlStart:
        case kLongStart:
            if ((kind == kControlStart || kind == kLongStart) && c == 3) {
                // The repeated 68h after the two L bytes.
                m_interpreter.StartTelegram();
                ++c;
                return true;
            }
            if (c > 0) {
                putGroup();
                line();
                c = 0;
            }
            w.SetClock(position);
            w.SetColumnText(kFormat, startName(kind));
            m_interpreter.StartTelegram();
            ++c;
            return true;
        case kLField:
            w.SetColumnText(kLColumn, hex[b].c_str());
            break;
        case kCField:
            m_interpreter.SetDirection((b & 0x40) != 0);
            w.SetColumnText(kCColumn, (std::string(Texts::CFieldName(b)) + "(" + hex[b] + ")").c_str());
            break;
        case kAField:
            w.SetColumnText(kAColumn, hex[b].c_str());
            break;
        case kCiField:
            w.SetColumnText(kCiColumn, (std::string(Texts::CiFieldName(b)) + "(" + hex[b] + ")").c_str());
            break;
        case kUserData: {
            if (g > 0)
                group += ", ";
            group += hex[b];
            const std::string info = advanced ? m_interpreter.Interpret(uint8_t(ItemOf(code)), b) : std::string();
            ++g;
            if (!info.empty()) {
                putGroup();
                line();
                w.SetColumnText(kUserDataColumn, info.c_str());
                line();
            } else if (g == 8) {
                putGroup();
                line();
            }
            break;
        }
        case kCheckSum:
            putGroup();
            w.SetColumnText(kCheckSumColumn, hex[b].c_str());
            break;
        case kStop:
            putGroup();
            line();
            c = 0;
            return true;
        default:
            if (c != 0) {
                putGroup();
                line();
                c = 0;
            }
            if (code != kGapMarker) {
                w.SetClock(position);
                w.SetColumnText(kUserDataColumn, hex[b].c_str());
                line();
            }
            return true;
        }
        ++c;
        return true;
    });
    putGroup();
    line();
}
