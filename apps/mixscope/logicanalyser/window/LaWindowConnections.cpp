// The window's wiring: its toolbar, capture engine, waveform area and cursor panel. The main
// window wires the toolbar's commands to itself when it creates the window.
#include "apps/mixscope/logicanalyser/window/LaSubWindow.h"

#include "apps/mixscope/widgets/cursormeas/LaCursorMeas.h"
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"
#include "apps/mixscope/subwindow/toolbar/LaToolBar.h"
#include "apps/mixscope/logicanalyser/window/Ui_LaSubWindow.h"
#include "apps/mixscope/reports/LaMeasReport.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"
#include "apps/mixscope/widgets/JxTableView.h"

#include <QAction>
#include <QPushButton>
#include <QTableView>

// Carries the toolbar's commands to the waveform view, the capture engine or the window itself,
// and brings the engine's state and the view's changes back to whichever parts show or use them.
// The toolbar, view, engine, cursor panel and form must exist before ConnectParts runs, because
// their pointers are used as they stand. It must run once per window: no connection here is
// unique, so a second run would make the slots fire twice per signal. Afterwards cursor moves
// reach on_CursorMoved, which refreshes the report pane.
void LaSubWindow::ConnectParts()
{
    LaToolBar *t = m_pToolBar;
    WaveformArea *w = m_pWaveArea;
    ZUV_LaCapture *c = m_pCapture;

    // The lambda takes no arguments, so anything the signal carries is dropped. Passing w as the
    // context ends the connection when the view is destroyed, before the captured pointer could
    // dangle.
    connect(t, &LaToolBar::sigAddLabel_clicked, w, [w] { return w->onAddDefaultLabel(); });
    connect(t, &LaToolBar::sigOnChInfoChanged, w, &WaveformArea::onLabelUpdate);
    connect(t, &LaToolBar::sigDelLabel_clicked, w, &WaveformArea::onDelLabelOptionClicked);
    connect(t, &LaToolBar::sig_bnLaProtocolSetting_clicked, w, &WaveformArea::onbnProtocolSettingClicked);
    connect(t, &LaToolBar::sig_ShowMsgHintOnWfmArea, w, &WaveformArea::on_ShowMsgHint);
    connect(t, &LaToolBar::sig_bnConnectDevice_clicked, this, &LaSubWindow::onConnectDevice);
    connect(t, &LaToolBar::sig_bnStartCapture_clicked, this, &LaSubWindow::onStartCapture);
    connect(t, &LaToolBar::sig_bnRepeatCapture_clicked, this, &LaSubWindow::onRepeatStartCapture);
    // onStopCapture is overloaded, so qOverload picks the version taking a bool; the base window's
    // stop signal below ends in the same one.
    connect(t, &LaToolBar::sig_bnStopCapture_clicked, this, qOverload<bool>(&LaSubWindow::onStopCapture));
    connect(t, &LaToolBar::sig_UpdateZoomWnd, this, &LaSubWindow::onUpdateZoomWindow);
    connect(t, &LaToolBar::sigAddCursor_clicked, w, &WaveformArea::onAddNewCursor);
    connect(t, &LaToolBar::sig_QuickEnvSelectLA, this, &LaSubWindow::on_QuickEnvSelLA);
    connect(t, &LaToolBar::sig_bnTimingCheckClicked, this, &LaSubWindow::on_TimingMeasSetupClicked);
    connect(t, &LaToolBar::sig_QuickEnvSelectQNP, this, &LaSubWindow::on_QuickEnvSelQNP);
    connect(t, &LaToolBar::sig_bnAutoThresClicked, this, &LaSubWindow::on_AutoThresholBtnClicked);
    connect(t, &LaToolBar::sigDelCursor_clicked, w, &WaveformArea::onDelCursor);
    connect(t, &LaToolBar::sig_MoveToAction, w, &WaveformArea::onMoveToAction);
    // Qt calls the slots of one signal in the order they were connected, so this line has to stay
    // ahead of the WriteBackLoggerFolder connection.
    connect(t, &LaToolBar::sig_bnLaMemory_clicked, this, &LaSubWindow::AskCaptureConfig);
    // Connected after the configuration dialog, so that it reads what the dialog left.
    connect(t, &LaToolBar::sig_bnLaMemory_clicked, this, &LaSubWindow::WriteBackLoggerFolder);
    connect(t, &LaToolBar::sig_bnHideToolBar, this, &VirtualSubWindow::on_ToolbarHide);
    connect(t, &LaToolBar::sig_SampleRateChanged, c, &ZUV_LaCapture::setSampleRate);
    connect(t, &LaToolBar::sig_UpdateClkMode, c, &ZUV_LaCapture::setClockMode);
    connect(t, &LaToolBar::sig_TrigTypeSelected, c, &ZUV_LaCapture::on_TriggerSetting);
    // A signal connected to a signal: the toolbar emits its own in turn, and whatever listens to
    // the toolbar needs no link to the window.
    connect(this, &LaSubWindow::sig_SWFilterDisplayUpdate, t, &LaToolBar::sig_SWFilterDisplayUpdate);

    connect(c, &ZUV_LaCapture::sig_UpdateCaptureInfo, t, &LaToolBar::on_LaCaptureInfoUpdate);
    // A swap-in calls this slot directly as well, with the stored trigger time and a flag that is
    // false when that time is negative.
    connect(c, &ZUV_LaCapture::UpdateTrigCursorPos, w, &WaveformArea::onTrigCursorPosChanged);
    connect(c, &ZUV_LaCapture::sig_UpdateCaptureTime, w, &WaveformArea::onUpdateCaptureTime);
    connect(c, &ZUV_LaCapture::sig_UpdateDataWidth, w, &WaveformArea::on_setFwDataWidth);
    connect(c, &ZUV_LaCapture::ClearRunning, this, &LaSubWindow::onFinishedCapture);
    connect(c, &ZUV_LaCapture::UpdateCaptureProgress, this, &LaSubWindow::onCaptureProgress);
    // Queued, so the reset runs later from the window's event loop and not inside the engine call
    // that asked for it.
    connect(c, &ZUV_LaCapture::sig_ResetDevice, this, &LaSubWindow::onRequestResetDevice, Qt::QueuedConnection);

    connect(w, &WaveformArea::sig_ChannelMaskUpdate_128, c, &ZUV_LaCapture::setChannelMask_128);
    connect(w, &WaveformArea::sig_OpenTrigSettingDlg, c, &ZUV_LaCapture::on_TriggerSetting);
    connect(w, &WaveformArea::sig_UpdateDecodeProgress, this, &LaSubWindow::onCaptureProgress);
    connect(w, &WaveformArea::sig_SetToolbarDisable, this, &LaSubWindow::onSetToolbarDisable);
    connect(w, &WaveformArea::sig_LabelUpdate, this, &LaSubWindow::on_LabelChanged);

    // Direct, so the stop has run by the time the emit returns. The slot runs on the emitting
    // thread, even when that is not the window's own.
    connect(this, &VirtualSubWindow::sig_StopCapture, this, qOverload<bool>(&LaSubWindow::onStopCapture),
            Qt::DirectConnection);

    connect(t, &LaToolBar::sigResetDsoPhase, w, &WaveformArea::on_ResetDsoPhase);
    connect(t, &LaToolBar::sig_bnSaveAsPGVFile_Clicked, this, &LaSubWindow::on_SaveDGclicked);
    connect(t, &LaToolBar::sig_bnBatchCvt_Clicked, this, &LaSubWindow::on_BatchConvert);
    connect(t, &LaToolBar::sig_bnSaveRptClicked, this, &LaSubWindow::on_tbSaveReport_clicked);
    connect(t, &LaToolBar::sigConnectDSO_Clicked, c, &ZUV_LaCapture::on_ConnectDSO);
    connect(t, &LaToolBar::sig_GlitchFilter_clicked, c, &ZUV_LaCapture::onGlitchFilterChanged);
    connect(t, &LaToolBar::sig_SWGlitchFilter_clicked, c, &ZUV_LaCapture::onSWGlitchFilterChanged);

    connect(c, &ZUV_LaCapture::sig_UpdateDsoInfo, t, &LaToolBar::on_DsoDataUpdate);
    connect(c, &ZUV_LaCapture::sig_UpdateDsoInfo, w, &WaveformArea::onDsoStackInfoUpdate);
    connect(c, &ZUV_LaCapture::sig_UpdateCaptureInfoPic, t, &LaToolBar::on_LaCaptureInfoPicUpdate);
    connect(c, &ZUV_LaCapture::sig_SWFilterDisplayUpdate, t, &LaToolBar::onSWFilterDisplayUpdate);
    connect(c, &ZUV_LaCapture::sig_UpdateGlitchFilter, t, &LaToolBar::on_UpdateGlitchFilter);
    connect(c, &ZUV_LaCapture::sig_UpdateGlitchFilterData, w, &WaveformArea::onUpdateChGlitchFilter);
    connect(c, &ZUV_LaCapture::sig_UpdateZuvChMask, w,
            [w](int laMask, int msMask, int devices) { w->onZuvChMaskUpdate(laMask, msMask, devices); });
    // Only the pointer is passed on, so the configuration must stay valid until the slot has run.
    connect(c, &ZUV_LaCapture::sig_UpdateZD5TDsoChCfg, w,
            [w](LP4W_DSO_CH_CFG *config) { w->onZd5tDsoChCfgUpdate(config); });
    connect(c, &ZUV_LaCapture::sig_UpdateMappingPort, w, &WaveformArea::onUpdateMappingPort);
    // The software filter's and a file conversion's phases show in the same status bar.
    connect(c, &ZUV_LaCapture::sig_UpdateWFTConvertProgress, this, &LaSubWindow::onCaptureProgress);

    connect(w, &WaveformArea::sig_CursorUpdate, t, &LaToolBar::on_CursorUpdate);
    connect(w, &WaveformArea::sig_CursorUpdate, m_pCursorMeas, &LaCursorMeas::onCursorUpdate);
    connect(w, &WaveformArea::sig_UpdateDsoStackInfo, t, &LaToolBar::on_DsoStackInfoUpdate);
    connect(w, &WaveformArea::sig_CursorMoved, m_pCursorMeas, &LaCursorMeas::onCursorMoved);
    connect(w, &WaveformArea::sig_CursorMoved, this, &LaSubWindow::on_CursorMoved);
    // A connection delivers later changes only, so the panel is given the cursors that exist now;
    // otherwise it would not know them until the next update.
    m_pCursorMeas->onCursorUpdate(&w->CursorInfo());
    // The timing table's double-click goes to the same slot, but is connected in ShowTimingReport
    // when that table gets its model.
    connect(m_pUi->tbMeasReport, &QTableView::doubleClicked, this, &LaSubWindow::onReportDoubleClicked);
}

// Runs after the cursor panel's own slot for the same signal, which was connected first.
void LaSubWindow::on_CursorMoved()
{
    // Kind 3 can be set while the report is still null: LoadSection takes the kind from the file
    // at once, but on a worker thread the reports are created by a queued call. With the timing
    // report showing, the kind is 4 and this step is skipped.
    if (m_iReportKind == 3 && m_pMeasReport)
        m_pMeasReport->OnCursorsMoved();
    // The cells are painted on the viewport, so that is what needs the update. It only schedules a
    // repaint, so several quick moves can end in one.
    m_pReportView->TableView()->viewport()->update();
    onZoomUpdate_Mask();
}
