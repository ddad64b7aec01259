#pragma once
// The DPCD address list the DisplayPort AUX condition editor offers, its reload and the
// protocol analyser's DP AUX filter: one walk over the DPCD catalogue, so that a list position
// means the same address to all of them (the filter's list runs on past 00265h).

#include <QString>

#include <cstdint>
#include <vector>

namespace jx::triggers::dpaux {

struct DpAuxAddressItem
{
    uint32_t address;  // 20 bits
    QString name;      // the register's name
};

// The listed registers in ascending address order: 00000h DPCD_REV first, the DFPX range
// 00081h to 0008Fh left out, and 00265h last.
const std::vector<DpAuxAddressItem> &DpAuxAddressList();

// The protocol analyser's DP AUX filter list: the same walk without the 00265h end, the first
// 1024 registers (one per filter tick).
const std::vector<DpAuxAddressItem> &DpAuxFilterAddressList();

// "%1h %2": the address in five upper-case hex digits and the name ("00100h LINK_BW_SET").
QString DpAuxAddressText(const DpAuxAddressItem &item);

// The index of a listed address in DpAuxAddressList; -1 when it is not listed.
int DpAuxAddressIndex(uint32_t address);

} // namespace jx::triggers::dpaux
