/*
 * Connects the MCTP reader, parameters, filters and statistics to the session through a table of
 * plain functions. mctpCreate has to run first: it fills the session's slots, and the other
 * functions fetch their objects from there and cast them to the MCTP types. Captured data then
 * goes through mctpDecode into the reader, whose records the filter and detail functions work on.
 * Both protocol ids share the same functions, and only the binding stored at creation tells them
 * apart.
 */
#include "apps/mixscope/protocol/modules/mctp/MctpModule.h"

#include "apps/mixscope/protocol/modules/common/TwoTableSlots.h"
#include "apps/mixscope/protocol/modules/i3c/I3CTables.h"
#include "apps/mixscope/protocol/modules/mctp/MCTPFilterWidget.h"
#include "apps/mixscope/protocol/modules/mctp/MCTPSetDlg.h"
#include "apps/mixscope/protocol/modules/mctp/MctpDetailBuilder.h"
#include "apps/mixscope/protocol/modules/mctp/cMCTPFilter.h"
#include "apps/mixscope/protocol/modules/mctp/cMCTPParam.h"
#include "apps/mixscope/protocol/modules/mctp/cMCTPStat.h"
#include "apps/mixscope/protocol/modules/mctp/cPAMCTP_FWData.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace B = PAParamBlock;
namespace P = MCTPParamBlock;

const PAColumnDesc kMctpPacketColumns[17] = {
    {1, 2, "Timestamp (h:m:s.ms.us.ns dur)", 280, 0, {}},
    {2, 1, "Type", 120, 0, {}},
    {2, 1, "S.Addr", 80, 0, {}},
    {2, 1, "CCC(I3C) / CC+BC+SSA(I2C)", 240, 0, {}},
    {2, 1, "HeaderVer", 50, 0, {}},
    {2, 1, "DEID", 50, 0, {}},
    {2, 1, "SEID", 50, 0, {}},
    {2, 1, "SOM", 50, 0, {}},
    {2, 1, "EOM", 50, 0, {}},
    {2, 1, "PktSeq.", 50, 0, {}},
    {2, 1, "TO", 50, 0, {}},
    {2, 1, "MsgTag", 50, 0, {}},
    {2, 1, "IC", 50, 0, {}},
    {2, 1, "MsgType", 100, 0, {}},
    {2, 1, "MsgBody", 150, 0, {}},
    {3, 4, "RAW(h)", 0, 1, {}},
    {0, 0, "", 0, 0, {}}};

const PAColumnDesc kMctpMessageColumns[8] = {
    {1, 2, "Timestamp (h:m:s.ms.us.ns dur)", 280, 0, {}},
    {2, 1, "MsgType", 150, 0, {}},
    {2, 1, "MsgBody", 200, 0, {}},
    {2, 1, "PEC", 180, 0, {}},
    {3, 4, "RAW(h)", 0, 1, {}},
    {1, 2, "", 0, 0, {}},
    {1, 2, "", 0, 0, {}},
    {0, 0, "", 0, 0, {}}};

// mctpCreate copies this order to both tables, so a change here affects packets and messages
// alike. The length 5 is repeated there and in the header.
const int32_t kMctpColumnOrder[5] = {4, 0, 1, 2, 3};

// The low byte of flags is the command code or the frame kind, depending on bit 0x20000. For
// example, 0x2000C gives the name of command 12 followed by "(0C)", padded to two digits and with
// no space before the bracket. Without that bit, a kind above 42 gives an empty text instead of
// reading past the names.
QString MctpRecordTypeName(PAProtocolSession *, int flags)
{
    const int t = flags & 0xFF;
    if (flags & 0x20000)
        return QString::fromLatin1(I3CCccMnemonics(t)) + QStringLiteral("(%1)").arg(
                   QString::number(t, 16).toUpper().rightJustified(2, QLatin1Char('0')));
    return t <= 42 ? QString::fromLatin1(I3CRecordKindNames(t)) : QString();
}

