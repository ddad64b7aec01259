// A digital text file whose layout the user describes: the separator, the line of channel
// names, the time column (or a fixed step per row). Each title but the time column's names one
// channel, whose cells are read in hexadecimal for their lowest bit.
#include "apps/mixscope/files/import/ImportEngine.h"
#include "apps/mixscope/files/import/ImportText.h"

#include <QList>

#include <algorithm>

using namespace jx::import;

namespace {

// The line's cells: at most `count`, the last running to the line end.
QList<QByteArray> dataCells(const QByteArray &line, char separator, int count)
{
    QList<QByteArray> cells;
    int from = 0;
    while (cells.size() < count) {
        const int at = cells.size() + 1 < count ? line.indexOf(separator, from) : -1;
        if (at < 0) {
            cells.append(line.mid(from));
            break;
        }
        cells.append(line.mid(from, at - from));
        from = at + 1;
    }
    return cells;
}

// Picoseconds of a time cell: the unit is looked for inside the cell only, and a time without
// one is in picoseconds.
double picoseconds(const QByteArray &cell)
{
    return leadingNumber(cell) * nanosecondsPerUnit(cell, true, 1e-3) * 1000;
}

} // namespace

bool ImportEngine::convertLaText(const QString &source, const QString &output, const ImportChannelSetting &setting)
{
    startConversion();
    const int64_t interval = setting.sampleIntervalPs;
    // An interval that is not positive (none typed, or the rate comes from a column) records
    // the default rate.
    sampleRate = interval > 0 ? 1e12 / double(interval) : 2e8;
    rowStep = std::max<int64_t>(interval, 0);
    fieldSeparator = setting.separatorChar;
    timeColumn = setting.rateRefColumn > 0 ? setting.rateRefColumn - 1 : setting.rateRefColumn;
    nameRow = setting.startRow;

    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        return failDigital();
    QByteArray titleLine;
    for (int line = 1; line <= std::max(nameRow, 1); ++line) {
        titleLine = readLine(file, kDataLine);
        if (titleLine.isNull())
            return failDigital();
    }

    QList<QByteArray> titles;
    for (QByteArray title : titleLine.split(fieldSeparator)) {
        while (title.endsWith('\n') || title.endsWith('\r'))
            title.chop(1);
        if (!title.isEmpty())
            titles.append(title);
    }
    if (titles.size() > kMaxColumns)
        return failDigital();
    int channels = 0;
    for (int c = 0; c < titles.size(); ++c) {
        if (c == timeColumn)
            continue;
        if (channels >= 64)
            return failDigital();
        addChannelLabel(QString::fromLatin1(titles[c]), 1, channels++);
    }
    if (titles.isEmpty() || channels == 0)
        return failDigital();

    QByteArray line = readLine(file, kDataLine);
    if (line.isNull())
        return failDigital();
    double previousD = 0;
    const bool timed = timeColumn >= 0 && timeColumn < titles.size();
    for (; !line.isNull(); line = readLine(file, kDataLine)) {
        const QList<QByteArray> cells = dataCells(line, fieldSeparator, titles.size());
        uint64_t word = 0;
        uint64_t step = 0;
        int bit = 0;
        for (int c = 0; c < cells.size(); ++c) {
            if (c == timeColumn) {
                const double d = picoseconds(cells[c]);
                step = m_havePrevious ? stepOf(d - previousD) : 0;
                previousD = d;
            } else {
                word |= uint64_t(parseCellValue(cells[c].constData(), 1) & 1) << bit;
                ++bit;
            }
        }
        // Every row after the first stores the previous one, also after a step of 0.
        takeRow(timed ? step : uint64_t(rowStep), word, true);
    }
    return finishDigital(output, channels, 0, 1);
}
