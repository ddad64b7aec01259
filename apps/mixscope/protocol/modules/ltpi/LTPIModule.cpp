/*
 * Connects the LTPI decoder, settings, filters and statistics to the protocol session through a
 * table of function pointers. Creation fills the session with the objects of both record tables,
 * and the later callbacks fetch them back from it. Decoding feeds each captured block to the
 * reader word by word, with the phase marking the start and the end of a capture. The callbacks
 * keep no state of their own, so creation has to run before the rest has anything to work on.
 */
#include "apps/mixscope/protocol/modules/ltpi/LTPIModule.h"

#include "apps/mixscope/protocol/modules/common/TwoTableSlots.h"
#include "apps/mixscope/protocol/modules/ltpi/LTPIDetailText.h"
#include "apps/mixscope/protocol/modules/ltpi/LTPIFilterWidget.h"
#include "apps/mixscope/protocol/modules/ltpi/LTPISetDlg.h"
#include "apps/mixscope/protocol/modules/ltpi/cLTPIFilter.h"
#include "apps/mixscope/protocol/modules/ltpi/cLTPIParam.h"
#include "apps/mixscope/protocol/modules/ltpi/cLTPIStat.h"
#include "apps/mixscope/protocol/modules/ltpi/cPALTPI_FWData.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"

#include <QMetaObject>

#include <algorithm>

#include <cstring>
#include <memory>

namespace B = PAParamBlock;
namespace P = LTPIParamBlock;

const PAColumnDesc kLTPIColumnList0[8] = {
    {1, 2, "Timestamp (h:m:s.ms.us.ns dur)", 200, 0, {}}, {10, 9, "Dir", 50, 0, {}},
    {2, 1, "Frame", 140, 0, {}},                          {2, 1, "Subtype", 150, 0, {}},
    {3, 4, "Data(h)", 300, 1, {}},                        {2, 1, "CRC", 60, 0, {}},
    {2, 1, "Information", 260, 0, {}},                    {0, 0, "", 0, 0, {}}};

const PAColumnDesc kLTPIColumnList1[8] = {
    {1, 2, "Timestamp (h:m:s.ms.us.ns dur)", 200, 0, {}}, {2, 1, "Channel", 90, 0, {}},
    {2, 1, "Dir", 50, 0, {}},                             {2, 1, "Event", 160, 0, {}},
    {2, 1, "Value", 160, 0, {}},                          {2, 1, "Information", 240, 0, {}},
    {3, 4, "RAW(h)", 0, 1, {}},                           {0, 0, "", 0, 0, {}}};

// The leading 6 is the count. Column 4, Data(h), is left out of the first table's report, and
// column 6, RAW(h), out of the second's. Inserting a column in the lists above shifts these
// indexes.
const int32_t kLTPIColumnOrder0[7] = {6, 0, 1, 2, 3, 5, 6};
const int32_t kLTPIColumnOrder1[7] = {6, 0, 1, 2, 3, 4, 5};

QString LTPIGetRecordTypeName(PAProtocolSession *, int type)
{
    if (type == 0)
        return QStringLiteral("Tx");
    return type == 1 ? QStringLiteral("Rx") : QString();
}

