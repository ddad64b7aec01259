// The EV side panel's browse controls: each acquisition of a validation run is kept by the
// active window as a file, and the spin box and its four buttons bring one of them back.

#include "apps/scopeapp/shell/mainwindow/MainWindow.h"
#include "apps/scopeapp/shell/mainwindow/MainWindowNotes.h"

#include "apps/scopeapp/shell/form/Ui_MainWindow.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"

#include <QSpinBox>

void MainWindow::on_ReloadEVBrowse(int iIndex, bool fAnalysis)
{
    NoteOperation("on_ReloadEVBrowse", iIndex, fAnalysis ? 1 : 0);
    WfmSubWnd *sub = activeSubWindow();
    if (!sub)
        return;
    const int k = iIndex - 1;
    if (k >= 0 && k < sub->waveBufferFileCount() && sub->loadWaveBufferFile(k)) {
        // With analysis the result groups wait for the engine's pass over the reloaded data.
        setFlags(fAnalysis ? kRedraw | kMeasPending | kMathPending | kFFTPending | kDecodePending : kRedraw, 0);
        if (fAnalysis)
            analysisRequest = 1;
        // A power-sequence window's tabs show the browsed acquisition's checks.
        const CtrlPanelParam p = ctrlParam();
        if (fAnalysis && p.IsValidationMode() && p.iValidationMode == 1)
            ShowPowerSeqReports(k);
        requestRedraw();
        on_RefreshWaveformArea();
        update();
    }
    // The highlighted packets belong to the acquisition shown before.
    sub->setHighlights({});
}

namespace {

// Steps the spin box (which clamps to its range) and reloads its value.
void Browse(MainWindow &w, QSpinBox *spin, int value)
{
    spin->setValue(value);
    w.on_ReloadEVBrowse(spin->value(), true);
}

} // namespace

void MainWindow::on_bnEVBrowseFirst_clicked()
{
    NoteOperation("on_bnEVBrowseFirst_clicked", 0, 0);
    Browse(*this, ui->spEVBrowse, 1);
}

void MainWindow::on_bnEVBrowsePrev_clicked()
{
    NoteOperation("on_bnEVBrowsePrev_clicked", 0, 0);
    Browse(*this, ui->spEVBrowse, ui->spEVBrowse->value() - 1);
}

void MainWindow::on_bnEVBrowseNext_clicked()
{
    NoteOperation("on_bnEVBrowseNext_clicked", 0, 0);
    Browse(*this, ui->spEVBrowse, ui->spEVBrowse->value() + 1);
}

void MainWindow::on_bnEVBrowseLast_clicked()
{
    NoteOperation("on_bnEVBrowseLast_clicked", 0, 0);
    Browse(*this, ui->spEVBrowse, ui->spEVBrowse->maximum());
}

void MainWindow::on_spEVBrowse_editingFinished()
{
    NoteOperation("on_spEVBrowse_editingFinished", 0, 0);
    Browse(*this, ui->spEVBrowse, ui->spEVBrowse->value());
}
