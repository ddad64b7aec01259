// The built-in defaults of an electrical-validation settings record and the conversion of an
// older, untagged I2C limit block to the tagged layout; the program's settings classes and the
// automation library's tests use both.
#pragma once

#include "common/scope/ev/EvSettings.h"

// Writes the defaults into the fields and every line entry; the three blocks are left as they
// are (a caller that needs them zero clears the record first). Returns the pointer.
EV_SETTINGS *InitEVSettingsDefaults(EV_SETTINGS *settings);

// Converts an untagged (784-byte layout) I2C limit block of 4,096 bytes in place to the tagged
// "I2CV" layout; false for a null pointer or a block that already carries the tag.
bool ConvertI2CLimitBlock(uint8_t *block);
