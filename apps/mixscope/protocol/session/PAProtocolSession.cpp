/*
 * Keeps the objects of one selected protocol module and passes the window's requests to the
 * operations in that module's table row. Create finds the row, clears out the previous module and
 * lets the new one fill the public members; after that the forwarding methods look the row up
 * through Entry on every call and hand the session itself to the operation. Entry is the common
 * gate: it answers null before creation, after release and once the row is unregistered. The
 * column methods bypass the row and read the tables held here.
 */
#include "apps/mixscope/protocol/session/PAProtocolSession.h"

#include "apps/mixscope/services/protocol/MeasureDataRate.h"
#include "apps/mixscope/protocol/bases/cProtocolFilter.h"
#include "apps/mixscope/protocol/bases/cProtocolStat.h"
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/pages/cCommonFilterDlg.h"
#include "apps/mixscope/protocol/pages/cCommonSetDlg.h"
#include "apps/mixscope/protocol/params/cProtocolParam.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "apps/mixscope/protocol/session/PASettingsFolder.h"
#include "core/settings/EnvProperties.h"

#include <cstring>

namespace {
constexpr int kWorkingDirectorySetting = 1;
} // namespace

// Constructor and destructor are defined here because the header only forward-declares several
// classes held by unique_ptr, and destroying those needs the full types.
PAProtocolSession::PAProtocolSession() = default;

PAProtocolSession::~PAProtocolSession() { FreeModule(); }

// m_iEntry starts at 0, which is also the index of a real row, so m_fModule has to tell whether a
// module is selected. The registered test covers a row cleared by PAUnregisterProtocolModule while
// the session still points at it.
const PAProtocolEntry *PAProtocolSession::Entry() const
{
    if (!m_fModule)
        return nullptr;
    const PAProtocolEntry &e = PAProtocolTableEntry(m_iEntry);
    return e.registered ? &e : nullptr;
}

uint32_t PAProtocolSession::ProtocolId() const
{
    const PAProtocolEntry *e = Entry();
    return e ? e->id : 0;
}

int PAProtocolSession::Create(uint32_t id)
{
    const int index = PAFindProtocolEntry(id);
    if (index < 0)
        return 0;
    const PAProtocolEntry &e = PAProtocolTableEntry(index);
    // An unknown or unregistered id has already returned, leaving the previous module intact. The
    // pre-create operation called next belongs to the newly chosen row and runs before the old
    // objects are freed.
    m_iEntry = index;
    // The previous module's objects go first, even when the same protocol is selected again.
    e.ops.PreCreateProtocol(this);
    FreeModule();
    // The setting is false without a document folder: no base then, never the text "false".
    const QVariant base = EnvSettingValue(kWorkingDirectorySetting);
    PASetSettingsFolderBase(base.type() == QVariant::String ? base.toString() : QString());
    const int tables = e.ops.CreateProtocolModule(this, id);
    // A failing create operation may have stored some objects already. They are dropped, and the
    // session ends without a module because the previous one is gone too.
    if (tables <= 0) {
        FreeModule();
        return 0;
    }
    // Set only after successful creation, so forwarding calls made while the module is being built
    // find no module.
    m_fModule = true;
    e.ops.ResetDecode(this);
    return tables;
}

void PAProtocolSession::Release()
{
    // Entry is null when no module is selected, so a repeated Release skips the pre-create
    // operation and has nothing left to free.
    if (const PAProtocolEntry *e = Entry())
        e->ops.PreCreateProtocol(this);
    FreeModule();
}

void PAProtocolSession::FreeModule()
{
    // Cleared before anything is destroyed, so that a forwarding call made from a destructor finds
    // no module instead of running over half-freed objects.
    m_fModule = false;
    // The reader first: it may reach the parameter block through the session while it goes.
    m_pFwData.reset();
    m_pColumns.reset();
    m_pColumns2.reset();
    m_pParam.reset();
    m_pStat.reset();
    m_pStat2.reset();
    m_pFilter.reset();
    m_pFilter2.reset();
    m_columnOrder.clear();
    m_columnOrder2.clear();
}

// ---- Forwarding --------------------------------------------------------------------------------

int PAProtocolSession::RunProtocolDecode(const uint8_t *data, int64_t length, int phase)
{
    const PAProtocolEntry *e = Entry();
    // The operation pointer needs no test: registration refuses a row without it. Null data must
    // get through, because the closing call carries none.
    return e ? e->ops.RunProtocolDecode(this, data, length, phase) : 0;
}

int PAProtocolSession::GetFwConfig(uint8_t **block)
{
    const PAProtocolEntry *e = Entry();
    return e && block ? e->ops.GetFwConfig(this, block) : 0;
}

