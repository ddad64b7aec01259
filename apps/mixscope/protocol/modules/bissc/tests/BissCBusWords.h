#pragma once
// BiSS-C control frames written as the capture words of the instrument's BiSS-C engine (one word
// per BiSS cycle with its CDM and CDS bits), for the module tests, the end-to-end window test,
// the fuzz seeds and the benchmark. The layout of the frames is the one bissc_model.py writes.

#include "apps/mixscope/protocol/modules/common/testing/CaptureStreamWriter.h"

#include <cstdint>
#include <vector>

namespace bissctest {

// The data words of a register access (status 1 write, 2 read with the data bytes; 0 or 3 none).
std::vector<uint32_t> RegisterWords(int id, int address, int status, const std::vector<uint8_t> &data = {},
                                    int idl = 0x5A, bool longIdl = false);
// The data words of a command: broadcast, or addressed to ida.
std::vector<uint32_t> CommandWords(int commandId, int command, bool broadcast, int ida = 0, int idl = 0x33,
                                   bool longIdl = false);

struct BusWords
{
    patest::CaptureStreamWriter stream;

    // The words, then two idle cycles.
    BusWords &Add(const std::vector<uint32_t> &words);
    BusWords &Word(uint32_t data, bool trigger = false);
    const uint8_t *Data() const { return stream.Data(); }
    int64_t Length() const { return stream.Length(); }
};

// A demonstration capture: a register write, a three-byte read, a broadcast and an addressed
// command, and an access with the status "Non-implement".
BusWords DemoCapture();

} // namespace bissctest
