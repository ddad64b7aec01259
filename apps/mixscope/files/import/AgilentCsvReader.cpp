// The CSV text that another maker's logic-analyser module exports: a header of keyword lines
// up to HEADER_END (columns with kind, radix and width; the sampling period; the row count),
// then one row of comma-separated cells per line.
#include "apps/mixscope/files/import/ImportEngine.h"
#include "apps/mixscope/files/import/ImportText.h"

#include <QList>

#include <cmath>
#include <cstdlib>
#include <vector>

using namespace jx::import;

namespace {

enum ColumnKind { kTime, kValue, kSampleNumber };

// One COLUMN line of the header. Its position among the parsed columns is also the position of its
// cell in a data row, so columns that carry no channel data are kept too.
struct Column
{
    ColumnKind kind = kTime;
    int radix = 0;    // 0 binary, 1 hexadecimal, 2 decimal
    int width = 0;    // bits
    int exponent = 0; // time column: units of 10^exponent s
    QString name;
};

// Takes a non-negative exponent; a negative one gives 1, so the caller passes the absolute value
// and chooses between dividing and multiplying itself. The cap at 400 lies past the range of a
// double and only bounds the loop.
double powerOfTen(int e)
{
    double p = 1;
    for (int i = 0; i < e && i < 400; ++i)
        p *= 10;
    return p;
}

// COLUMN "name" keyword ...
Column parseColumn(const QByteArray &line)
{
    Column column;
    QByteArray rest = line.mid(6);
    const int open = rest.indexOf('"');
    if (open >= 0) {
        const int close = rest.indexOf('"', open + 1);
        // A name whose closing quote is missing runs to the end of the line, which leaves no
        // keywords and so a time column.
        column.name = QString::fromLatin1(rest.mid(open + 1, close < 0 ? -1 : close - open - 1));
        rest = close < 0 ? QByteArray() : rest.mid(close + 1);
    }
    const QList<QByteArray> words = rest.simplified().split(' ');
    bool kindGiven = false;
    for (int i = 0; i < words.size(); ++i) {
        const QByteArray &w = words[i];
        // Reads a keyword's number from the same word or, when a blank follows the equals sign,
        // from the next one. WIDTH_BITS=8 and WIDTH_BITS= 8 both give 8; the second form advances
        // i past the number.
        auto numberAfter = [&](int prefix) {
            QByteArray value = w.mid(prefix);
            if (value.isEmpty() && i + 1 < words.size())
                value = words[++i];
            return int(std::strtol(value.constData(), nullptr, 10));
        };
        if (startsWithNoCase(w, "VALUE")) {
            column.kind = kValue;
            kindGiven = true;
        } else if (startsWithNoCase(w, "TIME")) {
            column.kind = kTime;
            kindGiven = true;
        } else if (startsWithNoCase(w, "SAMPLE_NUMBER")) {
            column.kind = kSampleNumber;
            kindGiven = true;
        } else if (startsWithNoCase(w, "BIN")) {
            column.radix = 0;
        } else if (startsWithNoCase(w, "HEX")) {
            column.radix = 1;
        } else if (startsWithNoCase(w, "DEC")) {
            column.radix = 2;
        } else if (startsWithNoCase(w, "WIDTH_BITS=")) {
            column.width = numberAfter(11);
        } else if (startsWithNoCase(w, "EXPONENT=")) {
            column.exponent = numberAfter(9);
        }
    }
    if (!kindGiven)
        column.kind = kTime;
    return column;
}

// 1 / (mantissa times 10^exponent), in the order the instrument's own reader computes it.
double rateOfPeriod(const QByteArray &text)
{
    int e = text.indexOf('e');
    const int upper = text.indexOf('E');
    if (e < 0 || (upper >= 0 && upper < e))
        e = upper;
    const double mantissa = std::atof((e < 0 ? text : text.left(e)).constData());
    const int exponent = e < 0 ? 0 : int(std::strtol(text.mid(e + 1).constData(), nullptr, 10));
    // For 5e-9 the mantissa gives 0.2 and nine multiplications by ten bring it to 2e8 Hz. A zero
    // mantissa gives infinity, which the header check in convertAgilentCsv rejects.
    double rate = 1 / mantissa;
    for (int i = 0; i < exponent && i < 400; ++i)
        rate /= 10;
    for (int i = 0; i > exponent && i > -400; --i)
        rate *= 10;
    return rate;
}

} // namespace

