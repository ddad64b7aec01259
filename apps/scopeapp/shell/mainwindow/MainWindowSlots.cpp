// The main window's slots whose operations come with later parts of the program (the form and
// the construction connect them already; until then they are only recorded), and the small
// windows of the ribbon: options, fonts, about and the voltmeter.

#include "apps/scopeapp/shell/mainwindow/MainWindow.h"
#include "apps/scopeapp/shell/mainwindow/MainWindowNotes.h"

#include "apps/scopeapp/acquisition/AcqPorts.h"
#include "apps/scopeapp/dialogs/DvmDlg.h"
#include "apps/scopeapp/files/jobs/AutoSavePass.h"
#include "apps/scopeapp/files/jobs/AutoSaveSettingDlg.h"
#include "apps/scopeapp/reports/JxRichTextTable.h"
#include "apps/scopeapp/shell/form/Ui_MainWindow.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "apps/scopeapp/dialogs/EnvSettingDlg.h"
#include "apps/scopeapp/dialogs/FontSettingDlg.h"
#include "apps/scopeapp/dialogs/JxAbout.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "core/seams/ModalDialogs.h"
#include "libs/scopehw/core/DevInfo.h"
#include "libs/scopehw/scopehw.h"

#include <QAction>
#include <QComboBox>
#include <QSpinBox>
#include <QStandardItemModel>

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
void MainWindow::on_bnEnvSetting_clicked()
{
    NoteOperation("on_bnEnvSetting_clicked", 0, 0);
    // A second request brings the open dialog to the front.
    if (envSettingDlg) {
        envSettingDlg->raise();
        envSettingDlg->activateWindow();
        return;
    }
    envSettingDlg = new EnvSettingDlg(this);
    connect(envSettingDlg, &QDialog::accepted, this, &MainWindow::on_EnvSettingAccepted);
    envSettingDlg->show();
}
void MainWindow::on_bnFontSetting_clicked()
{
    NoteOperation("on_bnFontSetting_clicked", 0, 0);
    if (fontSettingDlg) {
        fontSettingDlg->raise();
        fontSettingDlg->activateWindow();
        return;
    }
    fontSettingDlg = new FontSettingDlg(this);
    connect(fontSettingDlg, &QDialog::accepted, this, &MainWindow::on_FontSettingAccepted);
    fontSettingDlg->show();
}
void MainWindow::on_btnDVM_clicked()
{
    NoteOperation("on_btnDVM_clicked", 0, 0);
    if (dvmDlg) {
        dvmDlg->raise();
        dvmDlg->activateWindow();
        return;
    }
    dvmDlg = new DvmDlg(hwCtrl, this);
    dvmDlg->show();
}

QString MainWindow::instrumentText()
{
    QString text;
    if (!hwCtrl)
        return text;
    ScopeHwPort hw(hwCtrl);
    const int count = hw.GetDeviceCount();
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += QStringLiteral("--------\r\n");
        _DEV_INFO info;
        if (hw.GetDeviceData(i, 0x1110, &info))
            text += info.name + QStringLiteral("(") + ScopeHwPort::GetModelName(info.productId) + QStringLiteral(")\r\n");
        QString pod;
        if (hw.GetDeviceData(i, 0x1111, &pod) && !pod.isEmpty())
            text += tr("Pod") + QStringLiteral(": ") + pod + QStringLiteral("\r\n");
        int64_t extClock = 0;
        hw.GetDeviceParam(i, 4101, &extClock);
        text += tr("Ext Clock") + QStringLiteral(" = ") + (extClock != 0 ? tr("Yes") : tr("No")) + QStringLiteral("\r\n");
    }
    return text;
}

void MainWindow::on_FileInformationMenuTriggered(QAction *action)
{
    const int entry = action ? action->data().toInt() : -1;
    NoteOperation("on_FileInformationMenuTriggered", entry, 0);
    if (entry >= 1 && entry <= 4) {
        openHelpDocument(entry);
        return;
    }
    if (entry != 0)
        return;
    if (aboutDlg) {
        aboutDlg->raise();
        aboutDlg->activateWindow();
        return;
    }
    aboutDlg = new JxAbout(instrumentText(), this);
    aboutDlg->show();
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
