#pragma once
// Base of every protocol filter widget: the controls into the filter block (FilterApply), the
// filter back to its reset state (FilterClear), the filter block into the controls
// (FilterUpdate2UI, which starts with ClearChildWidgets).

#include "apps/mixscope/protocol/pages/cCommonWidgetChange.h"

class cCommonFilterDlg : public cCommonWidgetChange
{
    Q_OBJECT
public slots:
    virtual void FilterApply() = 0;
    virtual void FilterClear() = 0;
    virtual void FilterUpdate2UI() = 0;
};
