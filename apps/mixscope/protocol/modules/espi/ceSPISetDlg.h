#pragma once
// The eSPI page of the protocol settings dialog: I/O and Alert modes, protocol timing, the
// signal-to-channel assignment of up to four eSPI channels, the error triggers and the packet
// trigger (edited in the packet dialog), the sample rate and the threshold.

#include "apps/mixscope/protocol/pages/cCommonSetDlg.h"

#include <memory>

class ceSPIParam;
class JxSpinBox;
namespace Ui {
class ceSPISetDlg;
}

class ceSPISetDlg : public cCommonSetDlg
{
    Q_OBJECT
public:
    explicit ceSPISetDlg(ceSPIParam *param, QWidget *parent = nullptr);
    ~ceSPISetDlg() override;

    Ui::ceSPISetDlg *Form() const { return ui.get(); }
    JxSpinBox *ChannelBox(int k) const { return m_boxes[k]; }

public slots:
    void SettingOK() override;
    void SettingDefault() override;
    void onChannelEnableChange();
    void on_cbSampleRate_currentIndexChanged(int index);
    void on_bnCustTrigger_clicked();
    void on_ckCustTrigger_clicked();
    void on_ckAutoTiming_clicked();

private:
    void editPacket();
    void showPacketText();

    std::unique_ptr<Ui::ceSPISetDlg> ui;
    ceSPIParam *m_pParam;
    JxSpinBox *m_boxes[18] = {};
};
