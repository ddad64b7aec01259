/*
 * Makes the docked list panels and answers what they ask, translating between three numberings:
 * the line in a side list, the record in the table's data model, and the row the table shows after
 * filtering. A panel's question goes from line to record through PASideLists, and a jump goes on
 * from record to row through the filter model before the table is scrolled. BuildSideLists has to
 * run first, since nearly everything here works on the PASideLists it creates. After that, a
 * change of table count goes through RebuildSideLists, which holds can postpone. The window's
 * m_panels and PASideLists list the same panels and are changed together.
 */
#include "apps/mixscope/protocol/window/PaSideListPart.h"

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
#include <utility>
#include <vector>

namespace {

constexpr int kRecordItself = 5; // iType of a bookmark command whose line is the record
constexpr int kParamBlockBytes = 40960;

// The position is the action's index everywhere: BuildTableMenus pairs it with an icon and a slot,
// and RetranslateTableMenus sets the text again by it. The macro only marks the texts; they are
// translated where they are used.
const char *const kTableActionTexts[] = {QT_TRANSLATE_NOOP("PASubWindow", "Copy"),
                                         QT_TRANSLATE_NOOP("PASubWindow", "Add Bookmark"),
                                         QT_TRANSLATE_NOOP("PASubWindow", "Delete Bookmark"),
                                         QT_TRANSLATE_NOOP("PASubWindow", "Delele All Bookmarks")};

} // namespace

// ---- Creating, removing and rebuilding ---------------------------------------------------------

void PaSideListPart::BuildSideLists()
{
    w.m_pSideLists = std::make_unique<PASideLists>(w.m_pSession.get());
    for (int t = 0; t < 2; ++t) {
        PASideListTable &table = w.m_pSideLists->Table(t);
        table.model = w.m_pModel[size_t(t)];
        table.filter = w.m_pFilter[size_t(t)];
    }
    // CreateSideList numbers and registers each panel through m_pSideLists, so the tables above
    // are set up first. A null view stands for the first table's view.
    for (int kind = 0; kind < PASideLists::kKinds; ++kind)
        CreateSideList(kind, nullptr)->hide();
    w.m_pSideLists->UpdateSideListTitles();
}

void PaSideListPart::ShowSideLists(int kind, bool on)
{
    for (cRecordList *panel : w.m_pSideLists->Panels(kind)) {
        panel->SetShown(on);
        panel->setVisible(on);
    }
}

// The lowest number no panel of this kind has: with panels 0 and 2 present the answer is 1. The
// search ends because the panels are finite in number. An unknown kind, or a call before the lists
// exist, gives 0.
int PaSideListPart::NextSideListNumber(int kind) const
{
    if (!w.m_pSideLists || kind < 0 || kind >= PASideLists::kKinds)
        return 0;
    const auto &panels = w.m_pSideLists->Panels(kind);
    for (int n = 0;; ++n)
        if (std::none_of(panels.begin(), panels.end(), [n](cRecordList *p) { return p->TableIndex() == n; }))
            return n;
}

cRecordList *PaSideListPart::CreateSideList(int kind, QTableView *view)
{
    // Taken before AddPanel, so that the new panel is not among those searched for a free number.
    const int number = NextSideListNumber(kind);
    auto *panel = new cRecordList(PASideLists::SideListKindName(kind), number, kind, &w,
                                  view ? view : w.m_pUi->tableView);
    panel->setFont(w.m_pUi->waveWidget->font());
    w.m_pSideLists->AddPanel(panel);
    w.m_panels.push_back(panel);

    // The panel asks for every cell and bookmark mark while it paints: direct answers.
    w.Wire(panel, &cRecordList::sigQueryDisplayData, &w, &PASubWindow::onQueryDisplayData, Qt::DirectConnection);
    w.Wire(panel, &cRecordList::sigGotoRecord, &w,
         [this](QModelIndex index, int iType, int iID) { onGotoRecord(index, iType, iID, true); });
    w.Wire(panel, &cRecordList::sigIsBookmark, &w, &PASubWindow::onIsBookmark, Qt::DirectConnection);
    w.Wire(panel, &cRecordList::sigBMKOper, &w, &PASubWindow::onBMKOper, Qt::DirectConnection);
    w.Wire(panel, &cRecordList::sigSaveRptList, &w, &PASubWindow::on_SaveRptList);
    DockSideList(panel);
    return panel;
}

