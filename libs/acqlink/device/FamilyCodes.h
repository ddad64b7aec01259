// The family codes by name (kFamilyZuv …) throughout the run time: a device's family picks its
// parameter block, firmware pack, transfer and parser rules.
#pragma once

#include "common/models/AnalyserModels.h"

namespace acqlink {
using namespace jxmodels::families;
}
