/*
 * Merges the decoder reports and the channel values into one text ordered by clock. It first
 * collects a palette and writes it into the title line, then repeats one pass: find the smallest
 * clock among the sources' current lines and the cursor, build a line from whatever stands at that
 * clock, and advance what was used. Cell colours are written as positions in the palette, so the
 * palette must be complete before the first row. The readers and the cursor keep their place
 * between passes.
 */
#include "apps/mixscope/reports/custom/CustRptMerge.h"

#include "core/data/MappedFile.h"
#include "apps/mixscope/reports/custom/LabelValueCursor.h"

// Order matters: the fixed code "F7" used for plain cells means text colour 15 (black) on fill
// colour 7 (white).
const QColor kCustRptBasePalette[18] = {
    {255, 153, 48}, {255, 204, 153}, {255, 255, 153}, {204, 255, 204}, {204, 255, 255}, {153, 204, 255},
    {204, 153, 255}, {255, 255, 255}, {255, 0, 255},  {255, 204, 0},   {255, 255, 0},   {0, 255, 0},
    {0, 255, 255},   {0, 204, 255},   {225, 51, 51},  {0, 0, 0},       {255, 0, 0},     {0, 0, 255}};

namespace {

constexpr int kWhite = 7, kBlack = 15;

// Base-32 digit for 0 to 31: 7 gives '7', 15 gives 'F' and 31 gives 'V'. The caller checks the
// range first.
char codeDigit(int v)
{
    return char(v < 10 ? '0' + v : 'A' + (v - 10));
}

// A cell counts when it has more than one byte, or one that is not a blank.
bool nonBlank(const char *cell, int n)
{
    return n > 1 || (n == 1 && cell[0] != ' ');
}

void store(std::atomic<double> *progress, double value)
{
    if (progress)
        *progress = value;
}

} // namespace