// In the bottom area, tabbed behind the last dock tabbed with the waveform dock.
void PaSideListPart::DockSideList(cRecordList *panel)
{
    w.addDockWidget(Qt::BottomDockWidgetArea, panel);
    if (panel->isFloating())
        panel->setFloating(false);
    // The new panel may itself be in this group already, so it is skipped below. When nothing else
    // is tabbed there, it goes directly behind the waveform dock.
    const QList<QDockWidget *> tabbed = w.tabifiedDockWidgets(w.m_pUi->waveWidget);
    QDockWidget *after = w.m_pUi->waveWidget;
    for (QDockWidget *d : tabbed)
        if (d != panel)
            after = d;
    w.tabifyDockWidget(after, panel);

    // The dock tab bars (the toolbar's own pages keep their look); a style sheet set again is
    // applied again, so only a change is set.
    const auto style = [](QWidget *widget, const QString &sheet) {
        if (widget->styleSheet() != sheet)
            widget->setStyleSheet(sheet);
    };
    for (QTabBar *bar : w.findChildren<QTabBar *>(QString(), Qt::FindDirectChildrenOnly))
        style(bar, QStringLiteral("font-family: Arial;font-style: normal;font-size: 10pt"));
    if (QWidget *label2 = w.m_statusFields.value(1))
        style(label2, QStringLiteral("border:1px solid grey; border-radius: 5px;background:rgb(204, 255, 204);"));
}

void PaSideListPart::RemoveSideLists()
{
    for (cRecordList *panel : w.m_panels) {
        w.removeDockWidget(panel);
        delete panel;
    }
    // Both containers hold plain pointers to the panels just deleted, so both are emptied before
    // anything can walk them.
    w.m_panels.clear();
    w.m_pSideLists->ClearPanels();
}

// Holds nest: the count returns to zero only with the last release, so an inner RebuildHold cannot
// set off a rebuild while an outer one is alive.
void PaSideListPart::HoldRebuilds() { ++m_holds; }

// A project's load is finished by FinishFileLoad, which makes the lists anyway: the rebuild waits
// for the window's event loop and is dropped when that came first.
void PaSideListPart::ReleaseRebuilds()
{
    // With two holds open, the first release brings the count to 1 and does nothing; the second
    // reaches 0 and queues one rebuild if one was asked for meanwhile. The flag is tested again
    // when the queued call runs, because a direct rebuild in between clears it.
    if (--m_holds == 0 && m_rebuildPending.load())
        QMetaObject::invokeMethod(
            &w, [this] {
                if (m_rebuildPending.load())
                    RebuildSideLists();
            },
            Qt::QueuedConnection);
}

// The panels the tables want, in the order they are made: one of each kind for the first table,
// then the second table's own search and bookmark lists.
std::vector<std::pair<int, int>> PaSideListPart::WantedPanels() const
{
    // Each pair is a kind and a table index. The second table's pairs come last, so the list for
    // one table is the beginning of the list for two, which is what lets RebuildSideLists keep the
    // first table's panels.
    std::vector<std::pair<int, int>> wanted;
    for (int kind = 0; kind < PASideLists::kKinds; ++kind)
        wanted.emplace_back(kind, 0);
    if (w.m_iTableCount == 2) {
        wanted.emplace_back(0, 1);
        wanted.emplace_back(3, 1);
    }
    return wanted;
}

