/*
 * Connects the I3C classes to the protocol table through a set of plain functions.
 * RegisterI3CModule hands these over; the create function then fills a session with its columns,
 * decoder, parameters, statistics and filter, and the other functions cast those members back to
 * their I3C types. The casts rest on the session having been filled by that create function. The
 * choice between the two column lists is shared by all sessions and is read when a session is
 * created and when a stored block is loaded.
 */
#include "apps/mixscope/protocol/modules/i3c/I3CModule.h"

#include "apps/mixscope/protocol/modules/common/I2CFamilyModule.h"
#include "apps/mixscope/protocol/modules/i3c/I3CDetailText.h"
#include "apps/mixscope/protocol/modules/i3c/I3CPageDoors.h"
#include "apps/mixscope/protocol/modules/i3c/I3CTables.h"
#include "apps/mixscope/protocol/modules/i3c/cI3CFilter.h"
#include "apps/mixscope/protocol/modules/i3c/cI3CParam.h"
#include "apps/mixscope/protocol/modules/i3c/cI3CStat.h"
#include "apps/mixscope/protocol/modules/i3c/cPAI3C_FWData.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"

#include <atomic>
#include <cstring>

namespace B = PAParamBlock;
namespace P = I3CParamBlock;

namespace {

// Builds a list from eight shared columns, the columns passed in, the RAW column and the closing
// entry of kind 0. No comma follows __VA_ARGS__, so each use has to end its arguments with one.
#define I3C_COLUMNS(...)                                                                                   \
    {{1, 2, "Timestamp (h:m:s.ms.us.ns dur)", 280, 0, {}}, {10, 11, "Type", 100, 0, {}},                  \
     {10, 11, "Common Command Codes", 200, 0, {}}, {10, 11, "S/Sr", 50, 0, {}},                            \
     {2, 1, "Address(h)", 180, 0, {}}, {10, 11, "RW", 50, 0, {}}, {10, 11, "ACK", 50, 0, {}},              \
     {2, 1, "Data(h)", 250, 0, {}}, __VA_ARGS__ {3, 4, "RAW(h)", 250, 1, {}}, {0, 0, "", 0, 0, {}}}

const PAColumnDesc kI3CCurrent[] = I3C_COLUMNS({2, 1, "Error", 80, 0, {}}, {2, 1, "Information", 300, 0, {}},
                                               {10, 11, "End", 50, 0, {}}, );
const PAColumnDesc kI3COlder[] = I3C_COLUMNS({10, 11, "Stop", 50, 0, {}}, {2, 1, "Error", 80, 0, {}},
                                             {2, 1, "Information", 300, 0, {}}, );
#undef I3C_COLUMNS

std::atomic<bool> g_i3cOlderColumns{false};

// Null while the session has no parameter set, which the callers test for.
cI3CParam *i3cModuleParam(PAProtocolSession *s) { return static_cast<cI3CParam *>(s->m_pParam.get()); }

// The column table comes first because the decoder is given its column count.
int i3cModuleCreate(PAProtocolSession *s, uint32_t id)
{
    s->m_pColumns = std::make_unique<PAColumnTable>(I3CColumnList(I3COlderColumnListChosen()));
    s->m_pFwData = std::make_unique<cPAI3C_FWData>(s, s->m_pColumns->Count());
    s->m_pParam = std::make_unique<cI3CParam>();
    s->m_pStat = std::make_unique<cI3CStat>(s);
    s->m_pFilter = std::make_unique<cI3CFilter>(s);
    B::Put<uint32_t>(s->m_pParam->Block(), B::kProtocolId, id);
    // The 8 entries are the leading length, 7, and the seven column numbers after it.
    s->m_columnOrder.assign(kI3CColumnOrder, kI3CColumnOrder + 8);
    return 1;
}

void i3cModulePreCreate(PAProtocolSession *) {}

// The decode loop is shared with the I2C family; the template arguments and the lambda supply the
// I3C types and the flush.
int i3cModuleDecode(PAProtocolSession *s, const uint8_t *data, int64_t length, int phase)
{
    return RunI2CFamilyDecode<cPAI3C_FWData, cI3CParam>(s, data, length, phase,
                                                         [](cPAI3C_FWData &r) { r.Flush(); });
}

// Returns the configuration length and gives the caller a new array to release with delete[]. On a
// missing parameter set or a null block it returns 0 and allocates nothing.
int i3cModuleFwConfig(PAProtocolSession *s, uint8_t **block)
{
    cI3CParam *p = i3cModuleParam(s);
    if (!p || !block)
        return 0;
    // Must run before the copy, as it fills the buffer. The copy always has the full kFwBufferSize
    // bytes, whatever length is returned.
    const int length = p->BuildFwConfig();
    auto *copy = new uint8_t[P::kFwBufferSize];
    std::memcpy(copy, p->FwBuffer(), P::kFwBufferSize);
    *block = copy;
    return length;
}

// Brings the columns in line with the stored layout before the parameters are loaded. A null block
// skips the column step and is passed on to LoadParam.
bool i3cModuleSetParamBlock(PAProtocolSession *s, const uint8_t *stored)
{
    cI3CParam *p = i3cModuleParam(s);
    if (!p)
        return false;
    if (stored && s->m_pColumns) {
        // Layout values 0 and 1 mean the older list, 2 and above the current one.
        const bool older = stored[P::kColumnLayout] < 2;
        if (older != I3COlderColumnListChosen()) {
            I3CChooseColumnList(older);
            PAProtocolSession::ReplaceColumns(s, I3CColumnList(older), kI3CColumnOrder);
        }
    }
    return p->LoadParam(stored);
}

QString i3cModuleTypeName(PAProtocolSession *, int value) { return I3CRecordTypeName(value); }

// Null when the session has no parameter set, so the caller must be ready for a session without a
// page.
cCommonSetDlg *i3cModuleSettingPage(PAProtocolSession *s)
{
    cI3CParam *p = i3cModuleParam(s);
    return p ? I3CMakeSettingPage(p) : nullptr;
}

cCommonFilterDlg *i3cModuleFilterPage(PAProtocolSession *s, int)
{
    auto *f = static_cast<cI3CFilter *>(s->m_pFilter.get());
    return f ? I3CMakeFilterPage(f) : nullptr;
}

void i3cModuleCellText(PAProtocolSession *s, jXListBase<PAReportRecord> *store, uint32_t, const QByteArray &,
                       const QModelIndex &index, QString &out)
{
    I3CBuildRecordDetail(static_cast<cPAI3C_FWData *>(s->m_pFwData.get()), store, index, out);
}

} // namespace

