// The record tables: the models installed for the current protocol, the refresh during a
// capture, follow-latest, the current table and row, the double-click sync of the two tables,
// the cell hints, the row copy and the "Save as PCAP" rule.
#include "apps/mixscope/protocol/window/PaTablesPart.h"

#include "apps/mixscope/subwindow/toolbar/LaToolBar.h"
#include "apps/mixscope/protocol/bookmarks/PASideLists.h"
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/models/PADataModel.h"
#include "apps/mixscope/protocol/models/PAFilterModel.h"
#include "apps/mixscope/protocol/search/PASearchThreads.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/window/Ui_PASubWindow.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"
#include "apps/mixscope/widgets/charts/JxGraphicContainer.h"
#include "core/settings/EnvProperties.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QHeaderView>
#include <QPixmap>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTableView>
#include <QTextBrowser>
#include <QToolTip>

#include <algorithm>

namespace {

constexpr int kEnvReportByteNumber = 20; // "Report Data Display Byte Number"
// HasRecords looks at table 1 for this protocol, whichever table is current.
constexpr uint32_t kSecondPortPcapId = 0x210041a;
// A record without a time carries all ones. Compared as a plain number it would be later than
// everything, so the search in TableViewDBClicked_Proc tests for it.
constexpr uint64_t kNoRecordTime = ~uint64_t(0);
// The most rows of one change whose texts size the columns.
constexpr int kRowsMeasured = 256;
// The rows at a capture's top that may be its marker rows ("Capture Started", "Demo mode" ...).
constexpr int kMarkerRowsMeasured = 8;

// Bold blue header titles mark the current table; ActivateTable clears the style on the other one.
const QString kCurrentHeaderStyle = QStringLiteral("QHeaderView { font-weight:bold; color:rgb(0, 0, 220);}");


} // namespace

// The module's column that holds a record's detail: where hints and the detail pane read it.
int PaTablesPart::DetailColumn(int table) const
{
    // The module's second column layout applies only when table 1 has a store of its own. With a
    // shared store table 1 shows table 0's records and so uses the first layout.
    return win.m_pSession->DetailColumn(table == 1 && !win.m_fSharedStore);
}

// ---- Models ----------------------------------------------------------------------------------

void PaTablesPart::SetModel()
{
    // Both tables are emptied before the stores are linked, and the linking comes before
    // ResetFilterModel, which passes the stores on to the filters and the firmware data. In
    // another order these would keep hold of the earlier store.
    for (int t = 0; t < 2; ++t)
        win.ResetTableRows(t);
    if (win.m_fSharedStore)
        win.m_pModel[1]->SetRecordStore(win.m_pModel[0]->Store());
    if (win.m_pWaveArea && !win.m_pWaveArea->IsDataBusy())
        win.m_pWaveArea->SetDecodeRunning(0);
    // Kind 0 shows the record tables and kind 1 the chart; for any other kind only the PCAP button
    // is updated.
    if (win.m_iDisplayKind == 0) {
        win.m_pUi->tableView->show();
        // Columns go in before the filter and the view are attached, as SetModelConnect then sets
        // widths for columns that have to exist already.
        win.SetCurrProtocolFieldInfo();
        win.ResetFilterModel();
        win.m_pUi->tableView->setModel(win.m_pFilter[0]);
        win.SetModelConnect();
    } else if (win.m_iDisplayKind == 1) {
        win.ShowGraphicItem();
    }
    win.SetPcapButton();
}

// The splitter is the container's parent and so owns it. The member pointer is overwritten here,
// so an earlier container has to be cleared first, as ShowGraphicItem does.
void PaTablesPart::MakeGraphicContainer()
{
    win.m_pGraphicContainer = new JxGraphicContainer(win.m_pUi->splitter_2);
    win.m_pGraphicContainer->setObjectName(QStringLiteral("graphicContainer"));
    win.m_pUi->splitter_2->insertWidget(0, win.m_pGraphicContainer);
    win.m_pUi->tableView->hide();
    win.m_pUi->tableView_2->hide();
    win.m_pGraphicContainer->show();
}

