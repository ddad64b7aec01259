/*
 * Connects HID over I2C to the protocol table by filling a row of callbacks, several of them
 * instances of the shared I2C-family templates. The create callback equips the session with its
 * reader, parameters, statistics and filter, and the later ones take their state from that
 * session. The address mode picks one of three column lists: the 7-bit one at creation, then the
 * one named by a stored parameter block.
 */
#include "apps/mixscope/protocol/modules/hidi2c/HIDOverI2CModule.h"

#include "apps/mixscope/protocol/modules/common/I2CFamilyModule.h"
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

// The lists differ only in the title and width of the address column. Their six real columns match
// the six entries of kHIDOverI2CColumnOrder, and an empty row closes each list.
#define HID_COLUMNS(address, width)                                                                              \
    {{1, 2, "Timestamp (h:m:s.ms.us.ns dur)", 280, 0, {}}, {10, 9, "Status", 100, 0, {}},                        \
     {6, 3, address, width, 0, {}}, {10, 9, "RW", 65, 0, {}}, {2, 1, "Field", 250, 1, {}},                        \
     {2, 1, "Information", 400, 0, {}}, {0, 0, "", 0, 0, {}}}

const PAColumnDesc k7[] = HID_COLUMNS("Address(7b)", 95);
const PAColumnDesc k8[] = HID_COLUMNS("Address(8b)", 95);
const PAColumnDesc k10[] = HID_COLUMNS("Address(10b)", 105);
#undef HID_COLUMNS

// The cast is unchecked and relies on create having given the session this parameter type. The
// result is null when the session has no parameters, so callers test it.
cHIDOverI2CParam *paramOf(PAProtocolSession *s) { return static_cast<cHIDOverI2CParam *>(s->m_pParam.get()); }

int create(PAProtocolSession *s, uint32_t id)
{
    return CreateI2CFamilySession<cPAHIDOverI2C_FWData, cHIDOverI2CParam, cHIDOverI2CStat, cHIDOverI2CFilter>(
        s, id, HIDOverI2CColumnList(0), kHIDOverI2CColumnOrder);
}

void preCreate(PAProtocolSession *) {}

int decode(PAProtocolSession *s, const uint8_t *data, int64_t length, int phase)
{
    // Flushes the reader and resets the counters in one step, so the statistics restart with the
    // reader; a session may have no statistics object.
    const auto restart = [s](cPAHIDOverI2C_FWData &r) {
        r.Flush();
        if (s->m_pStat)
            s->m_pStat->ResetCounters();
    };
    return RunI2CFamilyDecode<cPAHIDOverI2C_FWData, cHIDOverI2CParam>(s, data, length, phase, restart);
}

int fwConfig(PAProtocolSession *s, uint8_t **block)
{
    // A return of 0 leaves *block untouched; otherwise the return is the block's size.
    cHIDOverI2CParam *p = paramOf(s);
    if (!p || !block)
        return 0;
    *block = p->NewFwBlock();
    return P::kFwBlockSize;
}

bool setParamBlock(PAProtocolSession *s, const uint8_t *stored)
{
    cHIDOverI2CParam *p = paramOf(s);
    if (!p)
        return false;
    // The mode takes four bytes, so the stored size must reach kAddrMode + 4 before it is read. A
    // null or shorter block keeps the present columns but still goes to LoadParam.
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
    ops.CreateSettingWidget = &MakeI2CFamilySettingPage<cHIDOverI2CSetDlg, cHIDOverI2CParam>;
    ops.CreateFilterWidget = &MakeI2CFamilyFilterPage<HIDOverI2CFilterWidget, cHIDOverI2CFilter>;
    ops.SetParamBlock = &setParamBlock;
    ops.GetRecordTypeName = &typeName;
    return PARegisterProtocolModule(P::kProtocolId, ops);
}
