// The protocol-analyser window's section of project files, of its swap file and of settings
// files: the framing, the dispatcher, the data sections (columns, records, statistics,
// bookmarks), the view sections (layout, view state with the side lists, cursor measurement,
// graphic view) and what a load rebuilds once every window of the file was read.
//
// Every reader here takes its counts from the file: none of them reserves or recurses on a
// count alone, and each loop ends as soon as the stream runs dry, so a damaged file fails its
// section instead of taking the program's memory.
#include "apps/mixscope/protocol/window/PASubWindow.h"

#include "apps/mixscope/protocol/window/PaSectionPart.h"

void PASubWindow::SetProgress(int value) { m_pPaSectionPart->SetProgress(value); }

void PASubWindow::PrepareFileProcess() { m_pPaSectionPart->PrepareFileProcess(); }

qint64 PASubWindow::TextCellValue(const char *text) { return PaSectionPart::TextCellValue(text); }

QList<int32_t> PASubWindow::StatisticsIndicesInRange(const QList<int32_t> &indices, int start, int end) { return PaSectionPart::StatisticsIndicesInRange(indices, start, end); }

QList<QDockWidget *> PASubWindow::FindDockWidgets() const { return m_pPaSectionPart->FindDockWidgets(); }

// ---- The window section ------------------------------------------------------------------------

bool PASubWindow::SaveToStream(jXDataStream *stream, bool fSwap, bool fRelease, int start, int end, char *errorText) { return m_pPaSectionPart->SaveToStream(stream, fSwap, fRelease, start, end, errorText); }

bool PASubWindow::SaveSettings(jXDataStream *stream) { return m_pPaSectionPart->SaveSettings(stream); }

bool PASubWindow::LoadFromStream(jXDataStream *stream, bool fSwap) { return m_pPaSectionPart->LoadFromStream(stream, fSwap); }

// ---- Section 100: columns ----------------------------------------------------------------------

bool PASubWindow::ReadColumnList(jXDataStream &s, QStringList *titles, QList<int> *kinds, bool older) { return m_pPaSectionPart->ReadColumnList(s, titles, kinds, older); }

bool PASubWindow::SaveColumns(jXDataStream &s, bool fSave) { return m_pPaSectionPart->SaveColumns(s, fSave); }

// ---- Section 101: records ----------------------------------------------------------------------

bool PASubWindow::SaveRecords(jXDataStream &s, bool fSave, int start, int end) { return m_pPaSectionPart->SaveRecords(s, fSave, start, end); }

// ---- Section 102: statistics -------------------------------------------------------------------

bool PASubWindow::SaveStatistics(jXDataStream &s, bool fSave, int start, int end) { return m_pPaSectionPart->SaveStatistics(s, fSave, start, end); }

bool PASubWindow::SaveStatisticsList(jXDataStream &s, bool fSave, PAStatList &list, int start, int end) { return m_pPaSectionPart->SaveStatisticsList(s, fSave, list, start, end); }

bool PASubWindow::ReadStatisticsList(jXDataStream &s, PAStatList &list, int depth) { return m_pPaSectionPart->ReadStatisticsList(s, list, depth); }

// ---- Section 108: bookmarks --------------------------------------------------------------------

bool PASubWindow::SaveBookmarks(jXDataStream &s, bool fSave) { return m_pPaSectionPart->SaveBookmarks(s, fSave); }

// ---- Section 104: layout -----------------------------------------------------------------------

bool PASubWindow::SaveLayout(jXDataStream &s, bool fSave) { return m_pPaSectionPart->SaveLayout(s, fSave); }

// ---- Section 105: view state and side lists ------------------------------------------------------

bool PASubWindow::SaveMisc(jXDataStream &s, bool fSave, int start, int end) { return m_pPaSectionPart->SaveMisc(s, fSave, start, end); }

bool PASubWindow::SaveSideLists(jXDataStream &s, bool fSave, int start, int end) { return m_pPaSectionPart->SaveSideLists(s, fSave, start, end); }

// ---- Section 107: graphic view -------------------------------------------------------------------

bool PASubWindow::SaveGraphic(jXDataStream &s, bool fSave) { return m_pPaSectionPart->SaveGraphic(s, fSave); }

// ---- Settings after a load ----------------------------------------------------------------------

void PASubWindow::ApplyLoadedSettings() { m_pPaSectionPart->ApplyLoadedSettings(); }

void PASubWindow::RestoreStatisticsCopies() { m_pPaSectionPart->RestoreStatisticsCopies(); }

void PASubWindow::StoreStatisticsCopies() { m_pPaSectionPart->StoreStatisticsCopies(); }

// ---- Finishing a load ----------------------------------------------------------------------------

bool PASubWindow::FinishFileLoad() { return m_pPaSectionPart->FinishFileLoad(); }

void PASubWindow::on_UpdateDockWidgetGeo() { m_pPaSectionPart->on_UpdateDockWidgetGeo(); }
