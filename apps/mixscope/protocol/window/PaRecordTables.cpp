// The record tables: the models installed for the current protocol, the refresh during a
// capture, follow-latest, the current table and row, the double-click sync of the two tables,
// the cell hints, the row copy and the "Save as PCAP" rule.
#include "apps/mixscope/protocol/window/PASubWindow.h"

#include "apps/mixscope/protocol/window/PaTablesPart.h"

// Like the other methods here, this passes its arguments unchanged to m_pPaTablesPart and returns
// its result. The part must exist before the first call, as the pointer is not tested, and a
// changed signature has to be changed in the part too.
int PASubWindow::DetailColumn(int table) const { return m_pPaTablesPart->DetailColumn(table); }

// ---- Models ----------------------------------------------------------------------------------

void PASubWindow::SetModel() { m_pPaTablesPart->SetModel(); }

void PASubWindow::MakeGraphicContainer() { m_pPaTablesPart->MakeGraphicContainer(); }

void PASubWindow::ShowGraphicItem() { m_pPaTablesPart->ShowGraphicItem(); }

// LoadLoggerFile calls this on the window's thread, after BeginFileDecode and before the first
// chunk is decoded.
void PASubWindow::SetCurrProtocolFieldInfo() { m_pPaTablesPart->SetCurrProtocolFieldInfo(); }

void PASubWindow::ResetFilterModel() { m_pPaTablesPart->ResetFilterModel(); }

void PASubWindow::SetModelConnect() { m_pPaTablesPart->SetModelConnect(); }

// ---- Refresh during a capture ----------------------------------------------------------------

void PASubWindow::UpdateDataModelUI() { m_pPaTablesPart->UpdateDataModelUI(); }

// Between two parts of a logger file, DoDir_PauseCaptureRunning calls this after the rows, the
// decoder and the filter state have been reset, and before it adds the marker row of the next
// part.
void PASubWindow::RefreshTables() { m_pPaTablesPart->RefreshTables(); }

// ResetFilterSettings connects this to the filter's Clear as a queued call, while OnFilterClear is
// connected directly. It therefore runs from the event loop, once the direct handlers have cleared
// the filter.
void PASubWindow::OnNeedRepiant() { m_pPaTablesPart->OnNeedRepiant(); }

void PASubWindow::AddRow(QList<QVariant> * a0) { m_pPaTablesPart->AddRow(a0); }

// Both lists travel as raw pointers; this step neither reads, copies nor frees them.
void PASubWindow::AddRowWfm(QList<QVariant> * a0, QList<QVariant> * a1) { m_pPaTablesPart->AddRowWfm(a0, a1); }

void PASubWindow::EndAddRow() { m_pPaTablesPart->EndAddRow(); }

// ---- Follow-latest ---------------------------------------------------------------------------

void PASubWindow::ScrollToRow(int row) { m_pPaTablesPart->ScrollToRow(row); }

void PASubWindow::on_ShowLatest() { m_pPaTablesPart->on_ShowLatest(); }

void PASubWindow::ToBottom(bool fBottom) { m_pPaTablesPart->ToBottom(fBottom); }

void PASubWindow::OnScrollBarPress() { m_pPaTablesPart->OnScrollBarPress(); }

void PASubWindow::OnScrollBarRelease() { m_pPaTablesPart->OnScrollBarRelease(); }

void PASubWindow::OnScrollBarTriggered(int iAction) { m_pPaTablesPart->OnScrollBarTriggered(iAction); }

// ---- Current table and row -------------------------------------------------------------------

void PASubWindow::on_tableView_clicked(const QModelIndex &index) { m_pPaTablesPart->on_tableView_clicked(index); }

// The name fits the pattern by which Qt's connectSlotsByName joins an object called tableView_2 to
// its clicked signal. Such a link is looked up at run time, so a renamed slot would still compile
// but lose it.
void PASubWindow::on_tableView_2_clicked(const QModelIndex &index) { m_pPaTablesPart->on_tableView_2_clicked(index); }

