#pragma once
// The frameless pop-up under the trigger-advanced button: trigger hold-off and trigger coupling.
// It works on its own copy of the settings record and sends every change at once with its change
// flags; the main window pushes later changes back through on_UpdateCtrlParam. It closes itself
// when the mouse stays away, on focus loss, on Escape or when the main window asks.

#include "apps/scopeapp/dialogs/PopupPanel.h"

#include <QWidget>

#include <memory>

class CtrlPanelParam;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;

class TrigAdvSetting : public PopupPanel
{
    Q_OBJECT
public:
    TrigAdvSetting(const CtrlPanelParam &param, QWidget *parent = nullptr);
    ~TrigAdvSetting() override;

    const CtrlPanelParam &param() const { return *m_param; }
    bool closeTimerActive() const { return m_closeTimer.isActive(); }

    QFrame *frame = nullptr;
    QLabel *label_2 = nullptr;
    QPushButton *bnHoldOff = nullptr;
    QLabel *label = nullptr;
    QPushButton *bnCoupling = nullptr;
    QMenu *couplingMenu = nullptr;
    QMenu *holdoffMenu = nullptr;

signals:
    void sig_CtrlParamChanged(CtrlPanelParam *pCtrlParam, int iChangeItem);

public slots:
    void on_ForceClose();
    void on_CloseTimer() override;
    void on_CouplingMenuHovered(QAction *pAction);
    void on_HoldoffMenuHovered(QAction *pAction);
    void on_CouplingMenuTriggered(QAction *pAction);
    void on_HoldoffMenuTriggered(QAction *pAction);
    void on_CouplingMenuAboutToHide();
    void on_HoldoffMenuAboutToHide();
    void on_UpdateCtrlParam(CtrlPanelParam *pCtrlParam);

protected:
    bool RefusesClose() const override { return m_fMenuAction; }
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void BuildForm();
    void BuildMenus();
    void refresh();
    void FinishMenuAction();

    std::unique_ptr<CtrlPanelParam> m_param;
    bool m_fMenuAction = false;
    // The main window asked to close while a choice was applied: close once it is done.
    bool m_fCloseRequested = false;
};
