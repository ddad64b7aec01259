/*
 * Fills the view's own item model from a source model and adds row labels, PASS/FAIL shading and
 * an EVRowValue tag per row. In loadModel, updateModel and appendModel each cell passes through
 * takeCell and each row through finishRow and colorRow. These share running counters, so rows must
 * be processed in order. The plain source texts also go to a temporary file, the mirror, which
 * saveToByteArray packs and loadFromByteArray feeds back through loadModel. copyModel takes over
 * finished items with their formatting instead.
 */
#include "apps/scopeapp/reports/JxRichTextTable.h"

#include "apps/scopeapp/dialogs/EnvValue.h"
#include "common/stream/jXDataStream.h"

#include <QAbstractItemModel>
#include <QBuffer>
#include <QDataStream>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyle>
#include <QTextDocument>

#include <algorithm>
#include <memory>

// The function static makes repeated calls harmless, so every table constructor can call it.
void RegisterEVRowValue()
{
    static const int id = qRegisterMetaType<EVRowValue>("EVRowValue");
    Q_UNUSED(id);
}

// Successive rows of a PASS or FAIL run alternate between the Even and the Odd shade, and a new
// run starts with Even.
const QColor JxRichTextTable::kPassEven(100, 255, 100);
const QColor JxRichTextTable::kPassOdd(191, 255, 191);
const QColor JxRichTextTable::kFailEven(255, 100, 100);
const QColor JxRichTextTable::kFailOdd(255, 191, 191);
const QColor JxRichTextTable::kOtherShade(255, 255, 255);
const QColor JxRichTextTable::kResultText(0, 0, 0);
const QColor JxRichTextTable::kFlaggedText(18, 0, 255);

namespace {

// The width every column gets: a frequency reading with a space on either side.
int ColumnWidth(const QFont &font) { return QFontMetrics(font).horizontalAdvance(QStringLiteral(" 100.000 KHz ")); }

// Only the low byte of the user value counts: 0x101 flags the cell, 0x100 does not. A value that
// does not convert to a number counts as 0.
bool Flagged(const QAbstractItemModel *source, const QModelIndex &index)
{
    return (source->data(index, Qt::UserRole).toInt() & 0xff) != 0;
}

// Cell by cell a fill would tell the view of every role it sets; the view hears of the whole
// range once at the end instead.
class QuietFill
{
public:
    // Remembers the former blocking state, so a model that was already blocked stays blocked
    // afterwards.
    explicit QuietFill(QStandardItemModel *model) : m_model(model), m_was(model->blockSignals(true)) {}
    ~QuietFill()
    {
        // The state must be restored before the signal, or the model would swallow it.
        m_model->blockSignals(m_was);
        // An empty model has no corner cells to name, so nothing is announced.
        if (m_model->rowCount() > 0 && m_model->columnCount() > 0)
            emit m_model->dataChanged(m_model->index(0, 0),
                                      m_model->index(m_model->rowCount() - 1, m_model->columnCount() - 1));
    }

private:
    QStandardItemModel *m_model;
    bool m_was;
};

} // namespace

// Draws column 0 as HTML through a text document and leaves the other columns to the standard
// delegate.
void JxRichTextItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (index.column() != 0) {
        QItemDelegate::paint(painter, option, index);
        return;
    }
    painter->save();
    painter->setFont(QFont(QStringLiteral("Arial"), 9));
    // The document draws from its own origin, so the painter is moved to the cell's corner; save
    // and restore keep the font and the shift away from the next cell.
    painter->translate(option.rect.topLeft());
    QTextDocument doc;
    doc.setHtml(index.data(Qt::DisplayRole).toString());
    doc.drawContents(painter);
    painter->translate(-option.rect.topLeft());
    painter->restore();
}

JxRichTextTable::JxRichTextTable(QFont font, bool richText, int reportType, QWidget *parent)
    : JxRptTableView(reportType, parent), m_font(font), m_richText(richText)
{
    RegisterEVRowValue();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Without this delegate, markup in column 0 would be shown as plain characters.
    if (richText)
        setItemDelegate(new JxRichTextItemDelegate(this));
    m_model = new QStandardItemModel(this);
    setModel(m_model);
    m_tmpFile.setFileName(dso::TempFileName());
}

// The mirror file lives no longer than the table, so saveToByteArray has to be called before this.
JxRichTextTable::~JxRichTextTable()
{
    m_model->clear();
    m_tmpFile.close();
    if (m_tmpFile.exists())
        m_tmpFile.remove();
}

