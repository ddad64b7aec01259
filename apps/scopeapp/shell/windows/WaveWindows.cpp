// The waveform windows' life cycle: a new window in its own tab with default settings laid out for
// the open instruments, the switch between windows (the measurements shared by every window
// carried over, the window's own kept), and the close of a tab with the library threads held off
// the window while it leaves the list.

#include "apps/scopeapp/shell/windows/WaveWindows.h"

#include "apps/scopeapp/acquisition/AcqPorts.h"
#include "apps/scopeapp/acquisition/DsoAcquisition.h"
#include "apps/scopeapp/dialogs/EnvValue.h"
#include "apps/scopeapp/shell/form/Ui_MainWindow.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "libs/scopecalc/DsoAnalysis.h"
#include "libs/scopedraw/scopedraw.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QReadLocker>
#include <QTabWidget>
#include <QWidget>
#include <QWriteLocker>

#include <algorithm>
#include <utility>

namespace {

void WakeDrawLoop(DsoDisplay *display)
{
    if (display)
        reinterpret_cast<DsoOrdinal::WakeDrawThread>(DsoDisplayOrdinal(DsoOrdinal::kWakeDrawThread))(display);
}

} // namespace

WaveWindows::WaveWindows(ScopeSession &session, WindowList list, WindowHooks hooks)
    : m_session(session), m_list(list), m_hooks(std::move(hooks))
{
}

WfmSubWnd *WaveWindows::addWaveWindow(const QString &name)
{
    Ui_MainWindow *ui = m_session.form();
    // At most ten waveform windows at a time.
    if (m_list.windows.size() >= WfmSubWnd::kMaxWindows)
        return nullptr;
    auto *sub = new WfmSubWnd(m_hooks.hardwareChannelCount(), m_session.hardware(), m_session.display(),
                              m_session.analysis(), ui->tbWaveWnd);
    sub->setEnvSource(&EnvValue);
    sub->setDemo(m_hooks.demoMode());
    sub->setScreenFont(m_session.window()->font());
    // The window's settings start as defaults laid out for the open instruments.
    CtrlPanelParam p = sub->ctrlParam();
    p.SetDefault();
    p.SetChannelLayout(std::max(1, m_hooks.deviceCount()), m_hooks.hardwareChannelCount());
    sub->setCtrlParam(p, WfmSubWnd::kScopeMode);
    // Windows without a file are numbered over the whole run of the program.
    QString title;
    if (name.isEmpty()) {
        title = QCoreApplication::translate("MainWindow", "untitled") + QString::number(++m_list.untitled);
        sub->setWindowName(title);
    } else {
        ++m_list.untitled;
        title = m_hooks.tabText(name);
        sub->setWindowName(name);
    }
    const int index = ui->tbWaveWnd->addTab(sub, title);
    m_list.windows.append(sub);
    ui->tbWaveWnd->setTabText(ui->tbWaveWnd->count() - 1, title);
    ui->tbWaveWnd->setTabToolTip(index, sub->windowName());
    m_hooks.attachWindow(sub);
    ui->tbWaveWnd->setTabsClosable(ui->tbWaveWnd->count() > 1);
    m_hooks.publishActiveWindow();
    return sub;
}

