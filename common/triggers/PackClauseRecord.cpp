/*
 * Flattens a clause program into the instrument's byte layout. PackClauseRecord walks the eight
 * states, passing both branches of each to PackBranch and the state numbers to PutNibble, then
 * adds the two counter states, the counters and the timers. Both helpers merge into bytes that
 * several states share, so they depend on the buffer being cleared first.
 */
#include "common/triggers/PackClauseRecord.h"

#include <cstring>

namespace jx::triggers {

namespace {

// Two slots share a byte, the even one in the low half: slot 3 is the high half of byte 1. The
// other half is kept, so slots can be written in any order.
void PutNibble(uint8_t *array, int slot, uint8_t value)
{
    uint8_t &byte = array[slot / 2];
    byte = slot % 2 == 0 ? uint8_t((byte & 0xF0) | (value & 0x0F)) : uint8_t((byte & 0x0F) | (value & 0x0F) << 4);
}

// One branch into the packed form: its condition word and its bit k in each flag byte.
void PackBranch(const ClauseBranch &branch, int k, uint8_t *out, int word, int andByte,
                const int (&flagBytes)[5])
{
    const uint16_t c = branch.control;
    // The event mask fills bits 0-7 and the low four control bits go to bits 8-11; the word is
    // stored low byte first.
    const uint16_t condition = uint16_t(branch.mask | (c & 0x0F) << 8);
    out[word + 2 * k] = uint8_t(condition);
    out[word + 2 * k + 1] = uint8_t(condition >> 8);
    const uint8_t bit = uint8_t(1u << k);
    if (c & ctl::kAnd)
        out[andByte] |= bit;
    // trigger, reset counter 1, reset counter 2, start timer 1, start timer 2
    const uint16_t flags[5] = {ctl::kTrigger, ctl::kResetCounter1, ctl::kResetCounter2,
                               ctl::kResetTimer1, ctl::kResetTimer2};
    for (int f = 0; f < 5; ++f)
        if (c & flags[f])
            out[flagBytes[f]] |= bit;
}

} // namespace

int PackClauseRecord(const ClauseProgram *program, uint8_t *out)
{
    // Needed before any flag is set, since flag bits are only ever ORed in.
    std::memset(out, 0, kPackedClauseProgramSize);
    std::memcpy(out, program->reserved, 3);

    static constexpr int kFirstFlags[5] = {31, 33, 35, 37, 39};
    static constexpr int kSecondFlags[5] = {82, 83, 84, 85, 86};
    // Nibble 0 is the start state, so state k takes nibble k + 1 and the counter states 9 and 10.
    PutNibble(out + 20, 0, program->start);
    for (int k = 0; k < 8; ++k) {
        const ClauseStateEntry &s = program->states[k];
        PackBranch(s.a, k, out, 3, 19, kFirstFlags);
        PutNibble(out + 20, k + 1, uint8_t(s.a.control >> ctl::kNextShift));
        PutNibble(out + 26, k, s.link);
        PackBranch(s.b, k, out, 61, 77, kSecondFlags);
        PutNibble(out + 78, k, uint8_t(s.b.control >> ctl::kNextShift));
    }

    // The counter states: E8 in bit 0, E9 in bit 1 of each flag byte.
    static constexpr struct { int byte; uint8_t flag; } kExtraFlags[5] = {
        {32, cst::kTrigger}, {34, cst::kResetCounter1}, {36, cst::kResetCounter2},
        {38, cst::kResetTimer1}, {40, cst::kResetTimer2}};
    for (int e = 0; e < 2; ++e) {
        const CounterStateEntry &x = program->counterStates[e];
        // The byte holds two state numbers: 0x53 puts 3 in this array and 5 in the link array,
        // behind the links of the eight states.
        PutNibble(out + 20, 9 + e, x.states);
        PutNibble(out + 26, 8 + e, uint8_t(x.states >> 4));
        for (const auto &f : kExtraFlags)
            if (x.flags & f.flag)
                out[f.byte] |= uint8_t(1u << e);
    }

    for (int c = 0; c < 2; ++c) {
        // Bit 15 is dropped, so 0x8001 is sent as 1.
        const uint32_t v = program->counters[c] & 0x7FFFu;
        out[45 + 2 * c] = uint8_t(v);
        out[46 + 2 * c] = uint8_t(v >> 8);
    }
    // Six bytes each, low byte first: timer 0 at 49-54, timer 1 at 55-60, right before the second
    // branches' words at 61.
    for (int t = 0; t < 2; ++t) {
        const uint64_t v = program->timers[t];
        for (int b = 0; b < 6; ++b)
            out[49 + 6 * t + b] = uint8_t(v >> (8 * b));
    }
    return kPackedClauseProgramSize;
}

} // namespace jx::triggers