// Stores one text in the table and the mirror and, for tagged rows, collects the tag: waveform and
// frame from column 0, the count from the last but one column, the result from the last. Cells
// must arrive row by row and left to right, because the mirror is a flat list and the frame
// counter runs on.
void JxRichTextTable::takeCell(int row, int col, const QString &text, bool flagged, bool viaEdit, bool rewriteFirst,
                               EVRowValue &tag, QList<QString> &mirror)
{
    // An existing item is reused, so what else it carries, such as its font, survives an update of
    // the text.
    QStandardItem *item = m_model->item(row, col);
    if (!item) {
        item = new QStandardItem;
        m_model->setItem(row, col, item);
    }
    const int columns = m_model->columnCount();
    // Only updateModel passes viaEdit without rewriteFirst; column 0 then keeps the text it has,
    // including a "waveform-frame" label.
    if (col != 0 || rewriteFirst || !viaEdit)
        item->setData(text, viaEdit ? Qt::EditRole : Qt::DisplayRole);
    if (flagged)
        item->setForeground(kFlaggedText);
    // The mirror gets the source text, not the label made below, so a later load can number the
    // frames again.
    mirror << text;
    if (!m_tagRows)
        return;
    // Rows with the same waveform number in succession are its frames. Column 0 texts 1, 1, 2 give
    // frames 0, 1, 0 and, without rich text, the labels "1-1", "1-2", "2-1".
    if (col == 0) {
        const int waveform = text.toInt();
        if (waveform != m_lastWaveform)
            m_frameCounter = 0;
        m_lastWaveform = waveform;
        tag.waveform = waveform;
        tag.frame = m_frameCounter;
        if (!m_richText && (rewriteFirst || !viaEdit))
            item->setData(QStringLiteral("%1-%2").arg(text).arg(m_frameCounter + 1), Qt::DisplayRole);
        ++m_frameCounter;
    }
    if (col == columns - 2)
        tag.count = text.toInt();
    if (col == columns - 1) {
        // Case does not matter. Any other text, also an empty one, gives result -1 and puts the
        // row in neither list.
        if (text.compare(QLatin1String("PASS"), Qt::CaseInsensitive) == 0) {
            tag.result = 1;
            m_passRows << row;
        } else if (text.compare(QLatin1String("FAIL"), Qt::CaseInsensitive) == 0) {
            tag.result = 0;
            m_failRows << row;
        } else {
            tag.result = -1;
        }
    }
}

// The tag is complete only after the last column, so it is stored here, under the user role of
// column 0, where rowValue looks for it.
void JxRichTextTable::finishRow(int row, const EVRowValue &tag)
{
    if (m_tagRows)
        if (QStandardItem *first = m_model->item(row, 0))
            first->setData(QVariant::fromValue(tag), Qt::UserRole);
    colorRow(row);
}

// Shades a row by its result and its place in the current run. Pass, Pass, Fail gives Even, Odd,
// Even, since the change to Fail restarts the counter. Fail, empty, Fail gives Even for both FAIL
// rows, because the empty row is counted as position 1 of the run.
void JxRichTextTable::colorRow(int row)
{
    // A negative result column means a table without verdicts, which stays unshaded.
    if (m_resultColumn < 0)
        return;
    const QString text = m_model->data(m_model->index(row, m_resultColumn)).toString();
    const bool pass = text.compare(QLatin1String("Pass"), Qt::CaseInsensitive) == 0;
    const bool fail = text.compare(QLatin1String("Fail"), Qt::CaseInsensitive) == 0;
    if (pass) {
        if (m_runState != 1) {
            m_runState = 1;
            m_runCounter = 0;
        }
    } else if (fail) {
        if (m_runState != 0) {
            m_runState = 0;
            m_runCounter = 0;
        }
    } else if (m_runState != 0) {
        // A row without a result ends a PASS run but not a FAIL run.
        m_runState = -1;
        m_runCounter = 0;
    }
    const bool even = m_runCounter % 2 == 0;
    const QColor shade = pass ? (even ? kPassEven : kPassOdd) : fail ? (even ? kFailEven : kFailOdd) : kOtherShade;
    // The shade reaches up to the result column and leaves later columns alone. Missing items are
    // created, so the coloured row has no gaps.
    for (int col = 0; col <= m_resultColumn && col < m_model->columnCount(); ++col) {
        QStandardItem *item = m_model->item(row, col);
        if (!item) {
            item = new QStandardItem;
            m_model->setItem(row, col, item);
        }
        item->setBackground(shade);
    }
    // Runs after the cells are filled, so the verdict stays black even where takeCell used the
    // flagged colour.
    if (QStandardItem *result = m_model->item(row, m_resultColumn))
        result->setForeground(kResultText);
    ++m_runCounter;
}

