#pragma once
// The MST sideband messages of the AUX report: a request written to the DOWN_REQ area (01000h)
// or a reply read from the reply area (01400h-014FFh), taken apart into header and body fields.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace DpAux {

using SidebandLines = std::vector<std::pair<std::string, std::string>>; // name, value

// Where a reply's body stopped when the buffered bytes ran out: the message, the next field of
// its list (with the group and repeat it sits in) and the values read so far, which later counts
// and conditions refer to. A long reply comes as several sideband transactions, each read from
// the reply area and printed on its own; the next one whose header does not start a message
// continues the body here.
struct SidebandBody {
    int message = -1; // index in the reply table; -1: no body pending
    size_t field = 0;
    uint32_t group = 0;
    size_t inGroup = 0;
    uint32_t repeat = 0;
    std::vector<uint32_t> values;

    bool Pending() const { return message >= 0; }
};

// The lines of a request: the header block, then, for a known request identifier, the body.
SidebandLines SidebandRequest(const std::vector<uint8_t> &bytes);
// The lines of a reply; a body running past the bytes ends at its last whole field and is kept in
// `body`, so that the next part (its header without Start_Of_Message) continues it from its own
// body's first byte. A part that starts a message drops a kept body.
SidebandLines SidebandReply(const std::vector<uint8_t> &bytes, SidebandBody &body);

} // namespace DpAux
