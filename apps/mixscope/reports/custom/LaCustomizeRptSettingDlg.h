#pragma once
// The columns of the customised report, picked in a tree with check boxes: a channel or bus
// label is one entry, a decode label a parent entry over its report's fields. A preview row
// shows the report's column titles.

#include "apps/mixscope/reports/custom/CustRptColumn.h"

#include <QDialog>
#include <QList>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;
class WaveformViewDoor;

class LaCustomizeRptSettingDlg : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kLabelNameRole = Qt::UserRole + 1;   // 257
    static constexpr int kDecoderNameRole = Qt::UserRole + 2; // 258
    static constexpr int kEntryKindRole = Qt::UserRole + 3;   // 259: 1 a label entry, 0 a decode label

    LaCustomizeRptSettingDlg(WaveformViewDoor *area, QWidget *parent = nullptr);
    ~LaCustomizeRptSettingDlg() override;

    void SetColumns(const QList<CUST_RPT_COLUMN> &columns);
    QList<CUST_RPT_COLUMN> GetColumns() const;

    QTreeWidget *Tree() const { return twSetup; }
    QStandardItemModel *PreviewModel() const { return m_pPreview; }

public slots:
    void on_bnOK_clicked();
    void on_bnCancel_clicked();
    void on_TreeItemChanged(QTreeWidgetItem *pItem, int iCol);
    void on_UpdateRootCheckStatus();
    void on_UpdateSelection();

private:
    void BuildForm();
    void FillTree();

    QVBoxLayout *verticalLayout = nullptr;
    QTreeWidget *twSetup = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QLabel *label_2 = nullptr;
    QLabel *lbColumnUsed = nullptr;
    QTableView *tbPreview = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QPushButton *bnOK = nullptr;
    QPushButton *bnCancel = nullptr;
    WaveformViewDoor *m_pArea;
    QStandardItemModel *m_pPreview = nullptr;
};