namespace {

// The unchecked cast holds because ltpiCreate puts a cLTPIParam there; the reader and filter
// lookups below rest on the same rule.
cLTPIParam *ltpiParamOf(PAProtocolSession *s) { return s ? static_cast<cLTPIParam *>(s->m_pParam.get()) : nullptr; }

cPALTPI_FWData *ltpiReaderOf(PAProtocolSession *s)
{
    return s ? static_cast<cPALTPI_FWData *>(s->m_pFwData.get()) : nullptr;
}

// The filter of a table: the second one for table 1 when there is one.
cLTPIFilter *ltpiFilterOf(PAProtocolSession *s, int table)
{
    if (!s)
        return nullptr;
    cProtocolFilter *f = table == 1 && s->m_pFilter2 ? s->m_pFilter2.get() : s->m_pFilter.get();
    return static_cast<cLTPIFilter *>(f);
}

int ltpiCreate(PAProtocolSession *s, uint32_t id)
{
    s->m_pColumns = std::make_unique<PAColumnTable>(kLTPIColumnList0);
    PASetColumnTable(s->m_pColumns.get(), 0);
    s->m_pFwData = std::make_unique<cPALTPI_FWData>(s, 7);
    s->m_pParam = std::make_unique<cLTPIParam>();
    s->m_pStat = std::make_unique<cLTPIStat>(s);
    s->m_pFilter = std::make_unique<cLTPIFilter>(s, 0);
    // The protocol id goes into the parameter block, so m_pParam has to exist by this point.
    B::Put<uint32_t>(s->m_pParam->Block(), B::kProtocolId, id);
    s->m_columnOrder.assign(kLTPIColumnOrder0, kLTPIColumnOrder0 + 7);
    s->m_columnOrder2.assign(kLTPIColumnOrder1, kLTPIColumnOrder1 + 7);
    s->m_pColumns2 = std::make_unique<PAColumnTable>(kLTPIColumnList1);
    PASetColumnTable(s->m_pColumns2.get(), 1);
    s->m_pStat2 = std::make_unique<cLTPIStat>(s);
    s->m_pFilter2 = std::make_unique<cLTPIFilter>(s, 1);
    return 2;
}

int ltpiDecode(PAProtocolSession *s, const uint8_t *data, int64_t length, int phase)
{
    cPALTPI_FWData *r = ltpiReaderOf(s);
    if (!r)
        return 0;
    const uint8_t *block = s->GetParamData();
    // The flag is read anew from the parameter block on each call; a session without a block
    // counts as not being a waveform capture.
    const bool waveform = block && block[B::kLaSideCapture] != 0;
    if (phase == 3)
        r->BeginCapture(length, waveform);
    // Block state is cleared in each phase, after BeginCapture when a capture starts, so nothing
    // partial carries over from the previous block.
    r->ClearBlockState();
    if (phase == 0) {
        r->EndCapture();
        // The decode runs on the window's worker: the waveform area moves its cursor on its own
        // thread.
        if (waveform && s->m_pWaveView)
            QMetaObject::invokeMethod(s->m_pWaveView, "onTrigCursorPosChanged", Qt::QueuedConnection,
                                      Q_ARG(qulonglong, qulonglong(r->TriggerPosition())), Q_ARG(bool, true));
    }
    if (!r->SetSource(data, length))
        return 0;
    // Words that are neither data nor the end mark are read and skipped. The loop relies on
    // NextWord returning kEnd once the source is used up.
    for (uint32_t code = r->NextWord(); code != PACaptureWord::kEnd; code = r->NextWord())
        if (code == PACaptureWord::kData)
            r->ParseWord();
    return int(r->Counter());
}

int ltpiFwConfig(PAProtocolSession *s, uint8_t **block)
{
    cLTPIParam *p = ltpiParamOf(s);
    if (!p || !block)
        return 0;
    // The incoming block, if there is one, is an input: its first 32-bit word is the mode. It has
    // to be read before the pointer is replaced below.
    const uint32_t mode = *block ? B::Get<uint32_t>(*block, 0) : 0;
    const int n = p->BuildFwConfig(mode);
    // The length may come back negative. Its size sets the allocation, while the signed value is
    // what the caller gets.
    const int length = n < 0 ? -n : n;
    const size_t size = size_t(std::max(P::kFwSize, length));
    // The array is zero-filled, so bytes past kFwSize are 0 when the length is larger. No pointer
    // to it is kept here, so it is the caller's to release with delete[], and the block passed in
    // is not freed.
    auto *copy = new uint8_t[size]();
    std::memcpy(copy, p->FwArea(), size_t(P::kFwSize));
    *block = copy;
    return n;
}

cCommonSetDlg *ltpiSettingWidget(PAProtocolSession *s)
{
    cLTPIParam *p = ltpiParamOf(s);
    return p ? new LTPISetDlg(p) : nullptr;
}

cCommonFilterDlg *ltpiFilterWidget(PAProtocolSession *s, int table)
{
    cLTPIFilter *f = ltpiFilterOf(s, table);
    return f ? new LTPIFilterWidget(f) : nullptr;
}

int ltpiGetFilterBlock(PAProtocolSession *s, uint8_t *buffer, int size, int table)
{
    cLTPIFilter *f = ltpiFilterOf(s, table);
    return f ? f->SaveBlock(buffer, size) : 0;
}

bool ltpiSetFilterBlock(PAProtocolSession *s, const uint8_t *stored, int table)
{
    cLTPIFilter *f = ltpiFilterOf(s, table);
    return f && f->LoadFilter(stored);
}

void ltpiPrepareFilter(PAProtocolSession *s, int table)
{
    if (cLTPIFilter *f = ltpiFilterOf(s, table))
        f->PrepareFilter(table);
}

bool ltpiRecordPasses(PAProtocolSession *s, const PAReportRecord *record, int table)
{
    cLTPIFilter *f = ltpiFilterOf(s, table);
    // Without a filter the record passes, so a missing filter never hides data.
    return !f || f->RecordPasses(record, table);
}

void ltpiResetDecode(PAProtocolSession *s)
{
    // Clears the reader's state and both statistics trees, each if present; parameters and filters
    // stay as the user set them.
    if (s->m_pFwData)
        s->m_pFwData->ResetState();
    if (s->m_pStat)
        s->m_pStat->ResetTree();
    if (s->m_pStat2)
        s->m_pStat2->ResetTree();
}

} // namespace

PAProtocolOps LTPIModuleOps()
{
    PAProtocolOps ops;
    ops.CreateProtocolModule = &ltpiCreate;
    ops.RunProtocolDecode = &ltpiDecode;
    ops.GetFwConfig = &ltpiFwConfig;
    ops.CreateSettingWidget = &ltpiSettingWidget;
    ops.CreateFilterWidget = &ltpiFilterWidget;
    // Statistics and decode preparation use the shared two-table functions, which suits the pairs
    // of objects set up in ltpiCreate.
    ops.GetStatData = &TwoTableGetStatData;
    ops.PrepareDecode = &TwoTablePrepareDecode;
    ops.GetFilterBlock = &ltpiGetFilterBlock;
    ops.SetFilterBlock = &ltpiSetFilterBlock;
    ops.PrepareFilter = &ltpiPrepareFilter;
    ops.RecordPasses = &ltpiRecordPasses;
    ops.GetRecordTypeName = &LTPIGetRecordTypeName;
    ops.GetCellText = &LTPIGetCellText;
    ops.ResetDecode = &ltpiResetDecode;
    return ops;
}

bool RegisterLtpiModule() { return PARegisterProtocolModule(P::kProtocolId, LTPIModuleOps()); }
