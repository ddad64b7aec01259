// The side lists under the record tables (search hits, triggers, statistics records, bookmarks):
// creating and rebuilding them, answering their cell, bookmark and go-to questions, the bookmark
// commands of the tables, and bringing a record into view. The lists and bookmarks themselves
// are kept by PASideLists; the window answers for its tables and models.
#include "apps/mixscope/protocol/window/PASubWindow.h"

#include "apps/mixscope/subwindow/toolbar/LaToolBar.h"
#include "apps/mixscope/protocol/archive/PAProtocolSettingsSet.h"
#include "apps/mixscope/protocol/bookmarks/PASideLists.h"
#include "apps/mixscope/protocol/lists/cRecordList.h"
#include "apps/mixscope/protocol/models/PADataModel.h"
#include "apps/mixscope/protocol/models/PAFilterModel.h"
#include "apps/mixscope/protocol/records/PATimeText.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/window/Ui_PASubWindow.h"

#include <QAction>
#include <QDockWidget>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>

#include <algorithm>
#include <memory>

namespace {

constexpr int kRecordItself = 5; // iType of a bookmark command whose line is the record
constexpr int kParamBlockBytes = 40960;

const char *const kTableActionTexts[] = {QT_TRANSLATE_NOOP("PASubWindow", "Copy"),
                                         QT_TRANSLATE_NOOP("PASubWindow", "Add Bookmark"),
                                         QT_TRANSLATE_NOOP("PASubWindow", "Delete Bookmark"),
                                         QT_TRANSLATE_NOOP("PASubWindow", "Delele All Bookmarks")};

} // namespace

// ---- Creating, removing and rebuilding ---------------------------------------------------------

int PASubWindow::NextSideListNumber(int kind) const
{
    if (!m_pSideLists || kind < 0 || kind >= PASideLists::kKinds)
        return 0;
    const auto &panels = m_pSideLists->Panels(kind);
    for (int n = 0;; ++n)
        if (std::none_of(panels.begin(), panels.end(), [n](cRecordList *p) { return p->TableIndex() == n; }))
            return n;
}

cRecordList *PASubWindow::CreateSideList(int kind, QTableView *view)
{
    const int number = NextSideListNumber(kind);
    auto *panel = new cRecordList(PASideLists::SideListKindName(kind), number, kind, this,
                                  view ? view : m_pUi->tableView);
    panel->setFont(m_pUi->waveWidget->font());
    m_pSideLists->AddPanel(panel);
    m_panels.push_back(panel);
    addDockWidget(Qt::BottomDockWidgetArea, panel);

    // The panel asks for every cell and bookmark mark while it paints: direct answers.
    Wire(panel, &cRecordList::sigQueryDisplayData, this, &PASubWindow::onQueryDisplayData, Qt::DirectConnection);
    Wire(panel, &cRecordList::sigGotoRecord, this,
         [this](QModelIndex index, int iType, int iID) { onGotoRecord(index, iType, iID, true); });
    Wire(panel, &cRecordList::sigIsBookmark, this, &PASubWindow::onIsBookmark, Qt::DirectConnection);
    Wire(panel, &cRecordList::sigBMKOper, this, &PASubWindow::onBMKOper, Qt::DirectConnection);
    Wire(panel, &cRecordList::sigSaveRptList, this, &PASubWindow::on_SaveRptList);

    const QList<QDockWidget *> tabbed = tabifiedDockWidgets(m_pUi->waveWidget);
    QDockWidget *after = m_pUi->waveWidget;
    for (QDockWidget *d : tabbed)
        if (d != panel)
            after = d;
    tabifyDockWidget(after, panel);

    // The dock tab bars (the toolbar's own pages keep their look).
    for (QTabBar *bar : findChildren<QTabBar *>(QString(), Qt::FindDirectChildrenOnly))
        bar->setStyleSheet(QStringLiteral("font-family: Arial;font-style: normal;font-size: 10pt"));
    if (QWidget *label2 = m_statusFields.value(1))
        label2->setStyleSheet(
            QStringLiteral("border:1px solid grey; border-radius: 5px;background:rgb(204, 255, 204);"));
    return panel;
}

