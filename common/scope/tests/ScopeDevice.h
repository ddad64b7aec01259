// A settings record filled the way a waveform window fills it from a four-channel instrument:
// an 8-bit mode at 1 GS/s (interpolated to 2 GS/s) and a 12-bit mode at 500 MS/s, time/div from
// 1 ns to 10 s in 1-2-5 steps, record lengths from 1,000 to 1,000,000,000 points, 8 GB of
// memory, volt/div from 10 V down to 1 mV with offset limits of ±10 divisions.
#pragma once

#include "common/scope/CtrlPanelParam.h"

inline CtrlPanelParam ScopeDevice()
{
    CtrlPanelParam p;
    p.listResolution = {{1000000000, 2000000000, 8, 4, 0, 0}, {500000000, 2000000000, 12, 4, 0, 0}};
    for (int64_t decade = 1000; decade <= 10000000000000; decade *= 10) {
        for (int64_t m : {1, 2, 5}) {
            if (decade * m <= 10000000000000)
                p.listTimeDiv.append(decade * m);
        }
    }
    p.listRecordLength = {1000, 2000, 5000, 10000, 100000, 1000000, 10000000, 100000000, 250000000,
                          500000000, 1000000000};
    p.listVoltDiv = {10000000, 5000000, 2000000, 1000000, 500000, 200000, 100000, 50000, 20000, 10000,
                     5000, 2000, 1000};
    for (int64_t v : p.listVoltDiv) {
        p.listOffsetMax.append(10 * v);
        p.listOffsetMin.append(-10 * v);
        p.listOffsetStep.append(v / 100);
    }
    p.i64MemorySize = 8000000000;
    p.SetChannelLayout(1, 4);
    return p;
}
