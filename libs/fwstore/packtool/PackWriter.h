#pragma once
// Writes a pack in either layout, enciphered and scrambled with the store's settings.

#include "PackPlan.h"

#include <string>
#include <vector>

struct FwSettings;

// The bytes of the pack; false with a message in `error` when the plan cannot be written
// (an old layout needs at least two modes, its version and inner version must be in range).
bool buildPack(const PackPlan &plan, const FwSettings &settings, std::vector<uint8_t> &pack, std::string &error);

// The 16 stored name bytes of an old-layout pack of `version`.
void scrambleOldName(const std::string &name, int32_t version, uint8_t nameConstant, uint8_t stored[16]);