namespace {

// The cast is not checked at run time. It holds because mctpCreate puts a cMCTPParam in this slot;
// the reader and filter lookups below rest on the same rule.
cMCTPParam *mctpParamOf(PAProtocolSession *s) { return s ? static_cast<cMCTPParam *>(s->m_pParam.get()) : nullptr; }

cPAMCTP_FWData *mctpReaderOf(PAProtocolSession *s)
{
    return s ? static_cast<cPAMCTP_FWData *>(s->m_pFwData.get()) : nullptr;
}

// The second table's filter for port 1 when there is one, else the first table's.
cMCTPFilter *mctpFilterOf(PAProtocolSession *s, int port)
{
    if (!s)
        return nullptr;
    cProtocolFilter *f = port == 1 && s->m_pFilter2 ? s->m_pFilter2.get() : s->m_pFilter.get();
    return static_cast<cMCTPFilter *>(f);
}

// The column table comes first because the reader's constructor takes its column count. The
// session owns each object through a unique_ptr; r and p stay valid after the moves, since only
// ownership changes hands and the objects stay where they are.
int mctpCreate(PAProtocolSession *s, uint32_t id)
{
    s->m_pColumns = std::make_unique<PAColumnTable>(kMctpPacketColumns);
    PASetColumnTable(s->m_pColumns.get(), 0);
    auto reader = std::make_unique<cPAMCTP_FWData>(s, s->m_pColumns->Count());
    cPAMCTP_FWData *r = reader.get();
    s->m_pFwData = std::move(reader);
    auto param = std::make_unique<cMCTPParam>();
    cMCTPParam *p = param.get();
    s->m_pParam = std::move(param);
    s->m_pStat = std::make_unique<cMCTPStat>(s);
    s->m_pFilter = std::make_unique<cMCTPFilter>(s, 0);
    B::Put<uint32_t>(p->Block(), B::kProtocolId, id);
    // The binding goes to two places, the parameter block and the reader, and the two must agree.
    const int32_t binding = MctpBindingFromId(id);
    B::Put<int32_t>(p->Block(), P::kBinding, binding);
    r->SetBinding(binding);
    s->m_columnOrder.assign(kMctpColumnOrder, kMctpColumnOrder + 5);
    s->m_columnOrder2.assign(kMctpColumnOrder, kMctpColumnOrder + 5);
    s->m_pColumns2 = std::make_unique<PAColumnTable>(kMctpMessageColumns);
    PASetColumnTable(s->m_pColumns2.get(), 1);
    s->m_pStat2 = std::make_unique<cMCTPStat>(s);
    s->m_pFilter2 = std::make_unique<cMCTPFilter>(s, 1);
    return 2;
}

// Runs one block of capture data through the reader and returns the reader's counter, or 0 without
// a reader or when the source is refused. Block state is cleared on each call, whatever the phase.
int mctpDecode(PAProtocolSession *s, const uint8_t *data, int64_t length, int phase)
{
    cPAMCTP_FWData *r = mctpReaderOf(s);
    if (!r)
        return 0;
    // Phase 3 only adds this preparation and then decodes like the others. A missing parameter
    // block counts as the capture flag being off.
    if (phase == 3) {
        const uint8_t *block = s->GetParamData();
        r->PrepareCapture(length, block && block[B::kLaSideCapture] != 0);
    }
    r->ClearBlockState();
    // The flush must come before SetSource, while the reader has not yet been given the new data.
    if (phase == 0)
        r->Flush();
    if (!r->SetSource(data, length))
        return 0;
    // Words other than kData are skipped, and only kEnd stops the loop.
    for (uint32_t code = r->NextWord(); code != PACaptureWord::kEnd; code = r->NextWord())
        if (code == PACaptureWord::kData)
            r->ParseWord();
    return int(r->Counter());
}

// block works both ways: on entry the first 32 bits of *block choose the mode (0 when it is null),
// and on return it points to a new array. The caller owns that array and must release it with
// delete[]. The array always has kFwBufferSize bytes, while the result is the length BuildFwConfig
// reports.
int mctpFwConfig(PAProtocolSession *s, uint8_t **block)
{
    cMCTPParam *p = mctpParamOf(s);
    if (!p || !block)
        return 0;
    const uint32_t mode = *block ? B::Get<uint32_t>(*block, 0) : 0;
    const int length = p->BuildFwConfig(mode);
    auto *copy = new uint8_t[P::kFwBufferSize];
    std::memcpy(copy, p->FwBuffer(), P::kFwBufferSize);
    *block = copy;
    return length;
}

bool mctpSetParamBlock(PAProtocolSession *s, const uint8_t *stored)
{
    cMCTPParam *p = mctpParamOf(s);
    return p && p->LoadParam(stored);
}

int mctpGetHwConfig(PAProtocolSession *s, uint8_t *buffer, int size, char *tag, int extra)
{
    cMCTPParam *p = mctpParamOf(s);
    return p ? p->GetHwConfig(buffer, size, tag, extra) : 0;
}

cCommonSetDlg *mctpSettingWidget(PAProtocolSession *s)
{
    cMCTPParam *p = mctpParamOf(s);
    return p ? new MCTPSetDlg(p) : nullptr;
}

cCommonFilterDlg *mctpFilterWidget(PAProtocolSession *s, int port)
{
    cMCTPFilter *f = mctpFilterOf(s, port);
    return f ? new MCTPFilterWidget(f, port) : nullptr;
}

int mctpGetFilterBlock(PAProtocolSession *s, uint8_t *buffer, int size, int port)
{
    cMCTPFilter *f = mctpFilterOf(s, port);
    return f ? f->SaveBlock(buffer, size) : 0;
}

bool mctpSetFilterBlock(PAProtocolSession *s, const uint8_t *stored, int port)
{
    cMCTPFilter *f = mctpFilterOf(s, port);
    return f && f->LoadFilter(stored);
}

void mctpPrepareFilter(PAProtocolSession *, int) {}

// Unlike mctpFilterOf, port 1 does not fall back to the first table's filter here: without a
// second filter each message record passes.
bool mctpRecordPasses(PAProtocolSession *s, const PAReportRecord *record, int port)
{
    if (!s)
        return true;
    cProtocolFilter *f = port == 1 ? s->m_pFilter2.get() : s->m_pFilter.get();
    return !f || f->RecordPasses(record, port);
}

// The result of BuildMctpDetail is dropped, so out keeps the caller's text when a record has
// nothing to show.
void mctpCellText(PAProtocolSession *s, jXListBase<PAReportRecord> *store, uint32_t, const QByteArray &,
                  const QModelIndex &index, QString &out)
{
    BuildMctpDetail(mctpReaderOf(s), store, index, out);
}

// Clears the reader's MCTP state as well as its general state, then both statistics trees, so that
// no counts from an earlier decode remain.
void mctpResetDecode(PAProtocolSession *s)
{
    if (cPAMCTP_FWData *r = mctpReaderOf(s)) {
        r->ResetMctp();
        r->ResetState();
    }
    if (s->m_pStat)
        s->m_pStat->ResetTree();
    if (s->m_pStat2)
        s->m_pStat2->ResetTree();
}

bool mctpHandleLink(PAProtocolSession *s, const QString &link, QTextBrowser *)
{
    return MctpHandleDetailLink(mctpReaderOf(s), link);
}

} // namespace

