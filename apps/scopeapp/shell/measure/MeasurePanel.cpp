/*
 * Connects three buttons and the session's math settings to the analysis engine. A click fetches
 * the engine from the session, does nothing if there is none, starts the matching worker by
 * ordinal and then opens the dialog if it is closed. Later setting changes arrive through the
 * builder registered in the constructor, which ends in RefreshMathSettings.
 */
#include "apps/scopeapp/shell/measure/MeasurePanel.h"

#include "apps/scopeapp/dialogs/UserFont.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "libs/scopecalc/DsoAnalysis.h"

namespace {

// The looked-up entry is called through the Query signature, so an ordinal passed here must belong
// to a function of that signature.
bool StartWorker(DsoAnalysis *analysis, int ordinal)
{
    return reinterpret_cast<DsoAnalysisOrdinalNo::Query>(DsoAnalysisOrdinal(ordinal))(analysis);
}

} // namespace

MeasurePanel::MeasurePanel(ScopeSession &session) : m_session(session)
{
    // The lambda keeps a bare this, so the panel must outlive the session's use of this builder.
    m_session.setBuilder(ScopeSession::kMathGroup, [this](int t) { RefreshMathSettings(t); });
}

void MeasurePanel::on_btnFFT_clicked()
{
    DsoAnalysis *analysis = m_session.analysis();
    if (!analysis)
        return;
    StartWorker(analysis, DsoAnalysisOrdinalNo::kStartFFTThread);
    const CtrlPanelParam copy = m_session.ctrlParam();
    if (!analysis->isFFTUIOpen())
        analysis->OpenFFTUI(copy, UserFont(-1));
}

void MeasurePanel::on_btnMath_clicked()
{
    DsoAnalysis *analysis = m_session.analysis();
    if (!analysis)
        return;
    StartWorker(analysis, DsoAnalysisOrdinalNo::kStartMathThread);
    const CtrlPanelParam copy = m_session.ctrlParam();
    if (!analysis->isMathUIOpen())
        analysis->OpenMathUI(copy, UserFont(-1));
}

void MeasurePanel::on_btnMeasurement_clicked()
{
    DsoAnalysis *analysis = m_session.analysis();
    if (!analysis)
        return;
    StartWorker(analysis, DsoAnalysisOrdinalNo::kStartMeasurementThread);
    const CtrlPanelParam copy = m_session.ctrlParam();
    if (!analysis->isMeasUIOpen())
        analysis->OpenMeasUI(copy, UserFont(1));
}

void MeasurePanel::RefreshMathSettings(int iUpdateType)
{
    m_session.notePanel("RefreshMathSettings", iUpdateType, 0);
    // Without an engine the relayout and the redraw still run.
    if (DsoAnalysis *analysis = m_session.analysis())
        analysis->UpdateMathUICtrlParam(m_session.ctrlParam());
    if (WfmSubWnd *sub = m_session.activeWindow())
        sub->relayout();
    m_session.requestRedraw();
}
