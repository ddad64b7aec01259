// The SDQ report in two layouts: a line per reset-framed transaction (command, eight data columns
// and the CRC byte), and for the gap-framed model a line per command with its data in rows of 16
// bytes with their characters.
#include "plugins/dec_sdq/SdqSettings.h"
#include "plugins/dec_sdq/VoSDQ.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/report/ReportRun.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace Sdq;

namespace {

void setPalettePair(ReportWriter &w, int pair, int entry)
{
    w.SetColorPair(pair, CColorPicker::GetTextColor(entry), CColorPicker::GetColor(entry));
}

// Walks the records but the closing one with the report's half of the progress; false from the
// body ends the walk. True when the walk was not stopped.
template <typename Body> bool walk(VoSDQ &d, _PLUGINCFG *cfg, Body body)
{
    const SampleRange range = Range(cfg);
    ProgressGate progress = ProgressGate::Pass(cfg, range.start, range.end, 1);
    bool stopped = false;
    ReportWalk::ForEachRecord(cfg, 1, [&] { return d.Codes().Count(); }, [&](int64_t i) {
        const int64_t start = d.Positions().Get(i);
        if (!progress.Step(start)) {
            // Kept for the return value: the callers flush their last line only after a walk that
            // ran to the end.
            stopped = true;
            return false;
        }
        body(d.Codes().Get(i), start);
        return true;
    });
    return !stopped;
}

} // namespace

void VoSDQ::BuildReport(_PLUGINCFG *cfg)
{
    RunReport(*this, cfg, false, [&](ReportWriter &w) {
        if (GapFramed(cfg))
            writeStreamReport(w, cfg);
        else
            writeFrameReport(w, cfg);
    });
}

void VoSDQ::writeFrameReport(ReportWriter &w, _PLUGINCFG *cfg)
{
    // Pair p takes the colour slot at bit 4 * p, so the pairs follow the slot order: 0 command, 1
    // data, 4 CRC, 5 failed CRC. Pair 7 is the neutral one for cells without a byte.
    for (int p = 0; p < 6; ++p)
        setPalettePair(w, p, ColourIndex(cfg, 4 * p));
    setPalettePair(w, 7, 7);
    const std::vector<std::string> titles = ColumnTitles(cfg);
    for (size_t c = 0; c < titles.size(); ++c)
        w.SetColumnName(int(c), titles[c].c_str());
    w.WriteHeader();
    // Puts all ten columns back to the neutral pair; without it a short transaction would keep the
    // cell colours of the line before.
    const auto plain = [&] {
        for (int c = 0; c < 10; ++c)
            w.SetColumnColor(c, 7);
    };
    plain();
    // Bytes seen of the current transaction, kept across the calls of the walk's body.
    uint32_t placed = 0;
    char t[8];
    const bool whole = walk(*this, cfg, [&](uint32_t code, int64_t start) {
        if ((code >> 28) != 0xE)
            return;
        // Each byte record carries the transaction's length n as well as its own index k, so a
        // line can be laid out and ended without looking ahead.
        const uint32_t n = (code >> 16) & 0xFF, k = (code >> 8) & 0xFF;
        std::snprintf(t, sizeof t, "%02X ", code & 0xFF);
        if (k == 0) {
            w.SetClock(start);
            w.SetColumnColor(0, 0);
            // The last byte goes to column 9 whatever its index, so this test precedes the one on
            // k: with n = 4, bytes 1 and 2 fill D0 and D1 and byte 3 lands under CRC. A lone
            // command byte has k = 0 and is taken by the branch above.
            w.SetColumnPlain(0, t, 3);
        } else if (k + 1 == n) {
            // The CRC column: a matching CRC, a failed one, or a last byte the command has no CRC for.
            w.SetColumnColor(9, (code & kPlainLast) ? 1 : (code & kCrcGood) ? 4 : 5);
            w.SetColumnPlain(9, t, 3);
        } else if (k < 10) {
            w.SetColumnColor(int(k), 1);
            w.SetColumnPlain(int(k), t, 3);
        }
        // Bytes with k of 10 or more that are not last get no cell but still count here, so the
        // line ends only after all n bytes.
        if (++placed >= n) {
            w.FlushLine();
            plain();
            placed = 0;
        }
    });
    if (whole) {
        w.FlushLine();
        plain();
    }
}

void VoSDQ::writeStreamReport(ReportWriter &w, _PLUGINCFG *cfg)
{
    setPalettePair(w, 0, ColourIndex(cfg, kCommandColour));
    setPalettePair(w, 1, ColourIndex(cfg, kDataColour));
    setPalettePair(w, 2, 7);
    setPalettePair(w, 3, 14);
    const std::vector<std::string> titles = ColumnTitles(cfg);
    for (size_t c = 0; c < titles.size(); ++c)
        w.SetColumnName(int(c), titles[c].c_str());
    w.WriteHeader();
    for (int c = 0; c < 4; ++c)
        w.SetColumnColor(c, 2);

    struct Byte {
        uint8_t value;
        int64_t at;
    };
    // Data bytes are held back until the next command or the end of the walk, because their number
    // is printed ahead of them.
    std::vector<Byte> data;
    int pair = 0;
    // Writes the held bytes and empties the buffer. The length is set once, before the rows: 20
    // bytes give "20 " and then rows of 16 and 4. The first row also completes the line on which
    // the command was placed.
    const auto writeData = [&] {
        if (data.empty())
            return;
        char t[16];
        std::snprintf(t, sizeof t, "%d ", int(data.size()));
        w.SetColumnColor(1, pair);
        w.SetColumnText(1, t);
        for (size_t row = 0; row < data.size(); row += 16) {
            std::string hex, chars;
            for (size_t i = row; i < data.size() && i < row + 16; ++i) {
                char h[4];
                std::snprintf(h, sizeof h, "%02X ", data[i].value);
                hex += h;
                // A zero byte is left out, since it would end the string passed through c_str();
                // the character column can therefore be shorter than the hex one.
                if (data[i].value != 0)
                    chars += char(data[i].value);
            }
            w.SetClock(data[row].at);
            w.SetColumnColor(2, pair);
            w.SetColumnText(2, hex.c_str());
            w.SetColumnColor(3, pair);
            w.SetColumnText(3, chars.c_str());
            w.FlushLine();
        }
        data.clear();
    };
    const bool whole = walk(*this, cfg, [&](uint32_t code, int64_t start) {
        const uint32_t top = code >> 28;
        if (top == 0xE) {
            data.push_back({uint8_t(code & 0xFF), start});
        } else if (top == 0xF) {
            // Must run before pair changes: the held bytes belong to the previous command and
            // writeData colours them with the current pair.
            writeData();
            pair = (code & 0x0F000000u) == kDirectionOne ? 1 : 0;
            char t[8];
            std::snprintf(t, sizeof t, "%02X", code & 0xFF);
            w.SetClock(start);
            w.SetColumnColor(0, pair);
            w.SetColumnPlain(0, t, 2);
        }
    });
    // No later command pushes out the last one's data, so it is written here. The extra flush
    // serves a last command without data, for which writeData returns before flushing.
    if (whole) {
        writeData();
        w.FlushLine();
    }
}
