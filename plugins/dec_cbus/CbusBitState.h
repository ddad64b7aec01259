#pragma once
// The CBUS bit layer: one call per edge of the line with the interval that edge ends, measured in
// half bits of the unit the capture gave. It recognises wake-up and discovery pulse trains,
// arbitration pulses and 14-bit characters (sync, two header bits, control bit, data byte,
// parity, acknowledge; bits in biphase half-bits), and reports a failure for anything else.
//
// A complete character in the shift register: bit 13 the start marker, 12-11 the header, 10 the
// control bit, 9-2 the data byte, 1 the parity bit, 0 the acknowledge bit (1 acknowledged).

#include <cstdint>
#include <vector>

namespace Cbus {

// Events of Step.
constexpr uint32_t kEvArbSink = 0x20000001u, kEvArbSource = 0x20000002u, kEvCharacter = 0x40000000u,
                   kEvWake = 0x10000000u, kEvDiscovery = 0x08000000u, kEvError = 0x02000000u, kEvNone = 0x04000000u;

// Layer states.
constexpr uint32_t kIdleState = 0x40000000u, kSyncState = 0x20000000u, kHeaderState = 0x10000000u,
                   kControlState = 0x08000000u, kDataState = 0x04000000u, kParityState = 0x02000000u,
                   kAckState = 0x01000000u, kWakeState = 0x00400000u, kDiscoveryState = 0x00200000u;

struct CbusBitState {
    int64_t unit = 1;        // samples per half bit
    uint64_t rate = 0;       // samples per second
    uint32_t state = kIdleState;
    bool lineLow = false;    // the line reads 0 after the current edge
    uint32_t shift = 0;
    int32_t halfBits = 0;
    int64_t pos[8] = {};     // where the parts of the current character or pulse begin
    // Kept from one interval to the next (and from one decode of this object to its next).
    int64_t previousWidth = 0; // the previous interval's width in samples
    int64_t wakeNs = 0;      // T, the wake pulse width
    int64_t longWakeNs = 0;  // T2, the long wake interval
    int32_t pulses = 0;      // pulses of the train so far
    bool longLow = false;    // the line was low for 99.5 ms or more
    // The rounded half bits of the widths below eleven units, for the unit they were made for.
    static constexpr int64_t kTableUnits = 8192; // at most 90 KB of table
    int64_t tableUnit = 0;
    std::vector<uint8_t> halfBitTable;

    int64_t Pos(int k) const { return k >= 0 && k < 8 ? pos[k] : 0; }
    // A width in samples as nanoseconds at the rate.
    int64_t Ns(int64_t samples) const;
    void Reset();
    // The interval from edge a to edge b (the line's level during it is !lineLow's opposite: it
    // was low when lineLow is now false).
    uint32_t Step(int64_t a, int64_t b);

private:
    // The interval's width in half bits, rounded as (10 w / u + 5) / 10 rounds it, without a
    // division at every edge.
    int64_t halfBitsOf(int64_t w, int64_t u);
    uint32_t fail(int64_t b);
    void shiftIn(uint32_t bit) { shift = shift << 1 | bit; }
};

} // namespace Cbus