void PaSideListPart::RebuildSideLists()
{
    // Under a hold the request is only remembered; however many come in, one rebuild follows.
    if (m_holds.load() > 0) {
        m_rebuildPending = true;
        return;
    }
    m_rebuildPending = false;
    // Read before any panel is deleted. The state is kept by kind and taken from the first panel
    // of that kind, so a second table's new list starts out shown or hidden like the first
    // table's.
    std::array<bool, PASideLists::kKinds> shown{};
    for (int kind = 0; kind < PASideLists::kKinds; ++kind) {
        const auto &panels = w.m_pSideLists->Panels(kind);
        shown[size_t(kind)] = !panels.empty() && panels.front()->SavedShown();
    }
    // The lists are laid out afresh, as new ones would be; the panels the tables still want are
    // used again (made with their tool bars, they cost more than all the rest), emptied as new
    // ones start, and only those of a table that came or went are made or removed.
    const std::vector<std::pair<int, int>> wanted = WantedPanels();
    // The length of the beginning that the wanted and the present panels share. Going from one
    // table to two keeps all present panels and makes two more; going back keeps the first table's
    // and deletes the last two. If both lists still have entries after it, the order differs and
    // nothing is kept.
    size_t kept = 0;
    while (kept < wanted.size() && kept < w.m_panels.size() &&
           wanted[kept] == std::make_pair(w.m_panels[kept]->Kind(), w.m_panels[kept]->TableIndex()))
        ++kept;
    // Panels made in another order are all made again.
    if (kept < w.m_panels.size() && kept < wanted.size())
        kept = 0;
    // Copied out now because m_panels is cleared below and then filled again in the wanted order,
    // which the next rebuild compares against.
    std::vector<cRecordList *> reused(w.m_panels.begin(), w.m_panels.begin() + long(kept));
    // The panels used again are moved, not taken out (a dock taken out is hidden, and shown
    // again it would join its tab group last).
    for (size_t i = 0; i < w.m_panels.size(); ++i) {
        w.removeDockWidget(w.m_panels[i]);
        if (i >= kept)
            delete w.m_panels[i];
    }
    w.m_panels.clear();
    w.m_pSideLists->ClearPanels();
    // This runs at every rebuild; the unique connection keeps the slot from being connected again
    // and so called several times for one signal.
    QObject::connect(&w, &PASubWindow::sig_OnUpdateResultWinData, &w, &PASubWindow::OnUpdateResultWinData,
                     Qt::UniqueConnection);
    w.m_pSideLists->SetTables(w.m_iTableCount, uint32_t(w.ProtocolId()));
    // The waveform dock is placed first because DockSideList tabs each panel behind it or its
    // group.
    w.addDockWidget(Qt::BottomDockWidgetArea, w.m_pUi->waveWidget);
    for (cRecordList *panel : reused) {
        panel->Reset(true);
        w.m_pSideLists->AddPanel(panel);
        w.m_panels.push_back(panel);
        DockSideList(panel);
        panel->SetShown(shown[size_t(panel->Kind())]);
    }
    // The wanted table index is not passed on; it results from the numbering. With the first
    // table's search list already registered as 0, the second one gets 1, so the kept panels have
    // to be added before new ones are made.
    for (size_t i = kept; i < wanted.size(); ++i)
        CreateSideList(wanted[i].first, wanted[i].second ? w.m_pUi->tableView_2 : nullptr)
            ->SetShown(shown[size_t(wanted[i].first)]);
    w.m_pSideLists->ApplySideListVisibility([this](int id, bool on) { w.m_pToolBar->SetMenuItemChecked(id, on); });
    w.m_pSideLists->UpdateRecordLists();
    ResetRecordLists(-2);
    w.m_pSideLists->UpdateSideListTitles();
}

void PaSideListPart::ResetRecordLists(int kind) { w.m_pSideLists->ResetRecordLists(kind); }

void PaSideListPart::UpdateStatisticsLists()
{
    if (w.m_pSideLists->HasStatisticsSelection())
        w.m_pSideLists->UpdateStatisticsListCounts();
}

void PaSideListPart::OnUpdateResultWinData()
{
    w.m_pSideLists->UpdateSearchListCounts(true);
    w.m_pSideLists->UpdateTriggerListCounts();
    UpdateStatisticsLists();
    w.m_pSideLists->UpdateBookmarkListCounts();
    w.m_pSideLists->UpdateBookmarkActions();
}

// ---- The lists' questions ----------------------------------------------------------------------

int PaSideListPart::SideListRecord(const QModelIndex &index, int kind, int table) const
{
    return w.m_pSideLists->RecordOfListEntry(index.row(), kind, table);
}

// Side-list column c (0 is the list's own line number) as a column of the table's data model.
int PaSideListPart::SideListColumn(int column, int table) const
{
    // The first entry of the order is the highest list column it covers, and entry c is the model
    // column for list column c. With the order 2, 4, 1, list column 1 gives 4 and column 2 gives
    // 1, while column 3 lies outside and falls back to 2. Without an order, column c is simply c -
    // 1. The line number column gives -1. The second table's own order counts only when the tables
    // do not share a store.
    if (column <= 0)
        return -1;
    const std::vector<int32_t> &order = w.m_pSession->ColumnOrderOf(table == 1 && !w.m_fSharedStore);
    if (!order.empty() && column < int(order.size()) && column <= order[0])
        return order[size_t(column)];
    return column - 1;
}

