#include "apps/mixscope/protocol/modules/rffe/RFFEModule.h"

#include "apps/mixscope/protocol/modules/rffe/RFFEDetailText.h"
#include "apps/mixscope/protocol/modules/rffe/RFFEPages.h"
#include "apps/mixscope/protocol/modules/rffe/cPARFFE_FWData.h"
#include "apps/mixscope/protocol/modules/rffe/cRFFEFilter.h"
#include "apps/mixscope/protocol/modules/rffe/cRFFEParam.h"
#include "apps/mixscope/protocol/modules/rffe/cRFFEStat.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "apps/mixscope/tables/protocol/PaTableAccess.h"

#include <cstring>
#include <memory>

namespace B = PAParamBlock;
namespace P = RFFEParamBlock;

const PAColumnDesc kRFFEColumnList[10] = {
    {1, 2, "Timestamp (h:m:s.ms.us.ns dur)", 280, 0, {}}, {2, 1, "SA/MID(h)", 200, 0, {}},
    {10, 9, "Command(h)", 200, 0, {}},                    {6, 3, "Byte Count(h)", 120, 0, {}},
    {3, 4, "Address(h)", 90, 0, {}},                      {6, 3, "Mask(h)", 90, 0, {}},
    {3, 4, "Data(h)", 250, 1, {}},                        {2, 1, "Error", 120, 0, {}},
    {2, 1, "Information", 300, 0, {}},                    {0, 0, "", 0, 0, {}}};

const int32_t kRFFEColumnOrder[7] = {6, 0, 1, 2, 4, 6, 7};

namespace {

cRFFEParam *rffeParamOf(PAProtocolSession *s) { return static_cast<cRFFEParam *>(s->m_pParam.get()); }

int rffeCreate(PAProtocolSession *s, uint32_t id)
{
    s->m_pColumns = std::make_unique<PAColumnTable>(kRFFEColumnList);
    s->m_pFwData = std::make_unique<cPARFFE_FWData>(s, 9);
    s->m_pParam = std::make_unique<cRFFEParam>();
    s->m_pStat = std::make_unique<cRFFEStat>(s);
    s->m_pFilter = std::make_unique<cRFFEFilter>(s);
    B::Put<uint32_t>(s->m_pParam->Block(), B::kProtocolId, id);
    s->m_columnOrder.assign(kRFFEColumnOrder, kRFFEColumnOrder + 7);
    return 1;
}

int rffeFwConfig(PAProtocolSession *s, uint8_t **block)
{
    cRFFEParam *p = rffeParamOf(s);
    if (!p || !block)
        return 0;
    const uint32_t mode = *block ? B::Get<uint32_t>(*block, 0) : 0;
    const int length = p->BuildFwConfig(mode);
    auto *copy = new uint8_t[P::kFwSize];
    std::memcpy(copy, p->FwArea(), P::kFwSize);
    *block = copy;
    return length;
}

QString rffeTypeName(PAProtocolSession *, int type) { return jx::pa::TableText(jx::pa::RffeCommandNames, type); }

} // namespace

PAProtocolOps RFFEModuleOps()
{
    PAProtocolOps ops;
    ops.CreateProtocolModule = &rffeCreate;
    ops.RunProtocolDecode = &cPARFFE_FWData::RunProtocolDecode;
    ops.GetFwConfig = &rffeFwConfig;
    ops.CreateSettingWidget = &RFFECreateSettingWidget;
    ops.CreateFilterWidget = &RFFECreateFilterWidget;
    ops.GetRecordTypeName = &rffeTypeName;
    ops.GetCellText = &RFFEGetCellText;
    return ops;
}

bool RegisterRffeModule() { return PARegisterProtocolModule(P::kProtocolId, RFFEModuleOps()); }
