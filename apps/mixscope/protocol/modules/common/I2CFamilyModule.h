#pragma once
// The slots of the PAProtocolOps row that the I2C-family modules fill the same way: the
// session's parts created from the module's classes and first column list, the capture-word
// pass of RunProtocolDecode, and the two pages made on the module's parameter set and filter.

#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/params/cProtocolParam.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"

#include <cstdint>
#include <memory>

// The parameter block keeps the protocol id; the column order has six entries.
template <typename Reader, typename Param, typename Stat, typename Filter>
int CreateI2CFamilySession(PAProtocolSession *s, uint32_t id, const PAColumnDesc *columns, const int32_t order[6])
{
    s->m_pColumns = std::make_unique<PAColumnTable>(columns);
    s->m_pFwData = std::make_unique<Reader>(s, s->m_pColumns->Count());
    s->m_pParam = std::make_unique<Param>();
    s->m_pStat = std::make_unique<Stat>(s);
    s->m_pFilter = std::make_unique<Filter>(s);
    PAParamBlock::Put<uint32_t>(s->m_pParam->Block(), PAParamBlock::kProtocolId, id);
    s->m_columnOrder.assign(order, order + 6);
    return 1;
}

// Phase 3 starts the capture; every call clears the block state; phase 0 (a decode from the
// start) runs the module's own restart (its steps and their order are the module's); then
// every data word goes to the reader. The reader's record count, or 0 without a reader or
// parameter set, or for a block it refuses.
template <typename Reader, typename Param, typename Restart>
int RunI2CFamilyDecode(PAProtocolSession *s, const uint8_t *data, int64_t length, int phase, Restart &&restart)
{
    auto *r = static_cast<Reader *>(s->m_pFwData.get());
    auto *p = static_cast<Param *>(s->m_pParam.get());
    if (!r || !p)
        return 0;
    if (phase == 3)
        r->StartCapture(length, p->Block()[PAParamBlock::kLaSideCapture] != 0);
    r->ClearBlockState();
    if (phase == 0)
        restart(*r);
    if (!r->SetSource(data, length))
        return 0;
    for (uint32_t code = r->NextWord(); code != PACaptureWord::kEnd; code = r->NextWord())
        if (code == PACaptureWord::kData)
            r->ParseWord();
    return int(r->Counter());
}

template <typename Page, typename Param>
cCommonSetDlg *MakeI2CFamilySettingPage(PAProtocolSession *s)
{
    auto *p = static_cast<Param *>(s->m_pParam.get());
    return p ? new Page(p) : nullptr;
}

template <typename Page, typename Filter>
cCommonFilterDlg *MakeI2CFamilyFilterPage(PAProtocolSession *s, int)
{
    auto *f = static_cast<Filter *>(s->m_pFilter.get());
    return f ? new Page(f) : nullptr;
}
