#pragma once
// The report's field descriptions of the M-PESTI payload bytes: one line per field, "%-8s %s = "
// (the bit range padded to eight, the field's name) and its value, each ended by a line feed.

#include <cstdint>
#include <string>

struct MPestiPacketContext {
    uint32_t deviceClass = 0; // from the payload header's byte 1
    uint32_t laneWidth = 0;   // from the last end-point descriptor's byte 2
};

namespace MPestiFieldText {

// Each gives false, and no text, when the description would reach 1024 characters.
bool Header(int index, uint32_t value, MPestiPacketContext &context, std::string *text);
bool EndPoint(int index, uint32_t value, MPestiPacketContext &context, std::string *text);
bool DstWire(int index, uint32_t value, std::string *text);
bool VwInput(uint32_t value, const MPestiPacketContext &context, std::string *text);
bool VwOutput(uint32_t value, const MPestiPacketContext &context, std::string *text);

} // namespace MPestiFieldText