PAProtocolOps MctpModuleOps()
{
    PAProtocolOps ops;
    ops.CreateProtocolModule = &mctpCreate;
    ops.RunProtocolDecode = &mctpDecode;
    ops.GetFwConfig = &mctpFwConfig;
    ops.CreateSettingWidget = &mctpSettingWidget;
    ops.CreateFilterWidget = &mctpFilterWidget;
    ops.SetParamBlock = &mctpSetParamBlock;
    // Statistics and decode preparation come from the helpers shared by modules with two tables,
    // not from functions in this module.
    ops.GetStatData = &TwoTableGetStatData;
    ops.PrepareDecode = &TwoTablePrepareDecode;
    ops.GetFilterBlock = &mctpGetFilterBlock;
    ops.SetFilterBlock = &mctpSetFilterBlock;
    ops.PrepareFilter = &mctpPrepareFilter;
    ops.RecordPasses = &mctpRecordPasses;
    ops.GetRecordTypeName = &MctpRecordTypeName;
    ops.GetHwConfig = &mctpGetHwConfig;
    ops.GetCellText = &mctpCellText;
    ops.ResetDecode = &mctpResetDecode;
    ops.HandleDetailLink = &mctpHandleLink;
    return ops;
}

bool RegisterMctpModule()
{
    const PAProtocolOps ops = MctpModuleOps();
    const bool smbus = PARegisterProtocolModule(P::kIdSmbus, ops);
    const bool i3c = PARegisterProtocolModule(P::kIdI3c, ops);
    // Both calls are made before the results are combined; putting them straight into the && would
    // skip the second entry when the first is refused.
    return smbus && i3c;
}
