#include "apps/mixscope/protocol/modules/pmbus/PMBusModule.h"

#include "apps/mixscope/protocol/modules/common/I2CFamilyModule.h"
#include "apps/mixscope/protocol/modules/pmbus/PMBusDetail.h"
#include "apps/mixscope/protocol/modules/pmbus/PMBusFilterWidget.h"
#include "apps/mixscope/protocol/modules/pmbus/cPAPMBus_FWData.h"
#include "apps/mixscope/protocol/modules/pmbus/cPMBusFilter.h"
#include "apps/mixscope/protocol/modules/pmbus/cPMBusParam.h"
#include "apps/mixscope/protocol/modules/pmbus/cPMBusSetDlg.h"
#include "apps/mixscope/protocol/modules/pmbus/cPMBusStat.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"

#include <cstring>
#include <memory>

namespace B = PAParamBlock;
namespace P = PMBusParamBlock;

namespace {

#define PMBUS_COLUMNS(address)                                                                                    \
    {{1, 2, "Timestamp (h:m:s.ms.us.ns dur)", 280, 0, {}}, {10, 9, "Status", 100, 0, {}},                         \
     {6, 3, address, 95, 0, {}},                          {10, 9, "RW", 65, 0, {}},                                \
     {6, 3, "Extended Command", 120, 0, {}},              {2, 1, "Command/Status Mask", 250, 0, {}},               \
     {3, 4, "Data", 150, 1, {}},                          {2, 1, "ASCII", 100, 0, {}},                             \
     {2, 1, "PEC", 60, 0, {}},                            {2, 1, "Error", 60, 0, {}},                              \
     {2, 1, "Information", 200, 0, {}},                   {0, 0, "", 0, 0, {}}}

const PAColumnDesc k7[] = PMBUS_COLUMNS("Address(7b)");
const PAColumnDesc k8[] = PMBUS_COLUMNS("Address(8b)");
#undef PMBUS_COLUMNS

const char *const kTypeNames[7] = {"Start", "Repeat Start", "Rd", "Wr", "S", "RS", "P"};

cPMBusParam *paramOf(PAProtocolSession *s) { return s ? static_cast<cPMBusParam *>(s->m_pParam.get()) : nullptr; }

int create(PAProtocolSession *s, uint32_t id)
{
    s->m_pColumns = std::make_unique<PAColumnTable>(k7);
    s->m_pFwData = std::make_unique<cPAPMBus_FWData>(s, s->m_pColumns->Count());
    s->m_pParam = std::make_unique<cPMBusParam>();
    s->m_pStat = std::make_unique<cPMBusStat>(s);
    s->m_pFilter = std::make_unique<cPMBusFilter>(s);
    B::Put<uint32_t>(s->m_pParam->Block(), B::kProtocolId, id);
    s->m_columnOrder.assign(kPMBusColumnOrder, kPMBusColumnOrder + 8);
    return 1;
}

// The caller's mode word is not read: one block serves every capture mode.
int fwConfig(PAProtocolSession *s, uint8_t **block)
{
    cPMBusParam *p = paramOf(s);
    if (!p || !block)
        return 0;
    const int length = p->BuildFwConfig();
    auto *copy = new uint8_t[P::kFwBufferSize];
    std::memcpy(copy, p->FwBuffer(), P::kFwBufferSize);
    *block = copy;
    return -length;
}

bool setParamBlock(PAProtocolSession *s, const uint8_t *stored)
{
    cPMBusParam *p = paramOf(s);
    if (!p)
        return false;
    // The mode is read only from a block that holds it.
    if (stored && B::Get<int32_t>(stored, B::kSize) >= P::kAddrMode + 4)
        PMBusSelectColumns(s, B::Get<int32_t>(stored, P::kAddrMode));
    return p->LoadParam(stored);
}

QString typeName(PAProtocolSession *, int type) { return PMBusRecordTypeName(type); }

} // namespace

const int32_t kPMBusColumnOrder[8] = {7, 0, 1, 2, 3, 4, 5, 6};

const PAColumnDesc *PMBusColumnList(int32_t addressMode) { return addressMode == 1 ? k8 : k7; }

void PMBusSelectColumns(PAProtocolSession *s, int32_t addressMode)
{
    if (s && s->m_pColumns)
        PAProtocolSession::ReplaceColumns(s, PMBusColumnList(addressMode), kPMBusColumnOrder);
}

QString PMBusRecordTypeName(int type)
{
    return type >= 0 && type < 7 ? QString::fromLatin1(kTypeNames[type]) : QString();
}

PAProtocolOps PMBusModuleOps()
{
    PAProtocolOps ops;
    ops.CreateProtocolModule = &create;
    ops.RunProtocolDecode = &cPAPMBus_FWData::RunProtocolDecode;
    ops.GetFwConfig = &fwConfig;
    ops.CreateSettingWidget = &MakeI2CFamilySettingPage<cPMBusSetDlg, cPMBusParam>;
    ops.CreateFilterWidget = &MakeI2CFamilyFilterPage<PMBusFilterWidget, cPMBusFilter>;
    ops.SetParamBlock = &setParamBlock;
    ops.GetRecordTypeName = &typeName;
    ops.GetCellText = &FormatPMBusDetail;
    return ops;
}

bool RegisterPMBusModule() { return PARegisterProtocolModule(P::kProtocolId, PMBusModuleOps()); }
