// EEPROM of a simulated analyser: a sparse byte space addressed by the 32-bit address word
// (request value = low 16 bits, index = high 16 bits). Unwritten bytes read as 0xFF.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace sim {

class SimEeprom
{
public:
    std::vector<uint8_t> read(uint32_t address, size_t length) const;
    void write(uint32_t address, const uint8_t *data, size_t length);
    void write(uint32_t address, const std::vector<uint8_t> &data) { write(address, data.data(), data.size()); }

private:
    std::map<uint32_t, uint8_t> bytes_;
};

} // namespace sim
