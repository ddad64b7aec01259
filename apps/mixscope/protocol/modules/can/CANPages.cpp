/*
 * Makes the CAN settings and filter pages for a session, or returns null if the session or the
 * part it needs is absent. The casts rely on canCreate having stored the CAN types there.
 */
#include "apps/mixscope/protocol/modules/can/CANPages.h"

#include "apps/mixscope/protocol/modules/can/CANFilterWidget.h"
#include "apps/mixscope/protocol/modules/can/cCANFilter.h"
#include "apps/mixscope/protocol/modules/can/cCANParam.h"
#include "apps/mixscope/protocol/modules/can/cCANSetDlg.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"

cCommonSetDlg *CANCreateSettingWidget(PAProtocolSession *s)
{
    auto *p = s ? static_cast<cCANParam *>(s->m_pParam.get()) : nullptr;
    return p ? new cCANSetDlg(p) : nullptr;
}

cCommonFilterDlg *CANCreateFilterWidget(PAProtocolSession *s, int)
{
    auto *f = s ? static_cast<cCANFilter *>(s->m_pFilter.get()) : nullptr;
    return f ? new CANFilterWidget(f) : nullptr;
}
