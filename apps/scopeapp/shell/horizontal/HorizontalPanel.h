// The horizontal panel part of the main window: the sample rate, record length, time/div and
// position menus with their custom entries and wheels, the information line, and the
// acquisition tab (acquire mode, ADC resolution). It fills the session's time/div, position,
// sample-rate, information, record-length and acquisition groups; the main window's slots of
// the same names hand their work to it.
#pragma once

#include "apps/scopeapp/shell/session/ScopeSession.h"

#include <QRect>
#include <QString>

#include <functional>

class QAction;
class Ui_MainWindow;

// Its texts are the main window's: the translation files keep them under that name.
class HorizontalPanel
{
public:
    // Told the record each time/div rebuild shows (the data generator's dialog follows it).
    using SettingsShown = std::function<void(CtrlPanelParam *)>;
    // Told the trigger-time grid of the shown ADC resolution (1, 2 or 10 ticks) with the record.
    using ResolutionShown = std::function<void(int granularity, const CtrlPanelParam &)>;

    HorizontalPanel(ScopeSession &session, SettingsShown settingsShown, ResolutionShown resolutionShown);

    // The group builders (iUpdateType: 1 value lists, 2 texts and states, 4 fixed menus).
    void RefreshTimeDivPanel(int iUpdateType);
    void RefreshSampleRatePanel(int iUpdateType);
    void RefreshRecordLengthPanel(int iUpdateType);
    void RefreshHorzPosPanel(int iUpdateType);
    void RefreshHorzInfo(int iUpdateType);
    void RefreshAcquirePanel(int iUpdateType);

    void on_AcquireMenuTriggered(QAction *action);
    void on_ADCBitMenuTriggered(QAction *action);
    void on_SampleRateMenuTriggered(QAction *action);
    void on_SampleRateMouseWheel(int iDelta);
    void on_RecLenMenuTriggered(QAction *action);
    void on_TimeDivMenuTriggered(QAction *action);
    void on_TimeScaleMouseWheel(int iDelta);
    void on_TimeOfsMenuTriggered(QAction *action);
    void on_TimeOfsMouseWheel(int iDelta);
    void on_WfmWndHorzInfoClicked(QRect rcHorzInfo);

    // Set while a horizontal panel is rebuilt (and until the window's start-up is done): the
    // wheels ignore their events meanwhile.
    bool panelUpdating() const { return m_panelUpdating; }
    void setPanelUpdating(bool on) { m_panelUpdating = on; }

private:
    bool askHorizontalValue(const QString &title, const QString &prompt, const QString &current, QString *typed);
    void warnInvalidHorizontal(const QString &text);

    ScopeSession &m_session;
    Ui_MainWindow *ui;
    SettingsShown m_settingsShown;
    ResolutionShown m_resolutionShown;
    bool m_panelUpdating = true;
};
