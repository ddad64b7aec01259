/*
 * Shows a large source model through a small window model whose offset follows a separate scroll
 * bar. attachModel builds the window model, then on_ReCalculateMaxRow measures how many rows fit
 * and UpdateScrollBar derives the range from that. Moving the current cell beyond the window goes
 * through the scroll bar, whose valueChanged signal runs on_sbVScroll_valueChanged to shift the
 * window and put the selection back. Rows come in two kinds, and source row = window row + offset.
 * m_iCurrentRow and m_iCurrentColumn remember the cell in source terms while it is scrolled out of
 * view.
 */
#include "apps/mixscope/widgets/JxTableView.h"

#include "apps/mixscope/widgets/JxLimitItemModel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

#include <algorithm>

namespace {
// Posted by a resize; the window is measured again once the new size has settled.
const QEvent::Type kRecalculateEvent = QEvent::Type(QEvent::User + 2);

// Counts by repeated division: 12345 gives 5, and 0 still gives 1 because the count starts there.
int decimalDigits(qint64 n)
{
    int digits = 1;
    while (n >= 10) {
        n /= 10;
        ++digits;
    }
    return digits;
}
} // namespace

JxTableView::JxTableView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName("JxTableView");
    resize(400, 300);
    gridLayout = new QGridLayout(this);
    gridLayout->setObjectName("gridLayout");
    gridLayout->setSpacing(1);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    tvTableView = new QTableView(this);
    tvTableView->setObjectName("tvTableView");
    // The inner view knows only the window's rows, so its own bar could not reach the rest;
    // sbVScroll takes its place.
    tvTableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tvTableView->setStyleSheet("gridline-color: rgb(230, 230, 230);");
    tvTableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvTableView->setSelectionMode(QAbstractItemView::SingleSelection);
    tvTableView->setSelectionBehavior(QAbstractItemView::SelectItems);
    tvTableView->verticalHeader()->setDefaultSectionSize(30);
    gridLayout->addWidget(tvTableView, 0, 0);
    sbVScroll = new QScrollBar(Qt::Vertical, this);
    sbVScroll->setObjectName("sbVScroll");
    gridLayout->addWidget(sbVScroll, 0, 1);
    sbVScroll->hide();

    const QFont font("Courier New", 9);
    setFont(font);
    tvTableView->setFont(font);
    m_iDigitWidth = QFontMetrics(font).horizontalAdvance('8');
    // Both objects need the filter: key events go to the table, wheel events to its viewport.
    tvTableView->installEventFilter(this);
    tvTableView->viewport()->installEventFilter(this);
    // The index passed on belongs to the window model, so a receiver must add the offset to its
    // row to get the source row.
    connect(tvTableView, &QTableView::doubleClicked, this, &JxTableView::doubleClicked);
    connect(tvTableView, &QTableView::doubleClicked, this, &JxTableView::on_DoubleClicked);
    connect(tvTableView->horizontalHeader(), &QHeaderView::sectionResized, this,
            &JxTableView::on_ColumnWidthChanged);
    connect(sbVScroll, &QScrollBar::valueChanged, this, &JxTableView::on_sbVScroll_valueChanged);
}

JxTableView::~JxTableView()
{
    // The action is a child of the inner table, which is still alive here; deleting it now takes
    // it off that parent, so it is not deleted twice.
    delete m_pCopyAction;
}

QHeaderView *JxTableView::HorizontalHeader() const
{
    return tvTableView->horizontalHeader();
}

QHeaderView *JxTableView::VerticalHeader() const
{
    return tvTableView->verticalHeader();
}

void JxTableView::SetItemDelegate(QAbstractItemDelegate *delegate)
{
    tvTableView->setItemDelegate(delegate);
}

void JxTableView::SetColumnWidth(int column, int width)
{
    // The header emits sectionResized before setColumnWidth returns, so the flag has to hold only
    // across this call for on_ColumnWidthChanged to see it.
    m_fProgrammaticResize = true;
    tvTableView->setColumnWidth(column, width);
    m_fProgrammaticResize = false;
}

int JxTableView::SourceRowCount() const
{
    return m_pSource ? m_pSource->rowCount() : 0;
}

QVariant JxTableView::DataAt(int row, int column, int role) const
{
    // There is no window until the first attachModel; the result is then an invalid QVariant.
    if (!m_pWindow)
        return QVariant();
    return m_pWindow->data(m_pWindow->index(row, column), role);
}

int JxTableView::RowHeight() const
{
    // The height is 0 while the view has no rows; the fallback is the same font-based height that
    // attachModel sets, and it keeps the divisions by RowHeight() from dividing by zero.
    const int r = tvTableView->rowHeight(0);
    return r > 0 ? r : tvTableView->fontMetrics().height() + 2;
}