cCommonSetDlg *PAProtocolSession::CreateSettingWidget(int deviceSlot)
{
    // The operation receives only the session, so the device slot has to be in place before it
    // runs.
    CurrentDeviceSlot = deviceSlot;
    const PAProtocolEntry *e = Entry();
    return e ? e->ops.CreateSettingWidget(this) : nullptr;
}

cCommonFilterDlg *PAProtocolSession::CreateFilterWidget(int deviceSlot, int table)
{
    CurrentDeviceSlot = deviceSlot;
    const PAProtocolEntry *e = Entry();
    return e ? e->ops.CreateFilterWidget(this, table) : nullptr;
}

int PAProtocolSession::GetParamBlock(uint8_t *buffer, int size)
{
    const PAProtocolEntry *e = Entry();
    return e && buffer && size > 0 ? e->ops.GetParamBlock(this, buffer, size) : 0;
}

bool PAProtocolSession::SetParamBlock(const uint8_t *stored)
{
    const PAProtocolEntry *e = Entry();
    return e && e->ops.SetParamBlock(this, stored);
}

uint8_t *PAProtocolSession::GetParamData()
{
    const PAProtocolEntry *e = Entry();
    return e ? e->ops.GetParamData(this) : nullptr;
}

void PAProtocolSession::GetParamSummary(char *buffer, int size)
{
    if (!buffer || size <= 0)
        return;
    std::memset(buffer, 0, size_t(size));
    if (const PAProtocolEntry *e = Entry()) {
        e->ops.GetParamSummary(this, buffer, size);
        // Ends the text inside the buffer even if the module filled it completely: with size 64,
        // byte 63 becomes 0.
        buffer[size - 1] = 0;
    }
}

PAStatList *PAProtocolSession::GetStatData(int table)
{
    const PAProtocolEntry *e = Entry();
    return e ? e->ops.GetStatData(this, table) : nullptr;
}

void PAProtocolSession::PrepareDecode(void *a, void *b, PAWaveSink *sink, void *d)
{
    if (const PAProtocolEntry *e = Entry())
        e->ops.PrepareDecode(this, a, b, sink, d);
}

int PAProtocolSession::GetFilterBlock(uint8_t *buffer, int size, int table)
{
    const PAProtocolEntry *e = Entry();
    return e && buffer && size > 0 ? e->ops.GetFilterBlock(this, buffer, size, table) : 0;
}

bool PAProtocolSession::SetFilterBlock(const uint8_t *stored, int table)
{
    const PAProtocolEntry *e = Entry();
    return e && e->ops.SetFilterBlock(this, stored, table);
}

void PAProtocolSession::PrepareFilter(int table)
{
    if (const PAProtocolEntry *e = Entry())
        e->ops.PrepareFilter(this, table);
}

bool PAProtocolSession::RecordPasses(const PAReportRecord *record, int table)
{
    const PAProtocolEntry *e = Entry();
    return e && record && e->ops.RecordPasses(this, record, table);
}

QString PAProtocolSession::GetRecordTypeName(int type)
{
    const PAProtocolEntry *e = Entry();
    return e ? e->ops.GetRecordTypeName(this, type) : QString();
}

int PAProtocolSession::GetHwConfig(uint8_t *buffer, int size, char *tag, int extra)
{
    const PAProtocolEntry *e = Entry();
    return e && buffer && tag ? e->ops.GetHwConfig(this, buffer, size, tag, extra) : 0;
}

cPAFWData *PAProtocolSession::GetFwData()
{
    const PAProtocolEntry *e = Entry();
    return e ? e->ops.GetFwData(this) : nullptr;
}

bool PAProtocolSession::AttachChart(QObject *chart)
{
    const PAProtocolEntry *e = Entry();
    // Optional operations stay null in a registered row when the module has none, so they are
    // tested here, unlike the required ones.
    return e && e->ops.AttachChart && e->ops.AttachChart(this, chart);
}

QString PAProtocolSession::AdjustCellText(const QString &text)
{
    const PAProtocolEntry *e = Entry();
    return e && e->ops.AdjustCellText ? e->ops.AdjustCellText(this, text) : text;
}

void PAProtocolSession::GetCellText(jXListBase<PAReportRecord> *store, uint32_t number, const QByteArray &data,
                                    const QModelIndex &index, QString &out)
{
    const PAProtocolEntry *e = Entry();
    if (e && e->ops.GetCellText)
        e->ops.GetCellText(this, store, number, data, index, out);
}

void PAProtocolSession::ResetDecode()
{
    if (const PAProtocolEntry *e = Entry())
        e->ops.ResetDecode(this);
}

bool PAProtocolSession::GetCapabilityBit0(int deviceSlot)
{
    CurrentDeviceSlot = deviceSlot;
    const PAProtocolEntry *e = Entry();
    // Tests bit 0 of the same word in which HasPcapSupport tests bit 1: a word of 2 gives false
    // here and true there.
    return e && e->ops.GetCapabilities && (e->ops.GetCapabilities(this) & 1u);
}

