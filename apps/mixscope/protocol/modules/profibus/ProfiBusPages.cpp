/*
 * Makes the settings page and the filter page for a session, each bound to the session's own
 * parameter or filter object. A missing session or object gives null. The filter page is made
 * without a parent, so the caller must take charge of it.
 */
#include "apps/mixscope/protocol/modules/profibus/ProfiBusPages.h"

#include "apps/mixscope/protocol/modules/profibus/ProfiBusFilterWidget.h"
#include "apps/mixscope/protocol/modules/profibus/cProfiBusFilter.h"
#include "apps/mixscope/protocol/modules/profibus/cProfiBusParam.h"
#include "apps/mixscope/protocol/modules/profibus/cProfiBusSetDlg.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"

cCommonSetDlg *ProfiBusCreateSettingWidget(PAProtocolSession *s)
{
    auto *p = s ? static_cast<cProfiBusParam *>(s->m_pParam.get()) : nullptr;
    return p ? new cProfiBusSetDlg(p) : nullptr;
}

cCommonFilterDlg *ProfiBusCreateFilterWidget(PAProtocolSession *s, int)
{
    auto *f = s ? static_cast<cProfiBusFilter *>(s->m_pFilter.get()) : nullptr;
    return f ? new ProfiBusFilterWidget(f) : nullptr;
}