// The chart in place of the record tables: a new container for the module's points (a capture's
// times start again at 0, so its points never join an older chart's), bound to the module.
void PaTablesPart::ShowGraphicItem()
{
    win.ClearGraphicItem();
    win.MakeGraphicContainer();
    // The record lists and the filter widget still follow the module, as with the tables.
    win.ResetFilterModel();
    win.ResetFilterSettings();
    win.m_pSession->AttachChart(win.m_pGraphicContainer);
}

// Gives the module's column titles for one table and, when asked, their value types in the same
// order. Types are appended, so the caller passes an empty list. Table 1 falls back to the first
// layout when the module has no second one.
QStringList PaTablesPart::ModuleColumns(int t, QList<int> *types) const
{
    const bool second = t == 1 && !win.m_fSharedStore && win.m_pSession->ColumnTableOf(true);
    QStringList titles;
    const int n = win.m_pSession->ColumnCount(second);
    for (int c = 0; c < n; ++c) {
        // Room for 32 characters and the terminator; the zero fill keeps the string terminated and
        // gives an empty title when nothing is written.
        char title[33] = {};
        win.m_pSession->ColumnTitle(c, title, second);
        titles << QString::fromLatin1(title);
        if (types)
            *types << win.m_pSession->ColumnValueType(c, second);
    }
    return titles;
}

// Model and filter both receive the titles, because the view takes its headers from the filter
// while FollowModuleColumns compares those of the model.
void PaTablesPart::SetCurrProtocolFieldInfo()
{
    for (int t = 0; t < 2; ++t) {
        QList<int> types;
        const QStringList titles = ModuleColumns(t, &types);
        win.m_pModel[size_t(t)]->SetColumns(titles, types);
        win.m_pFilter[size_t(t)]->SetColumnTitles(titles);
    }
}

// A module may lay its records out anew as a capture starts (I2C adds its Error column before
// the Information one): the tables then take the columns of the records they show, or the last
// column would show another field's cell.
void PaTablesPart::FollowModuleColumns()
{
    // A window showing the module's chart has no record tables to follow.
    if (win.m_iDisplayKind != 0)
        return;
    bool changed = false;
    for (int t = 0; t < 2; ++t) {
        const PADataModel *m = win.m_pModel[size_t(t)];
        QStringList shown;
        // The headers on show are compared with the module's titles. An added, removed or renamed
        // column counts as a change, while a new width or value type alone does not.
        for (int c = 0; c < m->columnCount(); ++c)
            shown << m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        changed = changed || shown != ModuleColumns(t, nullptr);
    }
    // Unchanged titles end it here, so the reset and the measuring below, which touch every
    // column, are spared in the usual case.
    if (!changed)
        return;
    SetCurrProtocolFieldInfo();
    for (int t = 0; t < 2; ++t) {
        PADataModel *m = win.m_pModel[size_t(t)];
        m->RowLists(nullptr, nullptr);
        // The reset makes the views take up the new column count. Widths are set afterwards, since
        // a width for a column the view does not have yet would be lost.
        m->ResetModel();
    }
    SetColumnWidths();
    // The module's widths were set again: the capture's marker rows at the top and its newest
    // records widen them once more (a late layout can come with hundreds of records at once).
    for (int t = 0; t < 2; ++t)
        if (const QAbstractItemModel *shown = win.Table(t)->model()) {
            // The second call measures just the newest rows of a long table, so the marker rows at
            // the top need a call of their own. In an empty table the last row is -1 and neither
            // call changes a width.
            WidenColumnsToTexts(*win.Table(t), 0, std::min(shown->rowCount(), kMarkerRowsMeasured) - 1);
            WidenColumnsToTexts(*win.Table(t), 0, shown->rowCount() - 1);
        }
}

