/*
 * Connects the I2S classes to the protocol session through a table of function pointers.
 * Registration stores the table under the protocol id. The create hook then fills a session with
 * columns, decoder data, parameters, statistics and filter, and the later hooks fetch those
 * objects back from the session by downcast. The hooks that build pages or the firmware block
 * therefore give null or 0 while the object they need is absent.
 */
#include "apps/mixscope/protocol/modules/i2s/I2SModule.h"

#include "apps/mixscope/protocol/modules/common/RunProtocolDecode.h"
#include "apps/mixscope/protocol/modules/i2s/I2SFilterWidget.h"
#include "apps/mixscope/protocol/modules/i2s/cI2SFilter.h"
#include "apps/mixscope/protocol/modules/i2s/cI2SParam.h"
#include "apps/mixscope/protocol/modules/i2s/cI2SSetDlg.h"
#include "apps/mixscope/protocol/modules/i2s/cI2SStat.h"
#include "apps/mixscope/protocol/modules/i2s/cPAI2S_FWData.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"

#include <memory>

namespace B = PAParamBlock;
namespace P = I2SParamBlock;

const PAColumnDesc kI2SColumns[5] = {{1, 2, "Timestamp (h:m:s.ms.us.ns dur)", 280, 0, {}},
                                     {10, 9, "Status", 130, 0, {}},
                                     {2, 1, "Data(h)", 450, 1, {}},
                                     {2, 1, "Information", 200, 0, {}},
                                     {0, 0, "", 0, 0, {}}};

// The first entry is the number of columns, the other four are the column indexes in display
// order.
const int32_t kI2SColumnOrder[5] = {4, 0, 1, 2, 3};

namespace {

// The downcast holds because i2sCreate puts a cI2SParam into this session field.
cI2SParam *i2sParamOf(PAProtocolSession *s) { return static_cast<cI2SParam *>(s->m_pParam.get()); }

// Order matters: the decoder data takes its column count from the table made just before, and the
// id can be written only once the parameter block exists.
int i2sCreate(PAProtocolSession *s, uint32_t id)
{
    s->m_pColumns = std::make_unique<PAColumnTable>(kI2SColumns);
    s->m_pFwData = std::make_unique<cPAI2S_FWData>(s, s->m_pColumns->Count());
    s->m_pParam = std::make_unique<cI2SParam>();
    s->m_pStat = std::make_unique<cI2SStat>(s);
    s->m_pFilter = std::make_unique<cI2SFilter>(s);
    // The settings page reads this id back to choose the mode of its channel widget.
    B::Put<uint32_t>(s->m_pParam->Block(), B::kProtocolId, id);
    s->m_columnOrder.assign(kI2SColumnOrder, kI2SColumnOrder + 5);
    return 1;
}

void i2sPreCreate(PAProtocolSession *) {}

// The block pointer comes in pointing at the core's mode word, which is not read.
int i2sFwConfig(PAProtocolSession *s, uint8_t **block)
{
    cI2SParam *p = i2sParamOf(s);
    if (!p || !block)
        return 0;
    *block = p->NewFwBlock();
    // The block comes from new[], so whoever receives the pointer must release it with delete[].
    return P::kFwSize;
}

cCommonSetDlg *i2sSettingPage(PAProtocolSession *s)
{
    cI2SParam *p = i2sParamOf(s);
    return p ? new cI2SSetDlg(p) : nullptr;
}

cCommonFilterDlg *i2sFilterPage(PAProtocolSession *s, int)
{
    auto *f = static_cast<cI2SFilter *>(s->m_pFilter.get());
    return f ? new I2SFilterWidget(f) : nullptr;
}

QString i2sTypeName(PAProtocolSession *, int type) { return I2SRecordTypeName(type); }

} // namespace

QString I2SRecordTypeName(int type)
{
    if (type == 0)
        return QStringLiteral("Right");
    if (type == 1)
        return QStringLiteral("Left");
    return QString();
}

bool RegisterI2SModule()
{
    PAProtocolOps ops;
    ops.CreateProtocolModule = &i2sCreate;
    ops.PreCreateProtocol = &i2sPreCreate;
    ops.RunProtocolDecode = &RunProtocolDecode<cPAI2S_FWData>;
    ops.GetFwConfig = &i2sFwConfig;
    ops.CreateSettingWidget = &i2sSettingPage;
    ops.CreateFilterWidget = &i2sFilterPage;
    ops.GetRecordTypeName = &i2sTypeName;
    return PARegisterProtocolModule(P::kProtocolId, ops);
}
