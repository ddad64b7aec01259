// The oscilloscope an EV test's set-up is tried on: four channels of one resolution in `groups`
// channel groups, with record lengths and volt/div steps that every bus's time base and vertical
// scale find.
#pragma once

#include "common/scope/CtrlPanelParam.h"

namespace evbus {

inline CtrlPanelParam FourChannelPanel(int groups = 1, int channels = 4)
{
    CtrlPanelParam p;
    ResolutionInfo r;
    r.i64MaxRate = 1000000000;
    r.i64MaxRateEx = 2000000000;
    r.iAdcBits = 8;
    r.sMaxChannels = 4;
    p.listResolution = {r};
    p.listRecordLength = {1000, 10000, 20000, 40000, 500000, 1000000, 10485760};
    p.i64MemorySize = int64_t(1) << 32;
    p.listVoltDiv = {10000000, 5000000, 2000000, 1000000, 500000, 200000, 100000, 50000, 20000};
    p.SetChannelLayout(groups, channels);
    return p;
}

} // namespace evbus