// Puts the filter between each model and its view. The filter is stopped before its source
// changes, so it is not at work on the old records while the new model and store are set.
void PaTablesPart::ResetFilterModel()
{
    for (int t = 0; t < 2; ++t) {
        PAFilterModel *f = win.m_pFilter[size_t(t)];
        f->StopFilter();
        f->setSourceModel(win.m_pModel[size_t(t)]);
        win.Table(t)->setModel(f);
        f->SetSourceStore(win.m_pModel[size_t(t)]->Store());
    }
    if (cPAFWData *fw = win.m_pSession->GetFwData())
        fw->SetRecordLists(win.m_pModel[0]->TableLock(), win.m_pModel[1]->TableLock(), win.m_pModel[0]->Store(),
                           win.m_pModel[1]->Store());
}

void PaTablesPart::SetColumnWidths()
{
    for (int t = 0; t < 2; ++t) {
        const bool second = t == 1 && !win.m_fSharedStore;
        const int n = win.m_pSession->ColumnCount(second);
        for (int c = 0; c < n; ++c)
            if (const int w = win.m_pSession->ColumnWidth(c, second); w > 0)
                win.Table(t)->setColumnWidth(c, w);
    }
}

// Last step of showing the tables: widths and cell size first, then the reset, and after that the
// filter settings, search fields and current table, which rely on the columns being in place.
void PaTablesPart::SetModelConnect()
{
    SetColumnWidths();
    // A setting of 16 gives 16 * 8 + 8 = 136. A setting that is no number reads as 0 and gives 8.
    const int bytes = EnvSettingValue(kEnvReportByteNumber).toInt() * 8 + 8;
    for (PADataModel *m : win.m_pModel)
        m->SetBytesPerCell(bytes);
    for (int t = 0; t < 2; ++t) {
        PADataModel *m = win.m_pModel[size_t(t)];
        m->RowLists(nullptr, nullptr);
        m->ResetModel();
        emit m->UpdateUI();
        win.Table(t)->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // Qt sends the entered signal of a view only with mouse tracking on; without it TrackHint
        // would not be called as the mouse moves over the cells.
        win.Table(t)->setMouseTracking(true);
    }
    win.ResetFilterSettings();
    win.FillSearchFields();
    win.ActivateTable();
}

// ---- Refresh during a capture ----------------------------------------------------------------

void PaTablesPart::WidenColumnsToTexts(QTableView &table, int first, int last)
{
    const QAbstractItemModel *model = table.model();
    if (!model || first < 0)
        return;
    // Mirrors the space Qt's item drawing leaves beside the text: the focus margin plus one pixel
    // on both sides, and two more so that the text is not elided.
    const int margin = 2 * (table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1) + 2;
    // A capture adds its records in batches: the newest of a large batch stand for the rest.
    const int end = std::min(last, model->rowCount() - 1);
    // For rows 0 to 999 the measured part is 744 to 999, which is 256 rows. A range that is empty
    // leaves begin above end, and the width stays as it was.
    const int begin = std::max(first, end - kRowsMeasured + 1);
    const QFontMetrics plain(table.font());
    for (int c = 0; c < model->columnCount(); ++c) {
        int width = 0;
        for (int r = begin; r <= end; ++r) {
            const QModelIndex cell = model->index(r, c);
            // A cell may have a font of its own, and a bold text needs more room than the table's
            // font would give it.
            const QVariant font = cell.data(Qt::FontRole);
            const QString text = cell.data().toString();
            int advance = font.isValid() ? QFontMetrics(font.value<QFont>()).horizontalAdvance(text)
                                         : plain.horizontalAdvance(text);
            // A mark's picture (a bookmark, a search hit, the trigger) stands before the text.
            const QPixmap mark = cell.data(Qt::DecorationRole).value<QPixmap>();
            if (!mark.isNull())
                advance += mark.width() + margin;
            width = std::max(width, advance + margin);
        }
        if (width > table.columnWidth(c))
            table.setColumnWidth(c, width);
    }
}

