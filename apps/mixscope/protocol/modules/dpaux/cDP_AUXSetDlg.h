#pragma once
// The DisplayPort AUX page of the protocol settings dialog: the AUX line and the optional HPD
// line, the threshold, the AUX bit rate, whether DPCD and sideband detail rows go into the
// report, and the DisplayPort / eDP version picker.

#include "apps/mixscope/protocol/pages/cCommonSetDlg.h"

class QCheckBox;
class QGridLayout;
class DpVerDlg;
class cDP_AUXParam;

class cDP_AUXSetDlg : public cCommonSetDlg
{
    Q_OBJECT
public:
    explicit cDP_AUXSetDlg(cDP_AUXParam *param, QWidget *parent = nullptr);
    ~cDP_AUXSetDlg() override;

    DpVerDlg *VersionPicker() const { return m_pVer; }

    QCheckBox *ckDeatil = nullptr;
    QGridLayout *m_ChannelGridLayout = nullptr;
    QGridLayout *m_VerGridLayout = nullptr;
    QGridLayout *m_ThresGridLayout = nullptr;

public slots:
    void SettingOK() override;
    void SettingDefault() override;

private:
    cDP_AUXParam *m_pParam;
    DpVerDlg *m_pVer = nullptr;
};
