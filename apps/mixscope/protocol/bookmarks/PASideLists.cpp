/*
 * Keeps the search, trigger, statistics and bookmark panels of one or two record tables in step
 * with the data behind them. Each table has a whole and a filtered bookmark list, with a flag that
 * tells which is current. A bookmark command turns panel rows into records, edits the current list
 * and, under an active filter, carries the edit to the whole list. The current lists then go to
 * the data models as record numbers, and the panel counts and action states are refreshed.
 * SetTables should come before bookmark work, since the table count decides which lists a table
 * index reaches.
 */
#include "apps/mixscope/protocol/bookmarks/PASideLists.h"

#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/lists/cRecordList.h"
#include "apps/mixscope/protocol/models/PADataModel.h"
#include "apps/mixscope/protocol/models/PAFilterModel.h"
#include "apps/mixscope/protocol/search/PASearch.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "common/stream/jXDataStream.h"

#include <QAction>
#include <QCoreApplication>

#include <algorithm>

namespace {

struct TwoTableNames
{
    uint32_t id;
    const char *first;
    const char *second;
};
const TwoTableNames kTwoTableNames[] = {{2000, "[UniPro]", "[UFS]"},
                                        {0x210041A, "[PCS]", "[GMII]"},
                                        {0x210044C, "[Main Link]", "[DP_Aux]"}};

constexpr int kRecordRow = 5; // iType of a bookmark command that names the record itself

} // namespace

PASideLists::PASideLists(PAProtocolSession *session) : m_pSession(session) {}

void PASideLists::SetTables(int count, uint32_t protocolId)
{
    // Any count other than 2 is taken as one table.
    m_iTables = count == 2 ? 2 : 1;
    m_names = {QStringLiteral(" "), QStringLiteral(" ")};
    if (m_iTables == 2) {
        // A protocol id that is not in kTwoTableNames leaves both names empty, which makes
        // UpdateSideListTitles number the panels instead.
        m_names = {QString(), QString()};
        for (const TwoTableNames &n : kTwoTableNames)
            if (n.id == protocolId)
                m_names = {QString::fromLatin1(n.first), QString::fromLatin1(n.second)};
    }
    // The table count changes which list ListTable picks, so the choice of lists and the models'
    // marks are made again.
    SelectBookmarkLists(false);
}

void PASideLists::AddPanel(cRecordList *panel)
{
    // The kind is used as an array index later, so a panel with a kind outside 0 to 3 is not taken
    // in.
    if (panel && panel->Kind() >= 0 && panel->Kind() < kKinds)
        m_panels[size_t(panel->Kind())].push_back(panel);
}

QString PASideLists::SideListKindName(int kind)
{
    switch (kind) {
    case 0: return QCoreApplication::translate("PASubWindow", "Search List");
    case 1: return QCoreApplication::translate("PASubWindow", "Trigger List");
    case 2: return QCoreApplication::translate("PASubWindow", "Statistics List");
    case 3: return QCoreApplication::translate("PASubWindow", "Bookmark List");
    default: return QString();
    }
}

void PASideLists::UpdateSideListTitles()
{
    for (int kind = 0; kind < kKinds; ++kind) {
        const auto &panels = m_panels[size_t(kind)];
        for (size_t i = 0; i < panels.size(); ++i) {
            // A lone panel needs no table name to tell it apart.
            if (panels.size() == 1) {
                panels[i]->setWindowTitle(SideListKindName(kind));
                continue;
            }
            // With protocol id 2000, the bookmark panel of table 1 becomes "Bookmark List [UFS]".
            // With an unlisted id, the second panel becomes "Bookmark List 2".
            const QString name = m_names[size_t(panels[i]->TableIndex() & 1)];
            panels[i]->setWindowTitle(QStringLiteral("%1 %2").arg(SideListKindName(kind),
                                                                  name.isEmpty() ? QString::number(i + 1) : name));
        }
    }
}

int PASideLists::PanelTable(int kind, size_t position) const
{
    const auto &panels = m_panels[size_t(kind)];
    // A lone panel, or the first panel when there is one table, decides by its own table index.
    // Otherwise panels alternate between the tables by position: 0, 1, 0, 1.
    if (panels.size() == 1 || m_iTables == 1)
        return panels.empty() ? 0 : panels[0]->TableIndex();
    return int(position & 1);
}

