#pragma once
// The HID over I2C page of the record filter: six boxes over the module's filter block.

#include "apps/mixscope/protocol/pages/cCommonFilterDlg.h"

#include <memory>

class cHIDOverI2CFilter;
namespace Ui {
class HIDOverI2CFilterWidget;
}

class HIDOverI2CFilterWidget : public cCommonFilterDlg
{
    Q_OBJECT
public:
    explicit HIDOverI2CFilterWidget(cHIDOverI2CFilter *filter, QWidget *parent = nullptr);
    // The form's texts again after a language change.
    void RetranslateForm() override;
    ~HIDOverI2CFilterWidget() override;

    Ui::HIDOverI2CFilterWidget *Form() const { return ui.get(); }

public slots:
    void FilterApply() override;
    void FilterClear() override;
    void FilterUpdate2UI() override;

private:
    std::unique_ptr<Ui::HIDOverI2CFilterWidget> ui;
    cHIDOverI2CFilter *m_pFilter;
};
