#pragma once
// The CEC records as label texts and colours (DataConv), and the names the labels and the report
// share: logical addresses, acknowledge values and opcodes.

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>

namespace Cec {

// "TV (0)" ... "Broadcast (15)" for 0..15.
const char *AddressName(uint32_t address);
// "ACK OK", "NOT ACK", "UNKNOW ACK" for 0..2.
const char *AckName(uint32_t value);
// The opcode's name, nullptr for an opcode without one.
const char *OpcodeName(uint32_t opcode);
// "Undefined OPCode (%020X)".
std::string UndefinedOpcode(uint32_t opcode);
// "%s -> %s" of the initiator (high nibble) and destination (low nibble).
std::string HeaderNames(uint32_t header);

// The report format of the last Analysis, which the labels of headers and opcodes follow.
void RememberLabelFormat(bool advanced);
bool LabelFormatAdvanced();

// DataConv of one code: 0 for idle and the end record (bit 27 set), else 1.
int32_t LabelOf(_PLUGINCFG *cfg, uint32_t code, char *text, int32_t size);

} // namespace Cec
