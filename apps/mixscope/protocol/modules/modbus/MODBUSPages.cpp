/*
 * Makes the settings page and the filter widget around the session's own parameter and filter
 * objects, returning null when the session or the object is absent; each widget is created without
 * a parent, so the caller takes charge of it.
 */
#include "apps/mixscope/protocol/modules/modbus/MODBUSPages.h"

#include "apps/mixscope/protocol/modules/modbus/MODBUSFilterWidget.h"
#include "apps/mixscope/protocol/modules/modbus/cMODBUSFilter.h"
#include "apps/mixscope/protocol/modules/modbus/cMODBUSParam.h"
#include "apps/mixscope/protocol/modules/modbus/cMODBUSSetDlg.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"

cCommonSetDlg *MODBUSCreateSettingWidget(PAProtocolSession *s)
{
    auto *p = s ? static_cast<cMODBUSParam *>(s->m_pParam.get()) : nullptr;
    return p ? new cMODBUSSetDlg(p) : nullptr;
}

cCommonFilterDlg *MODBUSCreateFilterWidget(PAProtocolSession *s, int)
{
    auto *f = s ? static_cast<cMODBUSFilter *>(s->m_pFilter.get()) : nullptr;
    return f ? new MODBUSFilterWidget(f) : nullptr;
}
