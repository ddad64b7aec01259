#pragma once
// The PMBus page of the record filter: address, command, R/W, PEC and acknowledgement
// conditions, edited in the module's filter block.

#include "apps/mixscope/protocol/pages/cCommonFilterDlg.h"

#include <memory>

class cPMBusFilter;
namespace Ui {
class PMBusFilterWidget;
}

class PMBusFilterWidget : public cCommonFilterDlg
{
    Q_OBJECT
public:
    explicit PMBusFilterWidget(cPMBusFilter *filter, QWidget *parent = nullptr);
    // The form's texts again after a language change.
    void RetranslateForm() override;
    ~PMBusFilterWidget() override;

    Ui::PMBusFilterWidget *Form() const { return ui.get(); }

public slots:
    void FilterApply() override;
    void FilterClear() override;
    void FilterUpdate2UI() override;

private:
    std::unique_ptr<Ui::PMBusFilterWidget> ui;
    cPMBusFilter *m_pFilter;
};