void PASideLists::UpdateRecordLists()
{
    // Nothing is set up until the first table has a column order.
    if (!m_pSession || m_pSession->ColumnOrderOf(false).empty())
        return;
    for (int kind = 0; kind < kKinds; ++kind) {
        const auto &panels = m_panels[size_t(kind)];
        for (size_t i = 0; i < panels.size(); ++i) {
            const bool second = PanelTable(kind, i) == 1;
            const std::vector<int32_t> &order = m_pSession->ColumnOrderOf(second);
            // Element 0 holds the number of columns and the ids follow from element 1. The smaller
            // of that number and the ids present is used, so an order of 3, 7, 9 gives two columns
            // and the loop stays inside the vector.
            const int n = order.empty() ? 0 : std::min<int>(order[0], int(order.size()) - 1);
            // Column 0 of a panel is not taken from the order, which leaves kMaxColumns - 1 places
            // for the others.
            const int shown = std::min(n, cRecordList::kMaxColumns - 1);
            for (int k = 1; k <= shown; ++k) {
                const int id = order[size_t(k)];
                char title[33] = {};
                m_pSession->ColumnTitle(id, title, second);
                // Ends the title at 32 characters whatever ColumnTitle wrote into the buffer.
                title[32] = 0;
                panels[i]->SetColumn(k, id, QString::fromLatin1(title), m_pSession->ColumnWidth(id, second));
            }
            // The extra one is column 0, which the loop above leaves alone.
            panels[i]->SetColumnCount(shown + 1);
        }
    }
}

void PASideLists::ResetRecordLists(int kind)
{
    // A kind of -2 stands for all kinds, and other values outside 0 to 3 match no panel.
    for (int k = 0; k < kKinds; ++k)
        if (kind == -2 || kind == k)
            for (cRecordList *panel : m_panels[size_t(k)])
                panel->UpdateCount(-1);
}

int PASideLists::SideListRowCount(int kind) const
{
    // The first panel's count stands for the whole kind, even when there is a second panel.
    return kind >= 0 && kind < kKinds && !m_panels[size_t(kind)].empty() ? m_panels[size_t(kind)][0]->Count() : 0;
}

bool PASideLists::FilterActive(int t) const
{
    const PAFilterModel *filter = m_tables[size_t(t & 1)].filter;
    return filter && filter->IsFilterActive();
}

bool PASideLists::HasRecords(int t) const
{
    PADataModel *model = m_tables[size_t(t & 1)].model;
    return model && model->RecordCount() != 0;
}

int PASideLists::RecordOfListEntry(int row, int kind, int table) const
{
    // The answer is 0 when no entry lies behind the row, and 0 can also be a real record index. A
    // kind without a panel has no rows, whatever its data holds.
    if (kind < 0 || kind >= kKinds || m_panels[size_t(kind)].empty() || row < 0)
        return 0;
    switch (kind) {
    case 0: {
        const PASideListTable &t = m_tables[size_t(table & 1)];
        int position = 0;
        if (!t.search || !t.search->FoundAt(row, position))
            return 0;
        // Without an active filter a found position is the record index itself.
        if (!t.filter || !t.filter->IsFilterActive())
            return position;
        // Under an active filter the position is read as a filtered row and mapped back to its
        // record. A hit found at position 40 before a filter that shows fewer rows maps to -1,
        // which BookmarkOper refuses to add.
        return int(t.filter->MapToSource(int64_t(position)));
    }
    case 1: {
        cPAFWData *fw = m_pSession ? m_pSession->GetFwData() : nullptr;
        return fw && fw->TriggerMarkCount() > 0 ? int(fw->TriggerMarkAt(row)) : 0;
    }
    case 3: {
        // The row indexes the list in use, so the same row can name another record once the
        // filtered list takes over.
        const PABookmarkList &list = CurrentBookmarks(table);
        return size_t(row) < list.size() ? list[size_t(row)].iRecord : 0;
    }
    case 2: {
        if (!m_fStatSelection)
            return 0;
        // While a statistics report is being saved, rows come from the copy taken by
        // BeginListReport, so a new selection cannot change the report midway.
        const QList<int32_t> records = m_iSavingKind == 2 ? m_savedStatistics : StatisticsRecordsOfSelection();
        return row < records.size() ? records[row] : 0;
    }
    default:
        return 0;
    }
}

