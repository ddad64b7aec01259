#pragma once
// The CAN / CAN FD page of the protocol settings dialog: the bus line (an analyser channel with
// its threshold, or the instrument's CAN port), the nominal bit rate, CAN FD with its CRC kind
// and data-phase rate, and the sample point. The capture's sample rate follows the data-phase
// rate.

#include "apps/mixscope/protocol/pages/cCommonSetDlg.h"

#include <memory>

class cCANParam;
namespace Ui {
class cCANSetDlg;
}

class cCANSetDlg : public cCommonSetDlg
{
    Q_OBJECT
public:
    explicit cCANSetDlg(cCANParam *param, QWidget *parent = nullptr);
    ~cCANSetDlg() override;

    Ui::cCANSetDlg *Form() const { return ui.get(); }

public slots:
    void SettingOK() override;
    void SettingDefault() override;
    void Update(cCANParam *param);
    void on_m_cbCANFD_clicked(bool checked);
    void on_m_sdSamplePoint_sliderMoved(int position);

public:
    // The form has no such slider: kept as a plain member, so that the form's automatic
    // connections do not look for one.
    void on_horizontalSlider_sliderMoved(int position);

private:
    bool hasPort() const;

    std::unique_ptr<Ui::cCANSetDlg> ui;
    cCANParam *m_pParam;
};
