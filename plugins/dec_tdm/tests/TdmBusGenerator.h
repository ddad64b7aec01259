#pragma once
// A generator of TDM buses (SCK channel 0, frame signal channel 1, SD channel 2) from known slot
// words in each of the decoder's seven framings: data and the frame signal change on the clock
// edge that does not latch and are taken on the one that does. Each frame's slots are sent as
// the framing places them (data offset, one-bit delay, right alignment); after the frames come
// `closers` frames of zero words and the start of one more frame, so that every frame of the
// list is followed by the frame starts the framing needs to emit it.

#include "testing/decodehost/Capture.h"

#include <cstdint>
#include <vector>

namespace TdmBus {

struct Signal {
    int mode = 0;
    int channels = 2;
    int slotBits = 16;
    int offset = 0;          // data offset N in bits
    bool rising = false;     // latch on rising edges
    bool startHigh = true;   // the frame signal's start level
    bool lsbFirst = false;
    int half = 2;            // samples per clock half
    int extraBits = 0;       // surplus bits a frame (one-bit framings) or a half (I2S right-aligned)
    int missingSlots = 0;    // slots left out at the end of every frame
    bool constantFrame = false; // the frame signal never changes
    int closers = 2;
    // Cycles of the last frame the capture holds, from its frame start: the capture then ends
    // with no frame start after it (-1: the closers and a frame start follow every frame).
    int lastFrameCycles = -1;
    int lead = 8;            // idle samples before the first clock
    std::vector<std::vector<uint32_t>> frames; // slot words (S bits each), channels per frame
};

struct Generated {
    Capture capture;
    int64_t samples = 0;
    // The latch position of each clock cycle.
    std::vector<int64_t> latch;
};

Generated Generate(const Signal &signal);

// Frames of pseudo-random S-bit words from a seed.
std::vector<std::vector<uint32_t>> RandomFrames(int frames, int channels, int slotBits, uint32_t seed);

} // namespace TdmBus
