#pragma once
// MCTP packets over I3C private transfers (the packet bytes after the target address, the PEC
// last), written on the I3C bus generator: transport headers with SOM/EOM, sequence numbers,
// tag owner and tags, message bodies, IBIs with their mandatory byte.

#include "plugins/dec_i3c/tests/I3cTraffic.h"

#include <cstdint>
#include <vector>

// The SMBus-style PEC: CRC-8, polynomial 07h, register starting at 0, bitwise, written here on
// its own so that the decoder's table form is checked against a second implementation.
uint8_t ModelPec(const std::vector<uint8_t> &bytes);

struct MctpHeader {
    int destination = 0x08;
    int source = 0x09;
    int som = 1, eom = 1, sequence = 0, tagOwner = 1, tag = 0;
    int ic = 0;
    int type = 0; // message type (only in a packet with SOM)
};

// The four transport header bytes and, with SOM, the IC/type byte.
std::vector<uint8_t> MctpHeaderBytes(const MctpHeader &h, bool withType);

// One packet as the bus carries it: START (or a repeated START when `restart`), the target
// address with RnW 0, the packet bytes, the PEC (computed over the address byte and the bytes
// unless `pec` >= 0 gives the byte sent), STOP unless `stop` is false. The bytes with the
// address first and the PEC last go to `sent` when given.
void WriteMctpPacket(I3cBus &bus, int address, const std::vector<uint8_t> &bytes, int pec = -1, bool restart = false,
                     bool stop = true, std::vector<uint8_t> *sent = nullptr);
