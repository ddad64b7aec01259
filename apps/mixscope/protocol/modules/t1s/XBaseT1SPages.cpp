/*
 * Creates the settings page and the filter widget on the session's own parameter and filter
 * objects; a null session or an absent object gives a null widget.
 */
#include "apps/mixscope/protocol/modules/t1s/XBaseT1SPages.h"

#include "apps/mixscope/protocol/modules/t1s/XBaseT1SFilterWidget.h"
#include "apps/mixscope/protocol/modules/t1s/cXBaseT1SFilter.h"
#include "apps/mixscope/protocol/modules/t1s/cXBaseT1SParam.h"
#include "apps/mixscope/protocol/modules/t1s/cXBaseT1SSetDlg.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"

cCommonSetDlg *XBaseT1SCreateSettingWidget(PAProtocolSession *s)
{
    // The cast is unchecked, so the session must belong to this module.
    auto *p = s ? static_cast<cXBaseT1SParam *>(s->m_pParam.get()) : nullptr;
    return p ? new cXBaseT1SSetDlg(p) : nullptr;
}

cCommonFilterDlg *XBaseT1SCreateFilterWidget(PAProtocolSession *s, int)
{
    auto *f = s ? static_cast<cXBaseT1SFilter *>(s->m_pFilter.get()) : nullptr;
    return f ? new XBaseT1SFilterWidget(f) : nullptr;
}
