#pragma once
// What every reader of the DPCD catalogue does the same way: find an address, pick the register
// variant and the fields that apply to the selected versions and coding, take a field's value and
// its text, and render the register and field lines. The readers' own additions (numbering of
// multi-byte accesses, repeater suffixes, computed texts, 00080h's rule) stay with them.

#include "common/displayport/DpcdRecords.h"

#include <string>
#include <vector>

namespace jx::dpcd {

// The reader's settings: one DisplayPort version bit, or in eDP mode one eDP version bit (with
// the DisplayPort bit the reader derives from it), and one coding bit (1 8b/10b, 2 128b/132b).
struct DpcdSelection
{
    uint32_t dpBit = 0x20;
    uint32_t edpBit = 0;
    uint32_t codingBit = 1;
    bool edpMode = false;
    // In eDP mode, a register name variant applies only by its eDP versions (a variant without
    // eDP versions never names an eDP register), as the AUX analyser names them.
    bool edpNamesOnly = false;
};

// The first entry with this address, or null.
const DpcdAddressEntry *FindAddress(const DpcdCatalogueData &catalogue, uint32_t address);

// Whether a record with these masks applies: in eDP mode a record with eDP versions is judged by
// them, any other by its DisplayPort versions; the coding must match as well.
bool DpcdApplies(uint32_t dpVersions, uint32_t edpVersions, uint32_t codings, const DpcdSelection &selection);

// The register variant that names the entry: the last that applies, else the first.
const DpcdRegisterEntry &RegisterName(const DpcdAddressEntry &entry, const DpcdSelection &selection);

// The entry's field records that apply, in list order, up to the end record (at most
// kDpcdFieldListBound records are walked).
std::vector<const DpcdFieldDesc *> Fields(const DpcdAddressEntry &entry, const DpcdSelection &selection);

// The field's value in the register value, or -1 when its bit range is negative.
int64_t FieldValue(const DpcdFieldDesc &field, uint64_t registerValue);

// The row count of a value table of this build (0 for a table the build does not hold).
uint32_t TableRowCount(const DpcdCatalogueData &catalogue, DpcdValueTable table);

// The row of the field's table for the value, when the field shows text and the value is below
// the table's row count; null otherwise. No row past the count is read.
const DescTextRow *FieldText(const DpcdCatalogueData &catalogue, const DpcdFieldDesc &field, int64_t value);

// "%05Xh %s": 00002h MAX_LANE_COUNT.
std::string RegisterLine(uint32_t address, const DpcdRegisterEntry &name);

// One field's line as both readers render it.
struct DpcdFieldLine
{
    std::string label;  // "   [%d]%s" or "   [%d:%d]%s"
    std::string number; // decimal, or hexadecimal ("%02Xh" above four bits, else "%X")
    std::string text;   // label and number, then " (computed)" for a computed field given its text
    std::string second; // the second column: the row text, the character, or "RESERVED" past the rows
};

// `computed` is the reader's own text for a FlagComputed field (empty: none).
DpcdFieldLine RenderField(const DpcdCatalogueData &catalogue, const DpcdFieldDesc &field, uint64_t registerValue,
                          const std::string &computed = {});

} // namespace jx::dpcd
