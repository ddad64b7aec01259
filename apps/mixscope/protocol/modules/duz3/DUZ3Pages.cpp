/*
 * Builds the settings page and the filter widget on the session's own parameter and filter
 * objects, and returns null when the session or that object is missing.
 */
#include "apps/mixscope/protocol/modules/duz3/DUZ3Pages.h"

#include "apps/mixscope/protocol/modules/duz3/DUZ3FilterWidget.h"
#include "apps/mixscope/protocol/modules/duz3/cDUZ3Filter.h"
#include "apps/mixscope/protocol/modules/duz3/cDUZ3Param.h"
#include "apps/mixscope/protocol/modules/duz3/cDUZ3SetDlg.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"

cCommonSetDlg *DUZ3CreateSettingWidget(PAProtocolSession *s)
{
    // The cast is unchecked: m_pParam must hold a cDUZ3Param.
    auto *p = s ? static_cast<cDUZ3Param *>(s->m_pParam.get()) : nullptr;
    return p ? new cDUZ3SetDlg(p) : nullptr;
}

cCommonFilterDlg *DUZ3CreateFilterWidget(PAProtocolSession *s, int)
{
    auto *f = s ? static_cast<cDUZ3Filter *>(s->m_pFilter.get()) : nullptr;
    return f ? new DUZ3FilterWidget(f) : nullptr;
}
