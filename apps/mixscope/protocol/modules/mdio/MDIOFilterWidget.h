#pragma once
// The MDIO page of the record filter: PHY address, register or device address and data or
// address value conditions with their "Not" boxes, and the operations to hide, edited in the
// module's filter block.

#include "apps/mixscope/protocol/pages/cCommonFilterDlg.h"

#include <memory>

class cMDIOFilter;
namespace Ui {
class MDIOFilterWidget;
}

class MDIOFilterWidget : public cCommonFilterDlg
{
    Q_OBJECT
public:
    explicit MDIOFilterWidget(cMDIOFilter *filter, QWidget *parent = nullptr);
    // The form's texts again after a language change.
    void RetranslateForm() override;
    ~MDIOFilterWidget() override;

    Ui::MDIOFilterWidget *Form() const { return ui.get(); }

public slots:
    void FilterApply() override;
    void FilterClear() override;
    void FilterUpdate2UI() override;

private:
    std::unique_ptr<Ui::MDIOFilterWidget> ui;
    cMDIOFilter *m_pFilter;
};
