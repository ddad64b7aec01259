#include "testing/acqlink/StandInPack.h"

#include <cstring>

namespace standin {

const std::vector<Mode> &modes()
{
    // Built once and kept until the program ends, so pointers from find() stay valid. A mode's
    // position is its store index: "Default" is 8.
    static const std::vector<Mode> m = {
        {12, 3, "STARTUP", 0, 0},
        {23, 3, "STARTUP5", 0, 0},
        {18, 3, "RECOVERY", 1000, 0},
        {10, 3, "AUXREAD", 700, 0},
        {11, 3, "AUXDATA", 64, 0},
        {0x110041A, 2, "I2C", 1500, 0},
        {0x120041A, 2, "I2C-130", 1600, 0},
        {0x1200096, 2, "SPI-130", 1700, 0},
        {200, 2, "Default", 2000, 3000},
        {300, 2, "Bus300", 5000, 2048},
        {0x220012C, 2, "Bus300X", 5100, 0},
        {610, 2, "spi", 6100, 0},
        {612, 2, "Spi1G", 6120, 0},
        {613, 2, "SPI500", 6130, 0},
        {615, 2, "SPI2G", 6150, 0},
        {7612, 2, "SPI1G-OC", 7612, 0},
        {0x2200262, 2, "SPI-X", 6200, 0},
        {0x2200265, 2, "SPI500-X", 6250, 0},
        {1300, 1, "LA1300", 600000, 0},
        {2730, 1, "MSO", 4000, 0},
        {21, 1, "LA21", 3000, 0},
        {22, 1, "LA22", 3100, 1024},
        {2230, 1, "MSO30", 4200, 0},
        {8300, 1, "LA1300-OC", 3300, 0},
        // What the program's start-up preparation selects on family-4 instruments (auxiliary
        // here, so that no model's mode list changes).
        {2240, 3, "PREP2240", 2240, 0},
        {19, 3, "IDLE19", 1900, 0},
    };
    return m;
}

bool packExists(const std::string &name)
{
    return name == "LAFwPack.bin" || name == "QVFWPack.bin" || name == "KXFWPack.bin" || name == "ZDFWPack.bin"
           || name == "ZD5FWPack.bin";
}

const Mode *find(uint32_t uid)
{
    for (const Mode &m : modes())
        if (m.uid == uid)
            return &m;
    return nullptr;
}

std::vector<uint8_t> startupImage(uint32_t uid)
{
    std::vector<uint8_t> out = {'C', 'Y', 0, 0};
    // Appends the lowest byte first: 0x1234 becomes 34 12 00 00.
    auto put = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    // A section longer than one 2048-byte piece, and a short one.
    const uint32_t words[2] = {750, 4};
    const uint32_t address[2] = {0x0000, 0xE600};
    // Each section is its word count, its address and four bytes per word. The term s * 101 makes
    // the two sections start differently: for uid 12 with 156 and 1.
    for (int s = 0; s < 2; ++s) {
        put(words[s]);
        put(address[s]);
        for (uint32_t i = 0; i < words[s] * 4; ++i)
            out.push_back(static_cast<uint8_t>(uid * 13 + s * 101 + i * 3));
    }
    // A word count of 0 ends the sections; the entry address follows it.
    put(0);
    put(kStartupEntry);
    return out;
}

std::vector<uint8_t> image(const Mode &m)
{
    if (m.uid == 12 || m.uid == 23)
        return startupImage(m.uid);
    std::vector<uint8_t> out(m.size);
    // The term i >> 8 keeps 256-byte blocks from being equal, so a swapped or repeated block
    // shows: for uid 200, byte 0 is 56 and byte 256 is 57.
    for (uint32_t i = 0; i < m.size; ++i)
        out[i] = static_cast<uint8_t>(m.uid * 31 + i * 7 + (i >> 8));
    return out;
}

std::vector<uint8_t> demo(const Mode &m)
{
    std::vector<uint8_t> out(m.demoSize);
    // Depends on the position only, so all modes share the pattern A0, A1, A2 and so on, repeating
    // after 256 bytes.
    for (uint32_t i = 0; i < m.demoSize; ++i)
        out[i] = static_cast<uint8_t>(0xA0 ^ i);
    return out;
}

} // namespace standin