int JxTableView::FittingRows() const
{
    const int r = RowHeight();
    // One row height is taken off for the header. With a table 300 high and rows of 20, (300 - 1 -
    // 20 + 2) / 20 = 14 whole rows fit.
    return std::max(1, (tvTableView->height() - 1 - r + 2) / r);
}

// May be called again with another model, or with null, which turns the context menu off. The copy
// action and the window model are made once and reused, so their signals are connected only once.
void JxTableView::attachModel(QAbstractItemModel *model)
{
    if (model) {
        setContextMenuPolicy(Qt::ActionsContextMenu);
        if (!m_pCopyAction) {
            m_pCopyAction = new QAction(tr("Copy selected row"), tvTableView);
            connect(m_pCopyAction, &QAction::triggered, this, &JxTableView::on_CopyActionTriggered);
            addAction(m_pCopyAction);
        }
    } else {
        setContextMenuPolicy(Qt::NoContextMenu);
    }
    m_pSource = model;
    if (!m_pWindow) {
        m_pWindow = new JxLimitItemModel(this);
        connect(m_pWindow, &QAbstractItemModel::layoutChanged, this, &JxTableView::on_ModelLayoutChanged);
        connect(m_pWindow, &QAbstractItemModel::headerDataChanged, this, &JxTableView::FitColumnsToTitles);
    }
    m_pWindow->setSourceModel(model);
    if (tvTableView->model() != m_pWindow)
        tvTableView->setModel(m_pWindow);
    const int rowHeight = tvTableView->fontMetrics().height() + 2;
    // The style's minimum section would make rows taller than the text needs.
    tvTableView->verticalHeader()->setMinimumSectionSize(rowHeight);
    tvTableView->verticalHeader()->setDefaultSectionSize(rowHeight);
    // FittingRows measures row 0, so its height has to be set before the call below.
    if (m_pWindow->rowCount() > 0)
        tvTableView->setRowHeight(0, rowHeight);
    const int n = FittingRows();
    m_pWindow->setVisibleRows(n);
    // When the whole source fits, the window goes back to the top; otherwise the old offset stays
    // and UpdateScrollBar corrects it if the new range is too short.
    if (SourceRowCount() <= n)
        m_pWindow->setOffset(0);
    on_ReCalculateMaxRow();
}

void JxTableView::on_ReCalculateMaxRow()
{
    if (!m_pWindow)
        return;
    const int n = (tvTableView->height() - 1 - RowHeight() + 2) / RowHeight();
    // The window gets one row more than fits whole, so that the strip left at the bottom shows a
    // cut-off row instead of a blank: 14 fitting rows give a window of 15.
    m_pWindow->setVisibleRows(n < 1 ? 2 : n + 1);
    // Every window row alike: the default size reaches rows the window gains later too.
    const int rowHeight = tvTableView->fontMetrics().height() + 2;
    tvTableView->verticalHeader()->setDefaultSectionSize(rowHeight);
    for (int row = 0; row < m_pWindow->rowCount(); ++row)
        tvTableView->setRowHeight(row, rowHeight);
    UpdateScrollBar();
}

void JxTableView::UpdateScrollBar()
{
    if (!m_pWindow)
        return;
    const int rows = SourceRowCount();
    const int n = FittingRows();
    {
        // setRange may change the value. Its signal is held back so that the slot does not run
        // halfway through; the comparison after this block handles such a change.
        const QSignalBlocker block(sbVScroll);
        // The window holds n + 1 rows, so up to that many need no bar. A non-zero offset keeps the
        // bar in use, as it is the way back to the top.
        if (rows > n + 1 || m_pWindow->offset() != 0) {
            // The extra step lets the last row come fully into view above the cut-off strip: 100
            // rows with 14 fitting give a maximum of 87, where rows 87 to 99 are shown.
            sbVScroll->setRange(0, rows - n + (rows != n ? 1 : 0));
            sbVScroll->setPageStep(n);
            sbVScroll->show();
        } else {
            sbVScroll->setRange(0, 0);
            sbVScroll->hide();
        }
    }
    // A range that shrank under the window (a smaller model) pulls the window back with it.
    if (sbVScroll->value() != m_pWindow->offset()) {
        // This slot ends by calling UpdateScrollBar again, which is why the rest is left to that
        // inner call.
        on_sbVScroll_valueChanged(sbVScroll->value());
        return;
    }
    // Sized for the source's row count, not the window's, so the header does not change width
    // while scrolling: 1234567 rows take 7 digit widths plus 30.
    tvTableView->verticalHeader()->setFixedWidth(decimalDigits(rows) * m_iDigitWidth + 30);
}

