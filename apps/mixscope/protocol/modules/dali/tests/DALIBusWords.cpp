/*
 * Builds test input in two forms from the same frames: Frame appends the capture words to the
 * stream and keeps the bytes, from which Line later draws the Manchester line. Words added with
 * Word go to the stream alone, so Line does not show them.
 */
#include "apps/mixscope/protocol/modules/dali/tests/DALIBusWords.h"

#include "apps/mixscope/protocol/modules/dali/cPADALI_FWData.h"

namespace dalitest {

BusWords &BusWords::Frame(const std::vector<uint8_t> &bytes, const std::vector<int> &errors)
{
    frames.push_back(bytes);
    for (size_t i = 0; i < bytes.size(); ++i) {
        uint32_t w = DALIWord::Byte(bytes[i]);
        if (i < errors.size())
            w |= DALIWord::Error(uint32_t(errors[i]));
        if (i + 1 == bytes.size())
            w |= DALIWord::kEndA;
        // The gap stands before the first byte only; the later ones follow one sample period
        // apart.
        stream.AddWide(i == 0 ? gap : 1, false, w);
    }
    return *this;
}

std::vector<uint8_t> BusWords::Line(int halfBit) const
{
    std::vector<uint8_t> line(size_t(halfBit) * 40, 1);
    for (const auto &f : frames) {
        // A two-byte frame is 17 bits with the start bit, which makes 34 half bits and 30 of idle.
        std::vector<int> bits{1};
        for (uint8_t b : f)
            for (int i = 7; i >= 0; --i)
                bits.push_back((b >> i) & 1);
        for (int b : bits) {
            line.insert(line.end(), size_t(halfBit), uint8_t(b ? 0 : 1));
            line.insert(line.end(), size_t(halfBit), uint8_t(b ? 1 : 0));
        }
        // Two stop bits and the settling time before the next frame.
        line.insert(line.end(), size_t(halfBit) * 30, 1);
    }
    return line;
}

BusWords &BusWords::Word(uint32_t data, uint64_t delta)
{
    stream.AddWide(delta, false, data);
    return *this;
}

BusWords DemoCapture()
{
    BusWords w;
    w.Frame({0x03, 0xA0}).Frame({0xFE}).Frame({0x87, 0x00}).Frame({0xFF, 0x90}).Frame({0xA5, 0x00});
    w.Frame({0xC7, 0x12, 0x34}).Frame({0x01, 0x05});
    return w;
}

} // namespace dalitest
