// The UART report: per line of the bus, its characters gathered into report lines of 16, 32 or
// 128 values with an ASCII column, wrapped at a pattern, at a full line or at idle and break.
#include "plugins/dec_uart/UartDecoder.h"
#include "plugins/dec_uart/UartSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/format/ByteValueTexts.h"
#include "plugins/framework/format/ValueFormat.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Value {
    int64_t position;
    int bits;
    uint32_t value;
    bool error;
};

const char *const kParityLetters[5] = {"N", "O", "E", "M", "S"};

// The most values a report line holds: the ASCII-only report's 128, and the two pattern values a
// run's last line may carry beyond them.
constexpr int kMaxLineValues = 128 + 2;

// The frame summary of the report's first line.
std::string summaryText(const UartFrameParams &params)
{
    int rate = params.bitRate >= 1 && params.bitRate < 2147483648.0 ? int(params.bitRate) : 0;
    int parity = int(params.parity);
    int dataBits = int(params.dataBits);
    double stop = params.stopBits;
    if (rate < 1 || dataBits < 1 || parity < 0 || parity > 4 || !(stop > 0)) {
        rate = 9600;
        parity = 0;
        dataBits = 8;
        stop = 1;
    }
    std::string text;
    if (params.score > 100)
        text = "Auto detect failed; ";
    text += "Baud rate: " + std::to_string(rate) + "bps, " + kParityLetters[parity] + "-" +
            std::to_string(dataBits) + "-";
    if (stop == std::floor(stop))
        text += std::to_string(int(stop));
    else
        text += FormatFixed(stop, 1);
    return text;
}

} // namespace

void UartDecoder::BuildReport(_PLUGINCFG *cfg)
{
    CloseReport();
    ReportWriter writer;
    const int64_t lines = m_engine.Codes(0).Count() + m_engine.Codes(1).Count();
    if (writer.Open(cfg, lines, false))
        writeReport(&writer, cfg);
    KeepReport(writer.Finish());
}

