#pragma once
// The JEDEC manufacturer identification codes (JEP106) the SPD decoders name: per bank, the
// name of each code byte with its odd-parity bit 7.

namespace SMBus::Spd {

// The highest bank number a name can be asked for; the banks carried among 1 to it are those
// Jep106BankCarried says.
constexpr int kJep106Banks = 8;

// Whether the names of JEP106 bank `bank` (1 = no continuation code before the code) are carried.
bool Jep106BankCarried(int bank);

// The manufacturer of `code` (bit 7 the odd-parity bit) in JEP106 bank `bank` (1 = no
// continuation code before it); null when the bank is not carried, the parity is wrong or the
// code has no name.
const char *Jep106Name(int bank, int code);

} // namespace SMBus::Spd
