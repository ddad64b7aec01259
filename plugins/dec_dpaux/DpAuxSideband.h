#pragma once
// The MST sideband messages of the AUX report: a request written to the DOWN_REQ area (01000h)
// or a reply read from the reply area (01400h-014FFh), taken apart into header and body fields.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace DpAux {

using SidebandLines = std::vector<std::pair<std::string, std::string>>; // name, value

// The lines of a request: the header block, then, for a known request identifier, the body.
SidebandLines SidebandRequest(const std::vector<uint8_t> &bytes);
// The lines of a reply; a body running past the bytes ends at its last whole field.
SidebandLines SidebandReply(const std::vector<uint8_t> &bytes);

} // namespace DpAux
