/*
 * Builds the parts of a PROFIBUS session and offers them to the protocol table as a set of
 * function pointers. RegisterProfiBusModule hands over the row from ProfiBusModuleOps. Its create
 * slot fills the session with columns, reader, parameters, statistics and filter, and the decode,
 * firmware and page slots later cast those members back to the PROFIBUS classes, so they fit only
 * a session filled by profibusCreate.
 */
#include "apps/mixscope/protocol/modules/profibus/ProfiBusModule.h"

#include "apps/mixscope/protocol/modules/profibus/ProfiBusPages.h"
#include "apps/mixscope/protocol/modules/profibus/cPAProfiBus_FWData.h"
#include "apps/mixscope/protocol/modules/profibus/cProfiBusFilter.h"
#include "apps/mixscope/protocol/modules/profibus/cProfiBusParam.h"
#include "apps/mixscope/protocol/modules/profibus/cProfiBusStat.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"

#include <memory>

namespace B = PAParamBlock;
namespace P = ProfiBusParamBlock;

// The timestamp is followed by four columns that match record cells 0 to 3 in order, so
// cPAProfiBus_FWData must fill its cells in this order. The row with the empty title closes the
// list.
const PAColumnDesc kProfiBusColumnList[6] = {
    {1, 2, "Timestamp (h:m:s.ms.us.ns dur)", 280, 0, {}},
    {2, 1, "Frame (Hex)", 150, 1, {}},
    {1, 2, "Frame (Dec)", 100, 0, {}},
    {2, 1, "Error", 100, 0, {}},
    {2, 1, "Information", 400, 0, {}},
    {0, 0, "", 0, 0, {}}};

const int32_t kProfiBusColumnOrder[4] = {3, 0, 1, 2};

namespace {

int profibusCreate(PAProtocolSession *s, uint32_t id)
{
    // The column table comes first because the reader's constructor takes its count.
    s->m_pColumns = std::make_unique<PAColumnTable>(kProfiBusColumnList);
    s->m_pFwData = std::make_unique<cPAProfiBus_FWData>(s, s->m_pColumns->Count());
    s->m_pParam = std::make_unique<cProfiBusParam>();
    s->m_pStat = std::make_unique<cProfiBusStat>(s);
    auto filter = std::make_unique<cProfiBusFilter>(s);
    // ClearStates belongs to the concrete class, so it is called before the pointer moves into the
    // session's base-typed member.
    filter->ClearStates();
    s->m_pFilter = std::move(filter);
    // The parameter object must exist by now, since the id is written into its block.
    B::Put<uint32_t>(s->m_pParam->Block(), B::kProtocolId, id);
    s->m_columnOrder.assign(kProfiBusColumnOrder, kProfiBusColumnOrder + 4);
    return 1;
}

// The caller's mode word is not read: the receiver has one block for every capture mode.
int profibusFwConfig(PAProtocolSession *s, uint8_t **block)
{
    // Without a session, a parameter set or a place for the pointer the result is 0 and nothing is
    // allocated.
    auto *p = static_cast<cProfiBusParam *>(s ? s->m_pParam.get() : nullptr);
    if (!p || !block)
        return 0;
    // The caller takes over this array and has to free it with delete[].
    auto *out = new uint8_t[P::kFwSize];
    const int length = p->BuildFwConfig(out);
    *block = out;
    return length;
}

} // namespace

PAProtocolOps ProfiBusModuleOps()
{
    PAProtocolOps ops;
    ops.CreateProtocolModule = &profibusCreate;
    ops.RunProtocolDecode = &cPAProfiBus_FWData::RunProtocolDecode;
    ops.GetFwConfig = &profibusFwConfig;
    ops.CreateSettingWidget = &ProfiBusCreateSettingWidget;
    ops.CreateFilterWidget = &ProfiBusCreateFilterWidget;
    return ops;
}

bool RegisterProfiBusModule() { return PARegisterProtocolModule(P::kProtocolId, ProfiBusModuleOps()); }
