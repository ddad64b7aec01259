// The window's exports: its Ethernet-frame records as PCAP or PCAPNG files, its tables and side
// lists as text or CSV files (on the busy dialog's worker thread), and the navigator's
// statistics as a small CSV file.
#include "apps/mixscope/protocol/window/PASubWindow.h"

#include "apps/mixscope/protocol/window/PaExportPart.h"

// Called on the class, not through m_pPaExportPart, so the probe is not set for one window's part
// alone and works without a part object.
void PASubWindow::SetExportFreeSpaceProbe(FreeSpaceProbe probe) { PaExportPart::SetExportFreeSpaceProbe(probe); }

// Returns a reference, not a copy: what a caller changes stays changed in the object the part
// handed out.
cPASaveCSVDat & PASubWindow::CsvSaveDat() { return m_pPaExportPart->CsvSaveDat(); }

QString PASubWindow::DefaultExportName() const { return m_pPaExportPart->DefaultExportName(); }

void PASubWindow::ExportWarning(const QString &title, const QString &text) { m_pPaExportPart->ExportWarning(title, text); }

// ---- PCAP and PCAPNG -----------------------------------------------------------------------

QByteArray PASubWindow::BuildEthernetFrame(const PAReportRecord &record, int lastColumn, bool *valid) { return PaExportPart::BuildEthernetFrame(record, lastColumn, valid); }

// The table index travels with the time, so pass the table the record came from.
uint64_t PASubWindow::PcapTimestamp(uint64_t time, int table) { return m_pPaExportPart->PcapTimestamp(time, table); }

bool PASubWindow::WritePacketExport(const QString &fileName, PacketFileFormat format) { return m_pPaExportPart->WritePacketExport(fileName, format); }

bool PASubWindow::WritePcapFile(const QString &fileName) { return m_pPaExportPart->WritePcapFile(fileName); }

bool PASubWindow::WritePcapngFile(const QString &fileName) { return m_pPaExportPart->WritePcapngFile(fileName); }

void PASubWindow::on_SavePCAP() { m_pPaExportPart->on_SavePCAP(); }

// ---- Text and CSV --------------------------------------------------------------------------

void PASubWindow::on_SaveCSV() { m_pPaExportPart->on_SaveCSV(); }

// SaveDat arrives by value, so this call works on its own copy and later changes to the caller's
// object do not reach it.
void PASubWindow::on_SaveRptList(int iType, cPASaveCSVDat SaveDat) { m_pPaExportPart->on_SaveRptList(iType, SaveDat); }

// Unlike on_SaveRptList this takes a const reference, so the caller's object has to stay alive at
// least until the call returns.
void PASubWindow::StartCsvExport(const cPASaveCSVDat &SaveDat) { m_pPaExportPart->StartCsvExport(SaveDat); }

void PASubWindow::ShowExportProgress(int lines, bool withFile) { m_pPaExportPart->ShowExportProgress(lines, withFile); }

// Const for the window only: the model pointer it returns still allows changes to the model.
QAbstractItemModel * PASubWindow::RecordModel() const { return m_pPaExportPart->RecordModel(); }

QString PASubWindow::SideListCellText(int kind, int row, int column, int table) { return m_pPaExportPart->SideListCellText(kind, row, column, table); }

void PASubWindow::RunCsvExport(const cPASaveCSVDat &SaveDat) { m_pPaExportPart->RunCsvExport(SaveDat); }

// ---- Navigator statistics ------------------------------------------------------------------

void PASubWindow::on_NavSaveBtnClicked() { m_pPaExportPart->on_NavSaveBtnClicked(); }
