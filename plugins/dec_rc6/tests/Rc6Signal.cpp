/*
 * Builds test signals by appending a frame's leader and then its fields to the caller's
 * PulseTrain, each field passing through the one Manchester bit writer.
 */
#include "plugins/dec_rc6/tests/Rc6Signal.h"

uint64_t AppendRc6Frame(PulseTrain &train, const Rc6Frame &f, const Rc6Timing &t)
{
    // Read before the leader goes in, as appending moves the train's end.
    const uint64_t start = train.Duration();
    train.Mark(t.leaderMarkNs).Space(t.leaderSpaceNs);
    AppendRc6Bits(train, 1, 1);
    AppendRc6Bits(train, f.mode, 3);
    AppendRc6Bits(train, f.toggle, 1, 2 * kRc6TNs);
    AppendRc6Bits(train, f.control, f.width);
    AppendRc6Bits(train, f.information, f.width);
    return start;
}

void AppendRc6Bits(PulseTrain &train, uint32_t bits, int count, uint64_t halfNs)
{
    for (int b = count - 1; b >= 0; --b) {
        if ((bits >> b) & 1)
            train.Mark(halfNs).Space(halfNs);
        else
            train.Space(halfNs).Mark(halfNs);
    }
}