void PASubWindow::RemoveSideLists()
{
    for (cRecordList *panel : m_panels) {
        removeDockWidget(panel);
        delete panel;
    }
    m_panels.clear();
    m_pSideLists->ClearPanels();
}

void PASubWindow::RebuildSideLists()
{
    std::array<bool, PASideLists::kKinds> shown{};
    for (int kind = 0; kind < PASideLists::kKinds; ++kind) {
        const auto &panels = m_pSideLists->Panels(kind);
        shown[size_t(kind)] = !panels.empty() && panels.front()->SavedShown();
    }
    RemoveSideLists();
    QObject::connect(this, &PASubWindow::sig_OnUpdateResultWinData, this, &PASubWindow::OnUpdateResultWinData,
                     Qt::UniqueConnection);
    m_pSideLists->SetTables(m_iTableCount, uint32_t(ProtocolId()));
    addDockWidget(Qt::BottomDockWidgetArea, m_pUi->waveWidget);
    for (int kind = 0; kind < PASideLists::kKinds; ++kind)
        CreateSideList(kind, nullptr)->SetShown(shown[size_t(kind)]);
    if (m_iTableCount == 2) {
        CreateSideList(0, m_pUi->tableView_2)->SetShown(shown[0]);
        CreateSideList(3, m_pUi->tableView_2)->SetShown(shown[3]);
    }
    m_pSideLists->ApplySideListVisibility([this](int id, bool on) { m_pToolBar->SetMenuItemChecked(id, on); });
    m_pSideLists->UpdateRecordLists();
    ResetRecordLists(-2);
    m_pSideLists->UpdateSideListTitles();
}

void PASubWindow::ResetRecordLists(int kind) { m_pSideLists->ResetRecordLists(kind); }

void PASubWindow::UpdateStatisticsLists()
{
    if (m_pSideLists->HasStatisticsSelection())
        m_pSideLists->UpdateStatisticsListCounts();
}

void PASubWindow::OnUpdateResultWinData()
{
    m_pSideLists->UpdateSearchListCounts(true);
    m_pSideLists->UpdateTriggerListCounts();
    UpdateStatisticsLists();
    m_pSideLists->UpdateBookmarkListCounts();
    m_pSideLists->UpdateBookmarkActions();
}

// ---- The lists' questions ----------------------------------------------------------------------

int PASubWindow::SideListRecord(const QModelIndex &index, int kind, int table) const
{
    return m_pSideLists->RecordOfListEntry(index.row(), kind, table);
}

// Side-list column c (0 is the list's own line number) as a column of the table's data model.
int PASubWindow::SideListColumn(int column, int table) const
{
    if (column <= 0)
        return -1;
    const std::vector<int32_t> &order = m_pSession->ColumnOrderOf(table == 1 && !m_fSharedStore);
    if (!order.empty() && column < int(order.size()) && column <= order[0])
        return order[size_t(column)];
    return column - 1;
}

void PASubWindow::onQueryDisplayData(QVariant &dat, QModelIndex index, int iType, int iID)
{
    const int t = iID & 1;
    PADataModel *model = m_pModel[size_t(t)];
    PAFilterModel *filter = m_pFilter[size_t(t)];
    if (!model || !index.isValid())
        return;
    const int rec = SideListRecord(index, iType, t);
    const int column = SideListColumn(index.column(), t);
    if (rec < 0 || uint64_t(rec) >= model->RecordCount())
        return;
    if (column == -1) {
        const int64_t row = filter ? filter->MapFromSource(rec) : rec;
        dat = QString::number(row + 1);
        return;
    }
    const QModelIndex cell = model->index(rec, column);
    if (column != 0) {
        dat = model->data(cell, Qt::DisplayRole);
        return;
    }
    const uint64_t time = model->RecordTime(uint64_t(rec));
    QString delta = QStringLiteral(" 0");
    uint64_t previous = 0;
    if (index.row() > 0) {
        const int before = SideListRecord(index.sibling(index.row() - 1, 0), iType, t);
        if (before >= 0 && uint64_t(before) < model->RecordCount()) {
            previous = model->RecordTime(uint64_t(before));
            delta = PAFormatDuration(previous, time);
        }
    }
    if (model->ShowsDateTime()) {
        QString date, text;
        PAFormatDateTime(model->StartTime(), time, previous, index.row() < 2, date, text);
        dat = text + delta + date;
    } else {
        dat = PAFormatRelativeTime(time) + delta;
    }
}

