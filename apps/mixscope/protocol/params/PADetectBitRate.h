#pragma once
// The settings pages' bit-rate detection: a short capture of trace words converted into the
// waveform lists, and the dominant bit period of one channel as a bit rate.

#include <cstdint>

class CaptureLists;

// Bit/s rounded to 100, or -1 without words, with 10 samples or fewer, or without a period that
// more than a twentieth of the edges share.
int PADetectBitRate(int channelCount, CaptureLists &sink, const uint32_t *words, int64_t count, int channel,
                    uint64_t sampleRate);
