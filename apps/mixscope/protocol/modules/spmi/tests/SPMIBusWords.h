#pragma once
// SPMI command sequences written as the capture words of the instrument's SPMI engine, for the
// module tests, the end-to-end window test, the fuzz seeds and the benchmark: the transfer
// start, the arbitration result, the sequence start, the address and command frames, the
// frames after the command, the acknowledge frame and the bus park that ends the sequence.

#include "apps/mixscope/protocol/modules/common/testing/CaptureStreamWriter.h"

#include <cstdint>
#include <vector>

namespace spmitest {

struct Arbitration
{
    enum Kind { None, Master, Slave } kind = Master;
    uint8_t value = 1;   // the master-priority bits or the slave address
};

struct BusWords
{
    patest::CaptureStreamWriter stream;

    // One sequence: arbitration (none with arbitration off), address nibble, command, the
    // frame bytes after it; badCommandParity flips the command's parity bit; ack < 0 sends no
    // acknowledge frame; end = false leaves it open; trigger marks the command word.
    BusWords &Sequence(Arbitration arb, uint8_t address, uint8_t command, const std::vector<uint8_t> &frames,
                       bool badCommandParity = false, int ack = -1, bool end = true, bool trigger = false);
    BusWords &Word(uint32_t data, bool trigger = false);

    const uint8_t *Data() const { return stream.Data(); }
    int64_t Length() const { return stream.Length(); }
};

// The command frame word of a command code to an address nibble (parity over both).
uint32_t CommandWord(uint8_t address, uint8_t command, bool badParity = false);

// A demonstration capture: a register write and read, an extended write of two bytes, a
// register 0 write and a reset with a no-acknowledge (SPMI 2.0).
BusWords DemoCapture();

} // namespace spmitest
