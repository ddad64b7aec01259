// The smart-card report: one line per received byte with its raw value, its explanation (further
// lines of the explanation follow as lines of their own), its parity result and its clocks per
// etu; lines for resets and idle timeouts, and a closing parity summary.
#include "plugins/dec_smartcard/CardParseState.h"
#include "plugins/dec_smartcard/SmartCardDecoder.h"
#include "plugins/dec_smartcard/SmartCardSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kNeutral = 7;
constexpr int kMaxLines = 16;
constexpr size_t kMaxLineLength = 255;

// Splits at newlines into at most 16 lines of at most 255 bytes and drops the rest. An empty text
// gives one empty line, and a trailing newline adds an empty last one.
std::vector<std::string> explanationLines(const std::string &text)
{
    std::vector<std::string> lines;
    size_t from = 0;
    while (from <= text.size() && int(lines.size()) < kMaxLines) {
        const size_t end = text.find('\n', from);
        const size_t stop = end == std::string::npos ? text.size() : end;
        lines.push_back(text.substr(from, std::min(stop - from, kMaxLineLength)));
        if (end == std::string::npos)
            break;
        from = end + 1;
    }
    return lines;
}

} // namespace

// Maps a position in the decoded range to a progress from base * 500 to base * 500 + 500. With a
// range of 0 to 1000, position 250 and base 1 give 500 + 125 = 625. False tells the caller to
// stop, either because the host asked for it or because the range is empty, which would otherwise
// divide by zero.
bool SmartCardDecoder::ReportProgress(_PLUGINCFG *cfg, int64_t position, int base)
{
    const int64_t first = m_card.RangeFirst(), last = m_card.RangeLast();
    if (PluginStopRequested(cfg) || last == first)
        return false;
    // The 128-bit arithmetic keeps a large sample position times 500 from overflowing.
    const __int128 value = __int128(base) * 500 + (__int128(position) - first) * 500 / (__int128(last) - first);
    // Progress is stored only when it grows, so the displayed value never steps back here.
    if (value > PluginLoadProgress(cfg) && value <= 1000)
        PluginStoreProgress(cfg, int32_t(value));
    return true;
}

// Drops the earlier report before a new one is opened. The result of Finish is kept even when Open
// fails, so the stored report follows the writer's outcome either way.
void SmartCardDecoder::BuildReport(_PLUGINCFG *cfg)
{
    CloseReport();
    ReportWriter writer;
    const int64_t records = Positions().Count();
    // The size estimate is clamped because no records would make it -6.
    if (writer.Open(cfg, std::max<int64_t>(0, 6 * records - 6), false))
        writeReport(&writer, cfg);
    KeepReport(writer.Finish());
}