void PASideLists::UpdateSearchListCounts(bool force)
{
    const int current = m_iTables == 1 ? 0 : m_iCurrentTable;
    // Does nothing unless forced, and nothing when the current table has no search, even if the
    // other table has one.
    if (!force || !m_tables[size_t(current)].search)
        return;
    const auto &panels = m_panels[0];
    for (size_t i = 0; i < panels.size(); ++i) {
        // Panels follow the tables by position here: the first shows table 0, the second table 1.
        const PASearch *search = m_tables[i & 1].search;
        const int n = HasRecords(int(i)) && search ? search->FoundCount() : 0;
        if (n != panels[i]->Count())
            panels[i]->UpdateCount(n);
    }
}

void PASideLists::UpdateTriggerListCounts()
{
    cPAFWData *fw = m_pSession ? m_pSession->GetFwData() : nullptr;
    if (!fw)
        return;
    // Both tables share one set of trigger marks, so a panel shows either the full number or 0
    // when its table has no records.
    const int marks = fw->TriggerMarkCount();
    const auto &panels = m_panels[1];
    for (size_t i = 0; i < panels.size(); ++i) {
        const int n = HasRecords(int(i)) ? marks : 0;
        if (n != panels[i]->Count())
            panels[i]->UpdateCount(n);
    }
}

void PASideLists::UpdateBookmarkListCounts()
{
    const auto &panels = m_panels[3];
    for (size_t i = 0; i < panels.size(); ++i) {
        const int n = HasRecords(int(i)) ? int(CurrentBookmarks(int(i)).size()) : 0;
        if (n != panels[i]->Count())
            panels[i]->UpdateCount(n);
    }
}

bool PASideLists::CanAddBookmark(int t) const
{
    // The whole and the filtered list count together. A bookmark added while the filtered list is
    // in use normally takes two places: with 128 in each list the sum is 256 and no more can be
    // added.
    return AllBookmarks(t).size() + FilteredBookmarks(t).size() < size_t(kMaxBookmarks);
}

void PASideLists::UpdateBookmarkActions()
{
    for (int t = 0; t < 2; ++t) {
        PASideListTable &table = m_tables[size_t(t)];
        const bool records = HasRecords(t);
        const bool any = !CurrentBookmarks(t).empty();
        // A table may have no action set, so null pointers are passed over.
        const auto enable = [](QAction *action, bool on) {
            if (action)
                action->setEnabled(on);
        };
        enable(table.addBookmark, records && CanAddBookmark(t));
        enable(table.delBookmark, records && any);
        enable(table.delAllBookmarks, records && any);
        enable(table.copy, records);
        UpdateSideListBookmarkButtons(t);
    }
}

void PASideLists::UpdateSideListBookmarkButtons(int table)
{
    const bool add = CanAddBookmark(table);
    const bool del = !CurrentBookmarks(table).empty();
    for (const auto &panels : m_panels)
        for (cRecordList *panel : panels) {
            // Panels of every kind carry these buttons, not just the bookmark panels. Unlike the
            // menu actions, they do not depend on the table having records.
            if (panel->TableIndex() != table)
                continue;
            panel->EnableAddBookmark(add);
            panel->EnableAddAllBookmarks(add);
            panel->EnableDelBookmark(del);
            panel->EnableDelAllBookmarks(del);
        }
}

const PABookmarkList &PASideLists::CurrentBookmarks(int t) const
{
    // With one table, both values of t lead to list 0, so the two are the same list.
    const int lt = ListTable(t);
    return m_fUseFiltered[size_t(lt)] ? m_filtered[size_t(lt)] : m_all[size_t(lt)];
}

PABookmarkList &PASideLists::Current(int t)
{
    const int lt = ListTable(t);
    return m_fUseFiltered[size_t(lt)] ? m_filtered[size_t(lt)] : m_all[size_t(lt)];
}

void PASideLists::HandListsToModels()
{
    for (int t = 0; t < 2; ++t) {
        QVector<qint64> &marked = m_marked[size_t(t)];
        // The marks are rebuilt in a member and the model gets its address, so the vector lives on
        // after this call. This has to run after a change to a list or to m_fUseFiltered, or the
        // marks no longer match.
        marked.clear();
        for (const PABookmark &b : CurrentBookmarks(t))
            marked.append(b.iRecord);
        if (m_tables[size_t(t)].model)
            m_tables[size_t(t)].model->SetBookmarkList(&marked);
    }
}

