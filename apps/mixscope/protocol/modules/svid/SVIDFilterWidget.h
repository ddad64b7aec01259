#pragma once
// The SVID page of the record filter: up to eight (address, command, acknowledge) conditions,
// added one at a time in the condition dialog or deleted from the list, and whether the
// matching records are shown or hidden. It edits a working copy of the filter block until
// FilterApply.

#include "apps/mixscope/protocol/modules/common/ModuleFilters.h"
#include "apps/mixscope/protocol/modules/svid/cSVIDFilter.h"
#include "apps/mixscope/protocol/pages/cCommonFilterDlg.h"

#include <QDialog>
#include <QString>

#include <cstdint>
#include <memory>

class QStandardItemModel;
namespace Ui {
class SVIDFilterWidget;
class SVIDFilterSettingDlg;
}

// The choices of one condition: 0 any, else the value + 1.
struct SVIDFilterCondition
{
    int32_t address = 0;
    int32_t command = 0;
    int32_t ack = 0;
};

QString SVIDAddressChoiceText(int32_t choice);
QString SVIDCommandChoiceText(int32_t choice);
QString SVIDAckChoiceText(int32_t choice);

class SVIDFilterSettingDlg : public QDialog
{
    Q_OBJECT
public:
    explicit SVIDFilterSettingDlg(const SVIDFilterCondition &initial, QWidget *parent = nullptr);
    ~SVIDFilterSettingDlg() override;

    Ui::SVIDFilterSettingDlg *Form() const { return ui.get(); }
    SVIDFilterCondition GetCondition() const { return m_condition; }

public slots:
    void on_bnOK_clicked();
    void on_bnCancel_clicked();
    void on_cbAddrFilter_currentIndexChanged(int index);
    void on_cbCmdFilter_currentIndexChanged(int index);
    void on_cbAckFilter_currentIndexChanged(int index);

private:
    std::unique_ptr<Ui::SVIDFilterSettingDlg> ui;
    SVIDFilterCondition m_condition;
};

class SVIDFilterWidget : public cCommonFilterDlg
{
    Q_OBJECT
public:
    explicit SVIDFilterWidget(cSVIDFilter *filter, QWidget *parent = nullptr);
    // The form's texts again after a language change.
    void RetranslateForm() override;
    ~SVIDFilterWidget() override;

    Ui::SVIDFilterWidget *Form() const { return ui.get(); }
    QStandardItemModel *Model() const { return m_pModel; }
    const uint8_t *Working() const { return m_working; }
    cSVIDFilter *Filter() const { return m_pFilter; }
    void RefillTable();

public slots:
    void FilterApply() override;
    void FilterClear() override;
    void FilterUpdate2UI() override;
    void on_bnAddCondition_clicked();
    void on_bnDelete_clicked();

private:
    std::unique_ptr<Ui::SVIDFilterWidget> ui;
    cSVIDFilter *m_pFilter;
    QStandardItemModel *m_pModel;
    uint8_t m_working[SVIDFilterBlock::kSize] = {};
    ConditionTable m_table;
};
