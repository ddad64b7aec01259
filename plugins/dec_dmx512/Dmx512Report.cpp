// The DMX512 report: a packet's slots sixteen to a line, "D[first:last]" in the State column,
// each value on a grey of its own level; a line for every break, mark and idle stretch. The
// first line carries the baud rate the decode used.
#include "plugins/dec_dmx512/Dmx512Settings.h"
#include "plugins/dec_dmx512/VoDMX512.h"

#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/report/ReportRun.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/report/ReportWriter.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Columns 1 to 16 between these two hold the slot values, so slot k of a line goes to column k +
// 1.
constexpr int kStateColumn = 0, kInfoColumn = 17, kColumnCount = 18;
// The lightest of the fifteen pairs, level 17 x 14 + 16 = 254, used for cells without a value.
constexpr int kPlainPair = 14;
constexpr uint32_t kTextColour = 0x3333E1;

// A byte's cell: plain when nothing in it needs escaping.
struct ByteCell {
    // A text of up to 16 characters can be plain; the rest of the buffer leaves room for longer
    // formats, which take the escaping path.
    char text[24];
    int length = 0;
    bool plain = false;
};

} // namespace

void VoDMX512::BuildReport(_PLUGINCFG *cfg)
{
    RunReport(*this, cfg, true, [&](ReportWriter &w) { writeReport(w, cfg); });
}

void VoDMX512::writeReport(ReportWriter &w, _PLUGINCFG *cfg)
{
    int column = 0;
    for (const std::string &title : Dmx512::ColumnTitles(cfg))
        w.SetColumnName(column++, title.c_str());
    // Fifteen greys from 16 to 254 in steps of 17. A byte picks its pair as byte / 18, which stays
    // within 0 to 14: 128 gives pair 7, level 135, and 255 gives pair 14.
    for (int pair = 0; pair < 15; ++pair) {
        const uint32_t g = uint32_t(17 * pair + 16) & 0xFF;
        w.SetColorPair(pair, kTextColour, g * 0x010101);
    }
    w.WriteHeader();
    const int64_t count = Codes().Count();
    if (count <= 1)
        return;
    w.SetColumnsColor(0, kColumnCount, kPlainPair);
    char info[48];
    // Set once before the walk, so it goes out with the first line flushed.
    std::snprintf(info, sizeof info, "Baud rate = %u bps", m_baud);
    w.SetColumnText(kInfoColumn, info);

    // Each of the 256 byte values is formatted and checked once here, so the walk only looks cells
    // up however many slots there are.
    ByteCell cells[256];
    for (int b = 0; b < 256; ++b) {
        ByteCell &cell = cells[b];
        cell.length = FormatValueDefault(cfg->dwFlags, uint32_t(b), cfg->dwRadix, 8, cell.text, sizeof cell.text);
        // A returned length that does not fit the buffer is replaced by the length of the text
        // actually there, which keeps the scan below inside it.
        if (cell.length < 0 || cell.length >= int(sizeof cell.text))
            cell.length = int(std::strlen(cell.text));
        cell.plain = cell.length <= 16;
        for (int k = 0; k < cell.length && cell.plain; ++k) {
            const unsigned char ch = uint8_t(cell.text[k]);
            cell.plain = ch >= 30 && ch <= 127 && ch != '"' && ch != '\\';
        }
    }

    // s numbers the slots since the last other record, and k counts those on the current line; k
    // returns to 0 every sixteen slots while s runs on.
    int64_t s = 0;
    int k = 0;
    char state[48] = {};
    // Closes the text opened at the line's first slot, turning "D[0:" into "D[0:15]".
    auto appendEnd = [&](int64_t last) {
        const size_t used = std::strlen(state);
        std::snprintf(state + used, sizeof state - used, "%lld]", static_cast<long long>(last));
        w.SetColumnPlain(kStateColumn, state, int(std::strlen(state)));
    };
    ReportWalk::ForEachRecord(cfg, 1, [&] { return Codes().Count(); }, [&](int64_t i) {
        const uint32_t code = Codes().Get(i);
        const int64_t position = Positions().Get(i);
        if (code & kSlot) {
            const uint32_t byte = code & 0xFF;
            if (k == 0) {
                std::snprintf(state, sizeof state, "D[%lld:", static_cast<long long>(s));
                w.SetClock(position);
            }
            // The sixteenth slot fills the line, and s has not been advanced yet, so it is still
            // this slot's own number.
            if (k == 15)
                appendEnd(s);
            const ByteCell &cell = cells[byte];
            if (cell.plain)
                w.SetColumnPlain(k + 1, cell.text, cell.length);
            else
                w.SetColumnText(k + 1, cell.text);
            w.SetColumnColor(k + 1, int(byte / 18));
            if (++k == 16) {
                w.FlushLine();
                k = 0;
            }
            ++s;
            return true;
        }
        // A different record ends a partly filled line. s is already one past the last slot, hence
        // s - 1. After 20 slots k is 4: the line reads "D[16:19]" and its unused columns 5 to 16
        // get the plain colour.
        if (k > 0) {
            appendEnd(s - 1);
            w.SetColumnsColor(k + 1, 16 - k, kPlainPair);
            w.FlushLine();
        }
        // Numbering restarts after any record that is not a slot, idle stretches included.
        s = 0;
        k = 0;
        w.SetColumnsColor(1, 16, kPlainPair);
        const char *name = nullptr;
        if (code & kBreak)
            name = "Break";
        else if (code & kMab)
            name = "MAB";
        else if (code & kMbb)
            name = "MBB";
        else if (code & kIdle)
            name = "Idle";
        else if (code & kUnknown)
            name = "Unknown";
        // A code with none of these flags prints no line, yet it has still closed the slots before
        // it.
        if (name) {
            w.SetClock(position);
            w.SetColumnPlain(kStateColumn, name, int(std::strlen(name)));
            w.FlushLine();
        }
        return true;
    });
    w.FlushLine();
}
