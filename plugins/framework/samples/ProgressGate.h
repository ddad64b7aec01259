#pragma once
// The progress word (_PLUGINCFG offset 1848) of a pass that walks increasing positions (sample
// positions, record indexes). Its value at a position is
//     base + (position - origin) * scale / span   (in 128 bits, truncated), at most `ceiling`,
// and it is stored when it is above the word and at most `limit`: the passes' progress rules.
// Rather than computing that at every step, the gate keeps the positions where a value would be
// stored (from where it passes the word to where it passes the limit) and compares against them,
// so the walk does no division.

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <limits>

class ProgressGate
{
public:
    static constexpr int64_t kUnbounded = std::numeric_limits<int64_t>::max();

    ProgressGate(_PLUGINCFG *cfg, int64_t origin, int64_t scale, int64_t span, int64_t base = 0,
                 int64_t limit = 1000, int64_t ceiling = kUnbounded);
    // The decode (phase 0) or report (phase 1) pass over [first, last], 500 a phase, as
    // UpdateProgress counts it.
    static ProgressGate Pass(_PLUGINCFG *cfg, int64_t first, int64_t last, int32_t phase)
    {
        return ProgressGate(cfg, first, 500, last - first, int64_t(phase) * 500);
    }
    // A report's walk over `records` record indexes from `base` on, one step a ProgressDivisor.
    static ProgressGate Records(_PLUGINCFG *cfg, int64_t records, int64_t base, int64_t limit = kUnbounded,
                                int64_t ceiling = kUnbounded);

    // As UpdateProgress: false when the host asked to stop or the span is empty, else the
    // progress at `position`.
    bool Step(int64_t position)
    {
        // One load a step: the host's stop word, or for an empty span a word that always says stop.
        if (__atomic_load_n(m_stop, __ATOMIC_RELAXED) != 0)
            return false;
        At(position);
        return true;
    }
    // The progress at `position`, nothing else.
    void At(int64_t position)
    {
        if (position >= m_from && position <= m_to)
            advance(position);
    }

private:
    __int128 valueAt(int64_t position) const;
    // The first position whose value is at least `value` (above the base).
    int64_t reaching(__int128 value) const;
    void advance(int64_t position);
    // The positions that may store a value now: [m_from, m_to].
    void refresh();

    _PLUGINCFG *m_cfg;
    const uint32_t *m_stop;   // what Step polls (the host's stop word is fixed for a pass)
    int64_t m_origin, m_scale, m_span, m_base, m_limit, m_ceiling;
    int64_t m_from = 0, m_to = 0;
};
