// The value-change dump the EV bus kit gives sigrok-cli of a bus's lines: each line a wire with
// its level at time 0 and the level changes where its edges start, one traffic period.
#pragma once

#include <QByteArray>
#include <QStringList>

#include <utility>
#include <vector>

namespace evbus {

struct VcdWire
{
    QByteArray name;
    int initial = 0;
    const std::vector<std::pair<double, int>> *changes = nullptr; // (seconds, level)
};

// The dump of `wires` over one `period` (seconds), times in units of `stepSeconds`.
QByteArray LevelChangeVcd(const std::vector<VcdWire> &wires, double period, double stepSeconds);

} // namespace evbus
