/*
 * Turns lists of periods into level changes: Changes walks a line with a running sample position,
 * and Build pools the changes of several lines, grouped by line and not sorted by time, into one
 * capture.
 */
#include "plugins/dec_pwm/tests/PwmSignal.h"

#include <algorithm>

namespace PwmGen {

std::vector<LevelChange> Changes(const Line &line)
{
    std::vector<LevelChange> out;
    int64_t t = line.start;
    for (const Period &p : line.periods) {
        if (p.high > 0) {
            out.push_back({t, line.channel, true});
            // At 100 % duty the fall would land on the next period's rise, so it is left out; with
            // a high time of 0 neither edge is written.
            if (p.high < p.length)
                out.push_back({t + p.high, line.channel, false});
        }
        t += p.length;
    }
    out.push_back({t, line.channel, true});
    return out;
}

Capture Build(const std::vector<Line> &lines, int64_t end)
{
    std::vector<LevelChange> all;
    for (const Line &l : lines) {
        const std::vector<LevelChange> c = Changes(l);
        all.insert(all.end(), c.begin(), c.end());
    }
    return Capture::FromLevels(all, end);
}

Line Square(int64_t length, int64_t high, int n, int32_t channel, int64_t start)
{
    Line l;
    l.channel = channel;
    l.start = start;
    l.periods.assign(size_t(n), Period{length, high});
    return l;
}

std::vector<int64_t> Rises(const Line &line)
{
    std::vector<int64_t> r;
    int64_t t = line.start;
    for (const Period &p : line.periods) {
        r.push_back(t);
        t += p.length;
    }
    r.push_back(t);
    return r;
}

} // namespace PwmGen
