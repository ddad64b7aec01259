#include "apps/mixscope/protocol/modules/rffe/RFFEModule.h"

#include "apps/mixscope/protocol/modules/common/MipiTwoWireModule.h"
#include "apps/mixscope/protocol/modules/rffe/RFFEDetailText.h"
#include "apps/mixscope/protocol/modules/rffe/RFFEPages.h"
#include "apps/mixscope/protocol/modules/rffe/cPARFFE_FWData.h"
#include "apps/mixscope/protocol/modules/rffe/cRFFEFilter.h"
#include "apps/mixscope/protocol/modules/rffe/cRFFEParam.h"
#include "apps/mixscope/protocol/modules/rffe/cRFFEStat.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "apps/mixscope/tables/protocol/PaTableAccess.h"

namespace P = RFFEParamBlock;

const PAColumnDesc kRFFEColumnList[10] = {
    {1, 2, "Timestamp (h:m:s.ms.us.ns dur)", 280, 0, {}}, {2, 1, "SA/MID(h)", 200, 0, {}},
    {10, 9, "Command(h)", 200, 0, {}},                    {6, 3, "Byte Count(h)", 120, 0, {}},
    {3, 4, "Address(h)", 90, 0, {}},                      {6, 3, "Mask(h)", 90, 0, {}},
    {3, 4, "Data(h)", 250, 1, {}},                        {2, 1, "Error", 120, 0, {}},
    {2, 1, "Information", 300, 0, {}},                    {0, 0, "", 0, 0, {}}};

const int32_t kRFFEColumnOrder[7] = {6, 0, 1, 2, 4, 6, 7};

namespace {

int rffeCreate(PAProtocolSession *s, uint32_t id)
{
    return CreateMipiTwoWireSession<cPARFFE_FWData, cRFFEParam, cRFFEStat, cRFFEFilter>(s, id, kRFFEColumnList,
                                                                                        kRFFEColumnOrder);
}

QString rffeTypeName(PAProtocolSession *, int type) { return jx::pa::TableText(jx::pa::RffeCommandNames, type); }

} // namespace

PAProtocolOps RFFEModuleOps()
{
    PAProtocolOps ops;
    ops.CreateProtocolModule = &rffeCreate;
    ops.RunProtocolDecode = &cPARFFE_FWData::RunProtocolDecode;
    ops.GetFwConfig = &MipiTwoWireFwConfig;
    ops.CreateSettingWidget = &RFFECreateSettingWidget;
    ops.CreateFilterWidget = &RFFECreateFilterWidget;
    ops.GetRecordTypeName = &rffeTypeName;
    ops.GetCellText = &RFFEGetCellText;
    return ops;
}

bool RegisterRffeModule() { return PARegisterProtocolModule(P::kProtocolId, RFFEModuleOps()); }