void WaveWindows::SelectWaveWindow(int index, int previousIndex, int closedIndex)
{
    Ui_MainWindow *ui = m_session.form();
    DsoAnalysis *analysis = m_session.analysis();
    if (ui->tbWaveWnd->count() <= 1) {
        m_hooks.setForcedWindowIndex(index);
        if (closedIndex < 0)
            return;
    }
    if (m_hooks.closing())
        return;
    QByteArray results;
    if (closedIndex == -1 && analysis)
        results = analysis->GetMeasResultArray();
    // The switch is made current at once; the tab widget reports it before this returns.
    if (index >= 0 && index < ui->tbWaveWnd->count() && ui->tbWaveWnd->currentIndex() != index) {
        const bool was = m_list.closingTab;
        m_list.closingTab = true; // this selection is already handled here
        ui->tbWaveWnd->setCurrentIndex(index);
        m_list.closingTab = was;
    }
    m_hooks.setForcedWindowIndex(index);
    WfmSubWnd *sub = m_session.activeWindow();
    if (closedIndex == -1 && sub && previousIndex >= 0 && previousIndex < m_list.windows.size() &&
        previousIndex != index)
        m_list.windows.at(previousIndex)->setMeasResultArray(results);
    if (sub) {
        // The shared measurements first, then the window's own.
        MEAS_SETTINGS shared;
        {
            QMutexLocker guard(&m_list.measSettingsLock);
            shared = m_list.sharedMeasSettings;
        }
        const MEAS_SETTINGS own = sub->measSettings();
        MEAS_SETTINGS merged = shared;
        merged.listMeasItem.clear();
        merged.listMeasState.clear();
        for (const auto &item : shared.listMeasItem) {
            merged.listMeasItem.append(item);
            merged.listMeasState.append(2);
        }
        for (int i = 0; i < own.listMeasItem.size(); ++i) {
            if (i < own.listMeasState.size() && own.listMeasState.at(i) == 2)
                continue; // a shared entry the window carried from the last switch
            merged.listMeasItem.append(own.listMeasItem.at(i));
            merged.listMeasState.append(4);
        }
        CtrlPanelParam p = sub->ctrlParam();
        p.MeasSettings() = merged;
        sub->setCtrlParam(p, 0);
        if (analysis) {
            WAVE_DATA wave = sub->waveData();
            analysis->Run_Single(p, &wave, true, sub->measResult(), true);
        }
    }
    m_hooks.afterSelect();
}

void WaveWindows::on_tbWaveWnd_currentChanged(int index)
{
    DsoDisplay *display = m_session.display();
    DsoAcquisition *acquisition = m_session.acquisition();
    if (m_list.closingTab || (m_hooks.closing())) {
        m_hooks.publishActiveWindow();
        return;
    }
    if (display)
        display->SetSuspend(true);
    if (acquisition)
        acquisition->SetPause(true);
    SelectWaveWindow(index, m_list.forcedIndex, -1);
    if (display) {
        display->SetSuspend(false);
        WakeDrawLoop(display);
    }
    if (acquisition) {
        acquisition->SetPause(false);
        acquisition->WakeUp();
    }
    m_hooks.requestRedraw();
}

void WaveWindows::on_tbWaveWnd_tabCloseRequested(int index)
{
    Ui_MainWindow *ui = m_session.form();
    DsoDisplay *display = m_session.display();
    DsoAcquisition *acquisition = m_session.acquisition();
    if (index < 0 || index >= m_list.windows.size() || m_list.windows.size() < 2 || (m_hooks.closing()))
        return;
    const int forced = m_list.forcedIndex;
    // No draw pass or acquisition may hold the window while it goes.
    if (display)
        display->SetSuspend(true);
    if (acquisition)
        acquisition->SetPause(true);
    m_list.closingTab = true;
    WfmSubWnd *sub = nullptr;
    {
        // Every library thread's use of the window ends before it leaves the list.
        QWriteLocker guard(&m_list.guard);
        sub = m_list.windows.takeAt(index);
        m_list.forcedIndex = -1;
        m_list.active.store(nullptr);
    }
    ui->tbWaveWnd->removeTab(index);
    m_hooks.publishActiveWindow();
    const int next = forced >= index && forced != 0 ? forced - 1 : forced;
    SelectWaveWindow(std::max(0, next), forced, index);
    if (display) {
        display->SetSuspend(false);
        WakeDrawLoop(display);
    }
    if (acquisition) {
        acquisition->SetPause(false);
        acquisition->WakeUp();
    }
    ui->tbWaveWnd->setTabsClosable(m_list.windows.size() > 1);
    m_list.closingTab = false;
    sub->close();
    delete sub;
    m_hooks.publishActiveWindow();
}
