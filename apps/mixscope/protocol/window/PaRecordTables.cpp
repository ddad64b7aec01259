// The record tables: the models installed for the current protocol, the refresh during a
// capture, follow-latest, the current table and row, the double-click sync of the two tables,
// the cell hints, the row copy and the "Save as PCAP" rule.
#include "apps/mixscope/protocol/window/PASubWindow.h"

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
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>
#include <QTextBrowser>
#include <QToolTip>

namespace {

constexpr int kEnvReportByteNumber = 20; // "Report Data Display Byte Number"
constexpr uint32_t kSecondPortPcapId = 0x210041a;
constexpr uint64_t kNoRecordTime = ~uint64_t(0);

const QString kCurrentHeaderStyle = QStringLiteral("QHeaderView { font-weight:bold; color:rgb(0, 0, 220);}");


} // namespace

// The module's column that holds a record's detail: where hints and the detail pane read it.
int PASubWindow::DetailColumn(int table) const
{
    return m_pSession->DetailColumn(table == 1 && !m_fSharedStore);
}

// ---- Models ----------------------------------------------------------------------------------

void PASubWindow::SetModel()
{
    for (PADataModel *m : m_pModel)
        m->ResetRows();
    if (m_fSharedStore)
        m_pModel[1]->SetRecordStore(m_pModel[0]->Store());
    if (m_pWaveArea && !m_pWaveArea->IsDataBusy())
        m_pWaveArea->SetDecodeRunning(0);
    if (m_iDisplayKind == 0) {
        m_pUi->tableView->show();
        SetCurrProtocolFieldInfo();
        ResetFilterModel();
        m_pUi->tableView->setModel(m_pFilter[0]);
        SetModelConnect();
    } else if (m_iDisplayKind == 1) {
        ShowGraphicItem();
    }
    SetPcapButton();
}

void PASubWindow::MakeGraphicContainer()
{
    m_pGraphicContainer = new JxGraphicContainer(m_pUi->splitter_2);
    m_pGraphicContainer->setObjectName(QStringLiteral("graphicContainer"));
    m_pUi->splitter_2->insertWidget(0, m_pGraphicContainer);
    m_pUi->tableView->hide();
    m_pUi->tableView_2->hide();
    m_pGraphicContainer->show();
}

// The chart in place of the record tables: a new container for the module's points (a capture's
// times start again at 0, so its points never join an older chart's), bound to the module.
void PASubWindow::ShowGraphicItem()
{
    ClearGraphicItem();
    MakeGraphicContainer();
    // The record lists and the filter widget still follow the module, as with the tables.
    ResetFilterModel();
    ResetFilterSettings();
    m_pSession->AttachChart(m_pGraphicContainer);
}

void PASubWindow::SetCurrProtocolFieldInfo()
{
    for (int t = 0; t < 2; ++t) {
        const bool second = t == 1 && !m_fSharedStore && m_pSession->ColumnTableOf(true);
        QStringList titles;
        QList<int> types;
        const int n = m_pSession->ColumnCount(second);
        for (int c = 0; c < n; ++c) {
            char title[33] = {};
            m_pSession->ColumnTitle(c, title, second);
            titles << QString::fromLatin1(title);
            types << m_pSession->ColumnValueType(c, second);
        }
        m_pModel[size_t(t)]->SetColumns(titles, types);
        m_pFilter[size_t(t)]->SetColumnTitles(titles);
    }
}

void PASubWindow::ResetFilterModel()
{
    for (int t = 0; t < 2; ++t) {
        PAFilterModel *f = m_pFilter[size_t(t)];
        f->StopFilter();
        f->setSourceModel(m_pModel[size_t(t)]);
        Table(t)->setModel(f);
        f->SetSourceStore(m_pModel[size_t(t)]->Store());
    }
    if (cPAFWData *fw = m_pSession->GetFwData())
        fw->SetRecordLists(m_pModel[0]->TableLock(), m_pModel[1]->TableLock(), m_pModel[0]->Store(),
                           m_pModel[1]->Store());
}

void PASubWindow::SetModelConnect()
{
    for (int t = 0; t < 2; ++t) {
        const bool second = t == 1 && !m_fSharedStore;
        const int n = m_pSession->ColumnCount(second);
        for (int c = 0; c < n; ++c)
            if (const int w = m_pSession->ColumnWidth(c, second); w > 0)
                Table(t)->setColumnWidth(c, w);
    }
    const int bytes = EnvSettingValue(kEnvReportByteNumber).toInt() * 8 + 8;
    for (PADataModel *m : m_pModel)
        m->SetBytesPerCell(bytes);
    for (int t = 0; t < 2; ++t) {
        PADataModel *m = m_pModel[size_t(t)];
        m->RowLists(nullptr, nullptr);
        m->ResetModel();
        emit m->UpdateUI();
        Table(t)->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        Table(t)->setMouseTracking(true);
    }
    ResetFilterSettings();
    FillSearchFields();
    ActivateTable();
}

