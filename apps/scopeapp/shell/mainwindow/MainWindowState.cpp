// The control-panel state of the main window: the change-mask dispatcher every control-panel
// operation ends in, the run-state buttons, the title, the roll-mode enable rule, the EV side
// panel, and the waveform tabs' life cycle.

#include "apps/scopeapp/shell/mainwindow/MainWindow.h"
#include "apps/scopeapp/acquisition/AcqPorts.h"
#include "apps/scopeapp/shell/mainwindow/MainWindowNotes.h"

#include "apps/scopeapp/acquisition/DsoAcquisition.h"
#include "apps/scopeapp/shell/form/Ui_MainWindow.h"
#include "apps/scopeapp/shell/session/ScopeSession.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "libs/scopecalc/DsoAnalysis.h"
#include "libs/scopedraw/scopedraw.h"
#include "libs/scopehw/scopehw.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QThread>
#include <QToolButton>

namespace {

void WakeDrawLoop(DsoDisplay *display)
{
    if (display)
        reinterpret_cast<DsoOrdinal::WakeDrawThread>(DsoDisplayOrdinal(DsoOrdinal::kWakeDrawThread))(display);
}


constexpr const char *kVersionText = "1.9.76";

} // namespace

// ---- The change-mask dispatcher.

void MainWindow::ApplyChangeFlags(int iUpdateItem, int iUpdateType)
{
    session->Apply(uint32_t(iUpdateItem), iUpdateType);
}

void MainWindow::afterChange(uint32_t m)
{
    using namespace ChangeFlag;
    if (m & (kTrigParams | kPictureOnly | kCursor)) {
        if (WfmSubWnd *sub = activeSubWindow())
            sub->relayout();
        setFlags(kRedraw, 0);
    } else if (m & (kTimeDiv | kDisplay)) {
        setFlags(kRedraw, 0);
    }
    // Averaged or high-resolution frames collected under the old settings are no longer valid.
    if (hwCtrl)
        ScopeHwPort(hwCtrl).ResetAverage();
    if (m & kRearm) {
        if (acquisition) {
            // A notice still queued for an acquisition of the old settings finds nothing to take.
            setFlags(0, kAcqFinished);
            acquisition->RequestRearm();
        }
        if (display)
            display->ClearLoadStatus();
    }
    ui->tbWaveWnd->setTabsClosable(waveWindows.size() > 1);
    UpdateRunStopButtons();
    UpdateEvSidePanel();
}

// Kept for the start-up and event code: the first argument is the change mask.
void MainWindow::refreshPanels(int mask, int type)
{
    ApplyChangeFlags(mask, type);
}

void MainWindow::updateTriggerPanel(int, int, int)
{
    FitTriggerPanel();
}

bool MainWindow::hasRealDevice() const
{
    return hwCtrl && !ScopeHwPort(hwCtrl).IsDemoDevice();
}

void MainWindow::UpdateRunStopButtons()
{
    const CtrlPanelParam p = ctrlParam();
    QString run = QStringLiteral(":/Pic/res/run_G.png");
    QString single = QStringLiteral(":/Pic/res/Single.png");
    if (p.iRunState == 1) {
        run = QStringLiteral(":/Pic/res/run_Gray.png");
        single = QStringLiteral(":/Pic/res/Single_G.png");
    } else if (p.iRunState == 0) {
        run = QStringLiteral(":/Pic/res/STOP.png");
    }
    ui->bnRunStop->setIcon(QIcon(run));
    ui->bnRunStop->setProperty("iconPath", run);
    ui->bnSingle->setIcon(QIcon(single));
    ui->bnSingle->setProperty("iconPath", single);
    ui->bnSingleEV->setIcon(QIcon(single));
    ui->bnSingleEV->setProperty("iconPath", single);
    const bool freeRun = p.uModeFlags & ModeFlag::kValidationFreeRun;
    ui->bnFreeRunEV->setCheckable(true);
    ui->bnRunStopEV->setCheckable(true);
    ui->bnStopEV->setCheckable(true);
    ui->bnFreeRunEV->setChecked(p.iRunState != 0 && freeRun);
    ui->bnRunStopEV->setChecked(p.iRunState != 0 && !freeRun);
    ui->bnStopEV->setChecked(p.iRunState == 0);
    ui->bnSingleEV->hide();
}

void MainWindow::UpdateTitle()
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this] { UpdateTitle(); }, Qt::QueuedConnection);
        return;
    }
    const QString name = QCoreApplication::applicationName();
    QString title = ctrlParam().IsDemo()
                        ? QStringLiteral("%1 (ver%2, %3)").arg(name, QLatin1String(kVersionText), tr("Demo Mode"))
                        : QStringLiteral("%1 (ver%2)").arg(name, QLatin1String(kVersionText));
    if (reAnalysisMode)
        title += QStringLiteral(" - %1").arg(tr("Re-Analysis Mode"));
    if (evReportModified)
        title += QStringLiteral(" [%1]").arg(tr("Modified - not original"));
    setWindowTitle(title);
}

