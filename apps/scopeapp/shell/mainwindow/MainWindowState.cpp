// The control-panel state of the main window: the change-mask dispatcher every control-panel
// operation ends in, the run-state buttons, the title, the roll-mode enable rule and the waveform
// tabs' slots (the windows part's); the slots of later parts and the ribbon's small windows; the
// screen layouts and the slots through which the settings pop-ups hand back a record.

#include "apps/scopeapp/shell/mainwindow/MainWindow.h"
#include "apps/scopeapp/shell/mainwindow/MainWindowNotes.h"

#include "apps/scopeapp/acquisition/AcqPorts.h"
#include "apps/scopeapp/acquisition/DsoAcquisition.h"
#include "apps/scopeapp/dialogs/AdditionalChSetting.h"
#include "apps/scopeapp/dialogs/DvmDlg.h"
#include "apps/scopeapp/dialogs/EnvSettingDlg.h"
#include "apps/scopeapp/dialogs/FontSettingDlg.h"
#include "apps/scopeapp/dialogs/JxAbout.h"
#include "apps/scopeapp/dialogs/JxMessageBox.h"
#include "apps/scopeapp/dialogs/RefChannelSetting.h"
#include "apps/scopeapp/dialogs/SPCSetupDlg.h"
#include "apps/scopeapp/files/jobs/AutoSavePass.h"
#include "apps/scopeapp/files/jobs/AutoSaveSettingDlg.h"
#include "apps/scopeapp/files/jobs/OpenRefChDlg.h"
#include "apps/scopeapp/reports/JxRichTextTable.h"
#include "apps/scopeapp/shell/form/Ui_MainWindow.h"
#include "apps/scopeapp/shell/session/ScopeSession.h"
#include "apps/scopeapp/shell/windows/WaveWindows.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "common/format/ScopeFormat.h"
#include "common/format/ScopeNames.h"
#include "core/seams/ModalDialogs.h"
#include "libs/scopecalc/DsoAnalysis.h"
#include "libs/scopedraw/scopedraw.h"
#include "libs/scopehw/core/DevInfo.h"
#include "libs/scopehw/scopehw.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QThread>
#include <QToolButton>
#include <cmath>

namespace {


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
    waveWindowsPart->SelectWaveWindow(index, previousIndex, closedIndex);
}
void MainWindow::on_tbWaveWnd_currentChanged(int index) { waveWindowsPart->on_tbWaveWnd_currentChanged(index); }
void MainWindow::on_tbWaveWnd_tabCloseRequested(int index) { waveWindowsPart->on_tbWaveWnd_tabCloseRequested(index); }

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

// ---- The main window's slots whose operations come with later parts of the program (the form and
// the construction connect them already; until then they are only recorded), and the small
// windows of the ribbon: options, fonts, about and the voltmeter.

// The FFT notice: "FFT 1" follows the first FFT entry's switch; the tabs with results are the
// window's own (its FFT results fill them).
void MainWindow::onFFTReportUpdate(QString title, QStandardItemModel *model, int v2, int v3, int *widths)
{
    WfmSubWnd *sub = activeSubWindow();
    if (!sub)
        return;
    const QList<CtrlPanelSubItem> fft = ctrlParam().listFftItem;
    if (!fft.isEmpty() && fft.first().bOn) {
        if (model)
            sub->showReport(title, model, v2, v3, widths);
    } else {
        sub->removeReportTab(title);
    }
}