void UartDecoder::writeReport(ReportWriter *w, _PLUGINCFG *cfg)
{
    const bool asciiOnly = Uart::AsciiOnly(cfg);
    const int capacity = Uart::LineCapacity(cfg);
    const std::vector<std::string> titles = Uart::ColumnTitles(cfg);
    const int columns = int(titles.size());
    for (int c = 0; c < columns; ++c)
        w->SetColumnName(c, titles[size_t(c)].c_str());
    for (int k = 0; k < 16; ++k)
        w->SetColorPair(k, CColorPicker::GetTextColor(k), CColorPicker::GetColor(k));
    w->WriteHeader();
    // The colour pair each column has in the writer, which keeps it from line to line: a line
    // sets only the columns whose colour changes.
    int shown[ReportWriter::kColumns];
    for (int c = 0; c < columns && c < ReportWriter::kColumns; ++c)
        shown[c] = w->SetColumnColor(c, 2) ? 2 : -1;
    // The channel and pattern columns of the last line's colours (the same again set nothing new).
    int lastLine[2] = {-1, -1};
    auto colourColumn = [&](int c, int pair) {
        if (c < ReportWriter::kColumns && shown[c] != pair && w->SetColumnColor(c, pair))
            shown[c] = pair;
    };
    w->SetColumnText(columns - 1, summaryText(m_params).c_str());

    const bool decodeRx = Uart::DecodeRx(cfg);
    const char *const stateText[2] = {decodeRx ? "Rx" : "Tx", decodeRx ? "Tx" : "Rx"};
    const int colour[2] = {decodeRx ? Uart::RxColour(cfg) : Uart::TxColour(cfg),
                           decodeRx ? Uart::TxColour(cfg) : Uart::RxColour(cfg)};
    const int patternColour = Uart::PatternColour(cfg);
    const int maskBits = int(m_params.dataBits);
    const uint32_t mask = maskBits >= 32 ? 0xFFFFFFFFu : maskBits <= 0 ? 0u : (1u << maskBits) - 1;
    const uint16_t flags = cfg->wDecoderFlags;
    const int patterns = ((flags & Uart::kFlagPattern1) ? 1 : 0) + ((flags & Uart::kFlagPattern2) ? 1 : 0);
    const uint32_t sequence[2] = {Uart::Word(cfg, 2) & 0xFF, (Uart::Word(cfg, 2) >> 8) & 0xFF};
    const bool wrapAtIdle = (Uart::Word(cfg, 2) & Uart::kWord2WrapAtIdle) || (flags & Uart::kFlagWrapAtIdle);
    const bool two = Uart::RxOn(cfg);
    const int asciiColumn = asciiOnly ? 1 : capacity + 1;

    std::vector<Value> buffer;
    buffer.reserve(size_t(capacity + patterns));
    ByteValueTexts values(&FormatValueDefault);
    // The formatter width of the last value's data bits (every value of a pass has the same), and
    // the cells of the byte values under it, with and without the error mark, each made once.
    int widthBits = -1, width = 0;
    struct Cell {
        char text[20];
        bool made;
    };
    std::vector<Cell> cells(2 * 256);
    auto cellText = [&](const Value &v, char *text) -> const char * {
        if (v.bits != widthBits) {
            widthBits = v.bits;
            width = Uart::DigitWidth(v.bits);
            for (Cell &cell : cells)
                cell.made = false;
        }
        Cell *cell = v.value < 256 ? &cells[size_t(v.error) * 256 + v.value] : nullptr;
        if (cell && cell->made)
            return cell->text;
        int n = values.Format(cfg->dwFlags, v.value, cfg->dwRadix, width, text, 72 - 1);
        if (v.error)
            text[n++] = '*';
        text[n] = 0;
        if (cell && n >= 0 && n < int(sizeof cell->text)) {
            std::memcpy(cell->text, text, size_t(n) + 1);
            cell->made = true;
        }
        return text;
    };

    auto writeLine = [&](int ch, size_t count, bool onMatch) {
        char ascii[kMaxLineValues + 1];
        int asciiLength = 0;
        for (size_t i = 0; i < count; ++i) {
            const Value &v = buffer[i];
            // The value column only where the report has one.
            if (!asciiOnly) {
                char text[72];
                w->SetColumnText(int(1 + i), cellText(v, text));
            }
            if (v.bits <= 8)
                ascii[asciiLength++] = v.value >= 32 && v.value <= 126 ? char(v.value) : '.';
        }
        ascii[asciiLength] = 0;
        // A line that begins with CR LF keeps them out of its ASCII text.
        const bool crLf = onMatch && count >= 2 && buffer[0].value == 13 && buffer[1].value == 10 &&
                          buffer[0].bits <= 8 && buffer[1].bits <= 8 && asciiLength >= 2;
        w->SetColumnText(asciiColumn, ascii + (crLf ? 2 : 0));
        // The channel's colour, the leading pattern columns in the pattern colour when they match.
        int patterned = 0;
        if (onMatch) {
            while (patterned < patterns && size_t(patterned) < count &&
                   buffer[size_t(patterned)].value == sequence[patterned])
                ++patterned;
        } else if (count > size_t(patterns) && patterns > 0) {
            bool all = true;
            for (int j = 0; j < patterns; ++j)
                all = all && buffer[size_t(j)].value == sequence[j];
            patterned = all ? patterns : 0;
        }
        if (ch != lastLine[0] || patterned != lastLine[1]) {
            for (int c = 0; c < columns; ++c)
                colourColumn(c, c >= 1 && c <= patterned ? patternColour : colour[ch]);
            lastLine[0] = ch;
            lastLine[1] = patterned;
        }
        w->SetColumnText(0, stateText[ch]);
        w->FlushLine();
    };

    auto matches = [&]() {
        if (patterns == 0 || buffer.size() <= size_t(patterns))
            return false;
        const size_t base = buffer.size() - size_t(patterns);
        for (int j = 0; j < patterns; ++j)
            if (buffer[base + size_t(j)].value != sequence[j])
                return false;
        return true;
    };

    CodeStore *codes[2] = {&m_engine.Codes(0), &m_engine.Codes(1)};
    PositionStore *positions[2] = {&m_engine.Positions(0), &m_engine.Positions(1)};
    const int64_t count[2] = {codes[0]->Count(), two ? codes[1]->Count() : 0};
    int64_t next[2] = {1, 1}; // record 0 is always an idle record

    for (;;) {
        const bool left0 = next[0] < count[0];
        const bool left1 = two && next[1] < count[1];
        if (!left0 && !left1)
            break;
        const int ch = left1 && (!left0 || positions[1]->Get(next[1]) < positions[0]->Get(next[0])) ? 1 : 0;
        buffer.clear();
        while (next[ch] < count[ch]) {
            const int64_t index = next[ch]++;
            const uint32_t code = codes[ch]->Get(index);
            const uint32_t type = code & VoUart::kTypeMask;
            if (type == VoUart::kData) {
                const int64_t position = positions[ch]->Get(index);
                if (buffer.empty())
                    w->SetClock(position);
                buffer.push_back({position, int((code >> 20) & 0xF) + 4, (code >> 4) & mask, (code & 0xF) != 0});
                const bool match = matches();
                if (match || buffer.size() >= size_t(capacity + patterns)) {
                    writeLine(ch, buffer.size() - size_t(patterns), true);
                    buffer.erase(buffer.begin(), buffer.end() - patterns);
                    if (!buffer.empty()) {
                        w->SetClock(buffer.front().position);
                        w->SetColumnText(0, stateText[ch]);
                    }
                }
            } else if ((type == VoUart::kBreak || type == VoUart::kLongIdle) && wrapAtIdle) {
                if (!buffer.empty()) {
                    writeLine(ch, buffer.size(), false);
                    buffer.clear();
                }
                break;
            }
        }
        if (!buffer.empty()) {
            writeLine(ch, buffer.size(), false);
            buffer.clear();
        }
    }
}
