#pragma once
// Base of every protocol settings page: the change tracker, the channel picker and threshold
// widget the page places in its layout, and the slots the protocol settings dialog drives
// (OK and Apply: SettingOK, Cancel: SettingCancel, Default: SettingDefault).

#include "apps/mixscope/protocol/pages/cCommonWidgetChange.h"

class cChannelWidget;
class cThresWidget;

class cCommonSetDlg : public cCommonWidgetChange
{
    Q_OBJECT
public:
    cCommonSetDlg();
    ~cCommonSetDlg() override;

    cChannelWidget *ChannelWidget() const { return m_pChannel; }
    cThresWidget *ThresWidget() const { return m_pThres; }

public slots:
    // Writes the controls into the parameter set.
    virtual void SettingOK() = 0;
    void SettingCancel() {}
    // Puts the defaults into the controls.
    virtual void SettingDefault() = 0;
    virtual void on_CustDlgClickOK() {}

protected:
    cChannelWidget *m_pChannel;
    cThresWidget *m_pThres;
};