void JxTableView::on_ModelLayoutChanged(const QList<QPersistentModelIndex> &, QAbstractItemModel::LayoutChangeHint)
{
    UpdateScrollBar();
    FitColumnsToTitles();
}

// A column is never narrower than its title: a centred title cut at both ends ("mp (hh:mm:ss.n")
// reads as two titles run together. Wider columns, the user's among them, keep their width.
void JxTableView::FitColumnsToTitles()
{
    QHeaderView *header = tvTableView->horizontalHeader();
    for (int c = 0; c < header->count(); ++c)
        if (header->sectionSize(c) < header->sectionSizeHint(c))
            SetColumnWidth(c, header->sectionSizeHint(c));
}

void JxTableView::FitColumnsToTexts(int least)
{
    // The first rows stand for the rest: a report may hold millions, and the first one carries
    // the longest form of the time (with the date).
    constexpr int kRowsMeasured = 64;
    if (!m_pSource)
        return;
    QHeaderView *header = tvTableView->horizontalHeader();
    // The cell's text margins, as the item delegates lay them out.
    const QStyle *style = tvTableView->style();
    // With a focus margin of 2 this is 2 * (2 + 1) + 2 = 8 pixels.
    const int margin = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tvTableView) + 1) + 2;
    const int rows = std::min(m_pSource->rowCount(), kRowsMeasured);
    for (int c = 0; c < m_pSource->columnCount(); ++c) {
        int width = std::max(least, header->sectionSizeHint(c));
        for (int r = 0; r < rows; ++r) {
            const QModelIndex cell = m_pSource->index(r, c);
            const QVariant font = cell.data(Qt::FontRole);
            // Measured in the cell's own font where the model gives one, since a bold cell needs
            // more room than the table's font suggests.
            const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : tvTableView->font());
            width = std::max(width, metrics.horizontalAdvance(cell.data().toString()) + margin);
        }
        SetColumnWidth(c, width);
    }
}

int JxTableView::CurrentSourceRow() const
{
    const QModelIndex current = tvTableView->currentIndex();
    return current.isValid() && m_pWindow ? current.row() + m_pWindow->offset() : -1;
}

QModelIndex JxTableView::CurrentSourceIndex() const
{
    const QModelIndex current = tvTableView->currentIndex();
    if (!m_pSource || !current.isValid())
        return QModelIndex();
    // Takes the scroll bar's value as the first source row shown; UpdateScrollBar moves the window
    // when the two differ.
    return m_pSource->index(current.row() + sbVScroll->value(), current.column());
}

