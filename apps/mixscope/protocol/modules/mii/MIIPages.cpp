/*
 * Creates the MII settings page and filter widget around the session's own parameter and filter
 * objects, or returns null when the session or object is missing.
 */
#include "apps/mixscope/protocol/modules/mii/MIIPages.h"

#include "apps/mixscope/protocol/modules/mii/MIIFilterWidget.h"
#include "apps/mixscope/protocol/modules/mii/cMIIFilter.h"
#include "apps/mixscope/protocol/modules/mii/cMIIParam.h"
#include "apps/mixscope/protocol/modules/mii/cMIISetDlg.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"

cCommonSetDlg *MIICreateSettingWidget(PAProtocolSession *s)
{
    auto *p = s ? static_cast<cMIIParam *>(s->m_pParam.get()) : nullptr;
    return p ? new cMIISetDlg(p) : nullptr;
}

// The widget keeps a raw pointer to the filter, so the filter must outlive it.
cCommonFilterDlg *MIICreateFilterWidget(PAProtocolSession *s, int)
{
    auto *f = s ? static_cast<cMIIFilter *>(s->m_pFilter.get()) : nullptr;
    return f ? new MIIFilterWidget(f) : nullptr;
}
