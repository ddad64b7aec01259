// What the parts of PA_USBList share: the time-outs of its exchanges and small byte helpers.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace acqlink::usblist {

constexpr uint32_t kControlTimeoutMs = 1000;
constexpr uint32_t kBulkOutTimeoutMs = 5000;

inline void putU32(uint8_t *p, uint32_t v) { std::memcpy(p, &v, 4); }
inline uint32_t getU32(const uint8_t *p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// The whole file; `found` false when it cannot be opened.
std::vector<uint8_t> readWholeFile(const std::string &path, bool &found);

} // namespace acqlink::usblist
