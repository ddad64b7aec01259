/*
 * Plugs PMBus into the protocol table by giving the shared SMBus family module a traits struct
 * with the PMBus reader, parameters, filter, pages and columns. PMBusModuleOps takes the
 * operations that template builds and replaces the cell text one, and RegisterPMBusModule enters
 * the result under the protocol id. The reader comes back here through PMBusSelectColumns at the
 * start of a capture.
 */
#include "apps/mixscope/protocol/modules/pmbus/PMBusModule.h"

#include "apps/mixscope/protocol/modules/pmbus/PMBusDetail.h"
#include "apps/mixscope/protocol/modules/pmbus/PMBusFilterWidget.h"
#include "apps/mixscope/protocol/modules/pmbus/cPAPMBus_FWData.h"
#include "apps/mixscope/protocol/modules/pmbus/cPMBusFilter.h"
#include "apps/mixscope/protocol/modules/pmbus/cPMBusParam.h"
#include "apps/mixscope/protocol/modules/pmbus/cPMBusSetDlg.h"
#include "apps/mixscope/protocol/modules/smbus/SMBusFamilyModule.h"
#include "apps/mixscope/protocol/modules/smbus/SMBusFamilyStat.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"

namespace P = PMBusParamBlock;

namespace {

// Entry order is tied to EmitRecord: cell i of a record belongs to entry i + 1, because the
// timestamp comes from the record's time and not from a cell. Data is cell 5 and entry 6, for
// example. The all-zero entry after the 11 columns ends the list.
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

struct PMBusTraits
{
    using Reader = cPAPMBus_FWData;
    using Param = cPMBusParam;
    using Stat = cSMBusFamilyStat;
    using Filter = cPMBusFilter;
    using SettingPage = cPMBusSetDlg;
    using FilterPage = PMBusFilterWidget;
    static constexpr const char *kStatRoot = "PMBus Bus";
    static const PAColumnDesc *Columns(int32_t addressMode) { return PMBusColumnList(addressMode); }
    static const int32_t *ColumnOrder() { return kPMBusColumnOrder; }
};

using Module = SMBusFamilyModule<PMBusTraits>;

} // namespace

const int32_t kPMBusColumnOrder[8] = {7, 0, 1, 2, 3, 4, 5, 6};

// Any mode other than 1 gives the 7-bit list, the same test EmitRecord uses to shift the address.
// The lists are static, so callers must not free them.
const PAColumnDesc *PMBusColumnList(int32_t addressMode) { return addressMode == 1 ? k8 : k7; }

// Gives the reader access to the module template, which is local to this file.
void PMBusSelectColumns(PAProtocolSession *s, int32_t addressMode) { Module::SelectColumns(s, addressMode); }

QString PMBusRecordTypeName(int type) { return SMBusFamilyRecordTypeName(type); }

// The SMBus family's row with the PMBus commands' detail text on top.
PAProtocolOps PMBusModuleOps()
{
    PAProtocolOps ops = Module::Ops();
    ops.GetCellText = &FormatPMBusDetail;
    return ops;
}

bool RegisterPMBusModule() { return PARegisterProtocolModule(P::kProtocolId, PMBusModuleOps()); }