// Writes the texts one after the other without a count in front. That is why appended rows can
// simply be added to the end of the file and still read back as one list.
void JxRichTextTable::writeMirror(const QList<QString> &texts, bool append)
{
    QByteArray buffer;
    {
        QDataStream out(&buffer, QIODevice::WriteOnly);
        // The stream version has to match the one loadFromByteArray reads with.
        out.setVersion(jXDataStream::kVersion);
        for (const QString &text : texts)
            out << text;
    }
    m_tmpFile.close();
    // Without a mirror the table still fills; a later save then keeps no cell texts.
    if (!m_tmpFile.open(append ? (QIODevice::WriteOnly | QIODevice::Append) : (QIODevice::WriteOnly | QIODevice::Truncate)))
        return;
    m_tmpFile.write(buffer);
    m_tmpFile.close();
}

// Rebuilds the table from scratch: sizes, counters and tagging mode are set first, because
// takeCell and colorRow depend on them. A null source leaves the table empty.
void JxRichTextTable::loadModel(QAbstractItemModel *source, int resultColumn, bool tagRows)
{
    m_model->clear();
    m_passRows.clear();
    m_failRows.clear();
    if (!source)
        return;
    const int rows = source->rowCount();
    const int cols = source->columnCount();
    m_model->setRowCount(rows);
    m_model->setColumnCount(cols);
    m_resultColumn = resultColumn;
    // The counters start afresh, so loading the same source twice numbers the frames alike.
    m_runCounter = 0;
    m_frameCounter = 0;
    m_lastWaveform = 0;
    for (int j = 0; j < cols; ++j)
        m_model->setHorizontalHeaderItem(j, new QStandardItem(source->headerData(j, Qt::Horizontal).toString()));
    const int width = ColumnWidth(m_font);
    m_tagRows = tagRows;
    QList<QString> mirror;
    // Created after rows and columns are set, so the view still hears of the new shape and only
    // the cell changes are held back.
    QuietFill quiet(m_model);
    for (int i = 0; i < rows; ++i) {
        EVRowValue tag;
        for (int j = 0; j < cols; ++j) {
            const QModelIndex at = source->index(i, j);
            takeCell(i, j, source->data(at).toString(), Flagged(source, at), false, true, tag, mirror);
        }
        finishRow(i, tag);
    }
    // The columns keep the width of a frequency text; a header that does not fit it ("Standard
    // Deviation") widens its own column, so that no title is cut.
    const QFontMetrics header(horizontalHeader()->font());
    const int padding = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, horizontalHeader()) + 8;
    for (int j = 0; j < cols; ++j)
        setColumnWidth(j, std::max(width, header.horizontalAdvance(m_model->headerData(j, Qt::Horizontal).toString()) + padding));
    // Column 0 is left out and keeps the width set above.
    widenForValues(1);
    writeMirror(mirror, false);
}

// Widens columns to their values and never narrows one. Texts with '<' are not measured, because
// their markup would count as visible characters.
void JxRichTextTable::widenForValues(int firstColumn)
{
    // A table of thousands of rows writes its values in the same few forms: the first rows tell.
    constexpr int kRowsMeasured = 500;
    const QFontMetrics values(font());
    const int padding = 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 8;
    const int rows = std::min(m_model->rowCount(), kRowsMeasured);
    for (int j = firstColumn; j < m_model->columnCount(); ++j) {
        int needed = 0;
        for (int i = 0; i < rows; ++i) {
            const QString text = m_model->index(i, j).data().toString();
            if (!text.contains(QLatin1Char('<')))
                needed = std::max(needed, values.horizontalAdvance(text) + padding);
        }
        if (needed > columnWidth(j))
            setColumnWidth(j, needed);
    }
}

