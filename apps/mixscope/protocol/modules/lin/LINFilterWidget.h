#pragma once
// The LIN page of the record filter: an identifier, a protected identifier and a data byte to
// hide, each as two hexadecimal digits.

#include "apps/mixscope/protocol/pages/cCommonFilterDlg.h"

#include <memory>

class cLINFilter;
namespace Ui {
class LINFilterWidget;
}

class LINFilterWidget : public cCommonFilterDlg
{
    Q_OBJECT
public:
    explicit LINFilterWidget(cLINFilter *filter, QWidget *parent = nullptr);
    // The form's texts again after a language change.
    void RetranslateForm() override;
    ~LINFilterWidget() override;

    Ui::LINFilterWidget *Form() const { return ui.get(); }

public slots:
    void FilterApply() override;
    void FilterClear() override;
    void FilterUpdate2UI() override;

private:
    std::unique_ptr<Ui::LINFilterWidget> ui;
    cLINFilter *m_pFilter;
};