void PaSideListPart::onQueryDisplayData(QVariant &dat, QModelIndex index, int iType, int iID)
{
    // The lowest bit of iID picks the table, here and in the other answers, so the index into the
    // two-element arrays stays 0 or 1.
    const int t = iID & 1;
    PADataModel *model = w.m_pModel[size_t(t)];
    PAFilterModel *filter = w.m_pFilter[size_t(t)];
    if (!model || !index.isValid())
        return;
    const int rec = SideListRecord(index, iType, t);
    const int column = SideListColumn(index.column(), t);
    // The sign is tested before the cast, since a negative record would turn into a huge unsigned
    // number. On leaving here dat keeps what the caller put in it.
    if (rec < 0 || uint64_t(rec) >= model->RecordCount())
        return;
    // The line number shown is the record's row in the filtered table, counted from 1, not its
    // line in this list: a record at filtered row 4 shows 5.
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
    // Model column 0 is put together here rather than taken from the model, because its delta is
    // measured from the line above in this list, not from the preceding record. If the list holds
    // records 4 and 9, the second line shows the time from 4 to 9. The first line has no
    // predecessor and shows 0.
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

QModelIndex PaSideListPart::QueryRealIdx(QModelIndex index, int iType, int &iRowColumn, int &iNewRow, int iID)
{
    // For an unknown kind, or one without panels, iRowColumn and iNewRow are left as they were, so
    // callers should check the returned index before using them.
    if (iType < 0 || iType >= PASideLists::kKinds || w.m_pSideLists->Panels(iType).empty())
        return QModelIndex();
    const int t = iID & 1;
    iRowColumn = SideListColumn(index.column(), t);
    iNewRow = SideListRecord(index, iType, t);
    return w.m_pModel[size_t(t)] ? w.m_pModel[size_t(t)]->index(iNewRow, iRowColumn) : QModelIndex();
}

int PaSideListPart::onGotoRecord(QModelIndex index, int iType, int iID, bool fDoit)
{
    if (iType < 0 || iType >= PASideLists::kKinds || w.m_pSideLists->Panels(iType).empty())
        return 0;
    // With a shared store the records are the same for both tables, so the jump stays in the
    // current one. Otherwise the window is first switched to the table the list belongs to.
    if (w.m_fSharedStore)
        iID = w.m_iCurrentTable;
    else if ((iID & 1) != w.m_iCurrentTable)
        w.CurrentChanged(iID & 1, QModelIndex());
    const int t = iID & 1;
    const int rec = SideListRecord(index, iType, t);
    PADataModel *model = w.m_pModel[size_t(t)];
    // The return value has two meanings: with fDoit off it is the record number, which makes the
    // call a plain lookup, and after a jump it is the row in the filtered table. A record that
    // cannot be reached is returned as it is.
    if (rec < 0 || !model || uint64_t(rec) >= model->RecordCount() || !fDoit)
        return rec;
    // A record the filter leaves out has no row; the negative value is returned and the table is
    // not scrolled.
    const int row = int(w.m_pFilter[size_t(t)]->MapFromSource(rec));
    if (row < 0)
        return row;
    w.ToBottom(false);
    onGotoRec(row, t);
    if (QAbstractItemModel *shown = w.Table(t)->model())
        w.SelectRecordRow(shown->index(row, 0), true);
    return row;
}

void PaSideListPart::onIsBookmark(bool &fBMKState, QModelIndex index, int iType, int iID)
{
    if (iType < 0 || iType >= PASideLists::kKinds || w.m_pSideLists->Panels(iType).empty())
        return;
    // A search result of 0 or more is the position of a bookmark on this record. For a kind
    // refused above, fBMKState is not touched.
    fBMKState = PAFindBookmark(w.m_pSideLists->CurrentBookmarks(iID & 1), SideListRecord(index, iType, iID & 1)) >= 0;
}

void PaSideListPart::onBMKOper(int iOper, int iType, int iLine, int iID)
{
    // kRecordItself is let through separately because it names no list: iLine is then already a
    // record number and needs no lookup in a panel.
    if (iType != kRecordItself && (iType < 0 || iType >= PASideLists::kKinds))
        return;
    w.m_pSideLists->BookmarkOper(iOper, iType, iLine, iID);
    w.onShowFindItemsUI();
}

// ---- The tables' bookmark actions ------------------------------------------------------------

void PaSideListPart::BuildTableMenus()
{
    static const char *const kIcons[] = {nullptr, ":/icon/res/RptIcon_bookmark_Add.png",
                                         ":/icon/res/RptIcon_bookmark_Del.png",
                                         ":/icon/res/RptIcon_bookmark_DelAll.png"};
    // Needs m_pSideLists. The actions are appended to m_tableActions, so a second run would leave
    // indexes 0 to 3 on the first set; to change the texts later, RetranslateTableMenus is the
    // way.
    for (int t = 0; t < 2; ++t) {
        QTableView *table = w.Table(t);
        // With this policy Qt makes the context menu from the table's own actions, in the order
        // they are added below.
        table->setContextMenuPolicy(Qt::ActionsContextMenu);
        QList<QAction *> &actions = w.m_tableActions[size_t(t)];
        for (int k = 0; k < 4; ++k) {
            auto *a = new QAction(PASubWindow::tr(kTableActionTexts[k]), table);
            if (kIcons[k])
                a->setIcon(QIcon(QString::fromLatin1(kIcons[k])));
            actions << a;
        }
        // The separator is added to the table but kept out of the actions list, so that the list's
        // indexes still match kTableActionTexts.
        auto *separator = new QAction(table);
        separator->setSeparator(true);
        table->addAction(actions[0]);
        table->addAction(separator);
        for (int k = 1; k < 4; ++k)
            table->addAction(actions[k]);
        w.Wire(actions[0], &QAction::triggered, &w, &PASubWindow::doCopyAction);
        w.Wire(actions[1], &QAction::triggered, &w, &PASubWindow::doLineAddBMK);
        w.Wire(actions[2], &QAction::triggered, &w, &PASubWindow::doLineDelBMK);
        w.Wire(actions[3], &QAction::triggered, &w, &PASubWindow::doLineDelAllBMK);
        PASideListTable &lists = w.m_pSideLists->Table(t);
        lists.copy = actions[0];
        lists.addBookmark = actions[1];
        lists.delBookmark = actions[2];
        lists.delAllBookmarks = actions[3];
    }
    w.m_pSideLists->UpdateBookmarkActions();
}

void PaSideListPart::RetranslateTableMenus()
{
    for (const QList<QAction *> &actions : w.m_tableActions)
        for (int k = 0; k < actions.size() && k < 4; ++k)
            actions[k]->setText(PASubWindow::tr(kTableActionTexts[k]));
}

// An unknown which gives a null pointer, as value() returns a default for an index out of range;
// the same holds before the menus are built.
QAction *PaSideListPart::TableAction(int table, int which) const { return w.m_tableActions[size_t(table & 1)].value(which); }

void PaSideListPart::doLineAddBMK()
{
    const int t = w.m_iCurrentTable;
    const int row = w.Table(t)->currentIndex().row();
    if (row < 0)
        return;
    // Bookmarks are kept by record, but the current row is a row of the filtered table. If the
    // filter shows records 5, 8 and 13, row 2 has to be passed on as 13. Without a filter, row and
    // record are the same.
    const PAFilterModel *filter = w.m_pFilter[size_t(t)];
    onBMKOper(0, kRecordItself, filter ? int(filter->MapToSource(int64_t(row))) : row, t);
    w.m_pSideLists->UpdateBookmarkActions();
}

void PaSideListPart::doLineDelBMK()
{
    const int t = w.m_iCurrentTable;
    const int row = w.Table(t)->currentIndex().row();
    if (row < 0)
        return;
    // Mapped to the record as when adding; with the bare row, a filtered table would lose the
    // bookmark of another record.
    const PAFilterModel *filter = w.m_pFilter[size_t(t)];
    onBMKOper(1, kRecordItself, filter ? int(filter->MapToSource(int64_t(row))) : row, t);
    w.m_pSideLists->UpdateBookmarkActions();
}

void PaSideListPart::doLineDelAllBMK()
{
    // Unlike the two actions above, this one needs no current row and works on the whole current
    // table.
    onBMKOper(3, kRecordItself, 0, w.m_iCurrentTable);
    w.m_pSideLists->UpdateBookmarkActions();
}

// ---- Bringing a record into view ---------------------------------------------------------------

void PaSideListPart::onGotoRec(int iRec, int iID)
{
    // An iID of -1 means the table that is current now. The switch comes before the row is
    // checked, so it stays even if the row turns out not to exist.
    if (iID != -1 && (iID & 1) != w.m_iCurrentTable) {
        w.m_iCurrentTable = iID & 1;
        w.m_pSideLists->SetCurrentTable(w.m_iCurrentTable);
    }
    QTableView *table = w.Table(w.m_iCurrentTable);
    QAbstractItemModel *model = table->model();
    // The sign of iRec is a scroll request: -7 goes to row 7 and, if it is out of view, puts it at
    // the top. Row 0 cannot carry the sign.
    const int row = std::abs(iRec);
    if (!model || row >= model->rowCount())
        return;
    w.m_fFollowLatest[size_t(w.m_iCurrentTable)] = false;
    // A row whose top is already in view stays where it is (asked before the selection, which
    // scrolls by itself).
    QScrollBar *bar = table->verticalScrollBar();
    const int top = table->rowViewportPosition(row);
    // Height left below the header, less two scroll bar heights as a margin at the bottom. With a
    // height of 400, a header of 25 and a scroll bar of 15, a row whose top is at 345 counts as
    // visible and one at 346 does not.
    const int room = table->height() - table->horizontalHeader()->height() - 2 * table->horizontalScrollBar()->height();
    const bool visible = top >= 0 && top <= room;
    // rowAt gives -1 when no row lies at the top of the view; the scroll bar's value then stands
    // in. That, like the setValue calls below, takes the bar to count rows, as it does when the
    // table scrolls per item.
    const int first = table->rowAt(0) < 0 ? bar->value() : table->rowAt(0);
    const QModelIndex index = model->index(row, 0);
    // Automatic scrolling is off while the row is selected, so that only the code below moves the
    // view; the table's own setting is put back afterwards.
    const bool autoScroll = table->hasAutoScroll();
    table->setAutoScroll(false);
    table->setCurrentIndex(index);
    table->selectRow(row);
    table->setAutoScroll(autoScroll);
    if (!visible) {
        // A row above the view goes to the top, one below it to the bottom. With a page of 20
        // rows, row 100 sets the bar to 81, so that rows 81 to 100 are in view.
        if (iRec < 0 || row - first < 1)
            bar->setValue(row);
        else
            bar->setValue(row - bar->pageStep() + 1);
    }
    if (!w.m_fSuppressCurrent)
        w.CurrentChanged(w.m_iCurrentTable, model->index(row, w.DetailColumn(w.m_iCurrentTable)));
}

void PaSideListPart::onPALineTextEdited(QString txt)
{
    const int count = w.m_pToolBar->TotalLines();
    if (txt.isEmpty() || count == 0)
        return;
    bool ok = false;
    const int line = txt.toInt(&ok);
    if (!ok)
        return;
    // Lines are typed counting from 1 and are brought into range instead of being refused: of 500
    // lines, 12 goes to row 11, 0 to row 0 and 900 to row 499.
    onGotoRec(std::max(0, std::min(line - 1, count - 1)), -1);
}

void PaSideListPart::onRuntimeWidgetUpdateFocusRow(int iFocusRow)
{
    // iFocusRow is a record number, so it is mapped to the filtered row first; a record the filter
    // hides is ignored.
    const int64_t row = w.m_pFilter[size_t(w.m_iCurrentTable)]->MapFromSource(iFocusRow);
    if (row >= 0)
        onGotoRec(int(row), -1);
}

void PaSideListPart::onRuntimeWidgetSettingChanged()
{
    w.m_pSession->CreateRuntimeWidget(w.DeviceSlot(0), &w, 2);
    if (!w.m_pSettings)
        return;
    // The buffer is on the heap because of its size. GetParamBlock reports how many bytes it
    // filled; only those are stored, under the current protocol's id, and a result of zero or less
    // leaves the stored block as it was.
    auto block = std::make_unique<uint8_t[]>(kParamBlockBytes);
    const int n = w.m_pSession->GetParamBlock(block.get(), kParamBlockBytes);
    if (n > 0)
        w.m_pSettings->StoreParamBlock(uint32_t(w.ProtocolId()), block.get(), n);
}
