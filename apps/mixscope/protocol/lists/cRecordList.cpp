/*
 * Runs the panel that joins a toolbar, a table view and a model around one entry count. User
 * actions move the view's current row or go out as signals with the list's type and id, and the
 * toolbar is then brought in line by UpdateButtons and ShowCurrentNumber. Count changes come in
 * through UpdateCount or Reset and reach the view by way of the model. The view, toolbar and model
 * exist only for types 0 to 3, so the methods test these pointers before use.
 */
#include "apps/mixscope/protocol/lists/cRecordList.h"

#include "apps/mixscope/protocol/export/cPASaveCSV.h"
#include "apps/mixscope/protocol/lists/cRecDataModel.h"
#include "apps/mixscope/protocol/lists/cRecTableView.h"
#include "apps/mixscope/protocol/lists/cRecordListToolbar.h"
#include "apps/mixscope/tables/protocol/PaTableAccess.h"
#include "core/seams/ModalDialogs.h"
#include "common/stream/jXDataStream.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {

} // namespace

// Builds the panel in an order that matters: the model needs the panel, the view needs the model,
// and the selection signals need the view's final selection model.
cRecordList::cRecordList(const QString &title, int id, int type, QWidget *window, QTableView *mainView)
    : QDockWidget(window), m_window(window), m_content(new QWidget), iID(id), iType(type)
{
    setWindowTitle(title);
    setObjectName(jx::pa::TableText(jx::pa::RecordListWidgetNames, type));
    setAllowedAreas(Qt::BottomDockWidgetArea);
    setMinimumHeight(200);
    setWidget(m_content);
    m_titles[0] = QStringLiteral("List No.");
    // Any other type leaves an empty dock whose view, toolbar and model stay null.
    if (type < 0 || type > 3)
        return;

    m_layout = new QVBoxLayout(m_content);
    m_layout->setContentsMargins(8, 8, 8, 8);
    m_layout->setSpacing(0);
    m_toolbar = new cRecordListToolbar(m_content);
    m_view = new cRecTableView(m_content);
    m_layout->addWidget(m_toolbar);
    m_layout->addWidget(m_view);
    m_model = new cRecDataModel(this);
    m_model->ResetTo(m_iCount, 0);
    m_toolbar->SetTotal(0);
    m_toolbar->SetCurrent(0);
    UpdateButtons();
    SetColumnCount(kMaxColumns);

    m_view->setModel(m_model);
    m_view->setSortingEnabled(false);
    m_view->verticalHeader()->hide();
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->verticalHeader()->setDefaultSectionSize(20);
    // The main view is optional and only read here; later changes to its fonts or header do not
    // follow.
    if (mainView) {
        m_view->setFont(mainView->font());
        const QHeaderView *mainHeader = mainView->horizontalHeader();
        QHeaderView *header = m_view->horizontalHeader();
        header->setFont(mainHeader->font());
        header->setStretchLastSection(mainHeader->stretchLastSection());
        header->setHighlightSections(mainHeader->highlightSections());
        header->setSectionsClickable(mainHeader->sectionsClickable());
    }
    connect(m_view, &QTableView::clicked, this, &cRecordList::TableViewClicked);
    connect(m_view, &QTableView::doubleClicked, this, &cRecordList::TableViewDoubleClicked);
    // setModel() gives the view a new selection model, so this connection has to come after it.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &cRecordList::TableViewcurrentChanged);

    m_toolbar->SetTitleIcon(type);
    connect(m_toolbar, &cRecordListToolbar::sigClickTop, this, &cRecordList::onClickBtnTop);
    connect(m_toolbar, &cRecordListToolbar::sigClickBottom, this, &cRecordList::onClickBtnBottom);
    connect(m_toolbar, &cRecordListToolbar::sigClickPrevious, this, &cRecordList::onClickBtnPrevious);
    connect(m_toolbar, &cRecordListToolbar::sigClickNext, this, &cRecordList::onClickBtnNext);
    connect(m_toolbar, &cRecordListToolbar::sigTextEdited, this, &cRecordList::onTextEdited);
    connect(m_toolbar, &cRecordListToolbar::sigClickAddBMK, this, &cRecordList::onClickBtnAddBMK);
    connect(m_toolbar, &cRecordListToolbar::sigClickDelBMK, this, &cRecordList::onClickBtnDelBMK);
    connect(m_toolbar, &cRecordListToolbar::sigClickAddAllBMK, this, &cRecordList::onClickBtnAddAllBMK);
    connect(m_toolbar, &cRecordListToolbar::sigClickDelAllBMK, this, &cRecordList::onClickBtnDelAllBMK);
    connect(m_toolbar, &cRecordListToolbar::sigClickSaveRptList, this, &cRecordList::onClickBtnSaveRptList);
    // The entries here are bookmarks already, so the two add commands are hidden.
    if (type == BookmarkList) {
        m_toolbar->HideAddBookmark();
        m_toolbar->HideAddAllBookmarks();
    }
}

