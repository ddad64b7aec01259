/*
 * Draws bus traffic as a list of level changes on two channels. A cursor counted in samples moves
 * on with each element, SetScl and SetSda stamp their changes with it, and single bits, words and
 * patterns are built on top of them. Calls must follow bus order, because each element starts from
 * the levels the one before left: SDR bits need SCL low, as Start and Restart leave it, while DDR
 * bits and ternary symbols toggle whatever level they find. Build and Raw turn the same list into
 * a capture or into sample bytes.
 */
#include "plugins/dec_i3c/tests/I3cTraffic.h"

#include <algorithm>

I3cBus::I3cBus(int scl, int sda, int64_t half) : m_sclChannel(scl), m_sdaChannel(sda), m_half(half)
{
    // Both lines idle high from the first sample.
    m_changes.push_back({0, m_sclChannel, true});
    m_changes.push_back({0, m_sdaChannel, true});
}

void I3cBus::SetScl(int level)
{
    // A level already present adds no entry, so callers may ask for one without knowing the
    // current state, and entries after the first two are real edges.
    if (level == m_scl)
        return;
    m_scl = level;
    m_changes.push_back({m_t, m_sclChannel, level != 0});
}

void I3cBus::SetSda(int level)
{
    if (level == m_sda)
        return;
    m_sda = level;
    m_changes.push_back({m_t, m_sdaChannel, level != 0});
}

void I3cBus::Idle(int64_t samples) { advance(samples); }

int64_t I3cBus::Start()
{
    SetScl(1);
    SetSda(1);
    advance(m_half);
    const int64_t at = m_t;
    SetSda(0);
    advance(m_half);
    SetScl(0);
    advance(m_half / 2);
    return at;
}

int64_t I3cBus::Restart()
{
    // SDA goes up while SCL is still low; with SCL high the rise would be a STOP.
    SetSda(1);
    advance(m_half / 2);
    SetScl(1);
    advance(m_half);
    const int64_t at = m_t;
    SetSda(0);
    advance(m_half);
    SetScl(0);
    advance(m_half / 2);
    return at;
}

std::pair<int64_t, int64_t> I3cBus::Stop()
{
    SetSda(0);
    advance(m_half / 2);
    const int64_t rise = m_t;
    SetScl(1);
    advance(m_half);
    const int64_t up = m_t;
    SetSda(1);
    advance(m_half);
    return {rise, up};
}

int64_t I3cBus::Bit(int b)
{
    SetSda(b);
    advance(m_half / 2);
    const int64_t rise = m_t;
    SetScl(1);
    advance(m_half);
    SetScl(0);
    // The rest of the low phase keeps rising edges 2 * m_half apart for odd values too: with 5 the
    // parts are 2, 5 and 3.
    advance(m_half - m_half / 2);
    return rise;
}

int64_t I3cBus::Unit(uint32_t nine, int64_t *ninth)
{
    int64_t first = 0;
    for (int k = 8; k >= 0; --k) {
        const int64_t at = Bit(int((nine >> k) & 1));
        if (k == 8)
            first = at;
        if (k == 0 && ninth)
            *ninth = at;
    }
    return first;
}

I3cBus::Header I3cBus::Address(int address, int rnw, int ack)
{
    Header h{};
    for (int k = 6; k >= 0; --k) {
        const int64_t at = Bit((address >> k) & 1);
        if (k == 6)
            h.first = at;
    }
    h.rnw = Bit(rnw);
    h.ninth = Bit(ack);
    return h;
}

int64_t I3cBus::Byte(int byte, bool badParity, int64_t *ninth)
{
    const int ones = __builtin_popcount(unsigned(byte & 0xFF));
    // 0x0B has three one bits and gets a 0; 0x00 has none and gets a 1.
    int t = (ones & 1) ? 0 : 1; // odd parity over the nine bits
    if (badParity)
        t ^= 1;
    return Unit(uint32_t(byte & 0xFF) << 1 | uint32_t(t), ninth);
}

int64_t I3cBus::ReadByte(int byte, int tbit, int64_t *ninth) { return Unit(uint32_t(byte & 0xFF) << 1 | uint32_t(tbit & 1), ninth); }

int64_t I3cBus::I2cByte(int byte, int ack) { return Unit(uint32_t(byte & 0xFF) << 1 | uint32_t(ack & 1)); }

void I3cBus::DaaTarget(uint64_t pid, int bcr, int dcr, int address, bool badParity, int64_t *pidAt)
{
    // PID, BCR and DCR run on as 64 bits with no ninth bit between the bytes.
    for (int k = 47; k >= 0; --k) {
        const int64_t at = Bit(int((pid >> k) & 1));
        if (k == 47 && pidAt)
            *pidAt = at;
    }
    for (int k = 7; k >= 0; --k)
        Bit((bcr >> k) & 1);
    for (int k = 7; k >= 0; --k)
        Bit((dcr >> k) & 1);
    int parity = (__builtin_popcount(unsigned(address & 0x7F)) & 1) ? 0 : 1;
    if (badParity)
        parity ^= 1;
    for (int k = 6; k >= 0; --k)
        Bit((address >> k) & 1);
    Bit(parity);
    Bit(0); // ACK
}

int64_t I3cBus::DdrBit(int b)
{
    SetSda(b);
    advance(m_half / 2);
    const int64_t at = m_t;
    // Each bit takes one edge in either direction. DdrWord uses 20 edges and DdrCrcWord 12, both
    // even, so SCL ends a word at the level it had before.
    SetScl(m_scl ? 0 : 1);
    advance(m_half - m_half / 2);
    return at;
}