QModelIndex PASubWindow::QueryRealIdx(QModelIndex index, int iType, int &iRowColumn, int &iNewRow, int iID)
{
    if (iType < 0 || iType >= PASideLists::kKinds || m_pSideLists->Panels(iType).empty())
        return QModelIndex();
    const int t = iID & 1;
    iRowColumn = SideListColumn(index.column(), t);
    iNewRow = SideListRecord(index, iType, t);
    return m_pModel[size_t(t)] ? m_pModel[size_t(t)]->index(iNewRow, iRowColumn) : QModelIndex();
}

int PASubWindow::onGotoRecord(QModelIndex index, int iType, int iID, bool fDoit)
{
    if (iType < 0 || iType >= PASideLists::kKinds || m_pSideLists->Panels(iType).empty())
        return 0;
    if (m_fSharedStore)
        iID = m_iCurrentTable;
    else if ((iID & 1) != m_iCurrentTable)
        CurrentChanged(iID & 1, QModelIndex());
    const int t = iID & 1;
    const int rec = SideListRecord(index, iType, t);
    PADataModel *model = m_pModel[size_t(t)];
    if (rec < 0 || !model || uint64_t(rec) >= model->RecordCount() || !fDoit)
        return rec;
    const int row = int(m_pFilter[size_t(t)]->MapFromSource(rec));
    if (row < 0)
        return row;
    ToBottom(false);
    onGotoRec(row, t);
    if (QAbstractItemModel *shown = Table(t)->model())
        SelectRecordRow(shown->index(row, 0), true);
    return row;
}

void PASubWindow::onIsBookmark(bool &fBMKState, QModelIndex index, int iType, int iID)
{
    if (iType < 0 || iType >= PASideLists::kKinds || m_pSideLists->Panels(iType).empty())
        return;
    fBMKState = PAFindBookmark(m_pSideLists->CurrentBookmarks(iID & 1), SideListRecord(index, iType, iID & 1)) >= 0;
}

void PASubWindow::onBMKOper(int iOper, int iType, int iLine, int iID)
{
    if (iType != kRecordItself && (iType < 0 || iType >= PASideLists::kKinds))
        return;
    m_pSideLists->BookmarkOper(iOper, iType, iLine, iID);
    onShowFindItemsUI();
}

// ---- The tables' bookmark actions ------------------------------------------------------------

void PASubWindow::BuildTableMenus()
{
    static const char *const kIcons[] = {nullptr, ":/icon/res/RptIcon_bookmark_Add.png",
                                         ":/icon/res/RptIcon_bookmark_Del.png",
                                         ":/icon/res/RptIcon_bookmark_DelAll.png"};
    for (int t = 0; t < 2; ++t) {
        QTableView *table = Table(t);
        table->setContextMenuPolicy(Qt::ActionsContextMenu);
        QList<QAction *> &actions = m_tableActions[size_t(t)];
        for (int k = 0; k < 4; ++k) {
            auto *a = new QAction(tr(kTableActionTexts[k]), table);
            if (kIcons[k])
                a->setIcon(QIcon(QString::fromLatin1(kIcons[k])));
            actions << a;
        }
        auto *separator = new QAction(table);
        separator->setSeparator(true);
        table->addAction(actions[0]);
        table->addAction(separator);
        for (int k = 1; k < 4; ++k)
            table->addAction(actions[k]);
        Wire(actions[0], &QAction::triggered, this, &PASubWindow::doCopyAction);
        Wire(actions[1], &QAction::triggered, this, &PASubWindow::doLineAddBMK);
        Wire(actions[2], &QAction::triggered, this, &PASubWindow::doLineDelBMK);
        Wire(actions[3], &QAction::triggered, this, &PASubWindow::doLineDelAllBMK);
        PASideListTable &lists = m_pSideLists->Table(t);
        lists.copy = actions[0];
        lists.addBookmark = actions[1];
        lists.delBookmark = actions[2];
        lists.delAllBookmarks = actions[3];
    }
    m_pSideLists->UpdateBookmarkActions();
}

