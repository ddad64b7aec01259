/*
 * Turns a list of known words into timed level changes on three lines and builds a capture from
 * them, noting where each phase starts and which channel it carries. Alternating prepares a Signal
 * of equal phases, and Generate walks it with a running sample time, asking WsLevel for the
 * polarity of the framing.
 */
#include "plugins/dec_i2s/tests/I2sBusGenerator.h"

namespace I2sBus {

bool WsLevel(Framing framing, bool right) { return framing == kRightJustified ? !right : right; }

Generated Generate(const Signal &s)
{
    Generated g;
    std::vector<Phase> phases = s.phases;
    // The closing phase copies the clock count of the last one, or takes 32 if that is zero or the
    // list is empty.
    phases.push_back(Phase{0, phases.empty() ? 32 : (phases.back().clocks ? phases.back().clocks : 32)});
    std::vector<LevelChange> changes;
    int64_t t = 0;
    const int64_t h = s.halfPeriod;
    // Channels alternate by phase index; firstRight shifts the parity, so phase 0 is left without
    // it and right with it.
    auto rightOf = [&](size_t k) { return ((k + (s.firstRight ? 1 : 0)) % 2) == 1; };
    // The WS level before the first phase is the first phase's own.
    changes.push_back({0, 1, WsLevel(s.framing, rightOf(0))});
    for (size_t k = 0; k < phases.size(); ++k) {
        const Phase &p = phases[k];
        const bool right = rightOf(k);
        g.phaseStarts.push_back(t);
        g.right.push_back(right);
        if (s.framing != kI2s)
            changes.push_back({t, 1, WsLevel(s.framing, right)});
        if (p.clocks == 0) {
            // Without clocks, time still moves on by 32 clock periods: 128 samples at a half
            // period of 2.
            t += 2 * h * 32;
            continue;
        }
        for (int c = 0; c < p.clocks; ++c) {
            bool bit = false;
            if (s.framing == kRightJustified) {
                // Padding comes first: with 32 clocks and 16 data bits, j is negative for clocks 0
                // to 15 and the top bit goes out at clock 16.
                const int j = c - (p.clocks - s.dataBits);
                bit = j >= 0 && ((p.word >> (s.dataBits - 1 - j)) & 1);
            } else {
                bit = c < s.dataBits && ((p.word >> (s.dataBits - 1 - c)) & 1);
            }
            changes.push_back({t, 0, false});
            changes.push_back({t, 2, bit});
            // I2S: WS takes the next phase's level one clock before that phase begins.
            if (s.framing == kI2s && c == p.clocks - 1 && k + 1 < phases.size())
                changes.push_back({t, 1, WsLevel(s.framing, rightOf(k + 1))});
            changes.push_back({t + h, 0, true});
            t += 2 * h;
        }
    }
    changes.push_back({t, 0, false});
    g.capture = Capture::FromLevels(changes, t + 2 * h);
    // Removes the entries of the closing phase, so both lists match the phases of the caller's
    // signal one to one.
    g.phaseStarts.pop_back();
    g.right.pop_back();
    return g;
}

Signal Alternating(Framing framing, int dataBits, int clocks, const std::vector<uint32_t> &words)
{
    Signal s;
    s.framing = framing;
    s.dataBits = dataBits;
    for (uint32_t w : words)
        s.phases.push_back(Phase{w, clocks});
    return s;
}

} // namespace I2sBus