// ---- Refresh during a capture ----------------------------------------------------------------

void PASubWindow::UpdateDataModelUI()
{
    if (!m_fRefreshEnabled || !m_pModel[0])
        return;
    RefreshTables();
    m_pSideLists->UpdateRecordLists();
}

void PASubWindow::RefreshTables()
{
    for (int t = 0; t < 2; ++t) {
        QTableView *table = Table(t);
        PADataModel *m = m_pModel[size_t(t)];
        if (m_fFollowLatest[size_t(t)])
            table->scrollToBottom();
        emit m->UpdateUI();
        m_pFilter[size_t(t)]->UpdateRecordSize();
        const int h = table->rowHeight(0);
        if (h != 0)
            emit m->UpdateDisplayUI(table->verticalScrollBar()->value(), table->height() / h);
    }
    emit sig_UpdateStatistics();
    SetPcapButton();
}

void PASubWindow::OnNeedRepiant() { m_fRefreshEnabled = true; }

void PASubWindow::AddRow(QList<QVariant> *) {}
void PASubWindow::AddRowWfm(QList<QVariant> *, QList<QVariant> *) {}
void PASubWindow::EndAddRow() { SetPcapButton(); }

// ---- Follow-latest ---------------------------------------------------------------------------

void PASubWindow::ScrollToRow(int row)
{
    QTableView *table = Table(m_iCurrentTable);
    const QModelIndex index = table->model() ? table->model()->index(row, 0) : QModelIndex();
    if (!index.isValid())
        return;
    table->selectRow(row);
    table->scrollTo(index);
}

void PASubWindow::on_ShowLatest()
{
    if (m_fCaptureRunning.load()) {
        m_fFollowLatest[size_t(m_iCurrentTable)] = true;
        return;
    }
    ToBottom(true);
}

void PASubWindow::ToBottom(bool fBottom)
{
    if (m_iDisplayKind != 0)
        return;
    QTableView *table = Table(m_iCurrentTable);
    QAbstractItemModel *model = table->model();
    if (!model || !m_pModel[size_t(m_iCurrentTable)])
        return;
    const int rows = model->rowCount();
    if (rows == 0)
        return;
    const int row = fBottom ? rows - 1 : 0;
    const QModelIndex index = model->index(row, model->columnCount() - 1);
    if (m_iCurrentTable == 0)
        on_TableViewcurrentChanged(index, QModelIndex());
    else
        on_TableView2currentChanged(index, QModelIndex());
    table->selectRow(row);
    table->scrollTo(index);
    QScrollBar *bar = table->verticalScrollBar();
    bar->setValue(fBottom ? bar->maximum() : 0);
}

void PASubWindow::OnScrollBarPress()
{
    m_fFollowLatest[size_t(m_iCurrentTable)] = false;
    m_pModel[size_t(m_iCurrentTable)]->SetUpdatesEnabled(false);
}

void PASubWindow::OnScrollBarRelease()
{
    m_pModel[size_t(m_iCurrentTable)]->SetUpdatesEnabled(true);
    QScrollBar *bar = Table(m_iCurrentTable)->verticalScrollBar();
    if (bar->value() >= bar->maximum())
        m_fFollowLatest[size_t(m_iCurrentTable)] = true;
}

void PASubWindow::OnScrollBarTriggered(int iAction)
{
    if (iAction != 0)
        m_fFollowLatest[size_t(m_iCurrentTable)] = false;
}

// ---- Current table and row -------------------------------------------------------------------

void PASubWindow::on_tableView_clicked(const QModelIndex &index) { on_TableViewcurrentChanged(index, QModelIndex()); }

void PASubWindow::on_tableView_2_clicked(const QModelIndex &index)
{
    on_TableView2currentChanged(index, QModelIndex());
}

void PASubWindow::on_TableViewcurrentChanged(const QModelIndex &current, const QModelIndex &)
{
    CurrentChanged(0, current);
}

void PASubWindow::on_TableView2currentChanged(const QModelIndex &current, const QModelIndex &)
{
    CurrentChanged(1, current);
}

void PASubWindow::CurrentChanged(int table, const QModelIndex &current)
{
    if (m_fSuppressCurrent || !m_pModel[0] || m_pModel[0]->Store()->GetCount() == 0)
        return;
    const int previous = m_iCurrentTable;
    const bool changed = previous != table;
    if (changed) {
        m_pToolBar->GetSearchState(&m_strSearch[size_t(previous)], &m_iSearchField[size_t(previous)]);
    }
    m_iCurrentTable = table;
    m_pSideLists->SetCurrentTable(table);
    SelectRecordRow(current, changed);
    if (changed) {
        if (m_search[size_t(previous)])
            m_search[size_t(previous)]->Search()->Abort();
        if (m_search[size_t(table)])
            m_search[size_t(table)]->Search()->ClearStop();
        emit sig_UpdateStatistics();
    }
}

