#pragma once
// A pulse-train synthesiser for one-wire protocol tests: a list of timed levels (marks and spaces
// in nanoseconds) turned into sample changes at a given rate, and from them both a Capture for the
// decode host and the raw bytes sigrok-cli reads, so both always see the same signal. Marks may be
// sent as carrier bursts (a raw transmitter), the whole train inverted (a receiver of the other
// polarity), and single samples flipped (glitches).

#include "testing/decodehost/Capture.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

class PulseTrain
{
public:
    // idleLevel: the level of a space (and of the line before the first segment).
    PulseTrain(uint64_t sampleRate, bool idleLevel);

    // A mark (the level other than idle) or a space held for ns nanoseconds.
    PulseTrain &Mark(uint64_t ns);
    PulseTrain &Space(uint64_t ns);
    // Marks from here on are bursts of a carrier: at each carrier period the mark level for
    // `duty` of it, then the idle level. 0 Hz: plain marks again.
    PulseTrain &Carrier(uint64_t hz, double duty = 1.0 / 3.0);
    // Flips the line for `samples` samples starting `ns` nanoseconds from the start.
    PulseTrain &Glitch(uint64_t ns, int64_t samples);
    // Every level of the result inverted.
    PulseTrain &Invert(bool on = true);

    uint64_t Rate() const { return m_rate; }
    // Nanoseconds from the start to the end of the last segment.
    uint64_t Duration() const { return m_ns; }
    // The sample at ns nanoseconds from the start (floor, in 128 bits).
    int64_t SampleAt(uint64_t ns) const;

    struct Edge {
        int64_t sample; // first sample at the new level
        bool level;
    };
    // The level at sample 0 and every change after it, in order.
    bool InitialLevel() const;
    std::vector<Edge> Edges() const;
    // The capture on one channel, `tail` samples after the last segment ends.
    Capture ToCapture(int32_t channel, int64_t tail = 1000) const;
    // One byte per sample (channel 0..7 = bit), the same samples as ToCapture.
    QByteArray ToRaw(int32_t channel, int64_t tail = 1000) const;

private:
    struct Segment {
        uint64_t startNs, endNs;
        bool mark;
        uint64_t carrierHz;
        double duty;
    };
    struct Flip {
        uint64_t ns;
        int64_t samples;
    };
    // Level per change before glitches and inversion.
    std::vector<Edge> baseEdges() const;

    uint64_t m_rate;
    bool m_idle;
    bool m_inverted = false;
    uint64_t m_ns = 0;
    uint64_t m_carrierHz = 0;
    double m_duty = 1.0 / 3.0;
    std::vector<Segment> m_segments;
    std::vector<Flip> m_glitches;
};
