#include "plugins/dec_dali/tests/DaliLine.h"

#include <algorithm>
#include <cmath>

DaliLine::DaliLine(uint64_t sampleRate, bool inverted, int32_t channel)
    : m_rate(sampleRate), m_inverted(inverted), m_channel(channel)
{
}

int64_t DaliLine::Sample(double us) const { return int64_t(std::llround(us * double(m_rate) / 1e6)); }

void DaliLine::half(bool active, double us)
{
    if (active != m_active)
        m_changes.push_back({Sample(m_time), m_channel, active == m_inverted});
    m_active = active;
    m_time += us;
}

DaliLine &DaliLine::IdleUs(double us)
{
    half(false, us);
    return *this;
}

DaliLine &DaliLine::Frame(const std::vector<uint8_t> &bytes, double scale, std::mt19937 *random, double edgeJitter)
{
    Sent sent;
    sent.bytes = bytes;
    const double h = kBitUs * scale / 2;
    // Each half bit's length moved by its own draw, so that the edges wander and the frame keeps
    // its length on average; a moved half bit stays within the definition's 10 % of the nominal
    // half bit, whatever the frame's scale.
    auto halfUs = [&] {
        if (!random || edgeJitter == 0)
            return h;
        std::uniform_real_distribution<double> d(-edgeJitter, edgeJitter);
        const double j = d(*random);
        const double nominal = kBitUs / 2;
        return std::clamp(h * (1 + j), nominal * 0.9, nominal * 1.1);
    };
    sent.firstEdge = Now();
    auto bit = [&](bool one) {
        const double first = halfUs();
        half(one, first);
        const double second = halfUs();
        half(!one, second);
    };
    bit(true);
    for (uint8_t b : bytes) {
        sent.byteStarts.push_back(Now());
        for (int k = 7; k >= 0; --k)
            bit(((b >> k) & 1) != 0);
    }
    sent.end = Now();
    // Back to idle after the last bit (a last 0 ends active).
    half(false, 0);
    m_frames.push_back(sent);
    return *this;
}

Capture DaliLine::ToCapture(double tailUs) const
{
    std::vector<LevelChange> all = m_changes;
    // The idle level at sample 0.
    all.insert(all.begin(), {0, m_channel, !m_inverted});
    std::stable_sort(all.begin(), all.end(),
                     [](const LevelChange &a, const LevelChange &b) { return a.index < b.index; });
    return Capture::FromLevels(all, Sample(m_time + tailUs));
}

std::vector<uint8_t> DaliLine::RawBytes(double tailUs) const
{
    const Capture capture = ToCapture(tailUs);
    std::vector<uint8_t> bytes(size_t(capture.End() + 1));
    uint8_t word[16];
    int64_t i = 0;
    while (i <= capture.End()) {
        const int64_t next = capture.Sample(i, word);
        const int64_t stop = next < 0 ? capture.End() + 1 : std::min(next, capture.End() + 1);
        std::fill(bytes.begin() + i, bytes.begin() + stop, word[0]);
        i = stop;
    }
    return bytes;
}

DaliLine &DaliLine::Bits(uint32_t bits, int count, double scale)
{
    const double h = kBitUs * scale / 2;
    auto bit = [&](bool one) {
        half(one, h);
        half(!one, h);
    };
    bit(true);
    for (int k = count - 1; k >= 0; --k)
        bit(((bits >> k) & 1) != 0);
    half(false, 0);
    return *this;
}
