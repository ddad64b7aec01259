/*
 * Stores just the bytes written, in an ordered map, and lays them over a block of 0xFF on reading.
 */
#include "sim/controller/SimEeprom.h"

namespace sim {

std::vector<uint8_t> SimEeprom::read(uint32_t address, size_t length) const
{
    std::vector<uint8_t> out(length, 0xFF);
    auto it = bytes_.lower_bound(address);
    // Keys start at address or above, so the difference cannot wrap.
    for (; it != bytes_.end() && it->first - address < length; ++it)
        out[it->first - address] = it->second;
    return out;
}

void SimEeprom::write(uint32_t address, const uint8_t *data, size_t length)
{
    for (size_t i = 0; i < length; ++i)
        bytes_[address + static_cast<uint32_t>(i)] = data[i];
}

} // namespace sim
