#pragma once
// The small frameless popup under an analog button of the series configuration dialog: one
// analog channel's on/off, coupling, bandwidth limit, probe, volts/div and offset, edited on a
// private copy of the settings record and reported by sig_CtrlParamChanged after every change.
// It closes on Escape, on the opener's request, on focus loss and once the pointer has been
// away from it for a timer period.

#include "common/scope/LaCtrlPanelParam.h"

#include <QPoint>
#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;
class QToolButton;

class LP4W_ChannelSetting : public QWidget
{
    Q_OBJECT
public:
    LP4W_ChannelSetting(const CtrlPanelParam *pCtrlParam, int channel, QWidget *parent = nullptr);
    ~LP4W_ChannelSetting() override;

    // The pointer position the automatic close examines; tests put their own in place (an
    // empty function restores QCursor::pos).
    static void SetPointerSource(std::function<QPoint()> source);

    const LaCtrlPanelParam &Settings() const { return *m_param; }
    QTimer *CloseTimer() const { return m_closeTimer; }
    QMenu *VoltDivMenu() const { return m_voltDivMenu; }
    QMenu *OffsetMenu() const { return m_offsetMenu; }
    QMenu *ProbeMenu() const { return m_probeMenu; }
    QMenu *CouplingMenu() const { return m_couplingMenu; }
    QMenu *BandwidthMenu() const { return m_bwlMenu; }

    // "100mV/A", "2.5V/A", "500uV/A".
    static QString SensitivityText(double mvPerA);

signals:
    void sig_CtrlParamChanged(CtrlPanelParam *pCtrlParam, int iChangeItem);

public slots:
    void on_ForceClose();
    void on_CloseTimer();
    void on_CouplingMenuTriggered(QAction *pAction);
    void on_BWLMenuTriggered(QAction *pAction);
    void on_ProbeMenuTriggered(QAction *pAction);
    void on_VoltDivMenuTriggered(QAction *pAction);
    void on_VoltOfsMenuTriggered(QAction *pAction);
    void on_ckOnOff_clicked();
    void on_bnVDivL_clicked();
    void on_bnVDivS_clicked();
    void on_UpdateCtrlParam(CtrlPanelParam *pCtrlParam);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void BuildForm();
    void BuildMenus();
    void RebuildScaleMenus();
    void RefreshControls();
    QString ValueText(int64_t value) const;
    int64_t ShownStep() const;
    void CloseAndDelete();
    void Emit(uint32_t flags);
    bool AskValue(const QString &title, const QString &prompt, double value, double lower, double upper,
                  double &result);

    bool m_pointerInside = false;
    bool m_valueInputOpen = false;
    std::unique_ptr<LaCtrlPanelParam> m_param;
    int m_channel = 0;
    QMenu *m_couplingMenu = nullptr, *m_bwlMenu = nullptr, *m_probeMenu = nullptr, *m_voltDivMenu = nullptr,
          *m_offsetMenu = nullptr;
    QTimer *m_closeTimer = nullptr;
    QLineEdit *enLabelName = nullptr;
    QCheckBox *ckOnOff = nullptr;
    QPushButton *bnCoupling = nullptr, *bnBWL = nullptr, *bnProbe = nullptr, *bnVoltDiv = nullptr,
                *bnVoltOfs = nullptr;
    QToolButton *bnVDivS = nullptr, *bnVDivL = nullptr;
};
