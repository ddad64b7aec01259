#pragma once

#include "core/json/JsonLookups.h"

#include <cstddef>

// Texts of the power-sequence settings document and the numbers they stand for.
extern const JsonEnumName PSProbeAttnNames[2];       // "probeAttn"
extern const JsonEnumName PSBandwidthLimitNames[3];  // "bandwidthLimit"
extern const JsonEnumName PSCouplingNames[2];        // "coupling"
extern const JsonEnumName PSTriggerTypeNames[8];     // trigger "type"
extern const JsonEnumName PSSpecTypeNames[33];       // timing-check "specType"

// Timing-check types whose limits are counts or rates, stored as given; the limits of every
// other type are scaled by 1000.
bool PSSpecTypeIsUnscaled(int specType);
