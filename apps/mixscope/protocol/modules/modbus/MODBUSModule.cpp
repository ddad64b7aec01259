/*
 * Ties the Modbus module into the protocol table. MODBUSModuleOps fills a row of function pointers
 * and RegisterModbusModule files it under the module's id. Through that row, modbusCreate equips a
 * session with its columns, decoder, parameters, statistics and filter, and modbusFwConfig later
 * turns those parameters into a firmware block.
 */
#include "apps/mixscope/protocol/modules/modbus/MODBUSModule.h"

#include "apps/mixscope/protocol/modules/modbus/MODBUSPages.h"
#include "apps/mixscope/protocol/modules/modbus/cMODBUSFilter.h"
#include "apps/mixscope/protocol/modules/modbus/cMODBUSParam.h"
#include "apps/mixscope/protocol/modules/modbus/cMODBUSStat.h"
#include "apps/mixscope/protocol/modules/modbus/cPAMODBUS_FWData.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"

#include <memory>

namespace B = PAParamBlock;
namespace P = MODBUSParamBlock;

// The length 10 is repeated in the header, in kMODBUSColumnOrder and in modbusCreate's assign, so
// a new column has to change them together.
const PAColumnDesc kMODBUSColumnList[10] = {
    {1, 2, "Timestamp (h:m:s.ms.us.ns dur)", 280, 0, {}},
    {2, 1, "Status", 120, 0, {}},
    {3, 1, "Address(h)", 100, 0, {}},
    {3, 1, "Function(h)", 100, 0, {}},
    {2, 1, "Data(h)", 280, 1, {}},
    {2, 1, "ASCII", 180, 0, {}},
    {3, 1, "CRC(h)/LRC+End", 150, 0, {}},
    {2, 1, "Parity error", 110, 0, {}},
    {2, 1, "Information", 100, 0, {}},
    {0, 0, "", 0, 0, {}}};

const int32_t kMODBUSColumnOrder[10] = {9, 0, 1, 2, 3, 4, 5, 6, 7, 8};

namespace {

int modbusCreate(PAProtocolSession *s, uint32_t id)
{
    // The column table comes first because the decoder's constructor takes its count.
    s->m_pColumns = std::make_unique<PAColumnTable>(kMODBUSColumnList);
    s->m_pFwData = std::make_unique<cPAMODBUS_FWData>(s, s->m_pColumns->Count());
    s->m_pParam = std::make_unique<cMODBUSParam>();
    s->m_pStat = std::make_unique<cMODBUSStat>(s);
    s->m_pFilter = std::make_unique<cMODBUSFilter>(s);
    // The parameter constructor is not given the id. The settings page reads it from the block to
    // choose its channel widget's mode.
    B::Put<uint32_t>(s->m_pParam->Block(), B::kProtocolId, id);
    s->m_columnOrder.assign(kMODBUSColumnOrder, kMODBUSColumnOrder + 10);
    return 1;
}

// The caller's mode word is not read: the receivers have one block for every capture mode.
int modbusFwConfig(PAProtocolSession *s, uint8_t **block)
{
    // The cast relies on modbusCreate having put a cMODBUSParam in the session.
    auto *p = static_cast<cMODBUSParam *>(s ? s->m_pParam.get() : nullptr);
    if (!p || !block)
        return 0;
    // BuildFwConfig writes the full kFwSize bytes, so the array needs no clearing. It passes to
    // the caller, to be released with delete[]; on the failure return above, *block stays
    // unchanged.
    auto *out = new uint8_t[P::kFwSize];
    const int length = p->BuildFwConfig(out);
    *block = out;
    return length;
}

} // namespace

PAProtocolOps MODBUSModuleOps()
{
    PAProtocolOps ops;
    ops.CreateProtocolModule = &modbusCreate;
    ops.RunProtocolDecode = &cPAMODBUS_FWData::RunProtocolDecode;
    ops.GetFwConfig = &modbusFwConfig;
    ops.CreateSettingWidget = &MODBUSCreateSettingWidget;
    ops.CreateFilterWidget = &MODBUSCreateFilterWidget;
    ops.GetRecordTypeName = &MODBUSRecordTypeName;
    ops.GetCellText = &MODBUSGetCellText;
    return ops;
}

bool RegisterModbusModule() { return PARegisterProtocolModule(P::kProtocolId, MODBUSModuleOps()); }