void PASubWindow::on_TableViewcurrentChanged(const QModelIndex &current, const QModelIndex & a1) { m_pPaTablesPart->on_TableViewcurrentChanged(current, a1); }

void PASubWindow::on_TableView2currentChanged(const QModelIndex &current, const QModelIndex & a1) { m_pPaTablesPart->on_TableView2currentChanged(current, a1); }

// One method serves both tables, told apart by the table number, where the two slots above have
// one table each in their names.
void PASubWindow::CurrentChanged(int table, const QModelIndex &current) { m_pPaTablesPart->CurrentChanged(table, current); }

void PASubWindow::SelectRecordRow(const QModelIndex &index, bool fSearchFields) { m_pPaTablesPart->SelectRecordRow(index, fSearchFields); }

void PASubWindow::ActivateTable() { m_pPaTablesPart->ActivateTable(); }

void PASubWindow::onTableView_Show(int mode) { m_pPaTablesPart->onTableView_Show(mode); }

// The index is a non-const reference: a caller needs a variable of its own, not a temporary, and
// must allow for its value being changed.
void PASubWindow::on_SetTabViewIndex(QModelIndex &index) { m_pPaTablesPart->on_SetTabViewIndex(index); }

// ---- Double click ----------------------------------------------------------------------------

void PASubWindow::TableViewDBClicked(QModelIndex index) { m_pPaTablesPart->TableViewDBClicked(index); }

// The index is a copy, but a QModelIndex holds good only until its model changes. Use it at once,
// or keep a QPersistentModelIndex if rows may be added or reset in between.
void PASubWindow::TableView2DBClicked(QModelIndex index) { m_pPaTablesPart->TableView2DBClicked(index); }

void PASubWindow::TableViewDBClicked_Proc(QModelIndex index, int iRptIdx) { m_pPaTablesPart->TableViewDBClicked_Proc(index, iRptIdx); }

// ---- Hints -----------------------------------------------------------------------------------

void PASubWindow::on_tableView_entered(const QModelIndex &index) { m_pPaTablesPart->on_tableView_entered(index); }

// Qt item views emit entered only with mouse tracking on or a button held down, so hints that
// start from this signal depend on that setting of the view.
void PASubWindow::on_tableView_2_entered(const QModelIndex &index) { m_pPaTablesPart->on_tableView_2_entered(index); }

void PASubWindow::on_TableViewHintTimer() { m_pPaTablesPart->on_TableViewHintTimer(); }

void PASubWindow::on_TableView2HintTimer() { m_pPaTablesPart->on_TableView2HintTimer(); }

void PASubWindow::TrackHint(const QModelIndex &index, int table) { m_pPaTablesPart->TrackHint(index, table); }

void PASubWindow::ShowHint(int table) { m_pPaTablesPart->ShowHint(table); }

// ---- Copy, record data, detail ---------------------------------------------------------------

void PASubWindow::doCopyAction() { m_pPaTablesPart->doCopyAction(); }

void PASubWindow::CopyCurrentRow() { m_pPaTablesPart->CopyCurrentRow(); }

// The role selects which kind of data is asked for, as in QAbstractItemModel::data, and the value
// comes back as a QVariant that the caller has to convert.
QVariant PASubWindow::RecordData(const QModelIndex &index, int table, int role) { return m_pPaTablesPart->RecordData(index, table, role); }

void PASubWindow::ShowRecordDetail() { m_pPaTablesPart->ShowRecordDetail(); }

void PASubWindow::ShowDetail(const QString &text) { m_pPaTablesPart->ShowDetail(text); }

// ---- "Save as PCAP" --------------------------------------------------------------------------

bool PASubWindow::HasRecords() { return m_pPaTablesPart->HasRecords(); }

void PASubWindow::SetPcapButton() { m_pPaTablesPart->SetPcapButton(); }