// Refreshes the cells in place when the shape is unchanged, so existing items stay.
void JxRichTextTable::updateModel(QStandardItemModel *source)
{
    if (!source)
        return;
    if (source->rowCount() != m_model->rowCount() || source->columnCount() != m_model->columnCount()) {
        // A different shape needs a full reload, which keeps the result column but leaves the rows
        // untagged.
        loadModel(source, m_resultColumn, false);
        return;
    }
    m_runCounter = 0;
    m_passRows.clear();
    m_failRows.clear();
    QList<QString> mirror;
    QuietFill quiet(m_model);
    for (int i = 0; i < source->rowCount(); ++i) {
        EVRowValue tag;
        for (int j = 0; j < source->columnCount(); ++j) {
            const QModelIndex at = source->index(i, j);
            // The flags true, false leave the column 0 text alone, although the mirror still takes
            // the source's text.
            takeCell(i, j, source->data(at).toString(), Flagged(source, at), true, false, tag, mirror);
        }
        finishRow(i, tag);
    }
    widenForValues(1);
    writeMirror(mirror, false);
}

// Adds the source's rows below the present ones. The PASS/FAIL run and the frame count carry on
// across the seam, so a waveform split over two calls keeps counting its frames.
void JxRichTextTable::appendModel(QStandardItemModel *source)
{
    if (!source)
        return;
    const int n = m_model->rowCount();
    const int m = source->rowCount();
    const int cols = source->columnCount();
    // The source's column count is taken over, so a narrower source would cut columns from the
    // rows already there.
    m_model->setColumnCount(cols);
    m_model->setRowCount(n + m);
    for (int j = 0; j < cols; ++j)
        m_model->setHorizontalHeaderItem(j, new QStandardItem(source->headerData(j, Qt::Horizontal).toString()));
    QList<QString> mirror;
    QuietFill quiet(m_model);
    for (int r = 0; r < m; ++r) {
        // The first appended row of an empty table starts a waveform's frames afresh, whatever
        // number was seen last.
        if (n == 0 && r == 0)
            m_frameCounter = 0, m_lastWaveform = source->data(source->index(0, 0)).toString().toInt();
        EVRowValue tag;
        for (int j = 0; j < cols; ++j) {
            const QModelIndex at = source->index(r, j);
            takeCell(n + r, j, source->data(at).toString(), Flagged(source, at), true, true, tag, mirror);
        }
        finishRow(n + r, tag);
    }
    // Only the new rows are written, behind the earlier ones, which keeps the mirror in table
    // order.
    writeMirror(mirror, true);
}

void JxRichTextTable::copyModel(QAbstractItemModel *source, int resultColumn)
{
    if (!source)
        return;
    m_model->clear();
    m_passRows.clear();
    m_failRows.clear();
    const int rows = source->rowCount();
    const int cols = source->columnCount();
    m_model->setRowCount(rows);
    m_model->setColumnCount(cols);
    // A negative result column means the last one here, unlike in loadModel, where it means none.
    m_resultColumn = resultColumn < 0 ? cols - 1 : resultColumn;
    m_runCounter = 0;
    m_frameCounter = 0;
    m_lastWaveform = 0;
    for (int j = 0; j < cols; ++j)
        m_model->setHorizontalHeaderItem(j, new QStandardItem(source->headerData(j, Qt::Horizontal).toString()));
    QuietFill quiet(m_model);
    if (auto *standard = qobject_cast<QStandardItemModel *>(source)) {
        for (int i = 0; i < rows; ++i) {
            // clone() carries over all roles of an item, the row tag included; cells without an
            // item stay without one.
            for (int j = 0; j < cols; ++j)
                if (QStandardItem *item = standard->item(i, j))
                    m_model->setItem(i, j, item->clone());
            // The PASS and FAIL lists are rebuilt from the stored tags, not from the texts, so
            // untagged rows enter neither.
            const QVariant tag = standard->data(standard->index(i, 0), Qt::UserRole);
            if (tag.userType() == qMetaTypeId<EVRowValue>()) {
                const EVRowValue v = tag.value<EVRowValue>();
                if (v.result == 1)
                    m_passRows << i;
                else if (v.result == 0)
                    m_failRows << i;
            }
        }
        return;
    }
    // Other models have no items to clone, so these roles are copied one by one; a role missing
    // from this list is lost.
    static const int roles[] = {Qt::DisplayRole, Qt::EditRole, Qt::DecorationRole, Qt::ToolTipRole, Qt::FontRole,
                                Qt::ForegroundRole, Qt::BackgroundRole, Qt::TextAlignmentRole, Qt::UserRole,
                                Qt::UserRole + 1};
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
            auto *item = new QStandardItem;
            const QModelIndex at = source->index(i, j);
            for (int role : roles) {
                const QVariant v = source->data(at, role);
                if (v.isValid())
                    item->setData(v, role);
            }
            m_model->setItem(i, j, item);
        }
}

