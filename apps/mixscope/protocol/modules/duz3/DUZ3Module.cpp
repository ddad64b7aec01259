/*
 * Fills the protocol table's row for DUZ3 and registers it under the module's id. The create
 * function gives a session its columns, reader, parameters, statistics and filter. The
 * configuration function here and the page functions later cast those same session members back to
 * the DUZ3 classes without a check, so they need a session that this create function has set up.
 */
#include "apps/mixscope/protocol/modules/duz3/DUZ3Module.h"

#include "apps/mixscope/protocol/modules/duz3/DUZ3DetailText.h"
#include "apps/mixscope/protocol/modules/duz3/DUZ3Pages.h"
#include "apps/mixscope/protocol/modules/duz3/cDUZ3Filter.h"
#include "apps/mixscope/protocol/modules/duz3/cDUZ3Param.h"
#include "apps/mixscope/protocol/modules/duz3/cDUZ3Stat.h"
#include "apps/mixscope/protocol/modules/duz3/cPASVI3_FWData.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "apps/mixscope/tables/protocol/PaTableAccess.h"

#include <cstring>
#include <memory>

namespace B = PAParamBlock;
namespace P = DUZ3ParamBlock;

// Thirteen columns, indexes 0 to 12, and an empty last row.
const PAColumnDesc kDUZ3ColumnList[14] = {
    {1, 2, "Timestamp (h:m:s.ms.us.ns dur)", 280, 0, {}}, {10, 9, "DIR", 45, 0, {}},
    {10, 9, "PACKET TYPE", 150, 0, {}},                   {6, 3, "ADDR(h)", 72, 0, {}},
    {10, 9, "CMD(TEL) TYPE", 120, 0, {}},                 {2, 1, "VID/PSI(h)", 100, 0, {}},
    {2, 1, "TYPE/INDEX/OFFSET(h)", 180, 0, {}},           {2, 1, "DATA(h)", 80, 0, {}},
    {10, 9, "ACK", 120, 0, {}},                           {6, 3, "CRC", 60, 0, {}},
    {10, 9, "Error", 180, 0, {}},                         {2, 1, "Information", 280, 0, {}},
    {3, 4, "Raw data", 0, 1, {}},                         {0, 0, "", 0, 0, {}}};

// The leading 12 is the count, so the order covers indexes 0 to 11 and leaves out index 12, Raw
// data.
const int32_t kDUZ3ColumnOrder[13] = {12, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

namespace {

// Each session owns its register model (inside its reader): a second DUZ3 window neither
// frees nor replaces the model the first one's decode and descriptions use.
int duz3Create(PAProtocolSession *s, uint32_t id)
{
    s->m_pColumns = std::make_unique<PAColumnTable>(kDUZ3ColumnList);
    s->m_pFwData = std::make_unique<cPASVI3_FWData>(s, 13);
    s->m_pParam = std::make_unique<cDUZ3Param>();
    s->m_pStat = std::make_unique<cDUZ3Stat>(s);
    s->m_pFilter = std::make_unique<cDUZ3Filter>(s);
    // The id goes into the parameter block, so the parameter object must exist by now.
    B::Put<uint32_t>(s->m_pParam->Block(), B::kProtocolId, id);
    s->m_columnOrder.assign(kDUZ3ColumnOrder, kDUZ3ColumnOrder + 13);
    return 1;
}

// Returns 0 and leaves *block untouched when the session, its parameters or the output pointer is
// missing.
int duz3FwConfig(PAProtocolSession *s, uint8_t **block)
{
    auto *p = s ? static_cast<cDUZ3Param *>(s->m_pParam.get()) : nullptr;
    if (!p || !block)
        return 0;
    const int length = p->BuildFwConfig();
    // The caller takes over this array and must free it with delete[]. It is kFwSize bytes long
    // whatever length is returned, and it is a copy, so later builds don't change it.
    auto *copy = new uint8_t[P::kFwSize];
    std::memcpy(copy, p->FwArea(), P::kFwSize);
    *block = copy;
    return length;
}

QString duz3TypeName(PAProtocolSession *, int type) { return jx::pa::TableText(jx::pa::Duz3RecordTypeNames, type); }

} // namespace

PAProtocolOps DUZ3ModuleOps()
{
    PAProtocolOps ops;
    ops.CreateProtocolModule = &duz3Create;
    ops.RunProtocolDecode = &cPASVI3_FWData::RunProtocolDecode;
    ops.GetFwConfig = &duz3FwConfig;
    ops.CreateSettingWidget = &DUZ3CreateSettingWidget;
    ops.CreateFilterWidget = &DUZ3CreateFilterWidget;
    ops.GetRecordTypeName = &duz3TypeName;
    ops.GetCellText = &DUZ3GetCellText;
    return ops;
}

bool RegisterDuz3Module() { return PARegisterProtocolModule(P::kProtocolId, DUZ3ModuleOps()); }
