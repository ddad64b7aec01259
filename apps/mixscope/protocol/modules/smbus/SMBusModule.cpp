#include "apps/mixscope/protocol/modules/smbus/SMBusModule.h"

#include "apps/mixscope/protocol/modules/common/I2CFamilyModule.h"
#include "apps/mixscope/protocol/modules/pmbus/cPMBusStat.h"
#include "apps/mixscope/protocol/modules/smbus/SMBusFilterWidget.h"
#include "apps/mixscope/protocol/modules/smbus/cPASMBus_FWData.h"
#include "apps/mixscope/protocol/modules/smbus/cSMBusFilter.h"
#include "apps/mixscope/protocol/modules/smbus/cSMBusParam.h"
#include "apps/mixscope/protocol/modules/smbus/cSMBusSetDlg.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"

#include <cstring>
#include <memory>

namespace B = PAParamBlock;
namespace P = SMBusParamBlock;

namespace {

#define SMBUS_COLUMNS(address)                                                                                    \
    {{1, 2, "Timestamp (h:m:s.ms.us.ns dur)", 280, 0, {}}, {10, 9, "Status", 130, 0, {}},                         \
     {6, 3, address, 95, 0, {}},                          {10, 9, "RW", 65, 0, {}},                                \
     {2, 1, "Command", 200, 0, {}},                       {6, 1, "Byte Count", 95, 0, {}},                         \
     {3, 4, "Data", 200, 1, {}},                          {2, 1, "ASCII", 130, 0, {}},                             \
     {2, 1, "PEC", 100, 0, {}},                           {2, 1, "Error", 100, 0, {}},                             \
     {2, 1, "Information", 400, 0, {}},                   {0, 0, "", 0, 0, {}}}

const PAColumnDesc k7[] = SMBUS_COLUMNS("Address(7b)");
const PAColumnDesc k8[] = SMBUS_COLUMNS("Address(8b)");
#undef SMBUS_COLUMNS

const char *const kTypeNames[7] = {"Start", "Repeat Start", "Rd", "Wr", "S", "RS", "P"};

cSMBusParam *paramOf(PAProtocolSession *s) { return s ? static_cast<cSMBusParam *>(s->m_pParam.get()) : nullptr; }

int create(PAProtocolSession *s, uint32_t id)
{
    s->m_pColumns = std::make_unique<PAColumnTable>(k7);
    s->m_pFwData = std::make_unique<cPASMBus_FWData>(s, s->m_pColumns->Count());
    s->m_pParam = std::make_unique<cSMBusParam>();
    s->m_pStat = std::make_unique<cPMBusStat>(s, "SMBus Bus");
    s->m_pFilter = std::make_unique<cSMBusFilter>(s);
    B::Put<uint32_t>(s->m_pParam->Block(), B::kProtocolId, id);
    s->m_columnOrder.assign(kSMBusColumnOrder, kSMBusColumnOrder + 8);
    return 1;
}

// One block serves every capture mode.
int fwConfig(PAProtocolSession *s, uint8_t **block)
{
    cSMBusParam *p = paramOf(s);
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
    cSMBusParam *p = paramOf(s);
    if (!p)
        return false;
    // The address title follows the stored block's addressing, read only from a block that holds it.
    if (stored && B::Get<int32_t>(stored, B::kSize) >= P::kAddrMode + 4)
        SMBusSelectColumns(s, B::Get<int32_t>(stored, P::kAddrMode));
    return p->LoadParam(stored);
}

QString typeName(PAProtocolSession *, int type) { return SMBusRecordTypeName(type); }

} // namespace

const int32_t kSMBusColumnOrder[8] = {7, 0, 1, 2, 3, 4, 5, 6};

const PAColumnDesc *SMBusColumnList(int32_t addressMode) { return addressMode == 1 ? k8 : k7; }

void SMBusSelectColumns(PAProtocolSession *s, int32_t addressMode)
{
    if (s && s->m_pColumns)
        PAProtocolSession::ReplaceColumns(s, SMBusColumnList(addressMode), kSMBusColumnOrder);
}

QString SMBusRecordTypeName(int type)
{
    return type >= 0 && type < 7 ? QString::fromLatin1(kTypeNames[type]) : QString();
}

PAProtocolOps SMBusModuleOps()
{
    PAProtocolOps ops;
    ops.CreateProtocolModule = &create;
    ops.RunProtocolDecode = &cPASMBus_FWData::RunProtocolDecode;
    ops.GetFwConfig = &fwConfig;
    ops.CreateSettingWidget = &MakeI2CFamilySettingPage<cSMBusSetDlg, cSMBusParam>;
    ops.CreateFilterWidget = &MakeI2CFamilyFilterPage<SMBusFilterWidget, cSMBusFilter>;
    ops.SetParamBlock = &setParamBlock;
    ops.GetRecordTypeName = &typeName;
    return ops;
}

bool RegisterSMBusModule() { return PARegisterProtocolModule(P::kSMBusProtocolId, SMBusModuleOps()); }
