#pragma once
// A small reader over the shared operations, for the tests: the lines one access lists.

#include "common/displayport/DpcdCatalogue.h"
#include "common/displayport/DpcdReader.h"

#include <string>
#include <vector>

namespace jx::dpcd::testing {

// DisplayPort versions "1.0" ... "2.1" and eDP versions "1.2" ... "1.5" by index.
inline DpcdSelection Dp(int index, uint32_t coding = 1)
{
    DpcdSelection s;
    s.dpBit = 1u << index;
    s.codingBit = coding;
    return s;
}

inline DpcdSelection Edp(int edpIndex, int dpIndex = 5, uint32_t coding = 1)
{
    DpcdSelection s = Dp(dpIndex, coding);
    s.edpMode = true;
    s.edpBit = 1u << edpIndex;
    return s;
}

inline constexpr int kDp10 = 0, kDp11a = 1, kDp12 = 2, kDp12a = 3, kDp13 = 4, kDp14 = 5, kDp14a = 6, kDp20 = 7, kDp21 = 8;
inline constexpr int kEdp12 = 0, kEdp13 = 1, kEdp14 = 2, kEdp14a = 3, kEdp14b = 4, kEdp15 = 5;

// The register line, then one line per applicable field: its text, and " | " with the second
// column when there is one. Nothing for an address outside the catalogue.
inline std::vector<std::string> Render(const DpcdCatalogueData &catalogue, uint32_t address, uint64_t value,
                                       const DpcdSelection &selection)
{
    std::vector<std::string> out;
    const DpcdAddressEntry *entry = FindAddress(catalogue, address);
    if (entry == nullptr)
        return out;
    out.push_back(RegisterLine(address, RegisterName(*entry, selection)));
    for (const DpcdFieldDesc *f : Fields(*entry, selection)) {
        const DpcdFieldLine line = RenderField(catalogue, *f, value);
        out.push_back(line.second.empty() && (f->displayFlags & (FlagText | FlagChar)) == 0
                          ? line.text
                          : line.text + " | " + line.second);
    }
    return out;
}

} // namespace jx::dpcd::testing
