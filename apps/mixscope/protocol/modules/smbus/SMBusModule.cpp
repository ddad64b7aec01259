/*
 * Binds the SMBus reader, parameter set, statistics, filter and pages into one protocol table row
 * through the SMBusFamilyModule template, which takes its types from SMBusTraits.
 * RegisterSMBusModule hands the resulting operations to the protocol table under the SMBus id. The
 * column list depends on the address mode, so the reader calls SMBusSelectColumns again at the
 * start of each capture.
 */
#include "apps/mixscope/protocol/modules/smbus/SMBusModule.h"

#include "apps/mixscope/protocol/modules/smbus/SMBusFamilyModule.h"
#include "apps/mixscope/protocol/modules/smbus/SMBusFamilyStat.h"
#include "apps/mixscope/protocol/modules/smbus/SMBusFilterWidget.h"
#include "apps/mixscope/protocol/modules/smbus/cPASMBus_FWData.h"
#include "apps/mixscope/protocol/modules/smbus/cSMBusFilter.h"
#include "apps/mixscope/protocol/modules/smbus/cSMBusParam.h"
#include "apps/mixscope/protocol/modules/smbus/cSMBusSetDlg.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"

namespace P = SMBusParamBlock;

namespace {

// Both address modes share one layout and differ in the address heading alone. The last row, with
// an empty title, follows the 11 columns and is not a column itself.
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

// What the family template needs to know of this module: a new type or constant used by the
// template has to be supplied here.
struct SMBusTraits
{
    using Reader = cPASMBus_FWData;
    using Param = cSMBusParam;
    using Stat = cSMBusFamilyStat;
    using Filter = cSMBusFilter;
    using SettingPage = cSMBusSetDlg;
    using FilterPage = SMBusFilterWidget;
    static constexpr const char *kStatRoot = "SMBus Bus";
    static const PAColumnDesc *Columns(int32_t addressMode) { return SMBusColumnList(addressMode); }
    static const int32_t *ColumnOrder() { return kSMBusColumnOrder; }
};

using Module = SMBusFamilyModule<SMBusTraits>;

} // namespace

const int32_t kSMBusColumnOrder[8] = {7, 0, 1, 2, 3, 4, 5, 6};

const PAColumnDesc *SMBusColumnList(int32_t addressMode) { return addressMode == 1 ? k8 : k7; }

void SMBusSelectColumns(PAProtocolSession *s, int32_t addressMode) { Module::SelectColumns(s, addressMode); }

QString SMBusFamilyRecordTypeName(int type)
{
    // The order is fixed by the numbers the reader stores: EmitRecord writes 0 or 1 as the status
    // and 2 or 3 as the direction, so 3 gives "Wr".
    static const char *const names[7] = {"Start", "Repeat Start", "Rd", "Wr", "S", "RS", "P"};
    return type >= 0 && type < 7 ? QString::fromLatin1(names[type]) : QString();
}

QString SMBusRecordTypeName(int type) { return SMBusFamilyRecordTypeName(type); }

PAProtocolOps SMBusModuleOps() { return Module::Ops(); }

bool RegisterSMBusModule() { return PARegisterProtocolModule(P::kSMBusProtocolId, SMBusModuleOps()); }