// The model is a QObject child of the panel and is freed by the base class destructor, after this
// body has deleted the view.
cRecordList::~cRecordList()
{
    // The view goes with the content widget; the model must outlive it.
    delete m_content;
    m_content = nullptr;
    m_view = nullptr;
}

QString cRecordList::ColumnTitle(int k) const
{
    return k >= 0 && k < kMaxColumns ? m_titles[size_t(k)] : QString();
}

int cRecordList::ColumnId(int k) const { return k >= 0 && k < kMaxColumns ? m_columnIds[size_t(k)] : 0; }

int cRecordList::ColumnWidth(int k) const
{
    return k >= 0 && k < kMaxColumns ? m_columnWidths[size_t(k)] : 0;
}

// Returns -1 when there is no view or no current cell, which the callers use as "nothing
// selected".
int cRecordList::CurrentRow() const
{
    if (!m_view)
        return -1;
    const QModelIndex current = m_view->currentIndex();
    return current.isValid() ? current.row() : -1;
}

// Rows out of range are ignored. That also covers an empty list, where onClickBtnBottom passes -1.
void cRecordList::SetCurrentRow(int row)
{
    if (!m_view || row < 0 || row >= m_iCount)
        return;
    // Keeps the user's column. Without a current cell column() is -1, which becomes column 0.
    const int column = qMax(0, m_view->currentIndex().column());
    m_view->setCurrentIndex(m_model->index(row, column));
}

void cRecordList::ShowCurrentNumber()
{
    // The toolbar counts from 1, so no current row shows as 0.
    if (m_toolbar)
        m_toolbar->SetCurrent(CurrentRow() + 1);
}

// Growing inserts rows and keeps the selection, so 100 to 150 adds rows 100 to 149. Shrinking or
// emptying resets the model, and an unchanged count above zero only refreshes. A negative count
// empties the list and returns before the toolbar steps.
void cRecordList::UpdateCount(int n)
{
    if (!m_model)
        return;
    if (n < 0) {
        m_model->ResetTo(m_iCount, 0);
        return;
    }
    const int old = m_iCount;
    if (n > old)
        m_model->GrowTo(m_iCount, n);
    else if (n != old || n == 0)
        m_model->ResetTo(m_iCount, n);
    // A reset clears the view's current cell, and a first filling has none yet; row 0 is then
    // chosen so that the navigation and commands have a row to work on.
    if (n > 0 && CurrentRow() < 0)
        SetCurrentRow(0);
    m_toolbar->SetTotal(m_iCount);
    RefreshRows();
    UpdateButtons();
    ShowCurrentNumber();
}

void cRecordList::Reset(bool updateToolbar)
{
    if (!m_model)
        return;
    m_model->ResetTo(m_iCount, 0);
    if (updateToolbar) {
        m_toolbar->SetTotal(0);
        m_toolbar->SetCurrent(0);
        UpdateButtons();
    }
}

void cRecordList::RefreshRows()
{
    if (!m_view || m_iCount == 0)
        return;
    // rowAt() gives -1 when no row lies at the top edge.
    const int first = qMax(0, m_view->rowAt(0));
    // Rounding down is made good by the inclusive end: 205 pixels at 20 per row give 10, and from
    // row 30 the rows 30 to 40 are refreshed, the partly visible one included.
    const int visible = m_view->viewport()->height() / qMax(1, m_view->verticalHeader()->defaultSectionSize());
    m_model->RowsChanged(first, qMin(m_iCount - 1, first + visible));
}

