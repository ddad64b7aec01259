// The main window's panel parts: the session they stand on, the parts built on it, and the
// window's members of the same names, which the form, the menus, the events and the tests call,
// handing their work to the part that owns it.

#include "apps/scopeapp/shell/mainwindow/MainWindow.h"
#include "apps/scopeapp/shell/mainwindow/MainWindowNotes.h"

#include "apps/scopeapp/dialogs/ChannelSetting.h"
#include "apps/scopeapp/dialogs/DataGenSetting.h"
#include "apps/scopeapp/shell/cursors/CursorPanel.h"
#include "apps/scopeapp/shell/display/DisplayPanel.h"
#include "apps/scopeapp/shell/horizontal/HorizontalPanel.h"
#include "apps/scopeapp/shell/measure/MeasurePanel.h"
#include "apps/scopeapp/shell/runcontrols/RunControls.h"
#include "apps/scopeapp/shell/session/ScopeSession.h"
#include "apps/scopeapp/shell/vertical/VerticalPanel.h"

#include <QPushButton>
#include <QToolButton>

#include <utility>

void MainWindow::buildParts()
{
    ScopeSession::WindowHooks hooks;
    hooks.activeWindow = [this] { return activeSubWindow(); };
    hooks.ctrlParam = [this] { return ctrlParam(); };
    hooks.setCtrlParam = [this](const CtrlPanelParam &p) { setCtrlParam(p); };
    hooks.afterChange = [this](uint32_t mask) { afterChange(mask); };
    hooks.requestRedraw = [this] { SetStateFlags(kRedraw, true); };
    hooks.setStateFlags = [this](uint32_t set, uint32_t clear) { setFlags(set, clear); };
    hooks.hardware = [this] { return hwCtrl; };
    hooks.display = [this] { return display; };
    hooks.acquisition = [this] { return acquisition; };
    hooks.analysis = [this] { return analysis; };
    hooks.remoteCommandRunning = [this] { return remoteCommandRunning(); };
    hooks.notePanel = NotePanel;
    hooks.noteOperation = NoteOperation;
    session = std::make_unique<ScopeSession>(ui, this, std::move(hooks));

    // The groups whose builders are still the window's own.
    session->setBuilder(ScopeSession::kTrigTypeGroup, [this](int t) { RefreshTriggerTypePanel(t); });
    session->setBuilder(ScopeSession::kTriggerGroup, [this](int t) { RefreshTriggerPanel(t); });

    horizontal = std::make_unique<HorizontalPanel>(
        *session, [this](CtrlPanelParam *p) { emit sig_UpdateCtrlParamToDataGenSetting(p); },
        [this](int granularity, const CtrlPanelParam &p) {
            trigWidthGranularity = granularity;
            holdGranularity = granularity;
            // The trigger's times follow the new grid; the window keeps the moved values.
            if (AlignTriggerTimes(p))
                setCtrlParam(p);
        });
    runControls = std::make_unique<RunControls>(*session, RunControls::StateBits{kRedraw, kWaveform, kAcqFinished},
                                                [this] { EnableControlsForRollMode(); });
    displayPanel = std::make_unique<DisplayPanel>(*session);
    cursorPanel = std::make_unique<CursorPanel>(*session);

    VerticalPanel::WindowHooks vHooks;
    vHooks.channelButtons = [this] { return channelButtons(); };
    vHooks.thresholdInput = [this](QWidget *button) {
        const int at = thresholdButtons.indexOf(button);
        return at >= 0 ? thresholdButtonChannels.value(at, -1) : -1;
    };
    vHooks.closeSettingPopups = [this] { emit sig_CloseChSetting(); };
    vHooks.settingsToPopups = [this](CtrlPanelParam *p) { emit sig_UpdateCtrlParamToChSetting(p); };
    vHooks.settingsToDemoEditors = [this](CtrlPanelParam *p) { emit sig_UpdateCtrlParamToDataGenSetting(p); };
    vHooks.attachChannelPopup = [this](ChannelSetting *popup) {
        connect(this, &MainWindow::sig_CloseChSetting, popup, &ChannelSetting::on_ForceClose);
        connect(popup, &ChannelSetting::sig_CtrlParamChanged, this, &MainWindow::on_ChSettingChanged);
        connect(this, &MainWindow::sig_UpdateCtrlParamToChSetting, popup, &ChannelSetting::on_UpdateCtrlParam);
    };
    vHooks.attachDemoEditor = [this](DataGenSetting *editor) {
        connect(editor, &DataGenSetting::sig_CtrlParamChanged, this, &MainWindow::on_DataGenSettingChanged);
        connect(this, &MainWindow::sig_UpdateCtrlParamToDataGenSetting, editor, &DataGenSetting::on_UpdateCtrlParam);
    };
    vertical = std::make_unique<VerticalPanel>(*session, std::move(vHooks));
    measurePanel = std::make_unique<MeasurePanel>(*session);
}

