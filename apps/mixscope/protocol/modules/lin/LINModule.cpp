/*
 * Connects the LIN protocol to the session framework. RegisterLINModule() fills a table of
 * functions, and the framework then calls them to create a session, load its parameters, make its
 * pages and decode captured data. The session owns the parameter and decoder objects, and the
 * functions here fetch them from it on each call, so the module keeps no changing state of its
 * own.
 */
#include "apps/mixscope/protocol/modules/lin/LINModule.h"

#include "apps/mixscope/protocol/modules/common/I2CFamilyModule.h"
#include "apps/mixscope/protocol/modules/lin/LINFilterWidget.h"
#include "apps/mixscope/protocol/modules/lin/cLINFilter.h"
#include "apps/mixscope/protocol/modules/lin/cLINParam.h"
#include "apps/mixscope/protocol/modules/lin/cLINSetDlg.h"
#include "apps/mixscope/protocol/modules/lin/cLINStat.h"
#include "apps/mixscope/protocol/modules/lin/cPALIN_FWData.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"

namespace B = PAParamBlock;
namespace P = LINParamBlock;

const PAColumnDesc kLINColumns[7] = {{1, 2, "Timestamp (h:m:s.ms.us.ns dur)", 280, 0, {}},
                                     {3, 1, "ID (PID)(h)", 100, 0, {}},
                                     {3, 4, "Data(h)", 250, 1, {}},
                                     {3, 4, "Check sum(h)", 50, 0, {}},
                                     {2, 1, "ASCII", 100, 0, {}},
                                     {2, 1, "Information", 200, 0, {}},
                                     {0, 0, "", 0, 0, {}}};

// Covers the six filled rows of kLINColumns; the all-zero seventh row has no place in the order.
const int32_t kLINColumnOrder[6] = {0, 1, 2, 3, 4, 5};

namespace {

// The cast is unchecked and relies on linCreate() having made the session. The result can be null,
// so callers test it.
cLINParam *linParamOf(PAProtocolSession *s) { return static_cast<cLINParam *>(s->m_pParam.get()); }

int linCreate(PAProtocolSession *s, uint32_t id)
{
    return CreateI2CFamilySession<cPALIN_FWData, cLINParam, cLINStat, cLINFilter>(s, id, kLINColumns,
                                                                                kLINColumnOrder);
}

void linPreCreate(PAProtocolSession *) {}

int linFwConfig(PAProtocolSession *s, uint8_t **block)
{
    cLINParam *p = linParamOf(s);
    // A return of 0 leaves *block untouched.
    if (!p || !block)
        return 0;
    *block = p->NewFwBlock();
    return P::kFwBlockSize;
}

bool linSetParamBlock(PAProtocolSession *s, const uint8_t *stored)
{
    cLINParam *p = linParamOf(s);
    return p && p->LoadParam(stored);
}

QString linTypeName(PAProtocolSession *, int) { return QString(); }

} // namespace

int LINRunProtocolDecode(PAProtocolSession *s, const uint8_t *data, int64_t length, int phase)
{
    auto *r = static_cast<cPALIN_FWData *>(s->m_pFwData.get());
    const cLINParam *p = linParamOf(s);
    if (!r || !p)
        return 0;
    // Starting and finishing happen before the source is set, so they take effect even if
    // SetSource() then fails and the call returns 0.
    if (phase == 3)
        r->StartCapture(length, p->Block()[B::kLaSideCapture] != 0);
    r->ClearBlockState();
    if (phase == 0)
        r->FinishCapture();
    if (!r->SetSource(data, length))
        return 0;
    // Reads up to the end code and parses only data words; words with other codes are skipped.
    for (uint32_t code = r->NextWord(); code != PACaptureWord::kEnd; code = r->NextWord())
        if (code == PACaptureWord::kData)
            r->ParseWord();
    return int(r->Counter());
}

bool RegisterLINModule()
{
    PAProtocolOps ops;
    ops.CreateProtocolModule = &linCreate;
    ops.PreCreateProtocol = &linPreCreate;
    ops.RunProtocolDecode = &LINRunProtocolDecode;
    ops.GetFwConfig = &linFwConfig;
    ops.CreateSettingWidget = &MakeI2CFamilySettingPage<cLINSetDlg, cLINParam>;
    ops.CreateFilterWidget = &MakeI2CFamilyFilterPage<LINFilterWidget, cLINFilter>;
    ops.SetParamBlock = &linSetParamBlock;
    ops.GetRecordTypeName = &linTypeName;
    return PARegisterProtocolModule(P::kProtocolId, ops);
}
