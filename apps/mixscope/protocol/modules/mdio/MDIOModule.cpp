/*
 * Connects the MDIO protocol to the session framework through a table of functions.
 * RegisterMDIOModule hands the table over; mdioCreate fills a session with its columns, decoder,
 * parameters, statistics and filter, and the decode and parameter functions work on what it stored
 * there. mdioDecode passes data to the shared I2C family decode, and mdioSetParamBlock may
 * exchange the columns before it loads a stored block.
 */
#include "apps/mixscope/protocol/modules/mdio/MDIOModule.h"

#include "apps/mixscope/protocol/modules/common/I2CFamilyModule.h"
#include "apps/mixscope/protocol/modules/mdio/MDIOFilterWidget.h"
#include "apps/mixscope/protocol/modules/mdio/cMDIOFilter.h"
#include "apps/mixscope/protocol/modules/mdio/cMDIOParam.h"
#include "apps/mixscope/protocol/modules/mdio/cMDIOSetDlg.h"
#include "apps/mixscope/protocol/modules/mdio/cMDIOStat.h"
#include "apps/mixscope/protocol/modules/mdio/cPAMDIO_FWData.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"

#include <cstring>
#include <memory>

namespace B = PAParamBlock;
namespace P = MDIOParamBlock;

namespace {

// The two lists differ in the REGADDR/DEVTYPE and Data/Address entries alone: widths of 250 and
// 360 here, 160 and 200 in the older list, whose data column also begins with 7, 5 instead of 2,
// 1.
const PAColumnDesc kMdioCurrent[] = {
    {1, 2, "Timestamp (h:m:s.ms.us.ns dur)", 300, 0, {}}, {2, 1, "ST", 110, 0, {}}, {2, 1, "OP", 110, 0, {}},
    {6, 3, "PHYADDR", 100, 0, {}}, {2, 1, "REGADDR/DEVTYPE", 250, 0, {}}, {2, 1, "Data/Address", 360, 1, {}},
    {2, 1, "Error", 100, 0, {}}, {2, 1, "Information", 200, 0, {}}, {0, 0, "", 0, 0, {}}};
const PAColumnDesc kMdioOlder[] = {
    {1, 2, "Timestamp (h:m:s.ms.us.ns dur)", 300, 0, {}}, {2, 1, "ST", 110, 0, {}}, {2, 1, "OP", 110, 0, {}},
    {6, 3, "PHYADDR", 100, 0, {}}, {2, 1, "REGADDR/DEVTYPE", 160, 0, {}}, {7, 5, "Data/Address", 200, 1, {}},
    {2, 1, "Error", 100, 0, {}}, {2, 1, "Information", 200, 0, {}}, {0, 0, "", 0, 0, {}}};

cMDIOParam *mdioParamOf(PAProtocolSession *s) { return static_cast<cMDIOParam *>(s->m_pParam.get()); }

// The column table is made first because the decoder's constructor takes its column count. A new
// session starts with the current columns.
int mdioCreate(PAProtocolSession *s, uint32_t id)
{
    s->m_pColumns = std::make_unique<PAColumnTable>(MDIOColumnList(true));
    s->m_pFwData = std::make_unique<cPAMDIO_FWData>(s, s->m_pColumns->Count());
    s->m_pParam = std::make_unique<cMDIOParam>();
    s->m_pStat = std::make_unique<cMDIOStat>(s);
    s->m_pFilter = std::make_unique<cMDIOFilter>(s);
    B::Put<uint32_t>(s->m_pParam->Block(), B::kProtocolId, id);
    s->m_columnOrder.assign(kMDIOColumnOrder, kMDIOColumnOrder + 7);
    return 1;
}

void mdioPreCreate(PAProtocolSession *) {}

// Phase 3 starts the capture; phase 0 finishes the waveform and restarts the record numbers. A
// frame still open at the end is not a frame and is not shown.
int mdioDecode(PAProtocolSession *s, const uint8_t *data, int64_t length, int phase)
{
    const auto restart = [s](cPAMDIO_FWData &r) {
        r.Flush();
        if (s->m_pStat)
            s->m_pStat->ResetCounters();
    };
    return RunI2CFamilyDecode<cPAMDIO_FWData, cMDIOParam>(s, data, length, phase, restart);
}

// BuildFwConfig runs before the copy because it gives the length. The caller receives a separate
// new[] array; a missing parameter object or a null block pointer gives 0 and leaves the output
// untouched.
int mdioFwConfig(PAProtocolSession *s, uint8_t **block)
{
    cMDIOParam *p = mdioParamOf(s);
    if (!p || !block)
        return 0;
    const int length = p->BuildFwConfig();
    auto *copy = new uint8_t[size_t(length)];
    std::memcpy(copy, p->FwArea(), size_t(length));
    *block = copy;
    return length;
}

// A layout byte of 32 or more selects the current columns, so 31 gives the older list. A null or
// too short block leaves the columns alone, but LoadParam is still called with the pointer.
bool mdioSetParamBlock(PAProtocolSession *s, const uint8_t *stored)
{
    cMDIOParam *p = mdioParamOf(s);
    if (!p)
        return false;
    // The layout byte is read only from a block that holds it.
    if (stored && B::Get<int32_t>(stored, B::kSize) > P::kColumnLayout)
        PAProtocolSession::ReplaceColumns(s, MDIOColumnList(stored[P::kColumnLayout] >= 32), kMDIOColumnOrder);
    return p->LoadParam(stored);
}

QString mdioTypeName(PAProtocolSession *, int) { return QString(); }

} // namespace

const int32_t kMDIOColumnOrder[7] = {6, 0, 1, 2, 3, 4, 5};

const PAColumnDesc *MDIOColumnList(bool current) { return current ? kMdioCurrent : kMdioOlder; }

bool RegisterMDIOModule()
{
    PAProtocolOps ops;
    ops.CreateProtocolModule = &mdioCreate;
    ops.PreCreateProtocol = &mdioPreCreate;
    ops.RunProtocolDecode = &mdioDecode;
    ops.GetFwConfig = &mdioFwConfig;
    ops.CreateSettingWidget = &MakeI2CFamilySettingPage<cMDIOSetDlg, cMDIOParam>;
    ops.CreateFilterWidget = &MakeI2CFamilyFilterPage<MDIOFilterWidget, cMDIOFilter>;
    ops.SetParamBlock = &mdioSetParamBlock;
    ops.GetRecordTypeName = &mdioTypeName;
    return PARegisterProtocolModule(P::kProtocolId, ops);
}
