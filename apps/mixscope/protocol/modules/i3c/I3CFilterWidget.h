#pragma once
// The I3C page of the record filter: up to eight conditions (frame type, CCC command) in a
// working copy of the filter block, written back on Apply; and the small dialog in which one
// condition is picked.

#include "apps/mixscope/protocol/modules/i3c/cI3CFilter.h"
#include "apps/mixscope/protocol/pages/cCommonFilterDlg.h"

#include <QDialog>

#include <cstdint>

class QComboBox;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;

class I3CFilterSettingDlg : public QDialog
{
    Q_OBJECT
public:
    struct Pair
    {
        int32_t frame = 0;
        int32_t command = 0;
    };
    I3CFilterSettingDlg(const Pair *pair, QWidget *parent = nullptr);

    Pair Picked() const { return m_pair; }

    QComboBox *cbFrameFilter = nullptr;
    QComboBox *cbCmdFilter = nullptr;
    QPushButton *bnOK = nullptr;
    QPushButton *bnCancel = nullptr;

public slots:
    void on_bnOK_clicked();
    void on_bnCancel_clicked();
    void on_cbFrameFilter_currentIndexChanged(int) {}
    void on_cbCmdFilter_currentIndexChanged(int) {}

private:
    Pair m_pair;
};

class I3CFilterWidget : public cCommonFilterDlg
{
    Q_OBJECT
public:
    explicit I3CFilterWidget(cI3CFilter *filter, QWidget *parent = nullptr);

    QRadioButton *raShow = nullptr;
    QRadioButton *raHide = nullptr;
    QTableView *tbCondition = nullptr;
    QPushButton *bnAddCondition = nullptr;
    QPushButton *bnDelete = nullptr;
    QStandardItemModel *Model() const { return m_pModel; }
    const uint8_t *WorkingCopy() const { return m_work; }

public slots:
    void FilterApply() override;
    void FilterClear() override;
    void FilterUpdate2UI() override;
    void on_bnAddCondition_clicked();
    void on_bnDelete_clicked();

private:
    void RefreshList();
    int32_t Count() const;

    cI3CFilter *m_pFilter;
    QStandardItemModel *m_pModel = nullptr;
    uint8_t m_work[I3CFilterBlock::kSize] = {};
};
