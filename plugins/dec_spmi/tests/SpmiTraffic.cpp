/*
 * Turns strings of bus symbols into timed level changes on two channels. Clock reads the symbols,
 * Ssc and Bit set levels and move the shared time m_t forward, and Build makes a capture of the
 * collected changes. A level is recorded only when it differs from the last one.
 */
#include "plugins/dec_spmi/tests/SpmiTraffic.h"

// The bus starts with forty quiet half periods, 200 samples at the default half.
SpmiBus::SpmiBus(int sclk, int sdata, int64_t half) : m_sclkCh(sclk), m_sdataCh(sdata), m_half(half), m_t(40 * half) {}

void SpmiBus::SetSclk(int level)
{
    if (level != m_sclk)
        m_changes.push_back({m_t, m_sclkCh, level != 0});
    m_sclk = level;
}

void SpmiBus::SetSdata(int level)
{
    if (level != m_sdata)
        m_changes.push_back({m_t, m_sdataCh, level != 0});
    m_sdata = level;
}

// Leaves SCLK alone and so relies on it being low, as Bit leaves it.
int64_t SpmiBus::Ssc()
{
    SetSdata(0);
    m_t += m_half;
    const int64_t rise = m_t;
    SetSdata(1);
    m_t += 2 * m_half;
    SetSdata(0);
    m_t += m_half;
    return rise;
}

int64_t SpmiBus::Bit(int b)
{
    SetSclk(1);
    SetSdata(b);
    m_t += m_half;
    const int64_t fall = m_t;
    SetSclk(0);
    m_t += m_half;
    return fall;
}

std::vector<int64_t> SpmiBus::Clock(const std::string &bits)
{
    std::vector<int64_t> at;
    for (char c : bits) {
        if (c == 'S') {
            Ssc();
        } else if (c == '_') {
            SetSdata(0);
            m_t += 20 * m_half;
        } else if (c == '0' || c == '1') {
            at.push_back(Bit(c - '0'));
        }
    }
    return at;
}

std::string SpmiBus::BitsOf(uint32_t value, int count)
{
    std::string s;
    for (int i = count - 1; i >= 0; --i)
        s += char('0' + ((value >> i) & 1));
    return s;
}

std::string SpmiBus::Byte(uint32_t value, bool badParity)
{
    const std::string b = BitsOf(value, 8);
    const int ones = __builtin_popcount(value & 0xFF);
    // 0x11 has two ones, so the bit is 1 and the total odd; badParity inverts it.
    const bool one = (ones % 2 == 0) != badParity;
    return b + (one ? "1" : "0");
}

std::string SpmiBus::Command(uint32_t address, uint32_t command)
{
    const std::string b = BitsOf(address, 4) + BitsOf(command, 8);
    const int ones = __builtin_popcount((address & 0xF) << 8 | (command & 0xFF));
    return "S" + b + (ones % 2 == 0 ? "1" : "0");
}

Capture SpmiBus::Build(int64_t tail) const { return Capture::FromLevels(m_changes, m_t + tail); }
