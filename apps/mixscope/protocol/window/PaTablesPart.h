#pragma once
// The window's record tables: their models and filters, the current record and its detail, the
#include "apps/mixscope/protocol/window/PASubWindow.h"

class PaTablesPart
{
public:
    explicit PaTablesPart(PASubWindow &window) : win(window) {}

    int DetailColumn(int table) const;
    void SetModel();
    void MakeGraphicContainer();
    void ShowGraphicItem();
    void SetCurrProtocolFieldInfo();
    void ResetFilterModel();
    void SetModelConnect();
    // The module's column widths on both tables.
    void SetColumnWidths();
    // The module's columns on both tables when they are no longer the ones shown.
    void FollowModuleColumns();
    // The columns of `table` widened where the texts of rows `first` to `last` (new or changed
    // rows; a bounded number of them) would be cut, as a time with its duration and date would
    // be; a user's wider column stays.
    static void WidenColumnsToTexts(QTableView &table, int first, int last);
    void UpdateDataModelUI();
    void RefreshTables();
    void OnNeedRepiant();
    void AddRow(QList<QVariant> * a0);
    void AddRowWfm(QList<QVariant> * a0, QList<QVariant> * a1);
    void EndAddRow();
    void ScrollToRow(int row);
    void on_ShowLatest();
    void ToBottom(bool fBottom);
    void OnScrollBarPress();
    void OnScrollBarRelease();
    void OnScrollBarTriggered(int iAction);
    void on_tableView_clicked(const QModelIndex &index);
    void on_tableView_2_clicked(const QModelIndex &index);
    void on_TableViewcurrentChanged(const QModelIndex &current, const QModelIndex & a1);
    void on_TableView2currentChanged(const QModelIndex &current, const QModelIndex & a1);
    void CurrentChanged(int table, const QModelIndex &current);
    void SelectRecordRow(const QModelIndex &index, bool fSearchFields);
    void ActivateTable();
    void onTableView_Show(int mode);
    void on_SetTabViewIndex(QModelIndex &index);
    void TableViewDBClicked(QModelIndex index);
    void TableView2DBClicked(QModelIndex index);
    void TableViewDBClicked_Proc(QModelIndex index, int iRptIdx);
    void on_tableView_entered(const QModelIndex &index);
    void on_tableView_2_entered(const QModelIndex &index);
    void on_TableViewHintTimer();
    void on_TableView2HintTimer();
    void TrackHint(const QModelIndex &index, int table);
    void ShowHint(int table);
    void doCopyAction();
    void CopyCurrentRow();
    QVariant RecordData(const QModelIndex &index, int table, int role);
    void ShowRecordDetail();
    void ShowDetail(const QString &text);
    bool HasRecords();
    void SetPcapButton();

private:
    // The titles (and value kinds) of the module's columns for table t.
    QStringList ModuleColumns(int t, QList<int> *types) const;

    PASubWindow &win;
};
