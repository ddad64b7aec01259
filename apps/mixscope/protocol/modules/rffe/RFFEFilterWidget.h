#pragma once
// The MIPI RFFE page of the record filter: up to eight (slave address, command) conditions,
// added one at a time in a small dialog or deleted from the list, and whether the matching
// records are shown or hidden. It edits a working copy of the filter block until FilterApply.

#include "apps/mixscope/protocol/modules/common/ModuleFilters.h"
#include "apps/mixscope/protocol/pages/cCommonFilterDlg.h"

#include <QDialog>
#include <QString>

#include <cstdint>
#include <memory>

class QStandardItemModel;
class cRFFEFilter;
namespace Ui {
class RFFEFilterWidget;
class RFFEFilterSettingDlg;
}

// The command names of the conditions: "---" (any), then the record types 1 to 14.
QString RFFEFilterCommandName(int index);
// "---" for 0 (any), else the slave address (value - 1) as one hexadecimal digit.
QString RFFEFilterSlaveText(int value);

// The condition dialog: a slave address ("---", "0" to "F") and a command, read back as their
// list positions after an accepted run.
class RFFEFilterSettingDlg : public QDialog
{
    Q_OBJECT
public:
    RFFEFilterSettingDlg(int32_t address, int32_t command, QWidget *parent = nullptr);
    ~RFFEFilterSettingDlg() override;

    Ui::RFFEFilterSettingDlg *Form() const { return ui.get(); }
    int32_t Address() const { return m_iPair[0]; }
    int32_t Command() const { return m_iPair[1]; }

public slots:
    void on_bnOK_clicked();
    void on_bnCancel_clicked();
    void on_cbAddrFilter_currentIndexChanged(int index);
    void on_cbCmdFilter_currentIndexChanged(int index);

private:
    std::unique_ptr<Ui::RFFEFilterSettingDlg> ui;
    int32_t m_iPair[2];
};

class RFFEFilterWidget : public cCommonFilterDlg
{
    Q_OBJECT
public:
    explicit RFFEFilterWidget(cRFFEFilter *filter, QWidget *parent = nullptr);
    // The form's texts again after a language change.
    void RetranslateForm() override;
    ~RFFEFilterWidget() override;

    Ui::RFFEFilterWidget *Form() const { return ui.get(); }
    QStandardItemModel *Model() const { return m_pModel; }
    const uint8_t *Working() const { return m_working; }

public slots:
    void FilterApply() override;
    void FilterClear() override;
    void FilterUpdate2UI() override;
    void on_bnAddCondition_clicked();
    void on_bnDelete_clicked();

private:
    void refreshTable();

    std::unique_ptr<Ui::RFFEFilterWidget> ui;
    cRFFEFilter *m_pFilter;
    QStandardItemModel *m_pModel;
    uint8_t m_working[112] = {};
    ConditionTable m_table;
};
