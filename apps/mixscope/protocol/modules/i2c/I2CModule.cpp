/*
 * Plugs I2C into the protocol session framework by registering a set of callbacks under one
 * protocol id. The callbacks keep no state of their own: each works on the session it is given and
 * its parameter, statistics and filter objects. A session starts with the 7-bit column list, and
 * loading a stored parameter block may swap in another that fits its address mode and layout.
 */
#include "apps/mixscope/protocol/modules/i2c/I2CModule.h"

#include "apps/mixscope/protocol/modules/common/I2CFamilyModule.h"
#include "apps/mixscope/protocol/modules/i2c/I2CFilterWidget.h"
#include "apps/mixscope/protocol/modules/i2c/cI2CFilter.h"
#include "apps/mixscope/protocol/modules/i2c/cI2CParam.h"
#include "apps/mixscope/protocol/modules/i2c/cI2CSetDlg.h"
#include "apps/mixscope/protocol/modules/i2c/cI2CStat.h"
#include "apps/mixscope/protocol/modules/i2c/cPAI2C_FWData.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"

#include <cstring>

namespace B = PAParamBlock;
namespace P = I2CParamBlock;

namespace {

// The variable part slots in ahead of Information, which is why I2C_ERROR brings its own trailing
// comma and an empty argument leaves the list well formed. The lists are handed on as bare
// pointers without a length, so keep the zero entry last.
#define I2C_COLUMNS(address, width, ...)                                                                          \
    {{1, 2, "Timestamp (h:m:s.ms.us.ns dur)", 280, 0, {}}, {10, 9, "Status", 130, 0, {}},                         \
     {2, 1, address, width, 0, {}}, {10, 9, "RW", 65, 0, {}}, {3, 4, "Data", 250, 1, {}},                          \
     {2, 1, "ASCII", 200, 0, {}}, __VA_ARGS__ {2, 1, "Information", 200, 0, {}}, {0, 0, "", 0, 0, {}}}
#define I2C_ERROR {2, 1, "Error", 60, 0, {}},

const PAColumnDesc k7[] = I2C_COLUMNS("Address(7b)", 95);
const PAColumnDesc k8[] = I2C_COLUMNS("Address(8b)", 95);
const PAColumnDesc k10[] = I2C_COLUMNS("Address(10b)", 105);
const PAColumnDesc k7e[] = I2C_COLUMNS("Address(7b)", 95, I2C_ERROR);
const PAColumnDesc k8e[] = I2C_COLUMNS("Address(8b)", 95, I2C_ERROR);
const PAColumnDesc k10e[] = I2C_COLUMNS("Address(10b)", 105, I2C_ERROR);
#undef I2C_ERROR
#undef I2C_COLUMNS

const char *const kTypeNames[7] = {"Start", "Repeat Start", "Rd", "Wr", "S", "RS", "P"};

cI2CParam *paramOf(PAProtocolSession *s) { return static_cast<cI2CParam *>(s->m_pParam.get()); }

int create(PAProtocolSession *s, uint32_t id)
{
    return CreateI2CFamilySession<cPAI2C_FWData, cI2CParam, cI2CStat, cI2CFilter>(s, id, I2CColumnList(0, false),
                                                                                  kI2CColumnOrder);
}

void preCreate(PAProtocolSession *) {}

int decode(PAProtocolSession *s, const uint8_t *data, int64_t length, int phase)
{
    // Passed to the shared decode routine as its restart step. Statistics are optional here, hence
    // the null check, while the pending record is emitted before the flush in either case.
    const auto restart = [s](cPAI2C_FWData &r) {
        if (s->m_pStat)
            s->m_pStat->ResetCounters();
        r.EmitPending();
        r.Flush();
    };
    return RunI2CFamilyDecode<cPAI2C_FWData, cI2CParam>(s, data, length, phase, restart);
}

// Hands out a copy of the configuration and returns its length negated. A result of 0 without
// parameters or an output pointer means that nothing was allocated and *block was not written.
int fwConfig(PAProtocolSession *s, uint8_t **block)
{
    cI2CParam *p = paramOf(s);
    if (!p || !block)
        return 0;
    const int length = p->BuildFwConfig();
    // The copy spans the whole buffer, not just the built length, and belongs to the caller, to be
    // released with delete[].
    auto *copy = new uint8_t[P::kFwBufferSize];
    std::memcpy(copy, p->FwBuffer(), P::kFwBufferSize);
    *block = copy;
    return -length;
}

bool setParamBlock(PAProtocolSession *s, const uint8_t *stored)
{
    cI2CParam *p = paramOf(s);
    if (!p)
        return false;
    // The mode and layout bytes are read only from a block that holds them.
    if (stored && B::Get<int32_t>(stored, B::kSize) >= P::kAddrMode + 4) {
        // Mode and layout are taken straight from the stored bytes, as LoadParam has not run yet.
        // Mode 2 with a layout byte of 32 selects k10e, and with 31 it selects k10.
        const int32_t mode = B::Get<int32_t>(stored, P::kAddrMode);
        PAProtocolSession::ReplaceColumns(s, I2CColumnList(mode, stored[P::kColumnLayout] >= 32), kI2CColumnOrder);
    }
    // A null or too short block skips the column change but still reaches LoadParam, whose result
    // alone is reported.
    return p->LoadParam(stored);
}

QString typeName(PAProtocolSession *, int type) { return I2CRecordTypeName(type); }

} // namespace

const int32_t kI2CColumnOrder[6] = {5, 0, 1, 2, 3, 4};

// Modes other than 1 and 2, unknown values included, fall back to the 7-bit list.
const PAColumnDesc *I2CColumnList(int32_t mode, bool withError)
{
    if (mode == 1)
        return withError ? k8e : k8;
    if (mode == 2)
        return withError ? k10e : k10;
    return withError ? k7e : k7;
}

QString I2CRecordTypeName(int type)
{
    // The bound must match the size of kTypeNames. Type 2 gives "Rd", while -1 or 7 gives a null
    // string.
    return type >= 0 && type < 7 ? QString::fromLatin1(kTypeNames[type]) : QString();
}

bool RegisterI2CModule()
{
    PAProtocolOps ops;
    ops.CreateProtocolModule = &create;
    ops.PreCreateProtocol = &preCreate;
    ops.RunProtocolDecode = &decode;
    ops.GetFwConfig = &fwConfig;
    // The two page factories are shared templates, so only the page and data classes named here
    // are specific to I2C.
    ops.CreateSettingWidget = &MakeI2CFamilySettingPage<cI2CSetDlg, cI2CParam>;
    ops.CreateFilterWidget = &MakeI2CFamilyFilterPage<I2CFilterWidget, cI2CFilter>;
    ops.SetParamBlock = &setParamBlock;
    ops.GetRecordTypeName = &typeName;
    return PARegisterProtocolModule(P::kProtocolId, ops);
}
