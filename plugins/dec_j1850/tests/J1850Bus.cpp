/*
 * Appends VPW and PWM pulses to a train the caller owns and collects the records the decoder
 * should give for them. Frame takes a byte's position from the train's current length, so it notes
 * the record before writing the pulses. The VPW writer carries the next bit's level from call to
 * call, while each PWM cell stands alone. The smaller symbol calls and RawFrame note no records.
 */
#include "plugins/dec_j1850/tests/J1850Bus.h"

namespace J1850Bus {

namespace {

constexpr uint32_t code(uint32_t kind, uint32_t low = 0) { return kind << 28 | low; }

} // namespace

uint8_t Crc(const std::vector<uint8_t> &bytes)
{
    // The standard's definition, written here apart from the decoder's: x^8+x^4+x^3+x^2+1,
    // register FFh, inverted at the end.
    uint8_t crc = 0xFF;
    // An empty list skips the loop and gives FFh inverted, 00h, so a lone 00 byte passes as a CRC.
    for (uint8_t b : bytes) {
        crc ^= b;
        for (int i = 0; i < 8; ++i)
            crc = (crc & 0x80) ? uint8_t((crc << 1) ^ 0x1D) : uint8_t(crc << 1);
    }
    return uint8_t(~crc);
}

// ---- VPW ----

Vpw &Vpw::Idle(uint64_t us)
{
    m_train.Space(us * kUs);
    return *this;
}

Vpw &Vpw::Pulse(bool active, uint64_t us)
{
    if (active)
        m_train.Mark(us * kUs);
    else
        m_train.Space(us * kUs);
    return *this;
}

Vpw &Vpw::Sof()
{
    m_train.Mark(200 * kUs);
    m_nextActive = false;
    return *this;
}

Vpw &Vpw::Bit(bool one)
{
    // A 0 is short when passive and long when active: 0x00 goes out as passive 64, active 128,
    // four times over, 768 us in all.
    const bool shortPulse = m_nextActive ? one : !one;
    Pulse(m_nextActive, shortPulse ? 64 : 128);
    m_nextActive = !m_nextActive;
    return *this;
}

Vpw &Vpw::Byte(uint8_t byte)
{
    for (int b = 7; b >= 0; --b)
        Bit((byte >> b) & 1);
    return *this;
}

Vpw &Vpw::Eod()
{
    m_train.Space(200 * kUs);
    m_nextActive = true;
    return *this;
}

Vpw &Vpw::RawFrame(const std::vector<uint8_t> &bytes)
{
    Sof();
    for (uint8_t b : bytes)
        Byte(b);
    return *this;
}

Vpw &Vpw::Frame(const std::vector<uint8_t> &bytes, const Response *response, uint64_t gapUs)
{
    expect(code(0xD), Now());
    Sof();
    for (uint8_t b : bytes) {
        expect(code(0xC, b), Now());
        Byte(b);
    }
    const uint8_t crc = Crc(bytes);
    expect(code(0xB, crc), Now());
    Byte(crc);
    if (response) {
        expect(code(0x7), Now());
        Eod();
        const uint32_t nb = response->nbShort ? 1 : 0;
        expect(code(0x6, nb), Now());
        Pulse(true, response->nbShort ? 64 : 128);
        // Pulse leaves the alternation alone, so it is set by hand: the response's first bit is
        // passive after the active NB.
        m_nextActive = false;
        for (uint8_t b : response->bytes) {
            expect(code(0x5, b), Now());
            Byte(b);
        }
        if (response->withCrc) {
            const uint8_t c = Crc(response->bytes);
            // The decoder checks the CRC only when the NB announces it; else it is a byte.
            expect(int(nb) == m_crcNb ? code(0x9, c) : code(0x5, c), Now());
            Byte(c);
        }
    }
    // Eight bits end active, so the passive gap begins here. A gapUs under 300 would put the
    // boundary past its end.
    const uint64_t gap = Now();
    expect(code(0x4), gap);
    expect(code(0x3), gap + 280 * kUs);
    expect(code(0xE), gap + 300 * kUs);
    return Idle(gapUs);
}

// ---- PWM ----

Pwm &Pwm::Idle(uint64_t us)
{
    m_train.Space(us * kUs);
    return *this;
}

Pwm &Pwm::Cell(uint64_t activeUs, uint64_t cellUs)
{
    m_train.Mark(activeUs * kUs);
    // The test also keeps the unsigned difference from wrapping when the cell is no longer than
    // its active phase.
    if (cellUs > activeUs)
        m_train.Space((cellUs - activeUs) * kUs);
    return *this;
}

Pwm &Pwm::Byte(uint8_t byte, uint64_t lastCellUs)
{
    for (int b = 7; b >= 0; --b)
        Bit((byte >> b) & 1, b == 0 ? lastCellUs : 24);
    return *this;
}

Pwm &Pwm::Frame(const std::vector<uint8_t> &bytes, const Response *response, uint64_t gapUs)
{
    expect(code(0xD), Now());
    Sof();
    for (uint8_t b : bytes) {
        expect(code(0xC, b), Now());
        Byte(b);
    }
    const uint8_t crc = Crc(bytes);
    expect(code(0xB, crc), Now());
    uint64_t last = 0;
    if (response) {
        // Start of the CRC's eighth bit, seven cells (168 us) in; it must be taken before Byte
        // moves Now().
        last = Now() + 7 * 24 * kUs;
        Byte(crc, 48);
        expect(code(0x7), last + 24 * kUs);
        for (uint8_t b : response->bytes) {
            expect(code(0x5, b), Now());
            Byte(b);
        }
        // The PWM response gets its CRC whatever withCrc says.
        const uint8_t c = Crc(response->bytes);
        expect(code(0x9, c), Now());
        last = Now() + 7 * 24 * kUs;
        // The gap is the last cell's own width, so it counts from that bit's start: with 120, the
        // next frame begins 24 us after the boundary at 96.
        Byte(c, gapUs);
    } else {
        last = Now() + 7 * 24 * kUs;
        Byte(crc, gapUs);
    }
    expect(code(0x4), last + 24 * kUs);
    expect(code(0x3), last + 72 * kUs);
    expect(code(0xE), last + 96 * kUs);
    return *this;
}

} // namespace J1850Bus
