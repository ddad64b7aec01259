/*
 * Plugs SPMI into the protocol table by filling a PAProtocolOps with function pointers. Session
 * creation and the firmware configuration use the two-wire code shared by the MIPI modules, with
 * SPMI's own decoder, parameter, statistics and filter classes given as template arguments.
 * Decoding, pages and cell texts go to SPMI functions. RegisterSpmiModule has to run before a
 * session with this protocol id is created.
 */
#include "apps/mixscope/protocol/modules/spmi/SPMIModule.h"

#include "apps/mixscope/protocol/modules/common/MipiTwoWireModule.h"
#include "apps/mixscope/protocol/modules/spmi/SPMIPages.h"
#include "apps/mixscope/protocol/modules/spmi/cPASPMI_FWData.h"
#include "apps/mixscope/protocol/modules/spmi/cSPMIFilter.h"
#include "apps/mixscope/protocol/modules/spmi/cSPMIParam.h"
#include "apps/mixscope/protocol/modules/spmi/cSPMIStat.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "apps/mixscope/tables/protocol/PaTableAccess.h"

namespace P = SPMIParamBlock;

// Nine real columns and an all-zero last row; the array size counts that row too.
const PAColumnDesc kSPMIColumnList[10] = {
    {1, 2, "Timestamp (h:m:s.ms.us.ns dur)", 280, 0, {}}, {2, 1, "Arbitration", 120, 0, {}},
    {2, 1, "Command", 120, 0, {}},                        {2, 1, "Addr.(h)", 120, 0, {}},
    {2, 1, "Reg. Addr.(h)", 120, 0, {}},                  {2, 1, "Byte Count", 120, 0, {}},
    {3, 4, "Data(h)", 200, 1, {}},                        {2, 1, "Error", 180, 0, {}},
    {2, 1, "Information", 150, 0, {}},                    {0, 0, "", 0, 0, {}}};

// A permutation of 0 to 9 that starts with 9, so it must change together with the column list's
// size.
const int32_t kSPMIColumnOrder[10] = {9, 0, 1, 2, 3, 4, 5, 6, 7, 8};

namespace {

// Passes the session and id on with the SPMI column tables; the int result is returned unchanged.
int spmiCreate(PAProtocolSession *s, uint32_t id)
{
    return CreateMipiTwoWireSession<cPASPMI_FWData, cSPMIParam, cSPMIStat, cSPMIFilter>(s, id, kSPMIColumnList,
                                                                                        kSPMIColumnOrder);
}

// Outside the 19 names: the empty text.
QString spmiTypeName(PAProtocolSession *, int index) { return jx::pa::TableText(jx::pa::SpmiCommandNames, index); }

} // namespace

PAProtocolOps SPMIModuleOps()
{
    PAProtocolOps ops;
    ops.CreateProtocolModule = &spmiCreate;
    ops.RunProtocolDecode = &cPASPMI_FWData::RunProtocolDecode;
    ops.GetFwConfig = &MipiTwoWireFwConfig;
    ops.CreateSettingWidget = &SPMICreateSettingWidget;
    ops.CreateFilterWidget = &SPMICreateFilterWidget;
    ops.GetRecordTypeName = &spmiTypeName;
    ops.GetCellText = &SPMIGetCellText;
    return ops;
}

// Returns whatever the table reports for the registration.
bool RegisterSpmiModule() { return PARegisterProtocolModule(P::kProtocolId, SPMIModuleOps()); }
