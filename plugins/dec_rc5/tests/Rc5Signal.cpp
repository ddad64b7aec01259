/*
 * Packs a frame's fields into 14 bits and turns a run of bits into marks and spaces, highest bit
 * first; cut or stretched frames use the same bit writer with another count or half-bit length.
 */
#include "plugins/dec_rc5/tests/Rc5Signal.h"

uint32_t Rc5Bits(const Rc5Frame &f)
{
    return 1u << 13 | (f.s2 & 1) << 12 | (f.toggle & 1) << 11 | (f.address & 0x1F) << 6 | (f.command & 0x3F);
}

uint64_t AppendRc5Frame(PulseTrain &train, const Rc5Frame &f)
{
    const uint64_t start = train.Duration();
    AppendManchester(train, Rc5Bits(f), 14);
    return start;
}

void AppendManchester(PulseTrain &train, uint32_t bits, int count, uint64_t halfNs)
{
    for (int b = count - 1; b >= 0; --b) {
        if ((bits >> b) & 1)
            train.Space(halfNs).Mark(halfNs);
        else
            train.Mark(halfNs).Space(halfNs);
    }
}
