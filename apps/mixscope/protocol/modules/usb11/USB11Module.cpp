/*
 * Ties the parts of the USB 1.1 decoder together as a table of functions that the protocol table
 * holds under the module's id. The create function fills a session with columns, decoder,
 * parameters, statistics and filter; the other functions take those objects back out of the
 * session by cast. They therefore depend on the session having been created here.
 */
#include "apps/mixscope/protocol/modules/usb11/USB11Module.h"

#include "apps/mixscope/protocol/modules/usb11/USB11FilterWidget.h"
#include "apps/mixscope/protocol/modules/usb11/cPAUSB11_FWData.h"
#include "apps/mixscope/protocol/modules/usb11/cUSB11Filter.h"
#include "apps/mixscope/protocol/modules/usb11/cUSB11Param.h"
#include "apps/mixscope/protocol/modules/usb11/cUSB11SetDlg.h"
#include "apps/mixscope/protocol/modules/usb11/cUSB11Stat.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"

#include <memory>

namespace B = PAParamBlock;
namespace P = USB11ParamBlock;

// After the timestamp, column k shows record cell k - 1: PID is cell 0 and Information cell 5. The
// decoder writes by these cell numbers and USB11GetCellText subtracts the same one, so a changed
// order must be followed in both.
const PAColumnDesc kUSB11Columns[8] = {{1, 2, "Timestamp (h:m:s.ms.us.ns dur)", 280, 0, {}},
                                       {10, 9, "PID", 150, 0, {}},
                                       {6, 3, "Address", 100, 0, {}},
                                       {6, 3, "Endpoint", 100, 0, {}},
                                       {3, 4, "Data", 300, 1, {}},
                                       {2, 1, "Error", 100, 0, {}},
                                       {2, 1, "Information", 400, 0, {}},
                                       {0, 0, "", 0, 0, {}}};

const int32_t kUSB11ColumnOrder[6] = {5, 0, 1, 2, 3, 4};

namespace {

// The cast is unchecked. It returns null for a null session or one without parameters, which the
// callers test.
cUSB11Param *paramOf(PAProtocolSession *s) { return s ? static_cast<cUSB11Param *>(s->m_pParam.get()) : nullptr; }

int usb11Create(PAProtocolSession *s, uint32_t id)
{
    // The columns come first because the decoder's constructor is given their count.
    s->m_pColumns = std::make_unique<PAColumnTable>(kUSB11Columns);
    s->m_pFwData = std::make_unique<cPAUSB11_FWData>(s, s->m_pColumns->Count());
    s->m_pParam = std::make_unique<cUSB11Param>();
    s->m_pStat = std::make_unique<cUSB11Stat>(s);
    s->m_pFilter = std::make_unique<cUSB11Filter>(s);
    // The parameter block has to exist before the id can be written into it.
    B::Put<uint32_t>(s->m_pParam->Block(), B::kProtocolId, id);
    s->m_columnOrder.assign(kUSB11ColumnOrder, kUSB11ColumnOrder + 6);
    return 1;
}

// The caller's mode word is not read: the receiver has one block for every capture mode.
int usb11FwConfig(PAProtocolSession *s, uint8_t **block)
{
    cUSB11Param *p = paramOf(s);
    if (!p || !block)
        return 0;
    // On success the buffer passes to the caller, who has to release it with delete[]. On the
    // early return above, *block is left untouched.
    auto *out = new uint8_t[P::kFwSize];
    const int length = p->BuildFwConfig(out);
    *block = out;
    return length;
}

cCommonSetDlg *usb11SettingPage(PAProtocolSession *s)
{
    cUSB11Param *p = paramOf(s);
    return p ? new cUSB11SetDlg(p) : nullptr;
}

cCommonFilterDlg *usb11FilterPage(PAProtocolSession *s, int)
{
    auto *f = s ? static_cast<cUSB11Filter *>(s->m_pFilter.get()) : nullptr;
    // Created without a parent, so the caller becomes the owner; without a filter there is no
    // page.
    return f ? new USB11FilterWidget(f) : nullptr;
}

} // namespace

PAProtocolOps USB11ModuleOps()
{
    // Entries not assigned below keep the defaults of PAProtocolOps.
    PAProtocolOps ops;
    ops.CreateProtocolModule = &usb11Create;
    ops.RunProtocolDecode = &cPAUSB11_FWData::RunProtocolDecode;
    ops.GetFwConfig = &usb11FwConfig;
    ops.CreateSettingWidget = &usb11SettingPage;
    ops.CreateFilterWidget = &usb11FilterPage;
    ops.GetRecordTypeName = &USB11RecordTypeName;
    ops.GetCellText = &USB11GetCellText;
    return ops;
}

bool RegisterUSB11Module() { return PARegisterProtocolModule(P::kProtocolId, USB11ModuleOps()); }