void cRecordList::SetColumn(int k, int id, const QString &title, int width)
{
    if (k < 0 || k >= kMaxColumns)
        return;
    m_columnIds[size_t(k)] = id;
    m_columnWidths[size_t(k)] = width;
    // The view's width is set only together with a new title. Repeating a call with the same title
    // stores the width but leaves a column that the user has resized alone.
    if (title != m_titles[size_t(k)]) {
        m_titles[size_t(k)] = title;
        if (m_view)
            m_view->setColumnWidth(k, width);
    }
}

void cRecordList::SetColumnCount(int n)
{
    // The column arrays hold 21 entries; a larger count would read past them.
    const int count = qBound(0, n, kMaxColumns);
    // ResetTo serves for the column count too, since the model reads it through ColumnCount(). An
    // equal count skips the reset and so keeps the current row.
    if (m_model && count != m_iColumnCount)
        m_model->ResetTo(m_iColumnCount, count);
    else
        m_iColumnCount = count;
}

void cRecordList::SetShown(bool b)
{
    setVisible(b);
    m_fSavedShown = b;
    if (b)
        raise();
}

// Applies the flag last set by SetShown, a load in StoreState or SwapSavedState, without raising
// the panel.
void cRecordList::ApplyShown() { setVisible(m_fSavedShown); }

bool cRecordList::IsShown() const { return isVisible(); }

// Saving writes the live row and visibility. Loading only fills the saved values: neither the
// selection nor the visibility changes until SavedRow() or ApplyShown() is used.
void cRecordList::StoreState(jXDataStream &stream, bool save)
{
    if (save) {
        stream << qint32(kStateMarker) << qint32(CurrentRow()) << IsShown();
        return;
    }
    qint32 marker = 0;
    qint32 row = -1;
    bool shown = false;
    // The order and types must match the writing line above, as the stream is read field by field.
    stream >> marker >> row >> shown;
    m_iSavedRow = row;
    m_fSavedShown = shown;
}

// Copies in one direction and does not exchange: the values on the receiving side are lost, those
// on the giving side stay.
void cRecordList::SwapSavedState(bool toSpare)
{
    if (toSpare) {
        m_iSpareRow = m_iSavedRow;
        m_fSpareShown = m_fSavedShown;
    } else {
        m_iSavedRow = m_iSpareRow;
        m_fSavedShown = m_fSpareShown;
    }
}

void cRecordList::UpdateButtons()
{
    if (!m_toolbar)
        return;
    if (m_iCount == 0) {
        m_toolbar->SetButtonsEnabled(false);
        return;
    }
    const int row = CurrentRow();
    // With a single row both flags are true and all four navigation buttons go off. With no
    // current row both are false, and Previous or Next then leads to row 0.
    const bool atTop = row == 0;
    const bool atBottom = row >= 0 && row + 1 == m_iCount;
    m_toolbar->EnableTop(!atTop);
    m_toolbar->EnablePrevious(!atTop);
    m_toolbar->EnableBottom(!atBottom);
    m_toolbar->EnableNext(!atBottom);
    // These calls switch the commands on again each time, so a window that wants one disabled has
    // to call EnableAddBookmark(false) or its siblings after the update.
    m_toolbar->EnableAddBookmark(true);
    m_toolbar->EnableDelBookmark(true);
    m_toolbar->EnableAddAllBookmarks(true);
    m_toolbar->EnableDelAllBookmarks(true);
    m_toolbar->EnableSave(true);
}

void cRecordList::EnableAddBookmark(bool b)
{
    // An empty list keeps the button off whatever the window asks for; the three methods below
    // follow the same rule.
    if (m_toolbar)
        m_toolbar->EnableAddBookmark(m_iCount > 0 && b);
}

void cRecordList::EnableDelBookmark(bool b)
{
    if (m_toolbar)
        m_toolbar->EnableDelBookmark(m_iCount > 0 && b);
}

void cRecordList::EnableDelAllBookmarks(bool b)
{
    if (m_toolbar)
        m_toolbar->EnableDelAllBookmarks(m_iCount > 0 && b);
}

