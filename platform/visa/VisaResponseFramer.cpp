/*
 * Runs a byte stream through a small state machine to find the newline that ends a message. The
 * state lives in members, so a header or block may be split between scan calls at any byte. The
 * end of a message resets it, ready for the next.
 */
#include "platform/visa/VisaResponseFramer.h"

namespace jxvisa {

void VisaResponseFramer::reset()
{
    m_state = Text;
    m_digitsLeft = 0;
    m_count = 0;
    m_inMessage = false;
}

size_t VisaResponseFramer::scan(const uint8_t *p, size_t n, bool *ended)
{
    *ended = false;
    size_t i = 0;
    while (i < n) {
        if (m_state == Block) {
            // The bulk of a waveform: skipped in one step, whatever it holds.
            const uint64_t take = m_count < uint64_t(n - i) ? m_count : uint64_t(n - i);
            i += size_t(take);
            m_count -= take;
            m_inMessage = true;
            if (m_count == 0)
                m_state = Text;
            continue;
        }
        const uint8_t b = p[i++];
        m_inMessage = true;
        switch (m_state) {
        case Hash:
            if (b >= '1' && b <= '9') {
                // In "#16ab\ncde" one digit is awaited, the 6 becomes the count, and the six bytes
                // through e are skipped, newline included.
                m_digitsLeft = b - '0';
                m_count = 0;
                m_state = Digits;
                continue;
            }
            m_state = Text; // "#0" (indefinite length) and malformed headers end at the newline
            break;
        case Digits:
            if (b >= '0' && b <= '9') {
                m_count = m_count * 10 + uint64_t(b - '0'); // at most 9 digits: no overflow
                if (--m_digitsLeft == 0)
                    m_state = m_count ? Block : Text;
                continue;
            }
            m_state = Text;
            break;
        default:
            break;
        }
        if (b == '\n') {
            reset();
            *ended = true;
            return i;
        }
        // A byte that broke a header gets here too, so the second # of "##" starts a new one.
        if (b == '#')
            m_state = Hash;
    }
    return i;
}

} // namespace jxvisa
