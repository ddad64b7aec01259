#pragma once
// An incremental encoder turning forward: channels A and B in quadrature (A leads: 00, 10, 11, 01),
// one level change of A or B a count and four counts a line, and the index pulse once a
// rotation of 4 x P counts, from half a count before to half a count after the count that ends a
// rotation (active high, or active low on a line that idles high).

#include "testing/decodehost/Capture.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace QeiGen {

struct Lines {
    int32_t a = 0, b = 1, index = 2;
};

class Encoder
{
public:
    // pulses: lines per rotation; indexAt: the count in the rotation (0 .. 4P - 1) the pulse
    // surrounds; activeLow: the index line idles high.
    explicit Encoder(uint32_t pulses = 400, Lines lines = Lines(), bool activeLow = false, int64_t indexAt = 0);

    // `counts` counts, count k `gap(k)` samples after the one before.
    void Turn(int64_t counts, const std::function<int64_t(int64_t)> &gap);
    void Turn(int64_t counts, int64_t gap)
    {
        Turn(counts, [gap](int64_t) { return gap; });
    }
    void Idle(int64_t samples) { m_t += samples; }
    // With no index line (plain mode captures).
    void WithoutIndex() { m_index = false; }

    Capture ToCapture(int64_t tail = 10) const;
    int64_t Now() const { return m_t; }
    // Every count's position, and every index pulse as (start, end).
    const std::vector<int64_t> &Counts() const { return m_counts; }
    const std::vector<std::pair<int64_t, int64_t>> &Pulses() const { return m_pulses; }

private:
    void set(int32_t channel, bool level, int64_t at) { m_changes.push_back({at, channel, level}); }

    uint32_t m_p;
    Lines m_lines;
    bool m_activeLow;
    int64_t m_indexAt;
    bool m_index = true;
    int64_t m_t = 100;
    int64_t m_position = 0; // counts turned, modulo 4P
    int m_state = 0;        // 0..3 of A, B
    std::vector<LevelChange> m_changes;
    std::vector<int64_t> m_counts;
    std::vector<std::pair<int64_t, int64_t>> m_pulses;
};

} // namespace QeiGen
