// The window's side of the protocol settings dialog: saving and putting back what the dialog's
// browsing disturbs (the workers, statistics, trigger marks and mode settings), and the steps of
// making a protocol the window's own (module and table count, waveform kind, display kind).
#include "apps/mixscope/protocol/window/PASubWindow.h"

#include "apps/mixscope/protocol/window/PaSettingsPart.h"

void PASubWindow::AssignProtocolSettings(const PAProtocolSettingsSet &settings) { m_pPaSettingsPart->AssignProtocolSettings(settings); }

bool PASubWindow::HasModifiedRecords() { return m_pPaSettingsPart->HasModifiedRecords(); }

void PASubWindow::SaveModifiedRecords() { m_pPaSettingsPart->SaveModifiedRecords(); }

bool PASubWindow::SelectProtocol(PAProtocolSession *session, int id) { return m_pPaSettingsPart->SelectProtocol(session, id); }

void PASubWindow::SetFWID(uint32_t dwID, bool fSecondary) { m_pPaSettingsPart->SetFWID(dwID, fSecondary); }

void PASubWindow::ClearGraphicItem() { m_pPaSettingsPart->ClearGraphicItem(); }

void PASubWindow::RestoreGraphicItem() { m_pPaSettingsPart->RestoreGraphicItem(); }

void PASubWindow::SaveModeSettings(bool fSave) { m_pPaSettingsPart->SaveModeSettings(fSave); }

qint64 PASubWindow::GetSampleRate() { return m_pPaSettingsPart->GetSampleRate(); }

void PASubWindow::ApplyEnvSettings(QList<int> ids) { m_pPaSettingsPart->ApplyEnvSettings(ids); }

void PASubWindow::SelectDataStorage(int depth) { m_pPaSettingsPart->SelectDataStorage(depth); }

void PASubWindow::ClearWaveform() { m_pPaSettingsPart->ClearWaveform(); }

void PASubWindow::onProtocolSetting() { m_pPaSettingsPart->onProtocolSetting(); }

bool PASubWindow::RebuildProtocolModule() { return m_pPaSettingsPart->RebuildProtocolModule(); }

void PASubWindow::AdoptRebuiltModule() { m_pPaSettingsPart->AdoptRebuiltModule(); }

void PASubWindow::ReapplyFilterState() { m_pPaSettingsPart->ReapplyFilterState(); }
