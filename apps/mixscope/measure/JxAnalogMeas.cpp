/*
 * Finds threshold crossings by walking the samples through a small state machine. Each sample is
 * sorted as high, low or in the band between, and the state records the side last settled on or
 * the passage under way. Nothing but the caller's position carries over between calls, so each
 * search must first meet a sample outside the band.
 */
#include "apps/mixscope/measure/JxAnalogMeas.h"

namespace {

enum class Side { High, Low, Band };

// Where the signal is in the search; the numbers are the search's own state codes.
enum State { Low = 0, Falling = 1, High = 2, Rising = 3, Start = 4 };

} // namespace

bool JxAnalogMeas::SearchEdge(int64_t &position, int64_t end, const LaMeasChannel &channel, double lowThreshold,
                              double highThreshold, double upperRearm, double lowerRearm, int64_t &edgeStart,
                              int64_t &edgeEnd, bool falling) const
{
    if (!channel.pSamples)
        return false;
    edgeStart = -1;
    edgeEnd = -1;
    State state = Start;
    for (; position < end; ++position) {
        const int64_t p = position;
        const double value = double(channel.pSamples[p]);
        // High first: with the low threshold at or above the high one the band is empty.
        const Side side = value >= highThreshold ? Side::High : value <= lowThreshold ? Side::Low : Side::Band;
        switch (state) {
        // Band samples are passed over here, since a passage already under way has no known first
        // sample.
        case Start:
            if (side == Side::High)
                state = High;
            else if (side == Side::Low)
                state = Low;
            break;
        case Low:
            if (side == Side::High) {
                if (!falling) {
                    // Low is entered only from an earlier sample of this call, so p - 1 never
                    // falls before the starting position.
                    edgeStart = p - 1;
                    edgeEnd = p;
                    return true;
                }
                edgeStart = -1;
                edgeEnd = -1;
                state = High;
            } else if (side == Side::Band) {
                edgeStart = p;
                state = Rising;
            }
            break;
        case Rising:
            if (side == Side::High) {
                if (!falling) {
                    edgeEnd = p;
                    return true;
                }
                edgeStart = -1;
                state = High;
            } else if (side == Side::Low && value <= lowerRearm) {
                edgeStart = -1;
                state = Low;
            }
            break;
        case High:
            if (side == Side::Band) {
                edgeStart = p;
                state = Falling;
            } else if (side == Side::Low) {
                if (falling) {
                    edgeStart = p - 1;
                    edgeEnd = p;
                    return true;
                }
                edgeStart = -1;
                edgeEnd = -1;
                state = Low;
            }
            break;
        case Falling:
            if (side == Side::Low) {
                if (falling) {
                    edgeEnd = p;
                    return true;
                }
                edgeStart = -1;
                state = Low;
            } else if (side == Side::High && value >= upperRearm) {
                edgeStart = -1;
                state = High;
            }
            break;
        }
    }
    // edgeStart may still hold the start of an unfinished passage, in either direction, so only
    // the return value tells that an edge was found.
    return false;
}