// Needs an attached window model, as the view has no selection model before that. A column of -1,
// meaning none remembered, becomes 0.
void JxTableView::SetWindowCurrent(int row, int column)
{
    const QModelIndex index = m_pWindow->index(row, std::max(0, column));
    tvTableView->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

void JxTableView::on_sbVScroll_valueChanged(int value)
{
    if (!m_pWindow)
        return;
    const QModelIndex current = tvTableView->currentIndex();
    // Saved in source terms before the offset changes, because the same window row stands for
    // another source row afterwards. Without a valid cell the earlier values stay, so a cell
    // scrolled out of view is found again later.
    if (current.isValid()) {
        m_iCurrentRow = current.row() + m_pWindow->offset();
        m_iCurrentColumn = current.column();
    }
    m_pWindow->setOffset(value);
    // With source row 5 current, a value of 3 selects window row 2. A value of 10 leaves it
    // outside, and the selection is cleared so that it does not stick to an unrelated row.
    if (m_iCurrentRow >= 0 && m_iCurrentRow >= value && m_iCurrentRow < value + m_pWindow->rowCount()) {
        SetWindowCurrent(m_iCurrentRow - value, m_iCurrentColumn);
    } else {
        tvTableView->clearSelection();
        tvTableView->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    UpdateScrollBar();
}

void JxTableView::scrollTo(const QModelIndex &sourceIndex, QAbstractItemView::ScrollHint)
{
    if (!m_pWindow || !sourceIndex.isValid())
        return;
    const int row = sourceIndex.row();
    const int v = sbVScroll->value();
    const int n = FittingRows();
    // Row v + n is the cut-off row at the bottom and counts as visible here; scrollToRow is the
    // stricter one.
    if (row < v || row > v + n) {
        sbVScroll->setValue(std::min(sbVScroll->maximum(), row));
        // The value is read back because the maximum may have capped it: row 95 with a maximum of
        // 87 becomes window row 8. setValue has already moved the window by now, through the
        // signal.
        SetWindowCurrent(row - sbVScroll->value(), sourceIndex.column());
    } else {
        SetWindowCurrent(row - v, sourceIndex.column());
    }
}

void JxTableView::scrollToRow(const QModelIndex &sourceIndex)
{
    if (!sourceIndex.isValid())
        return;
    const int row = sourceIndex.row();
    const int v = sbVScroll->value();
    const int n = FittingRows();
    if (row < v)
        sbVScroll->setValue(row);
    else if (row > v + n - 1)
        sbVScroll->setValue(row - (n - 1));
    scrollTo(sourceIndex);
}

void JxTableView::selectRow(int row)
{
    if (m_pSource)
        scrollTo(m_pSource->index(row, 0));
}

void JxTableView::scrollToBottom()
{
    sbVScroll->setValue(sbVScroll->maximum());
}

void JxTableView::MoveCurrentBy(int delta)
{
    const int last = SourceRowCount() - 1;
    if (last < 0)
        return;
    int from = CurrentSourceRow();
    // With the current cell out of view, the move starts from the remembered row, so a key press
    // brings the view back to it.
    if (from < 0)
        from = m_iCurrentRow >= 0 ? m_iCurrentRow : 0;
    const int column = tvTableView->currentIndex().isValid() ? tvTableView->currentIndex().column()
                                                             : std::max(0, m_iCurrentColumn);
    const int target = std::clamp(from + delta, 0, last);
    scrollToRow(m_pSource->index(target, column));
}

// Returning true keeps an event from the inner view. Keys are taken over only where the view's own
// handling would stop at the window's edge; elsewhere it moves the cell itself.
bool JxTableView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != tvTableView && watched != tvTableView->viewport())
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::Wheel) {
        if (!sbVScroll->isVisible())
            return false;
        QCoreApplication::sendEvent(sbVScroll, event);
        return true;
    }
    if (watched != tvTableView || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    const bool press = event->type() == QEvent::KeyPress;
    const QModelIndex current = tvTableView->currentIndex();
    switch (key->key()) {
    case Qt::Key_Home:
    case Qt::Key_End:
        // The scroll bar goes to its minimum or maximum on these keys; the remembered current row
        // does not change.
        QCoreApplication::sendEvent(sbVScroll, event);
        return true;
    case Qt::Key_Up:
        if (current.isValid() && current.row() == 0 && sbVScroll->value() > sbVScroll->minimum() && m_pWindow) {
            // The window moves under the current row, which then follows to the row above, so
            // that Up always moves one row.
            if (press)
                MoveCurrentBy(-1);
            return true;
        }
        return false;
    case Qt::Key_Down:
        if (current.isValid() && sbVScroll->value() < sbVScroll->maximum() && current.row() == FittingRows() - 1) {
            // The release is consumed along with the press but moves nothing, or one stroke would
            // count twice.
            if (press)
                MoveCurrentBy(1);
            return true;
        }
        return false;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (!press)
            return false;
        // A page is one row less than fits: with 14 whole rows the cell moves by 13.
        MoveCurrentBy(key->key() == Qt::Key_PageUp ? -(FittingRows() - 1) : FittingRows() - 1);
        return true;
    default:
        return false;
    }
}

bool JxTableView::event(QEvent *event)
{
    if (event->type() == kRecalculateEvent) {
        on_ReCalculateMaxRow();
        return true;
    }
    return QWidget::event(event);
}

void JxTableView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Posted, not called, so the measuring runs from the event loop after this resize has been
    // handled. The event queue owns and deletes the event.
    QCoreApplication::postEvent(this, new QEvent(kRecalculateEvent));
}

void JxTableView::on_CopyActionTriggered()
{
    if (!m_pSource || !m_pWindow)
        return;
    // Falls back to the remembered row when the current one is out of view, then to row 0. Texts
    // come from the source model, so the window's position does not affect them.
    int row = CurrentSourceRow();
    if (row < 0)
        row = m_iCurrentRow >= 0 ? m_iCurrentRow : 0;
    QStringList texts;
    for (int column = 0; column < m_pSource->columnCount(); ++column)
        texts << m_pSource->index(row, column).data(Qt::DisplayRole).toString();
    QApplication::clipboard()->setText(texts.join(","));
}

void JxTableView::on_DoubleClicked(const QModelIndex &)
{
}

void JxTableView::on_ColumnWidthChanged(int, int, int)
{
    if (!m_fProgrammaticResize)
        emit sig_ColumnWidthChanged();
}
