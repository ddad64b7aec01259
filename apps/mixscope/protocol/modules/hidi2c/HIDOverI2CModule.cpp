#include "apps/mixscope/protocol/modules/hidi2c/HIDOverI2CModule.h"

#include "apps/mixscope/protocol/modules/hidi2c/HIDOverI2CFilterWidget.h"
#include "apps/mixscope/protocol/modules/hidi2c/cHIDOverI2CFilter.h"
#include "apps/mixscope/protocol/modules/hidi2c/cHIDOverI2CParam.h"
#include "apps/mixscope/protocol/modules/hidi2c/cHIDOverI2CSetDlg.h"
#include "apps/mixscope/protocol/modules/hidi2c/cHIDOverI2CStat.h"
#include "apps/mixscope/protocol/modules/hidi2c/cPAHIDOverI2C_FWData.h"
#include "apps/mixscope/protocol/modules/i2c/I2CModule.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"

namespace B = PAParamBlock;
namespace P = HIDParamBlock;

namespace {

#define HID_COLUMNS(address, width)                                                                              \
    {{1, 2, "Timestamp (h:m:s.ms.us.ns dur)", 280, 0, {}}, {10, 9, "Status", 100, 0, {}},                        \
     {6, 3, address, width, 0, {}}, {10, 9, "RW", 65, 0, {}}, {2, 1, "Field", 250, 1, {}},                        \
     {2, 1, "Information", 400, 0, {}}, {0, 0, "", 0, 0, {}}}

const PAColumnDesc k7[] = HID_COLUMNS("Address(7b)", 95);
const PAColumnDesc k8[] = HID_COLUMNS("Address(8b)", 95);
const PAColumnDesc k10[] = HID_COLUMNS("Address(10b)", 105);
#undef HID_COLUMNS

cHIDOverI2CParam *paramOf(PAProtocolSession *s) { return static_cast<cHIDOverI2CParam *>(s->m_pParam.get()); }
cPAHIDOverI2C_FWData *readerOf(PAProtocolSession *s)
{
    return static_cast<cPAHIDOverI2C_FWData *>(s->m_pFwData.get());
}

int create(PAProtocolSession *s, uint32_t id)
{
    s->m_pColumns = std::make_unique<PAColumnTable>(HIDOverI2CColumnList(0));
    s->m_pFwData = std::make_unique<cPAHIDOverI2C_FWData>(s, s->m_pColumns->Count());
    s->m_pParam = std::make_unique<cHIDOverI2CParam>();
    s->m_pStat = std::make_unique<cHIDOverI2CStat>(s);
    s->m_pFilter = std::make_unique<cHIDOverI2CFilter>(s);
    B::Put<uint32_t>(s->m_pParam->Block(), B::kProtocolId, id);
    s->m_columnOrder.assign(kHIDOverI2CColumnOrder, kHIDOverI2CColumnOrder + 6);
    return 1;
}

void preCreate(PAProtocolSession *) {}

int decode(PAProtocolSession *s, const uint8_t *data, int64_t length, int phase)
{
    cPAHIDOverI2C_FWData *r = readerOf(s);
    cHIDOverI2CParam *p = paramOf(s);
    if (!r || !p)
        return 0;
    if (phase == 3)
        r->StartCapture(length, p->Block()[B::kLaSideCapture] != 0);
    r->ClearBlockState();
    if (phase == 0) {
        r->Flush();
        if (s->m_pStat)
            s->m_pStat->ResetCounters();
    }
    if (!r->SetSource(data, length))
        return 0;
    for (uint32_t code = r->NextWord(); code != PACaptureWord::kEnd; code = r->NextWord())
        if (code == PACaptureWord::kData)
            r->ParseWord();
    return int(r->Counter());
}

int fwConfig(PAProtocolSession *s, uint8_t **block)
{
    cHIDOverI2CParam *p = paramOf(s);
    if (!p || !block)
        return 0;
    *block = p->NewFwBlock();
    return P::kFwBlockSize;
}

cCommonSetDlg *settingPage(PAProtocolSession *s)
{
    cHIDOverI2CParam *p = paramOf(s);
    return p ? new cHIDOverI2CSetDlg(p) : nullptr;
}

cCommonFilterDlg *filterPage(PAProtocolSession *s, int)
{
    auto *f = static_cast<cHIDOverI2CFilter *>(s->m_pFilter.get());
    return f ? new HIDOverI2CFilterWidget(f) : nullptr;
}

bool setParamBlock(PAProtocolSession *s, const uint8_t *stored)
{
    cHIDOverI2CParam *p = paramOf(s);
    if (!p)
        return false;
    if (stored && B::Get<int32_t>(stored, B::kSize) >= P::kAddrMode + 4)
        PAProtocolSession::ReplaceColumns(s, HIDOverI2CColumnList(B::Get<int32_t>(stored, P::kAddrMode)),
                                          kHIDOverI2CColumnOrder);
    return p->LoadParam(stored);
}

QString typeName(PAProtocolSession *, int type) { return I2CRecordTypeName(type); }

} // namespace

const int32_t kHIDOverI2CColumnOrder[6] = {5, 0, 1, 2, 3, 4};

const PAColumnDesc *HIDOverI2CColumnList(int32_t mode)
{
    return mode == 1 ? k8 : mode == 2 ? k10 : k7;
}

bool RegisterHIDoverI2CModule()
{
    PAProtocolOps ops;
    ops.CreateProtocolModule = &create;
    ops.PreCreateProtocol = &preCreate;
    ops.RunProtocolDecode = &decode;
    ops.GetFwConfig = &fwConfig;
    ops.CreateSettingWidget = &settingPage;
    ops.CreateFilterWidget = &filterPage;
    ops.SetParamBlock = &setParamBlock;
    ops.GetRecordTypeName = &typeName;
    return PARegisterProtocolModule(P::kProtocolId, ops);
}
