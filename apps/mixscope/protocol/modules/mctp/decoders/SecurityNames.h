#pragma once
// The names of SPDM request/response codes, error codes and standards bodies, NVMe-MI statuses
// and opcodes, and CXL command opcodes and return codes, shared by the record table and the
// message detail. Each returns a static text; an empty text means there is no name, and the
// caller shows the bare number.

#include <cstdint>

const char *SpdmCodeName(unsigned code);
const char *SpdmErrorCodeName(unsigned code);
const char *SpdmStandardsBodyName(unsigned id);
const char *NvmeMiStatusName(unsigned status);
// opcode -1: no opcode (a response, or a message too short to hold one); a named opcode takes
// precedence over the generic name of its range.
const char *NvmeMiOpcodeName(int nmimt, int opcode);
const char *CxlMemDevCommandName(int opcode); // message type 8
const char *CxlFmApiCommandName(int opcode);  // message type 7
const char *CxlReturnCodeName(unsigned code);
