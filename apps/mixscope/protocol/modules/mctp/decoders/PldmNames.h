#pragma once
// The names of PLDM types, commands and completion codes, shared by the record table and the
// message detail. Each returns a static text; an empty text means there is no name.

#include <cstdint>

const char *PldmTypeName(unsigned type);                                  // "?" when not listed
const char *PldmCommandName(unsigned type, unsigned command);             // types 0, 2, 4, 5
const char *PldmCompletionCodeName(unsigned type, unsigned command, unsigned code);
const char *PldmGenericCompletionCodeName(unsigned code);
