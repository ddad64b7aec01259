// The "Hide Items" pane's Apply and Clear, the filter state kept per protocol and port in the
// settings set, and the small view commands of the toolbar: the extra run-time window, the
// device dialog and the end of a load.
#include "apps/mixscope/protocol/window/PASubWindow.h"

#include "apps/mixscope/subwindow/toolbar/LaToolBar.h"
#include "apps/mixscope/protocol/archive/PAProtocolSettingsSet.h"
#include "apps/mixscope/protocol/bookmarks/PASideLists.h"
#include "apps/mixscope/protocol/models/PADataModel.h"
#include "apps/mixscope/protocol/models/PAFilterModel.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/window/Ui_PASubWindow.h"

#include <QCoreApplication>
#include <QPushButton>

#include <vector>

namespace {

constexpr int kFilterBlockBytes = 32768;
constexpr int kFilterOnByte = 4;
constexpr int kExtraRuntimeWindow = 256;

} // namespace

bool PASubWindow::IsFilterActive() const
{
    if (!m_pSettings)
        return false;
    std::vector<uint8_t> block(kFilterBlockBytes);
    const int n = m_pSettings->CopyFilterBlock(uint32_t(ProtocolId()), block.data(), kFilterBlockBytes, FilterPort());
    return n > kFilterOnByte && block[kFilterOnByte] != 0;
}

void PASubWindow::SaveCurrentFilterBlock()
{
    if (!m_pSettings)
        return;
    std::vector<uint8_t> block(kFilterBlockBytes);
    const int n = m_pSession->GetFilterBlock(block.data(), kFilterBlockBytes, FilterPort());
    if (n > 0)
        m_pSettings->StoreFilterBlock(uint32_t(ProtocolId()), block.data(), n, FilterPort());
}

bool PASubWindow::AnyFilterEnabled()
{
    std::vector<uint8_t> block(kFilterBlockBytes);
    for (int t = 0; t < m_iTableCount; ++t) {
        const int n = m_pSession->GetFilterBlock(block.data(), kFilterBlockBytes, t);
        if (n > kFilterOnByte && block[kFilterOnByte] != 0)
            return true;
    }
    return false;
}

void PASubWindow::DisableCurrentFilter()
{
    if (!m_pSettings)
        return;
    std::vector<uint8_t> block(kFilterBlockBytes);
    const int n = m_pSession->GetFilterBlock(block.data(), kFilterBlockBytes, FilterPort());
    if (n <= kFilterOnByte)
        return;
    block[kFilterOnByte] = 0;
    m_pSettings->StoreFilterBlock(uint32_t(ProtocolId()), block.data(), n, FilterPort());
    m_pSession->SetFilterBlock(block.data(), FilterPort());
}

void PASubWindow::on_m_FilterApply_clicked()
{
    // Disabled until the filter widget reports a new change (the status refresh enables it).
    m_pUi->m_FilterApply->setEnabled(false);
    QCoreApplication::processEvents();
    emit sig_FilterApplyClick();
}

void PASubWindow::on_m_FilterClear_clicked() { emit sig_FilterClearClick(); }

void PASubWindow::OnFilterApply()
{
    SaveCurrentFilterBlock();
    // Also forgets the statistics records cached for the old filter.
    m_pSideLists->UseFilteredBookmarks(0);
    ResetRecordLists(-2);
    m_pSession->PrepareFilter(m_iCurrentTable);
    // Only the first table's end re-runs the searches and bookmarks (its sig_Finished).
    for (int t = 0; t < m_iTableCount; ++t)
        if (m_pModel[size_t(t)])
            m_pFilter[size_t(t)]->ApplyFilter();
    SetPcapButton();
}

void PASubWindow::OnFilterClear()
{
    if (AnyFilterEnabled()) {
        ResetRecordLists(-2);
        SaveCurrentFilterBlock();
        DisableCurrentFilter();
        for (int t = 0; t < m_iTableCount; ++t)
            if (m_pModel[size_t(t)])
                m_pFilter[size_t(t)]->StopFilter();
        on_SearchReset();
        emit sig_DataChange();
    }
    SetPcapButton();
}

void PASubWindow::on_ShowExtraRuntimeWnd(int iIndex)
{
    // No module of this system makes a run-time window; the menu entry stays without effect.
    if (iIndex != kExtraRuntimeWindow)
        return;
}

void PASubWindow::on_FinishLoad()
{
    on_SearchReset();
    SetPcapButton();
}
