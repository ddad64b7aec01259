/*
 * Builds the settings page and the filter widget around the session's own parameter and filter
 * objects, or returns null when the session or object is absent. The static casts rely on the
 * concrete types that the module's creation function stores.
 */
#include "apps/mixscope/protocol/modules/usbpd/USB_PDPages.h"

#include "apps/mixscope/protocol/modules/usbpd/cUSB_PDFilter.h"
#include "apps/mixscope/protocol/modules/usbpd/cUSB_PDFilterWidget.h"
#include "apps/mixscope/protocol/modules/usbpd/cUSB_PDParam.h"
#include "apps/mixscope/protocol/modules/usbpd/cUSB_PDSetDlg.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"

cCommonSetDlg *USB_PDCreateSettingWidget(PAProtocolSession *s)
{
    auto *p = s ? static_cast<cUSB_PDParam *>(s->m_pParam.get()) : nullptr;
    return p ? new cUSB_PDSetDlg(p) : nullptr;
}

cCommonFilterDlg *USB_PDCreateFilterWidget(PAProtocolSession *s, int)
{
    auto *f = s ? static_cast<cUSB_PDFilter *>(s->m_pFilter.get()) : nullptr;
    return f ? new cUSB_PDFilterWidget(f) : nullptr;
}
