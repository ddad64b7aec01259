#pragma once
// The SMBus page of the record filter: address, up to eight commands, SPD devices, PEC,
// acknowledgement and R/W conditions, edited in the module's filter block. Each box names what
// the filter hides.

#include "apps/mixscope/protocol/pages/cCommonFilterDlg.h"

#include <memory>

class cSMBusFilter;
namespace Ui {
class SMBusFilterWidget;
}

class SMBusFilterWidget : public cCommonFilterDlg
{
    Q_OBJECT
public:
    explicit SMBusFilterWidget(cSMBusFilter *filter, QWidget *parent = nullptr);
    // The form's texts again after a language change.
    void RetranslateForm() override;
    ~SMBusFilterWidget() override;

    Ui::SMBusFilterWidget *Form() const { return ui.get(); }

public slots:
    void FilterApply() override;
    void FilterClear() override;
    void FilterUpdate2UI() override;

private:
    std::unique_ptr<Ui::SMBusFilterWidget> ui;
    cSMBusFilter *m_pFilter;
};