void MainWindow::onAutoSaveTimer()
{
    NoteOperation("onAutoSaveTimer", 0, 0);
    WfmSubWnd *sub = activeSubWindow();
    if ((flags() & kClosing) || !sub)
        return;
    runAutoSave(sub->autoSaveSetting(), sub->autoSaveTypes(), kAutoSaveOnTimer);
}
void MainWindow::on_bnAutoSave_clicked()
{
    NoteOperation("on_bnAutoSave_clicked", 0, 0);
    WfmSubWnd *sub = activeSubWindow();
    if (!sub)
        return;
    // Every press stops a running auto save, whatever the dialog's answer.
    sub->stopAutoSave();
    const CtrlPanelParam p = ctrlParam();
    AutoSaveSettingDlg dialog(sub->autoSaveSetting(), sub, (p.IsRollMode() || p.IsStreamMode()) ? 1 : 0, this);
    if (modalDialogs().execDialog(dialog) == QDialog::Accepted)
        sub->setAutoSaveSetting(dialog.autoSaveSetting(), dialog.typeSettings());
    const AUTOSAVE_SETTING now = sub->autoSaveSetting();
    // An interval of at least a millisecond runs the timer; the pass decides what to save.
    if (now.iSaveMode == 1 && now.ui64Interval / 1000000000ull > 0)
        autoSaveTimer.start(100);
    else
        autoSaveTimer.stop();
}
void MainWindow::on_btnApplyColor_clicked()
{
    NoteOperation("on_btnApplyColor_clicked", 0, 0);
    // Without a window there is no result table to colour.
    WfmSubWnd *sub = activeSubWindow();
    JxRichTextTable *table = sub ? sub->evOverviewTable() : nullptr;
    if (!table)
        return;
    table->ApplyRowColor(ui->spColor_R->value(), ui->spColor_G->value(), ui->spColor_B->value(),
                         ui->cbPass->currentIndex() != 0, ui->cbEven->currentIndex() != 0);
}
// The EV side panel's project button saves as the ribbon's Save As does (a project in EV mode).
void MainWindow::on_btnSaveEVPrj_clicked()
{
    NoteOperation("on_btnSaveEVPrj_clicked", 0, 0);
    on_bnSaveAs_clicked();
}

// ---- The screen layouts and the slots through which the settings pop-ups hand back a record.
// (The Display and Cursor tabs and the reference-channel buttons are parts of their own,
// shell/display and shell/cursors.)

// ---- Screen layouts and the pop-ups' records.

namespace {

struct ScreenLayout
{
    int code;
    int panes;
};

} // namespace

static void ApplyScreenLayout(MainWindow *w, DsoDisplay *display, ScreenLayout layout)
{
    if (display)
        display->SetSuspend(true);
    CtrlPanelParam p = w->ctrlParam();
    p.iDisplayLayout = layout.code;
    p.iPanelCount = layout.panes;
    for (int i = 0; i < std::min(p.iChannelCount, int(CtrlPanelParam::kChannels)); ++i)
        p.iPanelMask[i] = (p.i64ChannelWord[i] & int64_t(CtrlPanelParam::kChannelOff)) ? 0 : (1 << (i % layout.panes));
    // Without a window the layout is not kept.
    if (WfmSubWnd *sub = w->activeSubWindow()) {
        sub->setCtrlParam(p, 0);
        sub->relayout();
    }
    if (display) {
        display->SetSuspend(false);
        reinterpret_cast<DsoOrdinal::WakeDrawThread>(DsoDisplayOrdinal(DsoOrdinal::kWakeDrawThread))(display);
    }
}

void MainWindow::on_bnScrnType1x1_clicked() { ApplyScreenLayout(this, display, {0, 1}); }
void MainWindow::on_bnScrnType2x1_clicked() { ApplyScreenLayout(this, display, {1, 2}); }
void MainWindow::on_bnScrnType1x2_clicked() { ApplyScreenLayout(this, display, {2, 2}); }
void MainWindow::on_bnScrnType2x2_clicked() { ApplyScreenLayout(this, display, {3, 4}); }
void MainWindow::on_bnScrnType3x1_clicked() { ApplyScreenLayout(this, display, {4, 3}); }
void MainWindow::on_bnScrnType1x3_clicked() { ApplyScreenLayout(this, display, {5, 3}); }
void MainWindow::on_bnScrnType4x1_clicked() { ApplyScreenLayout(this, display, {6, 4}); }
void MainWindow::on_bnScrnType1x4_clicked() { ApplyScreenLayout(this, display, {7, 4}); }

void MainWindow::on_ChSettingChanged(CtrlPanelParam *pCtrlParam, int iChangeItem)
{
    if (pCtrlParam && activeSubWindow())
        setCtrlParam(*pCtrlParam);
    ApplyChangeFlags(iChangeItem, 3);
    update();
}

void MainWindow::on_TrigAdvSettingChanged(CtrlPanelParam *pCtrlParam, int iChangeItem)
{
    on_ChSettingChanged(pCtrlParam, iChangeItem);
}

void MainWindow::on_DataGenSettingChanged(CtrlPanelParam *pCtrlParam, int iChangeItem)
{
    on_ChSettingChanged(pCtrlParam, iChangeItem);
}
