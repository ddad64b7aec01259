#include "plugins/framework/samples/ProgressGate.h"

#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>

ProgressGate::ProgressGate(_PLUGINCFG *cfg, int64_t origin, int64_t scale, int64_t span, int64_t base,
                           int64_t limit, int64_t ceiling)
    : m_cfg(cfg), m_origin(origin), m_scale(scale), m_span(span), m_base(base), m_limit(limit), m_ceiling(ceiling)
{
    static const uint32_t kNeverStop = 0, kAlwaysStop = 1;
    m_stop = span == 0 ? &kAlwaysStop : cfg && cfg->pStopWord ? cfg->pStopWord : &kNeverStop;
    if (cfg)
        refresh();
    else
        m_from = kUnbounded, m_to = std::numeric_limits<int64_t>::min(); // no block: nothing to store
}

ProgressGate ProgressGate::Records(_PLUGINCFG *cfg, int64_t records, int64_t base, int64_t limit, int64_t ceiling)
{
    return ProgressGate(cfg, 0, 1, ProgressDivisor(records), base, limit, ceiling);
}

__int128 ProgressGate::valueAt(int64_t position) const
{
    const __int128 v = __int128(m_base) + (__int128(position) - m_origin) * m_scale / m_span;
    return std::min<__int128>(v, m_ceiling);
}

int64_t ProgressGate::reaching(__int128 value) const
{
    // (position - origin) * scale / span >= value - base, for value above base.
    // A value at or below the base is reached before the lowest position: kept in range too.
    const __int128 p = __int128(m_origin) + ((value - m_base) * m_span + m_scale - 1) / m_scale;
    return int64_t(std::clamp<__int128>(p, std::numeric_limits<int64_t>::min(), kUnbounded));
}

void ProgressGate::refresh()
{
    constexpr int64_t kLowest = std::numeric_limits<int64_t>::min();
    if (m_span == 0) {
        m_from = kUnbounded, m_to = kLowest; // nothing is ever stored
        return;
    }
    if (m_span < 0 || m_scale <= 0) {
        m_from = kLowest, m_to = kUnbounded; // a value that falls as positions grow: every step
        return;
    }
    const __int128 current = PluginLoadProgress(m_cfg);
    const __int128 top = std::min(m_limit, m_ceiling);
    if (current >= top) {
        m_from = kUnbounded, m_to = kLowest;
        return;
    }
    // Below the base (positions before the origin) every step is looked at.
    m_from = current + 1 <= m_base ? kLowest : reaching(current + 1);
    if (m_ceiling <= m_limit) {
        m_to = kUnbounded; // past the ceiling the value stays at it, which is stored
    } else {
        const int64_t over = reaching(__int128(m_limit) + 1);
        m_to = over == kUnbounded || over == kLowest ? over : over - 1;
    }
}

void ProgressGate::advance(int64_t position)
{
    const __int128 v = valueAt(position);
    if (v > PluginLoadProgress(m_cfg) && v <= m_limit)
        PluginStoreProgress(m_cfg, int32_t(v));
    refresh();
}
