/*
 * Supplies the PWM row of the protocol table as a set of function pointers. Creating a session
 * gives it a word reader, a parameter set and a filter; PrepareDecode then hands the reader its
 * outputs, and AttachChart hands the parameter set the chart that decoded points go to. As no
 * records are made, the statistics, filter-block and type-name slots give empty or false results.
 */
#include "apps/mixscope/protocol/modules/pwm/PWMModule.h"

#include "apps/mixscope/protocol/bases/PAStatItem.h"
#include "apps/mixscope/protocol/capture/PAWaveSink.h"
#include "apps/mixscope/protocol/modules/pwm/PWMFilterWidget.h"
#include "apps/mixscope/protocol/modules/pwm/cPAPWM_FWData.h"
#include "apps/mixscope/protocol/modules/pwm/cPWMFilter.h"
#include "apps/mixscope/protocol/modules/pwm/cPWMParam.h"
#include "apps/mixscope/protocol/modules/pwm/cPWMSetDlg.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "core/data/CaptureLists.h"

#include <memory>

namespace B = PAParamBlock;
namespace P = PWMParamBlock;

namespace {

// Null both for a missing session and for one holding another kind of parameter set, so callers
// need a single test.
cPWMParam *pwmParamOf(PAProtocolSession *s) { return s ? dynamic_cast<cPWMParam *>(s->m_pParam.get()) : nullptr; }

int pwmCreate(PAProtocolSession *s, uint32_t id)
{
    s->m_pFwData = std::make_unique<cPAPWM_FWData>(s, 1);
    auto param = std::make_unique<cPWMParam>();
    param->LoadParam(nullptr);
    s->m_pParam = std::move(param);
    s->m_pFilter = std::make_unique<cPWMFilter>(s);
    // Written after the defaults, which reset the block's header, so that the reset cannot undo
    // it.
    B::Put<uint32_t>(s->m_pParam->Block(), B::kProtocolId, id);
    return 1;
}

void pwmPreCreate(PAProtocolSession *) {}

// The mode word the pointer brings is not read: every capture gets the reset trigger record.
int pwmFwConfig(PAProtocolSession *s, uint8_t **block)
{
    if (!s || !block)
        return 0;
    *block = cPWMParam::NewFwBlock();
    // Nothing here keeps the new[] block, so freeing it with delete[] falls to the caller; the
    // return value is its length in bytes.
    return P::kFwSize;
}

cCommonSetDlg *pwmSettingPage(PAProtocolSession *s)
{
    cPWMParam *p = pwmParamOf(s);
    return p ? new cPWMSetDlg(p) : nullptr;
}

cCommonFilterDlg *pwmFilterPage(PAProtocolSession *s, int)
{
    auto *f = s ? dynamic_cast<cPWMFilter *>(s->m_pFilter.get()) : nullptr;
    // The page is made without a parent, so it belongs to the caller.
    return f ? new PWMFilterWidget(f) : nullptr;
}

PAStatList *pwmStatData(PAProtocolSession *, int) { return nullptr; }

// A sink's samples are the 24 lines in a 32-channel, 4-byte sample; the lists start again in
// that geometry, as the trace converter's do for a capture.
void pwmPrepareDecode(PAProtocolSession *s, void *a, void *b, PAWaveSink *sink, void *d)
{
    if (sink)
        if (CaptureLists *lists = sink->Lists()) {
            lists->Clear();
            lists->SetChannelBits(32);
        }
    // The sink goes in third, where the reader's EmitRecord fetches it as Output(2).
    if (s && s->m_pFwData)
        s->m_pFwData->SetOutputs(a, b, sink, d);
}

int pwmGetFilterBlock(PAProtocolSession *, uint8_t *, int, int) { return 0; }
bool pwmSetFilterBlock(PAProtocolSession *, const uint8_t *, int) { return false; }
void pwmPrepareFilter(PAProtocolSession *, int) {}
bool pwmRecordPasses(PAProtocolSession *, const PAReportRecord *, int) { return false; }
QString pwmTypeName(PAProtocolSession *, int) { return QString(); }

bool pwmAttachChart(PAProtocolSession *s, QObject *chart)
{
    cPWMParam *p = pwmParamOf(s);
    // False means the session has no PWM parameter set; AttachChart itself returns true even for a
    // null chart, which unbinds.
    return p && p->AttachChart(chart);
}

// The reader's state only: the module has no statistics.
void pwmResetDecode(PAProtocolSession *s)
{
    if (s && s->m_pFwData)
        s->m_pFwData->ResetState();
}

} // namespace

PAProtocolOps PWMModuleOps()
{
    PAProtocolOps ops;
    ops.CreateProtocolModule = &pwmCreate;
    ops.PreCreateProtocol = &pwmPreCreate;
    // This slot is served by the reader class itself: the function is static and finds its object
    // through the session.
    ops.RunProtocolDecode = &cPAPWM_FWData::RunProtocolDecode;
    ops.GetFwConfig = &pwmFwConfig;
    ops.CreateSettingWidget = &pwmSettingPage;
    ops.CreateFilterWidget = &pwmFilterPage;
    ops.GetStatData = &pwmStatData;
    ops.PrepareDecode = &pwmPrepareDecode;
    ops.GetFilterBlock = &pwmGetFilterBlock;
    ops.SetFilterBlock = &pwmSetFilterBlock;
    ops.PrepareFilter = &pwmPrepareFilter;
    ops.RecordPasses = &pwmRecordPasses;
    ops.GetRecordTypeName = &pwmTypeName;
    ops.AttachChart = &pwmAttachChart;
    ops.ResetDecode = &pwmResetDecode;
    return ops;
}

bool RegisterPWMModule() { return PARegisterProtocolModule(P::kProtocolId, PWMModuleOps()); }
