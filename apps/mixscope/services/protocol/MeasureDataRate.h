#pragma once
// The data-rate measurement of the protocol settings pages: a short capture block decoded into
// capture lists and the dominant edge rate of one channel.

#include <cstdint>

class CaptureLists;

// The device slot of the protocol-analyser window whose settings or filter page is being
// created; the protocol session sets it before it creates the page.
extern int CurrentDeviceSlot;

// Edges per second of `channel` in the lists (the shortest interval between its changes that
// more than a twentieth of the changes share, as 10^12 / interval rounded to 100), or -1.
int EstimateEdgeRate(const CaptureLists &lists, int channel);

// Decodes a block of trace words as the analyser delivers them in the detector's capture mode
// (32-bit words; 64-bit words above 24 channels) at `sampleRate` into the lists and estimates
// the channel's edge rate: -1 for an empty block or 10 time stamps or fewer.
int MeasureDataRate(const int *channelCount, CaptureLists &lists, const uint8_t *block, int64_t length, int channel,
                    int64_t sampleRate);
