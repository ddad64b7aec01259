// Where a reply message ends on a byte stream: IEEE 488.2 response messages end at the newline
// outside a definite-length block ("#nN" and N bytes), so a 0x0A inside waveform data never ends
// a read. The header's count is only counted down as bytes arrive; nothing is sized from it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace jxvisa {

class VisaResponseFramer
{
public:
    // Consumes up to n bytes of p, stopping after the byte that ends the message; *ended tells
    // whether it did. Answers the bytes consumed.
    size_t scan(const uint8_t *p, size_t n, bool *ended);
    void reset();
    bool inMessage() const { return m_inMessage; }

private:
    enum State : uint8_t { Text, Hash, Digits, Block };
    State m_state = Text;
    int m_digitsLeft = 0;
    uint64_t m_count = 0;     // the header's count while its digits arrive, then the bytes left
    bool m_inMessage = false; // some byte of a message was consumed and its end not yet seen
};

} // namespace jxvisa
