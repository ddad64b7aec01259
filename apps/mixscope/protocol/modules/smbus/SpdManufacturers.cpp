// The JEP106 manufacturer names the SPD decode names in the banks 3 to 6, by the code byte as
// the EEPROM stores it (parity bit included). Codes without an entry print as hexadecimal.
#include "apps/mixscope/protocol/modules/smbus/SMBusDevices.h"

#include <iterator>

namespace {

struct Maker
{
    int bank;
    int code;
    const char *name;
};

const Maker kMakers[] = {
    {3, 0x01, "Camintonn Corporation"},
    {3, 0xFE, "Elpida"},
    {4, 0x01, "Solectron"},
    {6, 0xFE, "W5 Networks"},
};

} // namespace

const char *SpdManufacturerName(int bank, int code)
{
    if (bank < 3 || bank > 6)
        return nullptr;
    for (const Maker &m : kMakers)
        if (m.bank == bank && m.code == code)
            return m.name;
    return nullptr;
}
