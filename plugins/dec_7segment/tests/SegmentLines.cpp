/*
 * Builds a line signal step by step and turns it into a capture or raw bytes.
 */
#include "plugins/dec_7segment/tests/SegmentLines.h"

namespace SegmentLines {

Digits &Digits::Hold(uint8_t word, int64_t samples)
{
    m_words.push_back(word);
    // A step starts where the one before ended, the first at 0.
    m_starts.push_back(m_end);
    m_end += samples;
    return *this;
}

Capture Digits::ToCapture(int64_t tail) const
{
    return Capture::FromSteps(m_words, m_starts, m_end + tail);
}

QByteArray Digits::ToRaw(int64_t tail) const
{
    return ToCapture(tail).ToRaw(1);
}

} // namespace SegmentLines
