/*
 * Carries the clock-stretching options between a family block and the installed dialog. The
 * options are copied out, edited as a separate value record and written back only on acceptance,
 * so a cancelled dialog or an absent editor returns false with the block untouched.
 */
#include "apps/mixscope/protocol/modules/smbus/SMBusFamilyPages.h"

#include "apps/mixscope/protocol/modules/smbus/SMBusFamilyClockStretchDoor.h"

namespace B = PAParamBlock;
namespace P = SMBusParamBlock;

// The timeout value is kept, so it is offered again when stretching is switched back on.
void ClearSMBusFamilyClockStretch(uint8_t *b)
{
    b[P::kStretchCheck] = 0;
    b[P::kTimeoutCheck] = 0;
    b[P::kViolationCheck] = 0;
}

bool EditSMBusFamilyClockStretch(uint8_t *b, int busKind, QWidget *parent)
{
    const SMBusFamilyClockStretchEditor &edit = SMBusFamilyClockStretchEditorInstalled();
    if (!edit)
        return false;
    I2CClockStretchValues v;
    v.stretchCheck = b[P::kStretchCheck] != 0;
    v.timeoutCheck = b[P::kTimeoutCheck] != 0;
    v.violationCheck = b[P::kViolationCheck] != 0;
    v.timeoutNs = B::Get<uint32_t>(b, P::kTimeoutNs);
    if (!edit(v, busKind, parent))
        return false;
    b[P::kStretchCheck] = v.stretchCheck ? 1 : 0;
    b[P::kTimeoutCheck] = v.timeoutCheck ? 1 : 0;
    b[P::kViolationCheck] = v.violationCheck ? 1 : 0;
    B::Put<uint32_t>(b, P::kTimeoutNs, v.timeoutNs);
    return true;
}