// ---- Horizontal.

void MainWindow::RefreshTimeDivPanel(int iUpdateType) { horizontal->RefreshTimeDivPanel(iUpdateType); }
void MainWindow::RefreshSampleRatePanel(int iUpdateType) { horizontal->RefreshSampleRatePanel(iUpdateType); }
void MainWindow::RefreshRecordLengthPanel(int iUpdateType) { horizontal->RefreshRecordLengthPanel(iUpdateType); }
void MainWindow::RefreshHorzPosPanel(int iUpdateType) { horizontal->RefreshHorzPosPanel(iUpdateType); }
void MainWindow::RefreshHorzInfo(int iUpdateType) { horizontal->RefreshHorzInfo(iUpdateType); }
void MainWindow::RefreshAcquirePanel(int iUpdateType) { horizontal->RefreshAcquirePanel(iUpdateType); }
void MainWindow::on_AcquireMenuTriggered(QAction *action) { horizontal->on_AcquireMenuTriggered(action); }
void MainWindow::on_ADCBitMenuTriggered(QAction *action) { horizontal->on_ADCBitMenuTriggered(action); }
void MainWindow::on_SampleRateMenuTriggered(QAction *action) { horizontal->on_SampleRateMenuTriggered(action); }
void MainWindow::on_SampleRateMouseWheel(int delta) { horizontal->on_SampleRateMouseWheel(delta); }
void MainWindow::on_RecLenMenuTriggered(QAction *action) { horizontal->on_RecLenMenuTriggered(action); }
void MainWindow::on_TimeDivMenuTriggered(QAction *action) { horizontal->on_TimeDivMenuTriggered(action); }
void MainWindow::on_TimeScaleMouseWheel(int delta) { horizontal->on_TimeScaleMouseWheel(delta); }
void MainWindow::on_TimeOfsMenuTriggered(QAction *action) { horizontal->on_TimeOfsMenuTriggered(action); }
void MainWindow::on_TimeOfsMouseWheel(int delta) { horizontal->on_TimeOfsMouseWheel(delta); }
void MainWindow::on_WfmWndHorzInfoClicked(QRect rcHorzInfo) { horizontal->on_WfmWndHorzInfoClicked(rcHorzInfo); }

// ---- Run controls.

void MainWindow::on_bnRunStop_clicked() { runControls->on_bnRunStop_clicked(); }
void MainWindow::on_bnSingle_clicked() { runControls->on_bnSingle_clicked(); }
void MainWindow::on_WfmWndKeyPress(int iKey) { runControls->on_WfmWndKeyPress(iKey); }
void MainWindow::on_bnForceTrig_clicked() { runControls->on_bnForceTrig_clicked(); }
void MainWindow::on_bnAutoset_clicked() { runControls->on_bnAutoset_clicked(); }
void MainWindow::on_bnDefault_clicked() { runControls->on_bnDefault_clicked(); }
void MainWindow::on_bnClear_clicked() { runControls->on_bnClear_clicked(); }
void MainWindow::on_bnPersistenceClear_clicked() { runControls->on_bnPersistenceClear_clicked(); }
void MainWindow::on_bnRollMode_clicked() { runControls->on_bnRollMode_clicked(); }

// ---- Display and cursors.

