/*
 * Joins the SVID protocol to the shared protocol table as a row of function pointers. Creation
 * fills a session with the columns, reader, settings, statistics and filter, and the other slots
 * then cast the session's base pointers back to those SVID types. Loading stored settings may
 * exchange the column list for an older one, and the reader puts the current one back when it
 * prepares a capture.
 */
#include "apps/mixscope/protocol/modules/svid/SVIDModule.h"

#include "apps/mixscope/protocol/modules/svid/SVIDPages.h"
#include "apps/mixscope/protocol/modules/svid/SVIDTexts.h"
#include "apps/mixscope/protocol/modules/svid/cPASVID_FWData.h"
#include "apps/mixscope/protocol/modules/svid/cSVIDFilter.h"
#include "apps/mixscope/protocol/modules/svid/cSVIDParam.h"
#include "apps/mixscope/protocol/modules/svid/cSVIDStat.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"

#include <cstring>
#include <memory>

namespace B = PAParamBlock;
namespace P = SVIDParamBlock;

const PAColumnDesc kSVIDColumnsC[9] = {
    {1, 2, "Timestamp (h:m:s.ms.us.ns dur)", 280, 0, {}}, {2, 1, "Address(h)", 90, 0, {}},
    {10, 9, "Command", 160, 0, {}},                       {2, 1, "MA. Payload", 220, 0, {}},
    {2, 1, "SL. Payload", 180, 0, {}},                    {10, 9, "ACK", 90, 0, {}},
    {2, 1, "Error", 120, 0, {}},                          {2, 1, "Information", 500, 1, {}},
    {0, 0, "", 0, 0, {}}};
const PAColumnDesc kSVIDColumnsB[9] = {
    {1, 2, "Timestamp (h:m:s.ms.us.ns dur)", 280, 0, {}}, {6, 3, "Address(h)", 90, 0, {}},
    {10, 9, "Command", 160, 0, {}},                       {2, 1, "Master Payload", 220, 0, {}},
    {2, 1, "Slave Payload", 180, 0, {}},                  {10, 9, "ACK", 90, 0, {}},
    {2, 1, "Error", 120, 0, {}},                          {2, 1, "Information", 500, 1, {}},
    {0, 0, "", 0, 0, {}}};
const PAColumnDesc kSVIDColumnsA[9] = {
    {1, 2, "Timestamp (h:m:s.ms.us.ns dur)", 280, 0, {}}, {6, 3, "Address(h)", 75, 0, {}},
    {2, 1, "Command(h)", 200, 0, {}},                     {2, 1, "Master Payload(h)", 200, 0, {}},
    {2, 1, "Slave Payload(h)", 120, 0, {}},               {10, 9, "ACK", 90, 0, {}},
    {2, 1, "Error", 120, 0, {}},                          {2, 1, "Information", 500, 1, {}},
    {0, 0, "", 0, 0, {}}};

const int32_t kSVIDColumnOrder[6] = {5, 0, 1, 2, 3, 4};

const PAColumnDesc *SVIDColumnList(uint8_t generation)
{
    return generation < 32 ? kSVIDColumnsA : generation == 32 ? kSVIDColumnsB : kSVIDColumnsC;
}

namespace {

// The cast is unchecked and rests on svidCreate having put a cSVIDParam there; an empty pointer
// gives null, which the callers test.
cSVIDParam *svidParamOf(PAProtocolSession *s) { return static_cast<cSVIDParam *>(s->m_pParam.get()); }

int svidCreate(PAProtocolSession *s, uint32_t id)
{
    // The columns come first because the reader's constructor is given their count.
    s->m_pColumns = std::make_unique<PAColumnTable>(kSVIDColumnsC);
    s->m_pFwData = std::make_unique<cPASVID_FWData>(s, s->m_pColumns->Count());
    s->m_pParam = std::make_unique<cSVIDParam>();
    s->m_pStat = std::make_unique<cSVIDStat>(s);
    s->m_pFilter = std::make_unique<cSVIDFilter>(s);
    B::Put<uint32_t>(s->m_pParam->Block(), B::kProtocolId, id);
    s->m_columnOrder.assign(kSVIDColumnOrder, kSVIDColumnOrder + 6);
    return 1;
}

// On entry *block may point to a mode word; on return it points to a new array that the caller
// must release with delete[]. The incoming buffer is not freed, so its owner must keep another
// pointer to it.
int svidFwConfig(PAProtocolSession *s, uint8_t **block)
{
    cSVIDParam *p = svidParamOf(s);
    if (!p || !block)
        return 0;
    const uint32_t mode = *block ? B::Get<uint32_t>(*block, 0) : 0;
    const int length = p->BuildFwConfig(mode);
    auto *copy = new uint8_t[P::kFwSize];
    // The copy has kFwSize bytes whatever length BuildFwConfig returned.
    std::memcpy(copy, p->FwArea(), P::kFwSize);
    *block = copy;
    return length;
}

bool svidSetParamBlock(PAProtocolSession *s, const uint8_t *stored)
{
    cSVIDParam *p = svidParamOf(s);
    if (!p)
        return false;
    // The list follows the generation byte of the stored bytes, not of the session's present
    // block: 32 gives kSVIDColumnsB, for example. With null the columns stay as they are and
    // LoadParam alone decides the result.
    if (stored)
        PAProtocolSession::ReplaceColumns(s, SVIDColumnList(stored[P::kGeneration]), kSVIDColumnOrder);
    return p->LoadParam(stored);
}

QString svidTypeName(PAProtocolSession *, int index) { return SVIDTexts::RecordTypeName(index); }

} // namespace

PAProtocolOps SVIDModuleOps()
{
    PAProtocolOps ops;
    ops.CreateProtocolModule = &svidCreate;
    ops.RunProtocolDecode = &cPASVID_FWData::RunProtocolDecode;
    ops.GetFwConfig = &svidFwConfig;
    ops.CreateSettingWidget = &SVIDCreateSettingWidget;
    ops.CreateFilterWidget = &SVIDCreateFilterWidget;
    ops.SetParamBlock = &svidSetParamBlock;
    ops.GetRecordTypeName = &svidTypeName;
    return ops;
}

bool RegisterSvidModule() { return PARegisterProtocolModule(P::kProtocolId, SVIDModuleOps()); }
