// The Statistics List's records (the selected item of the window's statistics tree), resetting
// the panels and showing them as remembered.
#include "apps/mixscope/protocol/bookmarks/PASideLists.h"

#include "apps/mixscope/protocol/lists/cRecordList.h"
#include "apps/mixscope/protocol/models/PAFilterModel.h"

void PASideLists::ResetSideLists(bool full)
{
    for (const auto &panels : m_panels)
        for (cRecordList *panel : panels)
            panel->Reset(full);
    // A plain reset keeps the selection, so the statistics rows can still be resolved afterwards.
    if (full) {
        m_fStatSelection = false;
        DropStatisticsCache();
    }
}

void PASideLists::ApplySideListVisibility(const std::function<void(int, bool)> &setMenuItemChecked)
{
    bool shown = false;
    // The first panel of each kind speaks for that kind, and one remembered as shown is enough to
    // check the item.
    for (const auto &panels : m_panels)
        if (!panels.empty() && panels.front()->SavedShown())
            shown = true;
    if (setMenuItemChecked)
        setMenuItemChecked(0, shown);
    for (const auto &panels : m_panels)
        for (cRecordList *panel : panels)
            panel->ApplyShown();
}

void PASideLists::SetStatisticsTree(StatisticsTree tree)
{
    m_statisticsTree = std::move(tree);
    DropStatisticsCache();
}

void PASideLists::SelectStatisticsItem(uint32_t packed)
{
    m_fStatSelection = true;
    // The value is stored unchecked and looked up in the tree at each use, so a tree that shrinks
    // or disappears later gives an empty list.
    m_statSelection = packed;
    DropStatisticsCache();
}

const PAStatItem *PASideLists::SelectedStatisticsItem() const
{
    if (!m_fStatSelection || !m_statisticsTree)
        return nullptr;
    const PAStatList *tree = m_statisticsTree();
    if (!tree || tree->isEmpty())
        return nullptr;
    // 0x0001FFFF splits into low 0xFFFF and high 1, the second top-level item. 0x00010000 splits
    // into low 0 and high 1, the second child of the first item.
    const int low = int(m_statSelection & 0xFFFF), high = int(m_statSelection >> 16);
    if (low == 0xFFFF)
        return high < tree->size() ? &tree->at(high) : nullptr;
    if (low >= tree->size())
        return nullptr;
    const PAStatItem &top = tree->at(low);
    if (!top.children || high >= top.children->size())
        return nullptr;
    return &top.children->at(high);
}

QList<int32_t> PASideLists::StatisticsRecordsOfSelection() const
{
    const PAStatItem *item = SelectedStatisticsItem();
    if (!item)
        return {};
    if (!FilterActive(0))
        return item->records;
    // The filter of table 0 is used, whichever table the panel belongs to.
    const PAFilterModel *filter = m_tables[0].filter;
    StatisticsCache &c = m_statCache;
    const uint64_t passed = filter->PassedCount();
    // The address of the first element identifies the list without comparing its contents. An
    // empty list has no element 0, so null stands in for it.
    const void *storage = item->records.isEmpty() ? nullptr : &item->records.at(0);
    // All parts must match. The passing count is among them because it can grow while the filter
    // is still working, and the kept list would then be too short.
    if (c.valid && c.selection == m_statSelection && c.records == storage &&
        c.count == item->records.size() && c.passed == passed)
        return c.filtered;
    c.filtered.clear();
    for (int32_t r : item->records)
        if (filter->MapFromSource(int64_t(r)) >= 0)
            c.filtered.append(r);
    c.valid = true;
    c.selection = m_statSelection;
    c.records = storage;
    c.count = int(item->records.size());
    c.passed = passed;
    return c.filtered;
}

void PASideLists::UpdateStatisticsListCounts()
{
    for (cRecordList *panel : m_panels[2]) {
        // The same selection serves each statistics panel, and only the check for records depends
        // on the panel's table.
        const int n = HasRecords(panel->TableIndex()) ? int(StatisticsRecordsOfSelection().size()) : 0;
        if (n != panel->Count())
            panel->UpdateCount(n);
    }
}

void PASideLists::BeginListReport(int kind)
{
    m_iSavingKind = kind;
    // Other kinds take no copy. RecordOfListEntry reads this one until EndListReport is called, so
    // the two calls must come in pairs or the rows stay fixed.
    m_savedStatistics = kind == 2 ? StatisticsRecordsOfSelection() : QList<int32_t>();
}

void PASideLists::EndListReport()
{
    m_iSavingKind = -1;
    m_savedStatistics.clear();
}
