#include "apps/mixscope/protocol/modules/svid/tests/SVIDBusWords.h"

#include "apps/mixscope/protocol/modules/svid/cPASVID_FWData.h"

namespace svidtest {

std::vector<uint8_t> FrameBytes(const Frame &f)
{
    // w: address 33..30, command 29..25, payload 24..17, parity 16, end pattern 15..13,
    // turnaround 12..11, acknowledge 10..9, slave payload 8..1, slave parity 0.
    uint64_t w = uint64_t(f.address & 0xF) << 30 | uint64_t(f.command & 0x1F) << 25 | uint64_t(f.master) << 17;
    w |= uint64_t(__builtin_popcountll(w) & 1 ? 0 : 1) << 16 | uint64_t(3) << 13;
    if (f.noAnswer) {
        w |= uint64_t(f.ack & 3) << 9 | 0x1FF;
    } else {
        const uint64_t answer = uint64_t(f.ack & 3) << 9 | uint64_t(f.slave) << 1;
        w |= answer | uint64_t(__builtin_popcountll(answer) & 1 ? 0 : 1);
    }
    // The engine keeps six bits between the slave payload's two lowest bits; the start pattern
    // 010 leads.
    const uint64_t r = uint64_t(2) << 40 | (w >> 2) << 8 | uint64_t(0x2A) << 2 | (w & 3);
    std::vector<uint8_t> bytes(6);
    for (int i = 0; i < 6; ++i)
        bytes[size_t(i)] = uint8_t(r >> (8 * (5 - i)));
    return bytes;
}

BusWords &BusWords::Word(uint32_t data, uint64_t delta, bool trigger)
{
    stream.AddWide(delta, trigger, data);
    return *this;
}

BusWords &BusWords::Transaction(const std::vector<uint8_t> &bytes, int errCode, int errAt, bool end, bool trigger,
                                uint64_t delta)
{
    for (size_t i = 0; i < bytes.size(); ++i) {
        uint32_t word = SVIDWord::Byte(bytes[i]);
        if (i == 0)
            word |= SVIDWord::kFrameStart;
        if (end && i + 1 == bytes.size())
            word |= SVIDWord::kFrameEnd;
        if (int(i) == errAt)
            word |= SVIDWord::Error(uint32_t(errCode));
        Word(word, delta, trigger && i == 0);
    }
    return *this;
}

BusWords &BusWords::Alert(uint64_t delta) { return Word(SVIDWord::kAlert, delta); }

BusWords DemoCapture()
{
    BusWords w;
    w.Send({0, 0x01, 0x97, 2, 0});      // SetVID-fast 1.000 V
    w.Send({0, 0x07, 0x05, 2, 0x01});   // GetReg PROTOCOL_ID: VR12.0
    w.Send({0, 0x04, 0x01, 2, 0});      // SetPS 1
    w.Send({0, 0x05, 0x30, 2, 0});      // SetRegADR VID_MAX
    w.Send({0, 0x07, 0x10, 1, 0x01});   // GetReg STATUS1, not acknowledged
    w.Send({0, 0x09, 0x2B, 2, 0});      // SetWP
    return w;
}

} // namespace svidtest
