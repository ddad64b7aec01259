#pragma once
// What a pack is to hold, as read from a manifest.

#include <cstdint>
#include <string>
#include <vector>

struct PackModePlan
{
    uint32_t uid = 0;
    uint8_t type = 0;
    std::string name;             // at most 15 characters (16 in format 2000)
    std::vector<uint8_t> image;   // uncompressed firmware image
    std::vector<uint8_t> demo;    // uncompressed demo capture data
    int32_t aliasOf = -1;         // index of the mode whose image and demo serve this one
    // Old layout only.
    std::vector<uint32_t> normalFreq, trFreq; // at most 32 each
    std::string normalChMode, trChMode;       // at most 32 characters each
    uint32_t triggerMask[8] = {};
};

struct PackPlan
{
    int32_t version = 2000;        // 2000, or an old-layout version 1002-1999
    uint32_t innerVersion = 2000;  // old layout: inner version of the records
    std::vector<PackModePlan> modes;
};
