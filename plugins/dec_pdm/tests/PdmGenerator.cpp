#include "plugins/dec_pdm/tests/PdmGenerator.h"

#include <cmath>

namespace PdmGen {

Generated Generate(const Signal &s)
{
    Generated g;
    std::vector<LevelChange> changes;
    bool clock = s.clockStartsHigh;
    if (clock)
        changes.push_back({0, s.clockChannel, true});
    size_t li = 0, ri = 0;
    int64_t t = 2 * s.halfPeriod;
    // Mono takes the left stream alone, whatever the right one holds.
    const size_t total = s.left.size() + (s.stereo ? s.right.size() : 0);
    bool data = false;
    // The edges latch in turn; in mono only one kind of edge latches and the other carries none.
    while (li + ri < total) {
        const bool rising = !clock;
        int bit = -1;
        if (s.stereo) {
            const bool leftEdge = rising != s.leftOnFalling;
            if (leftEdge && li < s.left.size()) {
                bit = s.left[li++];
                g.leftEdges.push_back(t);
            } else if (!leftEdge && ri < s.right.size()) {
                bit = s.right[ri++];
                g.rightEdges.push_back(t);
            } else if (leftEdge ? ri < s.right.size() : li < s.left.size()) {
                bit = -1; // this edge's stream has ended; the other goes on
            } else {
                break;
            }
        } else if (rising != s.leftOnFalling) {
            bit = s.left[li++];
            (s.leftOnFalling ? g.rightEdges : g.leftEdges).push_back(t);
        }
        if (bit >= 0 && bool(bit) != data) {
            data = bool(bit);
            changes.push_back({t - s.halfPeriod / 2, s.dataChannel, data});
        }
        clock = !clock;
        changes.push_back({t, s.clockChannel, clock});
        t += s.halfPeriod;
    }
    g.capture = Capture::FromLevels(changes, t + 2 * s.halfPeriod);
    return g;
}

std::vector<int> SigmaDelta(int bits, double amplitude, double cyclesPerBit, double phase)
{
    std::vector<int> out;
    double integrator = 0;
    int y = 0;
    for (int i = 0; i < bits; ++i) {
        const double x = amplitude * std::sin(2 * M_PI * cyclesPerBit * i + phase);
        integrator += x - (y ? 1.0 : -1.0);
        y = integrator >= 0 ? 1 : 0;
        out.push_back(y);
    }
    return out;
}

} // namespace PdmGen