bool ImportEngine::convertAgilentCsv(const QString &source, const QString &output)
{
    startConversion();
    // Holds when the header has no sampling period line.
    sampleRate = 5e8;
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        return failDigital();

    int64_t triggerRow = 0;
    int32_t rowLimit = 0;
    int timeColumn = -1;
    int timeExponent = 0;
    int nextBit = 0;
    std::vector<Column> columns;
    for (;;) {
        const QByteArray line = readLine(file, kHeaderLine);
        if (line.isNull() || startsWithNoCase(line, "HEADER_END"))
            break;
        if (startsWithNoCase(line, "TRIGGER_ROW=")) {
            triggerRow = std::strtoll(line.constData() + 12, nullptr, 10);
        } else if (startsWithNoCase(line, "COLUMN")) {
            const Column column = parseColumn(line);
            // Wider columns, or more bits than the 64-bit word, would overwrite other channels.
            if (int(columns.size()) >= kMaxColumns
                || (column.kind == kValue && (column.width < 0 || column.width > 32 || nextBit + column.width > 64)))
                return failDigital();
            if (column.kind == kValue) {
                // Value columns take bits from bit 0 upwards in header order: widths 8 and 4
                // occupy bits 0 to 7 and 8 to 11. The row loop must hand out bits in the same
                // order.
                addChannelLabel(column.name, column.width, nextBit);
                nextBit += column.width;
            } else if (column.kind == kTime) {
                // A later time column replaces an earlier one, together with its exponent.
                timeColumn = int(columns.size());
                timeExponent = column.exponent;
            }
            columns.push_back(column);
        } else if (startsWithNoCase(line, "TIME_SOURCE PERIOD=")) {
            sampleRate = rateOfPeriod(line.mid(19));
        } else if (startsWithNoCase(line, "NUM_ROWS=")) {
            rowLimit = int32_t(std::strtol(line.constData() + 9, nullptr, 10));
        }
    }
    if (timeColumn < 0 || rowLimit <= 0 || columns.empty() || !(sampleRate > 0) || !std::isfinite(sampleRate))
        return failDigital();

    // A row's step in sample periods: (its time - the previous time) * 10^exponent * rate,
    // scaled in that order so that whole periods stay whole.
    const double scale = powerOfTen(timeExponent < 0 ? -timeExponent : timeExponent);
    int64_t previousTime = 0;
    while (m_rows < rowLimit) {
        const QByteArray line = readLine(file, kDataLine);
        if (line.isNull())
            break;
        uint64_t word = 0;
        uint64_t step = 0;
        int bit = 0;
        int from = 0;
        // A row without a further comma sets from past the end of the line, which ends the loop
        // and leaves the remaining channels at 0. A trailing comma still gives one empty cell.
        for (size_t c = 0; c < columns.size() && from <= line.size(); ++c) {
            int comma = line.indexOf(',', from);
            if (comma < 0)
                comma = line.size();
            const QByteArray cell = line.mid(from, comma - from);
            from = comma + 1;
            const Column &column = columns[c];
            if (int(c) == timeColumn) {
                const int64_t t = std::strtoll(cell.constData(), nullptr, 10);
                // Without a previous row, or with a time that has not advanced, the step stays 0.
                if (m_havePrevious && t > previousTime) {
                    // With exponent -12 and 5e8 Hz, a difference of 2000 gives 1e12, and dividing
                    // by the scale of 1e12 gives one period.
                    double periods = double(uint64_t(t - previousTime)) * sampleRate;
                    periods = timeExponent < 0 ? periods / scale : periods * scale;
                    step = stepOf(periods);
                }
                previousTime = t;
            } else if (column.kind == kValue) {
                // The mask keeps an oversized cell from setting bits of the channels above it.
                const uint64_t value = parseCellValue(cell.constData(), column.radix) & widthMask(column.width);
                // After a full 64-bit word only columns of width 0 can follow, and shifting by 64
                // would be undefined.
                if (bit < 64)
                    word |= value << bit;
                bit += column.width;
            }
        }
        takeRow(step, word);
    }
    // The last argument is the sample period in picoseconds, 2000 for 5e8 Hz.
    return finishDigital(output, nextBit, triggerRow, 1e12 / sampleRate);
}
