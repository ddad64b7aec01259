// What the controller tests hand a scope and count on it: a settings record of the given channel
// count with the listed channels on (200 mV/div, x1 probe, centred, 10 kS), and how often a
// simulated scope received one command.
#pragma once

#include "common/scope/CtrlPanelParam.h"
#include "libs/usbport/tests/ScopeBench.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace scopetest {

inline CtrlPanelParam ChannelSettings(int channels, std::initializer_list<int> on)
{
    CtrlPanelParam s;
    s.SetDefault();
    s.iChannelCount = channels;
    s.iGroupCount = channels / 4;
    s.i64RecordLength = 10000;
    for (int k = 0; k < channels; ++k) {
        s.i64ChannelWord[k] = std::find(on.begin(), on.end(), k) != on.end() ? 0 : CtrlPanelParam::kChannelOff;
        s.dbProbeFactor[k] = 1.0;
        s.i64VoltDiv[k] = 200000;
        s.dbPosition[k] = 0.0;
    }
    return s;
}

inline int CommandCount(const std::vector<sim::SimScope::Command> &cs, uint32_t command)
{
    return int(std::count_if(cs.begin(), cs.end(), [command](const auto &c) { return c.command == command; }));
}

} // namespace scopetest