// The entry for refreshes during a capture. Nothing happens until refreshing is enabled; the side
// lists come after the tables whose records they belong to.
void PaTablesPart::UpdateDataModelUI()
{
    if (!win.m_fRefreshEnabled || !win.m_pModel[0])
        return;
    win.RefreshTables();
    win.m_pSideLists->UpdateRecordLists();
}

void PaTablesPart::RefreshTables()
{
    for (int t = 0; t < 2; ++t) {
        QTableView *table = win.Table(t);
        PADataModel *m = win.m_pModel[size_t(t)];
        // Followed tables are scrolled first, so the visible range passed on below is already the
        // one at the bottom.
        if (win.m_fFollowLatest[size_t(t)])
            table->scrollToBottom();
        emit m->UpdateUI();
        win.m_pFilter[size_t(t)]->UpdateRecordSize();
        // An empty table has row height 0, which must not be divided by. Otherwise the model
        // learns the scroll position and how many rows fit: 600 pixels at 20 per row make 30.
        const int h = table->rowHeight(0);
        if (h != 0)
            emit m->UpdateDisplayUI(table->verticalScrollBar()->value(), table->height() / h);
    }
    emit win.sig_UpdateStatistics();
    win.SetPcapButton();
}

// Opens the gate that UpdateDataModelUI and the status bar's search and background handling look
// at.
void PaTablesPart::OnNeedRepiant() { win.m_fRefreshEnabled = true; }

void PaTablesPart::AddRow(QList<QVariant> *) {}
void PaTablesPart::AddRowWfm(QList<QVariant> *, QList<QVariant> *) {}
void PaTablesPart::EndAddRow() { win.SetPcapButton(); }

// ---- Follow-latest ---------------------------------------------------------------------------

void PaTablesPart::ScrollToRow(int row)
{
    QTableView *table = win.Table(win.m_iCurrentTable);
    const QModelIndex index = table->model() ? table->model()->index(row, 0) : QModelIndex();
    if (!index.isValid())
        return;
    table->selectRow(row);
    table->scrollTo(index);
}

void PaTablesPart::on_ShowLatest()
{
    // While the capture runs only the wish is noted, and each RefreshTables then scrolls down.
    // Once it has stopped, a single jump to the last row is enough.
    if (win.m_fCaptureRunning.load()) {
        win.m_fFollowLatest[size_t(win.m_iCurrentTable)] = true;
        return;
    }
    win.ToBottom(true);
}

void PaTablesPart::ToBottom(bool fBottom)
{
    if (win.m_iDisplayKind != 0)
        return;
    QTableView *table = win.Table(win.m_iCurrentTable);
    QAbstractItemModel *model = table->model();
    if (!model || !win.m_pModel[size_t(win.m_iCurrentTable)])
        return;
    const int rows = model->rowCount();
    if (rows == 0)
        return;
    const int row = fBottom ? rows - 1 : 0;
    const QModelIndex index = model->index(row, model->columnCount() - 1);
    // The handler is called directly, because selecting a row that is already current reports no
    // change and the detail pane would keep its old text.
    if (win.m_iCurrentTable == 0)
        win.on_TableViewcurrentChanged(index, QModelIndex());
    else
        win.on_TableView2currentChanged(index, QModelIndex());
    table->selectRow(row);
    table->scrollTo(index);
    QScrollBar *bar = table->verticalScrollBar();
    // scrollTo is content once the row is visible, so the bar is also moved fully to its end.
    bar->setValue(fBottom ? bar->maximum() : 0);
}

// Dragging the scroll bar ends following and holds back the model's updates, so the rows stay put
// under the mouse. The release must follow, as it alone turns the updates on again.
void PaTablesPart::OnScrollBarPress()
{
    win.m_fFollowLatest[size_t(win.m_iCurrentTable)] = false;
    win.m_pModel[size_t(win.m_iCurrentTable)]->SetUpdatesEnabled(false);
}

