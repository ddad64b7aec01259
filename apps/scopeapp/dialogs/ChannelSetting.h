#pragma once
// The pop-up panel of one analog channel: on/off, coupling, bandwidth limit, probe, volts per
// division, vertical position, label and the waveform windows it is drawn in. It works on its own
// copy of the settings record and sends every change at once with its change flags; the main
// window hands changes made elsewhere back through on_UpdateCtrlParam. It closes by itself when
// the mouse has been away for half a second, on focus loss and on Escape, and deletes itself.

#include "apps/scopeapp/dialogs/PopupPanel.h"

#include <QWidget>

#include <memory>

class CtrlPanelParam;
class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

class ChannelSetting : public PopupPanel
{
    Q_OBJECT
public:
    ChannelSetting(const CtrlPanelParam &param, int channel, QWidget *parent = nullptr);
    ~ChannelSetting() override;

    const CtrlPanelParam &param() const { return *m_param; }
    bool modalInputOpen() const { return m_fModalInput; }

    QLineEdit *enLabelName = nullptr;
    QCheckBox *ckOnOff = nullptr;
    QPushButton *bnCoupling = nullptr;
    QPushButton *bnBWL = nullptr;
    QPushButton *bnProbe = nullptr;
    QPushButton *bnLabelColor = nullptr;
    QLabel *lbLabelColor = nullptr;
    QPushButton *bnVoltDiv = nullptr;
    QToolButton *bnVDivS = nullptr;
    QToolButton *bnVDivL = nullptr;
    QPushButton *bnVoltOfs = nullptr;
    QFrame *lineDisplayPos = nullptr;
    QLabel *lbDisplayPos = nullptr;
    QToolButton *bnDisplayPos1 = nullptr;
    QToolButton *bnDisplayPos2 = nullptr;
    QToolButton *bnDisplayPos3 = nullptr;
    QToolButton *bnDisplayPos4 = nullptr;
    QToolButton *bnDisplayPos3_2 = nullptr;
    QToolButton *bnDisplayPos4_2 = nullptr;
    QMenu *couplingMenu = nullptr;
    QMenu *bwlMenu = nullptr;
    QMenu *probeMenu = nullptr;
    QMenu *voltDivMenu = nullptr;
    QMenu *voltOfsMenu = nullptr;

signals:
    void sig_CtrlParamChanged(CtrlPanelParam *pCtrlParam, int iChangeItem);

public slots:
    void on_ForceClose();
    void on_CloseTimer() override;
    void onLabelNameChanged();
    void on_enLabelName_editingFinished();
    void on_enLabelName_returnPressed();
    void on_CouplingMenuTriggered(QAction *pAction);
    void on_BWLMenuTriggered(QAction *pAction);
    void on_ProbeMenuTriggered(QAction *pAction);
    void on_ColorMenuTriggered(QAction *pAction);
    void on_VoltDivMenuTriggered(QAction *pAction);
    void on_VoltOfsMenuTriggered(QAction *pAction);
    void on_ckOnOff_clicked();
    void on_bnVDivL_clicked();
    void on_bnVDivS_clicked();
    void on_bnDisplayPos1_clicked();
    void on_bnDisplayPos2_clicked();
    void on_bnDisplayPos3_clicked();
    void on_bnDisplayPos3_2_clicked();
    void on_bnDisplayPos4_clicked();
    void on_bnDisplayPos4_2_clicked();
    void on_UpdateCtrlParam(CtrlPanelParam *pCtrlParam);

protected:
    bool KeepsOpenOnFocusOut() const override { return m_fModalInput; }
    bool RefusesClose() const override { return m_fModalInput && !m_fForced; }
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildForm();
    void BuildMenus();
    void UpdateScaleMenus();
    void UpdateUI();
    void Emit(uint32_t flags);
    // Bit 31 unless the record is in validation mode or run.
    uint32_t Rearm() const;
    QString Format(double value) const;
    void SetDisplayPosition(int mask);

    std::unique_ptr<CtrlPanelParam> m_param;
    int m_iChannel;
    bool m_fModalInput = false;
    bool m_fForced = false;
};
