// The start-up images compiled into the library, by their resource path.
#pragma once

#include <cstdint>
#include <vector>

namespace usbport {

// False when no image has that path.
bool startupImage(const char *path, std::vector<uint8_t> &out);

} // namespace usbport
