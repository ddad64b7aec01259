#pragma once
// The protocol-analyser window's side lists and bookmark lists: panel titles, columns and entry
// counts, the record behind a panel row, the bookmark lists of each table with their filtered
// copies, the bookmark commands and their enable states, and the bookmarks of a project. The
// window owns one and forwards its operations of these names to it.

#include "apps/mixscope/protocol/bases/PAStatItem.h"
#include "apps/mixscope/protocol/bookmarks/PABookmark.h"

#include <QString>
#include <QVector>

#include <array>
#include <functional>
#include <vector>

class PADataModel;
class PAFilterModel;
class PAProtocolSession;
class PASearch;
class QAction;
class cRecordList;
class jXDataStream;

// What the window has of one record table.
struct PASideListTable
{
    PADataModel *model = nullptr;
    PAFilterModel *filter = nullptr;
    PASearch *search = nullptr;
    QAction *addBookmark = nullptr;
    QAction *delBookmark = nullptr;
    QAction *delAllBookmarks = nullptr;
    QAction *copy = nullptr;
};

class PASideLists
{
public:
    static constexpr int kMaxBookmarks = 256;
    static constexpr int kKinds = 4;

    explicit PASideLists(PAProtocolSession *session);

    // One or two record tables; the table names follow the protocol id.
    void SetTables(int count, uint32_t protocolId);
    PASideListTable &Table(int t) { return m_tables[size_t(t & 1)]; }
    void AddPanel(cRecordList *panel);
    // Forgets every panel (the window deletes them).
    void ClearPanels()
    {
        for (auto &panels : m_panels)
            panels.clear();
    }
    const std::vector<cRecordList *> &Panels(int kind) const { return m_panels[size_t(kind)]; }
    QString TableName(int t) const { return m_names[size_t(t & 1)]; }
    void SetCurrentTable(int t) { m_iCurrentTable = t & 1; }

    static QString SideListKindName(int kind);
    void UpdateSideListTitles();
    void UpdateRecordLists();
    void ResetRecordLists(int kind);
    int SideListRowCount(int kind) const;
    int RecordOfListEntry(int row, int kind, int table) const;
    void UpdateSearchListCounts(bool force);
    void UpdateTriggerListCounts();
    void UpdateBookmarkListCounts();
    void UpdateBookmarkActions();
    void UpdateSideListBookmarkButtons(int table);
    // Resets every panel (and its toolbar when full); full also forgets the statistics selection.
    void ResetSideLists(bool full);
    // Checks the toolbar's side-list item (id 0) when the first panel of any kind is remembered
    // as shown, then shows or hides every panel as remembered.
    void ApplySideListVisibility(const std::function<void(int id, bool on)> &setMenuItemChecked);

    // ---- statistics list -----------------------------------------------------------------
    // The window's statistics tree (over the selected range or all records, as its option says);
    // null or empty when there is none.
    using StatisticsTree = std::function<const PAStatList *()>;
    void SetStatisticsTree(StatisticsTree tree);
    // The statistics view's current item as its user data packs it: the low 16 bits name a
    // top-level item, 0xFFFF meaning the high 16 bits index the top level; otherwise the high
    // 16 bits index that item's children.
    void SelectStatisticsItem(uint32_t packed);
    bool HasStatisticsSelection() const { return m_fStatSelection; }
    // The selected item's records, those the filter shows when it is active; empty when the
    // selection names no item.
    QList<int32_t> StatisticsRecordsOfSelection() const;
    void UpdateStatisticsListCounts();
    // A side list saved as a report: the statistics records are taken once, at the start, so
    // that the saved rows do not move under the save.
    void BeginListReport(int kind);
    void EndListReport();

    // ---- bookmark lists ------------------------------------------------------------------
    const PABookmarkList &AllBookmarks(int t) const { return m_all[size_t(ListTable(t))]; }
    const PABookmarkList &FilteredBookmarks(int t) const { return m_filtered[size_t(ListTable(t))]; }
    const PABookmarkList &CurrentBookmarks(int t) const;
    bool CanAddBookmark(int t) const;
    // The panel's bookmark command (iOper 0 add, 1 delete, 2 add all, 3 delete all); a record r
    // of iType 5 is iLine itself, else the record of panel row iLine.
    void BookmarkOper(int iOper, int iType, int iLine, int iID);
    void SelectBookmarkLists(bool clearFiltered);
    void UseFilteredBookmarks(int t);
    void RebuildFilteredBookmarks();
    void ClearBookmarkLists();
    static void RemoveBookmarkAt(PABookmarkList &list, int i);
    void SaveBookmarks(jXDataStream &stream, int first, int last) const;
    // Reads table 0's two lists as saved, sorted, without duplicates or negative records and
    // at most 256 in all; false when the stream is damaged (nothing changes then).
    bool LoadBookmarks(jXDataStream &stream);
    // Replaces the two lists of both tables (a project's bookmark section), at most 256 in all.
    void SetBookmarkLists(const std::array<PABookmarkList, 2> &all, const std::array<PABookmarkList, 2> &filtered);

private:
    int ListTable(int t) const { return m_iTables == 2 ? (t & 1) : 0; }
    bool FilterActive(int t) const;
    bool HasRecords(int t) const;
    PABookmarkList &Current(int t);
    void HandListsToModels();
    int PanelTable(int kind, size_t position) const;
    const PAStatItem *SelectedStatisticsItem() const;
    void DropStatisticsCache() { m_statCache.valid = false; }

    PAProtocolSession *m_pSession;
    std::array<std::vector<cRecordList *>, kKinds> m_panels;
    std::array<QString, 2> m_names{QStringLiteral(" "), QStringLiteral(" ")};
    int m_iTables = 1;
    int m_iCurrentTable = 0;
    std::array<PASideListTable, 2> m_tables;
    std::array<PABookmarkList, 2> m_all, m_filtered;
    std::array<bool, 2> m_fUseFiltered{{false, false}};
    std::array<QVector<qint64>, 2> m_marked; // records of each current list, for the table marks

    StatisticsTree m_statisticsTree;
    bool m_fStatSelection = false;
    uint32_t m_statSelection = 0;
    int m_iSavingKind = -1;
    QList<int32_t> m_savedStatistics;
    // The filtered records of the selected item, rebuilt when the selection, the item's list or
    // the filter's passing count changes (row-to-record runs for every painted cell).
    struct StatisticsCache
    {
        bool valid = false;
        uint32_t selection = 0;
        const void *records = nullptr;
        int count = 0;
        uint64_t passed = 0;
        QList<int32_t> filtered;
    };
    mutable StatisticsCache m_statCache;
};