void PASideLists::BookmarkOper(int iOper, int iType, int iLine, int iID)
{
    // Only the lowest bit of the id matters, and it picks the table.
    const int t = iID & 1;
    const bool filtered = FilterActive(t);
    const auto recordOf = [&](int line) { return iType == kRecordRow ? line : RecordOfListEntry(line, iType, t); };
    const auto add = [&](int32_t r) {
        // Negative records, such as a search hit that the filter hides, are dropped here, as are
        // duplicates and anything beyond the limit.
        if (r < 0 || !CanAddBookmark(t) || PAFindBookmark(Current(t), r) >= 0)
            return;
        PAInsertBookmark(Current(t), r);
        // The address check avoids a second insert when the whole list is itself the current one,
        // which can happen while a filter is active.
        if (filtered && &Current(t) != &m_all[size_t(ListTable(t))])
            PAInsertBookmark(m_all[size_t(ListTable(t))], r);
    };
    switch (iOper) {
    case 0:
        add(recordOf(iLine));
        break;
    case 1: {
        const int32_t r = recordOf(iLine);
        // The record leaves the whole list only if it was found in the current one. Without this
        // step it would come back when the filter is switched off.
        if (PARemoveBookmark(Current(t), r) && filtered)
            PARemoveBookmark(m_all[size_t(ListTable(t))], r);
        break;
    }
    case 2: {
        // The records first: a bookmark panel's rows move as bookmarks are added.
        std::vector<int32_t> records;
        // For this command iLine is the number of rows, not a row: 3 takes rows 0, 1 and 2.
        for (int row = 0; row < iLine; ++row)
            records.push_back(recordOf(row));
        for (int32_t r : records)
            add(r);
        break;
    }
    case 3:
        // Must run before the clear below, because the filtered list names the records to remove.
        // With 1, 5, 9 in the whole list and 5 in the current filtered one, 1 and 9 remain.
        if (filtered)
            for (const PABookmark &b : FilteredBookmarks(t))
                PARemoveBookmark(m_all[size_t(ListTable(t))], b.iRecord);
        Current(t).clear();
        break;
    default:
        // An unknown command changes nothing, so the refresh below is skipped.
        return;
    }
    HandListsToModels();
    // The reset passes -1 to the panels, so it has to come before the real counts are set.
    ResetRecordLists(3);
    UpdateBookmarkListCounts();
    UpdateBookmarkActions();
}

void PASideLists::SelectBookmarkLists(bool clearFiltered)
{
    // The cache recognises a filter only by how many records pass. Another filter with the same
    // number would get the old records if the cache were kept.
    DropStatisticsCache();
    const bool filtered = FilterActive(m_iTables == 1 ? 0 : m_iCurrentTable);
    // The filtered lists are emptied only while a filter is active; otherwise they are kept but
    // not used.
    if (filtered && clearFiltered)
        for (PABookmarkList &list : m_filtered)
            list.clear();
    // The current table's filter decides for both tables.
    m_fUseFiltered = {filtered, filtered};
    HandListsToModels();
}

void PASideLists::UseFilteredBookmarks(int t)
{
    DropStatisticsCache();
    // The filtered list starts empty and becomes current without a check that a filter is active.
    m_filtered[size_t(ListTable(t))].clear();
    m_fUseFiltered[size_t(ListTable(t))] = true;
    HandListsToModels();
}

void PASideLists::RebuildFilteredBookmarks()
{
    DropStatisticsCache();
    const int t = m_iTables == 1 ? 0 : m_iCurrentTable;
    cRecordList *panel = nullptr;
    // If several bookmark panels belong to the table, the last one is used. With none, the
    // function returns before it touches a list.
    for (cRecordList *p : m_panels[3])
        if (p->TableIndex() == t)
            panel = p;
    if (!panel)
        return;
    // The panel goes to zero rows before the list behind it is rebuilt.
    panel->UpdateCount(0);
    const int lt = ListTable(t);
    const PAFilterModel *filter = m_tables[size_t(t)].filter;
    if (FilterActive(t)) {
        PABookmarkList &list = m_filtered[size_t(lt)];
        list.clear();
        // Copying in the order of the whole list keeps the result sorted, as the binary search
        // needs. If 3, 8, 12 are marked and the filter hides 8, the result is 3, 12.
        for (const PABookmark &b : m_all[size_t(lt)])
            if (filter->MapFromSource(int64_t(b.iRecord)) >= 0)
                list.push_back(b);
        m_fUseFiltered[size_t(lt)] = true;
    } else {
        m_fUseFiltered[size_t(lt)] = false;
    }
    // An empty list needs no call, since the count was set to 0 above.
    if (!CurrentBookmarks(t).empty())
        panel->UpdateCount(int(CurrentBookmarks(t).size()));
    HandListsToModels();
}

