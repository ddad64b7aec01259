#pragma once
// The CAN page of the record filter: two hexadecimal identifier ranges, a data-length range, the
// frame formats and the frames with an error, each hiding what it names.

#include "apps/mixscope/protocol/pages/cCommonFilterDlg.h"

#include <memory>

class cCANFilter;
namespace Ui {
class CANFilterWidget;
}

class CANFilterWidget : public cCommonFilterDlg
{
    Q_OBJECT
public:
    explicit CANFilterWidget(cCANFilter *filter, QWidget *parent = nullptr);
    // The form's texts again after a language change.
    void RetranslateForm() override;
    ~CANFilterWidget() override;

    Ui::CANFilterWidget *Form() const { return ui.get(); }

public slots:
    void FilterApply() override;
    void FilterClear() override;
    void FilterUpdate2UI() override;

private:
    std::unique_ptr<Ui::CANFilterWidget> ui;
    cCANFilter *m_pFilter;
};
