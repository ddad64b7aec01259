#pragma once
// Lines of the tests' Python model of the line codes (line_model.py, written from the codes'
// public definitions): random bytes in one code as a capture on channel 0, with the bits in the
// order sent and where the first data bit begins.

#include "testing/decodehost/Capture.h"

#include <cstdint>
#include <vector>

namespace LineModel {

struct Line {
    bool ok = false;
    Capture capture;
    std::vector<int64_t> changes;
    bool startLevel = false;
    int64_t end = 0;
    double t0 = 0, spb = 0;      // the first data bit's start and the samples a bit
    std::vector<uint8_t> data;   // the bytes
    std::vector<int> bits;       // the bits sent (NRZ with inserted zeros: those included)
};

// code: the decoder's code number; jitter: the fraction of a bit every edge moves by at most.
Line Make(int code, double samplesPerBit, double jitter, uint32_t seed, int bytes);

} // namespace LineModel
