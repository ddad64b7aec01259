#pragma once
// The analog measurements of the analyser's built-in oscilloscope channels. So far it holds the
// threshold-crossing search the edge measurement walks a time window with.

#include "apps/mixscope/measure/LaMeasChannel.h"

#include <cstdint>

class JxAnalogMeas
{
public:
    // Finds, from position up to end (one past the last sample), the next complete edge of the
    // direction (false rising, true falling): a passage from at or below the low threshold to at
    // or above the high one, or back. Thresholds and re-arm levels are in sample codes. A dip
    // back to the starting side drops a passage under way only at or beyond its re-arm level
    // (upper while falling, lower while rising).
    //
    // True when found: edgeStart is the first sample in the band (or, for a jump between two
    // neighbouring samples, the last one on the starting side), edgeEnd the first at or beyond
    // the far threshold, and position is left on edgeEnd, from where the next call goes on.
    // False when the stretch is used up (position = end, edgeEnd -1), when it is empty (both
    // outputs -1, position unchanged) and, with nothing touched, for a channel without samples.
    // The caller keeps 0 <= position and end <= the sample count.
    bool SearchEdge(int64_t &position, int64_t end, const LaMeasChannel &channel, double lowThreshold,
                    double highThreshold, double upperRearm, double lowerRearm, int64_t &edgeStart,
                    int64_t &edgeEnd, bool falling) const;
};