void PASideLists::ClearBookmarkLists()
{
    DropStatisticsCache();
    for (int t = 0; t < 2; ++t) {
        m_all[size_t(t)].clear();
        m_filtered[size_t(t)].clear();
        m_fUseFiltered[size_t(t)] = false;
    }
    HandListsToModels();
}

void PASideLists::RemoveBookmarkAt(PABookmarkList &list, int i)
{
    // An index outside the list is ignored. The models' marks are not rebuilt here, so that is
    // left to the caller.
    if (i >= 0 && size_t(i) < list.size())
        list.erase(list.begin() + i);
}

void PASideLists::SaveBookmarks(jXDataStream &stream, int first, int last) const
{
    // Only the lists of table 0 are written, the whole one first and the filtered one second, in
    // the order LoadBookmarks reads them.
    for (const PABookmarkList *list : {&m_all[0], &m_filtered[0]}) {
        PABookmarkList out;
        for (const PABookmark &b : *list) {
            // A -1 for either bound saves every bookmark unchanged.
            if (first != -1 && last != -1) {
                if (b.iRecord < first || b.iRecord > last)
                    continue;
                PABookmark moved = b;
                // Records are renumbered from the start of the saved range: with bounds 100 and
                // 200, record 150 is written as 50 and record 99 is left out.
                moved.iRecord -= first;
                out.push_back(moved);
            } else {
                out.push_back(b);
            }
        }
        // The count covers just the entries that were kept, which is why they are gathered before
        // anything is written.
        stream << qint32(out.size());
        for (PABookmark &b : out)
            b.Serialize(stream, true);
    }
}

bool PASideLists::LoadBookmarks(jXDataStream &stream)
{
    // Both lists are read into locals, so a failure halfway leaves the present bookmarks
    // untouched.
    std::array<PABookmarkList, 2> read;
    size_t total = 0;
    for (PABookmarkList &list : read) {
        qint32 count = 0;
        stream >> count;
        if (stream.status() != jXDataStream::Ok || count < 0)
            return false;
        // A damaged count ends at the stream's end: every entry reads bytes.
        for (qint32 k = 0; k < count; ++k) {
            PABookmark b;
            b.Serialize(stream, false);
            if (stream.status() != jXDataStream::Ok)
                return false;
            if (b.iRecord >= 0)
                PAInsertBookmark(list, b.iRecord); // sorted, each record once
        }
    }
    for (PABookmarkList &list : read) {
        // The lists share one limit, and the first is served first. With 200 and 100 entries the
        // second has room for 56 and keeps its 56 lowest records. The min keeps the unsigned
        // subtraction from wrapping.
        const size_t room = size_t(kMaxBookmarks) - std::min(total, size_t(kMaxBookmarks));
        if (list.size() > room)
            list.resize(room);
        total += list.size();
    }
    m_all[0] = std::move(read[0]);
    m_filtered[0] = std::move(read[1]);
    // The choice between whole and filtered list is not changed here, so the models get whichever
    // was in use, now with the new contents.
    HandListsToModels();
    return true;
}

void PASideLists::SetBookmarkLists(const std::array<PABookmarkList, 2> &all, const std::array<PABookmarkList, 2> &filtered)
{
    size_t total = 0;
    for (size_t t = 0; t < 2; ++t) {
        // The lists are copied as they come, without sorting or a check for duplicates, so the
        // caller must pass them in order. The limit is used up in the order whole, filtered, then
        // the same for table 1.
        for (auto [dest, src] : {std::pair<PABookmarkList *, const PABookmarkList *>{&m_all[t], &all[t]},
                                 {&m_filtered[t], &filtered[t]}}) {
            *dest = *src;
            const size_t room = size_t(kMaxBookmarks) - std::min(total, size_t(kMaxBookmarks));
            if (dest->size() > room)
                dest->resize(room);
            total += dest->size();
        }
        // The whole lists are in use until a later call chooses the filtered ones.
        m_fUseFiltered[t] = false;
    }
    HandListsToModels();
}