void PaTablesPart::OnScrollBarRelease()
{
    win.m_pModel[size_t(win.m_iCurrentTable)]->SetUpdatesEnabled(true);
    QScrollBar *bar = win.Table(win.m_iCurrentTable)->verticalScrollBar();
    // Letting go at the very bottom resumes following. A table whose rows all fit has its maximum
    // at the current position and therefore counts as being at the bottom.
    if (bar->value() >= bar->maximum())
        win.m_fFollowLatest[size_t(win.m_iCurrentTable)] = true;
}

void PaTablesPart::OnScrollBarTriggered(int iAction)
{
    // Action 0 is Qt's "no action"; any real one, such as an arrow or page step, is the user
    // scrolling and ends following.
    if (iAction != 0)
        win.m_fFollowLatest[size_t(win.m_iCurrentTable)] = false;
}

// ---- Current table and row -------------------------------------------------------------------

void PaTablesPart::on_tableView_clicked(const QModelIndex &index) { win.on_TableViewcurrentChanged(index, QModelIndex()); }

// A click on the row that is already current brings no change of current index, so clicks are
// passed on separately; this is also how the user returns to a table without choosing another row.
void PaTablesPart::on_tableView_2_clicked(const QModelIndex &index)
{
    win.on_TableView2currentChanged(index, QModelIndex());
}

void PaTablesPart::on_TableViewcurrentChanged(const QModelIndex &current, const QModelIndex &)
{
    win.CurrentChanged(0, current);
}

void PaTablesPart::on_TableView2currentChanged(const QModelIndex &current, const QModelIndex &)
{
    win.CurrentChanged(1, current);
}

// All changes of row or table meet here. Without records in the first store, or while the
// double-click sync moves the other table, the change is ignored, a switch of table included.
void PaTablesPart::CurrentChanged(int table, const QModelIndex &current)
{
    if (win.m_fSuppressCurrent || !win.m_pModel[0] || win.m_pModel[0]->Store()->GetCount() == 0)
        return;
    const int previous = win.m_iCurrentTable;
    const bool changed = previous != table;
    if (changed) {
        // The search text of the table being left has to be saved before SelectRecordRow runs,
        // because ActivateTable then fills the toolbar with the other table's text.
        win.m_pToolBar->GetSearchState(&win.m_strSearch[size_t(previous)], &win.m_iSearchField[size_t(previous)]);
    }
    // Set before the calls below, since SelectRecordRow and ActivateTable take the table from this
    // member and not from an argument.
    win.m_iCurrentTable = table;
    win.m_pSideLists->SetCurrentTable(table);
    win.SelectRecordRow(current, changed);
    if (changed) {
        // The search of the table being left is halted, and the stop mark of the new one is lifted
        // so that it can run.
        if (win.m_search[size_t(previous)])
            win.m_search[size_t(previous)]->Search()->Abort();
        if (win.m_search[size_t(table)])
            win.m_search[size_t(table)]->Search()->ClearStop();
        emit win.sig_UpdateStatistics();
    }
}

void PaTablesPart::SelectRecordRow(const QModelIndex &index, bool fSearchFields)
{
    (void)fSearchFields;
    win.m_fFollowLatest[size_t(win.m_iCurrentTable)] = false;
    // Done even for an invalid index: onTableView_Show passes one to switch the table without
    // choosing a row.
    win.ActivateTable();
    QTableView *table = win.Table(win.m_iCurrentTable);
    if (!index.isValid())
        return;
    // Whichever column was clicked, the detail is read from the module's detail column of that
    // row.
    const QModelIndex first = index.sibling(index.row(), win.DetailColumn(win.m_iCurrentTable));
    win.ShowDetail(win.RecordData(first, win.m_iCurrentTable, PADataModel::kDetailRole).toString());
    // The selection is touched only when the row differs, so a row that is already current is not
    // selected again from within its own handler.
    if (table->currentIndex().row() != index.row())
        table->selectRow(index.row());
    // The toolbar counts lines from 1, the model from 0.
    win.m_pToolBar->SetCurrentLine(index.row() + 1);
}

