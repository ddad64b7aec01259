#include "apps/mixscope/protocol/modules/lin/tests/LINBusWords.h"

#include "apps/mixscope/protocol/modules/lin/cPALIN_FWData.h"

#include <algorithm>

namespace lintest {

uint8_t LinPid(uint8_t id)
{
    id &= 0x3F;
    const auto bit = [id](int i) { return (id >> i) & 1; };
    const int p0 = bit(0) ^ bit(1) ^ bit(2) ^ bit(4);
    const int p1 = 1 ^ (bit(1) ^ bit(3) ^ bit(4) ^ bit(5));
    return uint8_t(id | p0 << 6 | p1 << 7);
}

uint8_t LinChecksum(uint8_t pid, const std::vector<uint8_t> &data, bool enhanced)
{
    // The diagnostic frames (identifiers 0x3C and 0x3D) always carry the classic checksum.
    const bool diagnostic = (pid & 0x3F) == 0x3C || (pid & 0x3F) == 0x3D;
    unsigned sum = enhanced && !diagnostic ? pid : 0;
    for (uint8_t b : data) {
        sum += b;
        if (sum > 0xFF)
            sum -= 0xFF;
    }
    return uint8_t(~sum);
}

BusWords &BusWords::Word(uint32_t data)
{
    words.push_back((periods & 0x1F) << 24 | (data & 0xFFFFFF));
    return *this;
}

BusWords &BusWords::Break()
{
    m_steps.push_back({Op::Break, 0});
    return Word(LINWord::kBreak);
}

BusWords &BusWords::Byte(uint8_t value, uint32_t status, bool frameEnd)
{
    m_steps.push_back({Op::Byte, value});
    return Word(LINWord::Byte(value) | LINWord::Status(status) | (frameEnd ? LINWord::kFrameEnd : 0));
}

BusWords &BusWords::Status(uint32_t code) { return Word(LINWord::Status(code)); }

BusWords &BusWords::FrameEnd() { return Word(LINWord::kFrameEnd); }

BusWords &BusWords::Tick() { return Word(1u << 14); }

BusWords &BusWords::Idle(uint64_t samplePeriods)
{
    while (samplePeriods > 0) {
        const uint64_t n = std::min<uint64_t>(samplePeriods, 0xFFFFFF);
        words.push_back(0x80000000u | uint32_t(n));
        samplePeriods -= n;
    }
    return *this;
}

BusWords &BusWords::Frame(uint8_t pid, std::initializer_list<uint8_t> data, uint8_t checksum, bool lin13)
{
    return Frame(pid, std::vector<uint8_t>(data), checksum, lin13);
}

BusWords &BusWords::Frame(uint8_t pid, const std::vector<uint8_t> &data, uint8_t checksum, bool lin13)
{
    Break().Byte(0x55).Byte(pid);
    for (uint8_t b : data)
        Byte(b);
    Byte(checksum, 0, lin13);
    if (!lin13) {
        // The engine's closing word: its byte is no part of the frame and never on the bus.
        words.push_back((periods & 0x1F) << 24 | LINWord::Byte(0) | LINWord::kFrameEnd);
    }
    return *this;
}

std::vector<uint8_t> BusWords::LogicTrace(int bit) const
{
    std::vector<uint8_t> out;
    const auto hold = [&](int level, int bits) { out.insert(out.end(), size_t(bits * bit), uint8_t(level)); };
    hold(1, 20);
    for (const Step &s : m_steps) {
        if (s.op == Op::Break) {
            hold(1, 4);
            hold(0, 13);
            hold(1, 1);
            continue;
        }
        hold(0, 1);
        for (int i = 0; i < 8; ++i)
            hold((s.value >> i) & 1, 1);
        hold(1, 2);
    }
    hold(1, 20);
    return out;
}

} // namespace lintest