void PASubWindow::SelectRecordRow(const QModelIndex &index, bool fSearchFields)
{
    (void)fSearchFields;
    m_fFollowLatest[size_t(m_iCurrentTable)] = false;
    ActivateTable();
    QTableView *table = Table(m_iCurrentTable);
    if (!index.isValid())
        return;
    const QModelIndex first = index.sibling(index.row(), DetailColumn(m_iCurrentTable));
    ShowDetail(RecordData(first, m_iCurrentTable, PADataModel::kDetailRole).toString());
    if (table->currentIndex().row() != index.row())
        table->selectRow(index.row());
    m_pToolBar->SetCurrentLine(index.row() + 1);
}

void PASubWindow::ActivateTable()
{
    m_pToolBar->SetSearchState(m_strSearch[size_t(m_iCurrentTable)], m_iSearchField[size_t(m_iCurrentTable)]);
    Table(m_iCurrentTable)->horizontalHeader()->setStyleSheet(kCurrentHeaderStyle);
    if (m_iTableCount == 2)
        Table(1 - m_iCurrentTable)->horizontalHeader()->setStyleSheet(QString());
    m_fFollowLatest[size_t(m_iCurrentTable)] = false;
    SetPcapButton();
}

void PASubWindow::onTableView_Show(int mode)
{
    switch (mode) {
    case 0:
        m_pUi->tableView->show();
        m_pUi->tableView_2->show();
        break;
    case 1:
        m_pUi->tableView->show();
        m_pUi->tableView_2->hide();
        on_TableViewcurrentChanged(QModelIndex(), QModelIndex());
        break;
    case 2:
        m_pUi->tableView_2->show();
        m_pUi->tableView->hide();
        on_TableView2currentChanged(QModelIndex(), QModelIndex());
        break;
    default:
        break;
    }
}

void PASubWindow::on_SetTabViewIndex(QModelIndex &index)
{
    m_fFollowLatest = {{false, false}};
    m_pUi->tableView->selectRow(index.row());
    m_pUi->tableView->scrollTo(index);
    emit m_pModel[0]->layoutChanged();
}

// ---- Double click ----------------------------------------------------------------------------

void PASubWindow::TableViewDBClicked(QModelIndex index) { TableViewDBClicked_Proc(index, 0); }
void PASubWindow::TableView2DBClicked(QModelIndex index) { TableViewDBClicked_Proc(index, 1); }

void PASubWindow::TableViewDBClicked_Proc(QModelIndex index, int iRptIdx)
{
    const QModelIndex cell = index.sibling(index.row(), 0);
    const QVariant time = RecordData(cell, iRptIdx, PADataModel::kRawRole);
    if (m_pWaveArea && time.isValid())
        m_pWaveArea->onSetCenterTimeStamp(time.toULongLong());
    m_fFollowLatest[size_t(m_iCurrentTable)] = false;
    if (m_iTableCount != 2)
        return;

    const int other = 1 - (iRptIdx & 1);
    const int64_t record = m_pFilter[size_t(iRptIdx & 1)]->MapToSource(int64_t(index.row()));
    if (record < 0 || uint64_t(record) >= m_pModel[size_t(iRptIdx & 1)]->Store()->GetCount())
        return;
    const uint64_t t = m_pModel[size_t(iRptIdx & 1)]->RecordTime(uint64_t(record));
    PADataModel *target = m_pModel[size_t(other)];
    const uint64_t count = target->Store()->GetCount();
    if (count == 0)
        return;
    // The record with that time, else the last one before it (all-ones times count as earlier).
    int64_t lo = 0, hi = int64_t(count) - 1, found = -1;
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
    const int64_t row = m_pFilter[size_t(other)]->MapFromSource(found);
    if (row < 0)
        return;
    const int keep = m_iCurrentTable;
    m_iCurrentTable = other;
    m_fSuppressCurrent = true;
    onGotoRec(int(row), -1);
    m_fSuppressCurrent = false;
    m_iCurrentTable = keep;
}

// ---- Hints -----------------------------------------------------------------------------------

void PASubWindow::on_tableView_entered(const QModelIndex &index) { TrackHint(index, 0); }
void PASubWindow::on_tableView_2_entered(const QModelIndex &index) { TrackHint(index, 1); }
void PASubWindow::on_TableViewHintTimer() { ShowHint(0); }
void PASubWindow::on_TableView2HintTimer() { ShowHint(1); }

