/*
 * Turns calls that describe bus activity into a list of level changes on two channels. The methods
 * share the clock m_t, counted in samples: waiting moves it on, and a change of level is noted at
 * its current value. Frame joins the start condition, the bits and the idle time, while the static
 * helpers prepare its bit string beforehand. Build can then make a capture from the changes so
 * far.
 */
#include "plugins/dec_rffe/tests/RffeTraffic.h"

RffeBus::RffeBus(int sclk, int sdata, int64_t half) : m_sclkCh(sclk), m_sdataCh(sdata), m_half(half)
{
    m_t = 20 * half;
}

void RffeBus::SetSclk(int level)
{
    // Setting the level the line already has adds no change, so callers need not track it.
    if (level != m_sclk)
        m_changes.push_back({m_t, m_sclkCh, level != 0});
    m_sclk = level;
}

void RffeBus::SetSdata(int level)
{
    if (level != m_sdata)
        m_changes.push_back({m_t, m_sdataCh, level != 0});
    m_sdata = level;
}

void RffeBus::Idle(int64_t samples) { m_t += samples; }

int64_t RffeBus::Ssc(int64_t width, int64_t gap)
{
    // The rise is kept before the clock moves, as it is the position callers get back.
    const int64_t rise = m_t;
    SetSdata(1);
    m_t += width > 0 ? width : 2 * m_half;
    SetSdata(0);
    // The first bit's low phase ends at the first rising edge.
    m_t += (gap > 0 ? gap : m_half) - m_half;
    return rise;
}

int64_t RffeBus::Bit(int b, int64_t half, bool early)
{
    const int64_t h = half > 0 ? half : m_half;
    // Driven early: just after the falling edge before, so that edge still samples the old bit.
    if (early) {
        // The clock steps one sample past the falling edge for this change and then back, so the
        // low phase keeps its full length.
        m_t += 1;
        SetSdata(b);
        m_t -= 1;
    }
    m_t += h;
    const int64_t rise = m_t;
    SetSclk(1);
    if (!early)
        SetSdata(b);
    m_t += h;
    SetSclk(0);
    return rise;
}

std::vector<int64_t> RffeBus::Bits(const std::string &bits, int64_t slaveHalf, bool early)
{
    std::vector<int64_t> at;
    for (char c : bits) {
        // Other characters are skipped and add no position to the result.
        if (c == '0' || c == '1')
            at.push_back(Bit(c - '0'));
        else if (c == 'a' || c == 'b')
            at.push_back(Bit(c - 'a', slaveHalf, early));
    }
    return at;
}

char RffeBus::ParityOf(const std::string &bits)
{
    int ones = 0;
    for (char c : bits)
        ones += c == '1' || c == 'b';
    // The parity bit makes the number of ones odd: 0x5A has four, so its parity is '1'.
    return ones % 2 ? '0' : '1';
}

std::string RffeBus::BitsOf(uint32_t value, int count)
{
    std::string s;
    for (int i = count - 1; i >= 0; --i)
        s += char('0' + ((value >> i) & 1));
    return s;
}

std::string RffeBus::CommandFrame(uint32_t sa, uint32_t command, bool badParity)
{
    std::string bits = BitsOf(sa, 4) + BitsOf(command, 8);
    char p = ParityOf(bits);
    if (badParity)
        p = p == '1' ? '0' : '1';
    return bits + p;
}

std::string RffeBus::Field(uint32_t byte, bool badParity)
{
    std::string bits = BitsOf(byte, 8);
    char p = ParityOf(bits);
    if (badParity)
        p = p == '1' ? '0' : '1';
    return bits + p;
}

std::vector<int64_t> RffeBus::Frame(const std::string &bits, int64_t idle, int64_t slaveHalf, bool early)
{
    Ssc();
    std::vector<int64_t> at = Bits(bits, slaveHalf, early);
    // The bus park level stays for a while before the line is let go.
    Idle(m_half);
    // A frame that ends on a 1 would otherwise leave SDATA high, and the next Ssc would produce no
    // rising edge.
    SetSdata(0);
    Idle(idle > 0 ? idle : 20 * m_half);
    return at;
}

Capture RffeBus::Build(int64_t tail) const { return Capture::FromLevels(m_changes, m_t + tail); }
