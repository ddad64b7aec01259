// The UART report: per line of the bus, its characters gathered into report lines of 16, 32 or
// 128 values with an ASCII column, wrapped at a pattern, at a full line or at idle and break.
#include "plugins/dec_uart/UartDecoder.h"
#include "plugins/dec_uart/UartReportCells.h"
#include "plugins/dec_uart/UartSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/format/ValueFormat.h"

#include <cmath>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using Uart::Narrow;
using Uart::ValueOf;

// A store's elements straight from its finished view, through Get where it has none (a store the
// report reads before it was finished).
template <typename T>
class StoreReader
{
public:
    explicit StoreReader(SampleStore<T> &store) : m_store(&store), m_view(store.View()) {}
    T operator[](int64_t index) const { return m_view ? m_view[index] : m_store->Get(index); }

private:
    SampleStore<T> *m_store;
    const T *m_view;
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
    // The state column as a line's run of kept cells begins with it.
    ReportWriter::LineCell stateCells[2];
    stateCells[0].Make(stateText[0], 2);
    stateCells[1].Make(stateText[1], 2);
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

    // The line under construction: its values' codes and records (whose positions are read only
    // for a line's first value), and as the values are gathered, the state's and their line cells,
    // their ASCII text and their entries together.
    using Entries = Uart::ReportCells::Entries;
    uint32_t lineCodes[kMaxLineValues];
    int64_t lineIndices[kMaxLineValues];
    const ReportWriter::LineCell *lineKept[1 + kMaxLineValues];
    char lineAscii[kMaxLineValues + 1];
    uint32_t gathered = 0;
    Uart::ReportCells cells(cfg, mask);

    CodeStore *codeStores[2] = {&m_engine.Codes(0), &m_engine.Codes(1)};
    const StoreReader<int64_t> positions[2] = {StoreReader<int64_t>(m_engine.Positions(0)),
                                               StoreReader<int64_t>(m_engine.Positions(1))};

    // Writes the first count of the line's size values and returns how many are left: on a match
    // (or a full line) the pattern that begins the next line.
    auto writeLine = [&](int ch, int size, int count, bool onMatch) {
        // Locals, so that they stay in registers across the writer's calls.
        ReportWriter *const writer = w;
        uint32_t *const codes = lineCodes;
        int64_t *const indices = lineIndices;
        Uart::ReportCells *const texts = &cells;
        const uint32_t valueMask = mask;
        writer->SetClock(positions[ch][indices[0]]);
        char *const ascii = lineAscii;
        char *out = ascii;
        // Quotes and backslashes are the only bytes of the text that the writer escapes.
        bool asciiPlain = true;
        auto addAscii = [&out, &asciiPlain](uint32_t code, uint32_t value) {
            if (Narrow(code)) {
                const char c = value >= 32 && value <= 126 ? char(value) : '.';
                asciiPlain &= c != '"' && c != '\\';
                *out++ = c;
            }
        };
        // A line of bytes with kept cells goes to the writer as one run of their line forms, after
        // the state, as gathered or else looked up now; any other value is set on its own.
        const ReportWriter::LineCell **const kept = lineKept;
        kept[0] = &stateCells[ch];
        if (asciiOnly) {
            writer->SetColumnPlain(0, stateText[ch], 2);
            for (int i = 0; i < count; ++i)
                addAscii(codes[i], ValueOf(codes[i], valueMask));
        } else if (Entries::GiveLine(gathered) && writer->SetColumnsLineCells(0, 1 + count, kept)) {
            asciiPlain = Entries::PlainAscii(gathered);
            out = ascii + count;
        } else if (texts->LineOf(codes, count, kept + 1, ascii, &asciiPlain) &&
                   writer->SetColumnsLineCells(0, 1 + count, kept)) {
            out = ascii + count;
        } else {
            writer->SetColumnPlain(0, stateText[ch], 2);
            asciiPlain = true;
            char text[Uart::ReportCells::kText];
            for (int i = 0; i < count; ++i) {
                const uint32_t code = codes[i];
                const uint32_t value = ValueOf(code, valueMask);
                const Uart::ReportCells::Cell cell = texts->Of(code, value, text);
                if (cell.plain)
                    writer->SetColumnPlain(1 + i, cell.text, cell.length);
                else
                    writer->SetColumnText(1 + i, cell.text);
                addAscii(code, value);
            }
        }
        *out = 0;
        // A line that begins with CR LF keeps them out of its ASCII text.
        const bool crLf = onMatch && count >= 2 && ValueOf(codes[0], valueMask) == 13 &&
                          ValueOf(codes[1], valueMask) == 10 && Narrow(codes[0]) && Narrow(codes[1]) &&
                          out - ascii >= 2;
        const char *const shown = ascii + (crLf ? 2 : 0);
        if (asciiPlain)
            writer->SetColumnPlain(asciiColumn, shown, int(out - shown));
        else
            writer->SetColumnText(asciiColumn, shown);
        // The channel's colour, the leading pattern columns in the pattern colour when they match.
        int patterned = 0;
        if (onMatch) {
            while (patterned < patterns && patterned < count &&
                   ValueOf(codes[patterned], valueMask) == sequence[patterned])
                ++patterned;
        } else if (count > patterns && patterns > 0) {
            bool all = true;
            for (int j = 0; j < patterns; ++j)
                all = all && ValueOf(codes[j], valueMask) == sequence[j];
            patterned = all ? patterns : 0;
        }
        if (ch != lastLine[0] || patterned != lastLine[1]) {
            for (int c = 0; c < columns; ++c)
                colourColumn(c, c >= 1 && c <= patterned ? patternColour : colour[ch]);
            lastLine[0] = ch;
            lastLine[1] = patterned;
        }
        writer->FlushLine();
        // The values left over begin the next line, gathered again from the entries as they are
        // now.
        const int rest = size - count;
        const Entries entries = texts->EntriesNow();
        gathered = entries.none;
        for (int j = 0; j < rest; ++j) {
            codes[j] = codes[count + j];
            indices[j] = indices[count + j];
            gathered |= entries.Gather(codes[j], ascii + j, kept + 1 + j);
        }
        return rest;
    };

