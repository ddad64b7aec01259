// The data exchange text of another maker's logic analyser: "[Vectors]", a line of tab-separated
// column titles name[hi:lo](radix), then one tab-separated row per line whose first kind of
// cell, the time stamp, holds the time since the previous row.
#include "apps/mixscope/files/import/ImportEngine.h"
#include "apps/mixscope/files/import/ImportText.h"

#include <QList>

#include <cstdlib>
#include <vector>

using namespace jx::import;

namespace {

enum ColumnKind { kTime, kSample, kChannel };

struct Column
{
    ColumnKind kind = kChannel;
    int radix = 2;  // 0 binary, 1 hexadecimal, else decimal
    int width = 1;
    int firstBit = 0;
    QString name;
};

QByteArray withoutLineEnd(QByteArray text)
{
    while (text.endsWith('\n') || text.endsWith('\r'))
        text.chop(1);
    return text;
}

// Cells (titles) split at tabs, runs of tabs counting as one.
QList<QByteArray> tabCells(const QByteArray &line)
{
    QList<QByteArray> cells;
    for (const QByteArray &cell : line.split('\t')) {
        if (!cell.isEmpty())
            cells.append(cell);
    }
    return cells;
}

// False for a title the word cannot hold (hi below lo, wider than a cell).
bool parseTitle(const QByteArray &title, Column *column)
{
    const int open = title.indexOf('[');
    const QByteArray name = open < 0 ? title : title.left(open);
    column->name = QString::fromLatin1(name);
    if (name.compare("Timestamp", Qt::CaseInsensitive) == 0) {
        column->kind = kTime;
        return true;
    }
    if (name == "Sample") {
        column->kind = kSample;
        return true;
    }
    column->kind = kChannel;
    column->width = 1;
    int afterRange = 0;
    if (open >= 0) {
        const int close = title.indexOf(']', open);
        const QByteArray range = title.mid(open + 1, close < 0 ? -1 : close - open - 1);
        afterRange = close < 0 ? title.size() : close;
        const int colon = range.indexOf(':');
        if (colon >= 0) {
            const long hi = std::strtol(range.left(colon).constData(), nullptr, 10);
            const long lo = std::strtol(range.mid(colon + 1).constData(), nullptr, 10);
            // A negative bit or a range wider than a word is no column of ours;
            // checking lo first keeps the width sum from overflowing.
            if (lo < 0 || hi < lo || hi - lo > 31)
                return false;
            column->width = int(hi - lo + 1);
        }
    }
    const int radixOpen = title.indexOf('(', afterRange);
    QByteArray radix;
    if (radixOpen >= 0) {
        const int radixClose = title.indexOf(')', radixOpen);
        radix = title.mid(radixOpen + 1, radixClose < 0 ? -1 : radixClose - radixOpen - 1);
    }
    column->radix = radix.compare("HEX", Qt::CaseInsensitive) == 0 ? 1
                  : radix.compare("BIN", Qt::CaseInsensitive) == 0 ? 0 : 2;
    return true;
}

} // namespace

bool ImportEngine::convertTektronixTla(const QString &source, const QString &output)
{
    startConversion();
    sampleRate = 1e9;
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        return failDigital();
    if (!startsWithNoCase(readLine(file, kHeaderLine), "[Vectors]"))
        return failDigital();

    // Channel columns take the next free bits in column order, so that each label names the
    // bits its cells fill, whether or not a bus came before.
    const QList<QByteArray> titles = tabCells(withoutLineEnd(readLine(file, kHeaderLine)));
    if (titles.size() > kMaxColumns)
        return failDigital();
    std::vector<Column> columns(size_t(titles.size()));
    int timeColumn = -1;
    int nextBit = 0;
    for (int c = 0; c < titles.size(); ++c) {
        Column &column = columns[size_t(c)];
        if (!parseTitle(titles[c], &column))
            return failDigital();
        if (column.kind == kTime) {
            timeColumn = c;
        } else if (column.kind == kChannel) {
            if (nextBit + column.width > 64)
                return failDigital();
            column.firstBit = nextBit;
            addChannelLabel(column.name, column.width, nextBit);
            nextBit += column.width;
        }
    }
    if (timeColumn < 0 || titles.isEmpty())
        return failDigital();

    for (;;) {
        const QByteArray line = readLine(file, kDataLine);
        if (line.isNull())
            break;
        const QList<QByteArray> cells = tabCells(withoutLineEnd(line));
        uint64_t word = 0;
        uint64_t step = 0;
        for (int c = 0; c < cells.size() && c < int(columns.size()); ++c) {
            const Column &column = columns[size_t(c)];
            if (c == timeColumn) {
                step = stepOf(leadingNumber(cells[c]) * nanosecondsPerUnit(cells[c], false, 1));
            } else if (column.kind == kChannel) {
                word |= (parseCellValue(cells[c].constData(), column.radix) & widthMask(column.width)) << column.firstBit;
            }
        }
        takeRow(step, word);
    }
    return finishDigital(output, nextBit, 0, 1000);
}
