/*
 * Gives the base class this filter's own fixed-size block, and resets it on construction and for a
 * null stored block.
 */
#include "apps/mixscope/protocol/modules/pwm/cPWMFilter.h"

namespace F = PWMFilterBlock;

cPWMFilter::cPWMFilter(PAProtocolSession *session) : cProtocolFilter(session, m_block) { ResetBlock(F::kSize); }

bool cPWMFilter::LoadFilter(const uint8_t *stored)
{
    if (!stored) {
        ResetBlock(F::kSize);
        return true;
    }
    return cProtocolFilter::LoadFilter(stored);
}