void MainWindow::EnableControlsForRollMode()
{
    const CtrlPanelParam p = ctrlParam();
    const bool roll = p.uModeFlags & (ModeFlag::kRoll | ModeFlag::kStream);
    const QList<QWidget *> plain = {ui->gbTrigger,     ui->bnAutoset,     ui->bnForceTrig,   ui->bnSingle,
                                    ui->bnFFT,         ui->bnMath,        ui->bnDecode,      ui->btnDecode,
                                    ui->btnMath,       ui->btnFFT,        ui->lbAcquireMode, ui->bnAcquireMode,
                                    ui->btnDVM,        ui->lbPersist,     ui->bnPersistenceClear,
                                    ui->bnPersistence, ui->bnCalibration, ui->bnTimingSeq};
    for (QWidget *w : plain)
        w->setEnabled(!roll);
    // Decoding needs capable hardware on top.
    if (!decodeCapable)
        ui->bnDecode->setEnabled(false);
    ui->btnEV->setEnabled(!roll && evCapable);
    ui->bnOpenMEVFile->setEnabled(!roll && evCapable);
}

// ---- Waveform tabs.

QString MainWindow::WaveTabText(const QString &fileName)
{
    QString text = QFileInfo(fileName).fileName();
    if (text.endsWith(QLatin1String(".MOW")))
        text.chop(4);
    if (text.size() > 32)
        text = text.left(32) + QStringLiteral("...");
    return text;
}

void MainWindow::SelectWaveWindow(int index, int previousIndex, int closedIndex)
{
    if (ui->tbWaveWnd->count() <= 1) {
        setForcedWindowIndex(index);
        if (closedIndex < 0)
            return;
    }
    if (flags() & kClosing)
        return;
    QByteArray results;
    if (closedIndex == -1 && analysis)
        results = analysis->GetMeasResultArray();
    // The switch is made current at once; the tab widget reports it before this returns.
    if (index >= 0 && index < ui->tbWaveWnd->count() && ui->tbWaveWnd->currentIndex() != index) {
        const bool was = closingTab;
        closingTab = true; // this selection is already handled here
        ui->tbWaveWnd->setCurrentIndex(index);
        closingTab = was;
    }
    setForcedWindowIndex(index);
    WfmSubWnd *sub = activeSubWindow();
    if (closedIndex == -1 && sub && previousIndex >= 0 && previousIndex < waveWindows.size() && previousIndex != index)
        waveWindows.at(previousIndex)->setMeasResultArray(results);
    if (sub) {
        // The shared measurements first, then the window's own.
        MEAS_SETTINGS shared;
        {
            QMutexLocker guard(&measSettingsLock);
            shared = lastMeasSettings;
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
    ApplyChangeFlags(-1, 3);
    update();
    EnableControlsForRollMode();
}

void MainWindow::on_tbWaveWnd_currentChanged(int index)
{
    if (closingTab || (flags() & kClosing)) {
        publishActiveWindow();
        return;
    }
    if (display)
        display->SetSuspend(true);
    if (acquisition)
        acquisition->SetPause(true);
    SelectWaveWindow(index, forcedWindowIndex, -1);
    if (display) {
        display->SetSuspend(false);
        WakeDrawLoop(display);
    }
    if (acquisition) {
        acquisition->SetPause(false);
        acquisition->WakeUp();
    }
    requestRedraw();
}

void MainWindow::on_tbWaveWnd_tabCloseRequested(int index)
{
    if (index < 0 || index >= waveWindows.size() || waveWindows.size() < 2 || (flags() & kClosing))
        return;
    const int forced = forcedWindowIndex;
    // No draw pass or acquisition may hold the window while it goes.
    if (display)
        display->SetSuspend(true);
    if (acquisition)
        acquisition->SetPause(true);
    closingTab = true;
    WfmSubWnd *sub = nullptr;
    {
        // Every library thread's use of the window ends before it leaves the list.
        QWriteLocker guard(&windowsGuard);
        sub = waveWindows.takeAt(index);
        forcedWindowIndex = -1;
        activeWindow.store(nullptr);
    }
    ui->tbWaveWnd->removeTab(index);
    publishActiveWindow();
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
    ui->tbWaveWnd->setTabsClosable(waveWindows.size() > 1);
    closingTab = false;
    sub->close();
    delete sub;
    publishActiveWindow();
}

QAction *MainWindow::NextMenuAction(QMenu *menu, bool &passedChecked)
{
    if (!menu)
        return nullptr;
    for (QAction *a : menu->actions()) {
        if (a->isSeparator())
            continue;
        if (QMenu *sub = a->menu()) {
            if (QAction *found = NextMenuAction(sub, passedChecked))
                return found;
            continue;
        }
        if (!a->isEnabled())
            continue;
        if (passedChecked)
            return a;
        if (a->isChecked())
            passedChecked = true;
    }
    return nullptr;
}
