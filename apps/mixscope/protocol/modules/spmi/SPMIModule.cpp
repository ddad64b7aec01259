#include "apps/mixscope/protocol/modules/spmi/SPMIModule.h"

#include "apps/mixscope/protocol/modules/spmi/SPMIPages.h"
#include "apps/mixscope/protocol/modules/spmi/cPASPMI_FWData.h"
#include "apps/mixscope/protocol/modules/spmi/cSPMIFilter.h"
#include "apps/mixscope/protocol/modules/spmi/cSPMIParam.h"
#include "apps/mixscope/protocol/modules/spmi/cSPMIStat.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "apps/mixscope/tables/protocol/PaTableAccess.h"

#include <cstring>
#include <memory>

namespace B = PAParamBlock;
namespace P = SPMIParamBlock;

const PAColumnDesc kSPMIColumnList[10] = {
    {1, 2, "Timestamp (h:m:s.ms.us.ns dur)", 280, 0, {}}, {2, 1, "Arbitration", 120, 0, {}},
    {2, 1, "Command", 120, 0, {}},                        {2, 1, "Addr.(h)", 120, 0, {}},
    {2, 1, "Reg. Addr.(h)", 120, 0, {}},                  {2, 1, "Byte Count", 120, 0, {}},
    {3, 4, "Data(h)", 200, 1, {}},                        {2, 1, "Error", 180, 0, {}},
    {2, 1, "Information", 150, 0, {}},                    {0, 0, "", 0, 0, {}}};

const int32_t kSPMIColumnOrder[10] = {9, 0, 1, 2, 3, 4, 5, 6, 7, 8};

namespace {

cSPMIParam *spmiParamOf(PAProtocolSession *s) { return static_cast<cSPMIParam *>(s->m_pParam.get()); }

int spmiCreate(PAProtocolSession *s, uint32_t id)
{
    s->m_pColumns = std::make_unique<PAColumnTable>(kSPMIColumnList);
    s->m_pFwData = std::make_unique<cPASPMI_FWData>(s, 9);
    s->m_pParam = std::make_unique<cSPMIParam>();
    s->m_pStat = std::make_unique<cSPMIStat>(s);
    s->m_pFilter = std::make_unique<cSPMIFilter>(s);
    B::Put<uint32_t>(s->m_pParam->Block(), B::kProtocolId, id);
    s->m_columnOrder.assign(kSPMIColumnOrder, kSPMIColumnOrder + 10);
    return 1;
}

int spmiFwConfig(PAProtocolSession *s, uint8_t **block)
{
    cSPMIParam *p = spmiParamOf(s);
    if (!p || !block)
        return 0;
    const uint32_t mode = *block ? B::Get<uint32_t>(*block, 0) : 0;
    const int length = p->BuildFwConfig(mode);
    auto *copy = new uint8_t[P::kFwSize];
    std::memcpy(copy, p->FwArea(), P::kFwSize);
    *block = copy;
    return length;
}

// Outside the 19 names: the empty text.
QString spmiTypeName(PAProtocolSession *, int index) { return jx::pa::TableText(jx::pa::SpmiCommandNames, index); }

} // namespace

PAProtocolOps SPMIModuleOps()
{
    PAProtocolOps ops;
    ops.CreateProtocolModule = &spmiCreate;
    ops.RunProtocolDecode = &cPASPMI_FWData::RunProtocolDecode;
    ops.GetFwConfig = &spmiFwConfig;
    ops.CreateSettingWidget = &SPMICreateSettingWidget;
    ops.CreateFilterWidget = &SPMICreateFilterWidget;
    ops.GetRecordTypeName = &spmiTypeName;
    ops.GetCellText = &SPMIGetCellText;
    return ops;
}

bool RegisterSpmiModule() { return PARegisterProtocolModule(P::kProtocolId, SPMIModuleOps()); }