void PaTablesPart::ActivateTable()
{
    win.m_pToolBar->SetSearchState(win.m_strSearch[size_t(win.m_iCurrentTable)], win.m_iSearchField[size_t(win.m_iCurrentTable)]);
    // A style sheet set again is parsed and applied again: only a change is set.
    const auto setStyle = [](QHeaderView *header, const QString &style) {
        if (header->styleSheet() != style)
            header->setStyleSheet(style);
    };
    setStyle(win.Table(win.m_iCurrentTable)->horizontalHeader(), kCurrentHeaderStyle);
    // With a single table there is no other header to clear.
    if (win.m_iTableCount == 2)
        setStyle(win.Table(1 - win.m_iCurrentTable)->horizontalHeader(), QString());
    win.m_fFollowLatest[size_t(win.m_iCurrentTable)] = false;
    win.SetPcapButton();
}

void PaTablesPart::onTableView_Show(int mode)
{
    switch (mode) {
    case 0:
        win.m_pUi->tableView->show();
        win.m_pUi->tableView_2->show();
        break;
    case 1:
        win.m_pUi->tableView->show();
        win.m_pUi->tableView_2->hide();
        // A hidden table must not stay the current one, so the table left on show is made current;
        // the empty index keeps its row selection. With both tables shown the current one remains.
        win.on_TableViewcurrentChanged(QModelIndex(), QModelIndex());
        break;
    case 2:
        win.m_pUi->tableView_2->show();
        win.m_pUi->tableView->hide();
        win.on_TableView2currentChanged(QModelIndex(), QModelIndex());
        break;
    default:
        break;
    }
}

// Works on the first table whichever is current. The index has to belong to the model that table
// shows, because it is handed to scrollTo as it is.
void PaTablesPart::on_SetTabViewIndex(QModelIndex &index)
{
    win.m_fFollowLatest = {{false, false}};
    win.m_pUi->tableView->selectRow(index.row());
    win.m_pUi->tableView->scrollTo(index);
    emit win.m_pModel[0]->layoutChanged();
}

// ---- Double click ----------------------------------------------------------------------------

void PaTablesPart::TableViewDBClicked(QModelIndex index) { win.TableViewDBClicked_Proc(index, 0); }
void PaTablesPart::TableView2DBClicked(QModelIndex index) { win.TableViewDBClicked_Proc(index, 1); }

