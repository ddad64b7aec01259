#pragma once
// The USB 1.1 page of the record filter: one check box per PID whose records are hidden.

#include "apps/mixscope/protocol/pages/cCommonFilterDlg.h"

class cUSB11Filter;
class QCheckBox;

class USB11FilterWidget : public cCommonFilterDlg
{
    Q_OBJECT
public:
    static constexpr int kBoxes = 10;

    explicit USB11FilterWidget(cUSB11Filter *filter, QWidget *parent = nullptr);
    ~USB11FilterWidget() override;

    // The box of record type 0 (SOF) to 9 (PRE).
    QCheckBox *Box(int type) const { return type >= 0 && type < kBoxes ? m_boxes[type] : nullptr; }

public slots:
    void FilterApply() override;
    void FilterClear() override;
    void FilterUpdate2UI() override;

private:
    cUSB11Filter *m_pFilter;
    QCheckBox *m_boxes[kBoxes] = {};
};
