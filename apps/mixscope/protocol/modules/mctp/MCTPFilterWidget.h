#pragma once
// The filter page of one MCTP table: up to eight conditions (a packet type and an I3C command
// for the packet table, a message type for the message table), added through a small dialog and
// listed in a table, and whether matching records are shown or hidden. The page edits a copy of
// the filter block; Apply copies it into the filter.

#include "apps/mixscope/protocol/pages/cCommonFilterDlg.h"

#include <QDialog>

#include <cstdint>
#include <utility>

class QComboBox;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;
class cMCTPFilter;

class MCTPFilterSettingDlg : public QDialog
{
    Q_OBJECT
public:
    MCTPFilterSettingDlg(std::pair<int, int> initial, int list, QWidget *parent = nullptr);
    std::pair<int, int> GetCondition() const { return m_result; }

    QComboBox *cbFrameFilter = nullptr;
    QComboBox *cbCmdFilter = nullptr;
    QPushButton *bnOK = nullptr;
    QPushButton *bnCancel = nullptr;

public slots:
    void on_bnOK_clicked();
    void on_bnCancel_clicked() { reject(); }
    void on_cbFrameFilter_currentIndexChanged(int index);

private:
    std::pair<int, int> m_result{0, 0};
    int m_iList;
};

class MCTPFilterWidget : public cCommonFilterDlg
{
    Q_OBJECT
public:
    MCTPFilterWidget(cMCTPFilter *filter, int list, QWidget *parent = nullptr);
    ~MCTPFilterWidget() override;

    void RefreshConditionTable();
    // Adds a condition as an accepted dialog would; false when it is empty or eight are listed.
    bool AddCondition(std::pair<int, int> condition);
    const uint8_t *WorkingCopy() const { return m_copy; }

    QRadioButton *raHide = nullptr;
    QRadioButton *raShow = nullptr;
    QTableView *tbCondition = nullptr;
    QPushButton *bnAddCondition = nullptr;
    QPushButton *bnDelete = nullptr;
    QStandardItemModel *m_pModel = nullptr;

public slots:
    void FilterApply() override;
    void FilterClear() override;
    void FilterUpdate2UI() override;
    void on_bnAddCondition_clicked();
    void on_bnDelete_clicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool empty(int i) const;
    void applyColumnWidths();
    cMCTPFilter *m_pFilter;
    int m_iList;
    uint8_t m_copy[112] = {};
};
