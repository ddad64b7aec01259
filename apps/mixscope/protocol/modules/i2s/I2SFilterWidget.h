#pragma once
// The I2S page of the record filter: the one channel whose records stay shown, or none.

#include "apps/mixscope/protocol/pages/cCommonFilterDlg.h"

#include <memory>

class cI2SFilter;
namespace Ui {
class I2SFilterWidget;
}

class I2SFilterWidget : public cCommonFilterDlg
{
    Q_OBJECT
public:
    explicit I2SFilterWidget(cI2SFilter *filter, QWidget *parent = nullptr);
    // The form's texts again after a language change.
    void RetranslateForm() override;
    ~I2SFilterWidget() override;

    Ui::I2SFilterWidget *Form() const { return ui.get(); }

public slots:
    void FilterApply() override;
    void FilterClear() override;
    void FilterUpdate2UI() override;

private:
    std::unique_ptr<Ui::I2SFilterWidget> ui;
    cI2SFilter *m_pFilter;
};
