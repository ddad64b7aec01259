#pragma once
// The texts of values below 256 under one formatter, flags, radix and width, each value
// formatted once: a report writes the same few byte values again and again, and the radix
// conversion would otherwise run for every cell. Any other value, a new key or a text too
// long to keep goes to the formatter as before, so the texts are the formatter's own.

#include <cstddef>
#include <cstdint>
#include <cstring>

class ByteValueTexts
{
public:
    using Formatter = int (*)(uint32_t flags, uint32_t value, uint32_t radix, int width, char *text, size_t size);

    explicit ByteValueTexts(Formatter format) : m_format(format) {}

    // As the formatter: writes the text of value into text (size bytes) and returns its length.
    int Format(uint32_t flags, uint32_t value, uint32_t radix, int width, char *text, size_t size)
    {
        if (value >= 256 || size < size_t(kText))
            return m_format(flags, value, radix, width, text, size);
        if (flags != m_flags || radix != m_radix || width != m_width) {
            m_flags = flags, m_radix = radix, m_width = width;
            std::memset(m_kept, 0, sizeof m_kept);
        }
        if (const int kept = m_kept[value]) {
            std::memcpy(text, m_texts[value], size_t(kept));
            return kept - 1;
        }
        const int n = m_format(flags, value, radix, width, text, size);
        if (n >= 0 && n < kText && text[n] == 0) {
            std::memcpy(m_texts[value], text, size_t(n) + 1);
            m_kept[value] = uint8_t(n + 1);
        }
        return n;
    }

private:
    static constexpr int kText = 16; // longest kept text with its NUL

    Formatter m_format;
    uint32_t m_flags = 0, m_radix = 0;
    int m_width = -1;          // no key yet
    uint8_t m_kept[256] = {};  // length + 1 of a kept text; 0 none
    char m_texts[256][kText] = {};
};
