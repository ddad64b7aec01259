/*
 * Assembles the UART decoder for a session and registers it with the protocol table. Registration
 * hands over a set of function pointers; the create callback fills the session with columns,
 * reader, parameters, statistics and filter, and the callbacks that need one of these parts find
 * it through the session later. Their casts rely on uartCreate having put exactly these types
 * there.
 */
#include "apps/mixscope/protocol/modules/uart/UARTModule.h"

#include "apps/mixscope/protocol/modules/uart/UARTFilterWidget.h"
#include "apps/mixscope/protocol/modules/uart/cPAUART_FWData.h"
#include "apps/mixscope/protocol/modules/uart/cUARTFilter.h"
#include "apps/mixscope/protocol/modules/uart/cUARTParam.h"
#include "apps/mixscope/protocol/modules/uart/cUARTSetDlg.h"
#include "apps/mixscope/protocol/modules/uart/cUARTStat.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"

#include <memory>

namespace B = PAParamBlock;
namespace P = UARTParamBlock;

const PAColumnDesc kUARTColumns[8] = {{1, 2, "Timestamp (h:m:s.ms.us.ns dur)", 280, 0, {}},
                                      {10, 9, "Status", 65, 0, {}},
                                      {2, 1, "Data(h)", 250, 1, {}},
                                      {2, 1, "ASCII", 200, 0, {}},
                                      {2, 1, "Parity Error", 200, 0, {}},
                                      {2, 1, "Stop Bit Error", 200, 0, {}},
                                      {2, 1, "Information", 200, 0, {}},
                                      {0, 0, "", 0, 0, {}}};

// A permutation of the eight column entries, with the untitled last one (7) in front. Its length
// must stay that of kUARTColumns, since uartCreate copies eight values.
const int32_t kUARTColumnOrder[8] = {7, 0, 1, 2, 3, 4, 5, 6};

namespace {

cUARTParam *uartParamOf(PAProtocolSession *s) { return s ? static_cast<cUARTParam *>(s->m_pParam.get()) : nullptr; }

int uartCreate(PAProtocolSession *s, uint32_t id)
{
    // The columns come first because the reader takes their count in its constructor.
    s->m_pColumns = std::make_unique<PAColumnTable>(kUARTColumns);
    s->m_pFwData = std::make_unique<cPAUART_FWData>(s, s->m_pColumns->Count());
    s->m_pParam = std::make_unique<cUARTParam>();
    s->m_pStat = std::make_unique<cUARTStat>(s);
    s->m_pFilter = std::make_unique<cUARTFilter>(s);
    // The id can only be written once the parameter object exists. The settings page reads it back
    // from the block to choose the mode of its channel picker.
    B::Put<uint32_t>(s->m_pParam->Block(), B::kProtocolId, id);
    s->m_columnOrder.assign(kUARTColumnOrder, kUARTColumnOrder + 8);
    return 1;
}

// The caller's mode word is not read: the receivers have one block for every capture mode.
int uartFwConfig(PAProtocolSession *s, uint8_t **block)
{
    cUARTParam *p = uartParamOf(s);
    if (!p || !block)
        return 0;
    // Nothing here keeps the buffer, so the caller has to release it with delete[]. BuildFwConfig
    // writes all 782 bytes, and on the early return above the caller's pointer stays untouched.
    auto *out = new uint8_t[P::kFwSize];
    const int length = p->BuildFwConfig(out);
    *block = out;
    return length;
}

cCommonSetDlg *uartSettingPage(PAProtocolSession *s)
{
    cUARTParam *p = uartParamOf(s);
    // The page keeps the raw pointer and writes into the session's own parameters on OK, so it
    // must not be used after the session has dropped them.
    return p ? new cUARTSetDlg(p) : nullptr;
}

cCommonFilterDlg *uartFilterPage(PAProtocolSession *s, int)
{
    auto *f = s ? static_cast<cUARTFilter *>(s->m_pFilter.get()) : nullptr;
    return f ? new UARTFilterWidget(f) : nullptr;
}

QString uartTypeName(PAProtocolSession *, int type) { return UARTRecordTypeName(type); }

} // namespace

bool RegisterUARTModule()
{
    PAProtocolOps ops;
    ops.CreateProtocolModule = &uartCreate;
    ops.RunProtocolDecode = &cPAUART_FWData::RunProtocolDecode;
    ops.GetFwConfig = &uartFwConfig;
    ops.CreateSettingWidget = &uartSettingPage;
    ops.CreateFilterWidget = &uartFilterPage;
    ops.GetRecordTypeName = &uartTypeName;
    return PARegisterProtocolModule(P::kProtocolId, ops);
}
