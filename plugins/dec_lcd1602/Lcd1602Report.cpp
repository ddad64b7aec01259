// The LCD1602 report: one line per transfer (Command, Data), or runs of one kind merged into one
// line (Command, Data, ASCII).
#include "plugins/dec_lcd1602/LCD1602_Analysis.h"
#include "plugins/dec_lcd1602/Lcd1602Settings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/report/ReportWriter.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <string>
#include <vector>

using namespace Lcd1602;

namespace {

constexpr int kLinePair = 11;
// Room of a merged line: its data text (with the terminator) and its bytes.
constexpr size_t kMergedText = 128, kMergedBytes = 128;

std::string byteText(const _PLUGINCFG *cfg, uint32_t code)
{
    char text[128];
    FormatValueDefault(cfg->dwFlags, code & 0xFF, cfg->dwRadix, 8, text, sizeof text);
    return text;
}

// The 256 byte texts in the report's radix, formatted once a report rather than once a record.
// Those the writer need not look at (short, nothing to escape) are set as plain cells.
struct ByteTexts {
    explicit ByteTexts(const _PLUGINCFG *cfg)
    {
        for (uint32_t v = 0; v < 256; ++v) {
            text[v] = byteText(cfg, v);
            ReportWriter::LineCell cell;
            plain[v] = cell.Make(text[v].c_str(), int(text[v].size()));
        }
    }
    const std::string &operator()(uint32_t code) const { return text[code & 0xFF]; }
    void Put(ReportWriter &w, int column, uint32_t code) const
    {
        const std::string &t = text[code & 0xFF];
        if (plain[code & 0xFF])
            w.SetColumnPlain(column, t.c_str(), int(t.size()));
        else
            w.SetColumnText(column, t.c_str());
    }
    std::string text[256];
    bool plain[256];
};

// Visits the records of the report: every code but the unknown ones, with the report progress.
template <typename Visit>
void forEachKnown(_PLUGINCFG *cfg, CodeStore &codes, PositionStore &positions, Visit visit)
{
    const int64_t n = codes.Count();
    const int32_t divisor = ProgressDivisor(n);
    ReportWalk::ForEachRecord(
        cfg, 0, [&] { return codes.Count(); },
        [&](int64_t i) {
            PluginStoreProgress(cfg, int32_t(750 + i / divisor));
            const uint32_t code = codes.Get(i);
            if (!(code & kUnknown))
                visit(code, positions.Get(i));
            return true;
        });
}

} // namespace

void LCD1602_Analysis::WriteReport(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    if (!cfg || (cfg->dwFlags & kCfgNoReport))
        return;
    CloseReport();
    ReportWriter w;
    if (w.Open(cfg, Positions().Count(), false)) {
        if (Codes().Count() > 0) {
            const bool merged = Merged(cfg);
            for (int k = 0; k < kKinds; ++k) {
                const int index = ColourOf(cfg, k);
                w.SetColorPair(k, CColorPicker::GetTextColor(index), CColorPicker::GetColor(index));
            }
            w.SetColorPair(11, CColorPicker::GetTextColor(7), CColorPicker::GetColor(7));
            w.SetColorPair(12, CColorPicker::GetTextColor(14), CColorPicker::GetColor(14));
            w.SetColumnName(0, "Command");
            w.SetColumnName(1, "Data");
            if (merged)
                w.SetColumnName(2, "ASCII");
            w.WriteHeader();
            if (merged)
                writeMerged(w);
            else
                writeLines(w);
        }
    }
    KeepReport(w.Finish());
}

void LCD1602_Analysis::writeLines(ReportWriter &w)
{
    const ByteTexts texts(m_cfg);
    forEachKnown(m_cfg, Codes(), Positions(), [&](uint32_t code, int64_t position) {
        const int kind = KindOf(code);
        w.SetClock(position);
        w.SetColumnsColor(0, 2, kind);
        w.SetColumnText(0, kKindNames[kind]);
        texts.Put(w, 1, code);
        w.FlushLine();
        w.SetColumnsColor(0, 2, kLinePair);
    });
}

void LCD1602_Analysis::writeMerged(ReportWriter &w)
{
    const ByteTexts texts(m_cfg);
    int previous = -1;
    std::string data;
    std::vector<char> bytes;
    bool pending = false;
    auto finishLine = [&](bool flush) {
        w.SetColumnText(1, data.c_str());
        std::vector<char> text(bytes.size() + 1);
        AsciiCellText(text.data(), bytes.data(), int(bytes.size()));
        w.SetColumnText(2, text.data());
        if (flush) {
            w.FlushLine();
            w.SetColumnsColor(0, 3, kLinePair);
        }
    };
    auto startLine = [&](int kind, uint32_t code, int64_t position) {
        w.SetClock(position);
        w.SetColumnsColor(0, 3, kind);
        w.SetColumnText(0, kKindNames[kind]);
        data = texts(code);
        bytes.assign(1, char(code & 0xFF));
        pending = true;
    };
    forEachKnown(m_cfg, Codes(), Positions(), [&](uint32_t code, int64_t position) {
        const int kind = KindOf(code);
        const std::string &value = texts(code);
        if (kind == previous) {
            // A run longer than the line holds goes on in a new line of the same command.
            if (data.size() + 1 + value.size() >= kMergedText || bytes.size() >= kMergedBytes) {
                finishLine(true);
                startLine(kind, code, position);
                return;
            }
            data += ' ';
            data += value;
            bytes.push_back(char(code & 0xFF));
            return;
        }
        if (pending)
            finishLine(true);
        startLine(kind, code, position);
        previous = kind;
    });
    // The writer's finish writes the pending line.
    if (pending)
        finishLine(false);
}
