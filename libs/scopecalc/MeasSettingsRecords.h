// Measurement lists built without a dialog: every type on every channel, or one measurement, as
// the measurement picker names them. The remote commands call these without linking widgets.
#pragma once

#include "common/scope/AnalysisItems.h"
#include "libs/scopecalc/ScopecalcApi.h"

// Every type of the picker's "All" group on each channel, channel by channel, each marked added;
// Delay and Phase take the next channel (the first after the last) as their second source.
// Empty below one channel.
SCOPECALC_API MEAS_SETTINGS GetAllMeasSettings(int channelCount);
// One measurement of the type on the channel (0-based), marked added; Delay and Phase take the
// next channel (or the first) as their second source and both edges rising or falling. The type
// must be one of 0 to 28.
SCOPECALC_API MEAS_SETTINGS GetSingleMeasSettings(int channel, int type, int channelCount, bool rising);
