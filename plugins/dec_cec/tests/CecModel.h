#pragma once
// What the CEC decoder should store for the fields a CecBus::Writer wrote, written from the
// record layout: per message its start bit, each block's byte (header, opcode in the "Advanced"
// format), EOM and ACK, and after the last ACK bit the idle record one data-bit maximum later;
// the idle record at 0 first and the end record at the range end last.

#include "plugins/dec_cec/tests/CecBus.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace CecModel {

using Record = std::pair<uint32_t, int64_t>;

inline int64_t BitMax(uint64_t rate)
{
    return int64_t(__int128(rate) * 2750 / 1000000);
}

inline std::vector<Record> Expected(const std::vector<CecBus::Field> &fields, const PulseTrain &train,
                                    bool advanced, int64_t rangeEnd)
{
    using CecBus::Field;
    std::vector<Record> out = {{0x08000000u, 0}};
    bool header = false, opcode = false, broadcast = false;
    int64_t lastAck = -1;
    auto endMessage = [&] {
        if (lastAck >= 0)
            out.push_back({0x08000000u, lastAck + BitMax(train.Rate())});
        lastAck = -1;
    };
    for (const Field &f : fields) {
        const int64_t at = train.SampleAt(f.ns);
        switch (f.kind) {
        case Field::kStart:
            endMessage();
            out.push_back({0x80000000u, at});
            header = true;
            opcode = advanced;
            break;
        case Field::kByte:
            if (header) {
                broadcast = advanced && ((f.value & 0xF) == 0xF || (f.value >> 4) == 0xF);
                out.push_back({0x40000100u | f.value, at});
                header = false;
            } else if (opcode) {
                out.push_back({0x40000200u | f.value, at});
                opcode = false;
            } else {
                out.push_back({0x40000000u | f.value, at});
            }
            break;
        case Field::kEom: out.push_back({0x20000000u | f.value, at}); break;
        case Field::kAck:
            out.push_back({0x10000000u | (f.value ^ (broadcast ? 1u : 0u)), at});
            lastAck = at;
            break;
        }
    }
    endMessage();
    out.push_back({0xFFFFFFFFu, rangeEnd});
    return out;
}

} // namespace CecModel