const int32_t kI3CColumnOrder[8] = {7, 0, 1, 2, 3, 4, 5, 7};

const PAColumnDesc *I3CColumnList(bool older) { return older ? kI3COlder : kI3CCurrent; }

bool I3COlderColumnListChosen() { return g_i3cOlderColumns.load(); }

void I3CChooseColumnList(bool older) { g_i3cOlderColumns.store(older); }

// The record builder adds 0x20000 to a CCC code, which keeps codes and record kinds apart in the
// same integer cells. For 0x2008A the low byte 8Ah is looked up and "(8A)" follows the name; a
// plain 16 is looked up as a record kind.
QString I3CRecordTypeName(int value)
{
    if (value & 0x20000) {
        const int code = value & 0xFF;
        return QString::fromLatin1(I3CCccMnemonics(code)) + '(' +
               QString::number(code, 16).rightJustified(2, QLatin1Char('0')).toUpper() + ')';
    }
    return QString::fromLatin1(I3CRecordKindNames(value & 0xFF));
}

// Operations not assigned here keep the defaults of PAProtocolOps.
bool RegisterI3CModule()
{
    PAProtocolOps ops;
    ops.CreateProtocolModule = &i3cModuleCreate;
    ops.PreCreateProtocol = &i3cModulePreCreate;
    ops.RunProtocolDecode = &i3cModuleDecode;
    ops.GetFwConfig = &i3cModuleFwConfig;
    ops.CreateSettingWidget = &i3cModuleSettingPage;
    ops.CreateFilterWidget = &i3cModuleFilterPage;
    ops.SetParamBlock = &i3cModuleSetParamBlock;
    ops.GetRecordTypeName = &i3cModuleTypeName;
    ops.GetCellText = &i3cModuleCellText;
    return PARegisterProtocolModule(P::kProtocolId, ops);
}
