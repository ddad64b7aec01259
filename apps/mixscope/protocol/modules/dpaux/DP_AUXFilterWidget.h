#pragma once
// The DisplayPort AUX page of the record filter: three check lists (request kinds, reply kinds,
// DPCD addresses) with their Select All and Delete All buttons, and four check boxes. A ticked
// item hides the records that match it.

#include "apps/mixscope/protocol/pages/cCommonFilterDlg.h"

class QCheckBox;
class QListWidget;
class QPushButton;
class cDP_AUXFilter;

class DP_AUXFilterWidget : public cCommonFilterDlg
{
    Q_OBJECT
public:
    explicit DP_AUXFilterWidget(cDP_AUXFilter *filter, QWidget *parent = nullptr);
    ~DP_AUXFilterWidget() override;

    QListWidget *listWidgetReq = nullptr;
    QListWidget *listWidgetRep = nullptr;
    QListWidget *listWidget = nullptr;
    QCheckBox *cbHideWake = nullptr;
    QCheckBox *cbHideWakeAck = nullptr;
    QCheckBox *cbDetail = nullptr;
    QCheckBox *cbUnknown = nullptr;

public slots:
    void on_pbSelAllSource_clicked();
    void on_pbSelAllSink_clicked();
    void on_pbSelAllAddr_clicked();
    void on_pbDelAllSource_clicked();
    void on_pbDelAllSink_clicked();
    void on_pbDelAllAddr_clicked();
    void FilterApply() override;
    void FilterClear() override;
    void FilterUpdate2UI() override;

private:
    void checkAll(QListWidget *list, bool checked);

    cDP_AUXFilter *m_pFilter;
};
