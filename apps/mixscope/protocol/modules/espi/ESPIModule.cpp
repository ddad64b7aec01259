/*
 * Connects the eSPI decoder to the protocol table through a set of function pointers that the
 * session code calls. espiCreate fills a session with its columns, decoder, parameters, statistics
 * and filter, and the later callbacks cast those members back to the eSPI types it stored. The
 * column list starts with CRC and is replaced whenever a firmware configuration is built or a
 * stored parameter block is loaded. Each column list has a matching order array, and the two are
 * always installed together.
 */
#include "apps/mixscope/protocol/modules/espi/ESPIModule.h"

#include "apps/mixscope/protocol/modules/espi/cPAeSPI_FWData.h"
#include "apps/mixscope/protocol/modules/espi/ceSPIFilter.h"
#include "apps/mixscope/protocol/modules/espi/ceSPIParam.h"
#include "apps/mixscope/protocol/modules/espi/ceSPISetDlg.h"
#include "apps/mixscope/protocol/modules/espi/ceSPIStat.h"
#include "apps/mixscope/protocol/modules/espi/eSPIFilterWidget.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "apps/mixscope/tables/protocol/PaTables.h"

#include <cstring>
#include <iterator>
#include <memory>

namespace B = PAParamBlock;
namespace P = eSPIParamBlock;

// The blank last entry is not a column: these 12 entries describe 11 columns, just as the 11
// entries below give the count of 10 that eSPICurrentColumns tests for.
const PAColumnDesc keSPIColumnsCrc[12] = {
    {1, 2, "Timestamp (h:m:s.ms.us.ns dur)", 220, 0, {}}, {3, 4, "CS", 30, 1, {}},
    {2, 1, "OpCode/Response", 220, 0, {}},                {2, 1, "Cycle Type", 450, 0, {}},
    {2, 1, "Tag", 130, 0, {}},                            {1, 2, "Length", 50, 0, {}},
    {2, 1, "Address", 120, 0, {}},                        {2, 1, "Data", 150, 0, {}},
    {7, 5, "Status", 70, 0, {}},                          {12, 10, "CRC", 50, 0, {}},
    {2, 1, "Information", 250, 0, {}},                    {0, 0, "", 0, 0, {}}};

// Without CRC, Information moves from index 10 to index 9, so code that addresses columns by index
// has to know which list is installed.
const PAColumnDesc keSPIColumnsNoCrc[11] = {
    {1, 2, "Timestamp (h:m:s.ms.us.ns dur)", 220, 0, {}}, {3, 4, "CS", 30, 1, {}},
    {2, 1, "OpCode/Response", 220, 0, {}},                {2, 1, "Cycle Type", 450, 0, {}},
    {2, 1, "Tag", 130, 0, {}},                            {1, 2, "Length", 50, 0, {}},
    {2, 1, "Address", 120, 0, {}},                        {2, 1, "Data", 150, 0, {}},
    {7, 5, "Status", 70, 0, {}},                          {2, 1, "Information", 250, 0, {}},
    {0, 0, "", 0, 0, {}}};

