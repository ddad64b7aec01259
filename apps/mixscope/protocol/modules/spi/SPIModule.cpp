/*
 * Supplies the callbacks through which a protocol session creates and runs the SPI module.
 * Registration ties them to the protocol id; the creation callback then fills the session with the
 * SPI columns, reader, parameters, statistics and filter. The other callbacks get these objects
 * back from the session by unchecked casts, so they depend on creation having stored the SPI
 * types.
 */
#include "apps/mixscope/protocol/modules/spi/SPIModule.h"

#include "apps/mixscope/protocol/modules/spi/SPIFilterWidget.h"
#include "apps/mixscope/protocol/modules/spi/cPASPI_FWData.h"
#include "apps/mixscope/protocol/modules/spi/cSPIFilter.h"
#include "apps/mixscope/protocol/modules/spi/cSPIParam.h"
#include "apps/mixscope/protocol/modules/spi/cSPISetDlg.h"
#include "apps/mixscope/protocol/modules/spi/cSPIStat.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"

#include <memory>

namespace B = PAParamBlock;
namespace P = SPIParamBlock;

const PAColumnDesc kSPIColumns[6] = {{1, 2, "Timestamp (h:m:s.ms.us.ns dur)", 280, 0, {}},
                                     {10, 9, "State", 60, 0, {}},
                                     {3, 4, "Data(h)", 250, 1, {}},
                                     {2, 1, "ASCII", 100, 0, {}},
                                     {2, 1, "Information", 200, 0, {}},
                                     {0, 0, "", 0, 0, {}}};

// The empty sixth column comes first, followed by the five visible ones in table order. The length
// must match the 6 used when spiCreate copies it.
const int32_t kSPIColumnOrder[6] = {5, 0, 1, 2, 3, 4};

namespace {

cSPIParam *spiParamOf(PAProtocolSession *s) { return s ? static_cast<cSPIParam *>(s->m_pParam.get()) : nullptr; }

int spiCreate(PAProtocolSession *s, uint32_t id)
{
    // The columns come first because the reader's constructor is given their count.
    s->m_pColumns = std::make_unique<PAColumnTable>(kSPIColumns);
    s->m_pFwData = std::make_unique<cPASPI_FWData>(s, s->m_pColumns->Count());
    s->m_pParam = std::make_unique<cSPIParam>();
    s->m_pStat = std::make_unique<cSPIStat>(s);
    s->m_pFilter = std::make_unique<cSPIFilter>(s);
    // The id can only be written once the parameter object, which owns the block, exists.
    B::Put<uint32_t>(s->m_pParam->Block(), B::kProtocolId, id);
    s->m_columnOrder.assign(kSPIColumnOrder, kSPIColumnOrder + 6);
    return 1;
}

void spiPreCreate(PAProtocolSession *) {}

// The block pointer comes in pointing at the core's mode word, which is not read.
int spiFwConfig(PAProtocolSession *s, uint8_t **block)
{
    cSPIParam *p = spiParamOf(s);
    // On failure the size is 0 and the caller's pointer is left as it was.
    if (!p || !block)
        return 0;
    *block = p->NewFwBlock();
    return P::kFwSize;
}

cCommonSetDlg *spiSettingPage(PAProtocolSession *s)
{
    cSPIParam *p = spiParamOf(s);
    return p ? new cSPISetDlg(p) : nullptr;
}

cCommonFilterDlg *spiFilterPage(PAProtocolSession *s, int)
{
    auto *f = s ? static_cast<cSPIFilter *>(s->m_pFilter.get()) : nullptr;
    // The page is created without a parent, so the caller has to take it over.
    return f ? new SPIFilterWidget(f) : nullptr;
}

QString spiTypeName(PAProtocolSession *, int type) { return SPIRecordTypeName(type); }

} // namespace

bool RegisterSPIModule()
{
    PAProtocolOps ops;
    ops.CreateProtocolModule = &spiCreate;
    ops.PreCreateProtocol = &spiPreCreate;
    ops.RunProtocolDecode = &cPASPI_FWData::RunProtocolDecode;
    ops.GetFwConfig = &spiFwConfig;
    ops.CreateSettingWidget = &spiSettingPage;
    ops.CreateFilterWidget = &spiFilterPage;
    ops.GetRecordTypeName = &spiTypeName;
    return PARegisterProtocolModule(P::kProtocolId, ops);
}
