// The window's "Navigator" dock: the navigator tree shows the statistics list of the current
// table, the statistics tree the sub-list of the navigator item selected, and the range controls
// switch both to the records of a range of record numbers.
//
// A statistics list is flat: every node is followed by its child entries (its child count says
// how many), recursively. Each tree item carries in column 0 under the user role its list index
// (upper 16 bits) and the index of the navigator node whose sub-list it belongs to (lower 16
// bits; 0xFFFF for the navigator's own items), which is what the statistics side list reads
// back. Refreshes never rebuild a tree that has items: they add what is new and rewrite the
// counts, so that the user's expansion and selection stay.
#include "apps/mixscope/protocol/window/PASubWindow.h"

#include "apps/mixscope/protocol/window/PaStatisticsPart.h"

std::unique_ptr<PAStatList> PASubWindow::CopyStatisticsInRange(const PAStatList *list, qint64 start, qint64 end) { return PaStatisticsPart::CopyStatisticsInRange(list, start, end); }

const PAStatList * PASubWindow::UpdateStatistics() { return m_pPaStatisticsPart->UpdateStatistics(); }

const PAStatList * PASubWindow::UpdateStatisticsByRange() { return m_pPaStatisticsPart->UpdateStatisticsByRange(); }

void PASubWindow::ClearStatistics(int iIdx) { m_pPaStatisticsPart->ClearStatistics(iIdx); }

void PASubWindow::on_statTreeWidget_itemClicked(QTreeWidgetItem *item, int a1) { m_pPaStatisticsPart->on_statTreeWidget_itemClicked(item, a1); }

void PASubWindow::onNavTreeWidget_Changed() { m_pPaStatisticsPart->onNavTreeWidget_Changed(); }

void PASubWindow::onEnableRangeToggled(bool checked) { m_pPaStatisticsPart->onEnableRangeToggled(checked); }

void PASubWindow::onRangeStartChanged() { m_pPaStatisticsPart->onRangeStartChanged(); }

void PASubWindow::onRangeEndChanged() { m_pPaStatisticsPart->onRangeEndChanged(); }

void PASubWindow::InitStatisticsPanel() { m_pPaStatisticsPart->InitStatisticsPanel(); }