    const int full = capacity + patterns;
    const int64_t count[2] = {codeStores[0]->Count(), two ? codeStores[1]->Count() : 0};
    int64_t next[2] = {1, 1}; // record 0 is always an idle record
    int size = 0;

    // One channel's records from next[ch] into lines, up to its end or a wrap at idle; read gives
    // a record's code and readPair two records' (the first in the low half), from the finished
    // view or through the store. Made for each of with and without patterns and wraps at idle, so
    // that a line of neither tests only for its end.
    auto run = [&](int ch, auto read, auto readPair, auto withPatterns, auto withWraps) {
        constexpr bool kPatterns = decltype(withPatterns)::value, kWraps = decltype(withWraps)::value;
        // Locals, so that they stay in registers across the lines written.
        const int64_t end = count[ch];
        const int fullAt = full, patternCount = patterns;
        const uint32_t last = patterns > 0 ? sequence[patterns - 1] : 0, first = sequence[0];
        const uint32_t valueMask = mask;
        int64_t index = next[ch];
        int n = size; // 0: a run begins a line
        // Characters back to back: the idle record before a character and the character, of the
        // data bits that the entries are for.
        constexpr uint64_t kPairFields = uint64_t(VoUart::kTypeMask | Uart::ReportCells::kFieldBits) << 32 |
                                         VoUart::kTypeMask;
        Entries entries = cells.EntriesNow();
        uint64_t idleThenData = uint64_t(VoUart::kData | entries.fieldBits) << 32 | VoUart::kIdle;
        uint32_t seen = entries.none;
        while (index < end) {
            uint32_t code = read(index);
            const uint32_t type = code & VoUart::kTypeMask;
            if (type != VoUart::kData) {
                ++index;
                if (kWraps && (type == VoUart::kBreak || type == VoUart::kLongIdle))
                    break;
                continue;
            }
            seen |= entries.Gather(code, lineAscii + n, lineKept + 1 + n);
            for (;;) {
                lineCodes[n] = code;
                lineIndices[n++] = index++;
                // The pattern ends at this value: compared as the values come, two at most.
                if (n >= fullAt || (kPatterns && n > patternCount && ValueOf(code, valueMask) == last &&
                                    (patternCount == 1 || ValueOf(lineCodes[n - 2], valueMask) == first))) {
                    gathered = seen;
                    n = writeLine(ch, n, kPatterns ? n - patternCount : n, true);
                    entries = cells.EntriesNow();
                    idleThenData = uint64_t(VoUart::kData | entries.fieldBits) << 32 | VoUart::kIdle;
                    seen = gathered;
                }
                // The next character after its idle record (which never wraps a line) is taken
                // with it; anything else goes by the records one by one.
                if (index + 1 >= end)
                    break;
                const uint64_t pair = readPair(index);
                if ((pair & kPairFields) != idleThenData)
                    break;
                code = uint32_t(pair >> 32);
                ++index;
                seen |= entries.GatherSameField(code, lineAscii + n, lineKept + 1 + n);
            }
        }
        next[ch] = index;
        size = n;
        gathered = seen;
    };

    for (;;) {
        const bool left0 = next[0] < count[0];
        const bool left1 = two && next[1] < count[1];
        if (!left0 && !left1)
            break;
        const int ch = left1 && (!left0 || positions[1][next[1]] < positions[0][next[0]]) ? 1 : 0;
        CodeStore *const store = codeStores[ch];
        auto runWith = [&](auto read, auto readPair) {
            using Yes = std::true_type;
            using No = std::false_type;
            if (patterns > 0)
                wrapAtIdle ? run(ch, read, readPair, Yes(), Yes()) : run(ch, read, readPair, Yes(), No());
            else
                wrapAtIdle ? run(ch, read, readPair, No(), Yes()) : run(ch, read, readPair, No(), No());
        };
        if (const uint32_t *view = store->View()) {
            runWith([view](int64_t index) { return view[index]; },
                    [view](int64_t index) {
                        static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the first code is the low half");
                        uint64_t pair;
                        std::memcpy(&pair, view + index, sizeof pair);
                        return pair;
                    });
        } else {
            runWith([store](int64_t index) { return store->Get(index); },
                    [store](int64_t index) {
                        return uint64_t(store->Get(index)) | uint64_t(store->Get(index + 1)) << 32;
                    });
        }
        if (size > 0)
            size = writeLine(ch, size, size, false);
    }
}