uint32_t I3cBus::DdrParity(uint32_t d)
{
    uint32_t odd = 0, even = 0;
    for (int b = 15; b >= 1; b -= 2)
        odd ^= (d >> b) & 1;
    for (int b = 14; b >= 0; b -= 2)
        even ^= (d >> b) & 1;
    // The parity of the even bits is sent inverted. 0x0560 has bit 5 among the odd bits and 10, 8
    // and 6 among the even, so the result is binary 10.
    return odd << 1 | (even ^ 1);
}

uint32_t I3cBus::Crc5(uint32_t crc, uint32_t d)
{
    for (int b = 15; b >= 0; --b) {
        const uint32_t fb = ((d >> b) & 1) ^ ((crc >> 4) & 1);
        // The polynomial is x^5 + x^2 + 1, and the mask keeps the register at five bits. The
        // result can be passed back in as crc to go on with the next word.
        crc = ((crc << 1) & 0x1E) ^ (fb ? 5 : 0);
    }
    return crc;
}

int64_t I3cBus::DdrWord(int preamble, uint32_t payload, bool badParity)
{
    DdrBit((preamble >> 1) & 1);
    DdrBit(preamble & 1);
    uint32_t parity = DdrParity(payload & 0xFFFF);
    if (badParity)
        parity ^= 1;
    const uint32_t word = (payload & 0xFFFF) << 2 | parity;
    int64_t first = 0;
    for (int k = 17; k >= 0; --k) {
        const int64_t at = DdrBit(int((word >> k) & 1));
        if (k == 17)
            first = at;
    }
    return first;
}

int64_t I3cBus::DdrCrcWord(int preamble, uint32_t crc5)
{
    DdrBit((preamble >> 1) & 1);
    DdrBit(preamble & 1);
    const uint32_t word = 0xCu << 6 | (crc5 & 0x1F) << 1 | 1;
    int64_t first = 0;
    for (int k = 9; k >= 0; --k) {
        const int64_t at = DdrBit(int((word >> k) & 1));
        if (k == 9)
            first = at;
    }
    return first;
}

int64_t I3cBus::Symbol(int symbol, int64_t gap)
{
    advance(gap);
    const int64_t at = m_t;
    if (symbol == 0 || symbol == 1)
        SetScl(m_scl ? 0 : 1);
    if (symbol == 0 || symbol == 2)
        SetSda(m_sda ? 0 : 1);
    return at;
}

void I3cBus::SplitTransitions(int64_t apart, int64_t gap)
{
    advance(gap);
    SetScl(m_scl ? 0 : 1);
    advance(apart);
    SetSda(m_sda ? 0 : 1);
}

int64_t I3cBus::TernaryWord(uint32_t value, int64_t gap)
{
    int64_t first = 0;
    for (int pair = 5; pair >= 0; --pair) {
        const uint32_t v = (value >> (3 * pair)) & 7;
        // Three bits reach 7 at most, so the pair 2, 2 is not used; 6 is sent as 2, then 0.
        const int64_t at = Symbol(int(v / 3), gap);
        if (pair == 5)
            first = at;
        Symbol(int(v % 3), gap);
    }
    return first;
}

int64_t I3cBus::SdaBurst(int transitions)
{
    // SCL goes low before SDA is touched, so the burst makes no START or STOP, and SDA is raised
    // so that the first counted transition is a fall.
    if (m_scl) {
        SetScl(0);
        advance(m_half);
    }
    if (!m_sda) {
        SetSda(1);
        advance(m_half);
    }
    const int64_t first = m_t;
    for (int k = 0; k < transitions; ++k) {
        SetSda(m_sda ? 0 : 1);
        advance(m_half);
    }
    SetScl(1);
    advance(m_half);
    return first;
}

int64_t I3cBus::HdrRestart()
{
    const int64_t at = SdaBurst(4);
    SetScl(0);
    advance(m_half);
    return at;
}

int64_t I3cBus::HdrExit()
{
    // Seven transitions, an odd number, leave SDA low when SCL rises, so that the next rise is a
    // STOP. The even counts 4 and 14 of the other patterns leave SDA high.
    const int64_t at = SdaBurst(7);
    SetSda(1); // the STOP
    advance(m_half);
    return at;
}

int64_t I3cBus::TargetReset()
{
    const int64_t at = SdaBurst(14);
    return at;
}

Capture I3cBus::Build(int64_t tail) const { return Capture::FromLevels(m_changes, m_t + tail); }

QByteArray I3cBus::Raw(int64_t tail) const
{
    const int64_t end = m_t + tail;
    QByteArray raw(int(end), '\0');
    std::vector<LevelChange> sorted = m_changes;
    std::stable_sort(sorted.begin(), sorted.end(), [](const LevelChange &a, const LevelChange &b) { return a.index < b.index; });
    uint8_t level = 0;
    size_t k = 0;
    for (int64_t i = 0; i < end; ++i) {
        // Applies the changes due at this sample before it is written, so two lines that switch
        // together appear in the same byte. Channels must be below 8 to fit.
        while (k < sorted.size() && sorted[k].index <= i) {
            const uint8_t bit = uint8_t(1u << sorted[k].channel);
            level = sorted[k].level ? uint8_t(level | bit) : uint8_t(level & ~bit);
            ++k;
        }
        raw[int(i)] = char(level);
    }
    return raw;
}
