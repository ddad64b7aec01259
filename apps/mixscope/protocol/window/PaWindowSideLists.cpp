// The side lists' members of the window, as the tables, tool bar and tests call them: each hands
// over to the window's side-list part.
#include "apps/mixscope/protocol/window/PASubWindow.h"

#include "apps/mixscope/protocol/window/PaSideListPart.h"

// This and the calls below use m_pSideListPart without a check, so the part must exist before any
// of them runs.
void PASubWindow::BuildSideLists() { m_pSideListPart->BuildSideLists(); }
void PASubWindow::ShowSideLists(int kind, bool on) { m_pSideListPart->ShowSideLists(kind, on); }
int PASubWindow::NextSideListNumber(int kind) const { return m_pSideListPart->NextSideListNumber(kind); }
cRecordList *PASubWindow::CreateSideList(int kind, QTableView *view) { return m_pSideListPart->CreateSideList(kind, view); }
void PASubWindow::RemoveSideLists() { m_pSideListPart->RemoveSideLists(); }
void PASubWindow::RebuildSideLists() { m_pSideListPart->RebuildSideLists(); }
// A new search passes kind 0, while applying or clearing the filter passes -2.
void PASubWindow::ResetRecordLists(int kind) { m_pSideListPart->ResetRecordLists(kind); }
void PASubWindow::UpdateStatisticsLists() { m_pSideListPart->UpdateStatisticsLists(); }
// on_SearchReset calls this last, after the current table is restored and the filtered bookmarks
// are rebuilt.
void PASubWindow::OnUpdateResultWinData() { m_pSideListPart->OnUpdateResultWinData(); }

// The answer comes back through dat, so a direct connection or a plain call is needed for the
// caller to see it.
void PASubWindow::onQueryDisplayData(QVariant &dat, QModelIndex index, int iType, int iID)
{
    m_pSideListPart->onQueryDisplayData(dat, index, iType, iID);
}
// Besides the returned index, iRowColumn and iNewRow are references the part can write to.
QModelIndex PASubWindow::QueryRealIdx(QModelIndex index, int iType, int &iRowColumn, int &iNewRow, int iID)
{
    return m_pSideListPart->QueryRealIdx(index, iType, iRowColumn, iNewRow, iID);
}
int PASubWindow::onGotoRecord(QModelIndex index, int iType, int iID, bool fDoit)
{
    return m_pSideListPart->onGotoRecord(index, iType, iID, fDoit);
}
// The result goes into fBMKState, as this returns nothing.
void PASubWindow::onIsBookmark(bool &fBMKState, QModelIndex index, int iType, int iID)
{
    m_pSideListPart->onIsBookmark(fBMKState, index, iType, iID);
}
// Four plain ints in a row: swapped arguments still compile, so keep the order operation, type,
// line, ID.
void PASubWindow::onBMKOper(int iOper, int iType, int iLine, int iID) { m_pSideListPart->onBMKOper(iOper, iType, iLine, iID); }

void PASubWindow::BuildTableMenus() { m_pSideListPart->BuildTableMenus(); }
void PASubWindow::RetranslateTableMenus() { m_pSideListPart->RetranslateTableMenus(); }
QAction *PASubWindow::TableAction(int table, int which) const { return m_pSideListPart->TableAction(table, which); }
void PASubWindow::doLineAddBMK() { m_pSideListPart->doLineAddBMK(); }
void PASubWindow::doLineDelBMK() { m_pSideListPart->doLineDelBMK(); }
void PASubWindow::doLineDelAllBMK() { m_pSideListPart->doLineDelAllBMK(); }

// Search hits arrive here too: the sig_FoundRec connection passes the record alone and leaves iID
// at its default.
void PASubWindow::onGotoRec(int iRec, int iID) { m_pSideListPart->onGotoRec(iRec, iID); }
void PASubWindow::onPALineTextEdited(QString txt) { m_pSideListPart->onPALineTextEdited(txt); }
void PASubWindow::onRuntimeWidgetUpdateFocusRow(int iFocusRow) { m_pSideListPart->onRuntimeWidgetUpdateFocusRow(iFocusRow); }
void PASubWindow::onRuntimeWidgetSettingChanged() { m_pSideListPart->onRuntimeWidgetSettingChanged(); }
