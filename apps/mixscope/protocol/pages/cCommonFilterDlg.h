#pragma once
// Base of every protocol filter widget: the controls into the filter block (FilterApply), the
// filter back to its reset state (FilterClear), the filter block into the controls
// (FilterUpdate2UI, which starts with ClearChildWidgets).

#include "apps/mixscope/protocol/pages/cCommonWidgetChange.h"

#include <QEvent>

class cCommonFilterDlg : public cCommonWidgetChange
{
    Q_OBJECT
public slots:
    virtual void FilterApply() = 0;
    virtual void FilterClear() = 0;
    virtual void FilterUpdate2UI() = 0;

protected:
    // A language change: the widget's texts again in the language now in use (a form's own
    // retranslation and the list items the widget added).
    virtual void RetranslateForm() {}
    void changeEvent(QEvent *event) override
    {
        cCommonWidgetChange::changeEvent(event);
        if (event->type() == QEvent::LanguageChange)
            RetranslateForm();
    }
};
