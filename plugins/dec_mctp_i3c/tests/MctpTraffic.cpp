/*
 * Builds MCTP test packets in two steps: MctpHeaderBytes makes the header bytes, and
 * WriteMctpPacket puts them with the body on the bus, closed by the PEC that ModelPec computes.
 */
#include "plugins/dec_mctp_i3c/tests/MctpTraffic.h"

uint8_t ModelPec(const std::vector<uint8_t> &bytes)
{
    uint8_t crc = 0;
    for (uint8_t b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k)
            crc = uint8_t((crc & 0x80) ? (crc << 1) ^ 0x07 : crc << 1);
    }
    return crc;
}

std::vector<uint8_t> MctpHeaderBytes(const MctpHeader &h, bool withType)
{
    // The default header gives 01 08 09 C8: SOM 0x80, EOM 0x40 and tag owner 0x08 make up the last
    // byte.
    std::vector<uint8_t> out{0x01, uint8_t(h.destination), uint8_t(h.source),
                             uint8_t(h.som << 7 | h.eom << 6 | (h.sequence & 3) << 4 | (h.tagOwner & 1) << 3 |
                                     (h.tag & 7))};
    if (withType)
        out.push_back(uint8_t((h.ic & 1) << 7 | (h.type & 0x7F)));
    return out;
}

void WriteMctpPacket(I3cBus &bus, int address, const std::vector<uint8_t> &bytes, int pec, bool restart, bool stop,
                     std::vector<uint8_t> *sent)
{
    if (restart)
        bus.Restart();
    else
        bus.Start();
    bus.Address(address, 0);
    // The PEC also covers the address byte, so address 0x38 enters as 0x70, with RnW 0.
    std::vector<uint8_t> covered{uint8_t(address << 1)};
    covered.insert(covered.end(), bytes.begin(), bytes.end());
    for (uint8_t b : bytes)
        bus.Byte(b);
    const uint8_t last = pec >= 0 ? uint8_t(pec) : ModelPec(covered);
    bus.Byte(last);
    if (stop)
        bus.Stop();
    if (sent) {
        *sent = covered;
        sent->push_back(last);
    }
}
