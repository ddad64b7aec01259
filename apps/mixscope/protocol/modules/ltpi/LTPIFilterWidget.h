#pragma once
// The filter page of one LTPI table: a check box per frame type with a direction choice (frame
// table), or a check box per tunneled channel (tunnel table), and whether the checked items'
// records are the only ones shown or the ones hidden.

#include "apps/mixscope/protocol/pages/cCommonFilterDlg.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QRadioButton;
class cLTPIFilter;

class LTPIFilterWidget : public cCommonFilterDlg
{
    Q_OBJECT
public:
    explicit LTPIFilterWidget(cLTPIFilter *filter, QWidget *parent = nullptr);
    ~LTPIFilterWidget() override;

    bool IsTunnel() const { return m_fTunnel; }
    const QList<QCheckBox *> &Items() const { return m_items; }
    QComboBox *cbDirection = nullptr;   // null for the tunnel table
    QRadioButton *rbShowOnly = nullptr;
    QRadioButton *rbHide = nullptr;

public slots:
    void FilterApply() override;
    void FilterClear() override;
    void FilterUpdate2UI() override;

private:
    void BuildPage();

    cLTPIFilter *m_pFilter;
    bool m_fTunnel;
    QList<QCheckBox *> m_items;
};
