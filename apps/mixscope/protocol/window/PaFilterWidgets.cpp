// The module's filter widgets in the "Hide Items" pane and the wiring of the pane's Apply and
// Clear to them and to the window, made again for every protocol the window selects.
#include "apps/mixscope/protocol/window/PASubWindow.h"

#include "apps/mixscope/protocol/pages/cCommonFilterDlg.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/window/Ui_PASubWindow.h"

#include <QScrollArea>

void PASubWindow::ResetFilterSettings()
{
    QScrollArea *area = m_pUi->saFilterWidget;
    if (m_pFilterWidget[0] || m_pFilterWidget[1]) {
        for (auto signal : {&PASubWindow::sig_FilterApplyClick, &PASubWindow::sig_FilterClearClick,
                            &PASubWindow::sig_FilterApplyOnly, &PASubWindow::sig_FilterUpdate2UI})
            QObject::disconnect(this, signal, nullptr, nullptr);
        area->takeWidget();
        for (cCommonFilterDlg *&w : m_pFilterWidget) {
            delete w;
            w = nullptr;
        }
    }
    m_pFilterWidget[0] = m_pSession->CreateFilterWidget(DeviceSlot(0), 0);
    m_pFilterWidget[1] = m_iTableCount == 2 ? m_pSession->CreateFilterWidget(DeviceSlot(0), 1) : nullptr;

    // The form's own contents stay with the pane, out of sight; the widget shown is the current
    // table's, the other one waits hidden in the window.
    if (QWidget *previous = area->takeWidget()) {
        previous->setParent(area);
        previous->hide();
    }
    area->setWidgetResizable(m_pSession->GetCapabilityBit0(DeviceSlot(0)));
    const int shown = m_fSharedStore ? 0 : m_iCurrentTable;
    for (int t = 0; t < 2; ++t) {
        cCommonFilterDlg *w = m_pFilterWidget[size_t(t)];
        if (!w)
            continue;
        if (t == shown) {
            area->setWidget(w);
        } else {
            w->setParent(this);
            w->hide();
        }
    }

    for (cCommonFilterDlg *w : m_pFilterWidget) {
        if (!w)
            continue;
        Wire(this, &PASubWindow::sig_FilterApplyClick, w, &cCommonFilterDlg::FilterApply, Qt::DirectConnection);
        Wire(this, &PASubWindow::sig_FilterClearClick, w, &cCommonFilterDlg::FilterClear, Qt::DirectConnection);
        Wire(this, &PASubWindow::sig_FilterApplyOnly, w, &cCommonFilterDlg::FilterApply, Qt::DirectConnection);
        Wire(this, &PASubWindow::sig_FilterUpdate2UI, w, &cCommonFilterDlg::FilterUpdate2UI, Qt::DirectConnection);
    }
    if (!m_pFilterWidget[0])
        return;
    Wire(this, &PASubWindow::sig_FilterApplyClick, this, &PASubWindow::OnFilterApply, Qt::DirectConnection);
    Wire(this, &PASubWindow::sig_FilterClearClick, this, &PASubWindow::OnFilterClear, Qt::DirectConnection);
    Wire(this, &PASubWindow::sig_FilterClearClick, this, &PASubWindow::OnNeedRepiant, Qt::QueuedConnection);
    Wire(this, &PASubWindow::sig_FilterClearClick, this, &VirtualSubWindow::On_DataChange);
}
