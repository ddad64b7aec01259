#pragma once
// The MIPI RFFE page of the protocol settings dialog: the SCLK and SDATA channels, the sample
// rate, the threshold, and the trigger-on choices (bus park cycle, parity and frame errors, and
// one RFFE packet condition edited in the RFFE trigger family's packet dialog).

#include "apps/mixscope/protocol/modules/common/cMipiTwoWireSetDlg.h"

#include <QString>

#include <memory>

class cRFFEParam;
namespace Ui {
class cRFFESetDlg;
}

class cRFFESetDlg : public cMipiTwoWireSetDlg
{
    Q_OBJECT
public:
    explicit cRFFESetDlg(cRFFEParam *param, QWidget *parent = nullptr);
    ~cRFFESetDlg() override;

    Ui::cRFFESetDlg *Form() const { return ui.get(); }

    // "CMD:" and the stored condition's command name ("Any" while record byte 3, the command
    // mask, is 0, or for a name index outside the list).
    static QString PacketText(const uint8_t *block);

public slots:
    void SettingOK() override;
    void SettingDefault() override;
    void on_bnRFFEpacket_clicked();
    void on_ckRFFEpacket_clicked(bool checked);

private:
    std::unique_ptr<Ui::cRFFESetDlg> ui;
    cRFFEParam *m_pParam;
};
