// The window's waveform panel: which of the protocol's raw channels it shows (the toolbar's
// include-waveform choice, kept in the protocol's parameter blocks), the decode labels it builds
// from the module's hardware configuration, and the hand-over of the waveform area to the main
// window that turns it into a logic-analyser project.
#include "apps/mixscope/protocol/window/PASubWindow.h"

#include "apps/mixscope/protocol/window/PaWaveformPart.h"

bool PASubWindow::ReadWaveformLabels(int *primary, int *secondary) { return m_pPaWaveformPart->ReadWaveformLabels(primary, secondary); }

void PASubWindow::ApplyPortMapping() { m_pPaWaveformPart->ApplyPortMapping(); }

bool PASubWindow::PortMapping(bool fPortFlag, int *piCode, QStringList *pList) const { return m_pPaWaveformPart->PortMapping(fPortFlag, piCode, pList); }

void PASubWindow::ApplyWaveformLabels(bool fDoAnalysis) { m_pPaWaveformPart->ApplyWaveformLabels(fDoAnalysis); }

void PASubWindow::On_ConvertLaSave(bool fStackDSO) { m_pPaWaveformPart->On_ConvertLaSave(fStackDSO); }

void PASubWindow::WriteIncludeWaveform(int mode) { m_pPaWaveformPart->WriteIncludeWaveform(mode); }

void PASubWindow::on_IncludeWavefrom(int mode, bool fLabelChange, bool fRefeshDecode) { m_pPaWaveformPart->on_IncludeWavefrom(mode, fLabelChange, fRefeshDecode); }

void PASubWindow::on_waveformShow(bool visible) { m_pPaWaveformPart->on_waveformShow(visible); }

void PASubWindow::ApplyWaveformMode() { m_pPaWaveformPart->ApplyWaveformMode(); }

void PASubWindow::ShowDetailPane() { m_pPaWaveformPart->ShowDetailPane(); }

bool PASubWindow::ApplyStoredFilter() { return m_pPaWaveformPart->ApplyStoredFilter(); }

bool PASubWindow::GetConversionInfo(uint32_t *pProtocolId, uint64_t *pu64Value, uint32_t *pu32Value, QList<int> *pChannels, bool *pfFlag, uint16_t *pu16Value) { return m_pPaWaveformPart->GetConversionInfo(pProtocolId, pu64Value, pu32Value, pChannels, pfFlag, pu16Value); }

void PASubWindow::SetConvertButton() { m_pPaWaveformPart->SetConvertButton(); }