void PASubWindow::RetranslateTableMenus()
{
    for (const QList<QAction *> &actions : m_tableActions)
        for (int k = 0; k < actions.size() && k < 4; ++k)
            actions[k]->setText(tr(kTableActionTexts[k]));
}

QAction *PASubWindow::TableAction(int table, int which) const { return m_tableActions[size_t(table & 1)].value(which); }

void PASubWindow::doLineAddBMK()
{
    const int t = m_iCurrentTable;
    const int row = Table(t)->currentIndex().row();
    if (row < 0)
        return;
    const PAFilterModel *filter = m_pFilter[size_t(t)];
    onBMKOper(0, kRecordItself, filter ? int(filter->MapToSource(int64_t(row))) : row, t);
    m_pSideLists->UpdateBookmarkActions();
}

void PASubWindow::doLineDelBMK()
{
    const int t = m_iCurrentTable;
    const int row = Table(t)->currentIndex().row();
    if (row < 0)
        return;
    const PAFilterModel *filter = m_pFilter[size_t(t)];
    onBMKOper(1, kRecordItself, filter ? int(filter->MapToSource(int64_t(row))) : row, t);
    m_pSideLists->UpdateBookmarkActions();
}

void PASubWindow::doLineDelAllBMK()
{
    onBMKOper(3, kRecordItself, 0, m_iCurrentTable);
    m_pSideLists->UpdateBookmarkActions();
}

// ---- Bringing a record into view ---------------------------------------------------------------

void PASubWindow::onGotoRec(int iRec, int iID)
{
    if (iID != -1 && (iID & 1) != m_iCurrentTable) {
        m_iCurrentTable = iID & 1;
        m_pSideLists->SetCurrentTable(m_iCurrentTable);
    }
    QTableView *table = Table(m_iCurrentTable);
    QAbstractItemModel *model = table->model();
    const int row = std::abs(iRec);
    if (!model || row >= model->rowCount())
        return;
    m_fFollowLatest[size_t(m_iCurrentTable)] = false;
    // A row whose top is already in view stays where it is (asked before the selection, which
    // scrolls by itself).
    QScrollBar *bar = table->verticalScrollBar();
    const int top = table->rowViewportPosition(row);
    const int room = table->height() - table->horizontalHeader()->height() - 2 * table->horizontalScrollBar()->height();
    const bool visible = top >= 0 && top <= room;
    const int first = table->rowAt(0) < 0 ? bar->value() : table->rowAt(0);
    const QModelIndex index = model->index(row, 0);
    const bool autoScroll = table->hasAutoScroll();
    table->setAutoScroll(false);
    table->setCurrentIndex(index);
    table->selectRow(row);
    table->setAutoScroll(autoScroll);
    if (!visible) {
        if (iRec < 0 || row - first < 1)
            bar->setValue(row);
        else
            bar->setValue(row - bar->pageStep() + 1);
    }
    if (!m_fSuppressCurrent)
        CurrentChanged(m_iCurrentTable, model->index(row, DetailColumn(m_iCurrentTable)));
}

void PASubWindow::onPALineTextEdited(QString txt)
{
    const int count = m_pToolBar->TotalLines();
    if (txt.isEmpty() || count == 0)
        return;
    bool ok = false;
    const int line = txt.toInt(&ok);
    if (!ok)
        return;
    onGotoRec(std::max(0, std::min(line - 1, count - 1)), -1);
}

void PASubWindow::onRuntimeWidgetUpdateFocusRow(int iFocusRow)
{
    const int64_t row = m_pFilter[size_t(m_iCurrentTable)]->MapFromSource(iFocusRow);
    if (row >= 0)
        onGotoRec(int(row), -1);
}

void PASubWindow::onRuntimeWidgetSettingChanged()
{
    m_pSession->CreateRuntimeWidget(DeviceSlot(0), this, 2);
    if (!m_pSettings)
        return;
    auto block = std::make_unique<uint8_t[]>(kParamBlockBytes);
    const int n = m_pSession->GetParamBlock(block.get(), kParamBlockBytes);
    if (n > 0)
        m_pSettings->StoreParamBlock(uint32_t(ProtocolId()), block.get(), n);
}
