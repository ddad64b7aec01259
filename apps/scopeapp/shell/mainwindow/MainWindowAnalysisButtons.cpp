// The buttons that open the analysis dialogs: each starts its worker (which keeps running when it
// already runs) and opens its dialog over a copy of the current settings, unless it is open.

#include "apps/scopeapp/dialogs/UserFont.h"
#include "apps/scopeapp/shell/mainwindow/MainWindow.h"
#include "libs/scopecalc/DsoAnalysis.h"

namespace {

bool StartWorker(DsoAnalysis *analysis, int ordinal)
{
    return reinterpret_cast<DsoAnalysisOrdinalNo::Query>(DsoAnalysisOrdinal(ordinal))(analysis);
}

} // namespace

void MainWindow::on_btnFFT_clicked()
{
    if (!analysis)
        return;
    StartWorker(analysis, DsoAnalysisOrdinalNo::kStartFFTThread);
    const CtrlPanelParam copy = ctrlParam();
    if (!analysis->isFFTUIOpen())
        analysis->OpenFFTUI(copy, UserFont(-1));
}

void MainWindow::on_bnFFT_clicked() { on_btnFFT_clicked(); }

void MainWindow::on_btnMath_clicked()
{
    if (!analysis)
        return;
    StartWorker(analysis, DsoAnalysisOrdinalNo::kStartMathThread);
    const CtrlPanelParam copy = ctrlParam();
    if (!analysis->isMathUIOpen())
        analysis->OpenMathUI(copy, UserFont(-1));
}

void MainWindow::on_bnMath_clicked() { on_btnMath_clicked(); }

void MainWindow::on_btnMeasurement_clicked()
{
    if (!analysis)
        return;
    StartWorker(analysis, DsoAnalysisOrdinalNo::kStartMeasurementThread);
    const CtrlPanelParam copy = ctrlParam();
    if (!analysis->isMeasUIOpen())
        analysis->OpenMeasUI(copy, UserFont(1));
}
