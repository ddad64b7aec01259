#pragma once
// What the CBUS decoder should store for what a CbusLine::Writer logged, written from the record
// layout: the Idle record at 0; per character its seven records (sync, header, packet type, the
// value with the kind the test expects, the parity verdict, ACK or NACK two half bits into the
// acknowledge bit's place, Idle at its end); per pulse its kind and Idle at its end.

#include "plugins/dec_cbus/tests/CbusLine.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace CbusModel {

using Record = std::pair<uint32_t, int64_t>;

inline std::vector<Record> Expected(const std::vector<CbusLine::Logged> &log, const PulseTrain &train, uint64_t half)
{
    std::vector<Record> out = {{0x00010000u, 0}};
    auto at = [&](uint64_t ns) { return train.SampleAt(ns); };
    for (const CbusLine::Logged &l : log) {
        if (l.what == CbusLine::Logged::kPulse) {
            out.push_back({l.pulseKind, at(l.start)});
            out.push_back({0x00010000u, at(l.end)});
            continue;
        }
        const CbusLine::Character &c = l.character;
        int ones = __builtin_popcount(c.header) + (c.control ? 1 : 0) + __builtin_popcount(c.data);
        const uint32_t parity = uint32_t((ones & 1) ^ (c.badParity ? 1 : 0));
        out.push_back({0x10000000u, at(l.start)});
        out.push_back({0x08000000u | c.header, at(l.start + 4 * half)});
        out.push_back({0x04000000u | (c.control ? 1u : 0u), at(l.start + 8 * half)});
        const uint32_t plain = c.control ? 0x20000000u : 0x29000000u;
        out.push_back({(c.kind ? c.kind : plain) | c.data, at(l.start + 10 * half)});
        out.push_back({(c.badParity ? 0x00400000u : 0x02000000u) | parity, at(l.parity)});
        out.push_back({c.ack ? 0x01000000u : 0x00200000u, at(l.parity + 2 * half)});
        out.push_back({0x00010000u, at(l.end)});
    }
    return out;
}

} // namespace CbusModel
