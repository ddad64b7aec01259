#include "SyntheticImage.h"

namespace {

// xorshift32: the same bytes on every build.
class Pseudo
{
public:
    explicit Pseudo(uint32_t seed) : m_state(seed ? seed : 0x9e3779b9u) {}
    uint8_t next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return static_cast<uint8_t>(m_state >> 24);
    }

private:
    uint32_t m_state;
};

void putWordBigEndian(std::vector<uint8_t> &out, uint32_t word)
{
    for (int i = 3; i >= 0; --i)
        out.push_back(static_cast<uint8_t>(word >> (8 * i)));
}

void putWordLittleEndian(std::vector<uint8_t> &out, uint32_t word)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(word >> (8 * i)));
}

} // namespace

std::vector<uint8_t> syntheticFpgaImage(uint32_t uid, const std::string &name)
{
    std::vector<uint8_t> image;
    for (int i = 0; i < 8; ++i)
        putWordBigEndian(image, 0xFFFFFFFFu);
    putWordBigEndian(image, 0xAA995566u);
    putWordBigEndian(image, uid);
    std::string label = name;
    label.resize(16, '\0');
    image.insert(image.end(), label.begin(), label.end());
    Pseudo pseudo(uid * 2654435761u);
    for (int i = 0; i < 96 * 1024; ++i)
        image.push_back(pseudo.next());
    return image;
}

std::vector<uint8_t> syntheticStartupImage(uint32_t uid)
{
    // The controller's boot image form: "CY" and two header bytes, then sections of a u32 word
    // count, a u32 load address and the words, then a zero count and the entry address.
    std::vector<uint8_t> image = {'C', 'Y', 0, 0};
    Pseudo pseudo(uid * 40503u + 1u);
    const uint32_t kSectionWords = 1024;
    for (uint32_t section = 0; section < 4; ++section) {
        putWordLittleEndian(image, kSectionWords);
        putWordLittleEndian(image, section * kSectionWords * 4);
        for (uint32_t i = 0; i < kSectionWords * 4; ++i)
            image.push_back(pseudo.next());
    }
    putWordLittleEndian(image, 0);
    putWordLittleEndian(image, 0);   // entry address
    return image;
}
