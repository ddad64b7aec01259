#pragma once
// The PWM page of the record filter: an empty page, since the module makes no records.

#include "apps/mixscope/protocol/pages/cCommonFilterDlg.h"

class cPWMFilter;

class PWMFilterWidget : public cCommonFilterDlg
{
    Q_OBJECT
public:
    explicit PWMFilterWidget(cPWMFilter *filter, QWidget *parent = nullptr);
    ~PWMFilterWidget() override;

    cPWMFilter *Filter() const { return m_pFilter; }

public slots:
    void FilterApply() override {}
    void FilterClear() override {}
    void FilterUpdate2UI() override {}

private:
    cPWMFilter *m_pFilter;
};
