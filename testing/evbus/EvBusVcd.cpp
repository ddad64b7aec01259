/*
 * Merges the level changes of several wires into one text dump: times are rounded to whole steps,
 * sorted across the wires, then written with a stamp wherever the time moves on. A wire with no
 * change list just holds its initial level.
 */
#include "testing/evbus/EvBusVcd.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace evbus {

QByteArray LevelChangeVcd(const std::vector<VcdWire> &wires, double period, double stepSeconds)
{
    struct Change
    {
        int64_t at;
        size_t wire;
        int level;
    };
    std::vector<Change> changes;
    for (size_t w = 0; w < wires.size(); ++w)
        if (wires[w].changes)
            for (const auto &c : *wires[w].changes)
                changes.push_back({int64_t(std::llround(c.first / stepSeconds)), w, c.second});
    // The sort is stable so that changes rounded to the same step keep their order, and a wire's
    // later level is the last one written there.
    std::stable_sort(changes.begin(), changes.end(), [](const Change &a, const Change &b) { return a.at < b.at; });
    // Identifiers "!", "\"", "#" ... in wire order.
    auto id = [](size_t w) { return char('!' + int(w)); };
    QByteArray out = "$timescale " + QByteArray::number(qlonglong(std::llround(stepSeconds * 1e12))) +
                     " ps $end\n$scope module bus $end\n";
    for (size_t w = 0; w < wires.size(); ++w)
        out += QByteArray("$var wire 1 ") + id(w) + " " + wires[w].name + " $end\n";
    out += "$upscope $end\n$enddefinitions $end\n#0\n";
    for (size_t w = 0; w < wires.size(); ++w)
        out += QByteArray::number(wires[w].initial) + id(w) + "\n";
    // Starting from 0 puts changes at step 0 under the "#0" already written. Changes at 5, 5 and 7
    // give one #5 and one #7.
    int64_t last = 0;
    for (const Change &c : changes) {
        if (c.at != last)
            out += "#" + QByteArray::number(qlonglong(c.at)) + "\n";
        last = c.at;
        out += QByteArray::number(c.level) + id(c.wire) + "\n";
    }
    out += "#" + QByteArray::number(qlonglong(std::llround(period / stepSeconds))) + "\n";
    return out;
}

} // namespace evbus
