/*
 * Connects the MII protocol to the session framework through a table of function pointers. The
 * create function fills a session with the MII column table, decoder, parameters, statistics and
 * filter, and the later calls cast those members back to the MII types. Columns are reset from the
 * constant list whenever a firmware configuration is built or a stored parameter block is loaded.
 */
#include "apps/mixscope/protocol/modules/mii/MIIModule.h"

#include "apps/mixscope/protocol/modules/common/ModuleSlots.h"
#include "apps/mixscope/protocol/modules/common/RunProtocolDecode.h"
#include "apps/mixscope/protocol/modules/mii/MIIDetailText.h"
#include "apps/mixscope/protocol/modules/mii/MIIPages.h"
#include "apps/mixscope/protocol/modules/mii/cMIIFilter.h"
#include "apps/mixscope/protocol/modules/mii/cMIIParam.h"
#include "apps/mixscope/protocol/modules/mii/cMIIStat.h"
#include "apps/mixscope/protocol/modules/mii/cPAMII_FWData.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"

#include <cstring>
#include <memory>

namespace B = PAParamBlock;
namespace P = MIIParamBlock;

// Position matters: record cell k is shown in column k + 1, after the timestamp. The detail text
// and the filter read cells by fixed index, so inserting or moving a column means changing them
// too. An all-zero row follows the ten columns.
const PAColumnDesc kMIIColumnList[11] = {
    {1, 2, "Timestamp (h:m:s.ms.us.ns dur)", 280, 0, {}}, {2, 1, "Dir", 25, 0, {}},
    {2, 1, "Destination Address", 150, 0, {}},           {2, 1, "Source Address", 150, 0, {}},
    {2, 1, "EtherType/Length", 50, 0, {}},               {3, 4, "Data", 250, 1, {}},
    {2, 1, "FCS", 80, 0, {}},                            {2, 1, "ErrPin", 15, 0, {}},
    {2, 1, "Collision", 15, 0, {}},                      {2, 1, "Information", 300, 0, {}},
    {0, 0, "", 0, 0, {}}};

// The leading 10 is the count of indexes after it and leaves out the all-zero row of the column
// list.
const int32_t kMIIColumnOrder[11] = {10, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

void MIIResetColumnTable(PAProtocolSession *session)
{
    PAProtocolSession::ReplaceColumns(session, kMIIColumnList, kMIIColumnOrder);
}

namespace {

// The unchecked cast holds only for sessions filled by miiCreate. A session without parameters
// gives null.
cMIIParam *miiParamOf(PAProtocolSession *s) { return static_cast<cMIIParam *>(s->m_pParam.get()); }

// The parameter object must exist before the protocol id is written into its block.
int miiCreate(PAProtocolSession *s, uint32_t id)
{
    s->m_pColumns = std::make_unique<PAColumnTable>(kMIIColumnList);
    s->m_pFwData = std::make_unique<cPAMII_FWData>(s, 10);
    s->m_pParam = std::make_unique<cMIIParam>();
    s->m_pStat = std::make_unique<cMIIStat>(s);
    s->m_pFilter = std::make_unique<cMIIFilter>(s);
    B::Put<uint32_t>(s->m_pParam->Block(), B::kProtocolId, id);
    s->m_columnOrder.assign(kMIIColumnOrder, kMIIColumnOrder + 11);
    return 1;
}

int miiDecode(PAProtocolSession *s, const uint8_t *data, int64_t length, int phase)
{
    return RunProtocolDecode<cPAMII_FWData>(s, data, length, phase);
}

// block works both ways: its first four bytes, if it points to anything, select the mode, and it
// then receives a new array of kFwSize bytes. The caller has to release that array with delete[];
// the incoming block isn't freed here. Without parameters or block it returns 0 and changes
// nothing.
int miiFwConfig(PAProtocolSession *s, uint8_t **block)
{
    cMIIParam *p = miiParamOf(s);
    if (!p || !block)
        return 0;
    // Has to be read before *block is replaced below.
    const uint32_t mode = *block ? B::Get<uint32_t>(*block, 0) : 0;
    const int length = p->BuildFwConfig(mode);
    auto *copy = new uint8_t[P::kFwSize];
    std::memcpy(copy, p->FwArea(), P::kFwSize);
    *block = copy;
    MIIResetColumnTable(s);
    return length;
}

// Columns are reset only for a real stored block, but a null one is still passed on to LoadParam,
// whose result is returned.
bool miiSetParamBlock(PAProtocolSession *s, const uint8_t *stored)
{
    cMIIParam *p = miiParamOf(s);
    if (!p)
        return false;
    if (stored)
        MIIResetColumnTable(s);
    return p->LoadParam(stored);
}

// Shared with the 10BASE-T1S module: every record type reads "n".
QString miiTypeName(PAProtocolSession *, int) { return QStringLiteral("n"); }

} // namespace

// Slots not assigned here keep the defaults of PAProtocolOps until registration completes the row.
PAProtocolOps MIIModuleOps()
{
    PAProtocolOps ops;
    ops.CreateProtocolModule = &miiCreate;
    ops.RunProtocolDecode = &miiDecode;
    ops.GetFwConfig = &miiFwConfig;
    ops.CreateSettingWidget = &MIICreateSettingWidget;
    ops.CreateFilterWidget = &MIICreateFilterWidget;
    ops.SetParamBlock = &miiSetParamBlock;
    ops.GetRecordTypeName = &miiTypeName;
    ops.GetCellText = &MIIGetCellText;
    ops.GetCapabilities = &PAPcapCapabilities;
    return ops;
}

bool RegisterMiiModule() { return PARegisterProtocolModule(P::kProtocolId, MIIModuleOps()); }
