#pragma once
// The highest number of logic channels per logic sample rate, storage kind and capability.

#include "apps/mixscope/records/capture/LaCaptureConfig.h"

#include <cstdint>

struct ChannelLimitRow {
  int64_t sampleRate; // Hz
  int32_t channels;   // highest count of logic channels at that rate
  int32_t key;        // bit 0: transitional storage; bit 1: the wider, extended-channel limit
};

constexpr int kChannelLimitRows = 18;
extern const ChannelLimitRow ChannelLimitTable[kChannelLimitRows];

// Trims a logic-only configuration's channel mask to what its rate permits for the trigger type.
LaCaptureConfig LimitChannelsForSampleRate(LaCaptureConfig config, int trigType);

// The mask the table permits at a rate when the requested channels fit into it, else 0.
uint16_t ChannelLimitMask(uint64_t sampleRate, uint16_t requested, bool transitional, bool extended);
