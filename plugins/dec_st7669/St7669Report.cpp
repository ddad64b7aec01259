// The ST7669 report: one line per command (with its parameters in the 8-bit layout, one per
// byte) or per 9-bit word, and one per byte the controller answered on LCD SI.
#include "plugins/dec_st7669/CVoST7669.h"
#include "plugins/dec_st7669/St7669Commands.h"
#include "plugins/dec_st7669/St7669Settings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/report/ReportWriter.h"

#include <algorithm>
#include <cstdio>
#include <string>

using namespace St7669;

namespace {

// Pairs 0 to 3 are the values of the Colour enum, so these are the first two free numbers. A fifth
// Colour would collide with kPlainPair.
constexpr int kPlainPair = 4, kUnknownPair = 5;

// Masks off the record flags so that only the byte is formatted, in the radix the host has set.
std::string byteText(const _PLUGINCFG *cfg, uint32_t code)
{
    char text[64];
    FormatValueDefault(cfg->dwFlags, code & 0xFF, cfg->dwRadix, 8, text, sizeof text);
    return text;
}

} // namespace

// The report of the previous run is closed before a new one is opened. The new one is handed to
// KeepReport even when Open fails, in which case no lines were written. The config is stored first
// because writeLines reads it from m_cfg.
void CVoST7669::WriteReport(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    if (!cfg || (cfg->dwFlags & kCfgNoReport))
        return;
    CloseReport();
    ReportWriter w;
    if (w.Open(cfg, Positions().Count(), true)) {
        const int type = TypeOf(cfg);
        writeLines(w, NineBit(type), WithLcdSi(type));
    }
    KeepReport(w.Finish());
}

// Turns records into lines with one line held open at a time. In the 9-bit layout a D/C record
// opens the line and the byte after it fills the second column, so a line can be flushed only when
// the next one starts or the walk ends.
void CVoST7669::writeLines(ReportWriter &w, bool nineBit, bool reads)
{
    CodeStore &codes = Codes();
    PositionStore &positions = Positions();
    const int64_t n = codes.Count();
    if (n == 0)
        return;
    // Step for the progress value: with 10000 records d is 40 and the value runs from 750 to 999.
    // Under 1000 records n / 1000 is 0, and the lower limit of 1 keeps i / d from dividing by
    // zero.
    const int64_t d = std::max<int64_t>(4 * (n / 1000), 1);
    // The pair number equals the Colour value, which lets the code below pass kDcColour and the
    // others directly as pairs.
    for (int p = 0; p < 4; ++p) {
        const int index = ColourOf(m_cfg, Colour(p));
        w.SetColorPair(p, CColorPicker::GetTextColor(index), CColorPicker::GetColor(index));
    }
    w.SetColorPair(kPlainPair, 0x000000, 0xFFFFFF);
    w.SetColorPair(kUnknownPair, 0xFFFFFF, 0x0000FF);
    w.SetColumnName(0, nineBit ? "Data / Command" : "Command");
    w.SetColumnName(1, nineBit ? "Data / Parameter" : "Data / Read");
    w.WriteHeader();
    w.SetColumnsColor(0, 2, kPlainPair);
    bool pending = false;
    // Flushes the open line, if there is one, before clearing the columns; the other way round its
    // text would be lost.
    auto newLine = [&](int64_t position) {
        if (pending)
            w.FlushLine();
        w.ClearColumns();
        w.SetColumnsColor(0, 2, kPlainPair);
        w.SetClock(position);
        pending = true;
    };
    // Codes and positions lie in two stores; the smaller count keeps both reads of a record in
    // range.
    ReportWalk::ForEachRecord(
        m_cfg, 0, [&] { return std::min(codes.Count(), positions.Count()); },
        [&](int64_t i) {
            PluginStoreProgress(m_cfg, int32_t(750 + i / d));
            const uint32_t code = codes.Get(i);
            const int64_t position = positions.Get(i);
            if (code & (kDcData | kDcCommand)) {
                newLine(position);
                w.SetColumnColor(0, kDcColour);
                w.SetColumnText(0, code & kDcData ? "Data" : "Command");
            } else if (code & kCommandByte) {
                // In the 9-bit layout the D/C record has already opened the line, so the byte
                // joins it and the line keeps the D/C record's position.
                if (!nineBit)
                    newLine(position);
                const int column = nineBit ? 1 : 0;
                const int byte = int(code & 0xFF);
                if (IsKnownCommand(byte)) {
                    char text[128];
                    std::snprintf(text, sizeof text, "%s (%s)", CommandName(byte), byteText(m_cfg, code).c_str());
                    w.SetColumnColor(column, kCommandColour);
                    w.SetColumnText(column, text);
                } else {
                    w.SetColumnColor(column, kUnknownPair);
                    w.SetColumnText(column, "NOP");
                }
            } else if (code & kDataByte) {
                if (!nineBit)
                    newLine(position);
                w.SetColumnColor(1, kDataColour);
                w.SetColumnText(1, byteText(m_cfg, code).c_str());
            } else if ((code & kReadByte) && reads) {
                newLine(position);
                w.SetColumnColor(1, kReadColour);
                w.SetColumnText(1, byteText(m_cfg, code).c_str());
            }
            return true;
        });
    // The last line has no successor to flush it.
    if (pending)
        w.FlushLine();
}
