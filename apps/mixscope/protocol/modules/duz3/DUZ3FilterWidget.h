#pragma once
// The DUZ3 page of the record filter: only CRC errors, all errors, or up to eight packet
// conditions picked in a small dialog and listed in a table, whose matching records are shown
// or hidden. It edits a working copy of the filter block until FilterApply.

#include "apps/mixscope/protocol/pages/cCommonFilterDlg.h"

#include <QDialog>
#include <QItemSelection>
#include <QTableView>

#include <cstdint>
#include <memory>

class QStandardItemModel;
class cDUZ3Filter;
namespace Ui {
class DUZ3FilterWidget;
class DUZ3FilterSettingDlg;
}

// A row-selecting table that toggles a row's selection by click and says when the selection
// changed.
class AbstractTableView : public QTableView
{
    Q_OBJECT
public:
    explicit AbstractTableView(QWidget *parent = nullptr);
    void setModel(QAbstractItemModel *model) override;

signals:
    void currentSelectionChanged();

public slots:
    void on_CurrentSelectionChanged(const QItemSelection &curr, const QItemSelection &prev);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

class DUZ3FilterTableView : public AbstractTableView
{
    Q_OBJECT
public:
    using AbstractTableView::AbstractTableView;
};

// The condition dialog: one packet type and, for an acknowledgement packet, its type; OK writes
// the condition into slot ConditionCount of the caller's settings (the caller raises the count).
class DUZ3FilterSettingDlg : public QDialog
{
    Q_OBJECT
public:
    // settings: a whole filter block (its bytes 40 to 323 are the settings filled).
    DUZ3FilterSettingDlg(uint8_t *settings, QWidget *parent = nullptr);
    ~DUZ3FilterSettingDlg() override;
    Ui::DUZ3FilterSettingDlg *Form() const { return ui.get(); }

public slots:
    void on_bnOK_clicked();
    void on_bnCancel_clicked();
    void on_cbPacketType_currentIndexChanged(int index);

private:
    std::unique_ptr<Ui::DUZ3FilterSettingDlg> ui;
    uint8_t *m_pSettings;
};

class DUZ3FilterWidget : public cCommonFilterDlg
{
    Q_OBJECT
public:
    explicit DUZ3FilterWidget(cDUZ3Filter *filter, QWidget *parent = nullptr);
    // The form's texts again after a language change.
    void RetranslateForm() override;
    ~DUZ3FilterWidget() override;

    Ui::DUZ3FilterWidget *Form() const { return ui.get(); }
    QStandardItemModel *Model() const { return m_pModel.get(); }
    DUZ3FilterTableView *Table() const { return m_pTable; }
    uint8_t *Working() { return m_working; }

public slots:
    void FilterApply() override;
    void FilterClear() override;
    void FilterUpdate2UI() override;
    void on_bnAddCondition_clicked();
    void on_bnDelete_clicked();
    void on_raShow_clicked(bool checked);
    void on_raHide_clicked(bool checked);
    void on_ckOnlyShowCRCErr_stateChanged(int state);
    void on_ckShowAllError_stateChanged(int state);
    void onCurrentSelectionChanged();

private:
    void UpdateFilterUI();
    void RebuildConditionList();
    void setFlag(uint16_t bit, bool on);

    std::unique_ptr<Ui::DUZ3FilterWidget> ui;
    std::unique_ptr<QStandardItemModel> m_pModel;
    DUZ3FilterTableView *m_pTable = nullptr;
    cDUZ3Filter *m_pFilter;
    uint8_t m_working[324] = {};
};
