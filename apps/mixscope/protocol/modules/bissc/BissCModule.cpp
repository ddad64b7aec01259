/*
 * Ties the BiSS-C parts into one protocol. bisscCreate fills a session with the column table,
 * reader, parameter set, statistics and filter, and BissCModuleOps hands out the functions that
 * work on them. Those functions cast the session's base pointers back to the BiSS-C classes, so
 * they rely on bisscCreate having filled that session.
 */
#include "apps/mixscope/protocol/modules/bissc/BissCModule.h"

#include "apps/mixscope/protocol/modules/bissc/BissCPages.h"
#include "apps/mixscope/protocol/modules/bissc/cBissCFilter.h"
#include "apps/mixscope/protocol/modules/bissc/cBissCParam.h"
#include "apps/mixscope/protocol/modules/bissc/cBissCStat.h"
#include "apps/mixscope/protocol/modules/bissc/cPABissC_FWData.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "apps/mixscope/tables/protocol/PaTableAccess.h"

#include <memory>

namespace B = PAParamBlock;
namespace P = BissCParamBlock;

// The cells of a record follow the columns after the timestamp: m_cells[0] is CTS and m_cells[6]
// Information. A column moved here must move in the reader and the filter as well. The ninth row
// is empty; the reader is told of eight columns.
const PAColumnDesc kBissCColumnList[9] = {
    {1, 2, "Timestamp (h:m:s.ms.us.ns dur)", 280, 0, {}},
    {6, 3, "CTS", 80, 0, {}},
    {6, 3, "ID/IDS", 80, 0, {}},
    {6, 3, "Address/Command", 140, 0, {}},
    {10, 9, "Status", 130, 0, {}},
    {3, 4, "Data", 230, 1, {}},
    {2, 1, "Error", 100, 0, {}},
    {2, 1, "Information", 300, 0, {}},
    {0, 0, "", 0, 0, {}}};

const int32_t kBissCColumnOrder[7] = {6, 0, 1, 2, 3, 4, 5};

namespace {

int bisscCreate(PAProtocolSession *s, uint32_t id)
{
    s->m_pColumns = std::make_unique<PAColumnTable>(kBissCColumnList);
    s->m_pFwData = std::make_unique<cPABissC_FWData>(s, 8);
    s->m_pParam = std::make_unique<cBissCParam>();
    s->m_pStat = std::make_unique<cBissCStat>(s);
    s->m_pFilter = std::make_unique<cBissCFilter>(s);
    // The settings page reads the id back from the block to choose the mode of its channel widget.
    B::Put<uint32_t>(s->m_pParam->Block(), B::kProtocolId, id);
    s->m_columnOrder.assign(kBissCColumnOrder, kBissCColumnOrder + 7);
    return 1;
}

// The caller's mode word is not read: the BiSS-C engine has one block for every capture mode.
int bisscFwConfig(PAProtocolSession *s, uint8_t **block)
{
    auto *p = static_cast<cBissCParam *>(s ? s->m_pParam.get() : nullptr);
    if (!p || !block)
        return 0;
    // Made with new[] and handed over to the caller. It needs no clearing, since BuildFwConfig
    // writes all 638 bytes.
    auto *out = new uint8_t[P::kFwSize];
    const int length = p->BuildFwConfig(out);
    *block = out;
    return length;
}

// The status values; any other index gives the empty text.
QString bisscTypeName(PAProtocolSession *, int index) { return jx::pa::TableText(jx::pa::BissCRecordTypeNames, index); }

} // namespace

PAProtocolOps BissCModuleOps()
{
    PAProtocolOps ops;
    ops.CreateProtocolModule = &bisscCreate;
    ops.RunProtocolDecode = &cPABissC_FWData::RunProtocolDecode;
    ops.GetFwConfig = &bisscFwConfig;
    ops.CreateSettingWidget = &BissCCreateSettingWidget;
    ops.CreateFilterWidget = &BissCCreateFilterWidget;
    ops.GetRecordTypeName = &bisscTypeName;
    return ops;
}

bool RegisterBissCModule() { return PARegisterProtocolModule(P::kProtocolId, BissCModuleOps()); }
