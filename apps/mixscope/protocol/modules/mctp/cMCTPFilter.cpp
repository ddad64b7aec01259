/*
 * Decides whether a record of one MCTP table is shown, by testing it against the conditions in a
 * 112-byte block. The filter owns the block and hands its address to the base class; RecordPasses
 * reads it afresh on each call, so a loaded block applies from the next record on. One matching
 * condition is enough, and the show byte then decides what a match means.
 */
#include "apps/mixscope/protocol/modules/mctp/cMCTPFilter.h"

#include "apps/mixscope/protocol/modules/mctp/MctpFilterNames.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"

#include <algorithm>

namespace B = PAParamBlock;
namespace F = MCTPFilterBlock;

namespace {

// The command byte of a packet's CCC / framing text: in brackets, else the whole text.
int mctpFilterCommandByte(const QString &text)
{
    if (text.isEmpty())
        return -1;
    const int open = text.indexOf('(');
    const int close = open < 0 ? -1 : text.indexOf(')', open);
    bool ok = false;
    uint v = 0;
    // "(1F)" gives 0x1F. Brackets that hold no hex number, as in "SSA=10(MCTP)", fall through to
    // the whole text, and if that fails too the result is -1.
    if (open >= 0 && close > open + 1)
        v = text.mid(open + 1, close - open - 1).toUInt(&ok, 16);
    if (!ok)
        v = text.toUInt(&ok, 16);
    return ok ? int(v & 0xFF) : -1;
}

} // namespace

cMCTPFilter::cMCTPFilter(PAProtocolSession *session, int port) : cProtocolFilter(session, m_block), m_iPort(port)
{
    // The base constructor runs before m_block is zeroed by its own initialiser, so the block can
    // only be set up here in the body.
    ResetBlock(F::kSize);
}

bool cMCTPFilter::LoadFilter(const uint8_t *stored)
{
    if (!stored) {
        ResetBlock(F::kSize);
        return true;
    }
    return cProtocolFilter::LoadFilter(stored);
}

bool cMCTPFilter::RecordPasses(const PAReportRecord *record, int)
{
    const int32_t count = B::Get<int32_t>(m_block, F::kCount);
    if (!IsEnabled() || count == 0 || !record)
        return true;
    // Keeps a stored count from reading past the eight slots. A negative count leaves no
    // conditions to test, so nothing matches.
    const int n = std::clamp<int32_t>(count, 0, F::kMaxConditions);
    bool matched = false;
    if (m_iPort == 1) {
        const int h = ParseParenHex(record->m_cells[0].toString());
        for (int i = 0; i < n && !matched; ++i) {
            const int32_t a = B::Get<int32_t>(m_block, F::kTypes + 4 * i);
            // For messages type 0 is an unused slot; for packets it means any type.
            if (a == 0)
                continue;
            const int u = ParseParenHex(MCTPMsgTypeName(a));
            matched = u >= 0 && u == h;
        }
    } else {
        const QString type = record->m_cells[0].toString();
        const int l = mctpFilterCommandByte(record->m_cells[2].toString());
        for (int i = 0; i < n && !matched; ++i) {
            const int32_t a = B::Get<int32_t>(m_block, F::kTypes + 4 * i);
            const int32_t b = B::Get<int32_t>(m_block, F::kCommands + 4 * i);
            const bool typeOk = a == 0 || type == MCTPFrameTypeName(a);
            const int code = I3CCccCode(b);
            // Command 0 accepts any command, so a packet condition with both values 0 matches
            // every packet. Otherwise a record without a readable command byte cannot match.
            const bool commandOk = b == 0 || (l >= 0 && code >= 0 && l == code);
            matched = typeOk && commandOk;
        }
    }
    const bool show = m_block[F::kShow] != 0;
    // With the show byte set only matches pass; with it clear only non-matches do.
    return matched ? show : !show;
}
