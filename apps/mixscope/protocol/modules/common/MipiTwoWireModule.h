#pragma once
// The slots of the PAProtocolOps row that the MIPI two-wire modules (RFFE, SPMI) fill the same
// way: the session's parts created from the module's classes and column list, and the firmware
// block handed out as a copy.

#include "apps/mixscope/protocol/modules/common/cMipiTwoWireParam.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

// The parameter block keeps the protocol id; the reader fills the nine columns of the list.
template <typename Reader, typename Param, typename Stat, typename Filter, std::size_t N>
int CreateMipiTwoWireSession(PAProtocolSession *s, uint32_t id, const PAColumnDesc *columns, const int32_t (&order)[N])
{
    s->m_pColumns = std::make_unique<PAColumnTable>(columns);
    s->m_pFwData = std::make_unique<Reader>(s, 9);
    s->m_pParam = std::make_unique<Param>();
    s->m_pStat = std::make_unique<Stat>(s);
    s->m_pFilter = std::make_unique<Filter>(s);
    PAParamBlock::Put<uint32_t>(s->m_pParam->Block(), PAParamBlock::kProtocolId, id);
    s->m_columnOrder.assign(order, order + N);
    return 1;
}

// The firmware block for the mode word the caller's block starts with (0 without one), handed
// back in *block as a copy the caller frees; its signed length, or 0 without a parameter set
// or block pointer.
inline int MipiTwoWireFwConfig(PAProtocolSession *s, uint8_t **block)
{
    auto *p = static_cast<cMipiTwoWireParam *>(s->m_pParam.get());
    if (!p || !block)
        return 0;
    const uint32_t mode = *block ? PAParamBlock::Get<uint32_t>(*block, 0) : 0;
    const int length = p->BuildFwConfig(mode);
    auto *copy = new uint8_t[size_t(p->FwSize())];
    std::memcpy(copy, p->FwArea(), size_t(p->FwSize()));
    *block = copy;
    return length;
}
