#pragma once
// The SPI page of the record filter: byte patterns for SDI and SDO (each with its "Not"), and a
// lane whose records are hidden.

#include "apps/mixscope/protocol/pages/cCommonFilterDlg.h"

#include <memory>

class cSPIFilter;
namespace Ui {
class SPIFilterWidget;
}

class SPIFilterWidget : public cCommonFilterDlg
{
    Q_OBJECT
public:
    explicit SPIFilterWidget(cSPIFilter *filter, QWidget *parent = nullptr);
    // The form's texts again after a language change.
    void RetranslateForm() override;
    ~SPIFilterWidget() override;

    Ui::SPIFilterWidget *Form() const { return ui.get(); }

public slots:
    void FilterApply() override;
    void FilterClear() override;
    void FilterUpdate2UI() override;

private:
    std::unique_ptr<Ui::SPIFilterWidget> ui;
    cSPIFilter *m_pFilter;
};
