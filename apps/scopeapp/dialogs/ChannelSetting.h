#pragma once
// The pop-up panel of one analog channel: on/off, coupling, bandwidth limit, probe, volts per
// division, vertical position, label and the waveform windows it is drawn in. It works on its own
// copy of the settings record and sends every change at once with its change flags; the main
// window hands changes made elsewhere back through on_UpdateCtrlParam. It closes by itself when
// the mouse has been away for half a second, on focus loss and on Escape, and deletes itself.

#include "apps/scopeapp/dialogs/ChannelSettingBase.h"

#include <QWidget>

#include <memory>

class CtrlPanelParam;
class QAction;
class QMenu;
class QPushButton;

class ChannelSetting : public ChannelSettingBase
{
    Q_OBJECT
public:
    ChannelSetting(const CtrlPanelParam &param, int channel, QWidget *parent = nullptr);
    ~ChannelSetting() override;

    const CtrlPanelParam &param() const { return *m_param; }
    QPushButton *bnCoupling = nullptr;
    QPushButton *bnBWL = nullptr;
    QPushButton *bnProbe = nullptr;
    QMenu *couplingMenu = nullptr;
    QMenu *bwlMenu = nullptr;
    QMenu *probeMenu = nullptr;

signals:
    void sig_CtrlParamChanged(CtrlPanelParam *pCtrlParam, int iChangeItem);

public slots:
    void onLabelNameChanged() override;
    void on_ckOnOff_clicked() override;
    void on_CouplingMenuTriggered(QAction *pAction);
    void on_BWLMenuTriggered(QAction *pAction);
    void on_ProbeMenuTriggered(QAction *pAction);
    void on_VoltDivMenuTriggered(QAction *pAction);
    void on_VoltOfsMenuTriggered(QAction *pAction);
    void on_UpdateCtrlParam(CtrlPanelParam *pCtrlParam);

protected:
    bool Current() const override;
    void StepVoltDiv(bool larger) override;
    void StepPosition(int delta) override;
    void SetDisplayPosition(uint32_t mask) override;

private:
    void BuildForm();
    void BuildMenus();
    void UpdateScaleMenus();
    void UpdateUI();
    void Emit(uint32_t flags);
    // Bit 31 unless the record is in validation mode or run.
    uint32_t Rearm() const;

    std::unique_ptr<CtrlPanelParam> m_param;
    int m_iChannel;
};
