/*
 * Supplies the function table through which a DALI session is created, decoded, configured and
 * given its pages. Creation must come first: it fills the session with the DALI parameter, filter,
 * statistics and decoder objects, and the later calls cast the session's base pointers back to
 * those types.
 */
#include "apps/mixscope/protocol/modules/dali/DALIModule.h"

#include "apps/mixscope/protocol/modules/dali/DALIPages.h"
#include "apps/mixscope/protocol/modules/dali/cDALIFilter.h"
#include "apps/mixscope/protocol/modules/dali/cDALIParam.h"
#include "apps/mixscope/protocol/modules/dali/cDALIStat.h"
#include "apps/mixscope/protocol/modules/dali/cPADALI_FWData.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"

#include <memory>

namespace B = PAParamBlock;
namespace P = DALIParamBlock;

const PAColumnDesc kDALIColumnList[7] = {
    {1, 2, "Timestamp (h:m:s.ms.us.ns dur)", 280, 0, {}},
    {2, 1, "Data(h)", 150, 1, {}},
    {2, 1, "Type", 150, 1, {}},
    {2, 1, "Address", 100, 1, {}},
    {2, 1, "(CMD)Description", 450, 1, {}},
    {2, 1, "Error", 100, 0, {}},
    {0, 0, "", 0, 0, {}}};

const int32_t kDALIColumnOrder[7] = {6, 0, 1, 2, 3, 4, 5};

namespace {

// The parameter object must exist before the protocol id can be written into its block. The
// session owns the objects through its unique pointers.
int daliCreate(PAProtocolSession *s, uint32_t id)
{
    s->m_pColumns = std::make_unique<PAColumnTable>(kDALIColumnList);
    s->m_pFwData = std::make_unique<cPADALI_FWData>(s, 6);
    s->m_pParam = std::make_unique<cDALIParam>();
    s->m_pStat = std::make_unique<cDALIStat>(s);
    s->m_pFilter = std::make_unique<cDALIFilter>(s);
    B::Put<uint32_t>(s->m_pParam->Block(), B::kProtocolId, id);
    s->m_columnOrder.assign(kDALIColumnOrder, kDALIColumnOrder + 7);
    return 1;
}

// The caller's mode word is not read: the DALI engine has one block for every capture mode.
int daliFwConfig(PAProtocolSession *s, uint8_t **block)
{
    // The cast is unchecked, so the session must have been set up by daliCreate.
    auto *p = static_cast<cDALIParam *>(s ? s->m_pParam.get() : nullptr);
    if (!p || !block)
        return 0;
    // The array passes to the caller, as nothing here frees it; it comes from new[] and so needs
    // delete[]. On the early return the caller's pointer is left unchanged.
    auto *out = new uint8_t[P::kFwSize];
    const int length = p->BuildFwConfig(out);
    *block = out;
    return length;
}

} // namespace

PAProtocolOps DALIModuleOps()
{
    PAProtocolOps ops;
    ops.CreateProtocolModule = &daliCreate;
    ops.RunProtocolDecode = &cPADALI_FWData::RunProtocolDecode;
    ops.GetFwConfig = &daliFwConfig;
    ops.CreateSettingWidget = &DALICreateSettingWidget;
    ops.CreateFilterWidget = &DALICreateFilterWidget;
    return ops;
}

bool RegisterDALIModule() { return PARegisterProtocolModule(P::kProtocolId, DALIModuleOps()); }
