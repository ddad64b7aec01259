/*
 * Connects the 10BASE-T1S decoder to the protocol session through a table of callbacks registered
 * under the protocol id. Creating the module fills the session with its columns, decoder data,
 * parameters, statistics and filter, and the later callbacks work on those objects. The parameter
 * callbacks rely on the type stored at creation. The module also builds the detail text of a
 * record from its cells.
 */
#include "apps/mixscope/protocol/modules/t1s/XBaseT1SModule.h"

#include "apps/mixscope/protocol/detail/PADetailText.h"
#include "apps/mixscope/protocol/modules/common/ModuleSlots.h"
#include "apps/mixscope/protocol/modules/t1s/XBaseT1SPages.h"
#include "apps/mixscope/protocol/modules/t1s/cPAXBaseT1S_FWData.h"
#include "apps/mixscope/protocol/modules/t1s/cXBaseT1SFilter.h"
#include "apps/mixscope/protocol/modules/t1s/cXBaseT1SParam.h"
#include "apps/mixscope/protocol/modules/t1s/cXBaseT1SStat.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "core/data/jXListBase.h"

#include <QModelIndex>

#include <cstring>
#include <memory>

namespace B = PAParamBlock;
namespace P = XBaseT1SParamBlock;

// Twelve columns and an all-zero end row. The record cells have no timestamp, so column n shows
// cell n - 1: Data is column 8 here and cell 7 in `XBaseT1SDetailText()`. Moving a column means
// changing the cell numbers there too.
const PAColumnDesc kXBaseT1SColumnList[13] = {
    {1, 2, "Timestamp (h:m:s.ms.us.ns dur)", 280, 0, {}},
    {2, 1, "Destination Address", 150, 0, {}},
    {2, 1, "Source Address", 150, 0, {}},
    {2, 1, "EtherType/Length", 80, 0, {}},
    {2, 1, "IP Destination", 120, 0, {}},
    {2, 1, "IP Source", 120, 0, {}},
    {2, 1, "Protocol", 50, 0, {}},
    {2, 1, "Length", 50, 0, {}},
    {3, 4, "Data", 250, 1, {}},
    {2, 1, "FCS", 80, 0, {}},
    {2, 1, "ESD Code", 80, 0, {}},
    {2, 1, "Information", 200, 0, {}},
    {0, 0, "", 0, 0, {}}};

