#pragma once
// Cell texts a report makes once: the text of a key (a byte value, an address, a command's
// fields) is made the first time the report asks for it and kept for the rest of the report.
// For texts that depend only on the key and on settings fixed for the report.

#include <cstddef>
#include <string>
#include <vector>

class OnceTexts
{
public:
    explicit OnceTexts(size_t keys) : m_texts(keys), m_made(keys, false) {}

    // The text of key (below the count of keys), made by make() the first time.
    template <typename Make>
    const std::string &Get(size_t key, Make make)
    {
        if (!m_made[key]) {
            m_texts[key] = make();
            m_made[key] = true;
        }
        return m_texts[key];
    }

private:
    std::vector<std::string> m_texts;
    std::vector<bool> m_made;
};
