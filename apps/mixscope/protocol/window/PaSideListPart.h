#pragma once
// The protocol-analyser window's side lists under its record tables (search hits, triggers,
// statistics records, bookmarks): the docked panels, their cell, bookmark and go-to answers, the
// tables' bookmark actions, and bringing a record into view. The lists and bookmarks themselves
// are kept by PASideLists; the part answers for the window's tables and models.
#include <QModelIndex>
#include <QString>
#include <QVariant>

#include <atomic>
#include <utility>
#include <vector>

class PASubWindow;
class QTableView;
class QAction;
class cRecordList;

class PaSideListPart
{
public:
    explicit PaSideListPart(PASubWindow &window) : w(window) {}

    void BuildSideLists();
    void ShowSideLists(int kind, bool on);
    cRecordList *CreateSideList(int kind, QTableView *view);
    int NextSideListNumber(int kind) const;
    void RemoveSideLists();
    void RebuildSideLists();
    void ResetRecordLists(int kind);
    void UpdateStatisticsLists();
    void OnUpdateResultWinData();

    // While a file loads, each of its sections may set the table count again: the panels are
    // made once, when the last hold is released.
    void HoldRebuilds();
    void ReleaseRebuilds();
    class RebuildHold
    {
    public:
        explicit RebuildHold(PaSideListPart &part) : m_part(part) { m_part.HoldRebuilds(); }
        ~RebuildHold() { m_part.ReleaseRebuilds(); }
        RebuildHold(const RebuildHold &) = delete;
        RebuildHold &operator=(const RebuildHold &) = delete;

    private:
        PaSideListPart &m_part;
    };

    void onQueryDisplayData(QVariant &dat, QModelIndex index, int iType, int iID);
    QModelIndex QueryRealIdx(QModelIndex index, int iType, int &iRowColumn, int &iNewRow, int iID);
    int onGotoRecord(QModelIndex index, int iType, int iID, bool fDoit);
    void onIsBookmark(bool &fBMKState, QModelIndex index, int iType, int iID);
    void onBMKOper(int iOper, int iType, int iLine, int iID);

    void BuildTableMenus();
    void RetranslateTableMenus();
    QAction *TableAction(int table, int which) const;
    void doLineAddBMK();
    void doLineDelBMK();
    void doLineDelAllBMK();

    void onGotoRec(int iRec, int iID);
    void onPALineTextEdited(QString txt);
    void onRuntimeWidgetUpdateFocusRow(int iFocusRow);
    void onRuntimeWidgetSettingChanged();

private:
    std::vector<std::pair<int, int>> WantedPanels() const;
    void DockSideList(cRecordList *panel);
    int SideListColumn(int column, int table) const;
    int SideListRecord(const QModelIndex &index, int kind, int table) const;

    PASubWindow &w;
    std::atomic<int> m_holds{0};
    std::atomic<bool> m_rebuildPending{false};
};
