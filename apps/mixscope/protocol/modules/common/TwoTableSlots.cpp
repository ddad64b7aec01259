/*
 * Picks a statistics tree by table number and passes the window's outputs to the session's reader,
 * tolerating missing parts.
 */
#include "apps/mixscope/protocol/modules/common/TwoTableSlots.h"

#include "apps/mixscope/protocol/bases/cProtocolStat.h"
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"

PAStatList *TwoTableGetStatData(PAProtocolSession *s, int table)
{
    if (!s)
        return nullptr;
    // Table 1 without its own statistics falls through to the first table's tree.
    if (table == 1 && s->m_pStat2)
        return s->m_pStat2->Tree();
    return s->m_pStat ? s->m_pStat->Tree() : nullptr;
}

void TwoTablePrepareDecode(PAProtocolSession *s, void *a, void *b, PAWaveSink *sink, void *d)
{
    if (s && s->m_pFwData)
        s->m_pFwData->SetOutputs(a, b, sink, d);
}
