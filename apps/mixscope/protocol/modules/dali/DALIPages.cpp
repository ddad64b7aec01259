/*
 * Creates the settings and filter pages over the session's own parameter and filter objects,
 * returning null when the session or the object is absent; the unchecked casts require a session
 * set up by the DALI module.
 */
#include "apps/mixscope/protocol/modules/dali/DALIPages.h"

#include "apps/mixscope/protocol/modules/dali/DALIFilterWidget.h"
#include "apps/mixscope/protocol/modules/dali/cDALIFilter.h"
#include "apps/mixscope/protocol/modules/dali/cDALIParam.h"
#include "apps/mixscope/protocol/modules/dali/cDALISetDlg.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"

cCommonSetDlg *DALICreateSettingWidget(PAProtocolSession *s)
{
    auto *p = s ? static_cast<cDALIParam *>(s->m_pParam.get()) : nullptr;
    return p ? new cDALISetDlg(p) : nullptr;
}

cCommonFilterDlg *DALICreateFilterWidget(PAProtocolSession *s, int)
{
    auto *f = s ? static_cast<cDALIFilter *>(s->m_pFilter.get()) : nullptr;
    return f ? new DALIFilterWidget(f) : nullptr;
}
