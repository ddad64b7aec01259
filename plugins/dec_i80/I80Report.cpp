// The i8080 report: a line per bus word (the closing idle record is not reported) with the word's
// class, its direction, its value and its bytes as text.
#include "plugins/dec_i80/I80Labels.h"
#include "plugins/dec_i80/I80Settings.h"
#include "plugins/dec_i80/JxI80Analysis.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/report/ReportRun.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <cstring>
#include <string>
#include <vector>

namespace I80 {

namespace {

enum Column { kColClass, kColDirection, kColData, kColAscii, kColumns };
enum Pair { kPairCommand, kPairData, kPairRead, kPairWrite, kPairPlain };

// The value and byte texts of one bus word, made when the report first shows the word.
struct WordCells {
    bool made = false;
    bool cells = false; // both texts kept as line cells
    ReportWriter::LineCell value, ascii;
    std::string valueText;
    char asciiText[4 + 1] = {};
};

// The bus word's texts: its value in the report's radix and its bytes (most significant first)
// as text, control bytes as dots (the report writer escapes the cell itself).
void makeWordCells(const _PLUGINCFG *cfg, uint32_t code, int bytes, WordCells &w)
{
    w.made = true;
    w.valueText = WordText(cfg, code);
    char raw[4];
    for (int b = 0; b < bytes; ++b)
        raw[b] = char((code >> (8 * (bytes - 1 - b))) & 0xFF);
    AsciiCellText(w.asciiText, raw, bytes);
    w.cells = w.value.Make(w.valueText.c_str(), int(w.valueText.size())) &&
              w.ascii.Make(w.asciiText, int(std::strlen(w.asciiText)));
}

} // namespace

void JxI80Analysis::WriteReport(_PLUGINCFG *cfg)
{
    RunReport(*this, cfg, false, [&](ReportWriter &w) { writeReport(w, cfg); });
}

void JxI80Analysis::writeReport(ReportWriter &w, _PLUGINCFG *cfg)
{
    for (int p = 0; p < 4; ++p)
        w.SetColorPair(p, CColorPicker::GetTextColor(ColourIndex(cfg, p)), CColorPicker::GetColor(ColourIndex(cfg, p)));
    w.SetColorPair(kPairPlain, CColorPicker::GetTextColor(7), CColorPicker::GetColor(7));
    const std::vector<std::string> titles = ColumnTitles(cfg);
    for (int c = 0; c < kColumns; ++c)
        w.SetColumnName(c, titles[size_t(c)].c_str());
    w.WriteHeader();
    auto plain = [&] { w.SetColumnsColor(0, kColumns, kPairPlain); };
    plain();

    CodeStore &codes = Codes();
    PositionStore &positions = Positions();
    const int64_t n = codes.Count();
    if (n <= 1)
        return;
    const bool dcUsed = DcUsed(cfg);
    const int width = BusWidth(cfg);
    const int bytes = (width + 7) / 8;
    // The class and direction texts, and each bus word's texts once it first shows (buses up to
    // 16 lines; a wider word's texts are made at its line).
    ReportWriter::LineCell classCell[2], directionCell[2];
    classCell[0].Make("Data", 4);
    classCell[1].Make("Command", 7);
    directionCell[0].Make("Write", 5);
    directionCell[1].Make("Read", 4);
    std::vector<WordCells> kept(width <= 16 ? size_t(1) << width : 0);
    WordCells wide;
    ProgressGate progress = ProgressGate::Records(cfg, n - 1, 750);
    for (int64_t i = 0; i + 1 < n; ++i) {
        if (!progress.Step(i))
            break;
        const uint32_t code = codes.Get(i);
        if (code & (kUnknown | kIdle | kError))
            continue;
        const bool command = (code & kCommand) != 0, read = (code & kRead) != 0;
        w.SetClock(positions.Get(i));
        const int classPair = command ? kPairCommand : kPairData;
        w.SetColumnColor(kColClass, dcUsed ? classPair : kPairPlain);
        const int wordPair = dcUsed ? classPair : (read ? kPairRead : kPairWrite);
        w.SetColumnColor(kColDirection, wordPair);
        w.SetColumnColor(kColData, wordPair);
        const uint32_t word = code & kWordMask;
        WordCells *cells = word < kept.size() ? &kept[word] : &wide;
        if (!cells->made || cells == &wide)
            makeWordCells(cfg, code, bytes, *cells);
        const ReportWriter::LineCell *run[kColumns] = {&classCell[command], &directionCell[read], &cells->value,
                                                       &cells->ascii};
        if (!cells->cells || !w.SetColumnsLineCells(0, kColumns, run)) {
            w.SetColumnText(kColClass, command ? "Command" : "Data");
            w.SetColumnText(kColDirection, read ? "Read" : "Write");
            w.SetColumnText(kColData, cells->valueText.c_str());
            w.SetColumnText(kColAscii, cells->asciiText);
        }
        w.FlushLine();
        plain();
    }
}

} // namespace I80
