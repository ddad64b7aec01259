#include "plugins/dec_7segment/tests/SegmentLines.h"

namespace SegmentLines {

Digits &Digits::Hold(uint8_t word, int64_t samples)
{
    m_words.push_back(word);
    m_starts.push_back(m_end);
    m_end += samples;
    return *this;
}

Capture Digits::ToCapture(int64_t tail) const
{
    std::vector<LevelChange> changes;
    uint8_t initial[16] = {};
    if (!m_words.empty())
        initial[0] = m_words[0];
    for (size_t k = 1; k < m_words.size(); ++k)
        for (int c = 0; c < 8; ++c)
            if (((m_words[k] ^ m_words[k - 1]) >> c) & 1)
                changes.push_back({m_starts[k], c, ((m_words[k] >> c) & 1) != 0});
    return Capture::FromLevels(changes, m_end + tail, initial);
}

QByteArray Digits::ToRaw(int64_t tail) const
{
    return ToCapture(tail).ToRaw(1);
}

} // namespace SegmentLines
