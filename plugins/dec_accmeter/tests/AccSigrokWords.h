#pragma once
// The accelerometer's transactions as SPI words, for the comparisons with sigrok-cli's spi
// decoder: every byte on SDI (the command, built again from its R/W, M/S and address events, and
// each data byte) and the chip's SDO byte of each data byte. A command's SDO byte is not kept
// by the decoder, so sigrok's MISO words at commands are left out by their index.

#include "plugins/dec_spi/tests/SpiSigrokEvents.h"

#include <cstdint>
#include <vector>

namespace AccSigrok {

struct Bytes {
    std::vector<SpiSigrok::Word> sdi, sdo;
    std::vector<bool> command; // per SDI word
};

inline Bytes OurBytes(const std::vector<uint32_t> &codes, const std::vector<int64_t> &positions)
{
    Bytes b;
    uint32_t command = 0;
    for (size_t i = 0; i + 1 < codes.size() && i + 1 < positions.size(); i += 2) {
        const uint32_t value = codes[i + 1];
        switch (codes[i]) {
        case 0: command = (value >> 8 & 1) << 7; b.sdi.push_back({0, positions[i]}); break;
        case 1: command |= (value >> 8 & 1) << 6; break;
        case 2:
            command |= value >> 8 & 0x3F;
            b.sdi.back().value = command;
            b.command.push_back(true);
            break;
        case 3:
            b.sdi.push_back({value >> 8 & 0xFF, positions[i]});
            b.command.push_back(false);
            b.sdo.push_back({value & 0xFF, positions[i]});
            break;
        default: break;
        }
    }
    return b;
}

// sigrok's MISO words at the data bytes: the words whose index is a data byte of ours.
inline std::vector<SpiSigrok::Word> DataWords(const std::vector<SpiSigrok::Word> &miso, const Bytes &ours)
{
    std::vector<SpiSigrok::Word> out;
    for (size_t i = 0; i < miso.size() && i < ours.command.size(); ++i)
        if (!ours.command[i])
            out.push_back(miso[i]);
    return out;
}

} // namespace AccSigrok
