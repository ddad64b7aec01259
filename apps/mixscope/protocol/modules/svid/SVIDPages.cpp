/*
 * Makes the two SVID pages on the heap for a session's settings and filter objects, or returns
 * null when the session or the object is missing; no parent is passed here, so the caller must own
 * the result.
 */
#include "apps/mixscope/protocol/modules/svid/SVIDPages.h"

#include "apps/mixscope/protocol/modules/svid/SVIDFilterWidget.h"
#include "apps/mixscope/protocol/modules/svid/cSVIDFilter.h"
#include "apps/mixscope/protocol/modules/svid/cSVIDParam.h"
#include "apps/mixscope/protocol/modules/svid/cSVIDSetDlg.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"

cCommonSetDlg *SVIDCreateSettingWidget(PAProtocolSession *s)
{
    auto *p = s ? static_cast<cSVIDParam *>(s->m_pParam.get()) : nullptr;
    return p ? new cSVIDSetDlg(p) : nullptr;
}

cCommonFilterDlg *SVIDCreateFilterWidget(PAProtocolSession *s, int)
{
    auto *f = s ? static_cast<cSVIDFilter *>(s->m_pFilter.get()) : nullptr;
    return f ? new SVIDFilterWidget(f) : nullptr;
}