void WriteCustRptText(const QList<CUST_RPT_COLUMN> &columns, const std::vector<int> &source,
                      const std::vector<int> &field, std::vector<CustRptMergeSource> &sources,
                      LabelValueCursor *cursor, MappedFile *out, const std::atomic<bool> &stop,
                      std::atomic<double> *progress, QList<QColor> *palette)
{
    QList<QColor> &pal = *palette;
    store(progress, 5500);
    pal.clear();
    auto addColour = [&pal](const QColor &colour) {
        // Colours a reader did not find in its title line are invalid and are left out; duplicates
        // keep their first position, so the base colours hold theirs.
        if (colour.isValid() && !pal.contains(colour))
            pal << colour;
    };
    for (const QColor &colour : kCustRptBasePalette) {
        if (stop)
            break;
        addColour(colour);
    }
    for (const CustRptMergeSource &s : sources)
        for (int j = 0; j < 32 && !stop; ++j)
            addColour(s.reader.Colour(j));
    // Both are already in the base palette; these calls add something only when a stop cut that
    // loop short.
    addColour(Qt::black);
    addColour(Qt::white);

    store(progress, 6000);
    QByteArray title("||");
    // Six hex digits each, blue first and red last: the first base colour (255, 153, 48) becomes
    // "3099FF".
    for (const QColor &colour : pal)
        title += QByteArray::number(unsigned(colour.blue() << 16 | colour.green() << 8 | colour.red()), 16)
                     .toUpper()
                     .rightJustified(6, '0');
    // The prefix is read in pairs of twelve digits, so an odd number of colours is filled up with
    // white.
    if (pal.size() % 2)
        title += "FFFFFF";
    title += "||Clock";
    for (int c = 0; c < columns.size(); ++c) {
        const CUST_RPT_COLUMN &col = columns[c];
        title += ',';
        title += ColumnFieldBytes(col.szLabelName);
        // A decoder column is titled by label and field, so label "Bus" with field "Data" gives
        // "Bus^:Data"; a channel column has the label name alone.
        if (!(col.iKind & kCustColumnIsLabel)) {
            title += "^:";
            title += ColumnFieldBytes(col.szColumnName);
        }
    }
    title += "\r\n";
    out->Write(title.constData(), int32_t(title.size()));

    store(progress, 6500);
    auto paletteCode = [&pal](const QColor &colour) { return int(pal.indexOf(colour)); };
    // Stop is tested between passes, so a line once begun is still written whole.
    while (!sources.empty() && !stop) {
        bool any = false;
        int64_t t = 0;
        for (CustRptMergeSource &s : sources) {
            if (!s.reader.HasLine())
                continue;
            // A line without a clock reads as -1 and therefore comes out ahead of lines with
            // clocks from 0 up.
            const int64_t clock = s.reader.Clock();
            if (!any || clock < t)
                t = clock;
            any = true;
        }
        const bool cursorLive = cursor && !cursor->AtEnd();
        if (cursorLive) {
            const int64_t clock = int64_t(cursor->Clock());
            if (!any || clock < t)
                t = clock;
            any = true;
        }
        bool cursorTakes = false;
        if (any) {
            // Sources at the same clock share one output line. If one source has two rows at that
            // clock, the second waits for the next pass and gets its own line with the same clock.
            for (CustRptMergeSource &s : sources)
                s.row = s.reader.HasLine() && s.reader.Clock() == t;
            cursorTakes = cursorLive && int64_t(cursor->Clock()) == t;

            // The first code pair belongs to the clock, which is field 0, so column c has its pair
            // at field c + 1. With two plain columns at clock 1200 the line reads
            // "|@F7F7F7|@1200,x,y": codes and cells grow separately and are joined at the end.
            QByteArray codes("|@F7");
            QByteArray cells = "|@" + QByteArray::number(qlonglong(t));
            bool written = false;
            for (int c = 0; c < columns.size(); ++c) {
                const int src = source[size_t(c)];
                cells += ',';
                const int at = cells.size();
                if (src == kCustSourceLabel) {
                    cells += (cursorTakes ? cursor->Value(field[size_t(c)]) : cursor->LastValue(field[size_t(c)]))
                                 .toLatin1();
                    codes += "F7";
                } else if (src >= 0 && sources[size_t(src)].row && field[size_t(c)] != -1) {
                    CustRptLineReader &reader = sources[size_t(src)].reader;
                    QColor fg, bg;
                    int d = kBlack, b = kWhite;
                    if (reader.LineColours(reader.Line(), field[size_t(c)], &fg, &bg)) {
                        d = paletteCode(fg);
                        b = paletteCode(bg);
                        // A palette position without a code digit falls back to the default.
                        if (d < 0 || b < 0 || d > 31 || b > 31)
                            d = kBlack, b = kWhite;
                    }
                    reader.AppendFieldText(field[size_t(c)], &cells);
                    codes += codeDigit(d);
                    codes += codeDigit(b);
                } else {
                    cells += ' ';
                    codes += "F7";
                }
                // Looks at just the bytes this column added. A line in which each cell is empty or
                // a single blank is dropped, though its sources still advance.
                written = written || nonBlank(cells.constData() + at, cells.size() - at);
            }
            if (written) {
                codes += cells;
                codes += "\r\n";
                out->Write(codes.constData(), int32_t(codes.size()));
            }
        }
        // Several columns may share a source; clearing row at the first of them makes the source
        // move one line and not one per column.
        bool advanced = false;
        for (int c = 0; c < columns.size(); ++c) {
            const int src = source[size_t(c)];
            if (src >= 0 && sources[size_t(src)].row) {
                sources[size_t(src)].reader.Advance();
                sources[size_t(src)].row = false;
                advanced = true;
            }
        }
        // The cursor also steps when no source moved, so that a pass cannot leave everything where
        // it was.
        if (cursor && (cursorTakes || !advanced))
            cursor->Next();
        bool more = cursor && !cursor->AtEnd();
        for (const CustRptMergeSource &s : sources)
            more = more || s.reader.HasLine();
        if (!more)
            break;
    }

}
