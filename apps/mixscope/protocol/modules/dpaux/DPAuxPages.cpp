/*
 * Makes the two pages on the session's own parameter and filter objects, returning null when the
 * session or the object is absent; the filter page keeps a plain pointer, so the session's filter
 * must outlive it.
 */
#include "apps/mixscope/protocol/modules/dpaux/DPAuxPages.h"

#include "apps/mixscope/protocol/modules/dpaux/DP_AUXFilterWidget.h"
#include "apps/mixscope/protocol/modules/dpaux/cDP_AUXFilter.h"
#include "apps/mixscope/protocol/modules/dpaux/cDP_AUXParam.h"
#include "apps/mixscope/protocol/modules/dpaux/cDP_AUXSetDlg.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"

cCommonSetDlg *DPAuxCreateSettingWidget(PAProtocolSession *s)
{
    auto *p = s ? static_cast<cDP_AUXParam *>(s->m_pParam.get()) : nullptr;
    return p ? new cDP_AUXSetDlg(p) : nullptr;
}

cCommonFilterDlg *DPAuxCreateFilterWidget(PAProtocolSession *s, int)
{
    auto *f = s ? static_cast<cDP_AUXFilter *>(s->m_pFilter.get()) : nullptr;
    return f ? new DP_AUXFilterWidget(f) : nullptr;
}
