#pragma once
// The MIPI SPMI page of the record filter: up to eight (command, address, register address,
// error) conditions, added one at a time in the condition dialog or deleted from the list, and
// whether the matching records are shown or hidden. It edits a working copy of the filter
// block until FilterApply.

#include "apps/mixscope/protocol/modules/common/ModuleFilters.h"
#include "apps/mixscope/protocol/modules/spmi/cSPMIFilter.h"
#include "apps/mixscope/protocol/pages/cCommonFilterDlg.h"

#include <QDialog>
#include <QString>

#include <cstdint>
#include <memory>

class QObject;
class QStandardItemModel;
class cEditValueChecker;
namespace Ui {
class cSPMIFilterWidget;
class cSPMIFilterSettingDlg;
}

// The condition the dialog returns.
struct SPMIFilterCondition
{
    int32_t command = -1;   // command table row, -1 any
    uint8_t address = 0;    // bits 3..0 the value, bit 4 a master id
    uint8_t addressMask = 0;
    uint16_t registerValue = 0;
    uint16_t registerMask = 0;
    uint8_t reserved[2] = {};
    int32_t error = -1;     // error name index, -1 any
};
static_assert(sizeof(SPMIFilterCondition) == 16, "the condition is a 16-byte record");

QString SPMICommandChoiceText(int32_t row);
QString SPMIErrorChoiceText(int32_t index);
QString SPMIAddressConditionText(uint8_t address, uint8_t mask);
QString SPMIRegisterConditionText(uint16_t value, uint16_t mask);

class cSPMIFilterSettingDlg : public QDialog
{
    Q_OBJECT
public:
    explicit cSPMIFilterSettingDlg(const SPMIFilterCondition &initial, QWidget *parent = nullptr);
    ~cSPMIFilterSettingDlg() override;

    Ui::cSPMIFilterSettingDlg *Form() const { return ui.get(); }
    SPMIFilterCondition GetCondition() const { return m_condition; }
    void FillChoices();

public slots:
    void on_bnOK_clicked();
    void on_bnCancel_clicked();
    void on_EditValueErr(QObject *entry, bool error);

private:
    std::unique_ptr<Ui::cSPMIFilterSettingDlg> ui;
    SPMIFilterCondition m_condition;
    std::unique_ptr<cEditValueChecker> m_pChecker;
    bool m_bAddressError = false;
    bool m_bRegisterError = false;
};

class cSPMIFilterWidget : public cCommonFilterDlg
{
    Q_OBJECT
public:
    explicit cSPMIFilterWidget(cSPMIFilter *filter, QWidget *parent = nullptr);
    // The form's texts again after a language change.
    void RetranslateForm() override;
    ~cSPMIFilterWidget() override;

    Ui::cSPMIFilterWidget *Form() const { return ui.get(); }
    QStandardItemModel *Model() const { return m_pModel; }
    const uint8_t *Working() const { return m_working; }
    cSPMIFilter *Filter() const { return m_pFilter; }
    void RefillTable();

public slots:
    void FilterApply() override;
    void FilterClear() override;
    void FilterUpdate2UI() override;
    void on_bnAddCondition_clicked();
    void on_bnDelete_clicked();

private:
    std::unique_ptr<Ui::cSPMIFilterWidget> ui;
    cSPMIFilter *m_pFilter;
    QStandardItemModel *m_pModel;
    uint8_t m_working[SPMIFilterBlock::kSize] = {};
    ConditionTable m_table;
};
