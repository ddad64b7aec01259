/*
 * Turns a bank number and a code byte into a manufacturer name, giving null for a bank not
 * carried, even parity or an empty row.
 */
#include "plugins/dec_smbus/interp/Jep106.h"

#include "plugins/dec_smbus/interp/Jep106Names.h"

namespace SMBus::Spd {

namespace {

bool jep106OddParity(int code)
{
    int ones = 0;
    for (int b = 0; b < 8; ++b)
        ones += (code >> b) & 1;
    return (ones & 1) != 0;
}

} // namespace

bool Jep106BankCarried(int bank)
{
    return bank >= 1 && bank <= kJep106Banks && Jep106Data::kCarried[bank - 1];
}

const char *Jep106Name(int bank, int code)
{
    if (!Jep106BankCarried(bank) || code < 0 || code > 0xFF || !jep106OddParity(code))
        return nullptr;
    // 0x80 and 0x7F both have odd parity, yet leave 0 and 127 here, outside the 126 names.
    const int index = code & 0x7F;
    if (index < 1 || index > 126)
        return nullptr;
    return Jep106Data::kNames[bank - 1][index - 1];
}

} // namespace SMBus::Spd
