/*
 * Draws each cell as usual and then, in column 0, adds marks for the cursors whose time falls into
 * that row's span. A row's span runs from its own time stamp to that of the next row, and a
 * cursor's height in the cell follows its share of that span. The view shows a window model, so
 * the neighbouring time stamps are fetched from the source model behind it. Settings are read
 * again at each paint, so a change shows at the next repaint.
 */
#include "apps/mixscope/widgets/JxDrawItemDelegate.h"

#include "apps/mixscope/widgets/WaveformPalette.h"

#include "apps/mixscope/widgets/JxLimitItemModel.h"
#include "apps/mixscope/widgets/JxTableView.h"
#include "core/settings/EnvProperties.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {
// Environment settings: marks on or off, and their point size.
constexpr int kEnvCursorMarks = 17;
constexpr int kEnvCursorMarkSize = 19;

// On failure out is overwritten with 0, which is why callers set their fallback value again
// afterwards.
bool timeOf(const QVariant &value, quint64 &out)
{
    bool ok = false;
    out = value.toULongLong(&ok);
    return ok && value.isValid();
}
} // namespace

JxDrawItemDelegate::JxDrawItemDelegate(JxTableView *table, LPCURSOR_INFO cursors, QObject *parent)
    : QItemDelegate(parent), m_pTable(table), m_pCursors(cursors)
{
}

QColor JxDrawItemDelegate::CursorColor(int cursor)
{
    return jx::waveform::PaletteColour(jx::waveform::CursorColourIndex(cursor));
}

void JxDrawItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QItemDelegate::paint(painter, option, index);
    if (index.column() != 0 || !m_pCursors || !m_pTable || !m_pTable->SourceModel() || !m_pTable->WindowModel())
        return;
    if (!EnvSettingValue(kEnvCursorMarks).toBool())
        return;
    quint64 c = 0;
    if (!timeOf(index.data(kTimeStampRole), c))
        return;
    // Window rows become source rows by adding the offset: row 3 at offset 1000 is source row
    // 1003. The neighbours of the first and last visible rows can lie outside the window.
    PaintMarks(painter, option.rect, index.row() + m_pTable->WindowModel()->offset(), c);
}

void JxDrawItemDelegate::PaintMarks(QPainter *painter, const QRect &cell, int sourceRow, quint64 c) const
{
    const QAbstractItemModel *source = m_pTable->SourceModel();
    const int lastRow = source->rowCount() - 1;
    const bool first = sourceRow == 0;
    const bool last = sourceRow >= lastRow;
    quint64 p = c;
    if (!first && !timeOf(source->index(sourceRow - 1, 0).data(kTimeStampRole), p))
        p = c;
    // The last row has no successor, so its span is taken to be as long as the one before: p = 200
    // and c = 300 give q = 400.
    quint64 q = 2 * c - p;
    if (!last && !timeOf(source->index(sourceRow + 1, 0).data(kTimeStampRole), q))
        q = 2 * c - p;

    painter->save();
    QFont font("Courier");
    font.setPointSize(std::max(1, EnvSettingValue(kEnvCursorMarkSize).toInt()));
    painter->setFont(font);
    const QFontMetrics metrics(font);
    const int widthA = metrics.horizontalAdvance('A');
    // Rounds the width of "A" down to an even number, so 7 becomes 6.
    const int margin = widthA - widthA % 2;
    const int stripWidth = metrics.horizontalAdvance('M') + margin;
    const QRect strip(cell.right() - stripWidth + 1, cell.top(), stripWidth, cell.height());
    painter->fillRect(strip, QColor(220, 220, 220));

    // Time stamps that run backwards get the grey strip but no marks; the differences are unsigned
    // and would wrap.
    if (c >= p) {
        const int half = std::max(2, metrics.height() / 4);
        // A mark at a row's edge stays in its own row.
        painter->setClipRect(cell);
        for (int cursor = 0; cursor < kCursorCount; ++cursor) {
            if (!m_pCursors->fShow[cursor])
                continue;
            const int64_t signedT = m_pCursors->i64Position[cursor];
            // Negative positions count as 0, since the comparisons below are unsigned.
            const quint64 t = signedT < 0 ? 0 : quint64(signedT);
            int y;
            // Cursors before the first row stick to its top edge, and those beyond the last row's
            // span to its bottom edge.
            if (t < c && first) {
                y = cell.top();
            } else if (t > q && last) {
                y = cell.bottom();
            } else if (c <= t && t < q) {
                // With c = 1000, q = 2000, t = 1500 and a cell 20 high, the mark is 10 pixels
                // below the top. The test above ensures q > c, so the divisor is not zero.
                y = cell.top() + int(double(t - c) / double(q - c) * cell.height());
            } else {
                continue;
            }
            QColor fill = CursorColor(cursor);
            if (fill != QColor(255, 255, 255) && cursor != 'T' - 'A')
                fill = fill.darker(130);
            QPainterPath triangle;
            // The tip touches the strip and the base lies to its left, inside the cell's own
            // content.
            triangle.moveTo(strip.left(), y);
            triangle.lineTo(strip.left() - 2 * half, y - half);
            triangle.lineTo(strip.left() - 2 * half, y + half);
            triangle.closeSubpath();
            painter->fillPath(triangle, fill);
            painter->setPen(Qt::black);
            QRect letter(strip.left(), y - metrics.height() / 2, strip.width(), metrics.height());
            // Near an edge the letter is shifted to stay readable, while the triangle keeps the
            // exact height.
            if (letter.top() < cell.top())
                letter.moveTop(cell.top());
            if (letter.bottom() > cell.bottom())
                letter.moveBottom(cell.bottom());
            painter->drawText(letter, Qt::AlignCenter, QString(QChar('A' + cursor)));
        }
    }
    painter->restore();
}
