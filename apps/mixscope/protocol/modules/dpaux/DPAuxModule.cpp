/*
 * Builds the session objects for DisplayPort AUX and packs the module's entry points into one
 * operations row. Registration stores that row under the protocol id, and the create function then
 * fills the session with columns, decoder, parameters, statistics and filter. The firmware
 * configuration call and the page makers cast those members back to the AUX types, so they depend
 * on the create function having put them there.
 */
#include "apps/mixscope/protocol/modules/dpaux/DPAuxModule.h"

#include "apps/mixscope/protocol/modules/dpaux/DPAuxPages.h"
#include "apps/mixscope/protocol/modules/dpaux/cDP_AUXFilter.h"
#include "apps/mixscope/protocol/modules/dpaux/cDP_AUXParam.h"
#include "apps/mixscope/protocol/modules/dpaux/cDP_AUXStat.h"
#include "apps/mixscope/protocol/modules/dpaux/cPADP_AUX_FWData.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"

#include <cstring>
#include <memory>

namespace B = PAParamBlock;
namespace P = DPAUXParamBlock;

const PAColumnDesc kDPAuxColumnList[11] = {
    {1, 2, "Timestamp (h:m:s.ms.us.ns dur)", 280, 0, {}}, {2, 1, "SYNC", 85, 0, {}},
    {2, 1, "Command", 250, 0, {}},                        {2, 1, "Address", 80, 0, {}},
    {2, 1, "Len", 40, 0, {}},                             {2, 1, "Data", 300, 0, {}},
    {2, 1, "Description", 350, 0, {}},                    {2, 1, "Description2", 350, 0, {}},
    {2, 1, "Error", 50, 0, {}},                           {3, 4, "Raw data", 100, 1, {}},
    {0, 0, "", 0, 0, {}}};

// The leading 9 is the count, so column 9, Raw data, stays out of the order.
const int32_t kDPAuxColumnOrder[10] = {9, 0, 1, 2, 3, 4, 5, 6, 7, 8};

namespace {

int dpauxCreate(PAProtocolSession *s, uint32_t id)
{
    s->m_pColumns = std::make_unique<PAColumnTable>(kDPAuxColumnList);
    // The column table must exist by now, because its count is passed to the decoder.
    s->m_pFwData = std::make_unique<cPADP_AUX_FWData>(s, s->m_pColumns->Count());
    s->m_pParam = std::make_unique<cDP_AUXParam>();
    s->m_pStat = std::make_unique<cDP_AUXStat>(s);
    auto filter = std::make_unique<cDP_AUXFilter>(s);
    filter->Verdict(0) = 1;
    filter->Verdict(1) = 1;
    s->m_pFilter = std::move(filter);
    B::Put<uint32_t>(s->m_pParam->Block(), B::kProtocolId, id);
    s->m_columnOrder.assign(kDPAuxColumnOrder, kDPAuxColumnOrder + 10);
    return 1;
}

// Returns 0 and leaves *block untouched when there is no session, parameter object or output
// pointer.
int dpauxFwConfig(PAProtocolSession *s, uint8_t **block)
{
    auto *p = s ? static_cast<cDP_AUXParam *>(s->m_pParam.get()) : nullptr;
    if (!p || !block)
        return 0;
    // Build first: the copy below takes whatever the block holds at that moment.
    const int length = p->BuildFwConfig();
    // The caller receives this array and must release it with delete[]. It is kFwSize bytes long
    // whatever length is returned.
    auto *copy = new uint8_t[P::kFwSize];
    std::memcpy(copy, p->FwBlock(), P::kFwSize);
    *block = copy;
    return length;
}

} // namespace

PAProtocolOps DPAuxModuleOps()
{
    PAProtocolOps ops;
    ops.CreateProtocolModule = &dpauxCreate;
    ops.RunProtocolDecode = &cPADP_AUX_FWData::RunProtocolDecode;
    ops.GetFwConfig = &dpauxFwConfig;
    ops.CreateSettingWidget = &DPAuxCreateSettingWidget;
    ops.CreateFilterWidget = &DPAuxCreateFilterWidget;
    ops.GetCellText = &DPAuxGetCellText;
    return ops;
}

bool RegisterDpAuxModule() { return PARegisterProtocolModule(P::kProtocolId, DPAuxModuleOps()); }
