#include "apps/mixscope/protocol/modules/rffe/RFFEPages.h"

#include "apps/mixscope/protocol/modules/rffe/RFFEFilterWidget.h"
#include "apps/mixscope/protocol/modules/rffe/cRFFEFilter.h"
#include "apps/mixscope/protocol/modules/rffe/cRFFEParam.h"
#include "apps/mixscope/protocol/modules/rffe/cRFFESetDlg.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"

cCommonSetDlg *RFFECreateSettingWidget(PAProtocolSession *s)
{
    auto *p = s ? static_cast<cRFFEParam *>(s->m_pParam.get()) : nullptr;
    return p ? new cRFFESetDlg(p) : nullptr;
}

cCommonFilterDlg *RFFECreateFilterWidget(PAProtocolSession *s, int)
{
    auto *f = s ? static_cast<cRFFEFilter *>(s->m_pFilter.get()) : nullptr;
    return f ? new RFFEFilterWidget(f) : nullptr;
}