void JxRichTextTable::clear()
{
    // If the view has been given another item model, that one is adopted, so the clearing affects
    // what is on screen.
    if (auto *shown = qobject_cast<QStandardItemModel *>(model()))
        m_model = shown;
    m_model->clear();
    m_passRows.clear();
    m_failRows.clear();
}

// Changes only items whose own font is struck out and keeps the rest of that font; other items are
// not written at all.
void JxRichTextTable::clearStrikeOut()
{
    for (int i = 0; i < m_model->rowCount(); ++i)
        for (int j = 0; j < m_model->columnCount(); ++j) {
            QStandardItem *item = m_model->item(i, j);
            if (!item)
                continue;
            const QVariant v = item->data(Qt::FontRole);
            if (!v.isValid())
                continue;
            QFont font = v.value<QFont>();
            if (!font.strikeOut())
                continue;
            font.setStrikeOut(false);
            item->setData(font, Qt::FontRole);
        }
}

// Recolours one of the four shades: fail selects the verdict, odd the position in the run. With
// three PASS rows in succession the counter reads 0, 1, 2, so odd = true recolours the middle row
// and odd = false the outer two.
void JxRichTextTable::applyColor(int red, int green, int blue, bool fail, bool odd)
{
    m_runState = -1;
    if (m_resultColumn < 0 || m_model->rowCount() == 0)
        return;
    const QColor colour(red, green, blue, 255);
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QString text = m_model->data(m_model->index(row, m_resultColumn)).toString();
        bool matched = false;
        if (!fail && text.compare(QLatin1String("Pass"), Qt::CaseInsensitive) == 0) {
            matched = true;
            if (m_runState != 1)
                m_runState = 1, m_runCounter = 0;
        } else if (fail && text.compare(QLatin1String("Fail"), Qt::CaseInsensitive) == 0) {
            matched = true;
            if (m_runState != 0)
                m_runState = 0, m_runCounter = 0;
        }
        const bool evenCount = m_runCounter % 2 == 0;
        if (matched && evenCount != odd) {
            for (int col = 0; col <= m_resultColumn && col < m_model->columnCount(); ++col)
                if (QStandardItem *item = m_model->item(row, col))
                    item->setBackground(colour);
            if (QStandardItem *result = m_model->item(row, m_resultColumn))
                result->setForeground(kResultText);
        }
        ++m_runCounter;
    }
}

// A row out of range or without a tag yields a default EVRowValue, so callers need no check of
// their own.
EVRowValue JxRichTextTable::rowValue(int row) const
{
    if (row < 0 || row >= m_model->rowCount())
        return EVRowValue();
    const QVariant v = m_model->data(m_model->index(row, 0), Qt::UserRole);
    return v.userType() == qMetaTypeId<EVRowValue>() ? v.value<EVRowValue>() : EVRowValue();
}

// Binary search, so the tagged rows must ascend by waveform and then frame. For (2,1) among (1,0),
// (1,1), (2,0), (2,1) it looks at row 2, which is smaller, and then finds row 3. It gives -1 when
// there is no such row.
int JxRichTextTable::findRow(int waveform, int frame) const
{
    int lo = 0;
    int hi = m_model->rowCount() - 1;
    int mid = m_model->rowCount() / 2;
    while (lo <= hi) {
        const EVRowValue v = rowValue(mid);
        if (v.waveform == waveform && v.frame == frame)
            return mid;
        if (v.waveform < waveform || (v.waveform == waveform && v.frame < frame))
            lo = mid + 1;
        else
            hi = mid - 1;
        mid = lo + (hi - lo) / 2;
    }
    return -1;
}

QByteArray JxRichTextTable::saveToByteArray() const
{
    QByteArray mirror;
    // The texts come from the mirror file, not from the cells. If it cannot be read, the sizes and
    // headers are still saved with an empty mirror.
    QFile file(m_tmpFile.fileName());
    if (file.open(QIODevice::ReadOnly))
        mirror = file.readAll();
    QByteArray bytes;
    jXDataStream out(&bytes, QIODevice::WriteOnly);
    // The row count is stored plus one, and loadFromByteArray takes the one off again: 1 is a
    // table without rows, and 0 is refused.
    out << qint32(m_model->rowCount() + 1) << qint32(m_model->columnCount());
    for (int j = 0; j < m_model->columnCount(); ++j)
        out << m_model->headerData(j, Qt::Horizontal).toString();
    out << mirror;
    out.finish();
    return bytes;
}