// Centres the waveform on the clicked record's time and, with two tables, moves the other one to
// the record nearest before that time while the clicked table stays current.
void PaTablesPart::TableViewDBClicked_Proc(QModelIndex index, int iRptIdx)
{
    const QModelIndex cell = index.sibling(index.row(), 0);
    // The raw value of column 0 is the record's time; without one the waveform stays where it is.
    const QVariant time = win.RecordData(cell, iRptIdx, PADataModel::kRawRole);
    if (win.m_pWaveArea && time.isValid())
        win.m_pWaveArea->onSetCenterTimeStamp(time.toULongLong());
    win.m_fFollowLatest[size_t(win.m_iCurrentTable)] = false;
    if (win.m_iTableCount != 2)
        return;

    const int other = 1 - (iRptIdx & 1);
    // The clicked row is a row of the filter, while times are kept per record, so it is mapped
    // first; a negative result means there is no record for it.
    const int64_t record = win.m_pFilter[size_t(iRptIdx & 1)]->MapToSource(int64_t(index.row()));
    if (record < 0 || uint64_t(record) >= win.m_pModel[size_t(iRptIdx & 1)]->Store()->GetCount())
        return;
    const uint64_t t = win.m_pModel[size_t(iRptIdx & 1)]->RecordTime(uint64_t(record));
    PADataModel *target = win.m_pModel[size_t(other)];
    const uint64_t count = target->Store()->GetCount();
    if (count == 0)
        return;
    // The record with that time, else the last one before it (all-ones times count as earlier).
    int64_t lo = 0, hi = int64_t(count) - 1, found = -1;
    // A binary search, which needs ascending times. With times 10, 20, 30 and t = 25, the middle
    // 20 is kept as found, then 30 is too late, and record 1 remains. For t = 5 nothing is kept
    // and found stays -1. Among equal times any one may be hit.
    while (lo <= hi) {
        const int64_t mid = (lo + hi) / 2;
        const uint64_t v = target->RecordTime(uint64_t(mid));
        if (v == t) {
            found = mid;
            break;
        }
        if (v < t || v == kNoRecordTime) {
            found = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    if (found < 0)
        return;
    // The record found may be hidden by the other table's filter; then there is no row to go to.
    const int64_t row = win.m_pFilter[size_t(other)]->MapFromSource(found);
    if (row < 0)
        return;
    const int keep = win.m_iCurrentTable;
    // onGotoRec gets no table number, so the other table is made current for the call. The
    // suppress flag stops CurrentChanged from taking this for a switch by the user, which would
    // swap search text and detail. Both are put back afterwards.
    win.m_iCurrentTable = other;
    win.m_fSuppressCurrent = true;
    win.onGotoRec(int(row), -1);
    win.m_fSuppressCurrent = false;
    win.m_iCurrentTable = keep;
}

// ---- Hints -----------------------------------------------------------------------------------

void PaTablesPart::on_tableView_entered(const QModelIndex &index) { win.TrackHint(index, 0); }
void PaTablesPart::on_tableView_2_entered(const QModelIndex &index) { win.TrackHint(index, 1); }
void PaTablesPart::on_TableViewHintTimer() { win.ShowHint(0); }
void PaTablesPart::on_TableView2HintTimer() { win.ShowHint(1); }

// Each new row restarts the delay and hides the old hint; moving along the same row does not. The
// cell is stored every time, so ShowHint judges the column where the mouse came to rest.
void PaTablesPart::TrackHint(const QModelIndex &index, int table)
{
    if (!win.isActiveWindow() || win.m_fSettingDlg)
        return;
    if (index.row() != win.m_hintIndex[size_t(table)].row()) {
        win.m_HintTimer[size_t(table)].start(PASubWindow::kHintMs);
        QToolTip::hideText();
    }
    win.m_hintIndex[size_t(table)] = index;
}

void PaTablesPart::ShowHint(int table)
{
    // The timer is stopped at once so that it fires once per row.
    win.m_HintTimer[size_t(table)].stop();
    win.m_strLastHint.clear();
    QModelIndex index = win.m_hintIndex[size_t(table)];
    PAFilterModel *filter = win.m_pFilter[size_t(table)];
    // The first row, where a capture has its start marker, gets no hint.
    if (index.row() == 0 || filter->rowCount() == 0)
        return;
    // The hint belongs to the data columns only; over other columns, such as the time, nothing is
    // shown.
    if (index.model() == filter) {
        const QString header = filter->headerData(index.column(), Qt::Horizontal, Qt::DisplayRole).toString();
        if (header != QLatin1String("Data") && header != QLatin1String("Data(h)"))
            return;
    }
    // The index was stored when the mouse entered, and the table may have become shorter since, so
    // the row is tested again.
    if (index.row() >= filter->rowCount() || win.m_fSettingDlg || !win.isActiveWindow())
        return;
    const int first = win.DetailColumn(table);
    if (index.column() != first)
        index = index.sibling(index.row(), first);
    QString text = win.RecordData(index, table, PADataModel::kDetailRole).toString();
    // A long detail shows its first lines and "...".
    if (text.count(QLatin1Char('\n')) > PASubWindow::kHintLines) {
        // Finds the last line break to keep. With a limit of 2, a text of four lines is cut at its
        // second break, leaving two lines and "...". A text just one line over the limit is still
        // shown whole.
        int at = -1;
        for (int n = 0; n < PASubWindow::kHintLines; ++n)
            at = text.indexOf(QLatin1Char('\n'), at + 1);
        text.truncate(at);
        text += QStringLiteral("\n...");
    }
    win.m_strLastHint = text;
    // A fixed-width font keeps columns of bytes aligned.
    QToolTip::setFont(QFont(QStringLiteral("Courier"), 10));
    QToolTip::showText(QCursor::pos(), text, win.Table(table));
}

// ---- Copy, record data, detail ---------------------------------------------------------------

void PaTablesPart::doCopyAction() { win.CopyCurrentRow(); }

// Copies the row as the table shows it. Each cell is followed by a comma and a space, the last one
// too, so 1 and 2 become "1, 2, ".
void PaTablesPart::CopyCurrentRow()
{
    QTableView *table = win.Table(win.m_iCurrentTable);
    PADataModel *m = win.m_pModel[size_t(win.m_iCurrentTable)];
    if (!m || m->Store()->GetCount() == 0 || !table->currentIndex().isValid() || !table->model())
        return;
    const int row = table->currentIndex().row();
    const int columns = win.m_pSession->HasModule() ? win.m_pSession->ColumnCount(win.m_iCurrentTable == 1 && !win.m_fSharedStore)
                                                : table->model()->columnCount();
    QString text;
    for (int c = 0; c < columns; ++c)
        text += table->model()->index(row, c).data(Qt::DisplayRole).toString() + QStringLiteral(", ");
    QApplication::clipboard()->setText(text);
}

// Reads a cell from the model for an index of either kind: a filter's index is mapped to its
// record, any other row is taken as the record number itself. Hidden or vanished records give an
// empty value, so callers need no check of their own.
QVariant PaTablesPart::RecordData(const QModelIndex &index, int table, int role)
{
    if (!index.isValid())
        return {};
    PAFilterModel *filter = win.m_pFilter[size_t(table & 1)];
    PADataModel *m = win.m_pModel[size_t(table & 1)];
    const int64_t record = index.model() == filter ? filter->MapToSource(int64_t(index.row())) : index.row();
    if (record < 0 || record >= m->rowCount())
        return {};
    return m->data(m->index(int(record), index.column()), role);
}

// Shows the current row's detail again without ending follow-latest or touching the toolbar, as
// SelectRecordRow would.
void PaTablesPart::ShowRecordDetail()
{
    QTableView *table = win.Table(win.m_iCurrentTable);
    const QModelIndex index = table->currentIndex();
    if (index.isValid())
        win.ShowDetail(win.RecordData(index.sibling(index.row(), win.DetailColumn(win.m_iCurrentTable)), win.m_iCurrentTable,
                              PADataModel::kDetailRole)
                       .toString());
}

void PaTablesPart::ShowDetail(const QString &text)
{
    bool second = false;
    if (uint8_t *param = win.m_pSession->GetParamData()) {
        int32_t v = 0;
        // The choice of pane is a 32-bit value at byte 400 of the module's parameter block, copied
        // out because the block is only a byte pointer. Without a block the first pane is used.
        std::memcpy(&v, param + 400, 4);
        second = v != 0;
    }
    QTextBrowser *view = second ? win.m_pUi->detailEdit2 : win.m_pUi->detialEdit;
    if (text.isEmpty())
        view->clear();
    else
        view->setText(text);
}

// ---- "Save as PCAP" --------------------------------------------------------------------------

bool PaTablesPart::HasRecords()
{
    const int t = uint32_t(win.ProtocolId()) == kSecondPortPcapId ? 1 : win.m_iCurrentTable;
    if (t != 0 && t != 1)
        return false;
    PAFilterModel *f = win.m_pFilter[size_t(t)];
    PADataModel *m = win.m_pModel[size_t(t)];
    // With an active filter only visible rows count: when it hides everything, the answer is no
    // even though the store has records.
    if (f && f->IsFilterActive())
        return f->rowCount() > 0;
    return m && (m->Store()->GetCount() > 0 || m->rowCount() > 0);
}

// Needs both a protocol that supports PCAP and something to save. As records, filter and current
// table all affect the answer, it is called again after model changes, refreshes and table
// switches.
void PaTablesPart::SetPcapButton() { win.m_pToolBar->SetPcapSupported(PAProtocolSession::HasPcapSupport(win.m_pSession.get()) && win.HasRecords()); }
