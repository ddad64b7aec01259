/*
 * Makes the settings page on a session's parameter set and the filter widget on its filter,
 * without a parent, so the caller has to take charge of them; a null session or one without that
 * object gives a null pointer.
 */
#include "apps/mixscope/protocol/modules/bissc/BissCPages.h"

#include "apps/mixscope/protocol/modules/bissc/BissCFilterWidget.h"
#include "apps/mixscope/protocol/modules/bissc/cBissCFilter.h"
#include "apps/mixscope/protocol/modules/bissc/cBissCParam.h"
#include "apps/mixscope/protocol/modules/bissc/cBissCSetDlg.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"

cCommonSetDlg *BissCCreateSettingWidget(PAProtocolSession *s)
{
    auto *p = s ? static_cast<cBissCParam *>(s->m_pParam.get()) : nullptr;
    return p ? new cBissCSetDlg(p) : nullptr;
}

cCommonFilterDlg *BissCCreateFilterWidget(PAProtocolSession *s, int)
{
    auto *f = s ? static_cast<cBissCFilter *>(s->m_pFilter.get()) : nullptr;
    return f ? new BissCFilterWidget(f) : nullptr;
}
