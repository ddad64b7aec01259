#pragma once
// The USB 1.1 page of the protocol settings dialog: the D+ and D- channels and the data rate
// (12 Mbit/s full speed or 1.5 Mbit/s low speed) through the channel picker, and the threshold,
// edited in the module's parameter block.

#include "apps/mixscope/protocol/pages/cCommonSetDlg.h"

class cUSB11Param;
class QGridLayout;

class cUSB11SetDlg : public cCommonSetDlg
{
    Q_OBJECT
public:
    explicit cUSB11SetDlg(cUSB11Param *param, QWidget *parent = nullptr);
    ~cUSB11SetDlg() override;

public slots:
    void SettingOK() override;
    void SettingDefault() override;

private:
    cUSB11Param *m_pParam;
    QGridLayout *m_ChannelGridLayout = nullptr;
    QGridLayout *m_ThresGridLayout = nullptr;
};
