// Firmware mode ids: the family-0 normalisation, the rate remapping of the extended selections,
// the unique id a mode is stored under, the family defaults and the pack per family.
#pragma once

#include <cstdint>

namespace acqlink {

// Family 0 models from 130 address their modes on the bases 0x1200000 / 0x1300000.
uint32_t normaliseModeId(uint32_t modeId, int32_t family, uint32_t modelId);

// Mode id of paSelectProtocolEx / paSelectProtocolOC for a sample rate and option byte;
// protocolOption receives the option where the rate uses it (else stays as it was).
uint32_t remapModeId(uint32_t modeId, uint64_t sampleRate, uint8_t option, uint8_t &protocolOption);

// Channel-option variant of a (remapped) mode: extended ids + 30, small ids + 7000.
uint32_t channelOptionModeId(uint32_t modeId);

// Unique id under which the pack stores a mode, for a model.
uint32_t uniqueIdForMode(uint32_t modeId, uint32_t modelId);

// Family default of a download asked with 0x80000000; 0 when the family takes its first offered mode.
uint32_t familyDefaultMode(int32_t family);

// Mode downloaded when a real device is opened.
uint32_t firstModeFor(int32_t family, uint32_t modelId);

// Mode the auxiliary read loads between attempts.
uint32_t workingModeFor(int32_t family);

bool isStackedModel(int32_t family, uint32_t modelId);

// Pack file a family opens.
const char *packForFamily(int32_t family, uint32_t modelId, bool diagnostic);

} // namespace acqlink

namespace acqlink {
// A device of family 4 or 9 running this mode is an LA-mode device.
bool isLaModeId(int32_t family, uint32_t modeId);
}
