/*
 * Rebuilds a holder's block and gives the caller a copy, so the holder keeps the same bytes that
 * went into out.
 */
#include "apps/mixscope/protocol/session/ClauseFwBlockHolder.h"

#include "common/triggers/ProtocolFwBlock.h"

#include <cstring>

int BuildClauseFwBlock(ClauseFwBlockHolder &holder, uint8_t *out, int outSize, const uint8_t *channels,
                       int channelCount, const void *params, const void *conditions, int count, bool lowBank,
                       const void *extraHeader)
{
    holder.m_block.reset();
    holder.m_iLength = 0;
    std::unique_ptr<uint8_t[]> block;
    const int length = jx::triggers::BuildProtocolFwBlock(block, holder.TrigType, channels, channelCount, params,
                                                          conditions, count, lowBank, extraHeader);
    // This test comes before the holder takes the block, so a failed build leaves it empty with
    // length 0.
    if (length <= 0 || !block || !out || length > outSize)
        return 0;
    holder.m_block = std::move(block);
    holder.m_iLength = length;
    std::memcpy(out, holder.m_block.get(), size_t(length));
    return length;
}
