#pragma once
// The UART page of the record filter: the line whose records are hidden, or none.

#include "apps/mixscope/protocol/pages/cCommonFilterDlg.h"

#include <memory>

class cUARTFilter;
namespace Ui {
class UARTFilterWidget;
}

class UARTFilterWidget : public cCommonFilterDlg
{
    Q_OBJECT
public:
    explicit UARTFilterWidget(cUARTFilter *filter, QWidget *parent = nullptr);
    // The form's texts again after a language change.
    void RetranslateForm() override;
    ~UARTFilterWidget() override;

    Ui::UARTFilterWidget *Form() const { return ui.get(); }

public slots:
    void FilterApply() override;
    void FilterClear() override;
    void FilterUpdate2UI() override;

private:
    std::unique_ptr<Ui::UARTFilterWidget> ui;
    cUARTFilter *m_pFilter;
};
