// Thresholds written through the bridge: the probe thresholds of families 1 and 2 and the DAC
// codes of the stacked models.
#pragma once

#include <cstdint>

namespace acqlink {

class PA_VModle;

// The caller holds the device mutex. True when every write succeeded (or none was needed).
bool writeProbeThresholds(PA_VModle &dev);
bool writeStackedThresholds(PA_VModle &dev);

// Kind of probe sub-channel k in the capability record of a probe type.
int32_t probeKind(int32_t probeType, int32_t subChannel);

} // namespace acqlink
