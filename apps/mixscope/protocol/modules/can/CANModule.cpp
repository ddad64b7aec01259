/*
 * Ties the CAN parts together as a row of functions for the protocol table. RegisterCanModule
 * hands over the row that CANModuleOps builds; canCreate fills a session with its columns, decoder
 * data, parameters, statistics and filter. canFwConfig and the page functions cast what the
 * session holds to the CAN types, so they rely on canCreate having filled it.
 */
#include "apps/mixscope/protocol/modules/can/CANModule.h"

#include "apps/mixscope/protocol/modules/can/CANPages.h"
#include "apps/mixscope/protocol/modules/can/cCANFilter.h"
#include "apps/mixscope/protocol/modules/can/cCANParam.h"
#include "apps/mixscope/protocol/modules/can/cCANStat.h"
#include "apps/mixscope/protocol/modules/can/cPACAN_FWData.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"

#include <cstring>
#include <memory>

namespace B = PAParamBlock;
namespace P = CANParamBlock;

// cCANFilter reads cells 0, 1, 2 and 6 of a record as frame type, identifier, length and error,
// which is the order these columns have after the timestamp.
const PAColumnDesc kCANColumnList[10] = {
    {1, 2, "Timestamp (h:m:s.ms.us.ns dur)", 280, 0, {}},
    {10, 9, "Frame Types", 120, 0, {}},
    {11, 2, "ID", 100, 0, {}},
    {1, 3, "DLC", 50, 0, {}},
    {3, 4, "Data", 300, 1, {}},
    {14, 2, "CRC", 80, 0, {}},
    {11, 3, "ACK", 30, 0, {}},
    {2, 1, "Error", 200, 0, {}},
    {2, 1, "Information", 200, 0, {}},
    {0, 0, "", 0, 0, {}}};

const int32_t kCANColumnOrder[6] = {5, 0, 1, 2, 3, 4};

namespace {

int canCreate(PAProtocolSession *s, uint32_t id)
{
    s->m_pColumns = std::make_unique<PAColumnTable>(kCANColumnList);
    s->m_pFwData = std::make_unique<cPACAN_FWData>(s, 9);
    s->m_pParam = std::make_unique<cCANParam>();
    s->m_pStat = std::make_unique<cCANStat>(s);
    s->m_pFilter = std::make_unique<cCANFilter>(s);
    // The cCANParam constructor resets the header, so the id is written after it.
    B::Put<uint32_t>(s->m_pParam->Block(), B::kProtocolId, id);
    s->m_columnOrder.assign(kCANColumnOrder, kCANColumnOrder + 6);
    return 1;
}

// The caller's mode word is not read: the CAN engine has one block for every capture mode.
int canFwConfig(PAProtocolSession *s, uint8_t **block)
{
    auto *p = static_cast<cCANParam *>(s ? s->m_pParam.get() : nullptr);
    if (!p || !block)
        return 0;
    // The block goes to the caller, who must release it with delete[]; when 0 is returned above,
    // *block is left untouched.
    auto *out = new uint8_t[P::kFwSize];
    const int length = p->BuildFwConfig(out);
    *block = out;
    return length;
}

QString canTypeName(PAProtocolSession *, int type)
{
    // The index is the record kind that cCANFilter tests: 0 and 2 are base format, 1 and 3
    // extended.
    static const char *const kNames[6] = {"Data", "Data(Ext)", "Remote", "Remote(Ext)", "Overload", "Error"};
    return type >= 0 && type < 6 ? QString::fromLatin1(kNames[type]) : QString();
}

} // namespace

PAProtocolOps CANModuleOps()
{
    PAProtocolOps ops;
    ops.CreateProtocolModule = &canCreate;
    ops.RunProtocolDecode = &cPACAN_FWData::RunProtocolDecode;
    ops.GetFwConfig = &canFwConfig;
    ops.CreateSettingWidget = &CANCreateSettingWidget;
    ops.CreateFilterWidget = &CANCreateFilterWidget;
    ops.GetRecordTypeName = &canTypeName;
    return ops;
}

bool RegisterCanModule() { return PARegisterProtocolModule(P::kProtocolId, CANModuleOps()); }