void cRecordList::EnableAddAllBookmarks(bool b)
{
    if (m_toolbar)
        m_toolbar->EnableAddAllBookmarks(m_iCount > 0 && b);
}

void cRecordList::AfterNavigation()
{
    UpdateButtons();
    // Needed although a row change reports itself: moving to the row that is already current sends
    // no signal, and the toolbar may hold a number the user has typed.
    ShowCurrentNumber();
}

void cRecordList::onClickBtnTop()
{
    SetCurrentRow(0);
    AfterNavigation();
}

void cRecordList::onClickBtnBottom()
{
    SetCurrentRow(m_iCount - 1);
    AfterNavigation();
}

void cRecordList::onClickBtnPrevious()
{
    const int row = CurrentRow();
    // Stops at the first row instead of wrapping round; without a current row it starts at row 0.
    SetCurrentRow(row < 0 ? 0 : qMax(0, row - 1));
    AfterNavigation();
}

void cRecordList::onClickBtnNext()
{
    const int row = CurrentRow();
    SetCurrentRow(row < 0 ? 0 : qMin(m_iCount - 1, row + 1));
    AfterNavigation();
}

void cRecordList::onTextEdited(const QString &txt)
{
    bool ok = false;
    const int n = txt.toInt(&ok, 10);
    // The typed number counts from 1 and is capped: 250 in a list of 100 selects row 99. Empty
    // text, zero, negative numbers and anything toInt() rejects leave the row as it is.
    if (!txt.isEmpty() && ok && n > 0 && m_iCount > 0)
        SetCurrentRow(qMin(n, m_iCount) - 1);
    UpdateButtons();
}

void cRecordList::TableViewClicked(const QModelIndex &)
{
    UpdateButtons();
    ShowCurrentNumber();
}

void cRecordList::TableViewcurrentChanged(const QModelIndex &, const QModelIndex &)
{
    // Reached by keyboard moves as well as by SetCurrentRow, so the number follows without a
    // click.
    ShowCurrentNumber();
}

void cRecordList::TableViewDoubleClicked(const QModelIndex &index)
{
    emit sigGotoRecord(index, iType, iID);
}

void cRecordList::onClickBtnAddBMK()
{
    const int row = CurrentRow();
    // The type is tested here too, so a bookmark list never sends an add command even if its slot
    // is called directly.
    if (row >= 0 && iType != BookmarkList)
        emit sigBMKOper(AddBookmark, iType, row, iID);
    // Redraws the marks after the window has handled the command; the model asks for them anew.
    RefreshRows();
}

void cRecordList::onClickBtnDelBMK()
{
    const int row = CurrentRow();
    if (row >= 0)
        emit sigBMKOper(DelBookmark, iType, row, iID);
    RefreshRows();
}

void cRecordList::onClickBtnAddAllBMK()
{
    emit sigBMKOper(AddAllBookmarks, iType, m_iCount, iID);
    RefreshRows();
}

void cRecordList::onClickBtnDelAllBMK()
{
    emit sigBMKOper(DelAllBookmarks, iType, 0, iID);
    RefreshRows();
}

void cRecordList::onClickBtnSaveRptList()
{
    // Saving needs a current row, which also rules out a panel without a view.
    if (CurrentRow() < 0 || !m_model)
        return;
    cPASaveCSVDat dat;
    dat.iTotalLines = m_iCount;
    dat.iTotalColumns = m_model->columnCount();
    if (m_iCount < 1)
        return;
    dat.strFileName = QStringLiteral(".CSV");
    cPASaveCSV dialog(dat, this);
    if (modalDialogs().execDialog(dialog) != QDialog::Accepted)
        return;
    const cPASaveCSVDat chosen = dialog.SaveDat;
    // The panel writes no file itself. It hands the accepted choices to the window, and only if a
    // file name was given.
    if (!chosen.strFileName.isEmpty())
        emit sigSaveRptList(iType, chosen);
}

void cRecordList::resizeEvent(QResizeEvent *event)
{
    QDockWidget::resizeEvent(event);
    if (m_content)
        m_content->resize(event->size());
}
