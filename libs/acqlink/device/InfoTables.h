// Fixed tables of the information queries: product-family names and product codes by model id
// (from the shared model table), the per-family protocol lists, the highest-rate rule and the
// rate-dependent feature list.
#pragma once

#include <cstdint>
#include <vector>

namespace acqlink {

// Display name of a model's product family; null for a model outside every family.
const char *productFamilyName(uint32_t modelId);
// Product code of a model; 0 when none.
uint32_t productCode(uint32_t modelId);
// Protocol list of a family (model 203 has its own).
const std::vector<uint32_t> &protocolList(int32_t family, uint32_t modelId);
// Highest sample rate of a mode in units of 100 MHz for a model.
uint32_t rateUnits(uint32_t modeId, uint32_t modelId);
// The rate-dependent feature for a mode at a sample rate in Hz.
bool featureListed(uint32_t modeId, uint64_t sampleRate);

} // namespace acqlink
