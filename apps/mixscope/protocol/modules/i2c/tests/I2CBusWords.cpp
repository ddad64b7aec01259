#include "apps/mixscope/protocol/modules/i2c/tests/I2CBusWords.h"

#include "apps/mixscope/protocol/modules/i2c/I2CAddressClasses.h"

namespace i2ctest {

BusWords &BusWords::Word(uint32_t data)
{
    words.push_back((periods & 0x1F) << 24 | (data & 0xFFFFFF));
    return *this;
}

BusWords &BusWords::Start() { return Word(I2CWord::kStart); }
BusWords &BusWords::Restart() { return Word(I2CWord::kRestart); }
BusWords &BusWords::Stop() { return Word(I2CWord::kStop); }
BusWords &BusWords::Byte(uint8_t value, bool nack) { return Word(I2CWord::Byte(value, nack)); }
BusWords &BusWords::Event(uint32_t code) { return Word(I2CWord::Event(code)); }

BusWords &BusWords::Bytes(std::initializer_list<uint8_t> values)
{
    for (uint8_t v : values)
        Byte(v);
    return *this;
}

BusWords &BusWords::Frame(std::initializer_list<uint8_t> bytes)
{
    Start();
    Bytes(bytes);
    return Stop();
}

} // namespace i2ctest
