/*
 * Turns known sample values into the line levels of a serial PCM link in two stages. The three
 * framing functions lay out one Edge per clock period, taking the data from FrameBits, and Build
 * then spreads each Edge over two half periods and hands the level changes to Capture::FromLevels.
 * Build records one latch position per Edge, so an index into the edge list is also an index into
 * Generated::latch. Nothing is kept between calls.
 */
#include "plugins/dec_pcm/tests/PcmBusGenerator.h"

namespace PcmBus {

std::vector<bool> ValueBits(uint32_t value, int bits, bool lsbFirst)
{
    std::vector<bool> out;
    for (int i = 0; i < bits; ++i) {
        // With 8 bits sent most significant first, i = 0 takes bit 7 and i = 7 takes bit 0. The
        // shift is defined only for b below 32, so bits must not exceed 32.
        const int b = lsbFirst ? i : bits - 1 - i;
        out.push_back((value >> b) & 1);
    }
    return out;
}

std::vector<bool> FrameBits(const Frame &frame, const Format &format)
{
    std::vector<bool> out;
    for (uint32_t v : frame.values) {
        const std::vector<bool> b = ValueBits(v, format.bits, format.lsbFirst);
        out.insert(out.end(), b.begin(), b.end());
    }
    // The cut counts bits over the whole frame: 24 of two 16-bit values leaves the first whole and
    // the top 8 bits of the second when sent most significant first. A count past the frame's end
    // changes nothing.
    if (frame.sentBits >= 0 && size_t(frame.sentBits) < out.size())
        out.resize(size_t(frame.sentBits));
    return out;
}

namespace {

void idle(std::vector<Edge> &edges, int n)
{
    for (int i = 0; i < n; ++i)
        edges.push_back({false, false});
}

} // namespace

std::vector<Edge> ModeA(const std::vector<Frame> &frames, const Format &format, bool exact)
{
    std::vector<Edge> edges;
    idle(edges, 3);
    bool carry = false;
    for (const Frame &f : frames) {
        const std::vector<bool> bits = FrameBits(f, format);
        edges.push_back({true, carry});
        carry = false;
        size_t n = bits.size();
        // The last bit is held back for the next pulse edge, so a 32-bit frame takes 32 edges,
        // pulse included. gapEdges is not used here.
        if (exact && n > 0) {
            carry = bits[n - 1];
            --n;
        }
        for (size_t i = 0; i < n; ++i)
            edges.push_back({false, bits[i]});
        if (!exact)
            idle(edges, f.gapEdges);
    }
    // In the exact form this pulse also carries the last frame's final bit, without which its last
    // slot would stay one bit short.
    edges.push_back({true, carry});
    idle(edges, 3);
    return edges;
}

std::vector<Edge> ModeB(const std::vector<Frame> &frames, const Format &format)
{
    std::vector<Edge> edges;
    idle(edges, 3);
    for (const Frame &f : frames) {
        const std::vector<bool> bits = FrameBits(f, format);
        for (size_t i = 0; i < bits.size(); ++i)
            edges.push_back({i == 0, bits[i]});
        // A frame without bits still gets its pulse.
        if (bits.empty())
            edges.push_back({true, false});
        idle(edges, f.gapEdges);
    }
    // The last frame ends at a pulse as the others do.
    idle(edges, 2);
    edges.push_back({true, false});
    idle(edges, 3);
    return edges;
}

std::vector<Edge> ModeMultiple(const std::vector<Frame> &frames, const Format &format)
{
    std::vector<Edge> edges;
    idle(edges, 3);
    for (const Frame &f : frames) {
        for (int p = 0; p < format.pulseEdges; ++p)
            edges.push_back({true, false});
        for (bool b : FrameBits(f, format))
            edges.push_back({false, b});
        idle(edges, f.gapEdges);
    }
    edges.push_back({true, false});
    idle(edges, 3);
    return edges;
}

Generated Build(const std::vector<Edge> &edges, const Format &format, int64_t leadSamples)
{
    Generated g;
    std::vector<LevelChange> changes;
    const int64_t h = format.halfPeriod;
    // Levels of the lines: the pulse as the start level makes it, the clock idling as asked.
    const bool csIdle = format.activeLow;
    const bool latchLevel = format.risingLatch;
    changes.push_back({0, 0, format.clockIdleHigh});
    changes.push_back({0, 1, csIdle});
    changes.push_back({0, 2, false});
    int64_t t = leadSamples;
    for (const Edge &e : edges) {
        changes.push_back({t, 0, !latchLevel});
        // An active pulse is high normally and low with activeLow; an inactive one is the reverse.
        changes.push_back({t, 1, e.cs != format.activeLow});
        changes.push_back({t, 2, e.sd});
        // With halfPeriod 2 and leadSamples 8, the lines change at sample 8 and latch at 10, and
        // the next edge latches at 14.
        changes.push_back({t + h, 0, latchLevel});
        g.latch.push_back(t + h);
        t += 2 * h;
    }
    // The clock leaves its latch level once more, which adds no latch edge.
    changes.push_back({t, 0, !latchLevel});
    g.capture = Capture::FromLevels(changes, t + 2 * h);
    return g;
}

} // namespace PcmBus