void MainWindow::RefreshDisplayPanel(int iUpdateType) { displayPanel->RefreshDisplayPanel(iUpdateType); }
void MainWindow::on_DisplayIntpMenuTriggered(QAction *action) { displayPanel->on_DisplayIntpMenuTriggered(action); }
void MainWindow::on_DisplayDrawTypeMenuTriggered(QAction *action)
{
    displayPanel->on_DisplayDrawTypeMenuTriggered(action);
}
void MainWindow::on_DisplayPersistMenuTriggered(QAction *action)
{
    displayPanel->on_DisplayPersistMenuTriggered(action);
}
void MainWindow::on_DisplaypZoomViewMenuTriggered(QAction *action)
{
    displayPanel->on_DisplaypZoomViewMenuTriggered(action);
}
QString MainWindow::DescribeHURChanges(const CtrlPanelParam &before, const CtrlPanelParam &after)
{
    return DisplayPanel::DescribeHURChanges(before, after);
}
void MainWindow::RefreshCursorPanel(int iUpdateType) { cursorPanel->RefreshCursorPanel(iUpdateType); }
void MainWindow::on_CursorIdxMenuTriggered(QAction *action) { cursorPanel->on_CursorIdxMenuTriggered(action); }
void MainWindow::on_CursorMenuTriggered(QAction *action) { cursorPanel->on_CursorMenuTriggered(action); }
void MainWindow::on_HCsrInfoMenuTriggered(QAction *action) { cursorPanel->on_HCsrInfoMenuTriggered(action); }
void MainWindow::on_VCsrInfoMenuTriggered(QAction *action) { cursorPanel->on_VCsrInfoMenuTriggered(action); }
void MainWindow::on_CsrTrackMenuTriggered(QAction *action) { cursorPanel->on_CsrTrackMenuTriggered(action); }
void MainWindow::on_CsrTargetMenuTriggered(QAction *action) { cursorPanel->on_CsrTargetMenuTriggered(action); }

// ---- Vertical.

QPixmap MainWindow::MakeChannelButtonIcon(int index, const QColor &colour, bool bandwidthLimited, bool acCoupled,
                                          bool on, bool enabled)
{
    return VerticalPanel::MakeChannelButtonIcon(index, colour, bandwidthLimited, acCoupled, on, enabled);
}
QPixmap MainWindow::MakeChannelMenuIcon(int index, const QColor &colour, bool on)
{
    return VerticalPanel::MakeChannelMenuIcon(index, colour, on);
}
void MainWindow::RefreshChannelButtons(int iUpdateType) { vertical->RefreshChannelButtons(iUpdateType); }
void MainWindow::RefreshDemoSignalPanel(int iUpdateType) { vertical->RefreshDemoSignalPanel(iUpdateType); }
void MainWindow::on_ChBtnClicked() { vertical->on_ChBtnClicked(qobject_cast<QToolButton *>(sender())); }
void MainWindow::on_WfmWndVoltDivClicked(int iCh, QRect rect, bool fSwitchOnOff)
{
    vertical->on_WfmWndVoltDivClicked(iCh, rect, fSwitchOnOff);
}
void MainWindow::on_ChBtnMouseRClick(int channel) { vertical->on_ChBtnMouseRClick(channel); }
void MainWindow::on_ChBtnMouseWheel(int channel, int delta) { vertical->on_ChBtnMouseWheel(channel, delta); }
void MainWindow::on_ThresBtnClicked() { vertical->on_ThresBtnClicked(qobject_cast<QPushButton *>(sender())); }
void MainWindow::on_ThresClickLineEditUpdated(int iCustData, QString strText)
{
    vertical->on_ThresClickLineEditUpdated(iCustData, strText);
}

// ---- Measurement and analysis.

void MainWindow::on_btnFFT_clicked() { measurePanel->on_btnFFT_clicked(); }
void MainWindow::on_bnFFT_clicked() { measurePanel->on_btnFFT_clicked(); }
void MainWindow::on_btnMath_clicked() { measurePanel->on_btnMath_clicked(); }
void MainWindow::on_bnMath_clicked() { measurePanel->on_btnMath_clicked(); }
void MainWindow::on_btnMeasurement_clicked() { measurePanel->on_btnMeasurement_clicked(); }
void MainWindow::RefreshMathSettings(int iUpdateType) { measurePanel->RefreshMathSettings(iUpdateType); }
