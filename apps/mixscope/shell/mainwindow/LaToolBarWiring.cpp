/*
 * Routes the toolbar signals of a newly made analyser window into the main window's slots.
 * ConnectLaToolBar sorts the window by class: a PASubWindow goes to ConnectPaToolBar, a
 * LaSubWindow is wired in place, and anything else, null included, leaves without a connection.
 * The main window is the receiver on both paths, so Qt drops the connections when either end is
 * destroyed. Nothing guards against repeats: wiring one window twice makes each click run its slot
 * twice.
 */
#include "apps/mixscope/shell/mainwindow/LaToolBarWiring.h"

#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"
#include "apps/mixscope/subwindow/toolbar/LaToolBar.h"
#include "apps/mixscope/logicanalyser/window/LaSubWindow.h"
#include "apps/mixscope/protocol/window/PASubWindow.h"
#include "apps/mixscope/shell/mainwindow/VKRMainWindow.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"

namespace {

// The protocol-analyser window's toolbar: its own slots are connected first, then these.
void ConnectPaToolBar(PASubWindow *pa, VKRMainWindow &main)
{
    LaToolBar *t = pa->ToolBar();
    VKRMainWindow *m = &main;
    QObject::connect(t, &LaToolBar::sig_bnStartCapture_clicked, m, &VKRMainWindow::on_actionRun_triggered);
    QObject::connect(t, &LaToolBar::sig_bnStopCapture_clicked, m, &VKRMainWindow::on_actionStop_triggered);
    // qOverload<>() picks the onSave_triggered that takes no arguments; the bare name would be
    // ambiguous. With the direct connection the slot has returned before the emitter goes on.
    QObject::connect(t, &LaToolBar::sig_bnSaveFile_clicked, m, qOverload<>(&VKRMainWindow::onSave_triggered),
                     Qt::DirectConnection);
    QObject::connect(t, &LaToolBar::sig_bnSaveAsFile_clicked, m, &VKRMainWindow::onSaveAs_triggered);
    // The lambda supplies the false and takes no arguments itself, so anything the signal carries
    // is dropped.
    QObject::connect(t, &LaToolBar::sig_bnSaveAllFile_clicked, m, [m] { m->onSaveAll_triggered(false); });
    QObject::connect(t, &LaToolBar::sig_bnOpenFile_clicked, m, &VKRMainWindow::on_actionOpen_triggered);
    QObject::connect(t, &LaToolBar::sig_bnOpenSelFile, m, &VKRMainWindow::on_actionOpenSelFile_triggered);
    QObject::connect(t, &LaToolBar::sig_bnAddLA_clicked, m, &VKRMainWindow::onAddLA_triggered);
    QObject::connect(t, &LaToolBar::sig_bnAddPA_clicked, m, &VKRMainWindow::onAddPA_triggered);
    QObject::connect(t, &LaToolBar::sig_bnEnvSettingClicked, m, &VKRMainWindow::onEnvSettingClicked);
    QObject::connect(t, &LaToolBar::sig_bnFontSettingClicked, m, &VKRMainWindow::onFontSettingClicked);
    QObject::connect(t, &LaToolBar::sig_bnVISAMonitorClicked, m, &VKRMainWindow::onVISAMonitorClicked);
    QObject::connect(t, &LaToolBar::sig_bnCh2Language, m, &VKRMainWindow::on_actionCh2Language);
    // Comes from the window itself, not from its toolbar.
    QObject::connect(pa, &PASubWindow::sig_ConvertLaSave, m, [m](PASubWindow *w, WaveformArea *area, bool stack) {
        m->onCvtToLA_triggered(w, area, stack);
    });
}

} // namespace

void ConnectLaToolBar(VirtualSubWindow *view, VKRMainWindow &main)
{
    if (auto *pa = qobject_cast<PASubWindow *>(view)) {
        ConnectPaToolBar(pa, main);
        return;
    }
    // qobject_cast gives null for a window of another class and for a null view alike, so one test
    // covers both.
    auto *la = qobject_cast<LaSubWindow *>(view);
    if (!la)
        return;
    LaToolBar *t = la->ToolBar();
    VKRMainWindow *m = &main;
    // Qt runs the slots of a signal in the order they were connected, so on_actionRun_triggered
    // has to be connected ahead of the lambda below. Swapped, the check for a refused start would
    // come before the main window had entered its capturing state.
    QObject::connect(t, &LaToolBar::sig_bnStartCapture_clicked, m, &VKRMainWindow::on_actionRun_triggered);
    // A start the window refused (demo limits, a declined question) is no capture: the main window
    // would otherwise stay in its capturing state, ignoring tab changes, until the next stop.
    QObject::connect(t, &LaToolBar::sig_bnStartCapture_clicked, m, [la, m] {
        // Calls the same slot as the stop button, so a refused start and a normal stop leave the
        // capturing state by one path.
        if (!la->IsCaptureRunning())
            m->on_actionStop_triggered();
    });
    QObject::connect(t, &LaToolBar::sig_bnStopCapture_clicked, m, &VKRMainWindow::on_actionStop_triggered);
    // The sender is the window's capture object, so it has to exist before the window is wired.
    QObject::connect(la->Capture(), &ZUV_LaCapture::sig_UpdateDsoInfo, m, &VKRMainWindow::onDsoStackUpdate);
    QObject::connect(t, &LaToolBar::sig_bnImportClicked, m, &VKRMainWindow::onImportSetting);
    QObject::connect(t, &LaToolBar::sig_bnSaveFile_clicked, m, qOverload<>(&VKRMainWindow::onSave_triggered));
    QObject::connect(t, &LaToolBar::sig_bnSaveAsFile_clicked, m, &VKRMainWindow::onSaveAs_triggered);
    QObject::connect(t, &LaToolBar::sig_bnSaveAllFile_clicked, m, [m] { m->onSaveAll_triggered(false); });
    QObject::connect(t, &LaToolBar::sig_bnSaveAnalogClicked, m, &VKRMainWindow::onSaveAnalog_triggered);
    QObject::connect(t, &LaToolBar::sig_bnOpenFile_clicked, m, &VKRMainWindow::on_actionOpen_triggered);
    QObject::connect(t, &LaToolBar::sig_bnOpenSelFile, m, &VKRMainWindow::on_actionOpenSelFile_triggered);
    QObject::connect(t, &LaToolBar::sig_bnAddLA_clicked, m, &VKRMainWindow::onAddLA_triggered);
    QObject::connect(t, &LaToolBar::sig_bnAddPA_clicked, m, &VKRMainWindow::onAddPA_triggered);
    QObject::connect(t, &LaToolBar::sig_bnCh2Language, m, &VKRMainWindow::on_actionCh2Language);
    QObject::connect(t, &LaToolBar::sig_bnEnvSettingClicked, m, &VKRMainWindow::onEnvSettingClicked);
    QObject::connect(t, &LaToolBar::sig_bnFontSettingClicked, m, &VKRMainWindow::onFontSettingClicked);
    QObject::connect(t, &LaToolBar::sig_bnVISAMonitorClicked, m, &VKRMainWindow::onVISAMonitorClicked);
}
