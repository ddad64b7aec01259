#pragma once
// The PROFIBUS page of the record filter: for each telegram kind a box that hides it and a box
// that hides everything else.

#include "apps/mixscope/protocol/pages/cCommonFilterDlg.h"

#include <memory>

class QCheckBox;
class cProfiBusFilter;
namespace Ui {
class ProfiBusFilterWidget;
}

class ProfiBusFilterWidget : public cCommonFilterDlg
{
    Q_OBJECT
public:
    explicit ProfiBusFilterWidget(cProfiBusFilter *filter, QWidget *parent = nullptr);
    // The form's texts again after a language change.
    void RetranslateForm() override;
    ~ProfiBusFilterWidget() override;

    Ui::ProfiBusFilterWidget *Form() const { return ui.get(); }

public slots:
    void FilterApply() override;
    void FilterClear() override;
    void FilterUpdate2UI() override;

private:
    QCheckBox *box(int option) const;

    std::unique_ptr<Ui::ProfiBusFilterWidget> ui;
    cProfiBusFilter *m_pFilter;
};
