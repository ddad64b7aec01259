/*
 * Reads the file afresh on each call, so a change shows at the next query.
 */
#include "sim/cable/UsbCable.h"

#include <cstdio>
#include <cstring>

namespace sim {

namespace {
constexpr char kPulled[] = "out";
}

bool UsbCable::pluggedIn() const
{
    if (!connected())
        return true;
    FILE *f = std::fopen(m_path.c_str(), "rbe");
    if (!f)
        return true;
    char text[8] = {};
    const size_t n = std::fread(text, 1, sizeof text - 1, f);
    std::fclose(f);
    // Only the first three bytes count: "out\n" unplugs too.
    return !(n >= 3 && std::memcmp(text, kPulled, 3) == 0);
}

} // namespace sim
