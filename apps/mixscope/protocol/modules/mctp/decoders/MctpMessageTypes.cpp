#include "apps/mixscope/protocol/modules/mctp/decoders/MctpMessageTypes.h"

#include "common/crc/Crc8.h"

const char *MctpMessageTypeName(unsigned type)
{
    switch (type) {
    case 0x00: return "MCTP Control";
    case 0x01: return "PLDM";
    case 0x02: return "NC-SI";
    case 0x03: return "Ethernet";
    case 0x04: return "NVMe-MI";
    case 0x05: return "SPDM";
    case 0x06: return "Secured Messages";
    case 0x07: return "CXL FM API";
    case 0x08: return "CXL CCI";
    case 0x09: return "PCIe-MI";
    case 0x7E: return "Vendor PCI";
    case 0x7F: return "Vendor IANA";
    default: return "Reserved";
    }
}

// The common SMBus PEC under the name the MCTP record builders use; one CRC-8 serves every bus.
uint8_t PecCrc8(const uint8_t *bytes, int count)
{
    if (count <= 0 || !bytes)
        return 0;
    return Crc8::SmbusPec(bytes, size_t(count));
}
