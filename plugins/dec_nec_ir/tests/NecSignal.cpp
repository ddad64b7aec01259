/*
 * Appends NEC frames and repeats to a pulse train, with durations in nanoseconds. Both end on a
 * mark, so the caller must add the space that follows.
 */
#include "plugins/dec_nec_ir/tests/NecSignal.h"

void AppendNecFrame(PulseTrain &train, uint8_t address, uint8_t invAddress, uint8_t command, uint8_t invCommand)
{
    train.Mark(9000000).Space(4500000);
    for (uint32_t byte : {uint32_t(address), uint32_t(invAddress), uint32_t(command), uint32_t(invCommand)})
        for (int b = 0; b < 8; ++b)
            train.Mark(560000).Space((byte >> b) & 1 ? 1690000 : 565000);
    train.Mark(560000);
}

void AppendNecRepeat(PulseTrain &train)
{
    train.Mark(9000000).Space(2250000).Mark(560000);
}