// The first number equals the column count and the rest are the column indexes in order, so adding
// a column means changing both the list and this array.
const int32_t keSPIOrderCrc[12] = {11, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
const int32_t keSPIOrderNoCrc[11] = {10, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

namespace {

// The cast is unchecked and relies on espiCreate having stored a ceSPIParam; an empty member gives
// null, which the callers test for.
ceSPIParam *espiParamOf(PAProtocolSession *s) { return static_cast<ceSPIParam *>(s->m_pParam.get()); }

int espiCreate(PAProtocolSession *s, uint32_t id)
{
    // The columns are made first because the decoder's constructor takes their count. The
    // parameters must likewise exist before the protocol id is written into their block.
    s->m_pColumns = std::make_unique<PAColumnTable>(keSPIColumnsCrc);
    s->m_pFwData = std::make_unique<cPAeSPI_FWData>(s, s->m_pColumns->Count());
    s->m_pParam = std::make_unique<ceSPIParam>();
    s->m_pStat = std::make_unique<ceSPIStat>(s);
    // Kept in a local of its own type while the block is sized and reset, then moved into the
    // session.
    auto filter = std::make_unique<ceSPIFilter>(s);
    filter->ResetBlock(eSPIFilterBlock::kSize);
    s->m_pFilter = std::move(filter);
    B::Put<uint32_t>(s->m_pParam->Block(), B::kProtocolId, id);
    s->m_columnOrder.assign(keSPIOrderCrc, keSPIOrderCrc + 12);
    return 1;
}

int espiFwConfig(PAProtocolSession *s, uint8_t **block)
{
    ceSPIParam *p = espiParamOf(s);
    if (!p || !block)
        return 0;
    // The block pointer works both ways: on entry a non-null buffer supplies the mode in its first
    // four bytes, and on return it points to a new array that the caller must free with delete[].
    // The incoming buffer is not freed here.
    const uint32_t mode = *block ? B::Get<uint32_t>(*block, 0) : 0;
    const int length = p->BuildFwConfig(mode);
    auto *copy = new uint8_t[P::kFwCopySize];
    std::memcpy(copy, p->FwArea(), P::kFwCopySize);
    *block = copy;
    // Selector 16 brings back the CRC columns, whatever list was installed before.
    eSPIReinstallColumns(s, 16);
    return length;
}

bool espiSetParam(PAProtocolSession *s, const uint8_t *stored)
{
    ceSPIParam *p = espiParamOf(s);
    if (!p)
        return false;
    // A null block leaves the columns as they are but is still passed to LoadParam. The switch
    // happens before loading and is not undone if LoadParam returns false.
    if (stored)
        eSPIReinstallColumns(s, stored[P::kColumnSelector]);
    return p->LoadParam(stored);
}

cCommonSetDlg *espiSettingWidget(PAProtocolSession *s)
{
    ceSPIParam *p = s ? espiParamOf(s) : nullptr;
    return p ? new ceSPISetDlg(p) : nullptr;
}

cCommonFilterDlg *espiFilterWidget(PAProtocolSession *s, int)
{
    auto *f = s ? static_cast<ceSPIFilter *>(s->m_pFilter.get()) : nullptr;
    return f ? new eSPIFilterWidget(f) : nullptr;
}

} // namespace

void eSPIReinstallColumns(PAProtocolSession *s, int selector)
{
    if (!s || !s->m_pColumns)
        return;
    // Set for both lists, but only once the session is known to hold a column table; otherwise
    // nothing changes.
    s->m_u8NumericAdjust = 1;
    if (selector >= 16)
        PAProtocolSession::ReplaceColumns(s, keSPIColumnsCrc, keSPIOrderCrc);
    else
        PAProtocolSession::ReplaceColumns(s, keSPIColumnsNoCrc, keSPIOrderNoCrc);
}

const PAColumnDesc *eSPICurrentColumns(const PAProtocolSession *s)
{
    // The list is recognised by its count alone, so the two lists must keep different lengths.
    return s && s->m_pColumns && s->m_pColumns->Count() == 10 ? keSPIColumnsNoCrc : keSPIColumnsCrc;
}

QString eSPIRecordTypeName(PAProtocolSession *, int type)
{
    // Cycle types are coded as 0x1000 plus the table row, so 0x1003 names row 3. 0xFFFF, smaller
    // values and rows past the table's end all give "Reserved".
    if (type >= 0x1000 && type != 0xFFFF) {
        const std::size_t row = std::size_t(type & 0xFFF);
        if (row < std::size(jx::pa::EspiCycleTypeTable))
            return QString::fromLatin1(jx::pa::EspiCycleTypeTable[row].name);
    }
    return QStringLiteral("Reserved");
}

PAProtocolOps ESPIModuleOps()
{
    // Callbacks not assigned here keep the defaults of PAProtocolOps.
    PAProtocolOps ops;
    ops.CreateProtocolModule = &espiCreate;
    ops.RunProtocolDecode = &cPAeSPI_FWData::RunProtocolDecode;
    ops.GetFwConfig = &espiFwConfig;
    ops.CreateSettingWidget = &espiSettingWidget;
    ops.CreateFilterWidget = &espiFilterWidget;
    ops.SetParamBlock = &espiSetParam;
    ops.GetRecordTypeName = &eSPIRecordTypeName;
    ops.AdjustCellText = &eSPIAdjustCellText;
    ops.GetCellText = &eSPIGetCellText;
    return ops;
}

bool RegisterEspiModule() { return PARegisterProtocolModule(P::kProtocolId, ESPIModuleOps()); }
