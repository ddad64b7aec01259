// A tab-separated waveform text of fixed layout: leading lines, an "A Bar position" line, a
// "//Channel name:" line of titles (a bus is "|" name and one asterisk per bit, each after its
// own tab), then one row per line: the time, and a cell per channel, a bus taking as many cells
// as it is wide with its value in the first. Time stamps are kept in units of 2 ns.
#include "apps/mixscope/files/import/ImportEngine.h"
#include "apps/mixscope/files/import/ImportText.h"

#include <QList>

#include <vector>

using namespace jx::import;

namespace {

struct Column
{
    int width = 1;
    int firstBit = 0;
};

// The cells of a row: each ends at a tab, a line feed or a "|", and after a "|" the three
// characters of the bar's separator are skipped as well.
QList<QByteArray> rowCells(const QByteArray &line)
{
    QList<QByteArray> cells;
    int from = 0;
    while (from < line.size()) {
        int end = from;
        while (end < line.size() && line[end] != '\t' && line[end] != '\n' && line[end] != '|')
            ++end;
        cells.append(line.mid(from, end - from));
        if (end >= line.size() || line[end] == '\n')
            break;
        from = end + (line[end] == '|' ? 4 : 1);
    }
    return cells;
}

} // namespace

bool ImportEngine::convertOtherText(const QString &source, const QString &output)
{
    startConversion();
    sampleRate = 2e8;
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        return failDigital();

    QByteArray channelLine;
    bool barSeen = false;
    for (;;) {
        const QByteArray line = readLine(file, kDataLine);
        if (line.isNull())
            return failDigital();
        if (!barSeen) {
            barSeen = startsWithNoCase(line, "A Bar position");
        } else if (startsWithNoCase(line, "//Channel name:")) {
            channelLine = line;
            break;
        }
    }
    channelLine.replace(" ", "");
    channelLine.replace("\t*", "*");
    channelLine = channelLine.mid(14);

    std::vector<Column> columns;
    int nextBit = 0;
    for (QByteArray title : channelLine.split('\t')) {
        if (title.isEmpty())
            continue;
        if (title.startsWith('\r') || title.startsWith('\n'))
            break;
        while (title.endsWith('\n') || title.endsWith('\r'))
            title.chop(1);
        Column column;
        QByteArray name = title;
        if (title.startsWith('|')) {
            column.width = title.count('*');
            const int star = title.indexOf('*');
            name = title.mid(1, star < 0 ? -1 : star - 1);
        }
        // The time column and the titles fill the reader's table; no cell is wider than 32 bits
        // and the word holds 64.
        if (int(columns.size()) + 1 >= kMaxColumns || column.width < 1 || column.width > 32 || nextBit + column.width > 64)
            return failDigital();
        column.firstBit = nextBit;
        addChannelLabel(QString::fromLatin1(name), column.width, nextBit);
        nextBit += column.width;
        columns.push_back(column);
    }
    if (columns.empty())
        return failDigital();

    double previousX = 0;
    for (;;) {
        const QByteArray line = readLine(file, kDataLine);
        if (line.isNull())
            break;
        const QList<QByteArray> cells = rowCells(line);
        if (cells.isEmpty())
            continue;
        const double x = leadingNumber(cells[0]) * nanosecondsPerUnit(cells[0], true, 1) * 0.5;
        const uint64_t step = m_havePrevious ? stepOf(x - previousX) : 0;
        previousX = x;
        uint64_t word = 0;
        int cell = 1;
        for (const Column &column : columns) {
            if (cell >= cells.size())
                break;
            const uint64_t mask = (uint64_t(1) << column.width) - 1;
            word |= (parseCellValue(cells[cell].constData(), 1) & mask) << column.firstBit;
            cell += column.width;
        }
        takeRow(step, word);
    }
    return finishDigital(output, nextBit, 0, 2000);
}
