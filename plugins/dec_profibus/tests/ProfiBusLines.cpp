/*
 * Composes FDL telegrams as plain byte vectors and puts them as characters on a simulated serial
 * line. The telegram functions work out lengths and check sums, with overrides that spoil one
 * field at a time, and share no state. Line::Send queues their bytes on the line's generator in
 * call order, and the capture comes into being only when Build is called.
 */
#include "plugins/dec_profibus/tests/ProfiBusLines.h"

#include <algorithm>

namespace ProfiBusTest {

UartLineFormat Format(double baud, int polarity, uint64_t rate)
{
    return UartLineFormat{rate, baud, 8, 2, 1, polarity != 0, false};
}

uint32_t Fcs(const Bytes &fields)
{
    uint32_t sum = 0;
    for (uint32_t b : fields)
        sum += b;
    return sum & 0xFF;
}

Bytes Sd1(uint32_t da, uint32_t sa, uint32_t fc, int fcsDelta, uint32_t ed)
{
    // The delta is cast to unsigned, so a negative one wraps and the mask brings the sum back to a
    // byte: 02 + 01 + 49 gives 4C, with delta 1 it is 4D, with -1 it is 4B.
    return {0x10, da, sa, fc, (Fcs({da, sa, fc}) + uint32_t(fcsDelta)) & 0xFF, ed};
}

Bytes Sd2(uint32_t da, uint32_t sa, uint32_t fc, const Bytes &du, int le, int ler, int fcsDelta, uint32_t ed)
{
    // Two data units give a length of 5. An override changes only the written length byte, never
    // the data or the check sum, and since a negative value means "compute it", 0 can be forced
    // too.
    const uint32_t length = uint32_t(3 + du.size());
    Bytes t{0x68, le >= 0 ? uint32_t(le) : length, ler >= 0 ? uint32_t(ler) : length, 0x68, da, sa, fc};
    t.insert(t.end(), du.begin(), du.end());
    Bytes summed{da, sa, fc};
    summed.insert(summed.end(), du.begin(), du.end());
    t.push_back((Fcs(summed) + uint32_t(fcsDelta)) & 0xFF);
    t.push_back(ed);
    return t;
}

Bytes Sd3(uint32_t da, uint32_t sa, uint32_t fc, const Bytes &du8, int fcsDelta, uint32_t ed)
{
    // SD3 carries no length byte and the size of du8 is not checked here, so the caller has to
    // pass exactly eight data units.
    Bytes t{0xA2, da, sa, fc};
    t.insert(t.end(), du8.begin(), du8.end());
    Bytes summed{da, sa, fc};
    summed.insert(summed.end(), du8.begin(), du8.end());
    t.push_back((Fcs(summed) + uint32_t(fcsDelta)) & 0xFF);
    t.push_back(ed);
    return t;
}

Bytes Sd4(uint32_t da, uint32_t sa) { return {0xDC, da, sa}; }

Bytes Sc() { return {0xE5}; }

Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes &p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

Line::Line(double baud, int polarity, uint64_t rate) : m_line(Format(baud, polarity, rate), kChannel) {}

Line &Line::Send(const Bytes &telegram, double gapBits, const std::vector<size_t> &badParity)
{
    for (size_t i = 0; i < telegram.size(); ++i) {
        UartChar c;
        c.value = telegram[i];
        c.gapBits = i == 0 ? gapBits : 0;
        // badParity holds indices into this telegram, not into the whole line; an index past its
        // end matches nothing.
        c.badParity = std::find(badParity.begin(), badParity.end(), i) != badParity.end();
        m_line.Add(c);
    }
    return *this;
}

Capture Exchange(double baud, int telegrams, uint64_t rate, int polarity)
{
    Line line(baud, polarity, rate);
    for (int t = 0; t < telegrams; ++t) {
        // Stations run from 2 to 101 and then repeat, which keeps the address within its seven
        // bits for any number of telegrams.
        const uint32_t station = uint32_t(2 + t % 100);
        switch (t % 5) {
        case 0: line.Send(Sd1(station, 0x01, 0x49)); break;
        case 1: line.Send(Sd2(0x01, station, 0x08, {0x3E, 0x00, uint32_t(t & 0xFF), 0x55})); break;
        case 2: line.Send(Sd3(station, 0x01, 0x5D, {1, 2, 3, 4, 5, 6, 7, uint32_t(t & 0xFF)})); break;
        case 3: line.Send(Sd4(station, 0x01)); break;
        default: line.Send(Sc()); break;
        }
    }
    return line.Build();
}

} // namespace ProfiBusTest