// Holds each column index from 0 to 11 once. `t1sCreate()` copies exactly 12 entries, so a new
// column needs a change in all three places.
const int32_t kXBaseT1SColumnOrder[12] = {11, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

QString XBaseT1SDetailText(const PAReportRecord &r, uint32_t etherType)
{
    // A record without data has no detail text, and `XBaseT1SGetCellText()` then leaves its output
    // alone.
    const QByteArray data = r.m_cells[7].toByteArray();
    if (data.isEmpty())
        return QString();
    const auto cell = [&r](int i) { return r.m_cells[i].toString(); };
    // Only the low 16 bits are the type. Zero gets no name, so just the cell text in brackets
    // appears.
    const uint16_t type = uint16_t(etherType & 0xFFFF);
    const QString name = type ? cPAXBaseT1S_FWData::EtherTypeName(type) : QString();
    QString text = QStringLiteral("\n Address:\n    Destination: ") + cell(0) + QStringLiteral("\n    Source     : ")
                   + cell(1) + QStringLiteral("\n EtherType: ") + name + QLatin1Char('(') + cell(2)
                   + QStringLiteral(")\n") + QStringLiteral(" IP:") + QStringLiteral("\n    Destination: ") + cell(3)
                   + QStringLiteral("\n    Source     : ") + cell(4) + QStringLiteral("\n Protocol: ") + cell(5)
                   + QStringLiteral("\n Length: ") + cell(6) + QStringLiteral("\n FCS: ") + cell(8)
                   + QStringLiteral("\n ESD: ") + cell(9) + QStringLiteral("\n");
    // The dump leaves out the first six bytes: 14 bytes of data show 8, and six or fewer show
    // none.
    text += PAHexDumpText(data.size() > 6 ? data.mid(6) : QByteArray(), 8, 0, QStringLiteral("[Raw Data]"), true, 0);
    return PAWrapCourierHtml(text);
}

// `number` carries the EtherType of the record. On a missing store, a row out of range or an empty
// text, `out` keeps what the caller put in.
void XBaseT1SGetCellText(PAProtocolSession *, jXListBase<PAReportRecord> *store, uint32_t number, const QByteArray &,
                         const QModelIndex &index, QString &out)
{
    const int64_t row = index.row();
    if (!store || row < 0 || uint64_t(row) >= store->GetCount())
        return;
    const PAReportRecord *r = store->GetAt(uint64_t(row));
    if (!r)
        return;
    const QString text = XBaseT1SDetailText(*r, number);
    if (!text.isEmpty())
        out = text;
}

namespace {

// The cast is unchecked and holds because `t1sCreate()` puts this type into the session. A null
// session gives null.
cXBaseT1SParam *paramOf(PAProtocolSession *s) { return static_cast<cXBaseT1SParam *>(s ? s->m_pParam.get() : nullptr); }

// Replaces the whole table object, so no pointer to the old one may be kept across a call. A
// session that has no table yet does not get one.
void refreshColumns(PAProtocolSession *s)
{
    if (s && s->m_pColumns)
        s->m_pColumns = std::make_unique<PAColumnTable>(kXBaseT1SColumnList);
}

int t1sCreate(PAProtocolSession *s, uint32_t id)
{
    s->m_pColumns = std::make_unique<PAColumnTable>(kXBaseT1SColumnList);
    // The columns must exist by now, because the decoder data is built with their count.
    s->m_pFwData = std::make_unique<cPAXBaseT1S_FWData>(s, s->m_pColumns->Count());
    s->m_pParam = std::make_unique<cXBaseT1SParam>();
    s->m_pStat = std::make_unique<cXBaseT1SStat>(s);
    s->m_pFilter = std::make_unique<cXBaseT1SFilter>(s);
    // Goes after the parameters are created, since the id is written into their block.
    B::Put<uint32_t>(s->m_pParam->Block(), B::kProtocolId, id);
    s->m_columnOrder.assign(kXBaseT1SColumnOrder, kXBaseT1SColumnOrder + 12);
    return 1;
}

int t1sRun(PAProtocolSession *s, const uint8_t *data, int64_t length, int phase)
{
    // Phase 3 resets the columns before the decoder runs, so it works with the fresh table.
    if (phase == 3)
        refreshColumns(s);
    return cPAXBaseT1S_FWData::RunProtocolDecode(s, data, length, phase);
}

int t1sFwConfig(PAProtocolSession *s, uint8_t **block)
{
    cXBaseT1SParam *p = paramOf(s);
    if (!p || !block)
        return 0;
    // `block` works both ways: on entry it may point to a buffer whose first four bytes are the
    // mode, with 0 used if there is none, and on return it points to a new one.
    const uint32_t mode = *block ? B::Get<uint32_t>(*block, 0) : 0;
    const int length = p->BuildFwConfig(mode);
    auto *copy = new uint8_t[P::kFwBuffer];
    // The configuration must be built before this copy. The copy always has the full buffer size,
    // while the returned length is what `BuildFwConfig()` reported. It comes from `new[]` and is
    // not released here.
    std::memcpy(copy, p->FwArea(), P::kFwBuffer);
    *block = copy;
    refreshColumns(s);
    return length;
}

bool t1sSetParamBlock(PAProtocolSession *s, const uint8_t *stored)
{
    // Without a stored block the columns stay, but the null is still passed on to `LoadParam()`,
    // whose result decides.
    if (stored)
        refreshColumns(s);
    cXBaseT1SParam *p = paramOf(s);
    return p && p->LoadParam(stored);
}

QString t1sTypeName(PAProtocolSession *, int) { return QStringLiteral("n"); }

} // namespace

PAProtocolOps XBaseT1SModuleOps()
{
    PAProtocolOps ops;
    ops.CreateProtocolModule = &t1sCreate;
    ops.RunProtocolDecode = &t1sRun;
    ops.GetFwConfig = &t1sFwConfig;
    ops.CreateSettingWidget = &XBaseT1SCreateSettingWidget;
    ops.CreateFilterWidget = &XBaseT1SCreateFilterWidget;
    ops.SetParamBlock = &t1sSetParamBlock;
    ops.GetRecordTypeName = &t1sTypeName;
    ops.GetCellText = &XBaseT1SGetCellText;
    ops.GetCapabilities = &PAPcapCapabilities;
    return ops;
}

// Returns the result of the registration, so the caller can tell whether the module was accepted.
bool RegisterXBaseT1SModule() { return PARegisterProtocolModule(P::kProtocolId, XBaseT1SModuleOps()); }
