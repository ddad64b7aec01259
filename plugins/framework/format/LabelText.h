#pragma once
// What DataConv bodies share: the record a call names (one code, or the last code of a counted
// list), the palette colours of a label, and the rule that a label reported as made (1) always
// has a text, even an empty one.

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>

// A counted list holds 1..31 codes: the host groups at most 31 records of one position.
constexpr uint32_t kMaxListedCodes = 31;

struct LabelCode {
    bool valid = false; // false: a list whose count is outside 1..31 (no label)
    uint32_t code = 0;  // the code itself, or the last code of the list
    uint32_t count = 0; // codes the call names (1 for a single code)
};

// The call's code: with kCfgRecordList in the display flags the value is the address of a count
// and that many codes, and the count is checked before any code is read.
LabelCode LabelCodeOf(const _PLUGINCFG *cfg, uint64_t value);

// The label's colours from palette index `index`, and the label mode (24 for these decoders).
void SetPaletteLabel(_PLUGINCFG *cfg, int index, uint32_t mode = 24);

// Writes the label text (bounded, terminated; an empty text when `label` is empty) and returns 1.
int32_t PutLabel(char *text, int32_t size, const std::string &label);
// Leaves an empty text and returns 0: a record without a label.
int32_t NoLabel(char *text, int32_t size);
