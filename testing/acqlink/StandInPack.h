// Contents of the stand-in firmware store, shared by the stand-in library and the tests that
// compare what the simulated analyser received.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace standin {

struct Mode
{
    uint32_t uid;
    int32_t type;       // 1 logic-analyser, 2 protocol-analyser, 3 auxiliary
    const char *name;
    uint32_t size;      // image bytes
    uint32_t demoSize;
};

const std::vector<Mode> &modes();
bool packExists(const std::string &name);
const Mode *find(uint32_t uid);
std::vector<uint8_t> image(const Mode &m);
std::vector<uint8_t> demo(const Mode &m);

// The start-up images are controller images: "CY", sections, entry address.
constexpr uint32_t kStartupEntry = 0x1234;
std::vector<uint8_t> startupImage(uint32_t uid);

} // namespace standin