bool PAProtocolSession::HasPcapSupport(const PAProtocolSession *session)
{
    if (!session || session->m_iEntry < 0)
        return false;
    const PAProtocolEntry *e = session->Entry();
    return e && e->ops.GetCapabilities
           && (e->ops.GetCapabilities(const_cast<PAProtocolSession *>(session)) & 2u);
}

bool PAProtocolSession::BackgroundHook(std::atomic<bool> *busy, std::atomic<int32_t> *result)
{
    const PAProtocolEntry *e = Entry();
    return e && e->ops.BackgroundHook && e->ops.BackgroundHook(this, busy, result);
}

bool PAProtocolSession::HandleDetailLink(PAProtocolSession *session, const QString &link, QTextBrowser *browser)
{
    if (!session)
        return false;
    const PAProtocolEntry *e = session->Entry();
    return e && e->ops.HandleDetailLink && e->ops.HandleDetailLink(session, link, browser);
}

QWidget *PAProtocolSession::CreateRuntimeWidget(int deviceSlot, QWidget *window, int flag)
{
    CurrentDeviceSlot = deviceSlot;
    const PAProtocolEntry *e = Entry();
    return e && e->ops.CreateRuntimeWidget ? e->ops.CreateRuntimeWidget(this, window, flag) : nullptr;
}

void PAProtocolSession::GetItemTexts(int count, QStringList &list)
{
    // Cleared before the tests, so a module without item texts yields an empty list and not the
    // caller's old entries.
    list.clear();
    const PAProtocolEntry *e = Entry();
    if (!e || !e->ops.GetItemTexts)
        return;
    for (int i = 0; i < count; ++i)
        list.append(e->ops.GetItemTexts(this, i));
}

void PAProtocolSession::ReplaceColumns(PAProtocolSession *session, const PAColumnDesc *list, const int32_t *order)
{
    if (!session || !session->m_pColumns)
        return;
    // This destroys the previous table, so a pointer obtained earlier from ColumnTableOf must not
    // be used afterwards.
    session->m_pColumns = std::make_unique<PAColumnTable>(list);
    session->m_columnOrder.clear();
    // The count is copied along with the indexes: {3, 0, 2, 5} has order[0] = 3, so four values
    // are stored. A null order or a negative count leaves the vector empty, meaning no order.
    if (order && order[0] >= 0)
        session->m_columnOrder.assign(order, order + order[0] + 1);
}

// ---- Column tables -----------------------------------------------------------------------------

const PAColumnTable *PAProtocolSession::ColumnsFor(bool second) const
{
    // Asking for the second table in a one-table module falls back to the first, so the column
    // queries still get an answer.
    return second && m_pColumns2 ? m_pColumns2.get() : m_pColumns.get();
}

bool PAProtocolSession::ColumnTitle(int i, char *buffer, bool second) const
{
    const PAColumnTable *t = ColumnsFor(second);
    return t && buffer && t->Title(i, buffer);
}

int32_t PAProtocolSession::ColumnValueType(int i, bool second) const
{
    const PAColumnTable *t = ColumnsFor(second);
    return t ? t->Descriptor(i).iValueType : 0;
}

int32_t PAProtocolSession::ColumnFormat(int i, bool second) const
{
    const PAColumnTable *t = ColumnsFor(second);
    return t ? t->Descriptor(i).iFormat : -1;
}

int32_t PAProtocolSession::ColumnWidth(int i, bool second) const
{
    const PAColumnTable *t = ColumnsFor(second);
    return t ? t->Descriptor(i).iWidth : 0;
}

int PAProtocolSession::ColumnCount(bool second) const
{
    const PAColumnTable *t = ColumnsFor(second);
    return t ? t->Count() : 0;
}

int PAProtocolSession::DetailColumn(bool second) const
{
    const PAColumnTable *t = ColumnsFor(second);
    if (!t)
        return 0;
    // The first column with a nonzero u8Data wins: values 0, 0, 1 give 2. The result 0 can
    // therefore also mean that no column is marked.
    for (int i = 0; i < t->Count(); ++i)
        if (t->Descriptor(i).u8Data)
            return i;
    return 0;
}

const PAColumnTable *PAProtocolSession::ColumnTableOf(bool second) const
{
    // No fallback here, unlike ColumnsFor: null tells the caller that the second table does not
    // exist.
    return second ? m_pColumns2.get() : m_pColumns.get();
}

const std::vector<int32_t> &PAProtocolSession::ColumnOrderOf(bool second) const
{
    return second ? m_columnOrder2 : m_columnOrder;
}
