#pragma once
// The analyser module's way with "mctp_address.txt": the file written from the two address
// bitmaps of the module's settings (static I2C devices and MCTP endpoints), and read back into
// flag tables at every decode start. It differs from the plug-in's list reader: "StaticI2C"
// marks a known non-MCTP device, an address listed twice keeps the flags of both lines, and
// names are compared exactly (a lower-case name counts as none).

#include <cstdint>
#include <string>

namespace mctp {

// The family an address carries in the default plan, or null.
const char *DefaultAddressTypeName(int address);
// One of the eight MCTP family names, exactly.
bool IsMctpTypeName(const std::string &text);
// The name an address gets in the file written from the bitmaps (16 bytes each, bit a mod 8 of
// byte a / 8).
const char *AddressMapLineName(int address, const uint8_t *staticMap, const uint8_t *mctpMap);
// Writes the 128 lines through a sibling file renamed into place, so that a failed write leaves
// the old file whole; false when it could not be written.
bool WriteAddressMapFile(const std::string &path, const uint8_t *staticMap, const uint8_t *mctpMap);
// Clears listed (256 entries) and mctp (128 entries), then sets the entries of the file's
// addresses: listed for an MCTP name or "StaticI2C", mctp for an MCTP name. False when the file
// cannot be opened (the tables stay clear).
bool ReadAddressMapFile(const std::string &path, uint8_t *listed, uint8_t *mctp);

} // namespace mctp
