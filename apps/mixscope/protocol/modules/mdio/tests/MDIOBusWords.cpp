/*
 * Builds capture words in the form cPAMDIO_FWData reads, and can render the same frames as sampled
 * MDC and MDIO levels. The building calls append to one word list and return the object, so they
 * chain. Frame also remembers its frame in m_frames, which is what LogicTrace draws; words from
 * TaErrorFrame or the single-word helpers appear in the word list alone.
 */
#include "apps/mixscope/protocol/modules/mdio/tests/MDIOBusWords.h"

#include "apps/mixscope/protocol/modules/mdio/cPAMDIO_FWData.h"

namespace mdiotest {

void MdioFrame::Bytes(uint8_t out[4]) const
{
    // ST 1, OP 2 and PHY 3 give 0x40 | 0x20 | 0x01 = 0x61; the PHY's lowest bit goes to the top of
    // the next byte.
    out[0] = uint8_t((st & 3) << 6 | (op & 3) << 4 | (phy >> 1 & 0x0F));
    out[1] = uint8_t((phy & 1) << 7 | (reg & 0x1F) << 2 | (ta & 3));
    out[2] = uint8_t(value >> 8);
    out[3] = uint8_t(value);
}

BusWords &BusWords::Word(uint32_t data)
{
    words.push_back((periods & 0x1F) << 24 | (data & 0xFFFFFF));
    return *this;
}

BusWords &BusWords::Frame(const MdioFrame &f)
{
    uint8_t b[4];
    f.Bytes(b);
    m_frames.push_back(f);
    Word(MDIOWord::kFrameStart | MDIOWord::Byte(b[0]));
    Word(MDIOWord::Byte(b[1]));
    Word(MDIOWord::Byte(b[2]));
    return Word(MDIOWord::kFrameEnd | MDIOWord::Byte(b[3]));
}

BusWords &BusWords::Clause22(uint8_t op, uint8_t phy, uint8_t reg, uint16_t value)
{
    MdioFrame f;
    f.st = 1;
    f.op = op;
    f.phy = phy;
    f.reg = reg;
    f.value = value;
    return Frame(f);
}

BusWords &BusWords::Clause45(uint8_t op, uint8_t phy, uint8_t device, uint16_t value)
{
    MdioFrame f;
    f.st = 0;
    f.op = op;
    f.phy = phy;
    f.reg = device;
    f.value = value;
    return Frame(f);
}

BusWords &BusWords::TaErrorFrame(const MdioFrame &f, int bytesBefore)
{
    uint8_t b[4];
    f.Bytes(b);
    for (int i = 0; i < bytesBefore && i < 4; ++i)
        Word((i == 0 ? MDIOWord::kFrameStart : 0) | MDIOWord::Byte(b[i]));
    // The error word also ends the frame and has no byte of its own; at most four bytes precede
    // it.
    return Word(MDIOWord::kTaError | MDIOWord::kFrameEnd);
}

BusWords &BusWords::Start() { return Word(MDIOWord::kFrameStart); }
BusWords &BusWords::Byte(uint8_t value) { return Word(MDIOWord::Byte(value)); }
BusWords &BusWords::End() { return Word(MDIOWord::kFrameEnd); }
BusWords &BusWords::TaError() { return Word(MDIOWord::kTaError); }

BusWords &BusWords::Bytes(std::initializer_list<uint8_t> values)
{
    for (uint8_t v : values)
        Byte(v);
    return *this;
}

std::vector<uint8_t> BusWords::LogicTrace(int half) const
{
    std::vector<uint8_t> out;
    int mdio = 1;
    const auto bit = [&](int b) {
        // Driven while MDC is low, sampled at its rising edge.
        mdio = b;
        // Bit 0 of a sample is MDC, bit 1 is MDIO: with half 2, a one gives 2, 2, 3, 3 and a zero
        // gives 0, 0, 1, 1.
        out.insert(out.end(), size_t(half), uint8_t(0 | mdio << 1));
        out.insert(out.end(), size_t(half), uint8_t(1 | mdio << 1));
    };
    const auto idle = [&](int n) { out.insert(out.end(), size_t(n), uint8_t(1 << 1)); };
    idle(4 * half);
    for (const MdioFrame &f : m_frames) {
        // The preamble, 32 frame bits and 4 trailing clocks make 68 clocks of 2 * half samples
        // each.
        for (int i = 0; i < 32; ++i)
            bit(1);
        uint8_t b[4];
        f.Bytes(b);
        for (uint8_t byte : b)
            for (int i = 7; i >= 0; --i)
                bit(byte >> i & 1);
        // The bus released after the frame; a few idle clocks high.
        for (int i = 0; i < 4; ++i)
            bit(1);
        idle(4 * half);
    }
    return out;
}

} // namespace mdiotest