// Walks the records once and gathers a character's start, byte and parity records into one line,
// which its end record flushes. Resets and timeouts write lines of their own.
void SmartCardDecoder::writeReport(ReportWriter *w, _PLUGINCFG *cfg)
{
    using namespace SmartCard;
    const std::vector<std::string> titles = ColumnTitles(cfg);
    for (size_t c = 0; c < titles.size(); ++c)
        w->SetColumnName(int(c), titles[c].c_str());
    CodeStore &codes = Codes();
    PositionStore &positions = Positions();
    const int64_t count = codes.Count();
    if (count < 2)
        return;
    for (int k = 0; k < 16; ++k)
        w->SetColorPair(k, CColorPicker::GetTextColor(k), CColorPicker::GetColor(k));
    w->WriteHeader();
    for (int c = 0; c < 4; ++c)
        w->SetColumnColor(c, kNeutral);

    const int dataColour = ColourIndex(cfg, kDataColour);
    const int errorColour = ColourIndex(cfg, kErrorColour);
    const int endColour = ColourIndex(cfg, kEndColour);
    const int parityColour = ColourIndex(cfg, kParityColour);
    const bool msbFirst = MsbFirst(cfg), invert = InvertBits(cfg);
    CardParseState parser;
    parser.StartAt(InitState(cfg));
    int parityErrors = 0;
    std::vector<std::string> pending; // the further lines of the byte line not yet written

    // The last record is left out, as Decode closes its output with an idle record at the end of
    // the range, which has nothing to report.
    for (int64_t i = 0; i + 1 < count; ++i) {
        const int64_t position = positions.Get(i);
        // Stopping early leaves only the loop, so the flush and the parity summary below still run
        // for the records read so far.
        if (PluginStopRequested(cfg) || !ReportProgress(cfg, position, 1))
            break;
        const uint32_t code = codes.Get(i);
        switch (code & VoSmartCard::kKindMask) {
        case VoSmartCard::kEnd:
            // The byte's own line must go out first, then the rest of its explanation in column 1.
            // The decoder closes an open character before it adds a reset or timeout, so these
            // lines also come before the line of that event.
            w->FlushLine();
            for (const std::string &line : pending) {
                for (int c = 0; c < 4; ++c)
                    w->SetColumnColor(c, kNeutral);
                w->SetColumnText(1, line.c_str());
                w->FlushLine();
            }
            pending.clear();
            break;
        case VoSmartCard::kReset:
            parser.Reset();
            w->SetClock(position);
            w->SetColumnColor(1, endColour);
            w->SetColumnText(1, "Reset Deassertion (RST line transitioned low->high): card is released from reset; "
                                "the next bytes on I/O form the Answer-To-Reset (ATR) starting with TS");
            w->FlushLine();
            break;
        // The low 20 bits hold the gap in etu. The decoder adds this record only when the gap is
        // greater than the setting, so with 9600 a gap of 9600 is silent and 9601 is reported. Its
        // position is the middle of the gap.
        case VoSmartCard::kTimeout: {
            parser.Reset();
            char text[400];
            std::snprintf(text, sizeof text,
                          "Idle Timeout Reset: gap of %d etu since previous byte exceeds the configured RESET_TIMEOUT "
                          "(no RST edge was observed). Protocol state has been auto-reset; the next byte will be "
                          "interpreted as ATR TS",
                          int(code & 0xFFFFF));
            w->SetClock(position);
            w->SetColumnColor(1, endColour);
            w->SetColumnText(1, text);
            w->FlushLine();
            break;
        }
        case VoSmartCard::kParity:
            // Bit 0 set means the parity was right. Only column 2 is filled, and the line stays
            // open until the end record.
            if (code & 1) {
                w->SetColumnColor(2, parityColour);
                w->SetColumnText(2, "OK");
            } else {
                w->SetColumnColor(2, errorColour);
                w->SetColumnText(2, "NG");
                ++parityErrors;
            }
            break;
        case VoSmartCard::kStart:
            // The line takes the time of the start bit, not the later position of the byte record.
            w->SetClock(position);
            break;
        case VoSmartCard::kByte: {
            uint8_t b = uint8_t(code);
            // An inverse-convention TS read in direct convention: the rest of this ATR and its
            // exchange is read in inverse convention until the next reset.
            if (parser.ExpectsTS() && !msbFirst && !invert && b == 0x03)
                parser.autoInverse = true;
            // An automatic inverse convention applies both steps: 0x03 is reversed to 0xC0 and
            // inverted to 0x3F, which passes the TS check below. It is set only while both
            // settings are off.
            if (msbFirst || parser.autoInverse)
                b = ReverseBits(b);
            if (invert || parser.autoInverse)
                b = uint8_t(b ^ 0xFF);
            // A first byte other than 3B or 3F is only coloured as an error. It is still explained
            // like any other, and the loop goes on.
            const bool badTS = parser.ExpectsTS() && b != 0x3B && b != 0x3F;
            char raw[8];
            std::snprintf(raw, sizeof raw, "%02X ", b);
            w->SetColumnColor(0, badTS ? errorColour : dataColour);
            w->SetColumnColor(1, badTS ? errorColour : dataColour);
            w->SetColumnText(0, raw);
            std::vector<std::string> lines = explanationLines(parser.Explain(b));
            w->SetColumnText(1, lines.empty() ? "" : lines[0].c_str());
            // With fewer than two lines the range is empty, which also clears what an earlier byte
            // left; begin() + 1 would be invalid on an empty vector.
            pending.assign(lines.size() > 1 ? lines.begin() + 1 : lines.end(), lines.end());
            // Bits 8 to 27 hold the clocks per etu, which the decoder gets by dividing the clocks
            // from start edge to stop bit by 10, rounded up: 3720 give 372. Zero means no clocks
            // were counted, and the column stays blank.
            const uint32_t clocks = (code >> 8) & 0xFFFFF;
            w->SetColumnText(3, clocks ? std::to_string(clocks).c_str() : "");
            break;
        }
        default:
            break;
        }
    }
    // A loop that broke off between a byte and its end record has left that line unwritten.
    w->FlushLine();
    if (parityErrors > 0 && positions.Count() > 0) {
        w->SetClock(positions.Get(positions.Count() - 1));
        w->SetColumnColor(0, kNeutral);
        w->SetColumnColor(1, errorColour);
        w->SetColumnColor(2, errorColour);
        w->SetColumnColor(3, kNeutral);
        w->SetColumnText(0, "[!]");
        char text[200];
        std::snprintf(text, sizeof text,
                      "*** %d parity error%s detected in this capture - check Invert Bits / baud rate / Fi-Di "
                      "alignment if every byte is NG ***",
                      parityErrors, parityErrors == 1 ? "" : "s");
        // Limits the text to 159 characters. The present wording stays below that even with a
        // ten-digit count, but a longer one would be cut.
        text[159] = 0;
        w->SetColumnText(1, text);
        w->SetColumnText(2, parityErrors == 1 ? "1 NG" : "");
        w->FlushLine();
    }
}
