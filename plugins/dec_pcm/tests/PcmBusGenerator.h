#pragma once
// A generator of serial PCM links (SCK channel 0, CS channel 1, SD channel 2) from a known
// sample sequence. The link is first a list of latch edges, each with the start-pulse and data
// levels the receiver takes there; the framings build that list from frames of sample values,
// and Build turns it into a capture: data and pulse change at the clock's other edge, half a
// period before the latch edge.

#include "testing/decodehost/Capture.h"

#include <cstdint>
#include <vector>

namespace PcmBus {

struct Edge {
    bool cs = false; // the pulse is active (the level follows the start level)
    bool sd = false;
};

struct Frame {
    std::vector<uint32_t> values;
    int sentBits = -1; // bits sent of the whole frame (-1: every bit of every value)
    int gapEdges = 0;  // idle edges after the frame's data (the framings that allow a gap)
};

struct Format {
    int bits = 16;
    bool lsbFirst = false;
    bool activeLow = false;  // start level "Low"
    bool risingLatch = false;
    int halfPeriod = 2;      // samples per clock half
    bool clockIdleHigh = false;
    int pulseEdges = 1;      // the multiple mode's pulse width in latch edges
};

// The bits of one value as sent: most significant first, or least significant first.
std::vector<bool> ValueBits(uint32_t value, int bits, bool lsbFirst);
// The bits of a frame, cut to its sentBits.
std::vector<bool> FrameBits(const Frame &frame, const Format &format);

// Mode A: the pulse at one latch edge, the data from the next edge on. exact: the frames follow
// each other with no gap, the pulse edge carrying the previous frame's last bit; otherwise each
// frame is the pulse, its bits and its gap. A last pulse closes the last frame.
std::vector<Edge> ModeA(const std::vector<Frame> &frames, const Format &format, bool exact);
// Mode B: the pulse edge carries the frame's first bit; two idle edges lead in.
std::vector<Edge> ModeB(const std::vector<Frame> &frames, const Format &format);
// The multiple mode: pulseEdges active edges, then the frame's bits, then its gap.
std::vector<Edge> ModeMultiple(const std::vector<Frame> &frames, const Format &format);

struct Generated {
    Capture capture;
    std::vector<int64_t> latch; // the sample of each latch edge
};

// Three idle edges first and last; leadSamples of idle line before the first edge.
Generated Build(const std::vector<Edge> &edges, const Format &format, int64_t leadSamples = 8);

} // namespace PcmBus