bool JxRichTextTable::loadFromByteArray(const QByteArray &data)
{
    // The bytes come from project files: every count is held against what the block still
    // holds before anything is built, and a block that does not read whole leaves the table empty.
    auto refuse = [this] {
        clear();
        return false;
    };
    jXDataStream in(const_cast<QByteArray *>(&data), QIODevice::ReadOnly);
    qint32 rowsPlusOne = 0, cols = 0;
    in >> rowsPlusOne >> cols;
    if (in.status() != jXDataStream::Ok || rowsPlusOne < 1 || cols < 0)
        return refuse();
    // The 8 bytes are the two 32-bit counts just read.
    const qint64 left = qint64(data.size()) - 8;
    // A header text takes at least its four length bytes.
    if (qint64(cols) * 4 > left)
        return refuse();
    QStringList headers;
    for (int j = 0; j < cols; ++j) {
        QString text;
        in >> text;
        headers << text;
    }
    QByteArray mirror;
    in >> mirror;
    if (in.status() != jXDataStream::Ok)
        return refuse();
    // With columns, a block of 100 bytes may claim at most 16 * 100 + 1024 = 2624 rows; without
    // columns the limit is 1024.
    const qint64 rows = qint64(rowsPlusOne) - 1;
    // Rows without texts (no columns, or no mirror) cost memory the block never paid for: they
    // are bounded by its size. Rows without columns save in a few bytes whatever their count, so
    // they get the bound of the smallest block, or a table that loaded would not load again from
    // its own saved form.
    if (rows > (cols == 0 ? 1024 : 16 * qint64(data.size()) + 1024))
        return refuse();
    QList<QString> cells;
    // An empty mirror is a table whose texts were never mirrored: its rows come back empty.
    if (!mirror.isEmpty()) {
        // Each text takes at least its four length bytes, so 10 rows of 3 columns need a mirror of
        // 120 bytes or more.
        if (rows * cols * 4 > mirror.size())
            return refuse();
        jXDataStream texts(&mirror, QIODevice::ReadOnly);
        for (qint64 k = 0; k < rows * cols; ++k) {
            QString text;
            texts >> text;
            if (texts.status() != jXDataStream::Ok)
                return refuse();
            cells << text;
        }
    } else if (rows * cols > 16 * qint64(data.size()) + 1024) {
        return refuse();
    }
    // Built only after all checks have passed, and needed only until loadModel has copied its
    // texts.
    auto model = std::make_unique<QStandardItemModel>(int(rows), cols);
    model->setHorizontalHeaderLabels(headers);
    if (!cells.isEmpty())
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < cols; ++j)
                model->setItem(i, j, new QStandardItem(cells[int(i * cols + j)]));
    // Going through loadModel restores labels, tags, shading and the mirror. The last column is
    // the result column; with no columns this passes -1, meaning none.
    loadModel(model.get(), cols - 1, true);
    return true;
}

void JxRichTextTable::on_Label_doubleClicked(QModelIndex index) { emit sig_DetailReportTab(index.row()); }

// Copies texts only, with cell markup removed; formatting and tags stay behind. The copy has no
// parent, so the caller must delete it. A null source gives null.
QStandardItemModel *CloneItemModel(QAbstractItemModel *source)
{
    if (!source)
        return nullptr;
    auto *copy = new QStandardItemModel(source->rowCount(), source->columnCount());
    for (int j = 0; j < source->columnCount(); ++j)
        copy->setHorizontalHeaderItem(j, new QStandardItem(source->headerData(j, Qt::Horizontal).toString()));
    for (int i = 0; i < source->rowCount(); ++i)
        for (int j = 0; j < source->columnCount(); ++j)
            copy->setItem(i, j, new QStandardItem(RichTextToPlain(source->data(source->index(i, j)).toString())));
    return copy;
}

// Keeps the text in front of each '<' and puts an underscore before every piece but the first.
// "A<br>B</p>" splits at '>' into "A<br", "B</p" and an empty rest, which gives "A_B".
QString RichTextToPlain(const QString &text)
{
    // A text without both brackets is no markup and comes back unchanged, so a reading such as
    // "<5" survives.
    if (!text.contains(QLatin1Char('<')) || !text.contains(QLatin1Char('>')))
        return text;
    const QStringList parts = text.split(QLatin1Char('>'));
    QString plain;
    for (int k = 0; k < parts.size(); ++k) {
        const QStringList pieces = parts[k].split(QLatin1Char('<'));
        if (pieces.size() < 2)
            continue;
        if (k > 0)
            plain += QLatin1Char('_');
        plain += pieces[0];
    }
    return plain;
}
