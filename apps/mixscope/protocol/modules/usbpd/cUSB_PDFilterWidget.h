#pragma once
// The USB PD page of the record filter: two checkable lists, the ordered sets and the message
// types, each with a "ClearAll" button; checked items are hidden.

#include "apps/mixscope/protocol/pages/cCommonFilterDlg.h"

class cUSB_PDFilter;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class cUSB_PDFilterWidget : public cCommonFilterDlg
{
    Q_OBJECT
public:
    explicit cUSB_PDFilterWidget(cUSB_PDFilter *filter, QWidget *parent = nullptr);
    ~cUSB_PDFilterWidget() override;

    // The message code of each item of the message list, -1 for "Reserved" (selects nothing).
    static int MessageCodeAt(int position);

    QListWidget *m_ListWgtSOP = nullptr;
    QListWidget *m_ListWgtMsgType = nullptr;
    QPushButton *m_bnSOPClearAll = nullptr;
    QPushButton *m_bnMsgTypeClearAll = nullptr;

public slots:
    void FilterApply() override;
    void FilterClear() override;
    void FilterUpdate2UI() override;
    void Press_SOP();
    void Press_MsgType();
    void on_m_bnSOPClearAll_clicked();
    void on_m_bnMsgTypeClearAll_clicked();

private:
    void ClearSOPSelect();
    void ClearMsgTypeSelect();
    void ActiveChkSOP();
    void ActiveChkMsgType();

    cUSB_PDFilter *m_pFilter;
};
