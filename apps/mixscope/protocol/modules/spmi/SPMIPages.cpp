/*
 * Makes the settings page and the filter widget from the session's own parameter and filter
 * objects, or returns null when either is absent.
 */
#include "apps/mixscope/protocol/modules/spmi/SPMIPages.h"

#include "apps/mixscope/protocol/modules/spmi/cSPMIFilterWidget.h"
#include "apps/mixscope/protocol/modules/spmi/cSPMIFilter.h"
#include "apps/mixscope/protocol/modules/spmi/cSPMIParam.h"
#include "apps/mixscope/protocol/modules/spmi/cSPMISetDlg.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"

cCommonSetDlg *SPMICreateSettingWidget(PAProtocolSession *s)
{
    // The cast is unchecked, so the session must hold this module's parameter type.
    auto *p = s ? static_cast<cSPMIParam *>(s->m_pParam.get()) : nullptr;
    return p ? new cSPMISetDlg(p) : nullptr;
}

cCommonFilterDlg *SPMICreateFilterWidget(PAProtocolSession *s, int)
{
    auto *f = s ? static_cast<cSPMIFilter *>(s->m_pFilter.get()) : nullptr;
    return f ? new cSPMIFilterWidget(f) : nullptr;
}