void PASubWindow::TrackHint(const QModelIndex &index, int table)
{
    if (!isActiveWindow() || m_fSettingDlg)
        return;
    if (index.row() != m_hintIndex[size_t(table)].row()) {
        m_HintTimer[size_t(table)].start(kHintMs);
        QToolTip::hideText();
    }
    m_hintIndex[size_t(table)] = index;
}

void PASubWindow::ShowHint(int table)
{
    m_HintTimer[size_t(table)].stop();
    m_strLastHint.clear();
    QModelIndex index = m_hintIndex[size_t(table)];
    PAFilterModel *filter = m_pFilter[size_t(table)];
    if (index.row() == 0 || filter->rowCount() == 0)
        return;
    if (index.model() == filter) {
        const QString header = filter->headerData(index.column(), Qt::Horizontal, Qt::DisplayRole).toString();
        if (header != QLatin1String("Data") && header != QLatin1String("Data(h)"))
            return;
    }
    if (index.row() >= filter->rowCount() || m_fSettingDlg || !isActiveWindow())
        return;
    const int first = DetailColumn(table);
    if (index.column() != first)
        index = index.sibling(index.row(), first);
    QString text = RecordData(index, table, PADataModel::kDetailRole).toString();
    // A long detail shows its first lines and "...".
    if (text.count(QLatin1Char('\n')) > kHintLines) {
        int at = -1;
        for (int n = 0; n < kHintLines; ++n)
            at = text.indexOf(QLatin1Char('\n'), at + 1);
        text.truncate(at);
        text += QStringLiteral("\n...");
    }
    m_strLastHint = text;
    QToolTip::setFont(QFont(QStringLiteral("Courier"), 10));
    QToolTip::showText(QCursor::pos(), text, Table(table));
}

// ---- Copy, record data, detail ---------------------------------------------------------------

void PASubWindow::doCopyAction() { CopyCurrentRow(); }

void PASubWindow::CopyCurrentRow()
{
    QTableView *table = Table(m_iCurrentTable);
    PADataModel *m = m_pModel[size_t(m_iCurrentTable)];
    if (!m || m->Store()->GetCount() == 0 || !table->currentIndex().isValid() || !table->model())
        return;
    const int row = table->currentIndex().row();
    const int columns = m_pSession->HasModule() ? m_pSession->ColumnCount(m_iCurrentTable == 1 && !m_fSharedStore)
                                                : table->model()->columnCount();
    QString text;
    for (int c = 0; c < columns; ++c)
        text += table->model()->index(row, c).data(Qt::DisplayRole).toString() + QStringLiteral(", ");
    QApplication::clipboard()->setText(text);
}

QVariant PASubWindow::RecordData(const QModelIndex &index, int table, int role)
{
    if (!index.isValid())
        return {};
    PAFilterModel *filter = m_pFilter[size_t(table & 1)];
    PADataModel *m = m_pModel[size_t(table & 1)];
    const int64_t record = index.model() == filter ? filter->MapToSource(int64_t(index.row())) : index.row();
    if (record < 0 || record >= m->rowCount())
        return {};
    return m->data(m->index(int(record), index.column()), role);
}

void PASubWindow::ShowRecordDetail()
{
    QTableView *table = Table(m_iCurrentTable);
    const QModelIndex index = table->currentIndex();
    if (index.isValid())
        ShowDetail(RecordData(index.sibling(index.row(), DetailColumn(m_iCurrentTable)), m_iCurrentTable,
                              PADataModel::kDetailRole)
                       .toString());
}

void PASubWindow::ShowDetail(const QString &text)
{
    bool second = false;
    if (uint8_t *param = m_pSession->GetParamData()) {
        int32_t v = 0;
        std::memcpy(&v, param + 400, 4);
        second = v != 0;
    }
    QTextBrowser *view = second ? m_pUi->detailEdit2 : m_pUi->detialEdit;
    if (text.isEmpty())
        view->clear();
    else
        view->setText(text);
}

// ---- "Save as PCAP" --------------------------------------------------------------------------

bool PASubWindow::HasRecords()
{
    const int t = uint32_t(ProtocolId()) == kSecondPortPcapId ? 1 : m_iCurrentTable;
    if (t != 0 && t != 1)
        return false;
    PAFilterModel *f = m_pFilter[size_t(t)];
    PADataModel *m = m_pModel[size_t(t)];
    if (f && f->IsFilterActive())
        return f->rowCount() > 0;
    return m && (m->Store()->GetCount() > 0 || m->rowCount() > 0);
}

void PASubWindow::SetPcapButton() { m_pToolBar->SetPcapSupported(PAProtocolSession::HasPcapSupport(m_pSession.get()) && HasRecords()); }
