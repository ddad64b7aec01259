// Identity records as the maker writes them into an analyser's EEPROM (plain storage form),
// written independently of the run time's reader so that tests compare two implementations.
#pragma once

#include "common/controller/IdentityRecord.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

// A plain record with both protected copies sealed.
PA_EEP_IDENTITY makeIdentity(uint32_t modelId, const std::string &serial, uint32_t calA, uint32_t calB,
                             uint32_t calC = ACQLINK_EEP_CAL_MARK, uint32_t calD = ACQLINK_EEP_CAL_MARK);
void sealCopy(PA_EEP_COPY &copy);
bool copyValid(const PA_EEP_COPY &copy);
// The record as a 256-byte EEPROM image (zero after byte 188).
std::vector<uint8_t> identityBytes(const PA_EEP_IDENTITY &record);

} // namespace sim
